// The HTML5 fragment generators: escaping of every user value for its place,
// the link and path rules, the player's configuration, scoping and line ends.

#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/typewriterfragment.h"
#include "webpage/webtext.h"
#include "webpagefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace corvanta;
using corvanta::test::animationOf;
using corvanta::test::Row;

namespace {

TypewriterSettings typewriterWith(const QString& text)
{
    TypewriterSettings settings;
    settings.text = text;
    return settings;
}

// The JSON the fragment's script is configured with.
QJsonObject configOf(const QString& fragment)
{
    static const QRegularExpression config(QStringLiteral("var config = (.*?);\r\n"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = config.match(fragment);
    if (!match.hasMatch())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(match.captured(1).toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

QString scopeOf(const QString& fragment)
{
    static const QRegularExpression scope(
        QStringLiteral("^<div class=\"corvanta-(?:animation|typewriter) (cv-[0-9a-f]{10})\""));
    return scope.match(fragment).captured(1);
}

// What every fragment must be, whatever went into it.
void checkWellFormed(const QString& fragment)
{
    for (qsizetype i = 0; i < fragment.size(); ++i) {
        const char16_t c = fragment.at(i).unicode();
        QVERIFY2(c < 0x80, qPrintable(QStringLiteral("non-ASCII at %1").arg(i)));
        if (c == u'\n')
            QVERIFY2(i > 0 && fragment.at(i - 1) == u'\r', "line feed without carriage return");
        if (c == u'\r')
            QVERIFY2(i + 1 < fragment.size() && fragment.at(i + 1) == u'\n',
                     "lone carriage return");
    }
    QVERIFY(fragment.startsWith(QStringLiteral("<div class=\"corvanta-")));
    QVERIFY(fragment.endsWith(QStringLiteral("</div>\r\n")));
    const auto count = [&](const char* pattern) {
        return fragment.count(
            QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption));
    };
    QCOMPARE(count("<script"), 1);
    QCOMPARE(count("</script"), 1);
    QCOMPARE(count("<style"), 1);
    QCOMPARE(count("</style"), 1);
    QCOMPARE(count("<!--"), 0);
    // Nothing but the tags the generator writes itself: a user value's "<"
    // never reaches the markup raw.
    static const QRegularExpression tag(QStringLiteral("<(/?[a-zA-Z!]+)"));
    static const QStringList allowed = {
        QStringLiteral("div"),    QStringLiteral("/div"),   QStringLiteral("style"),
        QStringLiteral("/style"), QStringLiteral("script"), QStringLiteral("/script"),
        QStringLiteral("img"),    QStringLiteral("a"),      QStringLiteral("/a"),
        QStringLiteral("ul"),     QStringLiteral("/ul"),    QStringLiteral("li"),
        QStringLiteral("/li"),    QStringLiteral("span"),   QStringLiteral("/span"),
        QStringLiteral("button"), QStringLiteral("/button")};
    const qsizetype scriptStart = fragment.indexOf(QStringLiteral("<script>"));
    const QString markup = fragment.left(scriptStart);
    for (auto it = tag.globalMatch(markup); it.hasNext();) {
        const QString name = it.next().captured(1);
        QVERIFY2(allowed.contains(name), qPrintable(QStringLiteral("unexpected <%1").arg(name)));
    }
    QVERIFY(!configOf(fragment).isEmpty());
}

QString codePoint(uint value)
{
    const char32_t c = value;
    return QString::fromUcs4(&c, 1);
}

// Every address the markup and the CSS hand to the browser (href, src,
// url()), read back the way the browser reads them.
QStringList addressesIn(const QString& fragment)
{
    static const QRegularExpression attribute(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    static const QRegularExpression reference(QStringLiteral("&(amp|lt|gt|quot|#39|#\\d+);"));
    static const QRegularExpression cssUrl(
        QStringLiteral("url\\(\"((?:[^\"\\\\]|\\\\[0-9a-f]+ )*)\"\\)"));
    static const QRegularExpression cssEscape(QStringLiteral("\\\\([0-9a-f]+) "));
    QStringList addresses;
    for (auto it = attribute.globalMatch(fragment); it.hasNext();) {
        QString value = it.next().captured(1);
        QString decoded;
        qsizetype last = 0;
        for (auto refs = reference.globalMatch(value); refs.hasNext();) {
            const QRegularExpressionMatch ref = refs.next();
            decoded += value.mid(last, ref.capturedStart() - last);
            const QString name = ref.captured(1);
            decoded += name == u"amp"    ? QStringLiteral("&")
                       : name == u"lt"   ? QStringLiteral("<")
                       : name == u"gt"   ? QStringLiteral(">")
                       : name == u"quot" ? QStringLiteral("\"")
                                         : codePoint(name.mid(1).toUInt());
            last = ref.capturedEnd();
        }
        addresses << decoded + value.mid(last);
    }
    for (auto it = cssUrl.globalMatch(fragment); it.hasNext();) {
        QString value = it.next().captured(1);
        QString decoded;
        qsizetype last = 0;
        for (auto escapes = cssEscape.globalMatch(value); escapes.hasNext();) {
            const QRegularExpressionMatch escape = escapes.next();
            decoded += value.mid(last, escape.capturedStart() - last);
            decoded += codePoint(escape.captured(1).toUInt(nullptr, 16));
            last = escape.capturedEnd();
        }
        addresses << decoded + value.mid(last);
    }
    return addresses;
}

// No address in the fragment runs script or loads a document of its own.
void checkAddressesSafe(const QString& fragment)
{
    for (const QString& address : addressesIn(fragment)) {
        const QString scheme = urlScheme(address);
        QVERIFY2(scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"mailto",
                 qPrintable(address));
    }
}

} // namespace

class TestWebPageGenerators : public QObject
{
    Q_OBJECT

private slots:
    void escapingFunctions_data();
    void escapingFunctions();
    void urlRules_data();
    void urlRules();
    void joinPath_data();
    void joinPath();

    void hostileAnimationValues_data();
    void hostileAnimationValues();
    void hostileTypewriterValues_data();
    void hostileTypewriterValues();

    void imagesLinksAndSounds();
    void playerConfiguration_data();
    void playerConfiguration();
    void loopTimes_data();
    void loopTimes();
    void animationSize();
    void typewriterStyleAndText();

    void scopesAreDistinctAndStable();
    void everyRuleIsScoped();
    void wholePage();
};

void TestWebPageGenerators::escapingFunctions_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text markup") << "text"
                                 << "a<b>&c"
                                 << "a&lt;b&gt;&amp;c";
    QTest::newRow("text keeps quotes") << "text"
                                       << "\"it's\""
                                       << "\"it's\"";
    QTest::newRow("text line breaks") << "text"
                                      << "a\r\nb\rc\nd"
                                      << "a&#10;b&#10;c&#10;d";
    QTest::newRow("text non-ASCII")
        << "text" << QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80") << "caf&#233; &#128512;";
    QTest::newRow("text lone surrogate") << "text" << QString(QChar(0xD800)) << "&#65533;";
    QTest::newRow("text NUL") << "text" << QString(QChar(0)) << "&#xFFFD;";
    QTest::newRow("attribute quotes") << "attribute"
                                      << "\"'><x"
                                      << "&quot;&#39;&gt;&lt;x";
    QTest::newRow("attribute tab") << "attribute"
                                   << "a\tb"
                                   << "a&#9;b";
    QTest::newRow("css plain") << "css"
                               << "Times New Roman"
                               << "\"Times New Roman\"";
    QTest::newRow("css breakout") << "css"
                                  << "\"}</style>"
                                  << "\"\\22 \\7d \\3c \\2f style\\3e \"";
    QTest::newRow("css backslash") << "css"
                                   << "a\\"
                                   << "\"a\\5c \"";
    QTest::newRow("css line break") << "css"
                                    << "a\r\nb"
                                    << "\"a\\a b\"";
    QTest::newRow("css astral") << "css" << QString::fromUtf8("\xf0\x9f\x98\x80") << "\"\\1f600 \"";
    QTest::newRow("js script end") << "js"
                                   << "</script><!--"
                                   << "\"\\u003c/script\\u003e\\u003c!--\"";
    QTest::newRow("js quotes") << "js"
                               << "a\"b\\c'"
                               << "\"a\\\"b\\\\c'\"";
    QTest::newRow("js ampersand") << "js"
                                  << "&amp;"
                                  << "\"\\u0026amp;\"";
    QTest::newRow("js line breaks") << "js"
                                    << "a\r\nb\rc"
                                    << "\"a\\nb\\nc\"";
    QTest::newRow("js separators")
        << "js" << QString(QChar(0x2028)) + QChar(0x2029) << "\"\\u2028\\u2029\"";
    QTest::newRow("js astral") << "js" << QString::fromUtf8("\xf0\x9f\x98\x80")
                               << "\"\\ud83d\\ude00\"";
}

void TestWebPageGenerators::escapingFunctions()
{
    QFETCH(QString, context);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString actual;
    if (context == u"text")
        actual = htmlText(input);
    else if (context == u"attribute")
        actual = htmlAttribute(input);
    else if (context == u"css")
        actual = cssString(input);
    else
        actual = jsString(input);
    QCOMPARE(actual, expected);
    if (context == u"js") {
        // Whatever went in, the literal is JSON that reads back as the input
        // with its line breaks made "\n".
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray("[") + actual.toUtf8() + "]");
        QString back = input;
        back.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QCOMPARE(document.array().at(0).toString(), back);
    }
}

void TestWebPageGenerators::urlRules_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("resource");

    QTest::newRow("empty") << ""
                           << "" << false << false;
    QTest::newRow("null") << "null"
                          << "" << false << false;
    QTest::newRow("http") << "http://example.com/"
                          << "http" << true << true;
    QTest::newRow("https upper case") << "HTTPS://example.com/"
                                      << "https" << true << true;
    QTest::newRow("mailto") << "mailto:me@example.com"
                            << "mailto" << true << false;
    QTest::newRow("relative file") << "next.html"
                                   << "" << true << true;
    QTest::newRow("relative folder") << "../pages/a.html"
                                     << "" << true << true;
    QTest::newRow("scheme relative") << "//example.com/a.gif"
                                     << "" << true << true;
    QTest::newRow("colon after slash") << "pics/a:b.gif"
                                       << "" << true << true;
    QTest::newRow("colon after bad scheme") << "a b:c"
                                            << "" << true << true;
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "javascript" << false << false;
    QTest::newRow("javascript mixed case") << "JaVaScRiPt:alert(1)"
                                           << "javascript" << false << false;
    QTest::newRow("javascript leading blanks") << " \t\x01javascript:alert(1)"
                                               << "javascript" << false << false;
    QTest::newRow("javascript split by tab") << "java\tscript:alert(1)"
                                             << "javascript" << false << false;
    QTest::newRow("javascript split by line") << "java\r\nscript:alert(1)"
                                              << "javascript" << false << false;
    QTest::newRow("vbscript") << "vbscript:msgbox"
                              << "vbscript" << false << false;
    QTest::newRow("data") << "data:text/html,<script>"
                          << "data" << false << false;
    QTest::newRow("file") << "file:///etc/passwd"
                          << "file" << false << false;
    QTest::newRow("ftp") << "ftp://example.com/"
                         << "ftp" << false << false;
}

void TestWebPageGenerators::urlRules()
{
    QFETCH(QString, url);
    QFETCH(QString, scheme);
    QFETCH(bool, link);
    QFETCH(bool, resource);
    if (!url.isEmpty() && url != u"null")
        QCOMPARE(urlScheme(url), scheme);
    QCOMPARE(isLinkUrl(url), link);
    QCOMPARE(isResourceUrl(url), resource);
}

void TestWebPageGenerators::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no folder") << ""
                               << "a.gif"
                               << "a.gif";
    QTest::newRow("folder") << "images"
                            << "a.gif"
                            << "images/a.gif";
    QTest::newRow("folder with slash") << "images/"
                                       << "a.gif"
                                       << "images/a.gif";
    QTest::newRow("address") << "http://example.com/img"
                             << "a.gif"
                             << "http://example.com/img/a.gif";
    QTest::newRow("blank folder") << " "
                                  << "a.gif"
                                  << " /a.gif";
    QTest::newRow("backslash is no slash") << "img\\"
                                           << "a.gif"
                                           << "img\\/a.gif";
    QTest::newRow("empty name") << "images"
                                << ""
                                << "images/";
}

