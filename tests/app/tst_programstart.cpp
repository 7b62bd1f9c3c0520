// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The program itself, as a user starts it: main() reads the font
// configuration on a thread of its own while it connects to the display,
// then builds and shows the main window. It must come up and keep running
// until it is told to stop. Given an animation file (as the desktop gives
// one when the user opens a .kva file), the window opens it: the program
// then notes it among the recent animations in its settings file, which
// each run here keeps in a folder of its own ($XDG_CONFIG_HOME).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kData = QStringLiteral(CORVANTA_APP_DATA);

// The program on the offscreen platform, its settings in `configHome`,
// started in `folder`.
class Program
{
public:
    Program(const QString& configHome, const QStringList& arguments,
            const QString& folder = QDir::currentPath())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(folder);
        m_process.start(QStringLiteral(CORVANTA_PROGRAM), arguments);
    }
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    QProcess& process() { return m_process; }
    bool started() { return m_process.waitForStarted(10000); }
    // A failure in start-up ends the process (a crash, an abort, a thread
    // left unjoined); a program that came up waits for its user.
    bool keepsRunning(int ms) { return !m_process.waitForFinished(ms); }
    QByteArray errors()
    {
        m_err += m_process.readAllStandardError();
        return m_err;
    }

private:
    QProcess m_process;
    QByteArray m_err;
};

QStringList recentAnimations(const QString& configHome)
{
    const QSettings kept(configHome + QStringLiteral("/Corvanta/Corvanta.conf"),
                         QSettings::IniFormat);
    return kept.value(QStringLiteral("animations/recent")).toStringList();
}

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void startsAndOpensTheFile_data();
    void startsAndOpensTheFile();
    void unreadableSettingsAreIgnored_data();
    void unreadableSettingsAreIgnored();
};

void TestProgramStart::startsAndOpensTheFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("opened"); // "" when no file opens
    const QString file = kData + QStringLiteral("/threeimages.kva");
    QTest::newRow("no file") << QStringList() << QString();
    // A name relative to the folder the program was started in.
    QTest::newRow("an animation file") << QStringList{QStringLiteral("threeimages.kva")} << file;
    // Qt's own options go to Qt; the file still opens.
    QTest::newRow("Qt option and a file")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), file} << file;
    // Refused with a message box; the program runs on, and keeps nothing.
    QTest::newRow("a file that is not there")
        << QStringList{QStringLiteral("missing.kva")} << QString();
}

void TestProgramStart::startsAndOpensTheFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    QTemporaryDir config;
    QVERIFY(config.isValid());

    Program program(config.path(), arguments, kData);
    QVERIFY2(program.started(), qPrintable(program.process().errorString()));
    if (!opened.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(recentAnimations(config.path()), QStringList{opened}, 10000);
        QVERIFY2(program.keepsRunning(1000), program.errors().constData());
        return;
    }
    QVERIFY2(program.keepsRunning(3000), program.errors().constData());
    QCOMPARE(recentAnimations(config.path()), QStringList());
}

void TestProgramStart::unreadableSettingsAreIgnored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "a FIFO (named pipe)";
    QTest::newRow("folder") << "a folder";
}

// Settings in the way of the program's start are passed over with one line
// on standard error. A FIFO is never opened: opening one for reading waits
// for a writer, for ever, before any window is shown.
void TestProgramStart::unreadableSettingsAreIgnored()
{
    QFETCH(QString, kind);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QVERIFY(QDir(config.path()).mkdir(QStringLiteral("Corvanta")));
    const QString settings = config.filePath(QStringLiteral("Corvanta/Corvanta.conf"));
    const QByteArray settingsName = QFile::encodeName(settings);
    if (kind.contains("FIFO"))
        QCOMPARE(::mkfifo(settingsName.constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(settings));

    Program program(config.path(), {QStringLiteral(CORVANTA_APP_DATA "/threeimages.kva")});
    QVERIFY2(program.started(), qPrintable(program.process().errorString()));
    const QByteArray line = "The settings file \"" + settingsName + "\" is ignored: it is " +
                            kind.toUtf8() + ", not a regular file; nothing is remembered in " +
                            "this run.\n";
    QTRY_VERIFY2_WITH_TIMEOUT(program.errors().contains(line), program.errors().constData(), 10000);
    // A writer may open a FIFO without waiting only while a reader has it
    // open; the program never may.
    for (int look = 0; look < 20; ++look) {
        if (kind.contains("FIFO")) {
            const int writer = ::open(settingsName.constData(), O_WRONLY | O_NONBLOCK);
            const int why = errno;
            if (writer >= 0)
                ::close(writer); // the reader sees the end of the file
            QVERIFY2(writer < 0 && why == ENXIO, "the program opened the FIFO");
        }
        QVERIFY2(program.keepsRunning(100), program.errors().constData());
    }
    QCOMPARE(program.errors().count(line), 1);
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
