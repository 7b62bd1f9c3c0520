// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The command line through the real program, with no display at all: help,
// version, exports of an animation file to standard output and to a file,
// and everything that must end in a message and a failing exit status.
#include "programrun.h"
#include "recordfile/recordfile.h"
#include "snippets/animationsnippet.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::test::ProgramRun;
using corvanta::test::runProgram;

namespace {

// The built program and the fixture animation, from paths given at build time.
const QString kProgram = QStringLiteral(CORVANTA_PROGRAM);
const QString kFixture = QStringLiteral(CORVANTA_APP_DATA "/threeimages.kva");
// The message shared by the rows whose record lacks a width or a height, and by the empty file.
const QByteArray kSizesMessage =
    "Applet width and height properties are required.  Please enter them.";
// The exit status the child uses when it cannot switch to nobody. It tells that case apart from
// the program's own failure, so the test can skip instead of failing.
constexpr int kCouldNotDropRoot = 77;

enum class Output { Applet, Fragment, Page };

// What the window makes of the fixture, from the same core functions: the
// applet HTML of Save Animation, the fragment of the HTML5 dialog, and the
// page its Save Page As writes, all as UTF-8.
QByteArray expected(Output output)
{
    // The reference output is built in this process from the same core functions, so each export
    // is compared byte for byte with what the window makes.
    AnimationRecord record = readAnimationRecord(kFixture).value();
    Animation animation(record.settings, std::move(record.rows));
    switch (output) {
    case Output::Applet:
        return makeAnimationSnippet(animation).toUtf8();
    case Output::Fragment:
        return makeAnimationFragment(animation).toUtf8();
    // "threeimages" is the fixture's file name without its extension, as the program titles a page
    // after the file.
    case Output::Page:
        // Titled with the file's name, as the window's dialog titles it.
        return makeHtmlPage(makeAnimationFragment(animation), QStringLiteral("threeimages"))
            .toUtf8();
    }
    // Reached only for a value outside the enum; it keeps every path returning.
    return {};
}

// On failure it returns a marker rather than empty bytes, so a missing file never matches an empty
// expectation and QCOMPARE prints something readable.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

// True only when the file opened and every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds the failure text for QVERIFY2, with the program's standard error, so a failed run shows
// why.
QString describe(const ProgramRun& run)
{
    return QStringLiteral("started %1, finished %2, exit %3 (%4), stderr: %5")
        .arg(run.started)
        .arg(run.finished)
        .arg(run.exitCode)
        .arg(run.exitStatus == QProcess::NormalExit ? "normal" : "crash")
        .arg(QString::fromUtf8(run.err));
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void help_data();
    void help();
    void version();
    void exports_data();
    void exports();
    void exportReplacesOutputFile();
    void pageIsNamedAfterTheFile();
    void refusedCommandLine_data();
    void refusedCommandLine();
    void unusableAnimationFile_data();
    void unusableAnimationFile();
    void unreadableAnimationFile();
    void fileLargerThanAnyAnimation_data();
    void fileLargerThanAnyAnimation();
    void outputCannotBeWritten();
    void closedStandardOutput();
    void publishWritesAFolder();
    void publishFailureEndsWithStatus1();

private:
    QTemporaryDir m_dir;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram));
    // The fixture holds what the exports must carry through: CR LF, a
    // Windows-1252 name and a URL with characters HTML escapes.
    const QByteArray applet = expected(Output::Applet);
    // Each export derived from the fixture must keep CR LF line ends and give the file name as
    // these UTF-8 bytes.
    QVERIFY(applet.contains("\r\n"));
    QVERIFY(applet.contains("caf\xc3\xa9.jpg"));
}

void TestCommandLine::help_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("-h") << QStringLiteral("-h");
    QTest::newRow("--help-all, with Qt's options") << QStringLiteral("--help-all");
}

void TestCommandLine::help()
{
    QFETCH(QString, option);
    // The default environment has no display, so help must work without a window system.
    const ProgramRun run = runProgram(kProgram, {option});
    QVERIFY2(run.succeeded(), qPrintable(describe(run)));
    QVERIFY(run.err.isEmpty());
    for (const char* text : {"Usage:", "[FILE]", "--applet", "--html5", "--page", "-o, --output"})
        QVERIFY2(run.out.contains(text), text);
}

