// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "commandline.h"
#include "corvantaversion.h"
#include "desktop/desktop.h"
#include "document/recoverystore.h"
#include "export.h"
#include "folders/thumbnails.h"
#include "publishcli.h"
#include "window/endsignals.h"
#include "window/fontsetup.h"
#include "window/mainwindow.h"
#include "window/translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

namespace {

// The desktop entry, icon and file type are installed under this id.
const QString kDesktopFileName = QStringLiteral("com.example.Corvanta");

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// How the program names itself in messages: the name it was started by.
QString programName(const QStringList& arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("corvanta") : name;
}

int refuseCommandLine(const QString& program, const QString& error)
{
    std::fputs(qPrintable(QStringLiteral("%1: %2\n").arg(program, error) +
                          QCoreApplication::translate("CommandLine",
                                                      "Try '%1 --help' for more information.")
                              .arg(program) +
                          u'\n'),
               stderr);
    return 1;
}

// Help, version, refusals and exports: no window, so no display and no
// fonts are needed.
int runWithoutWindow(int argc, char* argv[], bool standardOutputOpen)
{
    using Action = corvanta::CommandLine::Action;
    QCoreApplication app(argc, argv);
    corvanta::installTranslations(app);
    // Read once more, now that the help and the messages can be translated.
    corvanta::CommandLine commandLine;
    const Action action = commandLine.parse(QCoreApplication::arguments(),
                                            corvanta::CommandLine::QtOptions::MayBeThere);
    const QString program = programName(QCoreApplication::arguments());
    switch (action) {
    case Action::ShowHelp:
        commandLine.showHelp();
    case Action::ShowVersion:
        commandLine.showVersion();
    case Action::Export:
        return corvanta::exportAnimation(program, commandLine.file(), commandLine.format(),
                                         commandLine.output(), standardOutputOpen);
    case Action::Publish:
        return corvanta::publishFromCommandLine(program, commandLine.file(), commandLine.output());
    case Action::Fail:
    case Action::ShowWindow:
        break;
    }
    return refuseCommandLine(program, commandLine.error());
}

} // namespace

int main(int argc, char* argv[])
{
    const bool standardOutputOpen = corvanta::keepStandardStreams();
    // Also the X11 window class, which the desktop entry's StartupWMClass
    // names.
    QCoreApplication::setApplicationName(QStringLiteral("Corvanta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANTA_VERSION));
    // The JPEG reader warns once per flaw of a file it reads (a crafted file
    // has thousands); the file list, Image Properties and the publish report
    // say what became of each picture instead.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));

    // Decided before the application object exists: only the window needs
    // the display and the fonts.
    corvanta::CommandLine commandLine;
    const auto action =
        commandLine.parse(argumentsOf(argc, argv), corvanta::CommandLine::QtOptions::MayBeThere);
    if (action != corvanta::CommandLine::Action::ShowWindow)
        return runWithoutWindow(argc, argv, standardOutputOpen);

    corvanta::FontSetUp fonts;
    QApplication app(argc, argv);
    // While the font configuration is still being read in the background.
    corvanta::installTranslations(app);
    fonts.wait();
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    // The application has taken its own options (-platform, -style, ...)
    // out of the arguments; what is left is ours.
    const QStringList arguments = QCoreApplication::arguments();
    if (commandLine.parse(arguments, corvanta::CommandLine::QtOptions::Removed) !=
        corvanta::CommandLine::Action::ShowWindow)
        return refuseCommandLine(programName(arguments), commandLine.error());
    // A relative name is the current folder's, whatever the window does to
    // that folder later.
    const QString file =
        commandLine.file().isEmpty() ? QString() : QFileInfo(commandLine.file()).absoluteFilePath();

    int status = 0;
    {
        corvanta::QtDesktop desktop;
        corvanta::VizuZedoDizid window(desktop);
        window.show();
        // Once the window is up, so that the questions and messages stand
        // over it: the work a crash left is offered first, then the file
        // given opens, unless work was brought back.
        QTimer::singleShot(0, &window, [&window, file] {
            const bool recovered = window.keepRecovery(corvanta::defaultRecoveryFolder());
            if (!file.isEmpty() && !recovered)
                window.openAnimation(file);
        });
        // A desktop ending the session, `kill` or Ctrl+C: the unsaved work
        // is kept for the next start and the program ends.
        QSocketNotifier* ending = corvanta::watchEndSignals(&app);
        if (ending) {
            QObject::connect(ending, &QSocketNotifier::activated, &window, [&window] {
                window.keepRecoveryForNextStart();
                QCoreApplication::exit(0);
            });
        }
        status = app.exec();
    }
    // The window has gone and what it keeps is written: the program ends at
    // once, even while a picture is still being read.
    return corvanta::endProcess(status);
}
