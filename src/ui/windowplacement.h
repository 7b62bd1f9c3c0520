#pragma once

class QWidget;

namespace corvanta {

// Places a top-level window in the middle of the screen it is on (or the
// primary screen): left = (screen width - window width) / 2, likewise top.
void centreOnScreen(QWidget* window);

} // namespace corvanta
