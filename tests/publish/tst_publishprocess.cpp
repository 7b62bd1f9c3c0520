// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// `corvanta --publish` as a script or a person at a terminal runs it: the
// user saving files into the folder while it publishes, and the process
// stopped at each of its steps and killed, or interrupted with Ctrl+C,
// SIGTERM or SIGHUP. Whatever happens, the folder's page works (the old one
// or the new one, whole), the user's files are as the user left them, and
// the next publication leaves nothing behind.

#include "publishfixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <sys/types.h>

using corvanta::test::sunAudio;
using corvanta::test::writeBytes;
using corvanta::test::writePhoto;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The state letter of a process ('T' once it has stopped itself), or 0.
char processState(qint64 pid)
{
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || close + 2 >= stat.size() ? 0 : stat.at(close + 2);
}

// The names the folder's list of published files gives.
QStringList listed(const QString& folder)
{
    QStringList names;
    const QList<QByteArray> lines =
        readAll(folder + QStringLiteral("/.corvanta-publish")).split('\n');
    for (const QByteArray& line : lines.mid(1)) {
        if (!line.isEmpty())
            names << QString::fromUtf8(line.mid(65));
    }
    return names;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

bool containsAll(const QStringList& all, const QStringList& some)
{
    return std::all_of(some.begin(), some.end(),
                       [&](const QString& name) { return all.contains(name); });
}

} // namespace

class TestPublishProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void filesSavedWhilePublishingAreKept();
    void stoppedAtAnyStepLeavesAWorkingPage_data();
    void stoppedAtAnyStepLeavesAWorkingPage();
    void missingPicturesPublishNothing();

private:
    // Writes a record of these pictures (in "pics/") with a sound on the
    // first row.
    QString record(const QString& name, const QStringList& frames);
    // Runs a publication to its end.
    bool publish(const QString& record, QByteArray* out = nullptr);
    // Starts one that stops itself once it reaches `step`.
    bool startStopping(QProcess& process, const QString& record, const QString& step);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_site;
};

void TestPublishProcess::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("pics")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("site")));
    m_site = m_dir->filePath(QStringLiteral("site/holiday"));
    for (int i = 0; i < 8; ++i)
        QVERIFY(writePhoto(m_dir->filePath(QStringLiteral("pics/p%1.jpg").arg(i)), {1600, 1200},
                           quint32(i)));
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("ding.au")), sunAudio()));
}

// --publish with pictures that are found nowhere: exit 1, the message names
// them and their count, and nothing is written, not even the folder.
void TestPublishProcess::missingPicturesPublishNothing()
{
    QStringList frames{QStringLiteral("p0.jpg")};
    for (int i = 1; i <= 12; ++i)
        frames << QStringLiteral("gone%1.jpg").arg(i);
    QProcess process;
    process.start(QStringLiteral(CORVANTA_PROGRAM),
                  {QStringLiteral("--publish"), record(QStringLiteral("gone.kva"), frames),
                   QStringLiteral("-o"), m_site});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("12 of its pictures cannot be found")),
             qPrintable(error));
    QVERIFY(error.contains(m_dir->filePath(QStringLiteral("pics/gone10.jpg"))));
    QVERIFY(!error.contains(QStringLiteral("gone11.jpg")));
    QVERIFY(error.contains(QStringLiteral("...and 2 more.")));
    QVERIFY(!QFileInfo::exists(m_site));
}

QString TestPublishProcess::record(const QString& name, const QStringList& frames)
{
    QStringList pauses, sounds, nulls;
    for (int i = 0; i < frames.size(); ++i) {
        pauses << QStringLiteral("100");
        sounds << (i == 0 ? QStringLiteral("ding.au") : QStringLiteral("null"));
        nulls << QStringLiteral("null");
    }
    const QString line =
        QStringLiteral("\"320\",\"200\",\"pics/\",\"\",\"0 - Infinite\",\"%1\",\"%2\","
                       "\"%3\",\"%4\",\"%4\"\r\n")
            .arg(frames.join(u'|'), pauses.join(u'|'), sounds.join(u'|'), nulls.join(u'|'));
    const QString path = m_dir->filePath(name);
    if (!writeBytes(path, line.toUtf8()))
        return {};
    return path;
}