void TestWebPageGenerators::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::joinPath(folder, name), expected);
}

void TestWebPageGenerators::hostileAnimationValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    const QStringList values = {
        QStringLiteral("\"><script>alert(1)</script>"),
        QStringLiteral("</script><script>alert(1)</script>"),
        QStringLiteral("'\" onerror='alert(1)"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("<!--<script>alert(1)//"),
        QStringLiteral("\u2028\u2029\\\"};alert(1);({\""),
        QStringLiteral("}</style><img src=x onerror=alert(1)>"),
        QStringLiteral("a\r\nb\rc\n<d>"),
    };
    const QStringList fields = {QStringLiteral("frame"),      QStringLiteral("pause"),
                                QStringLiteral("transition"), QStringLiteral("url"),
                                QStringLiteral("sound"),      QStringLiteral("frameDir"),
                                QStringLiteral("soundDir"),   QStringLiteral("loop"),
                                QStringLiteral("width"),      QStringLiteral("height")};
    for (const QString& field : fields) {
        for (int i = 0; i < values.size(); ++i)
            QTest::addRow("%s %d", qPrintable(field), i) << field << values[i];
    }
}

void TestWebPageGenerators::hostileAnimationValues()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    Row row{QStringLiteral("a.gif"), QString(), QString(), QStringLiteral("http://example.com/"),
            QStringLiteral("ding.au")};
    AnimationSettings settings;
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("200");
    if (field == u"frame")
        row.frame = value;
    else if (field == u"pause")
        row.pause = value;
    else if (field == u"transition")
        row.transition = value;
    else if (field == u"url")
        row.url = value;
    else if (field == u"sound")
        row.sound = value;
    else if (field == u"frameDir")
        settings.frameDir = value;
    else if (field == u"soundDir")
        settings.soundDir = value;
    else if (field == u"loop")
        settings.loop = value;
    else if (field == u"width")
        settings.width = value;
    else
        settings.height = value;

    const QString fragment =
        makeAnimationFragment(animationOf({row, {QStringLiteral("b.gif")}}, settings));
    checkWellFormed(fragment);
    checkAddressesSafe(fragment);
    // The value reaches the player intact or not at all.
    const QJsonArray frames = configOf(fragment).value(QStringLiteral("frames")).toArray();
    QCOMPARE(frames.size(), 2);
    if (field == u"sound") {
        const QJsonValue sound = frames.at(0).toObject().value(QStringLiteral("sound"));
        QVERIFY(sound.isNull() ||
                sound.toString() == QString(value).replace(QRegularExpression("\r\n?"), "\n"));
    }
}

