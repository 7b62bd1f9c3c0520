// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The HTML5 fragments playing in real headless Chromium. Chromium runs on
// virtual time (--virtual-time-budget), so a run of several seconds of page
// time takes a moment of real time and every timer fires when due. Every
// check still falls at least 150 ms away from the change before or after it.
// A small harness script on each page records the state that each fragment
// publishes on its container (data-frame, data-round, data-state,
// data-typed) at given times, and pokes fragments (click, keys, pointer,
// focus, the pause button, a visitor's interaction) at given times;
// --dump-dom then hands back the recorded values.
//
// initTestCase loads the timeline page (normally and with reduced motion)
// and the hostile page once each; the test functions read the results. Only
// transitionsMoveInRealTime needs a run of its own, on real time.

#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/typewriterfragment.h"
#include "webpage/webtext.h"
#include "webpagefixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <map>

using namespace corvanta;
using corvanta::test::headlessChromiumFlags;
using corvanta::test::Row;

namespace {

QString animationFragment(const QVector<Row>& rows, const QString& loop = kDefaultLoopText,
                          const QString& soundDir = QString())
{
    AnimationSettings settings;
    settings.soundDir = soundDir;
    settings.width = QStringLiteral("40");
    settings.height = QStringLiteral("30");
    settings.loop = loop;
    return makeAnimationFragment(corvanta::test::animationOf(rows, settings));
}

QString typewriterFragment(const QString& text, const QString& speed,
                           const QString& loop = kDefaultLoopText)
{
    TypewriterSettings settings;
    settings.text = text;
    settings.speed = speed;
    settings.loop = loop;
    return makeTypewriterFragment(settings);
}

// One fragment on the timeline page, under a name.
struct Scenario
{
    QString name;
    QString fragment;
};

const QVector<Scenario>& scenarios()
{
    static const QVector<Scenario> list = {
        {"pauses", animationFragment({{"a.gif", "1000"}, {"b.gif", "2000"}, {"c.gif", "500"}})},
        {"default", animationFragment({{"a.gif", ""}, {"b.gif", ""}}, "5 times")},
        {"twice", animationFragment({{"a.gif", "400"}, {"b.gif", "400"}}, "2 times")},
        {"forever", animationFragment({{"a.gif", "400"}, {"b.gif", "400"}})},
        {"untouched", animationFragment({{"a.gif", "-1"}, {"b.gif", "400"}})},
        {"clicked", animationFragment({{"a.gif", "-1"}, {"b.gif", "800"}, {"c.gif", "-1"}})},
        {"keys", animationFragment({{"a.gif", "-1"}, {"b.gif", "-1"}, {"c.gif", "400"}})},
        {"pointer", animationFragment({{"a.gif", "-2"}, {"b.gif", "-2"}, {"c.gif", "400"}})},
        {"focus-link", animationFragment({{"a.gif", "1800"},
                                          {"b.gif", "-2"},
                                          {"c.gif", "-2", "", "c.html"},
                                          {"d.gif", "-2"},
                                          {"e.gif", "400"}})},
        {"focus-button",
         animationFragment(
             {{"a.gif", "3800"}, {"b.gif", "-2"}, {"c.gif", "-2"}, {"d.gif", "400"}})},
        {"slide", animationFragment({{"a.gif", "1000"}, {"b.gif", "2000", "slidein(3)"}})},
        {"kinds", animationFragment({{"base.gif", "0"},
                                     {"1.gif", "0", "slidein(1)"},
                                     {"2.gif", "0", "slideout(2)"},
                                     {"3.gif", "0", "scroll(r)"},
                                     {"4.gif", "0", "expand(5)"},
                                     {"5.gif", "0", "shrink(6)"},
                                     {"6.gif", "0", "squish(r)"},
                                     {"7.gif", "0", "shutter"},
                                     {"8.gif", "0", "overwrite"},
                                     {"9.gif", "0", "fade(3)"}},
                                    "1 time")},
        {"random",
         animationFragment(
             {{"a.gif", "100"}, {"b.gif", "100", "Random"}, {"c.gif", "100", "random(r)"}})},
        {"button", animationFragment({{"a.gif", "800"}, {"b.gif", "800", "overwrite"}})},
        {"sound", animationFragment({{"a.gif", "400", "", "", "ding.au"}, {"b.gif", "400"}},
                                    kDefaultLoopText, "snd")},
        {"typing", typewriterFragment("Hello, world", "300")},
        {"default-speed", typewriterFragment("abcdefghijklmnopqrstuvwxyz0123", "")},
        {"typed-once", typewriterFragment("abc", "", "1 time")},
        {"lines", typewriterFragment("ab\r\ncd", "300")},
        {"astral", typewriterFragment(QString::fromUtf8("a\xf0\x9f\x98\x80z"), "300")},
        {"typing-button", typewriterFragment("abcdefghij", "400")},
    };
    return list;
}

// Something the harness does to a scenario's container, a number of
// milliseconds after that fragment started, in the normal run, the reduced
// motion run or both.
enum class Runs { Both, Normal, Reduced };

struct Action
{
    const char* scenario;
    int at;
    const char* what; // click, enter, space, pointer, focus, focus-link, focus-toggle, toggle
    Runs runs = Runs::Both;
};

const QVector<Action> kActions = {
    {"clicked", 1000, "click"},
    {"keys", 600, "enter"},
    {"keys", 1200, "space"},
    {"pointer", 600, "pointer"},
    {"pointer", 1200, "focus"},
    // The focus comes to the animation box (releasing image b), then goes on
    // from the box to image c's link, and (after d came with the focus back
    // on the box) to the pause button. The page has one focus: these come
    // after every other focus move and apart from each other.
    {"focus-link", 2100, "focus", Runs::Normal},
    {"focus-link", 2700, "focus-link", Runs::Normal},
    {"focus-link", 3300, "focus-toggle", Runs::Normal},
    {"focus-button", 4100, "focus", Runs::Normal},
    {"focus-button", 4700, "focus-toggle", Runs::Normal},
    {"slide", 500, "toggle", Runs::Reduced},
    {"button", 1200, "toggle", Runs::Normal},
    {"button", 2400, "toggle", Runs::Normal},
    {"button", 600, "toggle", Runs::Reduced},
    {"twice", 2200, "toggle", Runs::Normal},
    {"sound", 1000, "interact", Runs::Normal},
    {"typing-button", 1000, "toggle", Runs::Normal},
    {"typing-button", 2000, "toggle", Runs::Normal},
    {"typing-button", 500, "toggle", Runs::Reduced},
};

// What a scenario shows at a time, as "f<frame> r<round> <state> m<running
// animations>" for an animation and "t<typed> r<round> <state>" for a
// typewriter; a regular expression that must match all of it. Under reduced
// motion the same page has its own expectations ("" = not checked).
struct Check
{
    const char* scenario;
    int at;
    const char* normal;
    const char* reduced;
};

const QVector<Check> kChecks = {
    // Plain pauses of 1000, 2000 and 500 ms; then round two.
    {"pauses", 500, "f0 r1 playing m0", "f0 r1 paused m0"},
    {"pauses", 2000, "f1 r1 playing m0", ""},
    {"pauses", 3250, "f2 r1 playing m0", ""},
    {"pauses", 4000, "f0 r2 playing m0", "f0 r1 paused m0"},
    // An empty pause is 100 ms: five rounds of two images take a second.
    {"default", 700, "f[01] r[3-5] playing m0", ""},
    {"default", 1500, "f1 r5 stopped m0", "f0 r1 paused m0"},
    // Two rounds stop on the last image; the button then plays it again.
    {"twice", 2000, "f1 r2 stopped m0", "f0 r1 paused m0"},
    {"twice", 2400, "f0 r1 playing m0", ""},
    // 0 keeps going: a change every 400 ms, five of them by 2200.
    {"forever", 2200, "f1 r3 playing m0", "f0 r1 paused m0"},
    // -1 waits for a click, Enter or Space; -2 for the pointer or focus.
    {"untouched", 2000, "f0 r1 waiting-click m0", "f0 r1 paused m0"},
    {"clicked", 800, "f0 r1 waiting-click m0", ""},
    {"clicked", 1400, "f1 r1 playing m0", ""},
    {"clicked", 2200, "f2 r1 waiting-click m0", "f0 r1 paused m0"},
    {"keys", 900, "f1 r1 waiting-click m0", ""},
    {"keys", 1500, "f2 r1 playing m0", ""},
    {"pointer", 400, "f0 r1 waiting-pointer m0", ""},
    {"pointer", 900, "f1 r1 waiting-pointer m0", ""},
    {"pointer", 1500, "f2 r1 playing m0", ""},
    // Focus that moves on inside the animation releases the image too.
    {"focus-link", 2400, "f2 r1 waiting-pointer m0", ""},
    {"focus-link", 3000, "f3 r1 waiting-pointer m0", ""},
    {"focus-link", 3600, "f4 r1 playing m0", ""},
    {"focus-button", 4400, "f2 r1 waiting-pointer m0", ""},
    {"focus-button", 5000, "f3 r1 playing m0", ""},
    // A transition runs for half a second. Reduced motion starts paused and
    // swaps at once (there the button starts the animation at 500).
    {"slide", 400, "", "f0 r1 paused m0"},
    {"slide", 1250, "f1 r1 playing m1", ""},
    {"slide", 1750, "", "f1 r1 playing m0"},
    {"slide", 1800, "f1 r1 playing m0", ""},
    // Every kind runs: seven transitions of 500 ms and two instant changes.
    {"kinds", 3250, "f7 r1 playing m2", ""},
    {"kinds", 3800, "f9 r1 stopped m0", "f0 r1 paused m0"},
    {"random", 5000, "f\\d r([3-9]|\\d\\d) playing m[0-2]", ""},
    // Sounds play only after the visitor interacted (see
    // soundsWaitForInteraction); a sound that fails stops nothing.
    {"sound", 1800, "f0 r3 playing m0", ""},
    // The pause button holds the image and goes on from where it stopped.
    {"button", 2000, "f1 r1 paused m0", ""},
    {"button", 2600, "f1 r1 playing m0", ""},
    {"button", 3000, "f0 r2 playing m0", ""},
    {"button", 300, "", "f0 r1 paused m0"},
    {"button", 1000, "", "f0 r1 playing m0"},
    {"button", 1700, "", "f1 r1 playing m0"},
    // The typewriter: one character every `speed` ms (100 when empty), a
    // rest of 1500 ms after the whole text, then again from the start.
    {"typing", 1650, "t5 r1 typing", "t12 r1 paused"},
    {"typing", 3800, "t12 r1 resting", ""},
    {"typing", 5250, "t0 r2 typing", ""},
    {"typing", 5550, "t1 r2 typing", "t12 r1 paused"},
    {"default-speed", 1550, "t1[45] r1 typing", "t30 r1 paused"},
    {"typed-once", 1000, "t3 r1 done", "t3 r1 paused"},
    {"lines", 1050, "t3 r1 typing", "t5 r1 paused"},
    {"astral", 750, "t2 r1 typing", "t3 r1 paused"},
    // The typewriter's button holds the text and goes on where it stopped
    // (the character due 200 ms after the pause comes 200 ms after play);
    // under reduced motion it types the text from the start.
    {"typing-button", 1500, "t2 r1 paused", ""},
    {"typing-button", 2400, "t3 r1 typing", ""},
    {"typing-button", 2800, "t4 r1 typing", ""},
    {"typing-button", 300, "", "t10 r1 paused"},
    {"typing-button", 1100, "", "t1 r1 typing"},
};

// The last check, and time for the page to load before the fragments start.
const int kTimelineBudget = 8000;
// How late (ms) a timer may come for the run to count as exact; every check
// is further than this from the change before or after it.
const int kExactness = 40;

// The harness times everything from the moment each fragment starts: the
// first change of that fragment's data-state, seen by a mutation observer in
// the same instant. Virtual time can move on while a page loads, which
// would delay the timers of fragments that start during parsing by an
// unknown amount; so the fragments wait in <template> elements and the
// harness puts them into the page once it has loaded. From then on every
// timer fires exactly when due. (The hostile page below plays its
// fragments straight from the parser.)
QString harness(bool reduced)
{
    QString snapshots;
    for (const Check& check : kChecks)
        snapshots +=
            QStringLiteral("[\"%1\",%2],").arg(QLatin1String(check.scenario)).arg(check.at);
    QString pokes;
    for (const Action& action : kActions) {
        if (action.runs == (reduced ? Runs::Normal : Runs::Reduced))
            continue;
        pokes += QStringLiteral("[\"%1\",%2,\"%3\"],")
                     .arg(QLatin1String(action.scenario))
                     .arg(action.at)
                     .arg(QLatin1String(action.what));
    }
    return QStringLiteral(R"js(<script>
(function () {
var snapshots = [%1], pokes = [%2], started = {};
// Every sound the page starts, and whether the visitor had interacted yet.
// A script cannot interact as a visitor would (its events are not trusted),
// so the page's record of it is replaced.
var interacted = false, play = HTMLMediaElement.prototype.play;
Object.defineProperty(navigator, "userActivation", {value: {
  get hasBeenActive() { return interacted; }, get isActive() { return interacted; }}});
HTMLMediaElement.prototype.play = function () {
  var list = document.documentElement.getAttribute("data-sounds");
  document.documentElement.setAttribute("data-sounds",
    (list ? list + " " : "") + (interacted ? "after:" : "before:") + this.src.replace(/^.*\/([^\/]*\/[^\/]*)$/, "$1"));
  return play.apply(this, arguments);
};
function describe(el) {
  var d = el.dataset;
  if (el.classList.contains("corvanta-typewriter"))
    return "t" + d.typed + " r" + d.round + " " + d.state;
  return "f" + d.frame + " r" + d.round + " " + d.state + " m" + el.shadowRoot.getAnimations().length;
}
function poke(el, what) {
  if (what === "click") el.click();
  else if (what === "enter") el.dispatchEvent(new KeyboardEvent("keydown", {key: "Enter", bubbles: true}));
  else if (what === "space") el.dispatchEvent(new KeyboardEvent("keydown", {key: " ", bubbles: true}));
  else if (what === "pointer") el.dispatchEvent(new PointerEvent("pointermove", {bubbles: true}));
  else if (what === "focus") el.focus();
  else if (what === "focus-link") el.shadowRoot.querySelector("a.frame.on").focus();
  else if (what === "focus-toggle") el.shadowRoot.querySelector(".toggle").focus();
  else if (what === "toggle") el.shadowRoot.querySelector(".toggle").click();
  else if (what === "interact") interacted = true;
}
function begin(section, el) {
  snapshots.forEach(function (s) {
    if (s[0] === section.id)
      setTimeout(function () { section.setAttribute("data-at-" + s[1], describe(el)); }, s[1]);
  });
  pokes.forEach(function (p) {
    if (p[0] === section.id) setTimeout(function () { poke(el, p[2]); }, p[1]);
  });
}
new MutationObserver(function (records) {
  records.forEach(function (record) {
    var el = record.target, section = el.parentNode;
    if (!section || !section.id || started[section.id]) return;
    started[section.id] = true;
    begin(section, el);
  });
}).observe(document.documentElement, {subtree: true, attributes: true, attributeFilter: ["data-state"]});
window.addEventListener("load", function () {
  setTimeout(function () {
    document.querySelectorAll("section > template").forEach(function (template) {
      template.parentNode.appendChild(document.importNode(template.content, true));
    });
    // A chain of 100 ms timers beside the fragments: how late its steps
    // come is how far the run strayed from exact timing.
    var begun = performance.now(), steps = 0, worst = 0;
    (function probe() {
      setTimeout(function () {
        steps++;
        worst = Math.max(worst, performance.now() - begun - 100 * steps);
        document.documentElement.setAttribute("data-lateness", String(Math.round(worst)));
        probe();
      }, 100);
    })();
  }, 100);
});
})();
</script>
)js")
        .arg(snapshots, pokes);
}

QString timelinePage(bool reduced)
{
    QString body = harness(reduced);
    for (const Scenario& scenario : scenarios())
        body += QStringLiteral("<section id=\"%1\"><template>\r\n").arg(scenario.name) +
                scenario.fragment + QStringLiteral("</template></section>\r\n");
    return makeHtmlPage(body, QStringLiteral("timeline"));
}

const QString kPwn = QStringLiteral("document.body.setAttribute('data-pwned','yes')");

QString hostilePage()
{
    const QString script = QStringLiteral("<script>") + kPwn + QStringLiteral("</script>");
    const QString onerror = QStringLiteral("<img src=x onerror=\"") + kPwn + QStringLiteral("\">");
    Animation animation;
    animation.settings.frameDir = QStringLiteral("\"><svg onload=\"") + kPwn + u'"';
    animation.settings.soundDir = QStringLiteral("</script>") + script;
    animation.settings.width = QStringLiteral("40") + onerror;
    animation.settings.loop = QStringLiteral("0</style>") + script;
    const QVector<Row> rows = {
        {QStringLiteral("a.gif\"") + onerror, QStringLiteral("100</script>") + script,
         QStringLiteral("slidein(3)\"};") + kPwn + QStringLiteral(";//"),
         QStringLiteral("javascript:") + kPwn, QStringLiteral("x.au</script>") + script},
        {QStringLiteral("b.gif"), QStringLiteral("100"), QStringLiteral("</script>") + onerror,
         QStringLiteral(" JaVa\tScRiPt:") + kPwn, QStringLiteral("\u2028") + script},
        {QStringLiteral("c.gif"), QStringLiteral("100"), QString(),
         QStringLiteral("data:text/html,") + script, QString()},
    };
    QVector<ImageEntry> entries;
    for (const Row& row : rows)
        entries.append(ImageEntry{row.frame, row.pause, row.transition, row.url, row.sound});
    animation = Animation(animation.settings, entries);
    TypewriterSettings typewriter;
    typewriter.text = QStringLiteral("</script>") + script + QStringLiteral("<!--");
    typewriter.fontName = QStringLiteral("\"}</style>") + script;
    typewriter.backgroundImage = QStringLiteral("javascript:") + kPwn;
    typewriter.textColour = QStringLiteral("');}</style>") + onerror;
    typewriter.speed = QStringLiteral("10") + script;
    typewriter.width = QStringLiteral("</div>") + onerror;

    const QString census = QStringLiteral(R"js(<script>
setTimeout(function () {
  var bad = 0;
  var scopes = [document];
  document.querySelectorAll("[class^=corvanta-]").forEach(function (el) {
    if (el.shadowRoot) scopes.push(el.shadowRoot);
  });
  scopes.forEach(function (scope) {
    scope.querySelectorAll("[href],[src]").forEach(function (el) {
      var url = el.href || el.src || "";
      if (/^\s*(javascript|data|vbscript):/i.test(url)) bad++;
    });
  });
  var states = [];
  document.querySelectorAll("[class^=corvanta-]").forEach(function (el) { states.push(el.dataset.state); });
  document.documentElement.setAttribute("data-census",
    (document.body.hasAttribute("data-pwned") ? "script ran, " : "") +
    document.scripts.length + " scripts, " + bad + " script links, " + states.join(" "));
}, 900);
</script>
)js");
    return makeHtmlPage(makeAnimationFragment(animation) + makeTypewriterFragment(typewriter) +
                            census,
                        QStringLiteral("hostile"));
}

} // namespace

