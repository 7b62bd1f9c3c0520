#include "desktop.h"
#include "fontsetup.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    corvanta::FontSetUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    corvanta::QtDesktop desktop;
    corvanta::VizuZedoDizid window(desktop);
    window.show();
    return app.exec();
}