void TestWebPageGenerators::hostileTypewriterValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    const QStringList values = {
        QStringLiteral("</script><script>alert(1)</script>"),
        QStringLiteral("\"}</style><script>alert(1)</script>"),
        QStringLiteral("');}</style><img src=x onerror=alert(1)>"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("\\\"};alert(1);//\u2028"),
        QStringLiteral("<!--\r\n-->&amp;"),
    };
    const QStringList fields = {QStringLiteral("text"),
                                QStringLiteral("fontName"),
                                QStringLiteral("fontSize"),
                                QStringLiteral("textColour"),
                                QStringLiteral("backgroundImage"),
                                QStringLiteral("backgroundColour"),
                                QStringLiteral("loop"),
                                QStringLiteral("width"),
                                QStringLiteral("height"),
                                QStringLiteral("speed")};
    for (const QString& field : fields) {
        for (int i = 0; i < values.size(); ++i)
            QTest::addRow("%s %d", qPrintable(field), i) << field << values[i];
    }
}

void TestWebPageGenerators::hostileTypewriterValues()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    TypewriterSettings settings;
    settings.text = QStringLiteral("Hello");
    settings.fontName = QStringLiteral("Courier");
    settings.backgroundImage = QStringLiteral("paper.gif");
    QString* target = field == u"text"               ? &settings.text
                      : field == u"fontName"         ? &settings.fontName
                      : field == u"fontSize"         ? &settings.fontSize
                      : field == u"textColour"       ? &settings.textColour
                      : field == u"backgroundImage"  ? &settings.backgroundImage
                      : field == u"backgroundColour" ? &settings.backgroundColour
                      : field == u"loop"             ? &settings.loop
                      : field == u"width"            ? &settings.width
                      : field == u"height"           ? &settings.height
                                                     : &settings.speed;
    *target = value;

    const QString fragment = makeTypewriterFragment(settings);
    checkWellFormed(fragment);
    checkAddressesSafe(fragment);
    if (field == u"text") {
        QString expected = value;
        expected.replace(QRegularExpression(QStringLiteral("\r\n?")), QStringLiteral("\n"));
        QCOMPARE(configOf(fragment).value(QStringLiteral("text")).toString(), expected);
    }
}