// Serves one page over HTTP on the loopback address and never answers a
// request for /hold: an image that asks for it keeps the page loading, so
// that Chromium's --timeout (real time) says when the DOM is dumped.
class PageServer : public QObject
{
public:
    explicit PageServer(QByteArray page) : m_page(std::move(page))
    {
        connect(&m_server, &QTcpServer::newConnection, this, &PageServer::accept);
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/page.html").arg(m_server.serverPort());
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray line = request.left(request.indexOf("\r\n"));
        m_requests.remove(socket);
        if (line.startsWith("GET /hold"))
            return; // held open until Chromium gives up
        QByteArray status = "404 Not Found";
        QByteArray body;
        if (line.startsWith("GET /page.html ")) {
            status = "200 OK";
            body = m_page;
        }
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_page;
    QHash<QTcpSocket*, QByteArray> m_requests;
};

// An animation with one image per moving kind, and a script that watches
// the images on every animation frame: a change of image counts as moving
// when its images were seen in at least two different in-between states
// (transform or clip-path), not only at rest.
QString motionPage()
{
    const QString fragment = animationFragment({{"base.gif", "100"},
                                                {"1.gif", "100", "slidein(3)"},
                                                {"2.gif", "100", "slideout(7)"},
                                                {"3.gif", "100", "scroll(4)"},
                                                {"4.gif", "100", "expand(1)"},
                                                {"5.gif", "100", "shrink(5)"},
                                                {"6.gif", "100", "squish(2)"},
                                                {"7.gif", "100", "shutter"}},
                                               "1 time");
    const QString watcher = QStringLiteral(R"js(<script>
(function () {
var root = document.querySelector(".corvanta-animation"), seen = {};
var REST = "matrix(1, 0, 0, 1, 0, 0)|none";
function sample() {
  var looks = [];
  root.shadowRoot.querySelectorAll(".frame").forEach(function (frame) {
    var style = getComputedStyle(frame);
    if (style.visibility !== "visible") return;
    var look = (style.transform === "none" ? "matrix(1, 0, 0, 1, 0, 0)" : style.transform) + "|" +
      (/^inset\(0(%|px)?\)$/.test(style.clipPath) ? "none" : style.clipPath);
    if (look !== REST) looks.push(look);
  });
  if (looks.length) {
    var index = root.dataset.frame;
    (seen[index] = seen[index] || {})[looks.join(" ")] = true;
  }
  var moved = Object.keys(seen).filter(function (i) { return Object.keys(seen[i]).length >= 2; });
  document.documentElement.setAttribute("data-moved", moved.sort().join(" "));
  requestAnimationFrame(sample);
}
requestAnimationFrame(sample);
})();
</script>
<img src="/hold" alt="">
)js");
    return makeHtmlPage(fragment + watcher, QStringLiteral("motion"));
}

class TestWebPageBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void timeline_data();
    void timeline();
    void soundsWaitForInteraction();
    void hostileValuesStayInert();
    void transitionsMoveInRealTime();
    void everyRowReachesThePlayer();
    void picturesLoadFromAFolderWithAHash();

private:
    // The page's DOM after `budget` ms of virtual time, or "" after a failure
    // (reported through QTest).
    // `files` are written beside the page first, by their relative paths.
    QString dumpDom(const QString& page, int budget, const QStringList& extraFlags,
                    const QHash<QString, QByteArray>& files = {});
    // Chromium's DOM dump for the URL or file in `arguments`, or "".
    QString runChromium(const QString& folder, const QStringList& arguments);
    // A fresh folder for one run, with an empty profile.
    QString newRunFolder();
    // The timeline page's DOM, with or without reduced motion.
    QString dumpTimeline(bool reduced);

