// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The HTML5 fragment generators: escaping of every user value for its place,
// the link and path rules, the player's configuration, scoping and line ends.

#include "snippets/animationsnippet.h"
#include "values/values.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/playerfiles.h"
#include "webpage/typewriterfragment.h"
#include "webpage/webtext.h"
#include "webpagefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using corvanta::test::animationOf;
using corvanta::test::Row;

namespace {

// Every other typewriter setting keeps its default, so a test that uses this helper varies only
// the text.
TypewriterSettings typewriterWith(const QString& text)
{
    TypewriterSettings settings;
    settings.text = text;
    return settings;
}

// An image address or link of the animation's row data, written against
// the previous one: a character saying how many leading characters they
// share, then the rest.
QString grownFrom(const QString& previous, const QString& field)
{
    // The index of a row field's first character in this table is how many leading characters it
    // shares with the previous value. For example, previous "img00001.gif" and field "72.gif" give
    // index 7, so "img0000" + "2.gif" = "img00002.gif".
    static const QString digits =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // An empty field reads as an empty value. For a link, configOf then adds no "link" key, and
    // that empty value becomes the base the next row's link grows from.
    if (field.isEmpty())
        return {};
    // A first character outside the table gives indexOf -1, clamped to 0, so nothing is shared and
    // the rest is taken as written. A count past the previous value's length just takes all of it,
    // since left() never reads past the end.
    return previous.left(std::max<qsizetype>(digits.indexOf(field.at(0)), 0)) + field.mid(1);
}

// The configuration the fragment's script reads. The typewriter's is JSON;
// the animation's is its settings as JSON on one line and one line per row,
// which comes back here as "rows": each row its image address alone when
// it has nothing else, otherwise an object with "src", its look's fields,
// "link" and "alt".
QJsonObject configOf(const QString& fragment)
{
    // The lazy body stops at the first "</script>", so only the configuration block is captured
    // and not the player script after it. DotMatchesEverything lets the body span lines; group 1
    // picks the format and group 2 is the body.
    static const QRegularExpression block(
        QStringLiteral("<script type=\"(application/json|text/plain)\">(.*?)</script>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = block.match(fragment);
    // With no configuration block the result is an empty object, which checkWellFormed treats as a
    // broken fragment.
    if (!match.hasMatch())
        return {};
    QString text = match.captured(2);
    // Fragments end lines with CR LF. Bringing them to LF lets the row lines split on '\n' and
    // keeps CR out of the parsed fields.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The plain-text form is the animation's, whose first line is JSON and whose other lines are
    // rows; the JSON form is the typewriter's whole configuration.
    const bool rows = match.captured(1) == u"text/plain";
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson((rows ? text.section(u'\n', 0, 0) : text).toUtf8(), &error);
    // A parse error also gives an empty object, so malformed configuration fails the same check as
    // an absent one.
    if (error.error != QJsonParseError::NoError)
        return {};
    QJsonObject config = document.object();
    if (!rows)
        return config;
    // A row's second field is an index into this array of looks, which carry the row's non-default
    // fields such as pause, kind and dir.
    const QJsonArray looks = config.value(QStringLiteral("looks")).toArray();
    QJsonArray decoded;
    // Both are declared outside the loop because each row is written against the previous row's
    // values. Image and link each grow from their own previous value, not from each other.
    QString image, link;
    QStringList lines = text.split(u'\n').mid(1);
    // The last row line ends with a line break, which leaves one empty string after the split;
    // dropping it keeps an empty row from being decoded.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        // Fields are split on single blanks, so no field can hold a raw blank. That is why the
        // text alternative comes percent-encoded and is decoded below.
        const QStringList fields = line.split(u' ');
        image = grownFrom(image, fields.at(0));
        // An absent look field means look 0. An index past the array gives an empty object,
        // because QJsonArray::at returns an undefined value there and toObject() of that is empty.
        QJsonObject row = looks.at(fields.value(1, QStringLiteral("0")).toInt()).toObject();
        if (fields.size() > 2) {
            // The link grows only when the row has a third field. A row without one leaves the
            // previous link in place as the base for a later row.
            link = grownFrom(link, fields.at(2));
            if (!link.isEmpty())
                row.insert(QStringLiteral("link"), link);
        }
        if (fields.size() > 3)
            row.insert(QStringLiteral("alt"), QUrl::fromPercentEncoding(fields.at(3).toUtf8()));
        // A row whose look is empty and that has no link or alt is stored as its bare image
        // address, the compact form imagesLinksAndSounds expects. Any other row becomes an object
        // with "src" added.
        if (row.isEmpty())
            decoded.append(image);
        else {
            row.insert(QStringLiteral("src"), image);
            decoded.append(row);
        }
    }
    config.insert(QStringLiteral("rows"), decoded);
    return config;
}

// Row `index` of an animation's configuration with the defaults filled in:
// src, pause, kind, dir, link and sound, and abs/soundAbs.
QJsonObject rowOf(const QString& fragment, int index)
{
    // configOf reparses the whole fragment on each call. An index past the rows gives an undefined
    // value, so the result is an object holding only the defaults.
    const QJsonValue value = configOf(fragment).value(QStringLiteral("rows")).toArray().at(index);
    // A bare string row is the image address alone, so it becomes an object with just "src" before
    // the defaults are added.
    QJsonObject row =
        value.isString() ? QJsonObject{{QStringLiteral("src"), value}} : value.toObject();
    // These match what playerConfiguration expects for a row with an empty pause and transition:
    // pause 100, kind "overwrite", direction "r".
    const QJsonObject defaults = {{QStringLiteral("pause"), 100},
                                  {QStringLiteral("kind"), QStringLiteral("overwrite")},
                                  {QStringLiteral("dir"), QStringLiteral("r")}};
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        // Only keys the row lacks take a default, so a row's own pause, kind or dir always wins.
        if (!row.contains(it.key()))
            row.insert(it.key(), it.value());
    }
    return row;
}

// The markup of what shows: the declarative shadow root, and after it what
// shows before the player runs (the first image, or the whole text).
QString shadowOf(const QString& fragment)
{
    // The shadow root's opening tag is matched with its CR LF. The end is the first "<script
    // type=", the configuration block, so the result holds the shadow root and the markup that
    // shows before the player runs.
    const qsizetype begin = fragment.indexOf(
        QStringLiteral("<template shadowrootmode=\"open\" shadowrootclonable>\r\n"));
    const qsizetype end = fragment.indexOf(QStringLiteral("<script type="));
    // If either marker is absent, or the configuration comes before the template, the result is
    // empty. Any contains() check on it then fails.
    if (begin < 0 || end < begin)
        return {};
    return fragment.mid(begin, end - begin);
}

// The container's style attribute, as the browser reads it.
QString hostStyleOf(const QString& fragment)
{
    // Anchored at the fragment's first tag, so only the container's own style is read. "[^\"]*" is
    // enough because quotes inside the attribute are written as &quot;.
    static const QRegularExpression style(QStringLiteral("^<div [^>]*style=\"([^\"]*)\">"));
    QString text = style.match(fragment).captured(1);
    // &quot; is decoded before &amp;. The other order would turn a written "&amp;quot;" into
    // "&quot;" and then into a quote the browser never sees.
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// What every fragment must be, whatever went into it.
void checkWellFormed(const QString& fragment)
{
    // Every character must be ASCII, every LF must follow a CR, and every CR must come before an
    // LF. So the whole fragment uses CR LF line ends and writes non-ASCII only as escapes.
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
    // Counting is case-insensitive, so an upper-case "<SCRIPT" or "<STYLE" that got through from a
    // user value would still count.
    const auto count = [&](const char* pattern) {
        return fragment.count(
            QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption));
    };
    // Exactly two scripts, the configuration block and the player; one template, one style and no
    // comment opener. A user value that opened or closed any of these would change a count.
    QCOMPARE(count("<script"), 2);
    QCOMPARE(count("</script"), 2);
    QCOMPARE(count("<template"), 1);
    QCOMPARE(count("<style"), 1);
    QCOMPARE(count("</style"), 1);
    QCOMPARE(count("<!--"), 0);
    // Nothing but the tags the generator writes itself: a user value's "<"
    // never reaches the markup raw.
    static const QRegularExpression tag(QStringLiteral("<(/?[a-zA-Z!]+)"));
    // Every tag name in the markup must be one the generators write. "<!" is part of the pattern,
    // so a doctype or comment opener would be flagged too.
    static const QStringList allowed = {
        QStringLiteral("div"),       QStringLiteral("/div"),    QStringLiteral("style"),
        QStringLiteral("/style"),    QStringLiteral("script"),  QStringLiteral("/script"),
        QStringLiteral("img"),       QStringLiteral("a"),       QStringLiteral("/a"),
        QStringLiteral("ul"),        QStringLiteral("/ul"),     QStringLiteral("li"),
        QStringLiteral("/li"),       QStringLiteral("span"),    QStringLiteral("/span"),
        QStringLiteral("button"),    QStringLiteral("/button"), QStringLiteral("template"),
        QStringLiteral("/template"), QStringLiteral("slot"),    QStringLiteral("/slot")};
    // Only the markup before the first script is checked, because the scripts hold JSON and code,
    // not tags. With no script, indexOf gives -1 and left(-1) takes the whole fragment.
    const qsizetype scriptStart = fragment.indexOf(QStringLiteral("<script"));
    const QString markup = fragment.left(scriptStart);
    for (auto it = tag.globalMatch(markup); it.hasNext();) {
        const QString name = it.next().captured(1);
        QVERIFY2(allowed.contains(name), qPrintable(QStringLiteral("unexpected <%1").arg(name)));
    }
    // The configuration must exist and parse; configOf gives an empty object on any failure.
    QVERIFY(!configOf(fragment).isEmpty());
    // The style lives in the shadow root.
    const QString shadow = shadowOf(fragment);
    // The style must sit inside the shadow root's markup, not elsewhere in the fragment.
    QVERIFY(shadow.contains(QStringLiteral("<style>")) &&
            shadow.contains(QStringLiteral("</style>")));
}

QString codePoint(uint value)
{
    // A single UCS-4 code point becomes one or two UTF-16 units, so astral characters from numeric
    // references or CSS escapes come back whole.
    const char32_t c = value;
    return QString::fromUcs4(&c, 1);
}

// Every address the markup and the CSS hand to the browser (href, src,
// url()), read back the way the browser reads them.
QStringList addressesIn(const QString& fragment)
{
    // Captures each href or src value up to its closing quote; the generators write these
    // attributes with double quotes.
    static const QRegularExpression attribute(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    // Only the references the generators write are read: four named ones and decimal numeric ones.
    // Anything else stays as written.
    static const QRegularExpression reference(QStringLiteral("&(amp|lt|gt|quot|#39|#\\d+);"));
    // A url() body is a run of characters other than quote and backslash, or of lower-case
    // hexadecimal escapes ended by one blank, the only form the generators write.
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
            // "#39" and other numeric names go through codePoint after the '#' is dropped. For
            // example, "&#39;" gives 39, an apostrophe, and "&amp;" gives "&".
            decoded += name == u"amp"    ? QStringLiteral("&")
                       : name == u"lt"   ? QStringLiteral("<")
                       : name == u"gt"   ? QStringLiteral(">")
                       : name == u"quot" ? QStringLiteral("\"")
                                         : codePoint(name.mid(1).toUInt());
            last = ref.capturedEnd();
        }
        // Text after the last reference is appended, so a value with no references comes back
        // unchanged.
        addresses << decoded + value.mid(last);
    }
    // The fragment itself holds the shadow style's url() with real quotes. The container's style
    // attribute writes them as &quot;, so its decoded copy is appended to be matched too.
    for (auto it = cssUrl.globalMatch(fragment + hostStyleOf(fragment)); it.hasNext();) {
        QString value = it.next().captured(1);
        QString decoded;
        qsizetype last = 0;
        for (auto escapes = cssEscape.globalMatch(value); escapes.hasNext();) {
            const QRegularExpressionMatch escape = escapes.next();
            decoded += value.mid(last, escape.capturedStart() - last);
            // Each escape is read as hexadecimal. For example, "paper\25 20\25 232\2e gif" gives
            // 0x25 '%' and 0x2e '.', so it reads back as "paper%20%232.gif".
            decoded += codePoint(escape.captured(1).toUInt(nullptr, 16));
            last = escape.capturedEnd();
        }
        addresses << decoded + value.mid(last);
    }
    return addresses;
}

