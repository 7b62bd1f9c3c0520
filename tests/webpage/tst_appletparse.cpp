// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Both applet snippets, parsed by a real HTML parser (headless Chromium):
// whatever the user typed as width, height or a PARAM value, the APPLET
// element carries exactly its CODE, WIDTH and HEIGHT with the typed values,
// its PARAM children carry exactly the typed values, and no other element
// or attribute appears, so that no value can end a tag or add markup. The
// values come back as typed with their character references read, as
// readCharacterReferences reads them. And the HTML5 fragments of the same
// values show what the applet gets: the typewriter's text and the
// animation's first image name, as the browser shows them, equal the TEXT
// and FRAMES values that the browser hands the applet.
// A script at the end of the page lists every element of each snippet as
// JSON (percent-encoded, so that the DOM dump leaves it alone).

#include "model/characterreferences.h"
#include "snippets/animationsnippet.h"
#include "snippets/typewritersnippet.h"
#include "webpage/animationfragment.h"
#include "webpage/typewriterfragment.h"
#include "webpagefixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;

namespace {

// The values tried for width, height and every PARAM value: ordinary ones,
// the two that once injected markup, and the characters a parser treats
// specially in or around a quoted attribute value.
const char* const kValues[] = {
    "320",
    "50%",
    "007",
    "150><script>alert(1)</script>",
    "100\" onload=\"x",
    "</applet><img src=x onerror=alert(2)>",
    "'single' `tick` =x",
    " 320 ",
    "a&quot;b",
    "&copy 2024 &lt &amp=1&x=2&copyright",
    "&#65; &#x41 &#",
    "&foo; & ;",
    "page.php?a=1&amp;b=2",
    "&copy; 2024 &eacute;t&eacute; &NotEqualTilde; &Afr;",
    "&#128; &#0; &#x110000; &#xD800; &#99999999999;",
    "&notit; &notin; &hellip x &amp=1 &amp- &AMP;",
    "a.cgi?x=1&y=2",
    "caf\u00e9 \u20ac\U0001F600",
    "-5",
    "3.5e2",
    "",
};

// An element as the parser built it: its name and its attributes in order.
struct Element
{
    QString tag;
    QList<std::pair<QString, QString>> attributes;
};

QString describe(const QList<Element>& elements)
{
    QStringList lines;
    for (const Element& e : elements) {
        QStringList attributes;
        for (const auto& [name, value] : e.attributes)
            attributes << name + QStringLiteral("=[") + value + u']';
        lines << e.tag + u' ' + attributes.join(u' ');
    }
    return lines.join(u'\n');
}

// A PARAM element as the parser builds it from a typed value.
Element param(const QString& name, const QString& value)
{
    return {QStringLiteral("PARAM"),
            {{QStringLiteral("name"), name},
             {QStringLiteral("value"), readCharacterReferences(value)}}};
}

// What the animation snippet of one row holding `value` in every field must
// parse into.
QList<Element> expectedAnimation(const QString& width, const QString& height, const QString& value)
{
    QList<Element> elements;
    elements << Element{QStringLiteral("APPLET"),
                        {{QStringLiteral("code"), QStringLiteral("AnimatePLUS25")},
                         {QStringLiteral("width"), readCharacterReferences(width)},
                         {QStringLiteral("height"), readCharacterReferences(height)}}};
    const QString orNull = value.isEmpty() ? QStringLiteral("null") : value;
    elements << param(QStringLiteral("COPYRIGHT"), kAnimationCopyright)
             << param(QStringLiteral("DOCUMENTATION"),
                      QStringLiteral("Documentation found at: ") + kAnimationDocumentationUrl)
             << param(QStringLiteral("SOUNDACTIVATIONS"), QStringLiteral("auto"));
    if (!value.isEmpty())
        elements << param(QStringLiteral("FRAMEDIR"), value);
    elements << param(QStringLiteral("FRAMES"), value)
             << param(QStringLiteral("PAUSES"), value.isEmpty() ? QStringLiteral("100") : value);
    if (!value.isEmpty())
        elements << param(QStringLiteral("SOUNDDIR"), value);
    elements << param(QStringLiteral("SOUNDS"), orNull)
             << param(QStringLiteral("TRANSITIONS"), orNull)
             << param(QStringLiteral("URLS"), orNull);
    return elements;
}

Animation animationWith(const QString& width, const QString& height, const QString& value)
{
    AnimationSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frameDir = value;
    settings.soundDir = value;
    settings.loop.clear(); // no CYCLES line: its count is cut from the loop text
    return test::animationOf({test::Row(value, value, value, value, value)}, settings);
}

TypewriterSettings typewriterWith(const QString& width, const QString& height, const QString& value)
{
    TypewriterSettings settings;
    settings.text = value.isEmpty() ? QStringLiteral("x") : value;
    settings.fontName = value;
    settings.fontSize = value;
    settings.speed = value;
    settings.backgroundImage = value;
    settings.loop.clear();
    settings.width = width;
    settings.height = height;
    return settings;
}

QList<Element> expectedTypewriter(const TypewriterSettings& s)
{
    QList<std::pair<QString, QString>> applet = {
        {QStringLiteral("code"), QStringLiteral("Typewriter3.class")}};
    if (!s.height.isEmpty())
        applet.append({QStringLiteral("height"), readCharacterReferences(s.height)});
    if (!s.width.isEmpty())
        applet.append({QStringLiteral("width"), readCharacterReferences(s.width)});
    QList<Element> elements = {Element{QStringLiteral("APPLET"), applet}};
    elements << param(QStringLiteral("TEXT"), s.text);
    if (!s.fontName.isEmpty())
        elements << param(QStringLiteral("FONTNAME"), s.fontName);
    if (!s.fontSize.isEmpty())
        elements << param(QStringLiteral("FONTSIZE"), s.fontSize);
    elements << param(QStringLiteral("URL"), kTypewriterUrl);
    if (!s.speed.isEmpty())
        elements << param(QStringLiteral("SPEED"), s.speed);
    if (!s.backgroundImage.isEmpty())
        elements << param(QStringLiteral("BACKGROUD"), s.backgroundImage);
    return elements;
}

} // namespace

