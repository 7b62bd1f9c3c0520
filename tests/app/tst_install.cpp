// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The install tree, as `cmake --install` lays it out: the program, its
// desktop entry, the icon at every size, the ".kva" file type and the
// software-centre listing. The entry and the listing pass the desktop's own
// validators, the file type is recognised by name and by content, and the
// program starts from the installed entry's command.
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using corvanta::test::ProgramRun;
using corvanta::test::runProgram;

namespace {

const QString kAppId = QStringLiteral("com.example.Corvanta");
const QString kMimeType = QStringLiteral("application/x-corvanta-animation");
const QString kFixture = QStringLiteral(CORVANTA_APP_DATA "/threeimages.kva");

// Reads the whole file, or returns an empty array when it cannot be opened. An empty result makes
// each later prefix or contains check fail rather than crash.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of a desktop entry's [Desktop Entry] group.
QHash<QString, QString> readDesktopEntry(const QString& path)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : contents(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(u'=') && !line.startsWith(u'#'))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesInPlace();
    void desktopEntry();
    void metainfoMatchesEntry();
    void desktopFileValidates();
    void metainfoValidates();
    void mimeDatabaseAcceptsType();
    void fileTypeRecognised_data();
    void fileTypeRecognised();
    void startsFromDesktopEntry();
    void packageDocuments();
    void installedProgramFindsItsTranslation();

private:
    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }
    QString desktopFile() const
    {
        return installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    }
    QString metainfoFile() const
    {
        return installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    }
    // Skips the test with the reason when the tool is not installed.
    QString tool(const char* name, const char* package);

    // Owns the install tree. The prefix is its "usr" folder and "home" stands in as the user's
    // data folder; both are removed when the test object is destroyed.
    QTemporaryDir m_tree;
    QDir m_prefix;
};

// Runs the build's install step into the temporary prefix once, before any test looks at the tree.
// Output is merged so a failed install prints all of it. Installs are allowed up to 120 s.
void TestInstall::initTestCase()
{
    QVERIFY(m_tree.isValid());
    m_prefix.setPath(m_tree.filePath(QStringLiteral("usr")));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CORVANTA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(CORVANTA_BUILD_DIR),
                   QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());

    // The type database of the install tree, beside the system's.
    QVERIFY(QDir().mkpath(m_tree.filePath(QStringLiteral("home"))));
    // Set here, before any test builds a QMimeDatabase or searches standard paths. The installed
    // share folder is listed ahead of the system folders, so the tree's own files are the ones
    // found.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_tree.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS",
            QFile::encodeName(installed(QStringLiteral("share"))) + ":/usr/local/share:/usr/share");
}

void TestInstall::filesInPlace()
{
    QStringList expected = {
        QStringLiteral("bin/corvanta"),
        QStringLiteral("share/applications/%1.desktop").arg(kAppId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId),
        QStringLiteral("share/mime/packages/%1.xml").arg(kAppId),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId),
        QStringLiteral("share/man/man1/corvanta.1.gz"),
        QStringLiteral("share/doc/corvanta/copyright"),
        QStringLiteral("share/doc/corvanta/changelog.gz"),
        QStringLiteral("share/corvanta/translations/corvanta_de.qm"),
    };
    // The eight sizes below are added to the nine fixed paths, so 17 files must exist as regular
    // files.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    for (const QString& file : expected)
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/corvanta"))).isExecutable());

    // Each PNG is a PNG of the size its folder names.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QByteArray png = contents(installed(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)));
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        // Reads four bytes at the given offset as a big-endian unsigned number. In a PNG the
        // 8-byte signature is followed by the IHDR chunk's length and type, so width sits at
        // offset 16 and height at 20. A 256-pixel icon has the bytes 00 00 01 00 there.
        const auto big = [&png](int at) {
            return (uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) |
                   uchar(png[at + 3]);
        };
        QCOMPARE(big(16), size); // IHDR width
        QCOMPARE(big(20), size); // IHDR height
    }
}

void TestInstall::desktopEntry()
{
    const QHash<QString, QString> entry = readDesktopEntry(desktopFile());
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("corvanta %f"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);
    // MimeType is a ';'-separated list that usually ends in ';', so the check looks for the type
    // among the parts rather than comparing the whole value.
    QVERIFY(entry.value(QStringLiteral("MimeType")).split(u';').contains(kMimeType));
}

