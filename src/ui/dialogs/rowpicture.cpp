// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/rowpicture.h"

#include "folders/thumbnails.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPixmap>

namespace corvanta {

RowPicture::RowPicture(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("RowPicture"));
    setFixedSize(kSide, kSide);
    setAlignment(Qt::AlignCenter);
    // A size that does not fit on one line at a large font takes two.
    setWordWrap(true);
}

void RowPicture::showFile(const QString& path)
{
    showNothing();
    const qreal ratio = devicePixelRatioF();
    const int side = qRound(kSide * ratio);
    if (m_loader && m_loaderSide != side) {
        delete m_loader;
        m_loader = nullptr;
    }
    if (!m_loader) {
        m_loader = new ThumbnailLoader(QSize(side, side), false, this);
        m_loaderSide = side;
        connect(m_loader, &ThumbnailLoader::ready, this, &RowPicture::pictureRead);
    }
    m_loader->forgetRequests();
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        showNotFound(path);
        return;
    }
    m_loader->request(path, path);
}

void RowPicture::showNotFound(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString whole = tr("Not found: %1").arg(shown);
    setFrameShape(QFrame::Box);
    setToolTip(whole);
    setAccessibleName(whole);
    // The box is small: the path loses its first folders, as many as it
    // must to fit, and may break after each folder.
    const QRect room = contentsRect().adjusted(2, 2, -2, -2);
    const QFontMetrics metrics(font());
    const QString separator = QDir::separator();
    QStringList parts = shown.split(separator);
    QString text;
    for (;;) {
        const QString rest = parts.join(separator + QChar(0x200B));
        text = tr("Not found: %1")
                   .arg(parts.size() < shown.count(separator) + 1
                            ? QStringLiteral("\u2026") + separator + QChar(0x200B) + rest
                            : rest);
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, text);
        if (parts.size() <= 1 ||
            (needed.height() <= room.height() && needed.width() <= room.width()))
            break;
        parts.removeFirst();
    }
    setText(text);
}

void RowPicture::showNothing()
{
    clear();
    setToolTip({});
    setFrameShape(QFrame::NoFrame);
}

void RowPicture::pictureRead(const QString& path, const PictureRead& read)
{
    showNothing();
    const QString where = QFileInfo(path).absoluteFilePath();
    switch (read.outcome) {
    case PictureRead::Outcome::Shown: {
        QPixmap pixmap = QPixmap::fromImage(read.picture);
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        setPixmap(pixmap);
        setToolTip(where);
        break;
    }
    case PictureRead::Outcome::TooBig:
    case PictureRead::Outcome::TooSlow: {
        // Too big or too slow to show: a plain frame with the size, which
        // still tells the picture apart.
        const QString size = read.fullSize.isValid() ? pictureSizeText(read.fullSize) : QString();
        setFrameShape(QFrame::Box);
        setText(size);
        setToolTip(size.isEmpty() ? where : where + QLatin1Char('\n') + size);
        break;
    }
    case PictureRead::Outcome::Unreadable:
        break;
    }
}

} // namespace corvanta
