// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Load Animation of a file that cannot be loaded (gone after the dialog, a
// folder, a FIFO, more rows than can be loaded, a file of /proc that never
// ends, a file larger than any animation, a sparse file of zeros) through
// the real window:
// the user reads why, and the rows, the settings and the unsaved state stay
// exactly as they were. Records in UTF-16 and UTF-32 load.

#include "documentedits.h"
#include "recordfile/recordfile.h"
#include "windowdriver.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace corvanta;
using namespace corvanta::test;
using Answer = Desktop::Answer;

// Drives Load Animation through the real window, first with files that must be refused and then
// with records in UTF-16 and UTF-32 that must load. For each row, init() opens a fresh window over
// an empty scripted desktop, and someWork() puts in two rows and settings, saved or not. The test
// then builds the file, fills the desktop's answer and file-name queues, and only after that
// clicks Command4. It compares the one message shown, the rows and settings on screen, and the
// unsaved state with a snapshot taken before the click, and requires the unscripted count to stay
// zero.
class TestLoadRefused : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup()
    {
        // The window is destroyed before its temporary folder is removed.
        m_driver.window.reset();
        m_dir.reset();
    }

    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void wideEncodingsLoad_data();
    void wideEncodingsLoad();

private:
    // Two rows and settings typed in; `unsaved` leaves them unsaved.
    void someWork(bool unsaved);

    std::unique_ptr<QTemporaryDir> m_dir; // a fresh one for each test
    WindowDriver m_driver;
};

void TestLoadRefused::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A new ScriptedDesktop empties the queues and counters a previous row left behind.
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
}

void TestLoadRefused::someWork(bool unsaved)
{
    AnimationDocument& model = m_driver.document();
    corvanta::test::addImage(model, QStringLiteral("a.gif"));
    corvanta::test::addImage(model, QStringLiteral("b.gif"));
    // Row index 1 is the second image, b.gif, so the first row keeps its defaults; the third
    // argument is left empty.
    corvanta::test::setRowProperties(model, 1, QStringLiteral("250"), QStringLiteral("shutter"),
                                     QString(), QStringLiteral("ding.au"));
    m_driver.type("Text20", QStringLiteral("320"));
    m_driver.type("Text21", QStringLiteral("200"));
    m_driver.type("Text1", QStringLiteral("images"));
    // Saving through Command8 to a queued name clears the modified flag, which the all-saved rows
    // need.
    if (!unsaved) {
        m_driver.desktop.fileNames.enqueue(m_dir->filePath(QStringLiteral("saved.kva")));
        m_driver.click("Command8");
        QVERIFY(!model.isModified());
    }
}

void TestLoadRefused::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("unsaved");
    // Eight kinds, each with and without unsaved changes, give sixteen rows.
    for (const char* kind :
         {"gone", "folder", "FIFO", "too many rows", "endless file of proc", "over the byte limit",
          "zeros under the byte limit", "NUL bytes inside fields"}) {
        for (const bool unsaved : {false, true})
            QTest::addRow("%s, %s", kind, unsaved ? "unsaved changes" : "all saved")
                << QString::fromLatin1(kind) << unsaved;
    }
}

