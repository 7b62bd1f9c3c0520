#include "rowpicture.h"

#include "thumbnails.h"

#include <QFileInfo>
#include <QPixmap>

namespace corvanta {

RowPicture::RowPicture(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("RowPicture"));
    setFixedSize(kSide, kSide);
    setAlignment(Qt::AlignCenter);
}

bool RowPicture::showFile(const QString& path)
{
    clear();
    setToolTip({});
    const qreal ratio = devicePixelRatioF();
    const int side = qRound(kSide * ratio);
    const QImage picture = readScaledImage(path, QSize(side, side), false);
    if (picture.isNull())
        return false;
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
    setToolTip(QFileInfo(path).absoluteFilePath());
    return true;
}

} // namespace corvanta