// The addresses the player hands to the browser from its configuration.
QStringList configAddresses(const QString& fragment)
{
    // These are the addresses the player would build. For each row, in this order: the image with
    // the image folder before it unless "abs" is set, the sound with the sound folder unless
    // "soundAbs" is set, then the link as it stands.
    const QJsonObject config = configOf(fragment);
    QStringList addresses;
    const QJsonArray rows = config.value(QStringLiteral("rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rowOf(fragment, i);
        const QString src = row.value(QStringLiteral("src")).toString();
        // A row with an empty src adds no image address, so a dropped name leaves nothing to
        // check.
        if (!src.isEmpty())
            addresses << (row.value(QStringLiteral("abs")).toBool()
                              ? QString()
                              : config.value(QStringLiteral("frameDir")).toString()) +
                             src;
        if (row.contains(QStringLiteral("sound")))
            addresses << (row.value(QStringLiteral("soundAbs")).toBool()
                              ? QString()
                              : config.value(QStringLiteral("soundDir")).toString()) +
                             row.value(QStringLiteral("sound")).toString();
        if (row.contains(QStringLiteral("link")))
            addresses << row.value(QStringLiteral("link")).toString();
    }
    return addresses;
}

// No address in the fragment runs script or loads a document of its own.
void checkAddressesSafe(const QString& fragment)
{
    // Relies on urlScheme, which urlRules covers. A file: address fails here, so fragments with
    // preview folders are not passed to this check.
    for (const QString& address : addressesIn(fragment) + configAddresses(fragment)) {
        const QString scheme = urlScheme(address);
        QVERIFY2(scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"mailto",
                 qPrintable(address));
    }
}

} // namespace

// QTest runs each private slot as a test function, feeding a slot the rows of the slot with the
// same name and a "_data" suffix.
class TestWebPageGenerators : public QObject
{
    Q_OBJECT

private slots:
    // The escaping helpers and the URL and path rules, each tested on its own.
    void escapingFunctions_data();
    void escapingFunctions();
    void urlRules_data();
    void urlRules();
    void joinPath_data();
    void joinPath();

    // Every hostile value in every user field, checked against the fragment's structure and
    // addresses.
    void hostileAnimationValues_data();
    void hostileAnimationValues();
    void hostileTypewriterValues_data();
    void hostileTypewriterValues();

    // How each field of the two generators reaches the markup, the CSS and the player's
    // configuration.
    void imagesLinksAndSounds();
    void textAlternatives_data();
    void textAlternatives();
    void namesBecomeUrlPaths_data();
    void namesBecomeUrlPaths();
    void linksAsWritten_data();
    void linksAsWritten();
    void previewFindsEachRowsFolder();
    void rowsAreCompact();
    void playerConfiguration_data();
    void playerConfiguration();
    void loopTimes_data();
    void loopTimes();
    void sizes_data();
    void sizes();
    void typewriterStyleAndText();
    void genericFamilyFollowsTheFont_data();
    void genericFamilyFollowsTheFont();

    // Character references the user typed are read before use, each field in its own way.
    void referencesReadAsTheAppletReadsThem_data();
    void referencesReadAsTheAppletReadsThem();

    // The fragment as a whole: determinism, self-containment, the page around it, and the players'
    // size.
    void fragmentsAreStableAndSelfContained();
    void wholePage();
    void playersShipCompact();
};

