// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/imgpropsicons.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace corvanta {

namespace {

// Draws the decorative pictures of the Image Properties frames with QPainter. Each goes through
// drawnPicture, which makes a transparent pixmap of kIconSize points at the given pixel ratio and
// passes its painter to a drawing lambda. The lambdas draw in point coordinates on that square, so
// the same shapes come out sharp at any ratio. iconLabel puts a finished pixmap in a QLabel fixed
// to the same square.
constexpr int kIconSize = 32;

// A picture of kIconSize points, sharp at the screen's pixel ratio `dpr`,
// drawn with antialiasing by `draw` on a transparent ground.
QPixmap drawnPicture(qreal dpr, const std::function<void(QPainter&)>& draw)
{
    // QSize times dpr rounds each side: at dpr 1.5 the pixmap is 48 by 48 pixels, which
    // setDevicePixelRatio then reports as 32 by 32 points.
    QPixmap pixmap(QSize(kIconSize, kIconSize) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's pixels are undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

} // namespace

// The decorative icons at the left of the Transitions and URL frames: two
// overlapping pictures, and a globe.
QPixmap transitionsIcon(qreal dpr)
{
    return drawnPicture(dpr, [](QPainter& p) {
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(QColor(200, 200, 200));
        // Edges at half points put the 1-point pen on whole pixel rows at ratio 1, which keeps the
        // frames crisp.
        p.drawRect(QRectF(2.5, 2.5, 18, 15));
        p.setBrush(QColor(90, 150, 220));
        p.drawRect(QRectF(11.5, 14.5, 18, 15));
        QPainterPath arrow;
        arrow.moveTo(6, 27);
        arrow.lineTo(6, 21);
        arrow.lineTo(3, 21);
        arrow.lineTo(8.5, 16.5);
        arrow.lineTo(14, 21);
        arrow.lineTo(11, 21);
        arrow.lineTo(11, 27);
        arrow.closeSubpath();
        p.setBrush(QColor(220, 60, 40));
        p.drawPath(arrow);
    });
}

QPixmap globeIcon(qreal dpr)
{
    return drawnPicture(dpr, [](QPainter& p) {
        const QRectF globe(3.5, 3.5, 25, 25);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 150, 220));
        p.drawEllipse(globe);
        p.setPen(QPen(QColor(30, 80, 140), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(globe);
        p.drawEllipse(QRectF(10, 3.5, 12, 25));
        p.drawLine(QPointF(16, 3.5), QPointF(16, 28.5));
        p.drawLine(QPointF(3.5, 16), QPointF(28.5, 16));
        p.drawLine(QPointF(6, 9.5), QPointF(26, 9.5));
        p.drawLine(QPointF(6, 22.5), QPointF(26, 22.5));
    });
}

// A loudspeaker with two sound waves, for the Sounds frame.
QPixmap speakerIcon(qreal dpr)
{
    return drawnPicture(dpr, [](QPainter& p) {
        QPainterPath speaker;
        speaker.moveTo(4.5, 12.5);
        speaker.lineTo(10.5, 12.5);
        speaker.lineTo(17.5, 5.5);
        speaker.lineTo(17.5, 26.5);
        speaker.lineTo(10.5, 19.5);
        speaker.lineTo(4.5, 19.5);
        speaker.closeSubpath();
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawPath(speaker);
        p.setPen(QPen(QColor(90, 150, 220), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: each arc starts at -50 degrees and spans 100, so
        // it opens to the right of the cone.
        p.drawArc(QRectF(14, 10, 10, 12), -50 * 16, 100 * 16);
        p.drawArc(QRectF(13, 5, 16, 22), -50 * 16, 100 * 16);
    });
}

QLabel* iconLabel(const QPixmap& pixmap)
{
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    // The size is in points, so a pixmap drawn at a higher ratio still fills the label exactly.
    label->setFixedSize(kIconSize, kIconSize);
    return label;
}

} // namespace corvanta
