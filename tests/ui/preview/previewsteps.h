// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// Steps both preview tests take through the main window.

#include "uitest.h"
#include "window/mainwindow.h"

#include <QTabWidget>
#include <QTest>

namespace corvanta::test {

// Shows the Typewriter Text page (made when first shown) and gives it.
inline QWidget* showTypewriterPage(VizuZedoDizid& window)
{
    auto* tabs = window.findChild<QTabWidget*>();
    corvanta::test::showPage(tabs, 3);
    return tabs->currentWidget();
}

// Presses F5 in `box`, with the window active, as a user would.
inline bool pressF5In(VizuZedoDizid& window, QWidget* box)
{
    window.activateWindow();
    box->setFocus();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QTest::keyClick(box, Qt::Key_F5);
    return true;
}

} // namespace corvanta::test