void TestWebPageGenerators::escapingFunctions_data()
{
    // The context column names the escaping helper; the test slot dispatches on it, and any name
    // that is not text, attribute or css goes to jsString.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text markup") << "text"
                                 << "a<b>&c"
                                 << "a&lt;b&gt;&amp;c";
    QTest::newRow("text keeps quotes") << "text"
                                       << "\"it's\""
                                       << "\"it's\"";
    // CR LF, lone CR and lone LF each become one &#10;, so text keeps its line breaks without raw
    // line feeds.
    QTest::newRow("text line breaks") << "text"
                                      << "a\r\nb\rc\nd"
                                      << "a&#10;b&#10;c&#10;d";
    // Non-ASCII becomes decimal references. The astral character is one reference for its whole
    // code point, not two for its surrogates.
    QTest::newRow("text non-ASCII")
        << "text" << QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80") << "caf&#233; &#128512;";
    // A lone surrogate, which UTF-8 cannot hold, becomes the replacement character, written in
    // decimal.
    QTest::newRow("text lone surrogate") << "text" << QString(QChar(0xD800)) << "&#65533;";
    // NUL also becomes the replacement character, but written as a hexadecimal reference.
    QTest::newRow("text NUL") << "text" << QString(QChar(0)) << "&#xFFFD;";
    QTest::newRow("attribute quotes") << "attribute"
                                      << "\"'><x"
                                      << "&quot;&#39;&gt;&lt;x";
    QTest::newRow("attribute tab") << "attribute"
                                   << "a\tb"
                                   << "a&#9;b";
    // CSS values come back inside double quotes, so a font name with blanks stays one string.
    QTest::newRow("css plain") << "css"
                               << "Times New Roman"
                               << "\"Times New Roman\"";
    // CSS escapes are lower-case hexadecimal ended by one blank. For example, '"' is "\22 " and
    // '}' is "\7d ", so none of the breakout characters survives raw.
    QTest::newRow("css breakout") << "css"
                                  << "\"}</style>"
                                  << "\"\\22 \\7d \\3c \\2f style\\3e \"";
    QTest::newRow("css backslash") << "css"
                                   << "a\\"
                                   << "\"a\\5c \"";
    // CR LF becomes a single escape "\a ", not two.
    QTest::newRow("css line break") << "css"
                                    << "a\r\nb"
                                    << "\"a\\a b\"";
    // CSS escapes the astral character as one code point, 1f600, unlike the JavaScript form below.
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
    // As in text, CR LF and lone CR both become one "\n".
    QTest::newRow("js line breaks") << "js"
                                    << "a\r\nb\rc"
                                    << "\"a\\nb\\nc\"";
    // The two line and paragraph separators are escaped, since older JavaScript parsers treat them
    // as line ends inside a string.
    QTest::newRow("js separators")
        << "js" << QString(QChar(0x2028)) + QChar(0x2029) << "\"\\u2028\\u2029\"";
    // JavaScript has no code-point escape in this form, so the astral character is written as its
    // two surrogates in lower-case hexadecimal.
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
    // QJsonDocument parses only an array or object at the top, so the literal is wrapped in
    // brackets. Reading it back proves it is valid JSON with nothing lost.
    if (context == u"js") {
        // Whatever went in, the literal is JSON that reads back as the input
        // with its line breaks made "\n".
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray("[") + actual.toUtf8() + "]");
        QString back = input;
        // CR LF is replaced before lone CR; the other order would turn CR LF into two line feeds.
        back.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QCOMPARE(document.array().at(0).toString(), back);
    }
}

void TestWebPageGenerators::urlRules_data()
{
    // scheme is what urlScheme returns, lower-cased; link and resource are whether the address may
    // be a link or an image or sound address.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("resource");

    QTest::newRow("empty") << ""
                           << "" << false << false;
    // The text "null" counts as no address for both uses.
    QTest::newRow("null") << "null"
                          << "" << false << false;
    QTest::newRow("http") << "http://example.com/"
                          << "http" << true << true;
    QTest::newRow("https upper case") << "HTTPS://example.com/"
                                      << "https" << true << true;
    // mailto is allowed as a link but not as an image or sound address.
    QTest::newRow("mailto") << "mailto:me@example.com"
                            << "mailto" << true << false;
    QTest::newRow("relative file") << "next.html"
                                   << "" << true << true;
    QTest::newRow("relative folder") << "../pages/a.html"
                                     << "" << true << true;
    // A scheme-relative address has no scheme and is allowed for both uses.
    QTest::newRow("scheme relative") << "//example.com/a.gif"
                                     << "" << true << true;
    // A colon after a slash, or after a character no scheme may hold, starts no scheme.
    QTest::newRow("colon after slash") << "pics/a:b.gif"
                                       << "" << true << true;
    QTest::newRow("colon after bad scheme") << "a b:c"
                                            << "" << true << true;
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "javascript" << false << false;
    QTest::newRow("javascript mixed case") << "JaVaScRiPt:alert(1)"
                                           << "javascript" << false << false;
    // Leading blanks and control characters are skipped, and tabs and line breaks inside the
    // scheme are removed, before the scheme is read.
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
    // urlScheme is compared only for real addresses; the empty and "null" rows check just the two
    // rules.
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

    // One slash goes between folder and name unless the folder is empty or already ends in '/'. A
    // backslash does not count as a slash, a blank folder is kept as it is, and an empty name
    // leaves the trailing slash.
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

    // Each value tries a different way out: an attribute quote, the script end, an event handler,
    // a script address, a comment opener, the JavaScript line separators, the style end, and mixed
    // line breaks.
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
    // Every value goes into every field, giving rows named like "pause 3": eight values for each
    // of ten fields.
    for (const QString& field : fields) {
        for (int i = 0; i < values.size(); ++i)
            QTest::addRow("%s %d", qPrintable(field), i) << field << values[i];
    }
}

void TestWebPageGenerators::hostileAnimationValues()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    // The row starts with a link and a sound, so a hostile value in another field meets output
    // that already holds an href and a sound address.
    Row row{QStringLiteral("a.gif"), QString(), QString(), QStringLiteral("http://example.com/"),
            QStringLiteral("ding.au")};
    AnimationSettings settings;
    // Width and height start as valid sizes, so a hostile value affects only the field under test.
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

    // A second, plain row gives the compact row format a row to grow from after the hostile one.
    const QString fragment =
        makeAnimationFragment(animationOf({row, {QStringLiteral("b.gif")}}, settings));
    checkWellFormed(fragment);
    checkAddressesSafe(fragment);
    // A name reaches the player intact, as a URL path, or not at all.
    QCOMPARE(configOf(fragment).value(QStringLiteral("rows")).toArray().size(), 2);
    const QJsonObject first = rowOf(fragment, 0);
    // A hostile image or sound name is either dropped, or it reaches the player as a
    // percent-encoded path that decodes to exactly what was typed.
    if (field == u"sound" || field == u"frame") {
        const QJsonValue name =
            first.value(field == u"sound" ? QStringLiteral("sound") : QStringLiteral("src"));
        QVERIFY(name.isUndefined() || name.toString().isEmpty() ||
                QUrl::fromPercentEncoding(name.toString().toUtf8()) == value);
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
    // Six values for each of ten fields, named like "speed 2".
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
    // A pointer to the field under test lets one assignment set it; any unlisted name falls
    // through to speed.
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
        // The configuration holds the text with CR LF and lone CR as LF.
        expected.replace(QRegularExpression(QStringLiteral("\r\n?")), QStringLiteral("\n"));
        // The applet gets the text with its references read, and so does the
        // fragment.
        expected.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QCOMPARE(configOf(fragment).value(QStringLiteral("text")).toString(), expected);
    }
}

void TestWebPageGenerators::textAlternatives_data()
{
    QTest::addColumn<QString>("alt");
    // The attribute column is the alt value escaped for a double-quoted attribute, quotes and
    // apostrophes included.
    QTest::addColumn<QString>("attribute"); // as the first image's alt attribute holds it

    QTest::newRow("words") << "A red kite"
                           << "A red kite";
    QTest::newRow("markup characters")
        << "<b>\"Tom\" & 'Jerry'</b>"
        << "&lt;b&gt;&quot;Tom&quot; &amp; &#39;Jerry&#39;&lt;/b&gt;";
    QTest::newRow("end of the data block")
        << "</script><script>alert(1)</script>"
        << "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;";
    QTest::newRow("percent and blanks") << "100% sure,  twice"
                                        << "100% sure,  twice";
    // Unlike the other fields, a text alternative's "&" is never read as a reference: "&amp;copy;"
    // comes out with its own '&' escaped.
    QTest::newRow("no character reference is read") << "&amp;copy;"
                                                    << "&amp;amp;copy;";
    // Non-ASCII becomes decimal references, the astral character as one reference.
    QTest::newRow("non-ASCII") << QStringLiteral("\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \U0001F985")
                               << "&#917;&#955;&#955;&#940;&#948;&#945; &#129413;";
}

