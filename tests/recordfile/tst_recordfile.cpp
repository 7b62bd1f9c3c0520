// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "filesave/atomicsave.h"
#include "recordfile/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;

namespace {

// Root passes every permission check; the rows about permissions act as
// nobody (effective user and group) while the program reads or writes, as
// a user would run it.
class ActingAsNobody
{
public:
    ActingAsNobody()
    {
        // Only an effective root user is switched. For anyone else the object does nothing, and
        // ok() reports true, because the system's own permission checks already apply.
        if (::geteuid() == 0) {
            m_root = true;
            // The group is changed first: once the effective user is no longer root, the process
            // may not change its effective group any more. If setegid fails, the && stops before
            // seteuid is tried, so m_ok stays false and the process is still root.
            m_ok = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        }
    }
    // Undoes the switch in the opposite order: the user id has to become root again before the
    // group can be set back to 0. Tests that follow need root for chown and cleanup, so if either
    // call fails the run aborts instead of going on with the wrong identity.
    ~ActingAsNobody()
    {
        if (m_root && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot become root again");
    }
    // True when nothing had to change (not root), or when both the group and the user were
    // switched. Callers check it before trusting that a permission error came from the file and
    // not from root bypassing the check.
    bool ok() const { return !m_root || m_ok; }
    // Used both as the user id and as the group id, and also by failedSaveKeepsTheOldFile to chown
    // files so that "nobody" owns what it later tries to save.
    static constexpr uid_t kNobody = 65534;

private:
    // Set only when the constructor found an effective user id of 0; it tells the destructor
    // whether there is anything to undo.
    bool m_root = false;
    bool m_ok = false;
};

// Brackets keep empty fields visible in a failed comparison. For example, rowText("a", "", "", "",
// "") gives "[a][][][][]". The order is frame, pause, transition, URL, sound, which differs from
// the file's own column order (sounds before transitions).
QString rowText(const QString& frame, const QString& pause, const QString& transition,
                const QString& url, const QString& sound)
{
    return QStringLiteral("[%1][%2][%3][%4][%5]").arg(frame, pause, transition, url, sound);
}

// The text alternative (alt) is left out, so comparisons built on this helper check only the five
// classic columns. Alternatives are compared separately where they matter.
QStringList rowTexts(const QVector<ImageEntry>& rows)
{
    QStringList texts;
    for (const ImageEntry& r : rows)
        texts << rowText(r.frame, r.pause, r.transition, r.url, r.sound);
    return texts;
}

// The five settings in the order the record file stores them: width, height, image directory,
// sound directory, loop text.
QStringList settingTexts(const AnimationSettings& s)
{
    return {s.width, s.height, s.frameDir, s.soundDir, s.loop};
}

// What a row reads back as: the file holds "100" for an empty pause and
// "null" for an empty sound, transition or URL.
ImageEntry asLoaded(ImageEntry row)
{
    const QString null = QStringLiteral("null");
    if (row.pause.isEmpty())
        row.pause = QStringLiteral("100");
    if (row.transition.isEmpty())
        row.transition = null;
    if (row.url.isEmpty())
        row.url = null;
    if (row.sound.isEmpty())
        row.sound = null;
    return row;
}

// Rows with every kind of property, some of them empty, and settings that
// hold the characters a field may carry: commas, bars, blanks.
Animation sampleAnimation(int rowCount)
{
    // Each property empties on its own cycle, so the combinations vary from row to row. Frames are
    // empty when k % 7 == 6 (rows 6, 13, …). Pauses are empty when k % 3 == 0, otherwise k*10-2
    // (row 1 gets "8"). Transitions cycle through four values, starting with empty. URLs are empty
    // when k % 5 == 0. Odd rows have no sound.
    QVector<ImageEntry> rows;
    for (int k = 0; k < rowCount; ++k) {
        ImageEntry r;
        r.frame = k % 7 == 6 ? QString() : QStringLiteral("img%1.gif").arg(k);
        r.pause = k % 3 == 0 ? QString() : QString::number(k * 10 - 2);
        const char* transitions[] = {"", "slidein(3)", "Random", "shutter"};
        r.transition = QString::fromLatin1(transitions[k % 4]);
        r.url = k % 5 == 0 ? QString() : QStringLiteral("http://example.com/?a=%1,b=2").arg(k);
        r.sound = k % 2 ? QString() : QStringLiteral("ding %1.au").arg(k);
        rows << r;
    }
    // The image directory carries a comma, a backslash and a bar, and the sound directory has
    // blanks at both ends. Within a quoted setting, all of these have to survive both writing and
    // reading.
    Animation a({QStringLiteral("320"), QStringLiteral("200"), QStringLiteral("C:\\Bilder, neu|2"),
                 QStringLiteral(" sounds "), QStringLiteral("3 times")},
                rows);
    return a;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields a marker rather than empty bytes, so it can never match
    // an expected empty or absent record.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Succeeds only when every byte was written, so a short write fails the QVERIFY that wraps it.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// One object runs every slot, so m_dir is a single temporary folder shared by all tests and all
// data rows. File names are chosen per test, or per row where they must not collide.
class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void writesOneLineOfTenQuotedFields();
    void roundTrip_data();
    void roundTrip();
    void animationWithoutRowsLoadsOneEmptyRow();

    void reading_data();
    void reading();
    void textAlternatives_data();
    void textAlternatives();
    void handWrittenTextAlternatives_data();
    void handWrittenTextAlternatives();
    void unreadableFileIsNotRead_data();
    void unreadableFileIsNotRead();
    void emptyFileReadsOneEmptyRow();
    void rowLimit_data();
    void rowLimit();
    void byteLimit_data();
    void byteLimit();
    void nulBytesAreRefused_data();
    void nulBytesAreRefused();
    void wideEncodings_data();
    void wideEncodings();
    void utf32UnitsThatAreNoCharacter_data();
    void utf32UnitsThatAreNoCharacter();
    void badInputNeverFails_data();
    void badInputNeverFails();

    void encoding_data();
    void encoding();
    void everyWindows1252ByteSurvives();
    void handWrittenFiles_data();
    void handWrittenFiles();

    void refusesWhatTheFormatCannotHold_data();
    void refusesWhatTheFormatCannotHold();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void failingDiskKeepsTheOldFile();

private:
    // Removed with everything in it once the test object is destroyed after the last slot.
    QTemporaryDir m_dir;
};

// Shows the exact column order on disk: the five settings, then frames, pauses, sounds,
// transitions and URLs, each column joined with bars. Row b's empty pause is written as "100", and
// the empty sound, transition and URL fields are written as "null".
void TestRecordFile::writesOneLineOfTenQuotedFields()
{
    Animation a({"320", "200", "images", "sounds", "0 - Infinite"},
                {{"a.gif", "250", "slidein(3)", "", ""}, {"b.gif", "", "", "", "ding.au"}});
    const QString path = m_dir.filePath("two.kva");
    QString error;
    QVERIFY2(writeAnimationRecord(path, a, &error), qPrintable(error));
    // Every field is quoted, and the single line ends with CR LF.
    QCOMPARE(readBytes(path), QByteArray("\"320\",\"200\",\"images\",\"sounds\",\"0 - Infinite\","
                                         "\"a.gif|b.gif\",\"250|100\",\"null|ding.au\","
                                         "\"slidein(3)|null\",\"null|null\"\r\n"));
}

void TestRecordFile::roundTrip_data()
{
    // The row count covers a single row, counts on either side of 32, and a large record.
    QTest::addColumn<int>("rowCount");
    QTest::newRow("1 row") << 1;
    QTest::newRow("31 rows") << 31;
    QTest::newRow("32 rows") << 32;
    QTest::newRow("1,000 rows") << 1000;
}

void TestRecordFile::roundTrip()
{
    QFETCH(int, rowCount);
    const Animation original = sampleAnimation(rowCount);
    // Two separate files per row, so the second save can be compared byte for byte with the first.
    const QString first = m_dir.filePath(QStringLiteral("first%1.kva").arg(rowCount));
    const QString second = m_dir.filePath(QStringLiteral("second%1.kva").arg(rowCount));
    QString error;
    QVERIFY2(writeAnimationRecord(first, original, &error), qPrintable(error));

    const std::optional<AnimationRecord> loaded = readAnimationRecord(first);
    QVERIFY(loaded);
    // Settings come back exactly as given, including the comma, bar and blanks, because they were
    // quoted.
    QCOMPARE(settingTexts(loaded->settings), settingTexts(original.settings));
    QVector<ImageEntry> expected;
    // Empty pauses, transitions, URLs and sounds come back as "100" or "null", so the expected
    // rows are rewritten the same way before comparing.
    for (const ImageEntry& r : original.images())
        expected << asLoaded(r);
    QCOMPARE(rowTexts(loaded->rows), rowTexts(expected));

    // Saving what was loaded reproduces the file byte for byte.
    Animation reloaded(loaded->settings, loaded->rows);
    // Writing rows that already hold "100" and "null" must produce the same text that empty values
    // produced the first time.
    QVERIFY2(writeAnimationRecord(second, reloaded, &error), qPrintable(error));
    QCOMPARE(readBytes(second), readBytes(first));
}

// With no rows at all, all five row columns are written as empty quoted fields. Reading them back
// gives one empty row, never zero rows.
void TestRecordFile::animationWithoutRowsLoadsOneEmptyRow()
{
    Animation a({"", "", "", "", "2 times"}, {});
    const QString path = m_dir.filePath("norows.kva");
    QVERIFY(writeAnimationRecord(path, a));
    QCOMPARE(readBytes(path),
             QByteArray("\"\",\"\",\"\",\"\",\"2 times\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    const std::optional<AnimationRecord> loaded = readAnimationRecord(path);
    QVERIFY(loaded);
    QCOMPARE(loaded->settings.loop, QStringLiteral("2 times"));
    // The single row is entirely empty: the reader does not put "100" or "null" into a row that
    // the file left blank.
    QCOMPARE(rowTexts(loaded->rows), QStringList{rowText("", "", "", "", "")});
}

void TestRecordFile::reading_data()
{
    // Raw file bytes, the five expected settings, and the expected rows as rowText strings.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("rows");

    const QString e;
    const QStringList noSettings{e, e, e, e, e};
    // The smallest result the reader gives when the line holds no frames.
    const QStringList oneEmptyRow{rowText(e, e, e, e, e)};

    // No bytes at all is still a valid record: five empty settings and one empty row.
    QTest::newRow("empty file") << QByteArray() << noSettings << oneEmptyRow;
    // The line ends at once, so the "320" after it is never read and the record is empty.
    QTest::newRow("only a line end") << QByteArray("\r\n\"320\"") << noSettings << oneEmptyRow;
    // Fields missing from the end of the line read as empty settings.
    QTest::newRow("short file") << QByteArray("\"320\",\"200\",\"img\"")
                                << QStringList{"320", "200", "img", e, e} << oneEmptyRow;
    // A bar at the end adds one more, empty frame. Its pause "3" still fills the third row.
    QTest::newRow("trailing bar") << QByteArray(
                                         "\"\",\"\",\"\",\"\",\"\",\"a.gif|b.gif|\",\"1|2|3\"\r\n")
                                  << noSettings
                                  << QStringList{rowText("a.gif", "1", e, e, e),
                                                 rowText("b.gif", "2", e, e, e),
                                                 rowText(e, "3", e, e, e)};
    // The frames column decides how many rows there are. Other columns fill rows in order, and
    // rows past the end of a column stay empty; the reader does not substitute "100" for them.
    QTest::newRow("fewer pauses than frames")
        << QByteArray("\"\",\"\",\"\",\"\",\"\",\"a|b|c\",\"250\",\"s1|s2\",\"t1|t2|t3\",\"u1\"")
        << noSettings
        << QStringList{rowText("a", "250", "t1", "u1", "s1"), rowText("b", e, "t2", e, "s2"),
                       rowText("c", e, "t3", e, e)};
    // Only the first pause and first sound are used because there is a single frame. The "null"
    // transition is kept as text, and the first item of the URL column "|" is empty.
    QTest::newRow("more items than frames are dropped")
        << QByteArray("\"\",\"\",\"\",\"\",\"\",\"a\",\"1|2|3\",\"x|y\",\"null|null\",\"|\"")
        << noSettings << QStringList{rowText("a", "1", "null", e, "x")};
    // When reading, "100" and "null" are ordinary text: they are not turned back into empty values
    // in settings or in rows.
    QTest::newRow("100 and null stay as text")
        << QByteArray("\"1\",\"2\",\"null\",\"100\",\"null\",\"null\",\"100\",\"null\","
                      "\"null\",\"null\"\r\n")
        << QStringList{"1", "2", "null", "100", "null"}
        << QStringList{rowText("null", "100", "null", "null", "null")};

    QByteArray forty("\"\",\"\",\"\",\"\",\"\",\"");
    QStringList fortyRows;
    // Builds "f0|f1|…|f39" as the frames field. The first item has no bar in front of it.
    for (int k = 0; k < 40; ++k) {
        forty += (k ? "|f" : "f") + QByteArray::number(k);
        fortyRows << rowText(QStringLiteral("f%1").arg(k), e, e, e, e);
    }
    QTest::newRow("40 frames give 40 rows") << forty + "\"\r\n" << noSettings << fortyRows;

    // Blanks and tabs before an opening quote are skipped, and the comma inside the quoted "a, b"
    // stays part of the field.
    QTest::newRow("blanks before quotes") << QByteArray("  \"320\" ,\t\"200\",\"a, b\"")
                                          << QStringList{"320", "200", "a, b", e, e} << oneEmptyRow;
    // An unquoted field runs up to the next comma and keeps its inner and trailing blanks but not
    // its leading ones, so "  2 0 " reads as "2 0 ". A quote in the middle is kept as is. Here
    // "d|e" is the fifth field, the loop text, so there are no frames.
    QTest::newRow("unquoted fields run to the comma")
        << QByteArray("320,  2 0 ,x\"y,\"3 times\",d|e\r\n")
        << QStringList{"320", "2 0 ", "x\"y", "3 times", "d|e"} << oneEmptyRow;
    // Anything between a closing quote and the next comma is dropped, including a further quoted
    // part.
    QTest::newRow("text after a closing quote is skipped")
        << QByteArray("\"320\"junk \"more\",\"200\"x") << QStringList{"320", "200", e, e, e}
        << oneEmptyRow;
    // An opening quote with no closing one takes everything up to the line end, commas included,
    // so the height reads "20,0". The quoted "x" on the next line is never reached.
    QTest::newRow("unterminated quote runs to the line end")
        << QByteArray("\"320\",\"20,0\r\n\"x\"") << QStringList{"320", "20,0", e, e, e}
        << oneEmptyRow;
    // Empty fields between commas are empty settings. An unquoted frames field gives one row.
    QTest::newRow("empty unquoted fields")
        << QByteArray(",,,,\"3 times\",a.gif,") << QStringList{e, e, e, e, "3 times"}
        << QStringList{rowText("a.gif", e, e, e, e)};
    // A bare LF ends the line too, so the second line's settings are ignored.
    QTest::newRow("only the first line counts") << QByteArray("\"1\",\"2\"\n\"3\",\"4\",\"5\"\r\n")
                                                << QStringList{"1", "2", e, e, e} << oneEmptyRow;
    // A CR ends the line even inside an open quote, so the height is "2" and the "3" is never
    // read.
    QTest::newRow("a lone CR ends the line")
        << QByteArray("\"1\",\"2\r\",\"3\"") << QStringList{"1", "2", e, e, e} << oneEmptyRow;
    // File order is frames, pauses, sounds, transitions, URLs, so the row reads as rowText(f, p,
    // t, u, s). The eleventh field "x" goes into alt, which rowText leaves out.
    QTest::newRow("an eleventh field leaves the ten alone")
        << QByteArray("\"1\",\"2\",\"3\",\"4\",\"5\",\"f\",\"p\",\"s\",\"t\",\"u\",\"x\"")
        << QStringList{"1", "2", "3", "4", "5"} << QStringList{rowText("f", "p", "t", "u", "s")};
}

void TestRecordFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, rows);

    // Decoding bytes in memory and reading the same bytes from a file must agree on every row.
    const std::optional<AnimationRecord> decoded = decodeAnimationRecord(bytes);
    QVERIFY(decoded);
    QCOMPARE(settingTexts(decoded->settings), settings);
    QCOMPARE(rowTexts(decoded->rows), rows);

    const QString path = m_dir.filePath("reading.kva");
    QVERIFY(writeBytes(path, bytes));
    const std::optional<AnimationRecord> read = readAnimationRecord(path);
    QVERIFY(read);
    QCOMPARE(settingTexts(read->settings), settings);
    QCOMPARE(rowTexts(read->rows), rows);
}

void TestRecordFile::textAlternatives_data()
{
    // One alternative per row of the three-row animation.
    QTest::addColumn<QStringList>("alts");    // one per row
    QTest::addColumn<QByteArray>("eleventh"); // the field written; null for none at all

    // A default QByteArray is null, which the test reads as "no eleventh field". This is different
    // from an empty but present field.
    QTest::newRow("none: ten fields, as ever") << QStringList{"", "", ""} << QByteArray();
    QTest::newRow("first only") << QStringList{"A red ball", "", ""} << QByteArray("A red ball||");
    QTest::newRow("last only") << QStringList{"", "", "x"} << QByteArray("||x");
    QTest::newRow("every row") << QStringList{"a", "b", "c"} << QByteArray("a|b|c");
    // Quote, bar and percent become %22, %7C and %25. A literal "%22" therefore has its percent
    // escaped, giving "%2522", so it reads back as written.
    QTest::newRow("quote, bar and percent escaped") << QStringList{"say \"hi\" | 100%", "%22", ""}
                                                    << QByteArray("say %22hi%22 %7C 100%25|%2522|");
    // Commas and blanks are not escaped inside the quoted field.
    QTest::newRow("commas and blanks as they are")
        << QStringList{" a, b ", "", ""} << QByteArray(" a, b ||");
    // When every character fits Windows-1252, the field is stored with one byte per character: é
    // as 0xE9 and € as 0x80.
    QTest::newRow("Windows-1252 text")
        << QStringList{QStringLiteral("Caf\u00e9 \u20ac"), "", ""} << QByteArray("Caf\xe9 \x80||");
    // Greek letters are outside Windows-1252, so the whole line is stored as UTF-8.
    QTest::newRow("text beyond Windows-1252 makes the line UTF-8")
        << QStringList{QStringLiteral("\u0395\u03bb\u03bb\u03ac\u03b4\u03b1"), "", ""}
        << QByteArray("\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1||");
}

// The pictures' text alternatives go in an eleventh field only when some
// picture has one; they read back as written, and saving what was read
// gives the same bytes.
void TestRecordFile::textAlternatives()
{
    QFETCH(QStringList, alts);
    QFETCH(QByteArray, eleventh);

    // Three rows with a mix of pause, transition, URL and sound. Its encoding with no alternatives
    // is the baseline the other rows compare against.
    const Animation plain({"320", "200", "img", "snd", "1 time"},
                          {{"a.gif", "250", "", "", ""},
                           {"b.gif", "", "fade", "", ""},
                           {"c.gif", "", "", "http://x/", "d.au"}});
    // The ten-field bytes, used both as the exact expected output when no alternative is set and
    // as the base to extend.
    const std::optional<QByteArray> tenFields = encodeAnimationRecord(plain);
    QVERIFY(tenFields);
    QVector<ImageEntry> rows = plain.images();
    for (int r = 0; r < rows.size(); ++r)
        rows[r].alt = alts.at(r);
    const Animation described(plain.settings, rows);

    QString error;
    const std::optional<QByteArray> bytes = encodeAnimationRecord(described, &error);
    QVERIFY2(bytes, qPrintable(error));
    if (eleventh.isNull())
        QCOMPARE(*bytes, *tenFields);
    else
        QCOMPARE(*bytes, tenFields->chopped(2) + ",\"" + eleventh + "\"\r\n");

    const std::optional<AnimationRecord> read = decodeAnimationRecord(*bytes);
    QVERIFY(read);
    QStringList readAlts;
    for (const ImageEntry& row : read->rows)
        readAlts << row.alt;
    QCOMPARE(readAlts, alts);
    // Adding alternatives changes none of the other five columns as read back.
    QCOMPARE(rowTexts(read->rows), rowTexts(decodeAnimationRecord(*tenFields)->rows));
    const Animation again(read->settings, read->rows);
    // Encoding what was decoded gives the same bytes again, escapes and encoding included.
    QCOMPARE(encodeAnimationRecord(again), bytes);
}

void TestRecordFile::handWrittenTextAlternatives_data()
{
    QTest::addColumn<QByteArray>("eleventh");
    QTest::addColumn<QStringList>("alts");

    // Escape digits are matched in either case, so %7c and %7C both read as a bar.
    QTest::newRow("escapes in either case")
        << QByteArray(",\"%7c|%7C%22\"") << QStringList{"|", "|\""};
    // Only the quote, bar and percent escapes are decoded. %41 stays as the three characters
    // "%41", and a trailing "100%" stays as it is.
    QTest::newRow("a percent sign that escapes nothing stays")
        << QByteArray(",\"%41|100%\"") << QStringList{"%41", "100%"};
    // The two frames decide the row count, so the third text is dropped.
    QTest::newRow("more texts than pictures are dropped")
        << QByteArray(",\"a|b|c\"") << QStringList{"a", "b"};
    QTest::newRow("fewer texts than pictures") << QByteArray(",\"a\"") << QStringList{"a", ""};
    QTest::newRow("empty") << QByteArray(",\"\"") << QStringList{"", ""};
    QTest::newRow("unquoted") << QByteArray(",a b|c") << QStringList{"a b", "c"};
    // A second field after the alternatives is skipped entirely.
    QTest::newRow("a twelfth field is ignored")
        << QByteArray(",\"a|b\",\"c|d\"") << QStringList{"a", "b"};
}

// Texts in an eleventh field written by hand (or by a later version) read
// by the same rules; the ten fields read as they always did.
void TestRecordFile::handWrittenTextAlternatives()
{
    QFETCH(QByteArray, eleventh);
    QFETCH(QStringList, alts);
    // A fixed two-frame record; each row's data supplies the eleventh field, including its leading
    // comma.
    const QByteArray bytes =
        "\"1\",\"2\",\"\",\"\",\"\",\"a.gif|b.gif\",\"\",\"\",\"\",\"\"" + eleventh + "\r\n";
    const std::optional<AnimationRecord> read = decodeAnimationRecord(bytes);
    QVERIFY(read);
    QStringList readAlts;
    for (const ImageEntry& row : read->rows)
        readAlts << row.alt;
    QCOMPARE(readAlts, alts);
    QCOMPARE(rowTexts(read->rows),
             (QStringList{rowText("a.gif", "", "", "", ""), rowText("b.gif", "", "", "", "")}));
}

void TestRecordFile::unreadableFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // The reason text that must follow the path in the error message for each kind of file.
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a regular file.";
    QTest::newRow("FIFO") << "fifo"
                          << "it is a FIFO (named pipe), not a regular file.";
    QTest::newRow("link to a FIFO") << "link"
                                    << "it is a FIFO (named pipe), not a regular file.";
    QTest::newRow("no permission") << "unreadable"
                                   << "Permission denied";
}

void TestRecordFile::unreadableFileIsNotRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(kind + ".kva");
    // A valid record, used only by the "unreadable" row, so that only the permission stops it from
    // loading.
    const QByteArray record("\"320\",\"200\",\"\",\"\",\"\",\"a.gif\"\r\n");
    // A folder at the record's path: opening it must fail before any reading.
    if (kind == "folder") {
        QVERIFY(QDir(m_dir.path()).mkdir(kind + ".kva"));
    } else if (kind == "fifo" || kind == "link") {
        // Opening a FIFO for reading would wait for a writer forever.
        const QString fifo = m_dir.filePath("pipe");
        // The pipe is shared by the "fifo" and "link" rows in the common folder. It is created
        // only if an earlier row did not already make it.
        QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
        // The "link" row points a symbolic link at the pipe; the "fifo" row makes the record path
        // a pipe itself. Both must be refused by file type, not by trying to read them.
        QVERIFY(kind == "link" ? QFile::link(fifo, path)
                               : ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else if (kind == "unreadable") {
        QVERIFY(writeBytes(path, record));
        // Only the owner's write bit is left, so no read permission remains for anyone but root.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // The folder itself open to everyone, so that only the file's
        // permission stops the reading.
        QVERIFY(QFile::setPermissions(
            m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    }

    QString error;
    // The switch lasts until the end of the function, so the read below runs as "nobody", and root
    // comes back when the optional is destroyed.
    std::optional<ActingAsNobody> nobody;
    if (kind == "unreadable")
        nobody.emplace();
    // If the switch failed, root would read the file despite its permissions, so the test stops
    // here.
    QVERIFY(!nobody || nobody->ok());
    QVERIFY(!readAnimationRecord(path, &error));
    // Shows the full message form: the native path in quotes, then the system's reason or the
    // file-type explanation.
    QCOMPARE(error, QStringLiteral("The animation could not be read from \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}

void TestRecordFile::emptyFileReadsOneEmptyRow()
{
    const QString path = m_dir.filePath("empty.kva");
    // A file of zero length loads successfully: it has no NUL bytes and is not too large.
    QVERIFY(writeBytes(path, {}));
    QString error;
    const std::optional<AnimationRecord> record = readAnimationRecord(path, &error);
    QVERIFY2(record, qPrintable(error));
    const QString e;
    QCOMPARE(settingTexts(record->settings), (QStringList{e, e, e, e, e}));
    QCOMPARE(rowTexts(record->rows), QStringList{rowText(e, e, e, e, e)});
}

void TestRecordFile::rowLimit_data()
{
    QTest::addColumn<int>("bars");
    // The decimal count of frames given in the refusal message, with thousands separators, or
    // empty when the file loads.
    QTest::addColumn<QString>("refusal"); // "" when the file loads
    // N bars give N+1 frames. 999,999 bars make exactly 1,000,000 rows, the limit. 1,000,000 bars
    // make 1,000,001, and the message reports that count.
    QTest::newRow("at the limit") << 999'999 << "";
    QTest::newRow("one over") << 1'000'000 << "1,000,001";
    QTest::newRow("far over") << 12'345'677 << "12,345,678";
}

void TestRecordFile::rowLimit()
{
    QFETCH(int, bars);
    QFETCH(QString, refusal);

    // All frames are empty because the frames field holds nothing but bars. The pauses "5|6" fill
    // the first two rows.
    const QByteArray bytes =
        "\"320\",\"200\",\"\",\"\",\"\",\"" + QByteArray(bars, '|') + "\",\"5|6\"\r\n";
    const QString path = m_dir.filePath("bars.kva");
    QVERIFY(writeBytes(path, bytes));
    QString error;
    const std::optional<AnimationRecord> read = readAnimationRecord(path, &error);
    QString decodeError;
    const std::optional<AnimationRecord> decoded = decodeAnimationRecord(bytes, &decodeError);
    if (refusal.isEmpty()) {
        QVERIFY2(read, qPrintable(error));
        // At the limit every row is kept. Row 1 has pause "6", and the last row has no frame or
        // pause, so it equals a default ImageEntry.
        QCOMPARE(read->rows.size(), kMaxRecordRows);
        QCOMPARE(read->rows.at(1).pause, QStringLiteral("6"));
        QCOMPARE(read->rows.last(), ImageEntry());
        QVERIFY(decoded);
        QCOMPARE(decoded->rows.size(), kMaxRecordRows);
        return;
    }
    QVERIFY(!read);
    // The file reader names the path; the byte decoder below says "The record" instead.
    QCOMPARE(error, QStringLiteral("\"%1\" holds %2 images; at most 1,000,000 can be loaded.")
                        .arg(QDir::toNativeSeparators(path), refusal));
    QVERIFY(!decoded);
    QCOMPARE(decodeError,
             QStringLiteral("The record holds %1 images; at most 1,000,000 can be loaded.")
                 .arg(refusal));
}

void TestRecordFile::byteLimit_data()
{
    // How the file is made: "sparse N" a file of N zero bytes that takes no
    // room on the disk, "line N" a record whose image directory makes its
    // line N bytes long (CR LF after it), "short line, then sparse N" a
    // small record followed by zeros up to N bytes, "link F" a link to F.
    QTest::addColumn<QString>("made");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("refusal"); // -1 when the file loads

    // The error message states this limit as 100 MB.
    const qint64 limit = kMaxRecordBytes;
    const int tooLarge = int(RecordRefusal::TooLarge);
    const int notText = int(RecordRefusal::NotText);
    // The line, without its CR LF, is exactly the limit long. The 1000 bytes after it do not
    // count.
    QTest::newRow("line at the limit") << "line" << limit << -1;
    // One byte more in the line itself is refused as too large.
    QTest::newRow("line one byte over") << "line" << limit + 1 << tooLarge;
    // A file of zeros one byte over the limit is refused for its size before its content is
    // judged.
    QTest::newRow("zeros one byte over") << "sparse" << limit + 1 << tooLarge;
    // 8 GiB of zeros; the file is sparse, so it takes no room on disk.
    QTest::newRow("zeros far over") << "sparse" << (qint64(8) << 30) << tooLarge;
    // Zeros are no text: refused at once, not shown as a width of 100
    // million characters.
    QTest::newRow("zeros one byte under") << "sparse" << limit - 1 << notText;
    // Only the line counts: a short record loads whatever follows it.
    QTest::newRow("short line, then zeros far over")
        << "short line, then sparse" << (qint64(1) << 30) << -1;
    // A "regular" file of /proc that never ends, and whose size reads 0.
    QTest::newRow("link to /proc/self/pagemap")
        << "link /proc/self/pagemap" << qint64(0) << tooLarge;
    // A file of /proc whose size reads 0 is read all the same.
    QTest::newRow("link to /proc/version") << "link /proc/version" << qint64(0) << -1;
}

// Each row makes large.kva in its own way, reads it, and checks either the loaded fields or the
// refusal kind and message.
void TestRecordFile::byteLimit()
{
    QFETCH(QString, made);
    QFETCH(qint64, size);
    QFETCH(int, refusal);

    const QString path = m_dir.filePath("large.kva");
    // A file or link left from an earlier row would make QFile::link fail and would change the
    // sizes, so it is removed first.
    QFile::remove(path);
    const QByteArray head("\"320\",\"200\",\"");
    const QByteArray tail("\",\"\",\"3 times\",\"a.gif|b.gif\"");
    if (made.startsWith("link ")) {
        // The text after "link " is the target, such as /proc/version.
        QVERIFY(QFile::link(made.mid(5), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (made == "line") {
            QVERIFY(file.write(head) == head.size());
            // head is 13 bytes and tail is 28, so the image directory gets size − 41 'x' bytes and
            // the line is exactly size bytes long. For example, a size of 1000 gives 959 'x'.
            QVERIFY(file.write(QByteArray(size - head.size() - tail.size(), 'x')) > 0);
            QVERIFY(file.write(tail + "\r\n" + QByteArray(1000, 'y')) > 0);
        } else if (made == "short line, then sparse") {
            QVERIFY(file.write(head + "images" + tail + "\r\n") > 0);
        }
        // Resizing extends the file with zero bytes up to size without writing them. For the
        // short-line case, the record comes first and the zeros follow it.
        if (made.endsWith("sparse"))
            QVERIFY(file.resize(size));
    }

    QString error;
    // Starts as a kind that no refusing row expects, so a reader that never set it would fail the
    // comparison.
    RecordRefusal why = RecordRefusal::Unreadable;
    const std::optional<AnimationRecord> read = readAnimationRecord(path, &error, &why);
    // Removed before the checks: a failing QCOMPARE returns early, and this way it cannot leave a
    // file of up to 8 GiB behind.
    QFile::remove(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (refusal < 0) {
        QVERIFY2(read, qPrintable(error));
        // The contents of a /proc file are not known here, so for links it is enough that the file
        // loaded.
        if (made.startsWith("link"))
            return;
        QCOMPARE(read->settings.width, QStringLiteral("320"));
        // For "line" rows the directory is the 'x' run; for the short record it is "images", six
        // characters.
        QCOMPARE(read->settings.frameDir.size(),
                 made == "line" ? qsizetype(size - head.size() - tail.size()) : 6);
        QCOMPARE(read->settings.loop, QStringLiteral("3 times"));
        QCOMPARE(read->rows.size(), 2);
        return;
    }
    QVERIFY(!read);
    QCOMPARE(int(why), refusal);
    if (why == RecordRefusal::TooLarge)
        QCOMPARE(error,
                 QStringLiteral("\"%1\" is larger than any animation (100 MB); it was not loaded.")
                     .arg(shown));
    else
        QCOMPARE(error, QStringLiteral("\"%1\" is not an animation file (it holds NUL bytes, "
                                       "which no text holds); it was not loaded.")
                            .arg(shown));
}

void TestRecordFile::nulBytesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The explicit length 11 keeps the embedded NUL bytes, which would otherwise end the literal
    // early.
    QTest::newRow("in a field") << QByteArray("\"a\0b\",\"\0\"\r\n", 11);
    // The NUL comes after 100,000 bytes, inside the frames field, so it is found even far into the
    // line.
    QTest::newRow("in an image name, after a long field")
        << "\"" + QByteArray(100000, 'w') + "\",\"\",\"\",\"\",\"\",\"a.gif|b" + QByteArray(1, 0) +
               ".gif\"";
    QTest::newRow("zeros only") << QByteArray(5000, 0);
    // In UTF-16 every ASCII character has a zero byte; wideEncodings shows those files load. So
    // what is refused here is the decoded NUL character in the height field.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("in UTF-16") << QByteArray(
        utf16(QStringLiteral("\"320\",\"2") + QChar(0) + QStringLiteral("0\"\r\n")));
}

// A NUL byte in the line is refused, by the file's reader and the bytes'
// alike; one after the line counts as little as any other byte there.
void TestRecordFile::nulBytesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QString error;
    RecordRefusal why = RecordRefusal::Unreadable;
    // Decoding bytes in memory reports the same refusal kind as reading the file, but with "The
    // record" in place of the path.
    QVERIFY(!decodeAnimationRecord(bytes, &error, {}, &why));
    QCOMPARE(int(why), int(RecordRefusal::NotText));
    QCOMPARE(error, QStringLiteral("The record is not an animation file (it holds NUL bytes, "
                                   "which no text holds); it was not loaded."));

    const QString path = m_dir.filePath("nul.kva");
    QVERIFY(writeBytes(path, bytes));
    // Reset, so that the second call has to set the kind itself.
    why = RecordRefusal::Unreadable;
    QVERIFY(!readAnimationRecord(path, &error, &why));
    QCOMPARE(int(why), int(RecordRefusal::NotText));
    QCOMPARE(error, QStringLiteral("\"%1\" is not an animation file (it holds NUL bytes, which "
                                   "no text holds); it was not loaded.")
                        .arg(QDir::toNativeSeparators(path)));

    // Put after a complete first line, the same bytes no longer matter and the record decodes.
    QVERIFY(decodeAnimationRecord("\"320\",\"200\"\r\n" + bytes));
}

void TestRecordFile::wideEncodings_data()
{
    QTest::addColumn<QString>("encoding");
    // When true, a second encoded record follows the first line; its settings and three frames
    // must not appear in the result.
    QTest::addColumn<bool>("secondLine"); // a second record follows, which must not count
    QTest::newRow("UTF-16 LE") << "UTF-16LE" << false;
    QTest::newRow("UTF-16 BE") << "UTF-16BE" << false;
    QTest::newRow("UTF-32 LE") << "UTF-32LE" << false;
    QTest::newRow("UTF-32 BE") << "UTF-32BE" << false;
    QTest::newRow("UTF-16 LE with a second record") << "UTF-16LE" << true;
    QTest::newRow("UTF-32 BE with a second record") << "UTF-32BE" << true;
}

void TestRecordFile::wideEncodings()
{
    QFETCH(QString, encoding);
    QFETCH(bool, secondLine);

    // The units of U+0A0D and U+010A hold the bytes of CR and LF; only a
    // whole line-end unit ends the line.
    const QString name = QStringLiteral("caf\u00e9 \u0a0d\u010a \U0001F600.gif");
    // Both fields that carry the name also carry a non-ASCII directory, so every field is decoded
    // with the same encoding.
    const QString line = QStringLiteral("\"320\",\"200\",\"C:\\Bilder\",\"Kl\u00e4nge\","
                                        "\"3 times\",\"%1|b.gif\",\"250\",\"null|ding.au\","
                                        "\"slidein(3)\",\"null\"\r\n")
                             .arg(name);
    // The encoder is named by the row's encoding and writes a byte-order mark in front of the
    // text.
    QStringEncoder encode(qPrintable(encoding), QStringEncoder::Flag::WriteBom);
    QVERIFY(encode.isValid());
    QByteArray bytes = encode(line);
    if (secondLine)
        bytes += encode(QStringLiteral("\"9\",\"9\",\"\",\"\",\"\",\"x|y|z\"\r\n"));
    const QString path = m_dir.filePath("wide.kva");
    QVERIFY(writeBytes(path, bytes));

    // The same bytes are checked through both entry points: decoding in memory and reading the
    // file.
    for (const bool fromFile : {false, true}) {
        const std::optional<AnimationRecord> record =
            fromFile ? readAnimationRecord(path) : decodeAnimationRecord(bytes);
        QVERIFY(record);
        QCOMPARE(
            settingTexts(record->settings),
            (QStringList{"320", "200", "C:\\Bilder", QStringLiteral("Kl\u00e4nge"), "3 times"}));
        // Row one gets the single pause, sound "null" and transition; row two has the empty pause
        // and takes "ding.au" from the second sound item.
        QCOMPARE(rowTexts(record->rows),
                 (QStringList{rowText(name, "250", "slidein(3)", "null", "null"),
                              rowText("b.gif", "", "", "", "ding.au")}));
    }
}

void TestRecordFile::utf32UnitsThatAreNoCharacter_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<quint32>("unit");
    // A setting made of "e" followed by the row's unit, with the quotes around it.
    QTest::addColumn<QString>("width"); // what the width "e<unit>" reads as

    // Found by fuzzing: Qt's UTF-32 decoder turns 0x6CA1298E into the units
    // 0x000A 0xDD8E, a line feed inside the setting.
    QTest::newRow("BE, becomes a line feed in Qt") << true << 0x6CA1298Eu << "e\uFFFD";
    QTest::newRow("LE, becomes a line feed in Qt") << false << 0x6CA1298Eu << "e\uFFFD";
    QTest::newRow("LE, low unit a line feed") << false << 0x0100000Au << "e\uFFFD";
    // One above the last code point, so no character exists for it.
    QTest::newRow("just above U+10FFFF") << true << 0x110000u << "e\uFFFD";
    // A lone surrogate value is not a character in UTF-32 and must become U+FFFD.
    QTest::newRow("a high surrogate") << true << 0xD800u << "e\uFFFD";
    QTest::newRow("a low surrogate") << false << 0xDFFFu << "e\uFFFD";
    // A valid character close to the end of the range decodes to itself.
    QTest::newRow("the last character") << true << 0x10FFFDu << "e\U0010FFFD";
    QTest::newRow("a character of the first plane") << false << 0x1F600u << "e\U0001F600";
}

// Every unit gives one character or U+FFFD: a broken unit never becomes a
// line break, a quote or any other character that would change the fields.
void TestRecordFile::utf32UnitsThatAreNoCharacter()
{
    QFETCH(bool, bigEndian);
    QFETCH(quint32, unit);
    QFETCH(QString, width);

    QByteArray bytes;
    // Appends one 32-bit unit in the row's byte order. For example, 0xFEFF comes out as 00 00 FE
    // FF big-endian or FF FE 00 00 little-endian.
    const auto put = [&](quint32 value) {
        for (int b = 0; b < 4; ++b)
            bytes += char(value >> (8 * (bigEndian ? 3 - b : b)));
    };
    // The byte-order mark comes first, in the row's byte order, so the decoder can tell UTF-32 and
    // its endianness from it.
    put(0xFEFF);
    for (const QChar c : QStringView(u"\"e"))
        put(c.unicode());
    // The unit under test sits inside the quoted width, between "e" and the closing quote.
    put(unit);
    for (const QChar c : QStringView(u"\",\"200\",\"\",\"\",\"\",\"a.gif\"\r\n"))
        put(c.unicode());

    const std::optional<AnimationRecord> record = decodeAnimationRecord(bytes);
    QVERIFY(record);
    QCOMPARE(settingTexts(record->settings), (QStringList{width, "200", "", "", ""}));
    // Exactly one row with frame "a.gif" shows that the unit did not end the line or shift any
    // field.
    QCOMPARE(record->rows.size(), 1);
    QCOMPARE(record->rows.constFirst().frame, QStringLiteral("a.gif"));
}

void TestRecordFile::badInputNeverFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rowCount");
    // −1 for rowCount or widthLength means that value is not checked.
    QTest::addColumn<int>("widthLength");

    QByteArray garbage(1 << 20, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
    QRandomGenerator random(1234);
    for (char& c : garbage)
        c = char(random.bounded(256));
    // Every character is a bar, comma or quote, so every step of the reader
    // has work to do.
    QByteArray punctuation(1 << 20, Qt::Uninitialized);
    for (char& c : punctuation)
        c = "|,\"| \t"[random.bounded(6)];

    // A quote followed by 8 MiB of 'x' with no closing quote and no line end: the width is the
    // whole run, 8,388,608 characters.
    const QByteArray longUnterminated = '"' + QByteArray(8 << 20, 'x');
    // 300,000 bars give 300,001 frames, and "more" after the line is ignored. The width field is
    // an empty quoted field, so its length is 0.
    const QByteArray manyRows =
        "\"\",\"\",\"\",\"\",\"\",\"" + QByteArray(300000, '|') + "\",\"1|2\"\r\nmore";
    // The first line ends well past the reader's first chunk.
    const QByteArray lateLineEnd = "\"" + QByteArray(200000, 'w') + "\"\r\n\"x\"";

    // Random bytes may hold NUL, which decoding refuses, yet this row expects success, so the
    // reader must find a line end before any zero byte in this data.
    QTest::newRow("binary garbage") << garbage << -1 << -1;
    QTest::newRow("punctuation and blanks") << punctuation << -1 << -1;
    QTest::newRow("8 MB line, no closing quote") << longUnterminated << 1 << (8 << 20);
    QTest::newRow("300,001 rows") << manyRows << 300001 << 0;
    QTest::newRow("line end past the first chunk") << lateLineEnd << 1 << 200000;
}

void TestRecordFile::badInputNeverFails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rowCount);
    QFETCH(int, widthLength);

    const std::optional<AnimationRecord> decoded = decodeAnimationRecord(bytes);
    QVERIFY(decoded);
    // Whatever the input, a record that loads always has at least one row.
    QVERIFY(!decoded->rows.isEmpty());
    if (rowCount >= 0)
        QCOMPARE(decoded->rows.size(), rowCount);
    if (widthLength >= 0)
        QCOMPARE(decoded->settings.width.size(), widthLength);

    // Reading the file in chunks gives what decoding the whole bytes gives.
    const QString path = m_dir.filePath("bad.kva");
    QVERIFY(writeBytes(path, bytes));
    const std::optional<AnimationRecord> read = readAnimationRecord(path);
    QVERIFY(read);
    // The file reader works in chunks, so equal results show that chunk boundaries never split a
    // field differently.
    QVERIFY(read->settings == decoded->settings);
    QVERIFY(read->rows == decoded->rows);
}

void TestRecordFile::encoding_data()
{
    QTest::addColumn<QString>("name");
    // The exact bytes the name must take in the frames field.
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("ASCII") << QStringLiteral("a.gif") << QByteArray("a.gif");
    QTest::newRow("e acute in Windows-1252")
        << QStringLiteral("caf\u00e9.gif") << QByteArray("caf\xe9.gif");
    QTest::newRow("euro sign in Windows-1252")
        << QStringLiteral("\u20ac.gif") << QByteArray("\x80.gif");
    QTest::newRow("CJK name in UTF-8")
        << QStringLiteral("\u753b\u50cf.gif") << QByteArray("\xe7\x94\xbb\xe5\x83\x8f.gif");
    // A single character outside Windows-1252 makes the whole line UTF-8, including the é.
    QTest::newRow("e acute beside CJK, all UTF-8")
        << QStringLiteral("\u00e9\u753b") << QByteArray("\xc3\xa9\xe7\x94\xbb");
    QTest::newRow("surrogate pair")
        << QStringLiteral("\U0001F600") << QByteArray("\xf0\x9f\x98\x80");
    // Byte 0x81 has no character in Windows-1252. U+0081 is stored as that byte and, as
    // everyWindows1252ByteSurvives shows, reads back as U+0081.
    QTest::newRow("undefined byte 0x81 as its C1 control")
        << QStringLiteral("\u0081") << QByteArray("\x81");
    // Byte 0x80 already means € in Windows-1252, so U+0080 cannot take it and goes to UTF-8.
    QTest::newRow("C1 control outside the code page")
        << QStringLiteral("\u0080") << QByteArray("\xc2\x80");
    // The Windows-1252 bytes of this text are the UTF-8 of "é", so it must be
    // stored as UTF-8 to load as itself.
    QTest::newRow("text whose Windows-1252 bytes look like UTF-8")
        << QStringLiteral("\u00c3\u00a9") << QByteArray("\xc3\x83\xc2\xa9");
}

void TestRecordFile::encoding()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);

    // The name is the single frame, and the expected line has the usual "100" and "null" in the
    // other columns.
    Animation a({"320", "200", "", "", "1 time"}, {{name, "", "", "", ""}});
    const std::optional<QByteArray> bytes = encodeAnimationRecord(a);
    QVERIFY(bytes);
    QCOMPARE(*bytes, "\"320\",\"200\",\"\",\"\",\"1 time\",\"" + stored +
                         "\",\"100\",\"null\",\"null\",\"null\"\r\n");

    const QString path = m_dir.filePath("encoding.kva");
    // The saved file must read back as the same name, whichever encoding the line was given.
    QVERIFY(writeAnimationRecord(path, a));
    const std::optional<AnimationRecord> read = readAnimationRecord(path);
    QVERIFY(read);
    QCOMPARE(read->rows.size(), 1);
    QCOMPARE(read->rows.first().frame, name);
}

void TestRecordFile::everyWindows1252ByteSurvives()
{
    QByteArray high;
    // Every byte from 0x80 to 0xFF, once each, as the width field.
    for (int b = 0x80; b <= 0xff; ++b)
        high += char(b);
    const QByteArray file = "\"" + high +
                            "\",\"200\",\"d\",\"s\",\"3 times\",\"a.gif\",\"250\","
                            "\"null\",\"null\",\"null\"\r\n";
    const std::optional<AnimationRecord> record = decodeAnimationRecord(file);
    QVERIFY(record);
    const QString width = record->settings.width;
    // Each byte becomes exactly one character, so width.at(k) is the character for byte 0x80 + k:
    // index 0x0a is byte 0x8A, and 0x69 is byte 0xE9.
    QCOMPARE(width.size(), 128);
    QCOMPARE(width.at(0x00), QChar(0x20ac));
    // Bytes with no Windows-1252 character (0x81 here, 0x9D below) come through as the C1 code
    // point of the same value.
    QCOMPARE(width.at(0x01), QChar(0x0081));
    QCOMPARE(width.at(0x0a), QChar(0x0160));
    QCOMPARE(width.at(0x1d), QChar(0x009d));
    QCOMPARE(width.at(0x1f), QChar(0x0178));
    QCOMPARE(width.at(0x20), QChar(0x00a0));
    QCOMPARE(width.at(0x69), QChar(0x00e9));

    Animation a(record->settings, record->rows);
    // Every decoded character maps back to its single byte, so the line is written again as
    // Windows-1252 and matches byte for byte.
    QCOMPARE(encodeAnimationRecord(a).value_or(QByteArray()), file);
}

void TestRecordFile::handWrittenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The same record in two encodings. ä, é, € and ö take single bytes here and multi-byte
    // sequences in the UTF-8 version.
    const QByteArray windows1252 = "\"320\",\"200\",\"C:\\Bilder\",\"Kl\xe4nge\",\"3 times\","
                                   "\"caf\xe9.gif|\x80uro.gif\",\"250|100\",\"null|t\xf6n.au\","
                                   "\"null|null\",\"null|null\"";
    const QByteArray utf8 = "\"320\",\"200\",\"C:\\Bilder\",\"Kl\xc3\xa4nge\",\"3 times\","
                            "\"caf\xc3\xa9.gif|\xe2\x82\xacuro.gif\",\"250|100\","
                            "\"null|t\xc3\xb6n.au\",\"null|null\",\"null|null\"";
    QTest::newRow("Windows-1252, LF") << windows1252 + "\n";
    QTest::newRow("Windows-1252, CR LF") << windows1252 + "\r\n";
    // With no line end, the record runs to the end of the file.
    QTest::newRow("Windows-1252, no line end") << windows1252;
    QTest::newRow("UTF-8, LF") << utf8 + "\n";
    // The UTF-8 byte-order mark must not become part of the width.
    QTest::newRow("UTF-8 with a byte-order mark") << "\xef\xbb\xbf" + utf8 + "\r\n";
}

void TestRecordFile::handWrittenFiles()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath("hand.kva");
    QVERIFY(writeBytes(path, bytes));
    const std::optional<AnimationRecord> record = readAnimationRecord(path);
    QVERIFY(record);
    // Every row's data must give these same settings and rows, whatever its encoding or line end.
    QCOMPARE(settingTexts(record->settings),
             (QStringList{"320", "200", "C:\\Bilder", QStringLiteral("Kl\u00e4nge"), "3 times"}));
    QCOMPARE(rowTexts(record->rows),
             (QStringList{rowText(QStringLiteral("caf\u00e9.gif"), "250", "null", "null", "null"),
                          rowText(QStringLiteral("\u20acuro.gif"), "100", "null", "null",
                                  QStringLiteral("t\u00f6n.au"))}));
}