    QString m_chromium;
    QTemporaryDir m_dir;
    QString m_timeline;
    QString m_reducedTimeline;
    QString m_hostile;
};

QString TestWebPageBrowser::dumpDom(const QString& page, int budget, const QStringList& extraFlags,
                                    const QHash<QString, QByteArray>& files)
{
    const QString folder = newRunFolder();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = folder + u'/' + it.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) < 0) {
            qWarning("cannot write %s", qPrintable(path));
            return {};
        }
    }
    const QString path = folder + QStringLiteral("/page.html");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0) {
        qWarning("cannot write %s", qPrintable(path));
        return {};
    }
    file.close();
    return runChromium(folder, QStringList{QStringLiteral("--virtual-time-budget=%1").arg(budget)}
                                   << extraFlags << QUrl::fromLocalFile(path).toString());
}

QString TestWebPageBrowser::newRunFolder()
{
    static int runs = 0;
    const QString folder = m_dir.filePath(QStringLiteral("run%1").arg(++runs));
    QDir().mkpath(folder + QStringLiteral("/profile"));
    return folder;
}

QString TestWebPageBrowser::runChromium(const QString& folder, const QStringList& arguments)
{
    const QStringList common = headlessChromiumFlags(folder + QStringLiteral("/profile")) +
                               QStringList{QStringLiteral("--dump-dom")};
    QProcess chromium;
    chromium.start(m_chromium, common + arguments);
    // Events keep flowing meanwhile, for the page server of the real-time
    // test. Every run is short; one that hangs is a failure.
    QDeadlineTimer deadline(90000);
    while (chromium.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    if (chromium.state() != QProcess::NotRunning) {
        chromium.kill();
        chromium.waitForFinished(5000);
        qWarning("Chromium did not finish within 90 s");
        return {};
    }
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    if (chromium.exitStatus() != QProcess::NormalExit || chromium.exitCode() != 0 ||
        !dom.contains(QStringLiteral("</html>"))) {
        qWarning("Chromium failed (exit code %d): %s", chromium.exitCode(),
                 qPrintable(QString::fromUtf8(chromium.readAllStandardError()).right(2000)));
        return {};
    }
    return dom;
}

QString TestWebPageBrowser::dumpTimeline(bool reduced)
{
    // On a loaded machine the first frame after the fragments go in can
    // hold up their timers, which breaks virtual time's exactness; such a
    // run is made again.
    const QStringList flags =
        reduced ? QStringList{QStringLiteral("--force-prefers-reduced-motion")} : QStringList{};
    static const QRegularExpression lateness(QStringLiteral("data-lateness=\"(\\d+)\""));
    QString dom;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        dom = dumpDom(timelinePage(reduced), kTimelineBudget, flags);
        const QRegularExpressionMatch match = lateness.match(dom);
        if (dom.isEmpty() || !match.hasMatch() || match.captured(1).toInt() <= kExactness)
            break;
        qInfo("timers ran up to %s ms late; running the page again", qPrintable(match.captured(1)));
    }
    return dom;
}