void TestCommandLine::version()
{
    const ProgramRun run = runProgram(kProgram, {QStringLiteral("--version")});
    QVERIFY2(run.succeeded(), qPrintable(describe(run)));
    // Compared exactly, trailing newline included.
    QCOMPARE(run.out, QByteArray("Corvanta " CORVANTA_VERSION "\n"));
}

void TestCommandLine::exports_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<int>("output");

    const QString out = m_dir.filePath(QStringLiteral("out.html"));
    const QString applet = QStringLiteral("--applet");
    const QString html5 = QStringLiteral("--html5");
    const QString page = QStringLiteral("--page");
    const QString o = QStringLiteral("-o");
    // The output kind is stored as an int, a type QTest columns take without registering the enum.
    const auto row = [](const char* name, const QStringList& arguments, bool toFile,
                        Output output) {
        QTest::newRow(name) << arguments << toFile << int(output);
    };
    // The rows vary the order of the options, the file and -o, and write to a file, to "-" and to
    // standard output by default.
    row("applet to stdout", {applet, kFixture}, false, Output::Applet);
    row("applet to a file", {applet, kFixture, o, out}, true, Output::Applet);
    row("applet, -o - is stdout", {applet, kFixture, o, QStringLiteral("-")}, false,
        Output::Applet);
    row("fragment to stdout", {html5, kFixture}, false, Output::Fragment);
    row("fragment to a file", {html5, o, out, kFixture}, true, Output::Fragment);
    row("page to stdout", {html5, page, kFixture}, false, Output::Page);
    row("page to a file", {kFixture, page, html5, QStringLiteral("--output"), out}, true,
        Output::Page);
    // After "--", what follows is taken as the file name even if it looks like an option.
    row("after --, a name like an option", {html5, page, QStringLiteral("--"), kFixture}, false,
        Output::Page);
}

void TestCommandLine::exports()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, toFile);
    QFETCH(int, output);
    const QString out = m_dir.filePath(QStringLiteral("out.html"));
    // Removed before each row, so a stale file can neither pass a file row nor fail a
    // standard-output row.
    QFile::remove(out);

    const ProgramRun run = runProgram(kProgram, arguments);
    QVERIFY2(run.succeeded(), qPrintable(describe(run)));
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QByteArray want = expected(Output(output));
    if (toFile) {
        // An export to a file writes nothing to standard output.
        QVERIFY(run.out.isEmpty());
        QCOMPARE(contents(out), want);
    } else {
        // An export to standard output leaves no file behind.
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(run.out, want);
    }
}

void TestCommandLine::exportReplacesOutputFile()
{
    const QString out = m_dir.filePath(QStringLiteral("replaced.html"));
    // The old file is far longer than the export, so a leftover tail would make the comparison
    // fail unless the file is truncated.
    QVERIFY(writeBytes(out, QByteArray(100000, 'x')));
    const ProgramRun run =
        runProgram(kProgram, {QStringLiteral("--applet"), kFixture, QStringLiteral("-o"), out});
    QVERIFY2(run.succeeded(), qPrintable(describe(run)));
    QCOMPARE(contents(out), expected(Output::Applet));
}

// The page's title and heading are the animation file's name, as in the
// window's HTML5 dialog, whatever the folder.
void TestCommandLine::pageIsNamedAfterTheFile()
{
    const QString file = m_dir.filePath(QStringLiteral("holiday.kva"));
    QFile::remove(file);
    // The copy gives the same content under another name, so the title can come only from the file
    // name.
    QVERIFY(QFile::copy(kFixture, file));
    const ProgramRun run =
        runProgram(kProgram, {QStringLiteral("--html5"), QStringLiteral("--page"), file});
    QVERIFY2(run.succeeded(), qPrintable(describe(run)));
    QVERIFY(run.out.contains("<title>holiday</title>\r\n"));
    QVERIFY(run.out.contains("<h1>holiday</h1>\r\n"));
    // The untitled default must not show up in the title or heading.
    QVERIFY(!run.out.contains("Animation</"));
}