void TestLoadRefused::refusedFileChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, unsaved);

    someWork(unsaved);
    if (QTest::currentTestFailed())
        return;
    AnimationDocument& model = m_driver.document();
    // Snapshot of what is on screen, which a refused load must leave exactly as it is.
    const AnimationSettings settings = model.settings();
    const QVector<ImageEntry> rows = model.animation().images();

    // For "gone" nothing is ever created here, so the file dialog hands back a name with no file
    // behind it.
    const QString path = m_dir->filePath(kind + QStringLiteral(".kva"));
    QString reason;
    if (kind == "folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(kind + QStringLiteral(".kva")));
        reason = QStringLiteral("it is a folder, not a regular file.");
    } else if (kind == "FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        reason = QStringLiteral("it is a FIFO (named pipe), not a regular file.");
    } else if (kind == "gone") {
        reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    } else if (kind == "endless file of proc") {
        // A symbolic link, so the file keeps a .kva name; reason stays empty because this kind's
        // expected text is replaced below with the size message.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), path));
    } else if (kind == "NUL bytes inside fields") {
        // The explicit length 50 keeps the bytes after each embedded NUL, which a plain C string
        // would cut off.
        QVERIFY(writeFileBytes(path, QByteArray("\"320\",\"200\",\"img\0dir\",\"\",\"1 time\","
                                                "\"a\0.gif|b.gif\"\r\n",
                                                50)));
    } else if (kind == "a GIF image") {
        // 1 x 1 pixels, picked by mistake under "All Files".
        QVERIFY(writeFileBytes(
            path, QByteArray("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
                             "\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                             43)));
    } else if (kind.endsWith("byte limit")) {
        // Sparse: the zeros take no room on the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() on the empty file makes it one byte over or one byte under kMaxRecordBytes.
        QVERIFY(file.resize(kind.startsWith("over") ? kMaxRecordBytes + 1 : kMaxRecordBytes - 1));
    } else {
        // The "too many rows" record: 1,000,000 '|' separators in the sixth field split it into
        // 1,000,001 image names, one more than the message allows.
        QVERIFY(writeFileBytes(path, "\"1\",\"1\",\"\",\"\",\"\",\"" + QByteArray(1'000'000, '|') +
                                         "\"\r\n"));
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QString headline = QStringLiteral("The animation was not loaded.\r\n\r\n");
    QString expected =
        headline +
        QStringLiteral("The animation could not be read from \"%1\": %2").arg(shown, reason);
    // Only gone, folder and FIFO keep the "could not be read" text with a reason; every other kind
    // gets its own message.
    if (kind == "too many rows")
        expected = headline +
                   QStringLiteral("\"%1\" holds 1,000,001 images; at most 1,000,000 can be loaded.")
                       .arg(shown);
    else if (kind == "zeros under the byte limit" || kind == "NUL bytes inside fields" ||
             kind == "a GIF image")
        expected = QStringLiteral("\"%1\" is not an animation file (it holds NUL bytes, which no "
                                  "text holds); it was not loaded.")
                       .arg(shown);
    else if (kind != "gone" && kind != "folder" && kind != "FIFO")
        expected =
            QStringLiteral("\"%1\" is larger than any animation (100 MB); it was not loaded.")
                .arg(shown);

    m_driver.forgetRequests();
    // With unsaved changes Load first asks whether to save; No lets it go on to the file dialog.
    if (unsaved)
        m_driver.desktop.answers.enqueue(Answer::No);
    m_driver.desktop.fileNames.enqueue(path);
    m_driver.click("Command4");

    // Exactly one message, the refusal, and nothing else.
    QCOMPARE(m_driver.desktop.messages, QStringList{expected});
    m_driver.expectShown(settings, rows);
    // A refused load neither clears nor sets the modified flag.
    QCOMPARE(model.isModified(), unsaved);
    QCOMPARE(m_driver.desktop.unscripted, 0);
}

void TestLoadRefused::wideEncodingsLoad_data()
{
    QTest::addColumn<QString>("encoding");
    for (const char* encoding : {"UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"})
        QTest::newRow(encoding) << QString::fromLatin1(encoding);
}

void TestLoadRefused::wideEncodingsLoad()
{
    QFETCH(QString, encoding);
    // With WriteBom the encoded bytes start with a byte order mark for the chosen encoding.
    QStringEncoder encode(qPrintable(encoding), QStringEncoder::Flag::WriteBom);
    QVERIFY(encode.isValid());
    // The ä and é are there so that a wrong decoding shows up in the comparison.
    const QString record = QStringLiteral(
        "\"320\",\"200\",\"Bilder\",\"Kl\u00e4nge\",\"3 times\",\"caf\u00e9.gif|b.gif\","
        "\"250|100\",\"null|ding.au\",\"slidein(3)|null\",\"null|null\"\r\n");
    const QString path = m_dir->filePath(QStringLiteral("wide.kva"));
    QVERIFY(writeFileBytes(path, encode(record)));

    m_driver.desktop.fileNames.enqueue(path);
    m_driver.click("Command4");
    // A successful load shows no message at all.
    QCOMPARE(m_driver.desktop.messages, QStringList());
    AnimationSettings settings;
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("200");
    settings.frameDir = QStringLiteral("Bilder");
    settings.soundDir = QStringLiteral("Kl\u00e4nge");
    settings.loop = QStringLiteral("3 times");
    // Each field of the record is split on '|' into one value per row, so "null|ding.au" gives
    // ding.au to the second row only.
    m_driver.expectShown(settings,
                         {{QStringLiteral("caf\u00e9.gif"), "250", "slidein(3)", "null", "null"},
                          {"b.gif", "100", "null", "null", "ding.au"}});
    // A freshly loaded animation counts as saved.
    QVERIFY(!m_driver.document().isModified());
}

QTEST_MAIN(TestLoadRefused)
#include "tst_loadrefused.moc"