void TestWebPageBrowser::initTestCase()
{
    m_chromium = qEnvironmentVariable("CORVANTA_CHROMIUM");
    if (m_chromium.isEmpty())
        m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (m_chromium.isEmpty())
        QSKIP("Chromium is not installed (tools/dev.sh test installs the Debian package "
              "'chromium'); the fragments were not played in a browser.");
    QVERIFY(m_dir.isValid());
    // For a look at the pages and profiles after a failure.
    if (qEnvironmentVariableIsSet("CORVANTA_KEEP_PAGES")) {
        m_dir.setAutoRemove(false);
        qInfo("pages kept in %s", qPrintable(m_dir.path()));
    }

    m_timeline = dumpTimeline(false);
    QVERIFY(!m_timeline.isEmpty());
    m_reducedTimeline = dumpTimeline(true);
    QVERIFY(!m_reducedTimeline.isEmpty());
    m_hostile = dumpDom(hostilePage(), 1000, {});
    QVERIFY(!m_hostile.isEmpty());
}

void TestWebPageBrowser::timeline_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("expected");
    for (const Check& check : kChecks) {
        for (bool reduced : {false, true}) {
            const char* expected = reduced ? check.reduced : check.normal;
            if (*expected)
                QTest::addRow("%s at %d%s", check.scenario, check.at,
                              reduced ? " reduced motion" : "")
                    << reduced << QString::fromLatin1(check.scenario) << check.at
                    << QString::fromLatin1(expected);
        }
    }
}