void TestWebPageGenerators::imagesLinksAndSounds()
{
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("images");
    settings.soundDir = QStringLiteral("sounds/");
    const QString fragment = makeAnimationFragment(animationOf(
        {
            {QStringLiteral("a.gif"),
             {},
             {},
             QStringLiteral("http://example.com/a?x=1&y=2"),
             QStringLiteral("ding.au")},
            {QStringLiteral("b.gif"), {}, {}, QStringLiteral("null"), QStringLiteral("null")},
            {QStringLiteral("c.gif"), {}, {}, QStringLiteral("javascript:alert(1)"), {}},
            {QStringLiteral("d.gif"), {}, {}, QStringLiteral("mailto:me@example.com"), {}},
            {QStringLiteral("e.gif"), {}, {}, QStringLiteral("next.html"), {}},
        },
        settings));
    checkWellFormed(fragment);

    QVERIFY(fragment.contains(
        QStringLiteral("<div class=\"cv-frame cv-on\" aria-hidden=\"true\"><a "
                       "href=\"http://example.com/a?x=1&amp;y=2\" "
                       "tabindex=\"-1\"><img src=\"images/a.gif\" alt=\"\"></a></div>")));
    QVERIFY(fragment.contains(QStringLiteral(
        "<div class=\"cv-frame\" aria-hidden=\"true\"><img src=\"images/b.gif\" alt=\"\"></div>")));
    QVERIFY(fragment.contains(QStringLiteral(
        "<div class=\"cv-frame\" aria-hidden=\"true\"><img src=\"images/c.gif\" alt=\"\"></div>")));
    QVERIFY(
        fragment.contains(QStringLiteral("<a href=\"mailto:me@example.com\" tabindex=\"-1\">")));
    QVERIFY(fragment.contains(QStringLiteral("<a href=\"next.html\" tabindex=\"-1\">")));

    // Screen readers get each link once, in the list.
    QVERIFY(fragment.contains(QStringLiteral(
        "<li><a href=\"http://example.com/a?x=1&amp;y=2\">Image 1: a.gif</a></li>\r\n"
        "<li><a href=\"mailto:me@example.com\">Image 4: d.gif</a></li>\r\n"
        "<li><a href=\"next.html\">Image 5: e.gif</a></li>\r\n</ul>")));

    const QJsonArray frames = configOf(fragment).value(QStringLiteral("frames")).toArray();
    QCOMPARE(frames.size(), 5);
    QCOMPARE(frames.at(0).toObject().value(QStringLiteral("sound")).toString(),
             QStringLiteral("sounds/ding.au"));
    for (int i = 1; i < 5; ++i)
        QVERIFY(frames.at(i).toObject().value(QStringLiteral("sound")).isNull());

    // Without links there is no list.
    const QString plain = makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}));
    QVERIFY(!plain.contains(QStringLiteral("cv-links\"")));
}

