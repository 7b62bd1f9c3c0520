// The yardstick: a bare Qt Widgets program showing one empty window of the
// main window's size, reporting its first paint.
#include "firstpaint.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    corvanta::bench::FirstPaintReporter reporter;
    app.installEventFilter(&reporter);
    QWidget window;
    window.resize(641, 417);
    window.show();
    return app.exec();
}