// Each image's text alternative goes with it: on the first image's markup
// (which then is no longer hidden from screen readers, nor its link named
// after the file) and in the rows the player reads, whatever it holds; the
// applet snippet never hears of it.
void TestWebPageGenerators::textAlternatives()
{
    QFETCH(QString, alt);
    QFETCH(QString, attribute);

    // The first image is checked both as a bare image and as the content of a link; either way its
    // alt must be written.
    for (const bool linked : {false, true}) {
        QVector<Row> rows{Row(QStringLiteral("a.gif")), Row(QStringLiteral("b.gif")),
                          Row(QStringLiteral("c.gif"))};
        // Rows 0 and 2 carry the alternative and only row 1 has a link. Row 2's link must then not
        // be grown from row 1's by mistake.
        rows[0].alt = alt;
        rows[2].alt = alt;
        rows[1].url = QStringLiteral("second.html");
        if (linked)
            rows[0].url = QStringLiteral("first.html");
        const Animation animation = animationOf(rows);
        const QString fragment = makeAnimationFragment(animation);
        checkWellFormed(fragment);
        const QString image = QStringLiteral("<img src=\"a.gif\" alt=\"") + attribute + u'"';
        QVERIFY2(shadowOf(fragment).contains(image), qPrintable(shadowOf(fragment)));
        QVERIFY(!shadowOf(fragment).contains(QStringLiteral("aria-hidden")));
        QVERIFY(!shadowOf(fragment).contains(QStringLiteral("aria-label=\"Image 1")));
        for (const int row : {0, 2})
            QCOMPARE(rowOf(fragment, row).value(QStringLiteral("alt")).toString(), alt);
        // Row 1 had no alternative, and none may carry over from row 0.
        QVERIFY(!rowOf(fragment, 1).contains(QStringLiteral("alt")));
        // The link of the row after a text alternative without a link
        // still reads whole.
        QCOMPARE(rowOf(fragment, 1).value(QStringLiteral("link")).toString(),
                 QStringLiteral("second.html"));
        QVERIFY(!rowOf(fragment, 2).contains(QStringLiteral("link")) ||
                rowOf(fragment, 2).value(QStringLiteral("link")).toString().isEmpty());

        QVector<Row> plainRows = rows;
        for (Row& row : plainRows)
            row.alt.clear();
        // The snippet with the alternatives set must equal the one with them cleared, byte for
        // byte.
        QCOMPARE(makeAnimationSnippet(animation), makeAnimationSnippet(animationOf(plainRows)));
    }
    // Without a text alternative the first image is decorative.
    const QString plain = makeAnimationFragment(animationOf({Row(QStringLiteral("a.gif"))}));
    // Without an alternative, the first image is hidden from screen readers and has an empty alt.
    QVERIFY(shadowOf(plain).contains(QStringLiteral(
        "<div class=\"frame on still\" aria-hidden=\"true\" style=\"all:initial!important\">"
        "<img src=\"a.gif\" alt=\"\" ")));
}

void TestWebPageGenerators::imagesLinksAndSounds()
{
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("images");
    settings.soundDir = QStringLiteral("sounds/");
    // Six rows: an address with a query and a sound, the text "null" for both, a script link, a
    // mailto link, a relative link, and an image given by its own address.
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
            {QStringLiteral("http://example.com/f.gif")},
        },
        settings));
    checkWellFormed(fragment);
    checkAddressesSafe(fragment);

    // Only the first image is markup: a link with its name, the one tab
    // stop among the images.
    const QString shadow = shadowOf(fragment);
    // The link's '&' is written as &amp;. With no alternative, the link is named "Image 1:" and
    // the file name, and the image joins the folder with one slash, giving "images/a.gif".
    QVERIFY(shadow.contains(QStringLiteral(
        "<a class=\"frame on still\" href=\"http://example.com/a?x=1&amp;y=2\" "
        "aria-label=\"Image 1: a.gif\" style=\"all:initial!important\"><img src=\"images/a.gif\" "
        "alt=\"\" style=\"all:initial!important;display:block!important\"></a>")));
    // Only the first image is markup; the player builds the others from the rows.
    QCOMPARE(shadow.count(QStringLiteral("<img")), 1);
    QVERIFY(!fragment.contains(QStringLiteral("tabindex=\"-1\"")));

    // The rest are compact rows: the name alone where all else is default.
    const QJsonObject config = configOf(fragment);
    // The image folder gains a trailing slash so the player can put it straight before each name;
    // the sound folder already ends in one.
    QCOMPARE(config.value(QStringLiteral("frameDir")).toString(), QStringLiteral("images/"));
    QCOMPARE(config.value(QStringLiteral("soundDir")).toString(), QStringLiteral("sounds/"));
    const QJsonArray rows = config.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 6);
    // Row 1's "null" link and sound are dropped, so it falls back to the bare-name form.
    QCOMPARE(rows.at(1).toString(), QStringLiteral("b.gif"));
    QCOMPARE(rows.at(2).toString(), QStringLiteral("c.gif")); // the script link is dropped
    QCOMPARE(rowOf(fragment, 0).value(QStringLiteral("sound")).toString(),
             QStringLiteral("ding.au"));
    QCOMPARE(rowOf(fragment, 3).value(QStringLiteral("link")).toString(),
             QStringLiteral("mailto:me@example.com"));
    QCOMPARE(rowOf(fragment, 4).value(QStringLiteral("link")).toString(),
             QStringLiteral("next.html"));
    // An image named by its own address ignores the folder.
    QCOMPARE(rows.at(5).toObject(),
             (QJsonObject{{QStringLiteral("src"), QStringLiteral("http://example.com/f.gif")},
                          {QStringLiteral("abs"), true}}));
}

void TestWebPageGenerators::namesBecomeUrlPaths_data()
{
    // address is what resourceAddress returns for the folder and name; src is the same address
    // written as the first image's attribute.
    QTest::addColumn<QString>("frameDir");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("address");
    // The first image's src attribute as the fragment writes it.
    QTest::addColumn<QString>("src");

    QTest::newRow("plain") << ""
                           << "a.gif"
                           << "a.gif"
                           << "a.gif";
    QTest::newRow("blank and hash") << ""
                                    << "photo #1.gif"
                                    << "photo%20%231.gif"
                                    << "photo%20%231.gif";
    QTest::newRow("question mark") << ""
                                   << "what?.gif"
                                   << "what%3F.gif"
                                   << "what%3F.gif";
    // No escape in a name is taken as one: "%25" is encoded again to "%2525".
    QTest::newRow("escape-like name") << ""
                                      << "50%25.gif"
                                      << "50%2525.gif"
                                      << "50%2525.gif";
    QTest::newRow("percent") << ""
                             << "100%.gif"
                             << "100%25.gif"
                             << "100%25.gif";
    QTest::newRow("UTF-8") << "" << QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80.gif")
                           << "caf%C3%A9%20%F0%9F%98%80.gif"
                           << "caf%C3%A9%20%F0%9F%98%80.gif";
    QTest::newRow("reserved") << ""
                              << "a&b=c;d,e+f@g!h'(i)*.gif"
                              << "a%26b%3Dc%3Bd%2Ce%2Bf%40g%21h%27%28i%29%2A.gif"
                              << "a%26b%3Dc%3Bd%2Ce%2Bf%40g%21h%27%28i%29%2A.gif";
    QTest::newRow("colon is no scheme") << ""
                                        << "javascript:alert(1)"
                                        << "javascript%3Aalert%281%29"
                                        << "javascript%3Aalert%281%29";
    // A slash in a name is kept, so a name can reach into a sub-folder.
    QTest::newRow("sub-folder") << ""
                                << "pics/a b.gif"
                                << "pics/a%20b.gif"
                                << "pics/a%20b.gif";
    // A folder that is an absolute address is kept as written, query and all. The attribute
    // differs only in its '&' being written as &amp;.
    QTest::newRow("folder kept as written") << "http://example.com/my%20pics/?v=1&x"
                                            << "a b.gif"
                                            << "http://example.com/my%20pics/?v=1&x/a%20b.gif"
                                            << "http://example.com/my%20pics/?v=1&amp;x/a%20b.gif";
    // Leading and trailing blanks of the folder are dropped. Inside, blanks, quotes, '%' and
    // non-ASCII are encoded.
    QTest::newRow("folder encoded where it must")
        << QString::fromUtf8(" my pics/caf\xc3\xa9 \"x\" 100%\t") << "a.gif"
        << "my%20pics/caf%C3%A9%20%22x%22%20100%25/a.gif"
        << "my%20pics/caf%C3%A9%20%22x%22%20100%25/a.gif";
    // A folder that is no URL is a path, encoded as the names are: its "#"
    // or "?" would otherwise end the path and lose every address.
    QTest::newRow("folder with hash") << "dir#2"
                                      << "my photo.gif"
                                      << "dir%232/my%20photo.gif"
                                      << "dir%232/my%20photo.gif";
    QTest::newRow("folder with question mark") << "what?/x"
                                               << "a.gif"
                                               << "what%3F/x/a.gif"
                                               << "what%3F/x/a.gif";
    // A plain folder's "%20" is re-encoded like a name's, so the folder reads as typed.
    QTest::newRow("folder with escape-like text") << "../my%20pics/"
                                                  << "a.gif"
                                                  << "../my%2520pics/a.gif"
                                                  << "../my%2520pics/a.gif";
    QTest::newRow("folder with reserved characters") << "/a&b=c;d@e+f[1]"
                                                     << "g.gif"
                                                     << "/a%26b%3Dc%3Bd%40e%2Bf%5B1%5D/g.gif"
                                                     << "/a%26b%3Dc%3Bd%40e%2Bf%5B1%5D/g.gif";
    QTest::newRow("non-ASCII folder") << QString::fromUtf8("Fotos/Caf\xc3\xa9 2") << "b.gif"
                                      << "Fotos/Caf%C3%A9%202/b.gif"
                                      << "Fotos/Caf%C3%A9%202/b.gif";
    // In a URL folder only non-ASCII is encoded; its '#' stays.
    QTest::newRow("URL folder with hash")
        << QString::fromUtf8("https://example.com/caf\xc3\xa9#2") << "a.gif"
        << "https://example.com/caf%C3%A9#2/a.gif"
        << "https://example.com/caf%C3%A9#2/a.gif";
    // A script address as folder drops the address entirely, as does a name of "null".
    QTest::newRow("script folder") << "javascript:alert(1)//"
                                   << "a.gif"
                                   << ""
                                   << "";
    QTest::newRow("absolute name") << "images"
                                   << "https://example.com/a b.gif"
                                   << "https://example.com/a%20b.gif"
                                   << "https://example.com/a%20b.gif";
    QTest::newRow("null") << "images"
                          << "null"
                          << ""
                          << "";
}

