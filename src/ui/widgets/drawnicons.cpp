// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/drawnicons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace corvanta {

namespace {

// The pictures are drawn on a grid of 16 by 16 units, scaled to the size
// asked for; outlines one unit wide lie on half units, so that they cover
// whole pixels at 16 pixels and at every whole multiple of it.
constexpr qreal kGrid = 16.0;

struct Colours
{
    QColor line;  // outlines and strokes
    QColor paper; // the inside of pages
    QColor board; // the clipboard
    QColor cross; // the X of Delete
};

Colours coloursFor(const QPalette& palette, QIcon::Mode mode)
{
    const bool dark = isDarkPalette(palette);
    Colours c;
    if (mode == QIcon::Disabled) {
        c.line = palette.color(QPalette::Disabled, QPalette::ButtonText);
        c.paper = palette.color(QPalette::Disabled, QPalette::Button);
        c.board = c.paper;
        c.cross = c.line;
        return c;
    }
    c.line = palette.color(QPalette::Active, QPalette::ButtonText);
    c.paper = palette.color(QPalette::Active, QPalette::Base);
    // A clipboard's brown and a warning red, each in the shade that stands
    // out from the palette's background.
    c.board = dark ? QColor(0xc8, 0x96, 0x50) : QColor(0xa8, 0x6e, 0x2c);
    c.cross = dark ? QColor(0xff, 0x6b, 0x6b) : QColor(0xc8, 0x1e, 0x1e);
    return c;
}

void drawScissors(QPainter& p, const Colours& c)
{
    QPen pen(c.line, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The blades cross above the handles and open towards the top.
    p.drawLine(QPointF(5.8, 9.8), QPointF(11.2, 1.2));
    p.drawLine(QPointF(10.2, 9.8), QPointF(4.8, 1.2));
    p.drawEllipse(QPointF(4.6, 12.4), 2.4, 2.4);
    p.drawEllipse(QPointF(11.4, 12.4), 2.4, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(c.line);
    p.drawEllipse(QPointF(8, 6.6), 0.9, 0.9);
}

void drawPage(QPainter& p, const Colours& c, const QRectF& page, bool lines)
{
    p.setPen(QPen(c.line, 1.0));
    p.setBrush(c.paper);
    p.drawRect(page);
    if (!lines)
        return;
    for (qreal y = page.top() + 3; y < page.bottom() - 1; y += 2)
        p.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - 2, y));
}

void drawPages(QPainter& p, const Colours& c)
{
    drawPage(p, c, QRectF(1.5, 1.5, 8, 10), false);
    drawPage(p, c, QRectF(6.5, 4.5, 8, 10), true);
}

void drawClipboard(QPainter& p, const Colours& c)
{
    p.setPen(QPen(c.line, 1.0));
    p.setBrush(c.board);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.2, 1.2);
    drawPage(p, c, QRectF(4.5, 5.5, 7, 7.5), true);
    // The clip.
    p.setPen(Qt::NoPen);
    p.setBrush(c.line);
    p.drawRoundedRect(QRectF(5, 1, 6, 3), 0.8, 0.8);
}

void drawCross(QPainter& p, const Colours& c)
{
    p.setPen(QPen(c.cross, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

class DrawnIconEngine : public QIconEngine
{
public:
    DrawnIconEngine(EditPicture picture, const QWidget* owner) : m_picture(picture), m_owner(owner)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = m_owner ? m_owner->palette() : QPalette();
        const Colours colours = coloursFor(palette, mode);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / kGrid, rect.height() / kGrid);
        switch (m_picture) {
        case EditPicture::Cut:
            drawScissors(*painter, colours);
            break;
        case EditPicture::Copy:
            drawPages(*painter, colours);
            break;
        case EditPicture::Paste:
            drawClipboard(*painter, colours);
            break;
        case EditPicture::Delete:
            drawCross(*painter, colours);
            break;
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        // `size` is already in device pixels.
        return pixmap(size, mode, state);
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(m_picture, m_owner); }

    QString key() const override { return QStringLiteral("corvanta-drawn"); }

private:
    EditPicture m_picture;
    QPointer<const QWidget> m_owner;
};

} // namespace

QIcon drawnIcon(EditPicture picture, const QWidget* owner)
{
    return QIcon(new DrawnIconEngine(picture, owner));
}

bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor noticeBlue(const QPalette& palette)
{
    // Blue (0, 0, 255) has a contrast of about 2.4 to 1 on a dark grey; this
    // light blue has about 6 to 1 there.
    return isDarkPalette(palette) ? QColor(0x6e, 0xa8, 0xff) : QColor(Qt::blue);
}

} // namespace corvanta