void TestCommandLine::refusedCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    const QString out = m_dir.filePath(QStringLiteral("never.html"));
    QTest::newRow("both formats") << QStringList{"--applet", "--html5", kFixture}
                                  << QByteArray("cannot be used together");
    QTest::newRow("--page without --html5")
        << QStringList{"--applet", "--page", kFixture} << QByteArray("--page needs --html5");
    QTest::newRow("-o without an export")
        << QStringList{"-o", out, kFixture} << QByteArray("-o needs --applet or --html5");
    QTest::newRow("-o without a name")
        << QStringList{"--applet", kFixture, "-o"} << QByteArray("Missing value");
    // Not standard output: a script's empty variable must not pass as "-".
    QTest::newRow("-o with an empty name")
        << QStringList{"--applet", kFixture, "-o", ""}
        << QByteArray("-o needs a file name (\"-\" is standard output).");
    QTest::newRow("export without a file")
        << QStringList{"--applet"} << QByteArray("one animation file");
    QTest::newRow("export of two files")
        << QStringList{"--html5", kFixture, kFixture} << QByteArray("one animation file");
    QTest::newRow("--publish without a folder")
        << QStringList{"--publish", kFixture} << QByteArray("--publish needs a folder: -o FOLDER.");
    QTest::newRow("--publish to standard output")
        << QStringList{"--publish", kFixture, "-o", "-"} << QByteArray("--publish needs a folder");
    QTest::newRow("--publish with another export")
        << QStringList{"--publish", "--html5", kFixture, "-o", out}
        << QByteArray("--publish cannot be used with --applet or --html5.");
    QTest::newRow("--publish without a file")
        << QStringList{"--publish", "-o", out} << QByteArray("--publish needs one animation file.");
    QTest::newRow("unknown option with an export")
        << QStringList{"--applet", "--frobnicate", kFixture} << QByteArray("frobnicate");
}

// Each refused command line must end with a non-zero normal exit, print nothing to standard
// output, give its message and a pointer to --help, and create no output file.
void TestCommandLine::refusedCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const ProgramRun run = runProgram(kProgram, arguments);
    QVERIFY2(run.failed(), qPrintable(describe(run)));
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY2(run.err.contains("--help"), run.err.constData());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("never.html"))));
}

void TestCommandLine::unusableAnimationFile_data()
{
    // An empty record means no file is written, which gives the missing-file case.
    QTest::addColumn<QByteArray>("record"); // written to the file; "" for no file
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("missing file") << QByteArray() << QByteArray("No such file");
    QTest::newRow("no width") << QByteArray("\"\",\"200\",\"\",\"\",\"0 - Infinite\",\"a.gif\","
                                            "\"100\",\"null\",\"null\",\"null\"\r\n")
                              << kSizesMessage;
    QTest::newRow("no height") << QByteArray("\"320\",\"\",\"\",\"\",\"0 - Infinite\",\"a.gif\","
                                             "\"100\",\"null\",\"null\",\"null\"\r\n")
                               << kSizesMessage;
    // Not a record at all: it reads as empty fields, as Load Animation
    // would show it, and so has no width either.
    QTest::newRow("empty file") << QByteArray("\n") << kSizesMessage;
}

void TestCommandLine::unusableAnimationFile()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, message);
    const QString path = m_dir.filePath(QStringLiteral("unusable.kva"));
    // Removed first, so the missing-file row finds no file left by an earlier row.
    QFile::remove(path);
    if (!record.isEmpty())
        QVERIFY(writeBytes(path, record));
    const QString out = m_dir.filePath(QStringLiteral("never.html"));

    // Each of the three export modes must fail the same way and name the file in its message.
    for (const QStringList& arguments :
         {QStringList{"--applet", path}, QStringList{"--html5", path},
          QStringList{"--html5", "--page", path, "-o", out}}) {
        const ProgramRun run = runProgram(kProgram, arguments);
        QVERIFY2(run.failed(), qPrintable(describe(run)));
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(message), run.err.constData());
        QVERIFY2(run.err.contains(QFile::encodeName(path)), run.err.constData());
        QVERIFY(!QFileInfo::exists(out));
    }
}

