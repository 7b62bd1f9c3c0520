// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/imagecolumns.h"
#include "snippets/animationsnippet.h"
#include "snippets/paramline.h"
#include "snippets/typewritersnippet.h"
#include "values/values.h"

#include <QtTest>

using namespace corvanta;

// Registers ImageColumn with the meta-type system so it can serve as a QTest data column in
// joinColumn_data.
Q_DECLARE_METATYPE(corvanta::ImageColumn)

namespace {

// Builds a row with its fields in the order frame, pause, transition, URL, sound; fields left out
// stay empty, and the snippet code puts in defaults such as "100" and "null" later.
ImageEntry entry(const QString& frame, const QString& pause = {}, const QString& transition = {},
                 const QString& url = {}, const QString& sound = {})
{
    return ImageEntry{frame, pause, transition, url, sound};
}

// Builds an Animation from rows plus the size and loop settings; the defaults give a 320 by 200
// applet whose "0 - Infinite" loop is written as CYCLES 0.
Animation animationOf(const QVector<ImageEntry>& rows, const QString& width = "320",
                      const QString& height = "200", const QString& loop = "0 - Infinite")
{
    Animation a;
    AnimationSettings s;
    s.width = width;
    s.height = height;
    s.loop = loop;
    a = Animation(s, rows);
    return a;
}

// The fixed head of every animation snippet after its APPLET line, as the
// bytes it must be.
QString animationHead()
{
    // Each line ends in CRLF because snippets are compared character for character; this block
    // comes between the APPLET line and the first FRAMEDIR or FRAMES line.
    return "<PARAM NAME=COPYRIGHT VALUE=\"AnimatePLUS applet HTML written by Corvanta\">\r\n"
           "<PARAM NAME=DOCUMENTATION VALUE=\"Documentation found at: "
           "http://www.example.com/corvanta/animateplus/\">\r\n"
           "<PARAM NAME=SOUNDACTIVATIONS VALUE=\"auto\">\r\n";
}

// The fixed URL PARAM line that every typewriter snippet carries after TEXT and any font lines.
QString typewriterUrlLine()
{
    return "<PARAM NAME=URL VALUE=\"http://www.example.com/corvanta/\">\r\n";
}

// On a mismatch, shows both texts with their line ends visible.
void compareText(const QString& actual, const QString& expected)
{
    if (actual == expected)
        return;
    // Shows each CR as a visible "\r" and each LF as "\n" followed by a real line break, so
    // line-end differences can be seen in the failure message; s is taken by value, so the
    // compared texts are not changed.
    auto visible = [](QString s) { return s.replace("\r", "\\r").replace("\n", "\\n\n"); };
    QFAIL(qPrintable("snippets differ\n--- actual:\n" + visible(actual) + "\n--- expected:\n" +
                     visible(expected)));
}

} // namespace

// Slots fall into three groups: paramLine formatting, the animation snippet and its columns, and
// the typewriter colour helpers and snippet.
class TestSnippets : public QObject
{
    Q_OBJECT

private slots:
    void paramLine_data();
    void paramLine();
    void constantsAreExampleAddresses();

    void joinColumn_data();
    void joinColumn();
    void animationSnippet_data();
    void animationSnippet();
    void animationSnippetLoopCount_data();
    void animationSnippetLoopCount();

    void colourChoices();
    void colourValue_data();
    void colourValue();
    void typewriterSnippet_data();
    void typewriterSnippet();
    void typewriterSnippetLoopCount_data();
    void typewriterSnippetLoopCount();
};