void TestWebPageGenerators::playerConfiguration_data()
{
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("transition");
    QTest::addColumn<int>("playedPause");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("direction");

    QTest::newRow("defaults") << ""
                              << "" << 100 << "overwrite"
                              << "r";
    QTest::newRow("plain") << "250"
                           << "slidein(3)" << 250 << "slidein"
                           << "3";
    QTest::newRow("blanks in number") << " 3 0 0ms"
                                      << "scroll(r)" << 300 << "scroll"
                                      << "r";
    QTest::newRow("fraction rounds") << "99.6"
                                     << "expand(5)" << 100 << "expand"
                                     << "5";
    QTest::newRow("hexadecimal") << "&H10"
                                 << "shrink(1)" << 16 << "shrink"
                                 << "1";
    QTest::newRow("wait for click") << "-1"
                                    << "squish(2)" << -1 << "squish"
                                    << "2";
    QTest::newRow("wait for pointer") << "-2"
                                      << "shutter" << -2 << "shutter"
                                      << "r";
    QTest::newRow("other negative") << "-5"
                                    << "slideout(8)" << 0 << "slideout"
                                    << "8";
    QTest::newRow("text") << "abc"
                          << "overwrite" << 0 << "overwrite"
                          << "r";
    QTest::newRow("longer than a timer") << "1e12"
                                         << "null" << 2147483647 << "overwrite"
                                         << "r";
    QTest::newRow("Random") << ""
                            << "Random" << 100 << "random"
                            << "r";
    QTest::newRow("random code") << ""
                                 << "random(r)" << 100 << "random"
                                 << "r";
    QTest::newRow("kind without direction") << ""
                                            << "slidein" << 100 << "slidein"
                                            << "r";
    QTest::newRow("bad direction") << ""
                                   << "slidein(x)" << 100 << "slidein"
                                   << "r";
    QTest::newRow("kinds are case-sensitive") << ""
                                              << "SlideIn(3)" << 100 << "overwrite"
                                              << "r";
    QTest::newRow("unknown kind") << ""
                                  << "fade(3)" << 100 << "overwrite"
                                  << "r";
    QTest::newRow("short code") << ""
                                << ")" << 100 << "overwrite"
                                << "r";
}

