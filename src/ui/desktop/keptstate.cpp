// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "desktop/keptstate.h"

#include "filesave/atomicsave.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace corvanta {

namespace {

// Keys in the INI store; the part before the slash is the group.
const QString kImageFolder = QStringLiteral("files/imageFolder");
const QString kAnimationFolder = QStringLiteral("animations/folder");
const QString kRecent = QStringLiteral("animations/recent");
// The most entries recentAnimations keeps; noteAnimation drops older ones past this.
constexpr int kMostRecent = 10;
const QString kWindowSize = QStringLiteral("window/size");
const QString kWindowMaximized = QStringLiteral("window/maximized");

} // namespace

QString KeptState::standardFile()
{
    // Typically ~/.config plus "/Corvanta/Corvanta.conf", since GenericConfigLocation follows
    // $XDG_CONFIG_HOME on Unix.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvanta/Corvanta.conf");
}

std::unique_ptr<QSettings> KeptState::openStore(const QString& path)
{
    // Checked without opening the file: opening a FIFO waits for a writer.
    QString why = nonRegularFileKind(path);
    // A non-empty kind means the path exists as something other than a regular file. A missing
    // file passes both checks, so QSettings starts empty and creates it on its first write.
    if (!why.isEmpty())
        why = QStringLiteral("it is %1, not a regular file").arg(why);
    else if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), R_OK) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (!why.isEmpty()) {
        // Returning nullptr makes every KeptState built on it read empty values and drop writes
        // for the rest of the run.
        qWarning("The settings file \"%s\" is ignored: %s; nothing is remembered in this run.",
                 qUtf8Printable(QDir::toNativeSeparators(path)), qUtf8Printable(why));
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString KeptState::imageFolder() const
{
    return m_store ? m_store->value(kImageFolder).toString() : QString();
}

void KeptState::setImageFolder(const QString& folder)
{
    // Written only when it differs from the kept value, so revisiting the same folder adds no
    // change to the store.
    if (m_store && m_store->value(kImageFolder).toString() != folder)
        m_store->setValue(kImageFolder, folder);
}

QString KeptState::animationFolder() const
{
    return m_store ? m_store->value(kAnimationFolder).toString() : QString();
}

QStringList KeptState::recentAnimations() const
{
    return m_store ? m_store->value(kRecent).toStringList() : QStringList();
}

void KeptState::noteAnimation(const QString& path)
{
    if (!m_store)
        return;
    // Made absolute first, so "a.anim" and "./a.anim" count as the same recent entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_store->setValue(kAnimationFolder, QFileInfo(absolute).absolutePath());
    QStringList recent = recentAnimations();
    // Removing before prepending moves a repeat to the front: recent [b, a] and noting a gives [a,
    // b]. With ten kept, a new path makes eleven and the oldest is dropped.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMostRecent)
        recent.removeLast();
    m_store->setValue(kRecent, recent);
}

QSize KeptState::windowSize() const
{
    if (!m_store)
        return {};
    const QSize size = m_store->value(kWindowSize).toSize();
    // A missing key gives QSize(-1, -1), which is invalid; isEmpty also rejects a kept size with a
    // zero side, such as 0x600.
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

bool KeptState::windowMaximized() const
{
    return m_store && m_store->value(kWindowMaximized).toBool();
}

void KeptState::storeWindow(const QSize& size, bool maximized)
{
    if (!m_store)
        return;
    m_store->setValue(kWindowSize, size);
    m_store->setValue(kWindowMaximized, maximized);
    // Forces the file to be written now instead of whenever QSettings next flushes its changes.
    m_store->sync();
}

} // namespace corvanta
