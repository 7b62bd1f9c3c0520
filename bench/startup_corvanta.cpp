// Corvanta's own start-up, as main.cpp does it, reporting its first paint.
#include "desktop.h"
#include "firstpaint.h"
#include "vizuzedodizid.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    corvanta::bench::FirstPaintReporter reporter;
    app.installEventFilter(&reporter);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    corvanta::QtDesktop desktop;
    corvanta::VizuZedoDizid window(desktop);
    window.show();
    return app.exec();
}
