// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Files that are not what Load Animation expects, loaded through the real
// window: each loads as the record rules say, and the window stays usable
// afterwards (a row can be added, selected and saved).

#include "bigrecords.h"
#include "documentedits.h"
#include "itemtexts.h"
#include "model/rowmime.h"
#include "recordfile/recordfile.h"
#include "windowdriver.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kWidthMessage = QStringLiteral("Enter a positive number for Applet Width.");
const QString kHeightMessage = QStringLiteral("Enter a positive number for Applet Height.");

// All the bytes of a string literal, NUL bytes included.
template <std::size_t N> QByteArray bytesOf(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

// Text made of the bytes as the record reader takes bytes that are not
// UTF-8: one character per byte, the same number, except where a byte of
// 0x80 to 0x9F stands for a Windows-1252 letter (given in `letters`).
QString bytesAsText(const QByteArray& bytes,
                    std::initializer_list<std::pair<char, char16_t>> letters = {})
{
    QString text = QString::fromLatin1(bytes);
    for (const auto& [byte, letter] : letters)
        text.replace(QChar(uchar(byte)), QChar(letter));
    return text;
}

AnimationSettings settingsOf(const QString& width, const QString& height, const QString& frameDir,
                             const QString& soundDir, const QString& loop)
{
    AnimationSettings s;
    s.width = width;
    s.height = height;
    s.frameDir = frameDir;
    s.soundDir = soundDir;
    s.loop = loop;
    return s;
}

const AnimationSettings kNoSettings = settingsOf({}, {}, {}, {}, {});
const QVector<ImageEntry> kOneEmptyRow = {ImageEntry{}};

// A whole record of two images, and the same cut after field 9 or with an
// eleventh field.
const QByteArray kNineFields = "\"320\",\"200\",\"images\",\"sounds\",\"2 times\",\"a.gif|b.gif\","
                               "\"250|100\",\"ding.au|null\",\"slidein(3)|null\"";
const QByteArray kTenthField = ",\"http://example.com/|null\"";

} // namespace

Q_DECLARE_METATYPE(Big)

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void smallFiles_data();
    void smallFiles();
    void bigFiles_data();
    void bigFiles();
    void longValuesSurviveShowingAndOk();
    void pasteRefusesWhatCannotBeAName_data();
    void pasteRefusesWhatCannotBeAName();
    void rowsStayLevel();
    void longTextsDrawOnlyTheirStart();
    void cutKeepsARowThatCouldNotComeBack();

private:
    // Loads the file through Load Animation in a fresh window.
    void load(const QString& path);
    // Adds a row with the Paste button, selects it with a click, and saves
    // through Save Animation; the saved file must load back as what the
    // window shows. When the loaded data cannot be stored, the save must
    // say so with `refusal` in its message, and succeed once the list is
    // cleared.
    void stillUsable(const QString& refusal = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowDriver m_driver;
};

void TestBadInput::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBadInput::cleanup()
{
    m_driver.window.reset();
    m_dir.reset();
}

void TestBadInput::load(const QString& path)
{
    m_driver.window.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    m_driver.desktop.fileNames.enqueue(path);
    QVERIFY(m_driver.click("Command4"));
    // An untouched window loads without asking anything.
    QCOMPARE(m_driver.desktop.questions.size(), 0);
    QCOMPARE(m_driver.desktop.openRequests.size(), 1);
    QVERIFY(!m_driver.document().isModified());
}