void TestCommandLine::unreadableAnimationFile()
{
    // The file sits in a folder everyone may enter; only the file itself is
    // closed to its reader.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder can be entered and read by everyone, so the denial can come only from the file's
    // own permissions.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("locked.kva"));
    QVERIFY(QFile::copy(kFixture, path));
    // Empty permissions deny reading to everyone except root.
    QVERIFY(QFile::setPermissions(path, {}));

    // Root reads any file, so as root the program runs as nobody.
    std::function<void()> dropRoot;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        // Runs in the child before exec. Groups and the group id are dropped before the user id,
        // because after setuid the process may no longer change them. _exit leaves at once, with
        // no exit handlers.
        dropRoot = [uid, gid] {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(kCouldNotDropRoot);
        };
    }
    // Nobody may not be able to reach the build folder (a clone in a private
    // temporary folder), so as root the program runs from a copy beside the
    // file, in the folder everyone may enter.
    QString program = kProgram;
    if (dropRoot) {
        // The copy sits in the folder everyone may enter, so nobody can start it.
        program = QDir(dir.path()).filePath(QStringLiteral("corvanta"));
        QVERIFY(QFile::copy(kProgram, program));
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                   QFileDevice::ExeGroup));
    }
    const ProgramRun run = runProgram(program, {QStringLiteral("--applet"), path},
                                      corvanta::test::environmentWithoutDisplay(), dropRoot);
    // Skipped only when the exit status is the modifier's and standard error is empty, which means
    // the program itself never ran.
    if (dropRoot && run.finished && run.exitCode == kCouldNotDropRoot && run.err.isEmpty())
        QSKIP("running as root and the program could not be started as nobody");
    QVERIFY2(run.failed(), qPrintable(describe(run)));
    QVERIFY(run.out.isEmpty());
    // The message must say the file could not be read and name it.
    QVERIFY2(run.err.contains("could not be read"), run.err.constData());
    QVERIFY2(run.err.contains(QFile::encodeName(path)), run.err.constData());
}

void TestCommandLine::fileLargerThanAnyAnimation_data()
{
    QTest::addColumn<QString>("made");
    QTest::newRow("endless file of /proc") << "link";
    QTest::newRow("sparse file over the limit") << "sparse";
}

// Read no further than the limit, whatever the file: refused with the
// window's message, in moments and without taking all memory.
void TestCommandLine::fileLargerThanAnyAnimation()
{
    QFETCH(QString, made);
    const QString path = m_dir.filePath(QStringLiteral("large.kva"));
    QFile::remove(path);
    if (made == "link") {
        // A file that, read from start to end, keeps producing data; the program must stop at its
        // limit instead of reading it all.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), path));
    } else {
        QFile file(path);
        // One byte over kMaxRecordBytes, made by resizing rather than writing.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kMaxRecordBytes + 1));
    }
    // The whole of standard error is compared, so it must hold only this line.
    const QByteArray message = "corvanta: \"" + QFile::encodeName(path) +
                               "\" is larger than any animation (100 MB); it was not loaded.\n";
    for (const char* format : {"--applet", "--html5"}) {
        const ProgramRun run = runProgram(kProgram, {QLatin1String(format), path});
        QVERIFY2(run.failed(), qPrintable(describe(run)));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, message);
    }
    // Removed so that the link or the large file does not stay in the shared temporary folder.
    QFile::remove(path);
}

void TestCommandLine::outputCannotBeWritten()
{
    // The parent folder does not exist, so opening the output fails.
    const QString out = m_dir.filePath(QStringLiteral("no such folder/out.html"));
    const ProgramRun run =
        runProgram(kProgram, {QStringLiteral("--html5"), kFixture, QStringLiteral("-o"), out});
    QVERIFY2(run.failed(), qPrintable(describe(run)));
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("cannot write"), run.err.constData());
    QVERIFY2(run.err.contains(QFile::encodeName(out)), run.err.constData());
}

