// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Corvanta's own start-up, as main.cpp does it, reporting its first paint.
#include "desktop/desktop.h"
#include "firstpaint.h"
#include "window/fontsetup.h"
#include "window/mainwindow.h"
#include "window/translations.h"

using corvanta::bench::markPhase;

int main(int argc, char* argv[])
{
    markPhase("main");
    corvanta::FontSetUp fonts;
    QApplication app(argc, argv);
    markPhase("app");
    corvanta::installTranslations(app, QStringLiteral(CORVANTA_BENCH_TRANSLATIONS_DIR));
    fonts.wait();
    markPhase("fonts");
    corvanta::bench::FirstPaintReporter reporter(app);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    corvanta::QtDesktop desktop;
    corvanta::VizuZedoDizid window(desktop);
    markPhase("window");
    window.show();
    markPhase("shown");
    return app.exec();
}