void TestInstall::metainfoMatchesEntry()
{
    const QString metainfo = QString::fromUtf8(contents(metainfoFile()));
    QVERIFY(metainfo.contains(QStringLiteral("<id>%1</id>").arg(kAppId)));
    QVERIFY(metainfo.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kAppId)));
    QVERIFY(metainfo.contains(QStringLiteral("<mediatype>%1</mediatype>").arg(kMimeType)));
    QVERIFY(metainfo.contains(QStringLiteral("<binary>corvanta</binary>")));
    // The newest release listed is the version being installed.
    const QRegularExpressionMatch release =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]*)\"")).match(metainfo);
    QVERIFY(release.hasMatch());
    QCOMPARE(release.captured(1), QStringLiteral(CORVANTA_VERSION));
}

// Returns the tool's path found on PATH. It returns an empty string, after logging which package
// provides the tool, so that the caller can skip.
QString TestInstall::tool(const char* name, const char* package)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        qInfo("%s is not installed (Debian package %s); CI installs it", name, package);
    return path;
}

void TestInstall::desktopFileValidates()
{
    const QString validator = tool("desktop-file-validate", "desktop-file-utils");
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    const ProgramRun run = runProgram(validator, {desktopFile()});
    // It prints hints as well as errors; any output counts.
    QVERIFY2(run.succeeded() && run.out.isEmpty() && run.err.isEmpty(),
             (run.out + run.err).constData());
}

void TestInstall::metainfoValidates()
{
    const QString validator = tool("appstreamcli", "appstream");
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (Debian package appstream)");
    const ProgramRun run = runProgram(
        validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfoFile()});
    // Only the exit status decides here; --no-net keeps validation from going to the network for
    // URLs.
    QVERIFY2(run.succeeded(), (run.out + run.err).constData());
}

void TestInstall::mimeDatabaseAcceptsType()
{
    const QString updater = tool("update-mime-database", "shared-mime-info");
    if (updater.isEmpty())
        QSKIP("update-mime-database is not installed (Debian package shared-mime-info)");
    // A copy of the tree's type folder in the user's data folder, compiled
    // as the package's trigger compiles the system's.
    const QDir mime(m_tree.filePath(QStringLiteral("home/mime")));
    QVERIFY(QDir().mkpath(mime.filePath(QStringLiteral("packages"))));
    QVERIFY(QFile::copy(installed(QStringLiteral("share/mime/packages/%1.xml").arg(kAppId)),
                        mime.filePath(QStringLiteral("packages/%1.xml").arg(kAppId))));
    // update-mime-database compiles the packages folder in the given mime folder. It writes one
    // XML file per type, named after the type, and that file is read back below.
    const ProgramRun run = runProgram(updater, {mime.path()});
    QVERIFY2(run.succeeded() && run.err.isEmpty(), (run.out + run.err).constData());
    const QString compiled = QString::fromUtf8(
        contents(mime.filePath(QStringLiteral("application/x-corvanta-animation.xml"))));
    QVERIFY2(compiled.contains(QStringLiteral("Corvanta animation")), qPrintable(compiled));
}

void TestInstall::fileTypeRecognised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("animation");

    const QByteArray record = contents(kFixture);
    // With a name but no bytes, the glob alone must match. The upper-case row shows the match
    // ignores case.
    QTest::newRow("by name, empty") << "saved.kva" << QByteArray() << true;
    QTest::newRow("by name, upper-case") << "SAVED.KVA" << record << true;
    QTest::newRow("by content") << "" << record << true;
    // These rows mark where content recognition stops. A leading quote followed by a digit counts
    // as the type. A quote then a letter or ':', a leading digit or a leading blank do not.
    QTest::newRow("by content: quote, 0") << "" << QByteArray("\"0\",\"\"") << true;
    QTest::newRow("by content: quote, 9") << "" << QByteArray("\"9") << true;
    QTest::newRow("quote, letter") << "" << QByteArray("\"abc\",\"def\"\r\n") << false;
    QTest::newRow("quote, colon") << "" << QByteArray("\":\"") << false;
    QTest::newRow("digit first") << "" << QByteArray("3,\"200\"") << false;
    QTest::newRow("blank first") << "" << QByteArray(" \"320\"") << false;
}

void TestInstall::fileTypeRecognised()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, animation);
    QMimeDatabase types;
    // An empty name means detection from the bytes alone. Otherwise both name and bytes are given,
    // as when a file manager opens a file.
    const QMimeType type = name.isEmpty() ? types.mimeTypeForData(bytes)
                                          : types.mimeTypeForFileNameAndData(name, bytes);
    QCOMPARE(type.name() == kMimeType, animation);
    if (animation) {
        QCOMPARE(type.comment(), QStringLiteral("Corvanta animation"));
        QVERIFY(type.inherits(QStringLiteral("text/plain")));
    }
}