// paramLine escapes only the double quote, as &quot;, and writes everything else as it is, blanks
// and typed references included, for the browser to read.
void TestSnippets::paramLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "FRAMES"
                           << "a.gif"
                           << "<PARAM NAME=FRAMES VALUE=\"a.gif\">";
    QTest::newRow("empty value") << "X"
                                 << ""
                                 << "<PARAM NAME=X VALUE=\"\">";
    QTest::newRow("blanks kept") << "X"
                                 << "  a  "
                                 << "<PARAM NAME=X VALUE=\"  a  \">";
    QTest::newRow("quote escaped") << "X"
                                   << "say \"hi\""
                                   << "<PARAM NAME=X VALUE=\"say &quot;hi&quot;\">";
    QTest::newRow("nothing else escaped") << "X"
                                          << "<&'>"
                                          << "<PARAM NAME=X VALUE=\"<&'>\">";
    // Character references typed on purpose are written as typed, for the
    // browser to read.
    QTest::newRow("typed references kept")
        << "X"
        << "page.php?a=1&amp;b=2 &copy; &quot; &#65; &#x41"
        << "<PARAM NAME=X VALUE=\"page.php?a=1&amp;b=2 &copy; &quot; &#65; &#x41\">";
    // Query strings such as "&copy=3" and "&amp=4" are written unchanged, which matches how
    // tst_characterreferences expects a browser to read them back.
    QTest::newRow("query string kept") << "X"
                                       << "a.cgi?a=1&b=2&copy=3&amp=4&x"
                                       << "<PARAM NAME=X VALUE=\"a.cgi?a=1&b=2&copy=3&amp=4&x\">";
    // Only the raw quote changes: "&amp;" and the bare "&quot" stay as typed, and the quote
    // between them becomes a new "&quot;".
    QTest::newRow("quote beside a reference") << "X"
                                              << "&amp;\"&quot"
                                              << "<PARAM NAME=X VALUE=\"&amp;&quot;&quot\">";
}

void TestSnippets::paramLine()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::paramLine(name, value), expected);
}

void TestSnippets::constantsAreExampleAddresses()
{
    // The decided fixed addresses name no real third-party site.
    for (const QString& address : {kAnimationDocumentationUrl, kTypewriterUrl}) {
        const QUrl url(address);
        QVERIFY2(url.isValid(), qPrintable(address));
        QVERIFY2(url.host() == "example.com" || url.host().endsWith(".example.com"),
                 qPrintable(address));
    }
    QVERIFY(!kAnimationCopyright.isEmpty());
    QVERIFY(!kAnimationCopyright.contains(u'"'));
}

// joinColumn joins one field from every row with "|" and fills empty fields with defaults: 100 for
// pauses, "null" for sounds, transitions and URLs; frames get no default.
void TestSnippets::joinColumn_data()
{
    QTest::addColumn<QVector<ImageEntry>>("rows");
    QTest::addColumn<ImageColumn>("column");
    QTest::addColumn<QString>("expected");

    const QVector<ImageEntry> one{entry("a.gif")};
    const QVector<ImageEntry> two{entry("a.gif", "250", "slidein(3)"),
                                  entry("b.gif", "", "", "", "ding.au")};
    // The middle row holds single blanks; a blank is not empty, so it is written as " " instead of
    // being replaced by a default.
    const QVector<ImageEntry> blanks{entry(""), entry(" ", " ", " ", " ", " "), entry("")};

    QTest::newRow("one row frames") << one << ImageColumn::Frames << "a.gif";
    QTest::newRow("one row pauses") << one << ImageColumn::Pauses << "100";
    QTest::newRow("one row sounds") << one << ImageColumn::Sounds << "null";
    QTest::newRow("one row transitions") << one << ImageColumn::Transitions << "null";
    QTest::newRow("one row urls") << one << ImageColumn::Urls << "null";
    QTest::newRow("two rows frames") << two << ImageColumn::Frames << "a.gif|b.gif";
    QTest::newRow("two rows pauses") << two << ImageColumn::Pauses << "250|100";
    QTest::newRow("two rows sounds") << two << ImageColumn::Sounds << "null|ding.au";
    QTest::newRow("two rows transitions") << two << ImageColumn::Transitions << "slidein(3)|null";
    QTest::newRow("two rows urls") << two << ImageColumn::Urls << "null|null";
    QTest::newRow("empty frames stay empty") << blanks << ImageColumn::Frames << "| |";
    QTest::newRow("blank pause is kept") << blanks << ImageColumn::Pauses << "100| |100";
    QTest::newRow("blank sound is kept") << blanks << ImageColumn::Sounds << "null| |null";
    QTest::newRow("blank url is kept") << blanks << ImageColumn::Urls << "null| |null";
    // With no rows, the joined text is empty rather than a single default.
    QTest::newRow("no rows") << QVector<ImageEntry>{} << ImageColumn::Frames << "";
    // "Random" is joined like any other transition; its only other effect is the TRANSITIONLIST
    // line that animationSnippet_data checks.
    QTest::newRow("Random keeps its own item")
        << QVector<ImageEntry>{entry("a", "", "shutter"), entry("b", "", "Random"), entry("c")}
        << ImageColumn::Transitions << "shutter|Random|null";
    QTest::newRow("Random first") << QVector<ImageEntry>{entry("a", "", "Random"),
                                                         entry("b", "", "Random")}
                                  << ImageColumn::Transitions << "Random|Random";
    // Column values are raw here; the quote is escaped only when the column is put on a PARAM
    // line.
    QTest::newRow("quotes unescaped in columns")
        << QVector<ImageEntry>{entry("a\"b.gif")} << ImageColumn::Frames << "a\"b.gif";
}