void TestWebPageBrowser::timeline()
{
    QFETCH(bool, reduced);
    QFETCH(QString, scenario);
    QFETCH(int, at);
    QFETCH(QString, expected);
    const QString& dom = reduced ? m_reducedTimeline : m_timeline;
    const QRegularExpression snapshot(
        QStringLiteral("<section id=\"%1\"[^>]*\\sdata-at-%2=\"([^\"]*)\"").arg(scenario).arg(at));
    const QRegularExpressionMatch match = snapshot.match(dom);
    QVERIFY2(match.hasMatch(), "no snapshot: the page's script did not run to this point");
    const QString actual = match.captured(1);
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(expected)).match(actual).hasMatch(),
        qPrintable(QStringLiteral("shows \"%1\", expected \"%2\"").arg(actual, expected)));
}

void TestWebPageBrowser::soundsWaitForInteraction()
{
    // Image a (with its sound) shows at 0, 800, 1600...; the visitor
    // interacts at 1000. A missing sound file fails to play, and the
    // animation goes on all the same.
    static const QRegularExpression sounds(QStringLiteral("data-sounds=\"([^\"]*)\""));
    const QString played = sounds.match(m_timeline).captured(1);
    QVERIFY2(QRegularExpression(QStringLiteral("^after:snd/ding\\.au( after:snd/ding\\.au){2,}$"))
                 .match(played)
                 .hasMatch(),
             qPrintable(played));
}

