// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The bare window with one line of text in it: what showing any text at all
// costs, before a single control. The first text reads the desktop's font
// configuration and loads a font, which the empty window never does.
#include "firstpaint.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    corvanta::bench::markPhase("main");
    QApplication app(argc, argv);
    corvanta::bench::markPhase("app");
    corvanta::bench::FirstPaintReporter reporter(app);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Directory where images will reside:")));
    window.resize(641, 417);
    window.show();
    corvanta::bench::markPhase("shown");
    return app.exec();
}