void TestSnippets::joinColumn()
{
    QFETCH(QVector<ImageEntry>, rows);
    QFETCH(ImageColumn, column);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::joinColumn(animationOf(rows), column), expected);
}

// Each row pairs an Animation with its whole expected snippet, and animationSnippet compares the
// two through compareText.
void TestSnippets::animationSnippet_data()
{
    QTest::addColumn<Animation>("animation");
    QTest::addColumn<QString>("expected");

    // The PARAM order is fixed: FRAMEDIR, FRAMES, PAUSES, SOUNDDIR, SOUNDS, TRANSITIONLIST,
    // TRANSITIONS, URLS, CYCLES, and each optional line is left out when it does not apply.
    QTest::newRow("one row, no properties")
        << animationOf({entry("a.gif")})
        << "<APPLET CODE=AnimatePLUS25 WIDTH=320 HEIGHT=200>\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"null\">\r\n"
               "<PARAM NAME=URLS VALUE=\"null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";

    // The loop "3 times" gives CYCLES 3; a blank pause in the second row falls back to 100.
    QTest::newRow("two rows with properties")
        << animationOf({entry("a.gif", "250", "slidein(3)"), entry("b.gif", "", "", "", "ding.au")},
                       "100", "60", "3 times")
        << "<APPLET CODE=AnimatePLUS25 WIDTH=100 HEIGHT=60>\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a.gif|b.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"250|100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null|ding.au\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"slidein(3)|null\">\r\n"
               "<PARAM NAME=URLS VALUE=\"null|null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"3\">\r\n"
               "</APPLET>\r\n";

    {
        // An empty loop setting leaves out the CYCLES line entirely, and the folder settings add
        // FRAMEDIR before FRAMES and SOUNDDIR before SOUNDS.
        Animation a =
            animationOf({entry("a.gif", "", "", "http://x.example.com/", "")}, "1", "2", "");
        a.settings.frameDir = "images/";
        a.settings.soundDir = "sounds/";
        QTest::newRow("folders, no loop")
            << a
            << "<APPLET CODE=AnimatePLUS25 WIDTH=1 HEIGHT=2>\r\n" + animationHead() +
                   "<PARAM NAME=FRAMEDIR VALUE=\"images/\">\r\n"
                   "<PARAM NAME=FRAMES VALUE=\"a.gif\">\r\n"
                   "<PARAM NAME=PAUSES VALUE=\"100\">\r\n"
                   "<PARAM NAME=SOUNDDIR VALUE=\"sounds/\">\r\n"
                   "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
                   "<PARAM NAME=TRANSITIONS VALUE=\"null\">\r\n"
                   "<PARAM NAME=URLS VALUE=\"http://x.example.com/\">\r\n"
                   "</APPLET>\r\n";
    }
    {
        Animation a = animationOf({entry("a.gif")});
        // Single-blank folders are not empty, so both folder lines are written with the blank as
        // their value.
        a.settings.frameDir = " ";
        a.settings.soundDir = " ";
        QTest::newRow("blank folders are written")
            << a
            << "<APPLET CODE=AnimatePLUS25 WIDTH=320 HEIGHT=200>\r\n" + animationHead() +
                   "<PARAM NAME=FRAMEDIR VALUE=\" \">\r\n"
                   "<PARAM NAME=FRAMES VALUE=\"a.gif\">\r\n"
                   "<PARAM NAME=PAUSES VALUE=\"100\">\r\n"
                   "<PARAM NAME=SOUNDDIR VALUE=\" \">\r\n"
                   "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
                   "<PARAM NAME=TRANSITIONS VALUE=\"null\">\r\n"
                   "<PARAM NAME=URLS VALUE=\"null\">\r\n"
                   "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
                   "</APPLET>\r\n";
    }

    // If any transition is exactly "Random", a TRANSITIONLIST line with a fixed list of seven
    // transitions goes directly before TRANSITIONS, on the same text line with no CRLF between the
    // two tags.
    QTest::newRow("Random adds TRANSITIONLIST on the TRANSITIONS line")
        << animationOf(
               {entry("a.gif", "", "shutter"), entry("b.gif", "", "Random"), entry("c.gif")})
        << "<APPLET CODE=AnimatePLUS25 WIDTH=320 HEIGHT=200>\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a.gif|b.gif|c.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"100|100|100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null|null|null\">\r\n"
               "<PARAM NAME=TRANSITIONLIST VALUE=\"shutter|slidein(r)|slideout(r)|scroll(r)|"
               "expand(r)|overwrite|shrink(r)\">"
               "<PARAM NAME=TRANSITIONS VALUE=\"shutter|Random|null\">\r\n"
               "<PARAM NAME=URLS VALUE=\"null|null|null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";

    // The match is case-sensitive and on the whole value, so "random(r)", "random" and "RANDOM"
    // add no TRANSITIONLIST.
    QTest::newRow("random(r) and random are not Random")
        << animationOf({entry("a.gif", "", "random(r)"), entry("b.gif", "", "random"),
                        entry("c.gif", "", "RANDOM")})
        << "<APPLET CODE=AnimatePLUS25 WIDTH=320 HEIGHT=200>\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a.gif|b.gif|c.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"100|100|100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null|null|null\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"random(r)|random|RANDOM\">\r\n"
               "<PARAM NAME=URLS VALUE=\"null|null|null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";

    {
        // A quote makes a size not plain, so WIDTH is quoted and written as "3&quot;", while
        // HEIGHT 4 stays bare.
        Animation a =
            animationOf({entry("say \"hi\".gif", "", "", "http://x/?a=\"b\"", "")}, "3\"", "4");
        a.settings.frameDir = "dir\"";
        QTest::newRow("double quotes in values")
            << a
            << "<APPLET CODE=AnimatePLUS25 WIDTH=\"3&quot;\" HEIGHT=4>\r\n" + animationHead() +
                   "<PARAM NAME=FRAMEDIR VALUE=\"dir&quot;\">\r\n"
                   "<PARAM NAME=FRAMES VALUE=\"say &quot;hi&quot;.gif\">\r\n"
                   "<PARAM NAME=PAUSES VALUE=\"100\">\r\n"
                   "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
                   "<PARAM NAME=TRANSITIONS VALUE=\"null\">\r\n"
                   "<PARAM NAME=URLS VALUE=\"http://x/?a=&quot;b&quot;\">\r\n"
                   "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
                   "</APPLET>\r\n";
    }

    // Blanks around the sizes make them quoted but are kept; a tab, markup and an incomplete
    // reference all pass through unchanged.
    QTest::newRow("values neither trimmed nor escaped otherwise")
        << animationOf({entry(" a.gif ", " 250 ", "<b>", "&amp", "x\ty")}, " 320 ", " 200 ")
        << "<APPLET CODE=AnimatePLUS25 WIDTH=\" 320 \" HEIGHT=\" 200 \">\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\" a.gif \">\r\n"
               "<PARAM NAME=PAUSES VALUE=\" 250 \">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"x\ty\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"<b>\">\r\n"
               "<PARAM NAME=URLS VALUE=\"&amp\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";

    // Sizes that are not plain are quoted and their quotes escaped, so characters such as ">" and
    // the extra text stay inside the one attribute value.
    QTest::newRow("width and height that are not plain numbers are quoted")
        << animationOf({entry("a.gif", "", "", "", "")}, "150><script>alert(1)</script>",
                       "100\" onload=\"x")
        << "<APPLET CODE=AnimatePLUS25 WIDTH=\"150><script>alert(1)</script>\" "
           "HEIGHT=\"100&quot; onload=&quot;x\">\r\n" +
               animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"null\">\r\n"
               "<PARAM NAME=URLS VALUE=\"null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";
    // "50%" and "007" count as plain and are written without quotes; leading zeros are not
    // removed.
    QTest::newRow("percent sizes stay plain")
        << animationOf({entry("a.gif", "", "", "", "")}, "50%", "007")
        << "<APPLET CODE=AnimatePLUS25 WIDTH=50% HEIGHT=007>\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"null\">\r\n"
               "<PARAM NAME=URLS VALUE=\"null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";
    // "&#51;20" is not plain because of the "&", so it is quoted, but the reference is written as
    // typed for the browser to read.
    QTest::newRow("typed references kept in columns and sizes")
        << animationOf(
               {entry("a&copy", "", "", "p.php?a=1&amp;b=2", ""), entry("b.gif", "", "", "", "")},
               "&#51;20", "2")
        << "<APPLET CODE=AnimatePLUS25 WIDTH=\"&#51;20\" HEIGHT=2>\r\n" + animationHead() +
               "<PARAM NAME=FRAMES VALUE=\"a&copy|b.gif\">\r\n"
               "<PARAM NAME=PAUSES VALUE=\"100|100\">\r\n"
               "<PARAM NAME=SOUNDS VALUE=\"null|null\">\r\n"
               "<PARAM NAME=TRANSITIONS VALUE=\"null|null\">\r\n"
               "<PARAM NAME=URLS VALUE=\"p.php?a=1&amp;b=2|null\">\r\n"
               "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
               "</APPLET>\r\n";
}