void TestBadInput::stillUsable(const QString& refusal)
{
    AnimationDocument& model = m_driver.document();
    const auto addSelectAndSave = [&] {
        m_driver.forgetRequests();
        m_driver.desktop.clipboard = QStringLiteral("added.gif");
        QVERIFY(m_driver.click("SSCommand3"));
        // Paste puts the row at the end when nothing is selected.
        const int added = model.rowCount() - 1;
        QCOMPARE(model.animation().images().at(added).frame, QStringLiteral("added.gif"));
        QVERIFY(m_driver.clickRow(0));
        QVERIFY(m_driver.clickRow(added));
        QCOMPARE(model.selection(), added);
        QVERIFY(m_driver.child<QPushButton>("SetPropsButton")->isEnabled());
        QVERIFY(model.isModified());

        QVERIFY(m_driver.type("Text20", QStringLiteral("320")));
        QVERIFY(m_driver.type("Text21", QStringLiteral("200")));
        m_driver.desktop.fileNames.enqueue(m_dir->filePath("saved.kva"));
        QVERIFY(m_driver.click("Command8"));
        QCOMPARE(m_driver.desktop.saveRequests.size(), 1);
    };
    const QString saved = m_dir->filePath("saved.kva");

    addSelectAndSave();
    if (QTest::currentTestFailed())
        return;
    if (!refusal.isEmpty()) {
        // What was loaded cannot be stored again; the save says so and
        // writes nothing. Once the list is cleared, saving works.
        QVERIFY(!QFileInfo::exists(saved));
        QVERIFY(model.isModified());
        QVERIFY2(m_driver.desktop.messages.constLast().contains(refusal),
                 qPrintable(m_driver.desktop.messages.join(u'\n')));
        QVERIFY(m_driver.click("Command7"));
        QCOMPARE(model.rowCount(), 0);
        addSelectAndSave();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(QFileInfo::exists(saved), qPrintable(m_driver.desktop.messages.join(u'\n')));
    QVERIFY(!model.isModified());

    // The file holds what the window shows, with "100" and "null" written
    // for empty values.
    const std::optional<AnimationRecord> read = readAnimationRecord(saved);
    QVERIFY(read);
    const AnimationRecord& back = *read;
    QVERIFY2(back.settings == model.settings(),
             qPrintable(describe(back.settings) + " / " + describe(model.settings())));
    QVector<ImageEntry> stored = model.animation().images();
    for (ImageEntry& row : stored) {
        for (QString* field : {&row.transition, &row.url, &row.sound}) {
            if (field->isEmpty())
                *field = QStringLiteral("null");
        }
        if (row.pause.isEmpty())
            row.pause = QStringLiteral("100");
    }
    const QString difference = rowDifference(back.rows, stored);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestBadInput::smallFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<AnimationSettings>("settings");
    QTest::addColumn<QVector<ImageEntry>>("rows");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("empty file") << QByteArray() << kNoSettings << kOneEmptyRow << QStringList();

    // Image files picked by mistake under "All Files".
    const QByteArray png = bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01");
    QTest::newRow("binary: a PNG image")
        << png << settingsOf(bytesAsText("\x89PNG", {{'\x89', u'\u2030'}}), {}, {}, {}, {})
        << kOneEmptyRow << QStringList{kWidthMessage};
    // A GIF image and other bytes holding NUL: refused, see tst_loadrefused.

    QTest::newRow("unterminated quote, comma inside")
        << QByteArray("\"320\",\"200\",\"images,sounds\r\n\"x\",\"y\"\r\n")
        << settingsOf("320", "200", "images,sounds", {}, {}) << kOneEmptyRow << QStringList();
    QTest::newRow("unterminated quote in the frames")
        << QByteArray("\"320\",\"200\",\"\",\"\",\"1 time\",\"a.gif|b.gif")
        << settingsOf("320", "200", {}, {}, "1 time")
        << QVector<ImageEntry>{{"a.gif", {}, {}, {}, {}}, {"b.gif", {}, {}, {}, {}}}
        << QStringList();

    const AnimationSettings twoImages = settingsOf("320", "200", "images", "sounds", "2 times");
    QTest::newRow("9 fields") << kNineFields + "\r\n"
                              << twoImages
                              << QVector<ImageEntry>{{"a.gif", "250", "slidein(3)", {}, "ding.au"},
                                                     {"b.gif", "100", "null", {}, "null"}}
                              << QStringList();
    const QVector<ImageEntry> twoRows = {
        {"a.gif", "250", "slidein(3)", "http://example.com/", "ding.au"},
        {"b.gif", "100", "null", "null", "null"}};
    QTest::newRow("10 fields") << kNineFields + kTenthField + "\r\n"
                               << twoImages << twoRows << QStringList();
    // The eleventh holds the pictures' descriptions, one a row.
    QVector<ImageEntry> described = twoRows;
    described[0].alt = QStringLiteral("x.gif");
    described[1].alt = QStringLiteral("y.gif");
    QTest::newRow("11 fields") << kNineFields + kTenthField + ",\"x.gif|y.gif|z.gif\"\r\n"
                               << twoImages << described << QStringList();
}

void TestBadInput::smallFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(AnimationSettings, settings);
    QFETCH(QVector<ImageEntry>, rows);
    QFETCH(QStringList, messages);

    const QString path = m_dir->filePath("bad.kva");
    QVERIFY(writeFileBytes(path, bytes));
    load(path);
    if (QTest::currentTestFailed())
        return;
    m_driver.expectShown(settings, rows);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_driver.desktop.messages, messages);
    stillUsable();
}

void TestBadInput::bigFiles_data()
{
    QTest::addColumn<Big>("kind");
    QTest::addColumn<int>("size");

    QTest::newRow("50 MB: a record, then more lines") << Big::RecordThenLines << (50 << 20);
    QTest::newRow("50 MB: one line of text") << Big::TextLine << (50 << 20);
    QTest::newRow("100,000 rows") << Big::Rows << 100000;
}