void TestWebPageGenerators::playerConfiguration()
{
    QFETCH(QString, pause);
    QFETCH(QString, transition);
    QFETCH(int, playedPause);
    QFETCH(QString, kind);
    QFETCH(QString, direction);
    const QString fragment =
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif"), pause, transition}}));
    const QJsonObject frame =
        configOf(fragment).value(QStringLiteral("frames")).toArray().at(0).toObject();
    QCOMPARE(frame.value(QStringLiteral("pause")).toDouble(), double(playedPause));
    QCOMPARE(frame.value(QStringLiteral("kind")).toString(), kind);
    QCOMPARE(frame.value(QStringLiteral("dir")).toString(), direction);
}

void TestWebPageGenerators::loopTimes_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<int>("times");

    QTest::newRow("infinite") << "0 - Infinite" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one") << "1 time" << 1;
    QTest::newRow("ten") << "10 times" << 10;
    QTest::newRow("first two characters") << "125" << 12;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("text") << "ab" << 0;
}

void TestWebPageGenerators::loopTimes()
{
    QFETCH(QString, loop);
    QFETCH(int, times);
    AnimationSettings settings;
    settings.loop = loop;
    const QString animation = makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}, settings));
    QCOMPARE(configOf(animation).value(QStringLiteral("loops")).toInt(-1), times);
    TypewriterSettings typewriter;
    typewriter.text = QStringLiteral("x");
    typewriter.loop = loop;
    QCOMPARE(configOf(makeTypewriterFragment(typewriter)).value(QStringLiteral("loops")).toInt(-1),
             times);
}