void TestSnippets::animationSnippet()
{
    QFETCH(Animation, animation);
    QFETCH(QString, expected);
    compareText(makeAnimationSnippet(animation), expected);
}

// Maps loop text to the CYCLES line expected just before </APPLET>.
void TestSnippets::animationSnippetLoopCount_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("cyclesLine"); // "" for no line
    QTest::newRow("infinite") << "0 - Infinite"
                              << "<PARAM NAME=CYCLES VALUE=\"0\">\r\n";
    QTest::newRow("10 times") << "10 times"
                              << "<PARAM NAME=CYCLES VALUE=\"10\">\r\n";
    // The value has at most two characters and no surrounding blanks: "125" gives 12, " 4" gives 4
    // and "10 times" gives 10.
    QTest::newRow("typed 125") << "125"
                               << "<PARAM NAME=CYCLES VALUE=\"12\">\r\n";
    QTest::newRow("blank start") << " 4"
                                 << "<PARAM NAME=CYCLES VALUE=\"4\">\r\n";
    // Blanks only is not empty, so the CYCLES line is still written, with an empty value.
    QTest::newRow("blanks only") << "   "
                                 << "<PARAM NAME=CYCLES VALUE=\"\">\r\n";
    QTest::newRow("empty drops the line") << ""
                                          << "";
}