void TestWebPageBrowser::hostileValuesStayInert()
{
    const QRegularExpression census(QStringLiteral("data-census=\"([^\"]*)\""));
    const QString result = census.match(m_hostile).captured(1);
    // The fragments' data blocks and scripts and the census itself; no link or source
    // with a script address; both fragments still playing.
    QVERIFY2(QRegularExpression(QStringLiteral("^5 scripts, 0 script links, "
                                               "(playing|waiting-click) (typing|resting)$"))
                 .match(result)
                 .hasMatch(),
             qPrintable(result));
}

void TestWebPageBrowser::transitionsMoveInRealTime()
{
    // Virtual time does not drive the document's animation timeline, so the
    // transitions are watched on real time: the page is served from the
    // loopback address and Chromium dumps it after a fixed number of real
    // milliseconds. A loaded machine can drop frames, so a run that saw too
    // little is made once more.
    PageServer server(motionPage().toUtf8());
    QVERIFY(server.listen());
    const QString all = QStringLiteral("1 2 3 4 5 6 7");
    QString moved;
    for (int attempt = 1; attempt <= 2 && moved != all; ++attempt) {
        const QString dom =
            runChromium(newRunFolder(), {QStringLiteral("--timeout=6000"), server.url()});
        QVERIFY(!dom.isEmpty());
        static const QRegularExpression watched(QStringLiteral("data-moved=\"([^\"]*)\""));
        moved = watched.match(dom).captured(1);
    }
    QCOMPARE(moved, all);
}

