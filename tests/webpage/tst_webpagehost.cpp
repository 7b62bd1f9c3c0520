// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The HTML5 fragments in the pages they will live in, in real headless
// Chromium: host pages with hostile CSS (screenshots must not change), the
// preview with images from several folders, the document kept small for
// long lists, and keyboard access.

#include "chromiumrun.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/typewriterfragment.h"
#include "webpage/webtext.h"
#include "webpagefixture.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace corvanta;
using corvanta::test::ChromiumRun;
using corvanta::test::Row;

namespace {

const int kTypewriterTop = 50;

// A picture that shows where each of its pixels went: stripes on a colour.
bool writePicture(const QString& path, const QColor& colour, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < width; x += 6)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(0, 0, 0));
    image.setPixel(width - 1, height - 1, qRgb(255, 255, 255));
    return image.save(path);
}

QString animationFragment(int rows = 2, const QString& pause = QStringLiteral("100"))
{
    QVector<Row> list;
    for (int i = 0; i < rows; ++i)
        list.append(Row(i % 2 ? QStringLiteral("b.png") : QStringLiteral("a.png"), pause, {},
                        QStringLiteral("page%1.html").arg(i)));
    AnimationSettings settings;
    settings.width = QStringLiteral("40");
    settings.height = QStringLiteral("30");
    return makeAnimationFragment(corvanta::test::animationOf(list, settings));
}

QString typewriterFragment(const QString& text = QStringLiteral("Hello, world!"))
{
    TypewriterSettings settings;
    settings.text = text;
    settings.fontName = QStringLiteral("DejaVu Sans");
    settings.fontSize = QStringLiteral("14");
    settings.textColour = QStringLiteral("Blue  -                0,0,255");
    settings.backgroundColour = QStringLiteral("Yellow  -              255,255,0");
    settings.width = QStringLiteral("160");
    settings.height = QStringLiteral("40");
    return makeTypewriterFragment(settings);
}

// A host page: the page's own CSS, then the animation at the top left
// corner and the typewriter 50 pixels below it, each in a box that the
// page's CSS cannot move.
QString hostPage(const QString& css, const QString& direction = {})
{
    const auto place = [](int top, const QString& fragment) {
        return QStringLiteral("<x-place style=\"all:initial!important;position:absolute!important;"
                              "left:0!important;top:%1px!important;display:block!important;"
                              "width:max-content!important;line-height:0!important\">\n")
                   .arg(top) +
               fragment + QStringLiteral("</x-place>\n");
    };
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\"%1>\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Host</title>\n<style>%2</style>\n</head>\n<body>\n")
               .arg(direction.isEmpty() ? QString() : QStringLiteral(" dir=\"") + direction + u'"',
                    css) +
           place(0, animationFragment()) + place(kTypewriterTop, typewriterFragment()) +
           QStringLiteral("</body>\n</html>\n");
}

} // namespace

class TestWebPageHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostCssStaysOut_data();
    void hostCssStaysOut();
    void previewFindsImagesInEveryFolder();
    void longListsKeepTwoImages();
    void oneTabStopAndVisibleFocus();
    void pagesBuiltByScript();
    void showsWithoutScript();
    void insertedAsHostsInsertIt_data();
    void insertedAsHostsInsertIt();
    void sizesFontsAndDirections();

private:
    QImage fragmentShot(const QString& page, const QSize& size);
    QString dom(const QString& page, int budget, const QStringList& extra = {},
                const QString& folder = {});

    QTemporaryDir m_dir;
    QImage m_blank;
};

QString TestWebPageHost::dom(const QString& page, int budget, const QStringList& extra,
                             const QString& folder)
{
    ChromiumRun chromium(folder.isEmpty() ? m_dir.path() : folder);
    QString error;
    const QString result = chromium.dumpDom(chromium.writePage(page), budget, &error, extra);
    if (result.isEmpty())
        qWarning("%s", qPrintable(error));
    return result;
}

QImage TestWebPageHost::fragmentShot(const QString& page, const QSize& size)
{
    ChromiumRun chromium(m_dir.path());
    QString error;
    // Reduced motion holds both fragments still: the animation on its first
    // image, the typewriter with its whole text.
    const QString path = chromium.screenshot(chromium.writePage(page), 300, 200, 1500, &error,
                                             {QStringLiteral("--force-prefers-reduced-motion")});
    if (path.isEmpty()) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return QImage(path).copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
}

