// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

// The window's own screen, else the primary screen; null when neither exists, and the callers then
// leave the window or size alone.
QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

void centreOnScreen(QWidget* window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    // The full screen geometry, not the available area, and the frame's outer size: a
    // 1000-pixel-wide frame on a 1920-pixel screen at x 0 goes to x 460.
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

qreal fontGrowth(const QWidget* widget)
{
    constexpr qreal kDefaultPixels = 12.0;
    const QFont font = widget->font();
    // Points become pixels at the widget's logical DPI: 9 points at 96 DPI is 9 * 96 / 72 = 12
    // pixels, growth 1; 12 points gives 16 pixels, growth 1.333.
    const qreal pixels = font.pointSizeF() > 0 ? font.pointSizeF() * widget->logicalDpiY() / 72.0
                                               : qreal(font.pixelSize());
    return std::max<qreal>(1.0, pixels / kDefaultPixels);
}

QSize grownWithFont(const QSize& size, const QWidget* widget)
{
    const qreal growth = fontGrowth(widget);
    // Rounding up keeps the grown size from falling short: 641 * 1.333 = 854.5 becomes 855.
    return QSize(int(std::ceil(size.width() * growth)), int(std::ceil(size.height() * growth)));
}

QSize roomOnScreen(const QWidget* window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return {};
    // Before a window is first shown its frame is not known; a title bar
    // and borders take about this much on the usual desktops.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    // Empty when either side is 0 or less.
    if (frame.isEmpty())
        frame = QSize(8, 36);
    return screen->availableGeometry().size() - frame;
}

} // namespace corvanta