void TestWebPageGenerators::namesBecomeUrlPaths()
{
    QFETCH(QString, frameDir);
    QFETCH(QString, frame);
    QFETCH(QString, address);
    QFETCH(QString, src);
    // resourceAddress alone first; the same case is then checked through the fragment.
    QCOMPARE(resourceAddress(frameDir, frame), address);

    // The fragment: the first image's src and the player's row agree.
    AnimationSettings settings;
    settings.frameDir = frameDir;
    // The sound folder equals the image folder and the sound name equals the image name, so the
    // sound's address must equal the image's.
    settings.soundDir = frameDir;
    const QString fragment =
        makeAnimationFragment(animationOf({{frame, {}, {}, {}, frame}, {frame}}, settings));
    checkAddressesSafe(fragment);
    const QStringList fromConfig = configAddresses(fragment);
    // When the address is dropped, the markup has no src at all and the config yields no address.
    if (address.isEmpty()) {
        QVERIFY(!shadowOf(fragment).contains(QStringLiteral(" src=")));
        QVERIFY2(fromConfig.isEmpty(), qPrintable(fromConfig.join(u' ')));
    } else {
        QVERIFY(shadowOf(fragment).contains(QStringLiteral("<img src=\"") + src + u'"'));
        QCOMPARE(fromConfig, (QStringList{address, address, address}));
    }
}

void TestWebPageGenerators::linksAsWritten_data()
{
    // written is what urlAsWritten returns; href is that as the link's attribute.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("written");
    // The link's href attribute as the fragment writes it.
    QTest::addColumn<QString>("href");

    // An escape that is already valid, "%20", is kept, and '#' stays as a fragment.
    QTest::newRow("plain") << "http://example.com/a?b=1&c=%20#top"
                           << "http://example.com/a?b=1&c=%20#top"
                           << "http://example.com/a?b=1&amp;c=%20#top";
    QTest::newRow("blank inside") << "next page.html"
                                  << "next%20page.html"
                                  << "next%20page.html";
    // Blanks and tabs around a link are dropped.
    QTest::newRow("blanks around") << "  next.html\t"
                                   << "next.html"
                                   << "next.html";
    QTest::newRow("non-ASCII") << QString::fromUtf8("http://example.com/\xc3\xa9")
                               << "http://example.com/%C3%A9"
                               << "http://example.com/%C3%A9";
    // A '%' without two hexadecimal digits after it is encoded to "%25", including the one near
    // the end before a single digit.
    QTest::newRow("lone percent") << "a%zz%4"
                                  << "a%25zz%254"
                                  << "a%25zz%254";
    QTest::newRow("not URL characters") << "a\"<>\\^`{|}b"
                                        << "a%22%3C%3E%5C%5E%60%7B%7C%7Db"
                                        << "a%22%3C%3E%5C%5E%60%7B%7C%7Db";
}

void TestWebPageGenerators::linksAsWritten()
{
    QFETCH(QString, url);
    QFETCH(QString, written);
    QFETCH(QString, href);
    QCOMPARE(urlAsWritten(url), written);
    const QString fragment =
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif"), {}, {}, url}}));
    // Beyond urlAsWritten, the attribute escapes only what an attribute needs, such as '&'.
    QVERIFY(shadowOf(fragment).contains(QStringLiteral("href=\"") + href + u'"'));
}

void TestWebPageGenerators::previewFindsEachRowsFolder()
{
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("images");
    settings.soundDir = QStringLiteral("snd");
    const Animation animation =
        animationOf({{QStringLiteral("a #1.gif"), {}, {}, {}, QStringLiteral("a.au")},
                     {QStringLiteral("b.gif")},
                     {QStringLiteral("c.gif")},
                     {QStringLiteral("http://example.com/d.gif")}},
                    settings);
    AnimationFragmentOptions preview;
    // One preview folder per row. The empty one sends row 2 back to the saved image folder, and
    // row 3's folder is ignored because its image is an absolute address.
    preview.previewImageFolders = {QStringLiteral("/home/u/pics one"), QStringLiteral("/tmp/b"),
                                   QString(), QStringLiteral("/tmp/b")};
    // Only row 0 has a sound folder entry, and only row 0 has a sound.
    preview.previewSoundFolders = {QStringLiteral("/home/u/sounds")};
    const QString fragment = makeAnimationFragment(animation, preview);
    checkWellFormed(fragment);
    // A preview folder becomes a file: address with blanks and '#' percent-encoded.
    QVERIFY(shadowOf(fragment).contains(
        QStringLiteral("<img src=\"file:///home/u/pics%20one/a%20%231.gif\"")));
    // In configAddresses order: row 0's image and sound, then the images of rows 1 to 3. Row 2
    // uses "images/" and row 3 its own address.
    QCOMPARE(configAddresses(fragment),
             (QStringList{QStringLiteral("file:///home/u/pics%20one/a%20%231.gif"),
                          QStringLiteral("file:///home/u/sounds/a.au"),
                          QStringLiteral("file:///tmp/b/b.gif"), QStringLiteral("images/c.gif"),
                          QStringLiteral("http://example.com/d.gif")}));
    // Without the option nothing of the preview's folders is written.
    const QString saved = makeAnimationFragment(animation);
    // The saved fragment holds no preview folder and no file: address.
    QVERIFY(!saved.contains(QStringLiteral("file:")));
    QVERIFY(!saved.contains(QStringLiteral("/tmp/")));
}

void TestWebPageGenerators::rowsAreCompact()
{
    // Per row only what differs from the defaults: at most twice the applet
    // snippet's bytes per row, for plain rows and for rows with properties.
    const auto rowsOf = [](int count, bool withProperties) {
        // Names are padded to five digits, such as "img00042.gif", so each row's name has the same
        // length and shares a long prefix with the one before.
        QVector<Row> rows;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("img%1.gif").arg(i, 5, 10, QLatin1Char('0'));
            // With properties, every fourth row gets a pause, a transition, a link and a sound.
            if (withProperties && i % 4 == 0)
                rows.append(Row(name, QStringLiteral("250"), QStringLiteral("slidein(3)"),
                                QStringLiteral("page%1.html").arg(i), QStringLiteral("ding.au")));
            else
                rows.append(Row(name));
        }
        AnimationSettings settings;
        settings.width = QStringLiteral("320");
        settings.height = QStringLiteral("200");
        settings.frameDir = QStringLiteral("images");
        return animationOf(rows, settings);
    };
    for (bool withProperties : {false, true}) {
        const Animation small = rowsOf(10, withProperties);
        const Animation large = rowsOf(1010, withProperties);
        // The size difference between 1010 and 10 rows, over the 1000 extra rows, cancels the
        // fixed cost of the player and markup and leaves the cost per row.
        const double fragmentPerRow =
            double(makeAnimationFragment(large).size() - makeAnimationFragment(small).size()) /
            1000;
        const double snippetPerRow =
            double(makeAnimationSnippet(large).size() - makeAnimationSnippet(small).size()) / 1000;
        QVERIFY2(fragmentPerRow <= 2 * snippetPerRow,
                 qPrintable(QStringLiteral("%1 bytes per row, the snippet %2")
                                .arg(fragmentPerRow)
                                .arg(snippetPerRow)));
        // The markup holds one image whatever the number of rows.
        QCOMPARE(shadowOf(makeAnimationFragment(large)).count(QStringLiteral("<img")), 1);
    }
}