void TestInstall::startsFromDesktopEntry()
{
    // The command as a desktop runs it: the program found on the PATH, %f
    // replaced by the file the user opened.
    QStringList command = readDesktopEntry(desktopFile()).value(QStringLiteral("Exec")).split(u' ');
    QVERIFY(!command.isEmpty());
    for (QString& word : command) {
        if (word == QLatin1String("%f"))
            word = kFixture;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PATH and the offscreen platform apply to the child process only. The lookup below searches
    // the installed bin folder alone, so a system copy of the program cannot be picked.
    env.insert(QStringLiteral("PATH"),
               installed(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program =
        QStandardPaths::findExecutable(command.takeFirst(), {installed(QStringLiteral("bin"))});
    QCOMPARE(program, installed(QStringLiteral("bin/corvanta")));

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, command);
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    // Success here means the program is still running after 3 s with the file open. If it exits
    // within that time, whatever the reason, the test fails and shows its error output. It is then
    // killed and waited for so no process outlives the test.
    const bool ended = process.waitForFinished(3000);
    QVERIFY2(!ended, process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished(10000);
}

void TestInstall::packageDocuments()
{
    // The gzipped files carry no name and no time stamp (gzip -n), so that
    // every build of the package is the same; they unpack with gzip.
    const auto unpacked = [this](const QString& relative) {
        const QByteArray packed = contents(installed(relative));
        // A gzip header is 10 bytes and starts with 1f 8b.
        if (packed.size() < 10 || !packed.startsWith("\x1f\x8b")) {
            qWarning("%s is not gzipped", qPrintable(relative));
            return QByteArray();
        }
        // Byte 3 is the flag byte, and bit 0x08 there means an original file name follows the
        // header. Bytes 4 to 7 hold the modification time, which must be all zero.
        const bool named = packed.at(3) & 0x08;
        const bool stamped = packed.mid(4, 4) != QByteArray(4, '\0');
        if (named || stamped) {
            qWarning("%s keeps its name or time", qPrintable(relative));
            return QByteArray();
        }
        const ProgramRun run =
            runProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed(relative)});
        return run.succeeded() ? run.out : QByteArray();
    };

    // The man page, made from the help window's manual: its title, the
    // options and the sections every man page has, SYNOPSIS first.
    const QByteArray man = unpacked(QStringLiteral("share/man/man1/corvanta.1.gz"));
    // roff escapes hyphens as "\-", so the NAME line and the option names below are searched for
    // in escaped form. Section names are matched in quotes.
    QVERIFY(man.contains(".TH CORVANTA 1 "));
    QVERIFY(man.contains("\"Corvanta " CORVANTA_VERSION "\""));
    QVERIFY(man.contains(".SH NAME\ncorvanta \\- "));
    for (const char* section :
         {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES"})
        QVERIFY2(man.contains(".SH \"" + QByteArray(section) + '"'), section);
    // If either heading were missing, the loop above would already have failed. This line only
    // fixes their order.
    QVERIFY(man.indexOf(".SH \"SYNOPSIS\"") < man.indexOf(".SH \"DESCRIPTION\""));
    for (const char* option : {"\\-\\-applet", "\\-\\-html5", "\\-\\-page", "\\-\\-output"})
        QVERIFY2(man.contains(option), option);

    // The changelog's newest entry is the version being installed.
    const QByteArray changelog = unpacked(QStringLiteral("share/doc/corvanta/changelog.gz"));
    QVERIFY2(changelog.startsWith("corvanta (" CORVANTA_VERSION ") "),
             changelog.left(80).constData());

    // The copyright file is in the machine-readable format.
    const QByteArray copyright =
        contents(installed(QStringLiteral("share/doc/corvanta/copyright")));
    QVERIFY(copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(copyright.contains("\nFiles: *\n"));
}

QTEST_GUILESS_MAIN(TestInstall)
// The installed program reads the translation installed beside it, not the
// build folder's: its help in German.
void TestInstall::installedProgramFindsItsTranslation()
{
    QProcessEnvironment env = corvanta::test::environmentWithoutDisplay();
    // Any of these would take precedence over LANG in choosing the language, so they are removed
    // and only LANG selects German.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    const ProgramRun run =
        runProgram(installed(QStringLiteral("bin/corvanta")), {QStringLiteral("--help")}, env);
    QVERIFY(run.succeeded());
    // This German help line can only come from the translation installed under
    // share/corvanta/translations, since the program runs from the install tree.
    QVERIFY2(run.out.contains("Eine Animationsdatei (.kva)."), run.out.constData());
}

#include "tst_install.moc"