// The player reads its rows from compact lines, each address built on the
// one before it. Names that share much, little or nothing with their
// neighbours, a name that is the start of the one before, more shared
// characters than a row line can say, empty and absolute names, and links
// on some rows only: every image and link the player makes, over two
// rounds (the second reads the rows again from the top), is the row's own.
void TestWebPageBrowser::everyRowReachesThePlayer()
{
    const QString longName = QString(70, u'x') + QStringLiteral(".gif");
    const QVector<Row> rows = {
        {"frame10.gif", "1000", "", "one.html"},
        {"frame11.gif", "0"},
        {"frame1.gif", "0", "slidein(2)", "one.html#2"},
        {"frame1 copy.gif", "0", "", "two.html"},
        {longName, QStringLiteral("0")},
        {QString(70, u'x') + QStringLiteral("y.gif"), QStringLiteral("0"), QString(),
         QStringLiteral("one.html")},
        {"", "0"},
        {"http://example.com/a.gif", "0", "", "http://example.com/"},
        {"caf\u00e9.jpg", "0"},
        {"frame10.gif", "0"},
    };
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("pics");
    settings.width = QStringLiteral("10");
    settings.height = QStringLiteral("10");
    settings.loop = QStringLiteral("2 times");
    const QString fragment = makeAnimationFragment(corvanta::test::animationOf(rows, settings));
    // Records each image as the player puts it in: the two in the markup
    // first, then every one it makes.
    const QString recorder = QStringLiteral(R"js(<script>
(function () {
var root = document.querySelector(".corvanta-animation"), seen = [];
function note(frame) {
  var image = frame.querySelector("img");
  seen.push((image.getAttribute("src") || "") + " -> " + (frame.getAttribute("href") || ""));
  document.documentElement.setAttribute("data-seen", encodeURIComponent(seen.join("\n")));
}
root.shadowRoot.querySelectorAll(".frame").forEach(note);
new MutationObserver(function (changes) {
  changes.forEach(function (change) {
    change.addedNodes.forEach(function (node) { if (node.classList && node.classList.contains("frame")) note(node); });
  });
}).observe(root.shadowRoot, {childList: true});
})();
</script>
)js");
    // The first image stays a second, so that the recorder finds it.
    const QString dom =
        dumpDom(makeHtmlPage(fragment + recorder, QStringLiteral("rows")), 5000, {});
    QVERIFY(!dom.isEmpty());
    static const QRegularExpression seenAttribute(QStringLiteral("data-seen=\"([^\"]*)\""));
    const QStringList seen =
        QUrl::fromPercentEncoding(seenAttribute.match(dom).captured(1).toLatin1()).split(u'\n');

    QStringList expected;
    for (const Row& row : rows) {
        QString src;
        if (row.frame.startsWith(u"http:"))
            src = row.frame;
        else if (!row.frame.isEmpty())
            src = QStringLiteral("pics/") + urlPath(row.frame);
        expected << src + QStringLiteral(" -> ") + row.url;
    }
    // Two rounds, and the first image once more, made ready after the last.
    expected += expected;
    expected << expected.first();
    QCOMPARE(seen, expected);
}