class TestAppletParse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void snippetParsesAsTyped_data();
    void snippetParsesAsTyped();
    void fragmentShowsWhatTheAppletGets_data();
    void fragmentShowsWhatTheAppletGets();

private:
    struct Case
    {
        QString name;
        QString snippet;
        QList<Element> expected;
    };
    QList<Case> m_cases;
    // What the parser made of each case's snippet, by case name.
    QHash<QString, QList<Element>> m_parsed;
    // Per typed value (by index into kValues): what the browser hands the
    // applet as TEXT and FRAMES, and what the HTML5 fragments show for them.
    struct Shown
    {
        QString textParam, textShown, framesParam, frameShown;
    };
    QList<Shown> m_shown;
    QString m_failure;
};

void TestAppletParse::initTestCase()
{
    QString chromium = qEnvironmentVariable("CORVANTA_CHROMIUM");
    if (chromium.isEmpty())
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        QSKIP("Chromium is not installed (tools/dev.sh test installs the Debian package "
              "'chromium'); the snippets were not parsed.");

    // Every value as width, as height and as every PARAM value, plus each
    // value as width against a plain height and the other way round.
    for (const char* raw : kValues) {
        const QString value = QString::fromUtf8(raw);
        const std::pair<QString, QString> sizes[] = {
            {value, value}, {value, QStringLiteral("200")}, {QStringLiteral("320"), value}};
        for (const auto& [width, height] : sizes) {
            const QString label = QStringLiteral("width [%1] height [%2]").arg(width, height);
            m_cases.append({QStringLiteral("animation, ") + label,
                            makeAnimationSnippet(animationWith(width, height, value)),
                            expectedAnimation(width, height, value)});
            const TypewriterSettings typewriter = typewriterWith(width, height, value);
            m_cases.append({QStringLiteral("typewriter, ") + label,
                            makeTypewriterSnippet(typewriter), expectedTypewriter(typewriter)});
        }
    }

    QString page = QStringLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
                                  "<title>applets</title>\r\n"
                                  // Markup that gets in must show up in the
                                  // lists, not stop the page at a dialog.
                                  "<script>window.alert = () => {};</script>"
                                  "</head><body>\r\n");
    for (qsizetype i = 0; i < m_cases.size(); ++i)
        page += QStringLiteral("<div id=\"case%1\">\r\n").arg(i) + m_cases[i].snippet +
                QStringLiteral("</div>\r\n");
    // Each value as the typewriter's text and as the animation's one image
    // (linked, so that the fragment names it), in applet HTML and in HTML5.
    const int valueCount = int(std::size(kValues));
    for (int i = 0; i < valueCount; ++i) {
        const QString value = QString::fromUtf8(kValues[i]);
        TypewriterSettings typewriter;
        typewriter.text = value.isEmpty() ? QStringLiteral("x") : value;
        AnimationSettings settings;
        settings.width = QStringLiteral("320");
        settings.height = QStringLiteral("200");
        const Animation animation = test::animationOf(
            {test::Row(value, QString(), QString(), QStringLiteral("next.html"))}, settings);
        page += QStringLiteral("<section id=\"same%1\">\r\n").arg(i) +
                makeTypewriterSnippet(typewriter) + makeTypewriterFragment(typewriter) +
                makeAnimationSnippet(animation) + makeAnimationFragment(animation) +
                QStringLiteral("</section>\r\n");
    }
    page += QStringLiteral(
        "<pre id=\"result\"></pre>\r\n<script>\r\n"
        "const cases = {};\r\n"
        "for (const box of document.querySelectorAll('body > div')) {\r\n"
        "  cases[box.id] = Array.from(box.querySelectorAll('*'), (e) => ({\r\n"
        "    tag: e.tagName,\r\n"
        "    attributes: Array.from(e.attributes, (a) => [a.name, a.value]),\r\n"
        "  }));\r\n"
        "}\r\n"
        "const extra = Array.from(document.body.children).filter(\r\n"
        "  (e) => e.tagName !== 'DIV' && e.tagName !== 'SECTION' && e.id !== 'result' &&\r\n"
        "         e !== document.currentScript);\r\n"
        "cases.outside = extra.map((e) => ({tag: e.tagName, attributes: []}));\r\n"
        "cases.same = Array.from(document.querySelectorAll('body > section'), (s) => {\r\n"
        "  const value = (selector) => {\r\n"
        "    const e = s.querySelector(selector);\r\n"
        "    return e ? e.getAttribute('value') : null;\r\n"
        "  };\r\n"
        "  const typewriter = s.querySelector('.corvanta-typewriter').shadowRoot;\r\n"
        "  const animation = s.querySelector('.corvanta-animation').shadowRoot;\r\n"
        "  const label = animation.querySelector('a.frame').getAttribute('aria-label');\r\n"
        "  return [value('param[name=TEXT]'), typewriter.querySelector('.sr').textContent,\r\n"
        "          value('param[name=FRAMES]'), label.replace(/^Image 1(: )?/, '')];\r\n"
        "});\r\n"
        "document.getElementById('result').textContent =\r\n"
        "  'RESULT:' + encodeURIComponent(JSON.stringify(cases)) + ':END';\r\n"
        "</script>\r\n</body></html>\r\n");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("applets.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(page.toUtf8()) > 0);
    file.close();
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("profile"))));

    QProcess process;
    process.start(chromium,
                  corvanta::test::headlessChromiumFlags(dir.filePath(QStringLiteral("profile"))) +
                      QStringList{QStringLiteral("--virtual-time-budget=1000"),
                                  QStringLiteral("--dump-dom"),
                                  QUrl::fromLocalFile(path).toString()});
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished(5000);
        QFAIL("Chromium did not finish within 90 s");
    }
    const QString dom = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression result(QStringLiteral("RESULT:([^:<]*):END"));
    const QRegularExpressionMatch match = result.match(dom);
    QVERIFY2(match.hasMatch(),
             qPrintable(QStringLiteral("no result in the page; Chromium said: ") +
                        QString::fromUtf8(process.readAllStandardError()).right(2000)));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(
        QUrl::fromPercentEncoding(match.captured(1).toLatin1()).toUtf8(), &error);
    QVERIFY2(json.isObject(), qPrintable(error.errorString()));
    const QJsonObject all = json.object();
    QVERIFY2(all.value(QStringLiteral("outside")).toArray().isEmpty(),
             "elements appeared outside the snippets' boxes");
    for (qsizetype i = 0; i < m_cases.size(); ++i) {
        QList<Element> elements;
        for (const QJsonValue& e : all.value(QStringLiteral("case%1").arg(i)).toArray()) {
            Element element{e[QStringLiteral("tag")].toString(), {}};
            for (const QJsonValue& a : e[QStringLiteral("attributes")].toArray())
                element.attributes.append({a[0].toString(), a[1].toString()});
            elements << element;
        }
        m_parsed.insert(m_cases[i].name, elements);
    }
    for (const QJsonValue& same : all.value(QStringLiteral("same")).toArray())
        m_shown.append(
            {same[0].toString(), same[1].toString(), same[2].toString(), same[3].toString()});
    QCOMPARE(m_shown.size(), valueCount);
}