void TestWebPageGenerators::animationSize()
{
    AnimationSettings settings;
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("200.4");
    const QString sized = makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}, settings));
    const QString scope = scopeOf(sized);
    QVERIFY(sized.contains(u'.' + scope + QStringLiteral("{width:320px;height:200px;}\r\n")));

    settings.width = QString();
    settings.height = QStringLiteral("-5");
    const QString unsized = makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}, settings));
    QVERIFY(
        !unsized.contains(QRegularExpression(QStringLiteral("\\.cv-[0-9a-f]+\\{(width|height)"))));
}

void TestWebPageGenerators::typewriterStyleAndText()
{
    TypewriterSettings settings;
    settings.text = QStringLiteral("Line one\r\nLine <two> & three");
    settings.fontName = QStringLiteral("Courier New");
    settings.fontSize = QStringLiteral("10.5");
    settings.textColour = QStringLiteral("White  -               255,255,255");
    settings.backgroundColour = QStringLiteral("12, 34,56");
    settings.backgroundImage = QStringLiteral("paper.gif");
    settings.width = QStringLiteral("400");
    settings.height = QStringLiteral("60");
    settings.speed = QStringLiteral("50");
    settings.loop = QStringLiteral("3 times");
    const QString fragment = makeTypewriterFragment(settings);
    checkWellFormed(fragment);

    QVERIFY(fragment.contains(
        u'.' + scopeOf(fragment) +
        QStringLiteral("{font-family:\"Courier New\",sans-serif;font-size:10.5px;"
                       "color:rgb(255,255,255);background-color:rgb(12,34,56);"
                       "background-image:url(\"paper\\2e gif\");background-repeat:no-repeat;"
                       "background-position:0 0;width:400px;height:60px}\r\n")));
    // The whole text for screen readers, and the same as the visible copy
    // that the script types out.
    const QString escaped = QStringLiteral("Line one&#10;Line &lt;two&gt; &amp; three");
    QVERIFY(fragment.contains(QStringLiteral("<span class=\"cv-sr\">") + escaped +
                              QStringLiteral("</span>")));
    QVERIFY(fragment.contains(QStringLiteral("<div class=\"cv-view\" aria-hidden=\"true\">"
                                             "<span class=\"cv-typed\">") +
                              escaped + QStringLiteral("</span>")));
    const QJsonObject config = configOf(fragment);
    QCOMPARE(config.value(QStringLiteral("text")).toString(),
             QStringLiteral("Line one\nLine <two> & three"));
    QCOMPARE(config.value(QStringLiteral("speed")).toInt(), 50);
    QCOMPARE(config.value(QStringLiteral("loops")).toInt(), 3);

    // Unreadable colours, a script address and absent values add nothing;
    // an empty speed is 100 and a speed of 0 still waits between characters.
    TypewriterSettings bare;
    bare.text = QStringLiteral("x");
    bare.textColour = QStringLiteral("Orange - 255,128,0");
    bare.backgroundColour = QStringLiteral("300,0,0");
    bare.backgroundImage = QStringLiteral("javascript:alert(1)");
    const QString plain = makeTypewriterFragment(bare);
    QVERIFY(!plain.contains(QStringLiteral("color:")));
    QVERIFY(!plain.contains(QStringLiteral("background-image")));
    QVERIFY(!plain.contains(QStringLiteral("font-family")));
    QCOMPARE(configOf(plain).value(QStringLiteral("speed")).toInt(), 100);
    bare.speed = QStringLiteral("0");
    QCOMPARE(configOf(makeTypewriterFragment(bare)).value(QStringLiteral("speed")).toInt(), 1);
}