void TestRecordFile::refusesWhatTheFormatCannotHold_data()
{
    // Rows are counted from 1, as in the error messages; 0 means the field is a setting.
    QTest::addColumn<int>("row"); // 0 for a setting
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");

    // Every message ends with this text.
    const QString tail = QStringLiteral(", which an animation file cannot store.");
    QTest::newRow("quote in a sound") << 3 << "sound"
                                      << "ding\".au"
                                      << "Row 3: the sound holds a double quote" + tail;
    QTest::newRow("quote in a URL") << 1 << "url"
                                    << "http://x/?q=\"a\""
                                    << "Row 1: the URL holds a double quote" + tail;
    QTest::newRow("bar in an image name") << 2 << "frame"
                                          << "a|b.gif"
                                          << "Row 2: the image name holds a bar \"|\"" + tail;
    QTest::newRow("bar in a pause") << 1 << "pause"
                                    << "1|2"
                                    << "Row 1: the pause holds a bar \"|\"" + tail;
    QTest::newRow("bar in a transition") << 3 << "transition"
                                         << "|"
                                         << "Row 3: the transition holds a bar \"|\"" + tail;
    QTest::newRow("line feed in a URL") << 2 << "url"
                                        << "a\nb"
                                        << "Row 2: the URL holds a line break" + tail;
    // A lone high surrogate cannot be encoded, so it is a broken character.
    QTest::newRow("broken character in an image name")
        << 1 << "frame" << QString(QChar(0xd800))
        << "Row 1: the image name holds a broken character" + tail;
    QTest::newRow("quote in the width") << 0 << "width"
                                        << "3\""
                                        << "The width holds a double quote" + tail;
    QTest::newRow("quote in the loop text") << 0 << "loop"
                                            << "\"3\" times"
                                            << "The loop text holds a double quote" + tail;
    QTest::newRow("carriage return in the image directory")
        << 0 << "frameDir"
        << "C:\\\r"
        << "The image directory holds a line break" + tail;
    // A NUL character would make the file unreadable as text, so it is refused when writing.
    QTest::newRow("NUL in an image name") << 2 << "frame" << QStringLiteral("a") + QChar(0) + ".gif"
                                          << "Row 2: the image name holds a NUL character" + tail;
    // The alternative is named "the picture's description" in messages.
    const QString description = QStringLiteral("Row 2: the picture's description holds ");
    QTest::newRow("line feed in a description")
        << 2 << "alt"
        << "two\nlines" << description + "a line break" + tail;
    QTest::newRow("carriage return in a description")
        << 2 << "alt"
        << "a\r" << description + "a line break" + tail;
    QTest::newRow("NUL in a description")
        << 2 << "alt" << QStringLiteral("a") + QChar(0) << description + "a NUL character" + tail;
    QTest::newRow("broken character in a description")
        << 2 << "alt" << QString(QChar(0xdc00)) << description + "a broken character" + tail;
}

