// The program itself, as a user starts it: main() reads the font
// configuration on a thread of its own while it connects to the display,
// then builds and shows the main window. It must come up and keep running
// until it is told to stop, also when it was given an animation file to open
// (as the desktop does when the user opens a .kva file).
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void startsAndKeepsRunning_data();
    void startsAndKeepsRunning();
};

void TestProgramStart::startsAndKeepsRunning_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QStringList();
    QTest::newRow("an animation file")
        << QStringList{QStringLiteral(CORVANTA_APP_DATA "/threeimages.kva")};
    // Qt's own options go to Qt; the file still opens.
    QTest::newRow("Qt option and a file")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"),
                       QStringLiteral(CORVANTA_APP_DATA "/threeimages.kva")};
}

void TestProgramStart::startsAndKeepsRunning()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CORVANTA_PROGRAM), arguments);
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // A failure in start-up ends the process (a crash, an abort, a thread
    // left unjoined); a program that came up waits for its user.
    const bool ended = program.waitForFinished(3000);
    QVERIFY2(!ended, program.readAllStandardError().constData());
    program.kill();
    program.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
