// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The yardstick: a bare Qt Widgets program showing one empty window of the
// main window's size, reporting its first paint.
#include "firstpaint.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    corvanta::bench::markPhase("main");
    QApplication app(argc, argv);
    corvanta::bench::markPhase("app");
    corvanta::bench::FirstPaintReporter reporter(app);
    QWidget window;
    window.resize(641, 417);
    window.show();
    corvanta::bench::markPhase("shown");
    return app.exec();
}