// Puts one bad value into a three-row sample and checks that both encoding and saving refuse it
// with the same message, without touching an existing file.
void TestRecordFile::refusesWhatTheFormatCannotHold()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, reason);

    Animation a = sampleAnimation(3);
    // A copy of the rows; the edited copy is put back when the animation is rebuilt below.
    QVector<ImageEntry> rows = a.images();
    AnimationSettings& s = a.settings;
    if (row == 0) {
        // An unknown field name gives nullptr, so a typo in the data fails the QVERIFY instead of
        // changing nothing.
        QString* target = field == "width"      ? &s.width
                          : field == "loop"     ? &s.loop
                          : field == "frameDir" ? &s.frameDir
                                                : nullptr;
        QVERIFY(target);
        *target = value;
    } else {
        ImageEntry& r = rows[row - 1];
        QString* target = field == "frame"        ? &r.frame
                          : field == "pause"      ? &r.pause
                          : field == "transition" ? &r.transition
                          : field == "url"        ? &r.url
                          : field == "sound"      ? &r.sound
                          : field == "alt"        ? &r.alt
                                                  : nullptr;
        QVERIFY(target);
        *target = value;
    }
    // s refers into a.settings, which the assignment replaces, so a copy of it is taken first.
    a = Animation(AnimationSettings(s), rows);

    QString error;
    QVERIFY(!encodeAnimationRecord(a, &error));
    QCOMPARE(error, reason);

    const QString path = m_dir.filePath("refused.kva");
    const QByteArray old("\"old\"\r\n");
    QVERIFY(writeBytes(path, old));
    error.clear();
    // The save refuses for the same reason before writing anything.
    QVERIFY(!writeAnimationRecord(path, a, &error));
    QCOMPARE(error, reason);
    QCOMPARE(readBytes(path), old);
}

