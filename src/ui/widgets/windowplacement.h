// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QSize>

class QWidget;

namespace corvanta {

// Places a top-level window in the middle of the screen it is on (or the
// primary screen): left = (screen width - window width) / 2, likewise top.
void centreOnScreen(QWidget* window);

// How many times larger than the default font of 9 points at 96 dots per
// inch (12 pixels) the widget's font is drawn; never less than 1.
qreal fontGrowth(const QWidget* widget);

// A size laid out for the default font, grown as the widget's font is.
QSize grownWithFont(const QSize& size, const QWidget* widget);

// The largest client area a framed top-level window can have on the screen
// it is on (or the primary screen): the screen's available area less room
// for the window's frame. An invalid size when there is no screen.
QSize roomOnScreen(const QWidget* window);

} // namespace corvanta
