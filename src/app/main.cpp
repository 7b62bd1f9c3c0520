#include "desktop.h"
#include "vizuzedodizid.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    corvanta::QtDesktop desktop;
    corvanta::VizuZedoDizid window(desktop);
    window.show();
    return app.exec();
}