void TestWebPageGenerators::playerConfiguration_data()
{
    // playedPause, kind and direction are what the player reads for a single row with that pause
    // and transition.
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
    // Blanks inside the number are skipped and the text after it is ignored, so " 3 0 0ms" reads
    // as 300.
    QTest::newRow("blanks in number") << " 3 0 0ms"
                                      << "scroll(r)" << 300 << "scroll"
                                      << "r";
    QTest::newRow("fraction rounds") << "99.6"
                                     << "expand(5)" << 100 << "expand"
                                     << "5";
    // "&H" starts a hexadecimal number, so "&H10" is 16.
    QTest::newRow("hexadecimal") << "&H10"
                                 << "shrink(1)" << 16 << "shrink"
                                 << "1";
    // -1 and -2 are kept as they are; any other negative pause becomes 0, as does text.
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
    // A pause past the int range is clamped to its largest value, 2147483647, and a transition of
    // "null" falls back to "overwrite".
    QTest::newRow("longer than a timer") << "1e12"
                                         << "null" << 2147483647 << "overwrite"
                                         << "r";
    // "Random" is the only mixed-case transition that counts as a kind; it becomes "random".
    QTest::newRow("Random") << ""
                            << "Random" << 100 << "random"
                            << "r";
    QTest::newRow("random code") << ""
                                 << "random(r)" << 100 << "random"
                                 << "r";
    // A kind without a direction, or with one not recognized, plays in direction "r".
    QTest::newRow("kind without direction") << ""
                                            << "slidein" << 100 << "slidein"
                                            << "r";
    QTest::newRow("bad direction") << ""
                                   << "slidein(x)" << 100 << "slidein"
                                   << "r";
    // Other kinds are lower case only, so "SlideIn" and unknown kinds fall back to "overwrite".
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
    const QJsonObject frame = rowOf(fragment, 0);
    // JSON numbers read back as doubles, so the expected pause is compared as one.
    QCOMPARE(frame.value(QStringLiteral("pause")).toDouble(), double(playedPause));
    QCOMPARE(frame.value(QStringLiteral("kind")).toString(), kind);
    QCOMPARE(frame.value(QStringLiteral("dir")).toString(), direction);
}

void TestWebPageGenerators::loopTimes_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<int>("times");

    // The loop count is read from the first two characters: "125" gives 12, "1 time" gives 1, and
    // negative or non-numeric text gives 0.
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
    const QString animation =
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}, settings));
    // toInt(-1) makes an absent "loops" fail, so even a count of 0 must be written.
    QCOMPARE(configOf(animation).value(QStringLiteral("loops")).toInt(-1), times);
    TypewriterSettings typewriter;
    typewriter.text = QStringLiteral("x");
    typewriter.loop = loop;
    // The typewriter reads the same loop text the same way.
    QCOMPARE(configOf(makeTypewriterFragment(typewriter)).value(QStringLiteral("loops")).toInt(-1),
             times);
}

void TestWebPageGenerators::sizes_data()
{
    // css is what cssLength returns for the typed size; accepted is whether webSizeProblem finds
    // no problem with it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("css");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("pixels") << "320"
                            << "320px" << true;
    QTest::newRow("fraction rounds") << "200.4"
                                     << "200px" << true;
    QTest::newRow("blanks around") << " 320 "
                                   << "320px" << true;
    QTest::newRow("percent") << "50%"
                             << "50%" << true;
    QTest::newRow("percent with blanks") << " 50 % "
                                         << "50%" << true;
    QTest::newRow("fractional percent") << "12.5%"
                                        << "12.5%" << true;
    // A percentage is clamped to 1000%, while fractions are kept. Pixel sizes round to whole
    // numbers.
    QTest::newRow("huge percent") << "5000%"
                                  << "1000%" << true;
    // Zero and empty are accepted but add no CSS length, so the box keeps its natural size.
    QTest::newRow("zero") << "0"
                          << "" << true;
    QTest::newRow("zero percent") << "0%"
                                  << "" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
    // cssLength still turns "320px" and "3 2" into lengths, but webSizeProblem rejects both as
    // typed.
    QTest::newRow("unit") << "320px"
                          << "320px" << false;
    QTest::newRow("text") << "abc"
                          << "" << false;
    QTest::newRow("negative") << "-5"
                              << "" << false;
    QTest::newRow("percent first") << "%50"
                                   << "" << false;
    QTest::newRow("two numbers") << "3 2"
                                 << "32px" << false;
}

void TestWebPageGenerators::sizes()
{
    QFETCH(QString, typed);
    QFETCH(QString, css);
    QFETCH(bool, accepted);
    QCOMPARE(cssLength(typed), css);
    // The typed size is tried as width and as height, each time with the other one valid.
    const QString widthProblem = webSizeProblem(typed, QStringLiteral("60"));
    const QString heightProblem = webSizeProblem(QStringLiteral("50%"), typed);
    QCOMPARE(widthProblem.isEmpty(), accepted);
    QCOMPARE(heightProblem.isEmpty(), accepted);
    if (!accepted) {
        // The width message is compared whole; the height check needs only its opening words.
        QCOMPARE(widthProblem, QStringLiteral("The Applet Width \"%1\" is neither a number of "
                                              "pixels (such as 320) nor a percentage (such as "
                                              "50%).")
                                   .arg(typed));
        QVERIFY(heightProblem.startsWith(QStringLiteral("The Applet Height \"")));
    }

    // Both fragments size their box with it.
    AnimationSettings settings;
    settings.width = typed;
    settings.height = QStringLiteral("50%");
    const QString animation =
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}}, settings));
    TypewriterSettings typewriter;
    typewriter.text = QStringLiteral("x");
    typewriter.width = typed;
    const QString typewriterFragment = makeTypewriterFragment(typewriter);
    // With no length, the animation's style ends with the height rule and holds no width rule, and
    // the typewriter has no width rule at all.
    if (css.isEmpty()) {
        QVERIFY(hostStyleOf(animation).endsWith(QStringLiteral("!important;height:50%!important")));
        QVERIFY(!hostStyleOf(animation).contains(QStringLiteral(";width:")));
        QVERIFY(!typewriterFragment.contains(
            QRegularExpression(QStringLiteral("width:[^;]*!important"))));
    } else {
        // The width comes just before the height in the animation and last in the typewriter.
        QVERIFY(hostStyleOf(animation).endsWith(QStringLiteral(";width:") + css +
                                                QStringLiteral("!important;height:50%!important")));
        QVERIFY(hostStyleOf(typewriterFragment)
                    .endsWith(QStringLiteral(";width:") + css + QStringLiteral("!important")));
    }
}

