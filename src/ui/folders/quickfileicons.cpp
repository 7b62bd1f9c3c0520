// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/quickfileicons.h"

#include <QFileInfo>

namespace corvanta {

namespace {

template <typename Make> QIcon cached(std::optional<QIcon>& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

bool desktopHasIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

// The style's pictures for a folder, a drive and a file, which it shows
// when no theme has an icon for them.
QIcon stylePicture(const char* name)
{
    QIcon picture;
    for (int size : {16, 32}) {
        picture.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                            .arg(QLatin1String(name))
                            .arg(size),
                        QSize(size, size));
    }
    return picture;
}

} // namespace

QIcon QuickFileIcons::icon(IconType type) const
{
    QMutexLocker lock(&m_mutex);
    return typeIcon(type);
}

QIcon QuickFileIcons::icon(const QFileInfo& info) const
{
    QMutexLocker lock(&m_mutex);
    if (info.isRoot())
        return typeIcon(Drive);
    if (info.isDir())
        return typeIcon(Folder);
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
        return cached(m_jpeg, [this] { return imageIcon(QStringLiteral("image-jpeg")); });
    if (suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        return cached(m_gif, [this] { return imageIcon(QStringLiteral("image-gif")); });
    return typeIcon(File);
}

QString QuickFileIcons::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QStringLiteral("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

QIcon QuickFileIcons::typeIcon(IconType type) const
{
    const auto make = [this, type](const char* picture) {
        QIcon icon = desktopHasIconTheme() ? QIcon() : stylePicture(picture);
        return icon.isNull() ? QFileIconProvider::icon(type) : icon;
    };
    switch (type) {
    case Drive:
        return cached(m_drive, [&] { return make("harddrive"); });
    case Folder:
        return cached(m_folder, [&] { return make("dirclosed"); });
    case File:
        return cached(m_file, [&] { return make("file"); });
    default:
        return QFileIconProvider::icon(type);
    }
}

QIcon QuickFileIcons::imageIcon(const QString& name) const
{
    if (!desktopHasIconTheme())
        return typeIcon(File);
    QIcon themed = QIcon::fromTheme(name, QIcon::fromTheme(QStringLiteral("image-x-generic")));
    return themed.isNull() ? typeIcon(File) : themed;
}

} // namespace corvanta