void TestBadInput::bigFiles()
{
    QFETCH(Big, kind);
    QFETCH(int, size);

    // How the time grows with the size is measured by bench_bigrecords;
    // here the file must load whole, and as what it holds.
    const QString path = m_dir->filePath("big.kva");
    QVERIFY(writeFileBytes(path, makeBig(kind, size)));
    load(path);
    if (QTest::currentTestFailed())
        return;

    switch (kind) {
    case Big::RecordThenLines:
        m_driver.expectShown(settingsOf("320", "200", "images", "sounds", "2 times"),
                             {{"a.gif", "250", "slidein(3)", "http://example.com/", "ding.au"},
                              {"b.gif", "100", "null", "null", "null"}});
        QCOMPARE(m_driver.desktop.messages, QStringList());
        break;
    case Big::TextLine:
        // A field that starts with a quote ends at the next quote, and
        // the rest up to the comma is skipped.
        // The eleventh field, unquoted, runs to its comma.
        m_driver.expectShown(settingsOf("{\"name\":\"x\"", "list", "2", "3]", "bar"),
                             {{"{\"name\":\"x\"", "list", "3]", "bar", "2", "{\"name\":\"x\""}});
        QCOMPARE(m_driver.desktop.messages, (QStringList{kWidthMessage, kHeightMessage}));
        if (QTest::currentTestFailed())
            return;
        stillUsable(QStringLiteral("Row 1: the image name holds a double quote"));
        return;
    case Big::Rows: {
        QVector<ImageEntry> rows;
        rows.reserve(size);
        for (int i = 0; i < size; ++i)
            rows.append(
                {bigRowName(i), QString::number(i % 500), i % 2 ? "null" : "shutter", {}, {}});
        m_driver.expectShown(settingsOf("320", "200", "img", "snd", "0 - Infinite"), rows);
        QCOMPARE(m_driver.desktop.messages, QStringList());
        break;
    }
    }
    if (QTest::currentTestFailed())
        return;
    stillUsable();
}

// Values longer than a line edit's default limit of 32,767 characters come
// back byte for byte after Load and Save, and after Load and OK in Image
// Properties, and showing them counts as no change.
void TestBadInput::longValuesSurviveShowingAndOk()
{
    const QByteArray longText(40000, 'q');
    const QByteArray digits(40000, '7');
    const QByteArray record = "\"" + digits + "\",\"200\",\"" + longText + "\",\"s\",\"" +
                              longText + "\",\"a.gif|b.gif\",\"" + digits + "|5\",\"" + longText +
                              ".au|null\",\"" + longText + "(3)|null\",\"http://" + longText +
                              "|null\"\r\n";
    const QString path = m_dir->filePath("long.kva");
    QVERIFY(writeFileBytes(path, record));
    load(path);
    QVERIFY(!m_driver.document().isModified());
    QCOMPARE(m_driver.shownSettings(), m_driver.document().settings());
    QCOMPARE(m_driver.document().settings().frameDir.size(), longText.size());

    // Image Properties on the first row, closed with OK at once.
    QVERIFY(m_driver.clickRow(0));
    bool pressed = false;
    const auto answer = answerModal([&](QWidget* dialog) {
        // The pause, the URL ("http://" and 40,000) and the sound (40,000 and ".au").
        const std::pair<const char*, int> boxes[] = {
            {"Text1", 40000}, {"Text2", 40007}, {"Text3", 40003}};
        for (const auto& [box, length] : boxes)
            QCOMPARE(dialog->findChild<QLineEdit*>(box)->text().size(), length);
        pressed = true;
        QVERIFY(test::click(dialog, "Command1"));
    });
    QVERIFY(m_driver.click("SetPropsButton"));
    QVERIFY(answer.waitClosed());
    QVERIFY(pressed);
    QVERIFY(!m_driver.document().isModified());

    const QString saved = m_dir->filePath("again.kva");
    m_driver.desktop.fileNames.enqueue(saved);
    QVERIFY(m_driver.click("Command8"));
    QVERIFY2(fileBytes(saved) == record, qPrintable(m_driver.desktop.messages.join(u'\n')));
}

