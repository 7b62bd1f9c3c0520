// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The main window as the program runs it, on a scripted desktop, for the
// tests that end it from outside (kill -9, SIGTERM, SIGHUP) and start it
// again. It keeps its recovery under ROOT as the program does.
//   recoverychild edit ROOT FILE EXPECTED
//       opens FILE, changes it through the window's boxes and its image
//       list, and once the recovery is written saves what the window holds
//       to EXPECTED and prints "ready"; a line "more" on standard input
//       makes one more change, saves EXPECTED again and prints "edited".
//   recoverychild recover ROOT ANSWERS OUT
//       starts with ANSWERS ("y", "n", "c" for Recover, Discard and Not now)
//       to the offers, writes what the window then holds to OUT, and prints
//       whether it is modified, its file and the questions asked.
#include "documentedits.h"
#include "recordfile/recordfile.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/endsignals.h"
#include "window/mainwindow.h"
#include "window/recoverykeeper.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace corvanta;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString mode = args[1], root = args[2];
    test::ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    const auto say = [](const QByteArray& line) {
        std::fputs(line.constData(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    };

    if (mode == u"recover") {
        for (const QChar answer : args[3])
            desktop.answers.enqueue(answer == u'y'   ? Desktop::Answer::Yes
                                    : answer == u'n' ? Desktop::Answer::No
                                                     : Desktop::Answer::Cancel);
        window.keepRecovery(root);
        AnimationDocument& document = window.document();
        if (!writeAnimationRecord(args[4], document.animation()))
            return 3;
        say("modified=" + QByteArray(document.isModified() ? "1" : "0"));
        say("file=" + document.filePath().toUtf8());
        say("questions=" + QByteArray::number(desktop.questions.size()));
        say("typewriter=" + window.typewriterDocument().settings().text.toUtf8());
        return 0;
    }

    window.keepRecovery(root);
    window.openAnimation(args[3]);
    const QString expected = args[4];
    AnimationDocument& document = window.document();
    const auto keepExpected = [&] { return writeAnimationRecord(expected, document.animation()); };
    QObject::connect(window.recoveryKeeper(), &RecoveryKeeper::written, &app,
                     [&, told = false](bool ok) mutable {
                         if (!ok || told)
                             return;
                         told = true;
                         if (keepExpected())
                             say("ready");
                     });
    QSocketNotifier* ending = watchEndSignals(&app);
    QObject::connect(ending, &QSocketNotifier::activated, &window, [&window] {
        window.keepRecoveryForNextStart();
        QCoreApplication::exit(0);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            input.setEnabled(false);
            return;
        }
        test::addImage(document, QStringLiteral("after the last recovery.gif"));
        if (keepExpected())
            say("edited");
    });
    QTimer::singleShot(0, &window, [&] {
        // Changes as a user makes them: the boxes typed into, pictures
        // added and given properties.
        test::type(&window, QStringLiteral("Text20"), QStringLiteral("640"));
        test::type(&window, QStringLiteral("Text21"), QStringLiteral("480"));
        for (int i = 0; i < 30; ++i) {
            const int row = test::addImage(document, QStringLiteral("photo %1.jpg").arg(i));
            test::setRowProperties(document, row, QString::number(100 + i),
                                   QStringLiteral("slidein(3)"), QString(), QString());
        }
    });
    return app.exec();
}