// Started with standard output closed, an export to it is refused with that
// reason; one to a file goes where it was asked to, and nowhere else.
void TestCommandLine::closedStandardOutput()
{
    // Runs in the child before exec, so the program starts with no standard output at all.
    const auto closeOutput = [] { ::close(STDOUT_FILENO); };
    const ProgramRun refused = runProgram(kProgram, {QStringLiteral("--applet"), kFixture},
                                          corvanta::test::environmentWithoutDisplay(), closeOutput);
    QVERIFY2(refused.failed(), qPrintable(describe(refused)));
    QCOMPARE(refused.err,
             QByteArray("corvanta: cannot write to standard output: it is closed. Give a file "
                        "with -o OUT.\n"));

    // With -o the same closed standard output does not matter; the file must still get the exact
    // export.
    const QString out = m_dir.filePath(QStringLiteral("closed-output.html"));
    const ProgramRun written =
        runProgram(kProgram, {QStringLiteral("--applet"), kFixture, QStringLiteral("-o"), out},
                   corvanta::test::environmentWithoutDisplay(), closeOutput);
    QVERIFY2(written.succeeded(), qPrintable(describe(written)));
    QCOMPARE(contents(out), expected(Output::Applet));
}

// An animation of one picture that is no picture, beside its record file.
static QString publishableAnimation(const QString& folder)
{
    // The record puts its only picture under pics/, and that file holds text, not an image. The
    // results of these writes are not checked.
    QDir(folder).mkpath(QStringLiteral("pics"));
    writeBytes(folder + QStringLiteral("/pics/not a picture.jpg"), "no JPEG at all");
    const QString record = folder + QStringLiteral("/trip.kva");
    writeBytes(record, "\"320\",\"200\",\"pics/\",\"\",\"0 - Infinite\",\"not a picture.jpg\","
                       "\"100\",\"null\",\"null\",\"null\"\r\n");
    return record;
}

// Run by a script (no terminal): no progress, the report on standard
// output, the folder with the page, and the file that is no picture left
// out with a line that names it.
void TestCommandLine::publishWritesAFolder()
{
    // Run with no terminal, so no progress is shown and the report goes to standard output.
    QTemporaryDir dir;
    const QString record = publishableAnimation(dir.path());
    const QString site = dir.filePath(QStringLiteral("site"));
    const ProgramRun run =
        runProgram(kProgram, {QStringLiteral("--publish"), record, QStringLiteral("-o"), site});
    QVERIFY2(run.succeeded(), qPrintable(describe(run)));
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QVERIFY2(run.out.contains(
                 "not a picture.jpg is not a picture that can be read; it was not published."),
             run.out.constData());
    QVERIFY(run.out.contains("Pictures published: 0."));
    // Hidden files are listed so that the .corvanta-publish file counts. Exactly two files means
    // the unreadable picture was not copied.
    QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral(".corvanta-publish"), QStringLiteral("index.html")}));
    const QByteArray page = contents(site + QStringLiteral("/index.html"));
    QVERIFY(page.contains("<title>trip</title>"));
    // The space in the picture's name is percent-escaped in the page's source.
    QVERIFY(page.contains("src=\"not%20a%20picture.jpg\""));
}

void TestCommandLine::publishFailureEndsWithStatus1()
{
    QTemporaryDir dir;
    const QString record = publishableAnimation(dir.path());
    const QString notAFolder = dir.filePath(QStringLiteral("site"));
    // A plain file stands where the folder should go, so publishing must fail.
    QVERIFY(writeBytes(notAFolder, "a file"));
    const ProgramRun run = runProgram(
        kProgram, {QStringLiteral("--publish"), record, QStringLiteral("-o"), notAFolder});
    QVERIFY2(run.failed(), qPrintable(describe(run)));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("corvanta: "), run.err.constData());
    // The failure must leave the existing file untouched.
    QCOMPARE(contents(notAFolder), QByteArray("a file"));
}

// A test main with only a core application, as these tests need no window system.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