void TestAppletParse::snippetParsesAsTyped_data()
{
    QTest::addColumn<QString>("name");
    for (const Case& c : m_cases)
        QTest::newRow(qPrintable(c.name)) << c.name;
}

void TestAppletParse::snippetParsesAsTyped()
{
    QFETCH(QString, name);
    const auto found = std::find_if(m_cases.cbegin(), m_cases.cend(),
                                    [&](const Case& c) { return c.name == name; });
    QVERIFY(found != m_cases.cend());
    const QString parsed = describe(m_parsed.value(name));
    const QString expected = describe(found->expected);
    QVERIFY2(parsed == expected, qPrintable(QStringLiteral("\n--- parsed:\n%1\n--- expected:\n%2\n"
                                                           "--- snippet:\n%3")
                                                .arg(parsed, expected, found->snippet)));
}

void TestAppletParse::fragmentShowsWhatTheAppletGets_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_shown.size(); ++i)
        QTest::addRow("%s", kValues[i]) << i;
}

void TestAppletParse::fragmentShowsWhatTheAppletGets()
{
    QFETCH(int, index);
    const Shown& shown = m_shown.at(index);
    const QString typed = QString::fromUtf8(kValues[index]);
    QCOMPARE(shown.textShown, shown.textParam);
    QCOMPARE(shown.frameShown, shown.framesParam);
    // A value with a reference in it means something else than it says.
    if (typed.contains(QStringLiteral("&amp;")) || typed.contains(QStringLiteral("&copy;")))
        QVERIFY(shown.framesParam != typed);
}

QTEST_MAIN(TestAppletParse)
#include "tst_appletparse.moc"
