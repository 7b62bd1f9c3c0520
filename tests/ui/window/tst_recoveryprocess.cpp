// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Unsaved work survives the program's death: a real child process (the
// main window as the program runs it) is changed, then killed with -9 at a
// random moment, or ended with SIGTERM or SIGHUP; the next start offers
// the work, and Recover brings back the rows byte for byte, modified and
// under the animation's own file name. Two running windows keep their own.
#include "document/recoverystore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

using namespace corvanta;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads lines from the process until one is `line`.
bool waitForLine(QProcess& process, const QByteArray& line, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line)
                return true;
        }
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
    }
    return false;
}

} // namespace

class TestRecoveryProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void workComesBackAfterTheProgramDies_data();
    void workComesBackAfterTheProgramDies();
    void twoWindowsKeepTheirOwn();

private:
    void startEditing(QProcess& process, const QString& file, const QString& expected);
    // A start that answers the offers; what it then holds, and its report.
    QByteArray startRecovering(const QString& answers, QByteArray* held);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_file;
    QByteArray m_saved;
    QProcessEnvironment m_env;
};

void TestRecoveryProcess::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->filePath(QStringLiteral("state/corvanta/recovery"));
    m_file = m_dir->filePath(QStringLiteral("holiday.kva"));
    m_saved =
        "\"320\",\"200\",\"\",\"\",\"0 - Infinite\",\"a.gif|b.gif\",\"250|100\",\"null|ding.au\","
        "\"slidein(3)|null\",\"null|null\"\r\n";
    QVERIFY(writeAll(m_file, m_saved));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
}

void TestRecoveryProcess::startEditing(QProcess& process, const QString& file,
                                       const QString& expected)
{
    process.setProcessEnvironment(m_env);
    process.start(QStringLiteral(CORVANTA_RECOVERY_CHILD),
                  {QStringLiteral("edit"), m_root, file, expected});
    QVERIFY(process.waitForStarted(10000));
    QVERIFY2(waitForLine(process, "ready"), process.readAllStandardError().constData());
}

QByteArray TestRecoveryProcess::startRecovering(const QString& answers, QByteArray* held)
{
    const QString out = m_dir->filePath(QStringLiteral("held.kva"));
    QFile::remove(out);
    QProcess process;
    process.setProcessEnvironment(m_env);
    process.start(QStringLiteral(CORVANTA_RECOVERY_CHILD),
                  {QStringLiteral("recover"), m_root, answers, out});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError();
    *held = readAll(out);
    return process.readAllStandardOutput();
}

void TestRecoveryProcess::workComesBackAfterTheProgramDies_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("kill -9") << int(SIGKILL);
    QTest::newRow("SIGTERM (the session ends)") << int(SIGTERM);
    QTest::newRow("SIGHUP (the terminal goes)") << int(SIGHUP);
}

void TestRecoveryProcess::workComesBackAfterTheProgramDies()
{
    QFETCH(int, signal);
    const QString expected = m_dir->filePath(QStringLiteral("expected.kva"));
    QProcess editing;
    startEditing(editing, m_file, expected);
    if (signal == SIGKILL) {
        // Any moment once the work was kept.
        QThread::msleep(QRandomGenerator::global()->bounded(300));
    } else {
        // A change made after the last recovery: the signal keeps it too.
        editing.write("more\n");
        QVERIFY(waitForLine(editing, "edited"));
    }
    ::kill(pid_t(editing.processId()), signal);
    QVERIFY(editing.waitForFinished(10000));
    if (signal != SIGKILL) {
        QCOMPARE(editing.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editing.exitCode(), 0);
    }
    // The file itself was never written.
    QCOMPARE(readAll(m_file), m_saved);

    // Not now: asked again at the next start.
    QByteArray held;
    QByteArray report = startRecovering(QStringLiteral("c"), &held);
    QVERIFY2(report.contains("modified=0\n") && report.contains("questions=1\n"),
             report.constData());
    report = startRecovering(QStringLiteral("y"), &held);
    QVERIFY2(report.contains("modified=1\n"), report.constData());
    QVERIFY2(report.contains("file=" + m_file.toUtf8() + '\n'), report.constData());
    QCOMPARE(held, readAll(expected));
    QVERIFY(held.contains("after the last recovery.gif") == (signal != SIGKILL));
    // Taken: not offered again.
    report = startRecovering(QStringLiteral("y"), &held);
    QVERIFY2(report.contains("questions=0\n"), report.constData());
}

void TestRecoveryProcess::twoWindowsKeepTheirOwn()
{
    const QString other = m_dir->filePath(QStringLiteral("other.kva"));
    QVERIFY(writeAll(other, m_saved));
    QProcess first, second;
    startEditing(first, m_file, m_dir->filePath(QStringLiteral("first.kva")));
    startEditing(second, other, m_dir->filePath(QStringLiteral("second.kva")));
    // Both running: neither's work is anybody else's to offer.
    QVERIFY(findAbandonedRecoveries(m_root).empty());
    QCOMPARE(QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    for (QProcess* process : {&first, &second}) {
        ::kill(pid_t(process->processId()), SIGKILL);
        QVERIFY(process->waitForFinished(10000));
    }
    const auto left = findAbandonedRecoveries(m_root);
    QCOMPARE(left.size(), size_t(2));
    QStringList files{left[0]->about().filePath, left[1]->about().filePath};
    files.sort();
    QCOMPARE(files, (QStringList{m_file, other}));
    QCOMPARE(readAll(left[0]->recordPath()),
             readAll(left[0]->about().filePath == m_file
                         ? m_dir->filePath(QStringLiteral("first.kva"))
                         : m_dir->filePath(QStringLiteral("second.kva"))));
}

QTEST_GUILESS_MAIN(TestRecoveryProcess)
#include "tst_recoveryprocess.moc"