void TestWebPageGenerators::scopesAreDistinctAndStable()
{
    AnimationSettings once;
    once.loop = QStringLiteral("1 time");
    const QStringList fragments = {
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}})),
        makeAnimationFragment(animationOf({{QStringLiteral("b.gif")}})),
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}, once)),
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif"), QStringLiteral("200")}})),
        makeTypewriterFragment(typewriterWith(QStringLiteral("Hello"))),
        makeTypewriterFragment(typewriterWith(QStringLiteral("Hello!"))),
    };
    QSet<QString> scopes;
    for (const QString& fragment : fragments) {
        const QString scope = scopeOf(fragment);
        QVERIFY2(!scope.isEmpty(), qPrintable(fragment.left(80)));
        scopes.insert(scope);
        // The script finds its own container; it names no id or scope.
        const QString script = fragment.mid(fragment.indexOf(QStringLiteral("<script>")));
        QVERIFY(!script.contains(scope));
        QVERIFY(script.contains(QStringLiteral("(function () {\r\n\"use strict\";")));
        QVERIFY(script.contains(QStringLiteral("document.currentScript")));
    }
    QCOMPARE(scopes.size(), fragments.size());

    // The same input gives the same fragment, byte for byte.
    QCOMPARE(makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}})), fragments.at(0));
    QCOMPARE(makeTypewriterFragment(typewriterWith(QStringLiteral("Hello"))), fragments.at(4));
}

void TestWebPageGenerators::everyRuleIsScoped()
{
    TypewriterSettings typewriter;
    typewriter.text = QStringLiteral("x");
    typewriter.width = QStringLiteral("10");
    AnimationSettings settings;
    settings.width = QStringLiteral("10");
    const QStringList fragments = {
        makeAnimationFragment(
            animationOf({{QStringLiteral("a.gif"), {}, {}, QStringLiteral("x.html")}}, settings)),
        makeTypewriterFragment(typewriter)};
    for (const QString& fragment : fragments) {
        const QString scope = scopeOf(fragment);
        const qsizetype begin = fragment.indexOf(QStringLiteral("<style>\r\n")) + 9;
        const qsizetype end = fragment.indexOf(QStringLiteral("</style>"));
        const QStringList rules =
            fragment.mid(begin, end - begin).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(rules.size() > 2);
        for (const QString& rule : rules) {
            const QString selectors = rule.left(rule.indexOf(u'{'));
            for (const QString& selector : selectors.split(u','))
                QVERIFY2(selector.startsWith(u'.' + scope) &&
                             (selector.size() == scope.size() + 1 ||
                              !selector.at(scope.size() + 1).isLetterOrNumber()),
                         qPrintable(selector));
        }
    }
}

void TestWebPageGenerators::wholePage()
{
    const QString fragment = makeTypewriterFragment(typewriterWith(QStringLiteral("Hi")));
    const QString page = makeHtmlPage(fragment, QStringLiteral("<Typewriter> & co"),
                                      QStringLiteral("file:///tmp/a \"b\"/"));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n"
                                           "<meta charset=\"utf-8\">\r\n")));
    QVERIFY(page.contains(QStringLiteral("<base href=\"file:///tmp/a &quot;b&quot;/\">\r\n")));
    QVERIFY(page.contains(QStringLiteral("<title>&lt;Typewriter&gt; &amp; co</title>\r\n")));
    QVERIFY(page.contains(QStringLiteral("<body>\r\n") + fragment + QStringLiteral("</body>\r\n")));
    QVERIFY(page.endsWith(QStringLiteral("</html>\r\n")));
    QVERIFY(!makeHtmlPage(fragment, QStringLiteral("x")).contains(QStringLiteral("<base")));
}

QTEST_APPLESS_MAIN(TestWebPageGenerators)
#include "tst_webpagegenerators.moc"