void TestBadInput::pasteRefusesWhatCannotBeAName_data()
{
    QTest::addColumn<QString>("clipboard");
    // Beside the text, a row in the program's own format, or none.
    QTest::addColumn<QByteArray>("rowData");
    QTest::addColumn<bool>("pasted");

    QTest::newRow("plain name") << "a.gif" << QByteArray() << true;
    QTest::newRow("empty") << "" << QByteArray() << true;
    QTest::newRow("4,096 bytes") << QString(4096, u'n') << QByteArray() << true;
    QTest::newRow("4,096 bytes of two-byte characters")
        << QString(2048, u'\u00e9') << QByteArray() << true;
    QTest::newRow("4,097 bytes") << QString(4097, u'n') << QByteArray() << false;
    QTest::newRow("4,098 bytes of two-byte characters")
        << QString(2049, u'\u00e9') << QByteArray() << false;
    QTest::newRow("two lines") << "a.gif\nb.gif" << QByteArray() << false;
    QTest::newRow("CR LF at the end") << "a.gif\r\n" << QByteArray() << false;
    QTest::newRow("CR") << "a\rb" << QByteArray() << false;
    QTest::newRow("line separator") << "a\u2028b" << QByteArray() << false;
    QTest::newRow("21 MB of 500,000 lines")
        << QStringLiteral("picture-0000000000000000000000000000.gif\n").repeated(500000)
        << QByteArray() << false;

    // The same checks hold for a row in the program's own format.
    const auto row = [](const QString& name, const QString& url = {}, const QString& sound = {}) {
        return encodeImageRows({ImageEntry{name, QStringLiteral("250"), {}, url, sound}});
    };
    const QString longest(4096, u'x');
    QTest::newRow("own format, every field of 4,096 bytes")
        << longest << encodeImageRows({ImageEntry{longest, longest, longest, longest, longest}})
        << true;
    QTest::newRow("own format, every field and the description of 4,096 bytes")
        << longest
        << encodeImageRows({ImageEntry{longest, longest, longest, longest, longest, longest}})
        << true;
    const auto described = [](const QString& alt) {
        return encodeImageRows({ImageEntry{QStringLiteral("a.gif"), {}, {}, {}, {}, alt}});
    };
    QTest::newRow("own format, with a description")
        << "a.gif" << described(QStringLiteral("A \"kite\" | 100%")) << true;
    QTest::newRow("own format, description of two lines")
        << "a.gif" << described(QStringLiteral("A kite\nover the sea")) << false;
    QTest::newRow("own format, description of 4,097 bytes")
        << "a.gif" << described(QString(4097, u'd')) << false;
    const QString huge(20'000'000, u'n');
    QTest::newRow("own format, name of 20,000,000 characters") << huge << row(huge) << false;
    QTest::newRow("own format, name of two lines")
        << "a.gif\nb.gif" << row(QStringLiteral("a.gif\nb.gif")) << false;
    QTest::newRow("own format, sound of two lines")
        << "a.gif" << row(QStringLiteral("a.gif"), {}, QStringLiteral("a.au\nb.au")) << false;
    QTest::newRow("own format, 40 MB link beside a short name")
        << "a.gif" << row(QStringLiteral("a.gif"), QString(20'000'000, u'u')) << false;
}

// A clipboard text or row that cannot name a file is refused with the beep
// and changes nothing.
void TestBadInput::pasteRefusesWhatCannotBeAName()
{
    QFETCH(QString, clipboard);
    QFETCH(QByteArray, rowData);
    QFETCH(bool, pasted);

    m_driver.window.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    m_driver.desktop.clipboard = QStringLiteral("first.gif");
    QVERIFY(m_driver.click("SSCommand3"));
    QVERIFY(m_driver.document().isModified());
    const QVector<ImageEntry> before = m_driver.document().animation().images();

    m_driver.desktop.setClipboardTextAndData(clipboard, kImageRowsMimeType, rowData);
    QVERIFY(m_driver.click("SSCommand3"));
    QCOMPARE(m_driver.desktop.beeps, pasted ? 0 : 1);
    QCOMPARE(m_driver.document().rowCount(), before.size() + (pasted ? 1 : 0));
    if (!pasted)
        QCOMPARE(m_driver.document().animation().images(), before);
    else if (!rowData.isEmpty()) // in front of the first row, selected since its paste
        QCOMPARE(m_driver.document().animation().images().constFirst(),
                 decodeImageRows(rowData)->constFirst());
    QVERIFY(m_driver.desktop.messages.isEmpty());
}