void TestWebPageHost::initTestCase()
{
    if (ChromiumRun::executable().isEmpty())
        QSKIP("Chromium is not installed (tools/dev.sh test installs the Debian package "
              "'chromium'); the fragments were not shown in host pages.");
    QVERIFY(m_dir.isValid());
    if (qEnvironmentVariableIsSet("CORVANTA_KEEP_PAGES")) {
        m_dir.setAutoRemove(false);
        qInfo("pages kept in %s", qPrintable(m_dir.path()));
    }
    QVERIFY(writePicture(m_dir.filePath(QStringLiteral("a.png")), QColor(220, 40, 40)));
    QVERIFY(writePicture(m_dir.filePath(QStringLiteral("b.png")), QColor(40, 200, 40)));
}

void TestWebPageHost::hostCssStaysOut_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("direction");

    QTest::newRow("padding") << "div{padding:20px}"
                             << "";
    QTest::newRow("span border") << "span{border:3px solid red}"
                                 << "";
    QTest::newRow("line height") << "div{line-height:3}"
                                 << "";
    QTest::newRow("button width") << "button{min-width:80px}"
                                  << "";
    QTest::newRow("border-box reset") << "*,*::before,*::after{box-sizing:border-box}"
                                      << "";
    QTest::newRow("responsive images") << "img{max-width:100%;height:auto;border:2px solid blue}"
                                       << "";
    QTest::newRow("links") << "a{color:red;text-decoration:underline;outline:5px solid green}"
                           << "";
    QTest::newRow("text") << "*{margin:5px;font:bold 30px/2 monospace;letter-spacing:3px;"
                             "color:red;text-align:center;text-indent:40px;word-spacing:9px}"
                          << "";
    QTest::newRow("boxes") << "div{display:block;width:auto;height:auto;overflow:visible;"
                              "background:orange;border:4px dashed navy;border-radius:9px}"
                           << "";
    QTest::newRow("important") << "div{padding:7px!important;margin:3px!important;"
                                  "font-size:40px!important;visibility:hidden!important}"
                               << "";
    QTest::newRow("transforms") << "[class*=corvanta]{transform:rotate(5deg);opacity:.5;"
                                   "filter:blur(2px);zoom:2}"
                                << "";
    QTest::newRow("generated content") << "div::before,div::after{content:\"x\";display:block}"
                                       << "";
    QTest::newRow("root font") << "html{font-size:30px}body{font-family:cursive;color:green}"
                               << "";
    QTest::newRow("right to left") << ""
                                   << "rtl";
    QTest::newRow("right to left aligned") << "body{text-align:right}"
                                           << "rtl";
}