void TestRecordFile::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("target");
    // Three ways for the save to fail before the target could be replaced.
    QTest::newRow("folder does not exist") << "missing";
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("read-only folder") << "readonly";
}

void TestRecordFile::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, target);

    // A folder of its own, so permission changes and leftovers here do not affect m_dir.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    const QByteArray old("\"old record\"\r\n");
    if (target == "missing") {
        // The parent folder does not exist, so nothing can be created next to the target.
        path = dir.filePath("no such folder/a.kva");
    } else if (target == "folder") {
        path = dir.filePath("a.kva");
        QVERIFY(QDir(dir.path()).mkdir("a.kva"));
        // A file inside the folder shows that the folder and its contents survive the failed save.
        QVERIFY(writeBytes(path + "/inside.txt", old));
    } else {
        path = dir.filePath("ro/a.kva");
        QVERIFY(QDir(dir.path()).mkdir("ro"));
        QVERIFY(writeBytes(path, old));
        // Read and search only: the folder's entries can be listed, but no file can be created in
        // it or renamed into it.
        QVERIFY(QFile::setPermissions(dir.filePath("ro"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // As root, the folder and the file are nobody's, who then saves.
        if (geteuid() == 0) {
            // The temporary folder, ro and the file go to nobody, so that when acting as nobody
            // the owner's bits above are what is checked.
            for (const QString& owned : {dir.path(), dir.filePath("ro"), path})
                QCOMPARE(::chown(QFile::encodeName(owned).constData(), ActingAsNobody::kNobody,
                                 ActingAsNobody::kNobody),
                         0);
        }
    }
    // The top folder's entries before the save; after it they must be the same, with no temporary
    // file left.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QString error;
    {
        // The block ends before the checks, so root is back before the assertions run and before
        // cleanup.
        std::optional<ActingAsNobody> nobody;
        if (target == "readonly")
            nobody.emplace();
        QVERIFY(!nobody || nobody->ok());
        QVERIFY(!writeAnimationRecord(path, sampleAnimation(2), &error));
    }
    QVERIFY2(error.startsWith(QStringLiteral("The animation could not be saved to \"%1\": ")
                                  .arg(QDir::toNativeSeparators(path))),
             qPrintable(error));
    // The system's reason after the path must not be empty.
    QVERIFY2(!error.section(QStringLiteral("\": "), 1).trimmed().isEmpty(), qPrintable(error));

    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The folder at the target path must still be a folder with its file unchanged.
    if (target == "folder") {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(readBytes(path + "/inside.txt"), old);
    } else if (target == "readonly") {
        QCOMPARE(readBytes(path), old);
        // Hidden files are listed too, so a leftover temporary file in ro would show.
        QCOMPARE(QDir(dir.filePath("ro")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"a.kva"});
        // Gives back the write permission so the temporary folder can be deleted.
        QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    }
}

// The record goes through the atomic save: a disk that fails part way (here
// a stand-in that takes 10 bytes and then reports a full disk) leaves the
// old record as it was and names the path and the system's reason.
void TestRecordFile::failingDiskKeepsTheOldFile()
{
    // Lets through ten bytes in total over any number of calls, then fails every further write
    // with ENOSPC.
    class FullAfterTenBytes : public SaveIo
    {
    public:
        ssize_t write(int fd, const void* data, std::size_t size) override
        {
            // Once the allowance is spent, each call fails with no bytes written and errno set.
            if (m_left == 0) {
                errno = ENOSPC;
                return -1;
            }
            // Clamped to the bytes left. For example, a first 100-byte write passes 10 and returns
            // 10, and the next call fails.
            const ssize_t done = SaveIo::write(fd, data, std::min(size, m_left));
            if (done > 0)
                m_left -= std::size_t(done);
            return done;
        }

    private:
        std::size_t m_left = 10;
    } io;

    const QString path = m_dir.filePath("full.kva");
    const QByteArray old("\"old record\"\r\n");
    QVERIFY(writeBytes(path, old));
    QString error;
    {
        // The write inside this block uses io; after the block the ordinary writes apply again.
        const ScopedSaveIo use(io);
        QVERIFY(!writeAnimationRecord(path, sampleAnimation(3), &error));
    }
    // The message names the path and the system's text for ENOSPC.
    QCOMPARE(error, QStringLiteral("The animation could not be saved to \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path),
                             QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QCOMPARE(readBytes(path), old);
    // Matches full.kva with any suffix and any hidden file, so a leftover temporary file would
    // show; only the original may remain.
    QCOMPARE(QDir(m_dir.path()).entryList({"full.kva*", ".*"}, QDir::Files | QDir::Hidden),
             QStringList{"full.kva"});
}

// Runs the slots with no Qt application object, since none of the tests need one.
QTEST_APPLESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