void TestWebPageGenerators::typewriterStyleAndText()
{
    TypewriterSettings settings;
    settings.text = QStringLiteral("Line one\r\nLine <two> & three");
    settings.fontName = QStringLiteral("Courier New");
    settings.fontSize = QStringLiteral("10.5");
    settings.textColour = QStringLiteral("White  -               255,255,255");
    settings.backgroundColour = QStringLiteral("12, 34,56");
    settings.backgroundImage = QStringLiteral("paper #2.gif");
    settings.width = QStringLiteral("400");
    settings.height = QStringLiteral("60");
    settings.speed = QStringLiteral("50");
    settings.loop = QStringLiteral("3 times");
    TypewriterFragmentOptions options;
    options.genericFamily = GenericFontFamily::Monospace;
    const QString fragment = makeTypewriterFragment(settings, options);
    checkWellFormed(fragment);

    // The font name is quoted and followed by the generic family. The colour comes from the three
    // numbers after the dash, blanks are dropped from the background colour, and the image name is
    // percent-encoded and then CSS-escaped: "paper #2.gif" becomes "paper%20%232.gif" and then
    // "paper\25 20\25 232\2e gif".
    QVERIFY(hostStyleOf(fragment).endsWith(
        QStringLiteral(";font-family:\"Courier New\",monospace!important;"
                       "font-size:10.5px!important;color:rgb(255,255,255)!important;"
                       "background-color:rgb(12,34,56)!important;"
                       "background-image:url(\"paper\\25 20\\25 232\\2e gif\")!important;"
                       "background-repeat:no-repeat!important;background-position:0 0!important;"
                       "width:400px!important;height:60px!important")));
    // Read the way the browser reads it, the background image is the percent-encoded path.
    QVERIFY(addressesIn(fragment).contains(QStringLiteral("paper%20%232.gif")));
    // The whole text shows before the script runs, in its own direction;
    // the script fills the copy for screen readers and the one it types
    // out, both in the text's direction too.
    const QString escaped = QStringLiteral("Line one&#10;Line &lt;two&gt; &amp; three");
    QVERIFY(
        fragment.contains(QStringLiteral("<div class=\"still\" dir=\"auto\" style=\"") +
                          QStringLiteral("all:unset!important;white-space:pre-wrap!important\">") +
                          escaped + QStringLiteral("</div>")));
    // The escaped text appears once, only in the fallback markup; the script fills the other
    // copies from the configuration.
    QCOMPARE(fragment.count(escaped), 1);
    QVERIFY(fragment.contains(QStringLiteral(
        "<span class=\"sr\" dir=\"auto\"></span><div class=\"view\" dir=\"auto\" "
        "aria-hidden=\"true\"><span class=\"typed\"></span><span class=\"rest\"></span></div>")));
    QVERIFY(fragment.contains(QStringLiteral(
        "<button type=\"button\" class=\"toggle\" aria-label=\"Pause typing\" hidden></button>")));
    const QJsonObject config = configOf(fragment);
    // The configuration holds the raw text with its CR LF made LF.
    QCOMPARE(config.value(QStringLiteral("text")).toString(),
             QStringLiteral("Line one\nLine <two> & three"));
    QCOMPARE(config.value(QStringLiteral("speed")).toInt(), 50);
    QCOMPARE(config.value(QStringLiteral("loops")).toInt(), 3);

    // Unreadable colours and absent values add nothing;
    // an empty speed is 100 and a speed of 0 still waits between characters.
    TypewriterSettings bare;
    bare.text = QStringLiteral("x");
    bare.textColour = QStringLiteral("Orange - 255,128,0");
    bare.backgroundColour = QStringLiteral("300,0,0");
    bare.backgroundImage = QStringLiteral("javascript:alert(1)");
    const QString plain = makeTypewriterFragment(bare);
    // Neither color nor background-color may start a declaration after ';' or '{'.
    QVERIFY(!plain.contains(QRegularExpression(QStringLiteral("[;{](background-)?color:"))));
    // A name is a path: "javascript:" in it is no scheme.
    QCOMPARE(addressesIn(plain), QStringList{QStringLiteral("javascript%3Aalert%281%29")});
    // Without a font name, the rule is the generic family alone, sans-serif by default.
    QVERIFY(hostStyleOf(plain).contains(QStringLiteral(";font-family:sans-serif!important;")));
    QCOMPARE(configOf(plain).value(QStringLiteral("speed")).toInt(), 100);
    bare.speed = QStringLiteral("0");
    // A speed of 0 is raised to 1.
    QCOMPARE(configOf(makeTypewriterFragment(bare)).value(QStringLiteral("speed")).toInt(), 1);
}

void TestWebPageGenerators::genericFamilyFollowsTheFont_data()
{
    // The enum travels through the data table as an int and is converted back when the options are
    // set.
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QString>("rule");

    QTest::newRow("sans-serif") << int(GenericFontFamily::SansSerif) << "Arial"
                                << "font-family:\"Arial\",sans-serif!important";
    QTest::newRow("serif") << int(GenericFontFamily::Serif) << "Times New Roman"
                           << "font-family:\"Times New Roman\",serif!important";
    QTest::newRow("monospace") << int(GenericFontFamily::Monospace) << "Courier"
                               << "font-family:\"Courier\",monospace!important";
    // The leading ';' checks that, without a name, the generic family is the whole value.
    QTest::newRow("no name") << int(GenericFontFamily::Serif) << ""
                             << ";font-family:serif!important";
}

void TestWebPageGenerators::genericFamilyFollowsTheFont()
{
    QFETCH(int, family);
    QFETCH(QString, fontName);
    QFETCH(QString, rule);
    TypewriterSettings settings;
    settings.text = QStringLiteral("x");
    settings.fontName = fontName;
    TypewriterFragmentOptions options;
    options.genericFamily = GenericFontFamily(family);
    const QString fragment = makeTypewriterFragment(settings, options);
    QVERIFY2(hostStyleOf(fragment).contains(rule), qPrintable(hostStyleOf(fragment)));
}

void TestWebPageGenerators::referencesReadAsTheAppletReadsThem_data()
{
    QTest::addColumn<QString>("field");
    // typed holds character references; written is the bytes the fragment must contain once they
    // are read and the value is escaped again for where it lands.
    QTest::addColumn<QString>("typed");
    // What the fragment must hold for it, as its bytes.
    QTest::addColumn<QString>("written");

    // "&amp;" is read to '&' and written back as "&amp;" in the href, so the bytes look unchanged.
    QTest::newRow("link") << "url"
                          << "page.php?a=1&amp;b=2"
                          << "href=\"page.php?a=1&amp;b=2\"";
    // "a&amp;b&#32;c.gif" reads as "a&b c.gif", and then percent-encoding gives "a%26b%20c.gif".
    QTest::newRow("image name") << "frame"
                                << "a&amp;b&#32;c.gif"
                                << "<img src=\"a%26b%20c.gif\"";
    QTest::newRow("pause") << "pause"
                           << "&#50;50"
                           << "\"pause\":250";
    QTest::newRow("transition") << "transition"
                                << "slidein&#40;3&#41;"
                                << "{\"kind\":\"slidein\",\"dir\":\"3\"}";
    QTest::newRow("sound") << "sound"
                           << "ding&period;au"
                           << "\"sound\":\"ding.au\"";
    // "&nbsp;" reads as U+00A0, which the folder encodes as its two UTF-8 bytes, %C2%A0.
    QTest::newRow("image folder") << "frameDir"
                                  << "my&nbsp;pics"
                                  << "\"frameDir\":\"my%C2%A0pics/\"";
    QTest::newRow("animation loop") << "loop"
                                    << "&#51; times"
                                    << "{\"loops\":3,";
    QTest::newRow("animation width") << "width"
                                     << "&#51;20"
                                     << ";width:320px!important\">";
    // "&copy;", "&amp;", "&lt;" and "&gt;" are read and then escaped again; © becomes &#169;.
    // "&amp=1" has no semicolon, so it stays literal and its '&' becomes "&amp;amp=1".
    QTest::newRow("text") << "text"
                          << "&copy; 2024 &amp; &lt;b&gt; &amp=1"
                          << "!important\">&#169; 2024 &amp; &lt;b&gt; &amp;amp=1</div>";
    // The resolved name is quoted in CSS, and those quotes become &quot; in the style attribute.
    QTest::newRow("font") << "fontName"
                          << "Courier&#32;New"
                          << "font-family:&quot;Courier New&quot;,sans-serif";
    QTest::newRow("font size") << "fontSize"
                               << "1&#50;"
                               << "font-size:12px";
    QTest::newRow("colour") << "textColour"
                            << "&#50;55,0,0"
                            << "color:rgb(255,0,0)";
    // "paper&amp;ink.gif" reads as "paper&ink.gif", is encoded to "paper%26ink.gif", and is then
    // CSS-escaped inside quotes written as &quot;.
    QTest::newRow("background image") << "backgroundImage"
                                      << "paper&amp;ink.gif"
                                      << "url(&quot;paper\\25 26ink\\2e gif&quot;)";
    QTest::newRow("speed") << "speed"
                           << "&#53;0"
                           << "{\"speed\":50,";
    QTest::newRow("typewriter loop") << "typewriterLoop"
                                     << "&#51; times"
                                     << "\"loops\":3,";
}