bool TestPublishProcess::publish(const QString& record, QByteArray* out)
{
    QProcess process;
    process.start(QStringLiteral(CORVANTA_PROGRAM),
                  {QStringLiteral("--publish"), record, QStringLiteral("-o"), m_site});
    const bool done = process.waitForFinished(120000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (out)
        *out = process.readAllStandardOutput();
    if (!done)
        qWarning("%s", process.readAllStandardError().constData());
    return done;
}

bool TestPublishProcess::startStopping(QProcess& process, const QString& record,
                                       const QString& step)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANTA_PUBLISH_STOP_AT"), step);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVANTA_PROGRAM),
                  {QStringLiteral("--publish"), record, QStringLiteral("-o"), m_site});
    if (!process.waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(120000);
    while (processState(process.processId()) != 'T') {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Files the user saves into the folder while a publication runs are there
// after it, as the user saved them.
void TestPublishProcess::filesSavedWhilePublishingAreKept()
{
    QVERIFY(publish(record(QStringLiteral("small.kva"), {QStringLiteral("p0.jpg")})));
    QVERIFY(writeBytes(m_site + QStringLiteral("/notes.txt"), "old notes"));

    QProcess process;
    const QString big =
        record(QStringLiteral("big.kva"), {QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg"),
                                           QStringLiteral("p3.jpg"), QStringLiteral("p4.jpg")});
    QVERIFY(startStopping(process, big, QStringLiteral("PicturesWritten")));
    QVERIFY(writeBytes(m_site + QStringLiteral("/new.txt"), "written meanwhile"));
    QVERIFY(writeBytes(m_site + QStringLiteral("/notes.txt.part"), "new notes"));
    QVERIFY(QFile::remove(m_site + QStringLiteral("/notes.txt")));
    QVERIFY(QFile::rename(m_site + QStringLiteral("/notes.txt.part"),
                          m_site + QStringLiteral("/notes.txt")));
    ::kill(pid_t(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);

    QCOMPARE(readAll(m_site + QStringLiteral("/new.txt")), QByteArray("written meanwhile"));
    QCOMPARE(readAll(m_site + QStringLiteral("/notes.txt")), QByteArray("new notes"));
    const QStringList names = listed(m_site);
    QVERIFY(containsAll(entries(m_site), names));
    QVERIFY2(names.filter(QRegularExpression(QStringLiteral("^p[1-4]-.*@1x"))).size() == 4,
             qPrintable(names.join(u' ')));
}

void TestPublishProcess::stoppedAtAnyStepLeavesAWorkingPage_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("signal");
    for (const char* step :
         {"Planned", "SoundsWritten", "PicturesWritten", "PageWritten", "Switched"})
        QTest::addRow("kill -9 at %s", step) << QString::fromLatin1(step) << int(SIGKILL);
    for (const auto& [name, signal] :
         {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT}, std::pair{"SIGHUP", SIGHUP}})
        QTest::addRow("%s at PicturesWritten", name) << QStringLiteral("PicturesWritten") << signal;
}

// A publication ended at any step leaves the old page or the new one, whole;
// one that is interrupted cleans up after itself at once, one that is killed
// is cleaned up by the next.
void TestPublishProcess::stoppedAtAnyStepLeavesAWorkingPage()
{
    QFETCH(QString, step);
    QFETCH(int, signal);
    QVERIFY(publish(record(QStringLiteral("small.kva"), {QStringLiteral("p0.jpg")})));
    QVERIFY(writeBytes(m_site + QStringLiteral("/notes.txt"), "mine"));
    const QByteArray oldPage = readAll(m_site + QStringLiteral("/index.html"));
    const QStringList oldFiles = listed(m_site);
    const QStringList before = entries(m_site);

    QProcess process;
    const QString big =
        record(QStringLiteral("big.kva"),
               {QStringLiteral("p5.jpg"), QStringLiteral("p6.jpg"), QStringLiteral("p7.jpg")});
    QVERIFY(startStopping(process, big, step));
    ::kill(pid_t(process.processId()), signal);
    if (signal != SIGKILL)
        ::kill(pid_t(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    // Nothing beside the folder; the user's file as it was; a page that works.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("site")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("holiday")});
    QCOMPARE(readAll(m_site + QStringLiteral("/notes.txt")), QByteArray("mine"));
    const QByteArray page = readAll(m_site + QStringLiteral("/index.html"));
    const QStringList afterKill = entries(m_site);
    const bool switched = step == u"Switched";
    QCOMPARE(page == oldPage, !switched);
    // The old page has all its files still.
    if (!switched)
        QVERIFY(containsAll(afterKill, oldFiles));
    if (signal != SIGKILL) {
        // Interrupted: it said so, and took away what it had written.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAllStandardError().contains("Publishing was stopped"));
        QCOMPARE(entries(m_site), before);
    }

    // The next publication leaves exactly the user's file and what it lists.
    QVERIFY(publish(big));
    if (switched) {
        // The page the killed process had put in place is the same the
        // next one writes, and every file it uses was there already.
        QCOMPARE(readAll(m_site + QStringLiteral("/index.html")), page);
        QVERIFY(containsAll(afterKill, listed(m_site)));
    }
    QStringList expected = listed(m_site) + QStringList{QStringLiteral(".corvanta-publish"),
                                                        QStringLiteral("notes.txt")};
    expected.sort();
    QCOMPARE(entries(m_site), expected);
}

QTEST_GUILESS_MAIN(TestPublishProcess)
#include "tst_publishprocess.moc"