void TestSnippets::animationSnippetLoopCount()
{
    QFETCH(QString, loop);
    QFETCH(QString, cyclesLine);
    // Only the tail after the URLS line is checked, so any CYCLES line has to be the last PARAM
    // before </APPLET>.
    const QString snippet = makeAnimationSnippet(animationOf({entry("a.gif")}, "1", "1", loop));
    const QString before = "<PARAM NAME=URLS VALUE=\"null\">\r\n";
    QVERIFY(snippet.endsWith(before + cyclesLine + "</APPLET>\r\n"));
}

// colourChoices gives eight items in a fixed order, each a colour name, a hyphen and blanks that
// line the RGB triples up in one column.
void TestSnippets::colourChoices()
{
    const QStringList expected{
        "Black  -               0,0,0",     "Blue  -                0,0,255",
        "Red  -                 255,0,0",   "Green  -               0,255,0",
        "Cyan  -                0,255,255", "Magenta  -             255,0,255",
        "Yellow  -              255,255,0", "White  -               255,255,255",
    };
    QCOMPARE(corvanta::colourChoices(), expected);
    const char* triples[] = {"0,0,0",     "0,0,255",   "255,0,0",   "0,255,0",
                             "0,255,255", "255,0,255", "255,255,0", "255,255,255"};
    for (int i = 0; i < expected.size(); ++i) {
        // The length is 23 plus the triple's length, e.g. 23 + 5 = 28 for "0,0,0", so every triple
        // starts at index 23.
        QCOMPARE(expected.at(i).size(), 23 + qsizetype(qstrlen(triples[i])));
        // colourValue must return exactly the triple for every item in the list.
        QCOMPARE(corvanta::colourValue(expected.at(i)), QString::fromLatin1(triples[i]));
    }
}

