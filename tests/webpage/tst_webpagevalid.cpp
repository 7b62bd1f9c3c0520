// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The saved page and a host page with the fragments pasted in, checked by
// tools nobody here wrote: the Nu HTML checker (npm package vnu-jar, run
// with Java) and axe-core in headless Chromium. Each check is skipped, with
// the reason, when its tool is missing, unless CORVANTA_REQUIRE_CHECKERS is
// set; `tools/dev.sh check-html` (run by .ci/run) installs them and sets it.

#include "chromiumrun.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/typewriterfragment.h"
#include "webpagefixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace corvanta;
using corvanta::test::ChromiumRun;
using corvanta::test::Row;

namespace {

// Where tools/dev.sh check-html installs the checkers; $CORVANTA_CHECKERS
// chooses another folder.
QString checkersFolder()
{
    // A set but empty CORVANTA_CHECKERS counts as unset, so the folder built in as
    // CORVANTA_CHECKERS_DIR is used.
    const QString chosen = qEnvironmentVariable("CORVANTA_CHECKERS");
    return chosen.isEmpty() ? QStringLiteral(CORVANTA_CHECKERS_DIR) : chosen;
}

// The do/while(false) keeps the macro a single statement after an unbraced if. QFAIL returns from
// the test function, so QSKIP is reached only when CORVANTA_REQUIRE_CHECKERS is not set. Any
// value, even an empty one, turns the skip into a failure.
#define SKIP_OR_FAIL(reason)                                                                       \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("CORVANTA_REQUIRE_CHECKERS"))                                \
            QFAIL(qPrintable(reason));                                                             \
        QSKIP(qPrintable(reason));                                                                 \
    } while (false)

// Ordinary values: what a user of the program would write.
QString animationFragment()
{
    AnimationSettings settings;
    // The sizes mix a plain number with a percentage, and the folders are named one without and
    // one with a trailing slash.
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("50%");
    settings.frameDir = QStringLiteral("images");
    settings.soundDir = QStringLiteral("sounds/");
    // The names hold characters that need escaping in URLs and attributes: '#', '?', spaces, '&'
    // in a query, '%' and a non-ASCII 'é'. The second row has a pause of -1 and no sound. The
    // third gives only a frame, so Row's defaults fill the rest.
    QVector<Row> rows{{QStringLiteral("photo #1.gif"), QStringLiteral("250"),
                       QStringLiteral("slidein(3)"), QStringLiteral("http://example.com/a?b=1&c=2"),
                       QStringLiteral("ding.au")},
                      {QStringLiteral("what?.gif"), QStringLiteral("-1"), QStringLiteral("shutter"),
                       QStringLiteral("next page.html")},
                      {QString::fromUtf8("caf\xc3\xa9 100%.jpg")}};
    // A linked picture described, the others decorative.
    rows[0].alt = QStringLiteral("A lighthouse at dusk, \"100%\" <sharp>");
    return makeAnimationFragment(corvanta::test::animationOf(rows, settings));
}

QString typewriterFragment()
{
    TypewriterSettings settings;
    // The text has a CRLF line break and the markup characters '<', '>', '&' and '"'.
    settings.text = QStringLiteral("Hello, world!\r\nA second line <with> & \"quotes\".");
    settings.fontName = QStringLiteral("Times New Roman");
    settings.fontSize = QStringLiteral("14");
    // The colours are passed as written: a name, padding, a dash and an RGB triple.
    settings.textColour = QStringLiteral("Blue  -                0,0,255");
    settings.backgroundColour = QStringLiteral("Yellow  -              255,255,0");
    settings.backgroundImage = QStringLiteral("paper 1.gif");
    settings.width = QStringLiteral("50%");
    settings.height = QStringLiteral("60");
    settings.loop = QStringLiteral("3 times");
    return makeTypewriterFragment(settings);
}

} // namespace

class TestWebPageValid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkerFindsNoError();
    void axeFindsNoViolation();