void TestWebPageGenerators::referencesReadAsTheAppletReadsThem()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Row row{QStringLiteral("a.gif")};
    AnimationSettings settings;
    TypewriterSettings typewriter;
    typewriter.text = QStringLiteral("x");
    // The last case is the typewriter's loop, which the "typewriterLoop" row selects.
    QString* target = field == u"url"               ? &row.url
                      : field == u"frame"           ? &row.frame
                      : field == u"pause"           ? &row.pause
                      : field == u"transition"      ? &row.transition
                      : field == u"sound"           ? &row.sound
                      : field == u"frameDir"        ? &settings.frameDir
                      : field == u"loop"            ? &settings.loop
                      : field == u"width"           ? &settings.width
                      : field == u"text"            ? &typewriter.text
                      : field == u"fontName"        ? &typewriter.fontName
                      : field == u"fontSize"        ? &typewriter.fontSize
                      : field == u"textColour"      ? &typewriter.textColour
                      : field == u"speed"           ? &typewriter.speed
                      : field == u"backgroundImage" ? &typewriter.backgroundImage
                                                    : &typewriter.loop;
    *target = typed;
    // The animation fragment is made when the target points into the row or the animation
    // settings; otherwise it is the typewriter fragment.
    const QString fragment = target == &row.url || target == &row.frame || target == &row.pause ||
                                     target == &row.transition || target == &row.sound ||
                                     target == &settings.frameDir || target == &settings.loop ||
                                     target == &settings.width
                                 ? makeAnimationFragment(animationOf({row}, settings))
                                 : makeTypewriterFragment(typewriter);
    checkWellFormed(fragment);
    // On failure the message shows the fragment up to the first line feed at or after offset 1500,
    // or all of it when there is none.
    QVERIFY2(fragment.contains(written), qPrintable(fragment.left(fragment.indexOf(u'\n', 1500))));
}

void TestWebPageGenerators::fragmentsAreStableAndSelfContained()
{
    // One image, no images at all, and a typewriter. The empty animation must still be a whole,
    // well-formed fragment.
    const QStringList fragments = {
        makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}})),
        makeAnimationFragment(animationOf({})),
        makeTypewriterFragment(typewriterWith(QStringLiteral("Hello"))),
    };
    for (const QString& fragment : fragments) {
        // The script finds its own container: it names no id or class of it.
        const QString script = fragment.mid(fragment.indexOf(QStringLiteral("<script>")));
        // The player runs as a strict-mode function expression, so its names stay out of the
        // page's global scope.
        QVERIFY(script.contains(QStringLiteral("(function(){\"use strict\";")));
        QVERIFY(script.contains(QStringLiteral("document.currentScript")));
        QVERIFY(!fragment.contains(QStringLiteral(" id=")));
        // The style of what is shown lives in the shadow root; the
        // container's own, on its style attribute, outweighs the page's.
        const QString shadow = shadowOf(fragment);
        // The container's style starts by resetting everything, and every rule in it is marked
        // !important.
        QVERIFY(hostStyleOf(fragment).startsWith(QStringLiteral("all:initial!important;")));
        // Each fragment, even the empty animation, has the toggle button in its shadow root.
        QVERIFY(shadow.contains(QStringLiteral("class=\"toggle\"")));
        QCOMPARE(fragment.count(QStringLiteral("<style>")), 1);
    }
    // The same input gives the same fragment, byte for byte.
    QCOMPARE(makeAnimationFragment(animationOf({{QStringLiteral("a.gif")}})), fragments.at(0));
    QCOMPARE(makeTypewriterFragment(typewriterWith(QStringLiteral("Hello"))), fragments.at(2));
}

void TestWebPageGenerators::wholePage()
{
    const QString fragment = makeTypewriterFragment(typewriterWith(QStringLiteral("Hi")));
    // The title and the base address hold characters that must be escaped, each for its own
    // context.
    const QString page = makeHtmlPage(fragment, QStringLiteral("<Typewriter> & co"),
                                      QStringLiteral("file:///tmp/a \"b\"/"));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n"
                                           "<meta charset=\"utf-8\">\r\n")));
    QVERIFY(page.contains(QStringLiteral("<base href=\"file:///tmp/a &quot;b&quot;/\">\r\n")));
    QVERIFY(page.contains(QStringLiteral("<title>&lt;Typewriter&gt; &amp; co</title>\r\n")));
    // The fragment sits inside main, byte for byte, after a heading with the escaped title.
    QVERIFY(page.contains(QStringLiteral("<body>\r\n<main>\r\n<h1>&lt;Typewriter&gt; &amp; "
                                         "co</h1>\r\n") +
                          fragment + QStringLiteral("</main>\r\n</body>\r\n")));
    QVERIFY(page.endsWith(QStringLiteral("</html>\r\n")));
    // Without a base address, no base element is written.
    QVERIFY(!makeHtmlPage(fragment, QStringLiteral("x")).contains(QStringLiteral("<base")));
}

// The players ship without their comments, indentation and needless blanks
// and line breaks, which made up a third of a small page.
void TestWebPageGenerators::playersShipCompact()
{
    // Ten images, a quarter with a pause, transition, link and sound; and a
    // short typewriter text: each as a whole page.
    Animation animation;
    // Small box sizes and both folders set, as a saved page would have them.
    animation.settings.width = QStringLiteral("40");
    animation.settings.height = QStringLiteral("30");
    animation.settings.frameDir = QStringLiteral("images");
    animation.settings.soundDir = QStringLiteral("sounds");
    QVector<ImageEntry> rows;
    for (int i = 0; i < 10; ++i) {
        // Names padded to five digits. Rows 0, 4 and 8 get a pause, a transition, a link and a
        // sound.
        ImageEntry row{QStringLiteral("img%1.png").arg(i, 5, 10, QLatin1Char('0')), {}, {}, {}, {}};
        if (i % 4 == 0)
            row = {row.frame, QStringLiteral("250"), QStringLiteral("slidein(3)"),
                   QStringLiteral("page%1.html").arg(i), QStringLiteral("ding.au")};
        rows.append(row);
    }
    // The animation is rebuilt from its settings and the new rows.
    animation = Animation(animation.settings, rows);
    // Sizes are in UTF-8 bytes of the whole page, the amount a browser would download.
    const qsizetype animationPage =
        makeHtmlPage(makeAnimationFragment(animation), QStringLiteral("holiday")).toUtf8().size();
    const qsizetype typewriterPage =
        makeHtmlPage(makeTypewriterFragment(typewriterWith(QStringLiteral("Hello, world"))),
                     QStringLiteral("hello"))
            .toUtf8()
            .size();
    qInfo("10-image page: %lld bytes, typewriter page: %lld bytes", qint64(animationPage),
          qint64(typewriterPage));
    // Each of the four player files must exist and end with a line feed. Every line must be
    // non-blank, with no comment marker and no leading or trailing white space.
    for (const char* name : {"animation.js", "typewriter.js", "animation.css", "typewriter.css"}) {
        const QString player = playerFile(QLatin1String(name));
        QVERIFY2(!player.isEmpty(), name);
        QVERIFY2(player.endsWith(u'\n'), name);
        // The final line feed is chopped first so the split yields no empty last line. Because
        // trimmed() also drops CR, a line ending in CR fails the check.
        for (const QString& line : player.chopped(1).split(u'\n')) {
            const QString trimmed = line.trimmed();
            QVERIFY2(!trimmed.startsWith(QLatin1String("//")) &&
                         !trimmed.startsWith(QLatin1String("/*")) &&
                         !trimmed.contains(QLatin1String("*/")),
                     qPrintable(QLatin1String(name) + QLatin1String(": ") + line));
            QVERIFY2(!line.isEmpty() && line == trimmed,
                     qPrintable(QLatin1String(name) + QLatin1String(": \"") + line + u'"'));
        }
    }

    // With the readable players these were 17,501 and 7,449 bytes; minified,
    // 12,189 and 5,455. Finding and starting every fragment of the page
    // (also those inserted later), and showing the first picture or the
    // whole text without script, added about 1.2 KB to each: 13,548 and
    // 6,628.
    QVERIFY(animationPage <= 13800);
    // Both upper limits sit a little above the sizes the pages now have.
    QVERIFY(typewriterPage <= 6900);
}

// Runs the tests without a GUI application object. The moc include supplies the Q_OBJECT code for
// a class declared in this source file.
QTEST_GUILESS_MAIN(TestWebPageGenerators)
#include "tst_webpagegenerators.moc"