// Whatever a row's text holds, every row of the five columns has the height
// of one line, before and after Clear All.
void TestBadInput::rowsStayLevel()
{
    const QString path = m_dir->filePath("lines.kva");
    QVERIFY(writeFileBytes(
        path, QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"b|one\u2028two\u0085three\","
                             "\"1|2\",\"null|s\u2029t\",\"null|null\",\"null|null\"\r\n")
                  .toUtf8()));
    load(path);
    QCOMPARE(m_driver.document().animation().images().at(1).frame,
             QStringLiteral("one\u2028two\u0085three"));
    const auto expectLevel = [&] {
        const char* const columns[] = {"List1", "List3", "List4", "List5", "List6"};
        auto* names = m_driver.child<QListView>("List1");
        const int height = names->visualRect(names->model()->index(0, 0)).height();
        QVERIFY(height > 0);
        QVERIFY(height < 2 * names->fontMetrics().height());
        for (const char* name : columns) {
            auto* view = m_driver.child<QListView>(name);
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QRect rect = view->visualRect(view->model()->index(row, view->modelColumn()));
                QCOMPARE(rect.height(), height);
                QCOMPARE(rect.top(), names->visualRect(names->model()->index(row, 0)).top());
            }
        }
    };
    expectLevel();
    QVERIFY(m_driver.click("Command7"));
    m_driver.desktop.clipboard = QStringLiteral("plain.gif");
    QVERIFY(m_driver.click("SSCommand3"));
    QVERIFY(m_driver.click("SSCommand3"));
    expectLevel();
}

// However long a row's text, a column hands the style no more characters
// to draw than it is pixels wide: the start of the text, its line breaks
// drawn as return signs, and the ellipsis; and a few dozen to measure the
// row's height on. So a repaint costs as much for a name of 5,000,000
// characters as for one of ten.
void TestBadInput::longTextsDrawOnlyTheirStart()
{
    m_driver.window.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    const QString name(5'000'000, u'n');
    const QString url = QStringLiteral("\nurl").repeated(1'250'000);
    // The long row last, as the row the height is measured on.
    corvanta::test::insertRows(
        m_driver.document(), 0,
        {ImageEntry{QStringLiteral("b.gif"), {}, {}, {}, {}}, ImageEntry{name, {}, {}, url, {}}});

    const std::pair<const char*, QString> columns[] = {
        {"List1", QStringLiteral("nnnnnnnnnn")},
        // The link column is narrow at the window's least size: room for the
        // first return sign and the ellipsis.
        {"List5", QStringLiteral("\u21B5")},
    };
    for (const auto& [column, start] : columns) {
        auto* view = m_driver.child<QListView>(column);
        auto* texts = new ItemTexts;
        texts->setParent(view);
        view->setStyle(texts);
        view->viewport()->repaint();
        QCOMPARE(texts->drawn.size(), 2);
        const QString drawn = texts->drawn.constLast();
        QVERIFY2(drawn.size() <= view->viewport()->width() + 2,
                 qPrintable(QStringLiteral("%1 drew a text of %2 characters in %3 pixels")
                                .arg(QLatin1String(column))
                                .arg(drawn.size())
                                .arg(view->viewport()->width())));
        QVERIFY2(drawn.startsWith(start) && drawn.endsWith(QChar(0x2026)),
                 qPrintable(describe(drawn)));
        QVERIFY2(texts->longestMeasured > 0 && texts->longestMeasured <= 100,
                 qPrintable(QStringLiteral("%1 measured a text of %2 characters")
                                .arg(QLatin1String(column))
                                .arg(texts->longestMeasured)));
    }
}

// Cut takes a row only when it can be pasted back: a row loaded with a name
// no paste takes stays in the list, with the beep, and the clipboard keeps
// what it held.
void TestBadInput::cutKeepsARowThatCouldNotComeBack()
{
    m_driver.window.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    const QVector<ImageEntry> rows{ImageEntry{QString(5000, u'n'), {}, {}, {}, {}},
                                   ImageEntry{QStringLiteral("b.gif"), {}, {}, {}, {}}};
    corvanta::test::insertRows(m_driver.document(), 0, rows);
    m_driver.desktop.clipboard = QStringLiteral("kept");
    QVERIFY(m_driver.clickRow(0));
    auto* names = m_driver.child<QListView>("List1");
    names->setFocus();
    QTest::keySequence(names, QKeySequence::Cut);
    QCOMPARE(m_driver.desktop.beeps, 1);
    QCOMPARE(m_driver.document().animation().images(), rows);
    QCOMPARE(m_driver.desktop.clipboard, QStringLiteral("kept"));
    QCOMPARE(m_driver.desktop.clipboardWrites, 0);

    // A row that fits is cut as ever.
    QVERIFY(m_driver.clickRow(1));
    QTest::keySequence(names, QKeySequence::Cut);
    QCOMPARE(m_driver.document().rowCount(), 1);
    QCOMPARE(m_driver.desktop.clipboard, QStringLiteral("b.gif"));
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