void TestWebPageHost::hostCssStaysOut()
{
    QFETCH(QString, css);
    QFETCH(QString, direction);
    const QSize size(160, kTypewriterTop + 40);
    if (m_blank.isNull()) {
        m_blank = fragmentShot(hostPage(QString()), size);
        QVERIFY(!m_blank.isNull());
        // Both fragments are there to compare: the animation's red picture
        // and the typewriter's yellow background.
        QCOMPARE(QColor(m_blank.pixel(2, 2)), QColor(220, 40, 40));
        QCOMPARE(QColor(m_blank.pixel(150, kTypewriterTop + 35)), QColor(255, 255, 0));
    }
    const QImage hosted = fragmentShot(hostPage(css, direction), size);
    QVERIFY(!hosted.isNull());
    if (hosted != m_blank) {
        const QString base = m_dir.filePath(
            QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W"), "-"));
        m_blank.save(base + QStringLiteral("-blank.png"));
        hosted.save(base + QStringLiteral("-hosted.png"));
        m_dir.setAutoRemove(false);
        QFAIL(
            qPrintable(QStringLiteral("the fragments look different in the host page; see %1-*.png")
                           .arg(base)));
    }
}

void TestWebPageHost::previewFindsImagesInEveryFolder()
{
    // Two images from two folders; the page in a third folder, as the
    // preview is written to the temporary folder.
    const QString one = m_dir.filePath(QStringLiteral("pictures one"));
    const QString two = m_dir.filePath(QStringLiteral("two #2"));
    const QString pages = m_dir.filePath(QStringLiteral("preview"));
    QVERIFY(QDir().mkpath(one) && QDir().mkpath(two) && QDir().mkpath(pages));
    QVERIFY(writePicture(one + QStringLiteral("/first %.png"), Qt::red, 41, 30));
    QVERIFY(writePicture(two + QStringLiteral("/second?.png"), Qt::green, 42, 30));
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("http://example.com/images");
    settings.width = QStringLiteral("40");
    settings.height = QStringLiteral("30");
    const Animation animation =
        corvanta::test::animationOf({{QStringLiteral("first %.png"), QStringLiteral("300")},
                                     {QStringLiteral("second?.png"), QStringLiteral("300")}},
                                    settings);
    AnimationFragmentOptions preview;
    preview.previewImageFolders = {one, two};
    const QString watcher = QStringLiteral(R"js(<script>
(function () {
var root = document.querySelector(".corvanta-animation"), seen = [];
new MutationObserver(function () {
  setTimeout(function () {
    var image = root.shadowRoot.querySelector(".frame.on img");
    seen.push(root.dataset.frame + ":" + (image ? image.naturalWidth : "none"));
    document.documentElement.setAttribute("data-seen", seen.join(" "));
  }, 100);
}).observe(root, {attributes: true, attributeFilter: ["data-frame"]});
})();
</script>
)js");
    const QString result = dom(makeHtmlPage(makeAnimationFragment(animation, preview) + watcher,
                                            QStringLiteral("Animation")),
                               1400, {}, pages);
    static const QRegularExpression seen(QStringLiteral("data-seen=\"([^\"]*)\""));
    const QString shown = seen.match(result).captured(1);
    QVERIFY2(shown.startsWith(QStringLiteral("1:42 0:41 1:42")), qPrintable(shown));
}

void TestWebPageHost::longListsKeepTwoImages()
{
    // 2,000 rows of 100 ms: about 20 images show in two seconds. The
    // document never holds more than the image shown, the next one and,
    // during a transition, the one before; an image is made only just
    // before it shows.
    const QString watcher = QStringLiteral(R"js(<script>
(function () {
var root = document.querySelector(".corvanta-animation"), most = 0, made = 0, changes = 0;
function count() {
  most = Math.max(most, root.shadowRoot.querySelectorAll(".frame").length);
  document.documentElement.setAttribute("data-census",
    "most " + most + " made " + made + " changes " + changes + " nodes " +
    root.shadowRoot.querySelectorAll("*").length);
}
new MutationObserver(function (records) {
  records.forEach(function (r) {
    r.addedNodes.forEach(function (n) { if (n.querySelector && n.querySelector("img")) made++; });
  });
  count();
}).observe(root.shadowRoot, {childList: true});
new MutationObserver(function () { changes++; count(); })
  .observe(root, {attributes: true, attributeFilter: ["data-frame"]});
})();
</script>
)js");
    const QString result =
        dom(makeHtmlPage(animationFragment(2000) + watcher, QStringLiteral("Animation")), 2000, {},
            m_dir.path());
    static const QRegularExpression census(
        QStringLiteral("data-census=\"most (\\d+) made (\\d+) changes (\\d+) nodes (\\d+)\""));
    const QRegularExpressionMatch match = census.match(result);
    QVERIFY2(match.hasMatch(), qPrintable(result.left(300)));
    const int most = match.captured(1).toInt();
    const int made = match.captured(2).toInt();
    const int changes = match.captured(3).toInt();
    QVERIFY2(changes >= 10, qPrintable(match.captured(0)));
    QVERIFY2(most <= 3, qPrintable(match.captured(0)));
    QVERIFY2(made <= changes + 1, qPrintable(match.captured(0)));
    QVERIFY2(match.captured(4).toInt() < 20, qPrintable(match.captured(0)));
}

void TestWebPageHost::oneTabStopAndVisibleFocus()
{
    // Ten linked images: one link can take focus, the one shown; focused,
    // it shows a ring inside the animation's box, and when the next image
    // comes the focus moves to its link.
    const QString probe = QStringLiteral(R"js(<script>
setTimeout(function () {
  var root = document.querySelector(".corvanta-animation"), shadow = root.shadowRoot;
  var links = Array.prototype.filter.call(shadow.querySelectorAll("a[href]"), function (a) {
    return getComputedStyle(a).visibility === "visible" && a.tabIndex >= 0;
  });
  var link = links[0];
  link.focus();
  var ring = getComputedStyle(link, "::after");
  var box = root.getBoundingClientRect(), own = link.getBoundingClientRect();
  var inside = own.left >= box.left && own.top >= box.top && own.right <= box.right &&
    own.bottom <= box.bottom;
  var found = "links " + links.length + " focused " + (shadow.activeElement === link) +
    " ring " + ring.borderTopWidth + " " + ring.outlineWidth + " inside " + inside;
  // A click goes on to the next image; the focus goes with it.
  root.click();
  setTimeout(function () {
    var now = shadow.activeElement;
    document.documentElement.setAttribute("data-focus", found + ", then " +
      (now && now.classList.contains("on") ? now.getAttribute("href") : "lost"));
  }, 100);
}, 250);
</script>
)js");
    const QString result = dom(makeHtmlPage(animationFragment(10, QStringLiteral("-1")) + probe,
                                            QStringLiteral("Animation")),
                               600, {}, m_dir.path());
    static const QRegularExpression focus(QStringLiteral("data-focus=\"([^\"]*)\""));
    QCOMPARE(focus.match(result).captured(1),
             QStringLiteral("links 1 focused true ring 2px 2px inside true, then page1.html"));
}

void TestWebPageHost::pagesBuiltByScript()
{
    // A page that puts the fragments in with a script gets no declarative
    // shadow root; the fragment's own script attaches it.
    const QString fragments = animationFragment() + typewriterFragment();
    const QString page = QStringLiteral(R"html(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Built</title></head><body>
<div id="place"></div>
<script>
var html = %1;
var place = document.getElementById("place");
place.appendChild(document.createRange().createContextualFragment(html));
setTimeout(function () {
  var states = [];
  place.querySelectorAll("[class^=corvanta-]").forEach(function (el) {
    var shadow = el.shadowRoot;
    states.push(el.dataset.state + " " + (shadow ? "shadow" : "none") + " " +
      (shadow ? shadow.querySelectorAll("img,.typed").length : 0) + " " +
      el.querySelectorAll("template").length);
  });
  document.documentElement.setAttribute("data-built", states.join(", "));
}, 300);
</script>
</body></html>
)html")
                             .arg(jsString(fragments));
    const QString result = dom(page, 600);
    static const QRegularExpression built(QStringLiteral("data-built=\"([^\"]*)\""));
    QCOMPARE(built.match(result).captured(1),
             QStringLiteral("playing shadow 2 0, typing shadow 1 0"));
}

// A browser that runs no script at all still shows both fragments at their
// size, in their box: the first picture, and the whole text on its
// background, even where the page's CSS would have it otherwise.
void TestWebPageHost::showsWithoutScript()
{
    ChromiumRun chromium(m_dir.path());
    QString error;
    const QString css = QStringLiteral("img{max-width:100%;height:auto;border:2px solid blue}"
                                       "div{padding:7px!important;font-size:40px!important}");
    // A page whose policy allows no script (headless Chromium takes no
    // screenshot with scripts switched off).
    const auto noScript = [](QString page) {
        return page.replace(QStringLiteral("<meta charset=\"utf-8\">"),
                            QStringLiteral("<meta charset=\"utf-8\"><meta http-equiv=\""
                                           "Content-Security-Policy\" content=\"script-src "
                                           "'none'\">"));
    };
    for (const QString& page : {noScript(hostPage(QString())), noScript(hostPage(css))}) {
        QVERIFY(page.contains(QStringLiteral("script-src 'none'")));
        const QString path = chromium.screenshot(chromium.writePage(page), 300, 200, 1000, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
        // The picture's red and its last, white pixel in the box's corner;
        // nothing of it past the box.
        QCOMPARE(QColor(shot.pixel(2, 2)), QColor(220, 40, 40));
        QCOMPARE(QColor(shot.pixel(39, 29)), QColor(255, 255, 255));
        QCOMPARE(QColor(shot.pixel(41, 2)), QColor(255, 255, 255));
        QCOMPARE(QColor(shot.pixel(2, 31)), QColor(255, 255, 255));
        // The typewriter's yellow box, 160 by 40, with blue text in it.
        QCOMPARE(QColor(shot.pixel(159, kTypewriterTop + 39)), QColor(255, 255, 0));
        QCOMPARE(QColor(shot.pixel(161, kTypewriterTop + 10)), QColor(255, 255, 255));
        bool blue = false;
        for (int x = 0; x < 160 && !blue; ++x)
            for (int y = kTypewriterTop; y < kTypewriterTop + 20 && !blue; ++y)
                blue = qBlue(shot.pixel(x, y)) > 200 && qRed(shot.pixel(x, y)) < 80;
        QVERIFY(blue);
    }
}

// The line a host page runs after inserting fragments in a way that runs no
// script (innerHTML, setHTMLUnsafe); README.md and the manual give it.
const char* const kHostLine =
    "element.querySelectorAll(\"[class^=corvanta-]>script:not([type])\").forEach(function (s) { "
    "s.replaceWith(Object.assign(document.createElement(\"script\"), {text: s.text})); });";

void TestWebPageHost::insertedAsHostsInsertIt_data()
{
    QTest::addColumn<QString>("insert"); // a script that puts `html` into `element`
    QTest::addColumn<bool>("scriptsRun");

    QTest::newRow("innerHTML") << "element.innerHTML = html;" << false;
    QTest::newRow("setHTMLUnsafe") << "element.setHTMLUnsafe(html);" << false;
    QTest::newRow("createContextualFragment")
        << "element.appendChild(document.createRange().createContextualFragment(html));" << true;
    // What jQuery's .html(html) does: the markup goes in through innerHTML,
    // then each script runs as a new script in <head>, removed at once.
    QTest::newRow("jQuery-style scripts") << R"js(element.innerHTML = html;
element.querySelectorAll("script").forEach(function (old) {
  if (old.type && old.type !== "text/javascript") return;
  var script = document.createElement("script");
  script.text = old.textContent;
  document.head.appendChild(script).parentNode.removeChild(script);
});)js" << true;
}

// However a host puts the fragments into its page: at once, before any
// script of theirs has run (or where none ever runs), each has its size and
// shows its first picture (loading), with its text alternative, or its
// whole text;
// once started (by their own scripts, or by the host's one line), they
// play, each started once.
void TestWebPageHost::insertedAsHostsInsertIt()
{
    QFETCH(QString, insert);
    QFETCH(bool, scriptsRun);

    QVector<Row> rows{Row(QStringLiteral("a.png")), Row(QStringLiteral("b.png"))};
    rows[0].alt = QStringLiteral("A red \"square\" & stripes");
    AnimationSettings settings;
    settings.width = QStringLiteral("40");
    settings.height = QStringLiteral("30");
    const QString fragments =
        makeAnimationFragment(corvanta::test::animationOf(rows, settings)) + typewriterFragment();
    const QString page =
        QStringLiteral(R"html(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Inserted</title></head><body>
<div id="place"></div>
<script>
var html = %1;
var element = document.getElementById("place");
function shown() {
  var result = [];
  element.querySelectorAll("[class^=corvanta-]").forEach(function (el) {
    var box = el.getBoundingClientRect(), inside = el.shadowRoot;
    var part = el.classList.contains("corvanta-animation") ? "img" : ".still,.typed";
    var seen = Array.prototype.filter.call(
      (inside ? Array.from(inside.querySelectorAll(part)) : []).concat(
        Array.from(el.querySelectorAll(part))),
      function (node) {
        return node.checkVisibility({visibilityProperty: true}) &&
          (node.tagName === "IMG" || node.getBoundingClientRect().height > 0);
      });
    result.push(el.dataset.state + " " + Math.round(box.width) + "x" + Math.round(box.height) +
      " " + seen.map(function (node) {
        return node.tagName === "IMG" ? "img[" + node.alt + "]" : "text[" + node.textContent + "]";
      }).join(" "));
  });
  return result.join(", ");
}
%2
var atOnce = shown();
%3
setTimeout(function () {
  var later = shown();
  var animation = element.querySelector(".corvanta-animation");
  var frames = animation.shadowRoot ? animation.shadowRoot.querySelectorAll(".frame").length : 0;
  document.documentElement.setAttribute("data-inserted", atOnce + " | " + later + " | frames " +
    frames + " rounds " + animation.dataset.round);
}, 450);
</script>
</body></html>
)html")
            .arg(jsString(fragments), insert,
                 scriptsRun ? QString()
                            : QStringLiteral("(function () {\n") + QLatin1String(kHostLine) +
                                  QStringLiteral("\n})();"));
    const QString result = dom(page, 600, {}, m_dir.path());
    static const QRegularExpression inserted(QStringLiteral("data-inserted=\"([^\"]*)\""));
    const QStringList parts = inserted.match(result).captured(1).split(QStringLiteral(" | "));
    QCOMPARE(parts.size(), 3);
    const QString alt = QStringLiteral("img[A red &quot;square&quot; &amp; stripes]");
    // Scripts that run during the insertion start the fragments at once.
    QCOMPARE(parts.at(0), scriptsRun ? QStringLiteral("playing 40x30 ") + alt +
                                           QStringLiteral(", typing 160x40 text[]")
                                     : QStringLiteral("static 40x30 ") + alt +
                                           QStringLiteral(", static 160x40 text[Hello, world!]"));
    // Once started: playing, past the first image, then typing; one
    // player each.
    QVERIFY2(parts.at(1).startsWith(QStringLiteral("playing 40x30 img[")), qPrintable(parts.at(1)));
    QVERIFY2(parts.at(1).contains(QStringLiteral(", typing 160x40 text[")),
             qPrintable(parts.at(1)));
    QVERIFY2(parts.at(2).startsWith(QStringLiteral("frames 2 ")), qPrintable(parts.at(2)));
}

void TestWebPageHost::sizesFontsAndDirections()
{
    AnimationSettings settings;
    settings.width = QStringLiteral("50%");
    settings.height = QStringLiteral("30");
    const QString animation =
        makeAnimationFragment(corvanta::test::animationOf({{QStringLiteral("a.png")}}, settings));
    TypewriterSettings hebrew;
    hebrew.text = QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d!");
    hebrew.fontName = QStringLiteral("No Such Font");
    hebrew.width = QStringLiteral("25%");
    TypewriterFragmentOptions monospace;
    monospace.genericFamily = GenericFontFamily::Monospace;
    const auto probe = [](const char* name) {
        return QStringLiteral(R"js(<script>
setTimeout(function () {
  var result = [];
  document.querySelectorAll("[class^=corvanta-]").forEach(function (el) {
    var view = el.shadowRoot.querySelector(".view");
    result.push(Math.round(el.getBoundingClientRect().width) + "px" +
      (view ? " " + getComputedStyle(el).fontFamily + " " + getComputedStyle(view).direction : ""));
  });
  document.documentElement.setAttribute("data-%1", result.join(", "));
}, 300);
</script>
)js")
            .arg(QLatin1String(name));
    };
    // In a left-to-right page 400 pixels wide: the Hebrew text runs right to
    // left; in a right-to-left page the English text runs left to right.
    const QString ltr =
        QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>"
                       "Sizes</title></head><body><div style=\"width:400px\">") +
        animation + makeTypewriterFragment(hebrew, monospace) + QStringLiteral("</div>") +
        probe("ltr") + QStringLiteral("</body></html>");
    QString rtl = ltr;
    rtl.replace(QStringLiteral("<html lang=\"en\">"),
                QStringLiteral("<html lang=\"he\" dir=\"rtl\">"))
        .replace(makeTypewriterFragment(hebrew, monospace), typewriterFragment())
        .replace(QStringLiteral("data-%1").arg(QStringLiteral("ltr")), QStringLiteral("data-rtl"));
    static const QRegularExpression ltrResult(QStringLiteral("data-ltr=\"([^\"]*)\""));
    static const QRegularExpression rtlResult(QStringLiteral("data-rtl=\"([^\"]*)\""));
    QCOMPARE(ltrResult.match(dom(ltr, 600)).captured(1),
             QStringLiteral("200px, 100px &quot;No Such Font&quot;, monospace rtl"));
    QCOMPARE(rtlResult.match(dom(rtl, 600)).captured(1),
             QStringLiteral("200px, 160px &quot;DejaVu Sans&quot;, sans-serif ltr"));
}

QTEST_GUILESS_MAIN(TestWebPageHost)
#include "tst_webpagehost.moc"