private:
    // Both tests write their pages under this folder, which is deleted when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestWebPageValid::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestWebPageValid::checkerFindsNoError()
{
    const QString jar =
        checkersFolder() + QStringLiteral("/node_modules/vnu-jar/build/dist/vnu.jar");
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (!QFile::exists(jar) || java.isEmpty())
        SKIP_OR_FAIL(QStringLiteral("The Nu HTML checker is not installed (%1; Java: %2); "
                                    "tools/dev.sh check-html installs it.")
                         .arg(jar, java.isEmpty() ? QStringLiteral("missing") : java));
    // The saved pages, and a host page with both fragments pasted in.
    const QString folder = m_dir.filePath(QStringLiteral("checked"));
    // mkpath also succeeds when the folder already exists.
    QVERIFY(QDir().mkpath(folder));
    // ChromiumRun only writes files here. writePage returns a URL, which is turned back into a
    // local path for the checker.
    ChromiumRun files(folder);
    const QStringList pages = {
        files.writePage(makeHtmlPage(animationFragment(), QStringLiteral("Animation")),
                        QStringLiteral("animation.html")),
        files.writePage(makeHtmlPage(typewriterFragment(), QStringLiteral("Typewriter Text")),
                        QStringLiteral("typewriter.html")),
        files.writePage(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                                       "<meta charset=\"utf-8\">\n<title>My page</title>\n"
                                       "</head>\n<body>\n<header><h1>My page</h1></header>\n"
                                       "<main>\n<p>An animation:</p>\n") +
                            animationFragment() + QStringLiteral("<p>And some text:</p>\n") +
                            typewriterFragment() + QStringLiteral("</main>\n</body>\n</html>\n"),
                        QStringLiteral("host.html"))};
    // --errors-only leaves warnings out of the report and the exit code, and gnu format prints one
    // line per message. All three pages go to a single Java run.
    QStringList arguments = {QStringLiteral("-jar"), jar, QStringLiteral("--errors-only"),
                             QStringLiteral("--format"), QStringLiteral("gnu")};
    for (const QString& url : pages)
        arguments << QUrl(url).toLocalFile();
    QProcess checker;
    checker.start(java, arguments);
    // Up to 180 seconds for Java to start and check three pages. A timeout fails the test before
    // any report is read.
    QVERIFY(checker.waitForFinished(180000));
    // Both streams are joined, so the failure message holds whatever the checker printed.
    const QString report =
        QString::fromUtf8(checker.readAllStandardError() + checker.readAllStandardOutput());
    qInfo("Nu HTML checker on the saved pages and a host page: %s",
          report.trimmed().isEmpty() ? "no errors" : qPrintable(report));
    QVERIFY2(checker.exitCode() == 0, qPrintable(report));
}

void TestWebPageValid::axeFindsNoViolation()
{
    const QString axe = checkersFolder() + QStringLiteral("/node_modules/axe-core/axe.min.js");
    if (!QFile::exists(axe))
        SKIP_OR_FAIL(
            QStringLiteral("axe-core is not installed (%1); .ci/run installs it.").arg(axe));
    // The script is pasted just before </body>. After load it runs axe on the whole document and
    // writes each violation as id and node count, e.g. "image-alt x2, label x1", or "none", into a
    // data-axe attribute on the html element. The dumped DOM then carries the result.
    const QString runner =
        QStringLiteral("<script src=\"%1\"></script>\n<script>\n"
                       "window.addEventListener(\"load\", function () {\n"
                       "  axe.run(document).then(function (result) {\n"
                       "    document.documentElement.setAttribute(\"data-axe\", "
                       "result.violations.map(function (v) { return v.id + \" x\" + "
                       "v.nodes.length; }).join(\", \") || \"none\");\n"
                       "  });\n});\n</script>\n")
            .arg(QUrl::fromLocalFile(axe).toString());
    for (const auto& [title, fragment] :
         {std::pair{QStringLiteral("Animation"), animationFragment()},
          std::pair{QStringLiteral("Typewriter Text"), typewriterFragment()}}) {
        QString page = makeHtmlPage(fragment, title);
        page.replace(QStringLiteral("</body>"), runner + QStringLiteral("</body>"));
        // Each page gets its own ChromiumRun, but both share the temporary folder.
        ChromiumRun chromium(m_dir.path());
        QString error;
        // The DOM is dumped within 5000 ms. If axe has not finished by then, data-axe is absent,
        // the match captures an empty string, and the compare fails against "none".
        const QString result = chromium.dumpDom(chromium.writePage(page), 5000, &error);
        QVERIFY2(!result.isEmpty(), qPrintable(error));
        // The static regular expression is compiled once and reused for both pages.
        static const QRegularExpression found(QStringLiteral("data-axe=\"([^\"]*)\""));
        const QString violations = found.match(result).captured(1);
        qInfo("axe-core on the saved %s page: %s", qPrintable(title), qPrintable(violations));
        QCOMPARE(violations, QStringLiteral("none"));
    }
}

// The main creates a QCoreApplication, not a GUI application.
QTEST_GUILESS_MAIN(TestWebPageValid)
#include "tst_webpagevalid.moc"