// colourValue keeps at most the last eleven characters and strips spaces around them: "Orange -
// 255,128,0" gives "- 255,128,0", its last eleven characters.
void TestSnippets::colourValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("White item") << "White  -               255,255,255"
                                << "255,255,255";
    QTest::newRow("Black item") << "Black  -               0,0,0"
                                << "0,0,0";
    QTest::newRow("typed triple") << "12,34,56"
                                  << "12,34,56";
    QTest::newRow("typed with name") << "Orange - 255,128,0"
                                     << "- 255,128,0";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("short with blanks") << "  red  "
                                       << "red";
    QTest::newRow("exactly eleven") << "abcdefghijk"
                                    << "abcdefghijk";
    QTest::newRow("twelve") << "abcdefghijkl"
                            << "bcdefghijkl";
    // A leading tab is kept, so only blanks are stripped and tabs are not.
    QTest::newRow("tab kept") << "\t1,2,3"
                              << "\t1,2,3";
    // The count is in characters, not UTF-16 units: the emoji plus ten digits are the eleven kept,
    // so only "x" is dropped.
    QTest::newRow("emoji is one character")
        << QStringLiteral("x\U0001F6001234567890") << QStringLiteral("\U0001F6001234567890");
}

void TestSnippets::colourValue()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::colourValue(text), expected);
}