// Pictures in a folder whose name holds "#" (which would end a URL's path)
// and named with blanks, "#" and a non-ASCII letter: the browser finds
// each, the first from the markup and the next from the player.
void TestWebPageBrowser::picturesLoadFromAFolderWithAHash()
{
    // A GIF of one transparent pixel.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                              "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                              "\x00\x00\x02\x02D\x01\x00;";
    const QByteArray picture(gif, sizeof gif - 1);
    const QString second = QStringLiteral("caf\u00e9 #1.gif");
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("dir#2");
    settings.width = QStringLiteral("10");
    settings.height = QStringLiteral("10");
    const QString fragment = makeAnimationFragment(corvanta::test::animationOf(
        {{QStringLiteral("my photo.gif"), QStringLiteral("400")}, {second, QStringLiteral("400")}},
        settings));
    // Notes every image of the fragment once it has loaded or failed.
    const QString recorder = QStringLiteral(R"js(<script>
(function () {
var root = document.querySelector(".corvanta-animation"), seen = {};
setInterval(function () {
  root.shadowRoot.querySelectorAll("img").forEach(function (image) {
    if (image.complete && image.getAttribute("src"))
      seen[image.getAttribute("src")] = image.naturalWidth > 0 ? "loaded" : "broken";
  });
  document.documentElement.setAttribute("data-images", Object.keys(seen).sort().map(function (src) {
    return src + " " + seen[src];
  }).join(", "));
}, 50);
})();
</script>
)js");
    const QString dom =
        dumpDom(makeHtmlPage(fragment + recorder, QStringLiteral("folder")), 2000, {},
                {{QStringLiteral("dir#2/my photo.gif"), picture},
                 {QStringLiteral("dir#2/") + second, picture}});
    QVERIFY(!dom.isEmpty());
    static const QRegularExpression images(QStringLiteral("data-images=\"([^\"]*)\""));
    QCOMPARE(images.match(dom).captured(1),
             QStringLiteral("dir%232/caf%C3%A9%20%231.gif loaded, dir%232/my%20photo.gif loaded"));
}

QTEST_GUILESS_MAIN(TestWebPageBrowser)
#include "tst_webpagebrowser.moc"