// Size attributes go on the APPLET line as HEIGHT then WIDTH, each only when it is set.
void TestSnippets::typewriterSnippet_data()
{
    QTest::addColumn<TypewriterSettings>("settings");
    QTest::addColumn<QString>("expected");

    TypewriterSettings onlyText;
    onlyText.text = "Hello";
    // The loop is cleared so that no CYCLE line is written.
    onlyText.loop = "";
    QTest::newRow("only text") << onlyText
                               << "<APPLET CODE=Typewriter3.class>\r\n"
                                  "<PARAM NAME=TEXT VALUE=\"Hello\">\r\n" +
                                      typewriterUrlLine() + "</APPLET>\r\n";

    TypewriterSettings sized = onlyText;
    sized.height = "60";
    sized.width = "400";
    QTest::newRow("height before width")
        << sized
        << "<APPLET CODE=Typewriter3.class HEIGHT=60 WIDTH=400>\r\n"
           "<PARAM NAME=TEXT VALUE=\"Hello\">\r\n" +
               typewriterUrlLine() + "</APPLET>\r\n";

    TypewriterSettings widthOnly = onlyText;
    widthOnly.width = "400";
    QTest::newRow("width alone") << widthOnly
                                 << "<APPLET CODE=Typewriter3.class WIDTH=400>\r\n"
                                    "<PARAM NAME=TEXT VALUE=\"Hello\">\r\n" +
                                        typewriterUrlLine() + "</APPLET>\r\n";

    // After the URL line the order is SPEED, CYCLE, BGCOLOR, TEXTCOLOR and then the background
    // image under the name BACKGROUD; each colour is reduced to its triple through colourValue.
    TypewriterSettings all;
    all.text = "Welcome";
    all.fontName = "Times New Roman";
    all.fontSize = "14";
    all.textColour = "White  -               255,255,255";
    all.backgroundImage = "back.gif";
    all.backgroundColour = "Blue  -                0,0,255";
    all.loop = "3 times";
    all.width = "400";
    all.height = "60";
    all.speed = "50";
    QTest::newRow("every field") << all
                                 << "<APPLET CODE=Typewriter3.class HEIGHT=60 WIDTH=400>\r\n"
                                    "<PARAM NAME=TEXT VALUE=\"Welcome\">\r\n"
                                    "<PARAM NAME=FONTNAME VALUE=\"Times New Roman\">\r\n"
                                    "<PARAM NAME=FONTSIZE VALUE=\"14\">\r\n" +
                                        typewriterUrlLine() +
                                        "<PARAM NAME=SPEED VALUE=\"50\">\r\n"
                                        "<PARAM NAME=CYCLE VALUE=\"3\">\r\n"
                                        "<PARAM NAME=BGCOLOR VALUE=\"0,0,255\">\r\n"
                                        "<PARAM NAME=TEXTCOLOR VALUE=\"255,255,255\">\r\n"
                                        "<PARAM NAME=BACKGROUD VALUE=\"back.gif\">\r\n"
                                        "</APPLET>\r\n";

    TypewriterSettings typed;
    typed.text = "Hi";
    typed.textColour = "Orange - 255,128,0";
    typed.backgroundColour = "12,34,56";
    typed.loop = "0 - Infinite";
    // Typed colours follow the same last-eleven-characters rule, so "Orange - 255,128,0" is
    // written as "- 255,128,0".
    QTest::newRow("typed colours") << typed
                                   << "<APPLET CODE=Typewriter3.class>\r\n"
                                      "<PARAM NAME=TEXT VALUE=\"Hi\">\r\n" +
                                          typewriterUrlLine() +
                                          "<PARAM NAME=CYCLE VALUE=\"0\">\r\n"
                                          "<PARAM NAME=BGCOLOR VALUE=\"12,34,56\">\r\n"
                                          "<PARAM NAME=TEXTCOLOR VALUE=\"- 255,128,0\">\r\n"
                                          "</APPLET>\r\n";

    // Blank fields still give their lines: the colours and the " " loop come out as empty values,
    // while the other fields keep their blank, and the line break inside the text stays.
    TypewriterSettings blanks;
    blanks.text = " two\nlines ";
    blanks.fontName = " ";
    blanks.fontSize = " ";
    blanks.speed = " ";
    blanks.loop = " ";
    blanks.backgroundColour = " ";
    blanks.textColour = " ";
    blanks.backgroundImage = " ";
    blanks.width = " ";
    blanks.height = " ";
    QTest::newRow("blank fields are present, several lines kept")
        << blanks
        << "<APPLET CODE=Typewriter3.class HEIGHT=\" \" WIDTH=\" \">\r\n"
           "<PARAM NAME=TEXT VALUE=\" two\nlines \">\r\n"
           "<PARAM NAME=FONTNAME VALUE=\" \">\r\n"
           "<PARAM NAME=FONTSIZE VALUE=\" \">\r\n" +
               typewriterUrlLine() +
               "<PARAM NAME=SPEED VALUE=\" \">\r\n"
               "<PARAM NAME=CYCLE VALUE=\"\">\r\n"
               "<PARAM NAME=BGCOLOR VALUE=\"\">\r\n"
               "<PARAM NAME=TEXTCOLOR VALUE=\"\">\r\n"
               "<PARAM NAME=BACKGROUD VALUE=\" \">\r\n"
               "</APPLET>\r\n";

    // Only quotes are escaped; the CRLF inside the text stays a raw line break within the
    // attribute value.
    TypewriterSettings quoted;
    quoted.text = "She said \"hi\"\r\nthen left";
    quoted.fontName = "My \"Font\"";
    quoted.loop = "";
    QTest::newRow("double quotes escaped, line breaks kept")
        << quoted
        << "<APPLET CODE=Typewriter3.class>\r\n"
           "<PARAM NAME=TEXT VALUE=\"She said &quot;hi&quot;\r\nthen left\">\r\n"
           "<PARAM NAME=FONTNAME VALUE=\"My &quot;Font&quot;\">\r\n" +
               typewriterUrlLine() + "</APPLET>\r\n";
}

void TestSnippets::typewriterSnippet()
{
    QFETCH(TypewriterSettings, settings);
    QFETCH(QString, expected);
    compareText(makeTypewriterSnippet(settings), expected);
}

// Uses the same two-character loop rule as the animation's CYCLES, written here as CYCLE.
void TestSnippets::typewriterSnippetLoopCount_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("cycle");
    QTest::newRow("infinite") << "0 - Infinite"
                              << "0";
    QTest::newRow("3 times") << "3 times"
                             << "3";
    QTest::newRow("10 times") << "10 times"
                              << "10";
    QTest::newRow("typed 125") << "125"
                               << "12";
}

void TestSnippets::typewriterSnippetLoopCount()
{
    QFETCH(QString, loop);
    QFETCH(QString, cycle);
    TypewriterSettings s;
    s.text = "x";
    s.loop = loop;
    // With speed and colours unset, the CYCLE line has to come right after the URL line and be the
    // last PARAM.
    QVERIFY(makeTypewriterSnippet(s).contains(typewriterUrlLine() + "<PARAM NAME=CYCLE VALUE=\"" +
                                              cycle + "\">\r\n</APPLET>\r\n"));
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestSnippets)
#include "tst_snippets.moc"
