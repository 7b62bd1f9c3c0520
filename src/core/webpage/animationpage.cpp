#include "webpage/animationpage.h"

#include "model/textvalues.h"
#include "model/transitions.h"
#include "webpage/webtext.h"

#include <QStringList>

namespace corvanta {

namespace {

// Written with "\n" line ends and kScopeMarker for the class name; the
// fragment's own size follows the first rule.
const char* const kStyle =
    R"css(.<scope>{position:relative;display:inline-grid;grid-template:minmax(0,1fr)/minmax(0,1fr);overflow:hidden;vertical-align:top;box-sizing:content-box;margin:0;padding:0;border:0}
.<scope>>.cv-frame{grid-area:1/1;min-width:0;min-height:0;overflow:hidden;visibility:hidden}
.<scope>>.cv-frame.cv-on{visibility:visible}
.<scope>>.cv-frame>a{display:block}
.<scope> img{display:block;max-width:none;max-height:none;margin:0;padding:0;border:0}
.<scope>>.cv-links{position:absolute;left:0;bottom:0;z-index:4;width:1px;height:1px;margin:0;padding:0;overflow:hidden;clip-path:inset(50%);white-space:nowrap;list-style:none}
.<scope>>.cv-links:focus-within{width:auto;height:auto;padding:2px 4px;clip-path:none;background:#fff;color:#000;font:12px/1.4 sans-serif}
.<scope>>.cv-toggle{position:absolute;top:4px;right:4px;z-index:5;box-sizing:border-box;width:24px;height:24px;margin:0;padding:0;border:1px solid #fff;border-radius:3px;background:rgba(0,0,0,.6);cursor:pointer;opacity:.7}
.<scope>>.cv-toggle:hover,.<scope>>.cv-toggle:focus-visible{opacity:1}
.<scope>>.cv-toggle[hidden]{display:none}
.<scope>>.cv-toggle::before{content:"";position:absolute;left:6px;top:6px;width:4px;height:10px;border-left:3px solid #fff;border-right:3px solid #fff}
.<scope>>.cv-toggle.cv-play::before{left:8px;top:5px;width:0;height:0;border-style:solid;border-width:6px 0 6px 10px;border-color:transparent transparent transparent #fff}
)css";

// The player. `config` (inserted where @CONFIG@ stands) holds, per image,
// its pause in milliseconds (-1: until a click or Enter/Space, -2: until the
// pointer moves over the animation or it gets focus), its transition kind
// and direction (already reduced to the kinds below) and its sound, and the
// number of passes ("loops", 0 = forever). The images themselves are the
// .cv-frame elements of the markup, in order.
const char* const kScript = R"js((function () {
"use strict";
var script = document.currentScript;
var root = script && script.parentNode;
if (!root || !root.setAttribute) return;
var config = @CONFIG@;
var frames = [];
for (var k = 0; k < root.children.length; k++) {
  if (root.children[k].classList.contains("cv-frame")) frames.push(root.children[k]);
}
var count = Math.min(frames.length, config.frames.length);
var toggle = root.querySelector(".cv-toggle");
var motion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
var DURATION = 500;
var LONGEST = 2147483647;
var RANDOM_KINDS = ["shutter", "slidein", "slideout", "scroll", "expand", "overwrite", "shrink"];
var DIRECTIONS = {scroll: "2468", squish: "26"};
var VECTORS = {"1": [-1, -1], "2": [0, -1], "3": [1, -1], "4": [1, 0],
  "5": [1, 1], "6": [0, 1], "7": [-1, 1], "8": [-1, 0]};
var current = 0, round = 1, timer = 0, dueAt = 0, remaining = 0, settleTimer = 0;
var waiting = "", paused = false, stopped = false, interacted = false;
var running = [], sounds = {};

function now() { return window.performance ? performance.now() : Date.now(); }
function reducedMotion() { return !!(motion && motion.matches); }

function publish() {
  var state = stopped ? "stopped" : paused ? "paused" :
    waiting === "click" ? "waiting-click" : waiting === "pointer" ? "waiting-pointer" : "playing";
  root.setAttribute("data-state", state);
  root.setAttribute("data-frame", String(current));
  root.setAttribute("data-round", String(round));
  if (toggle) {
    var moving = state !== "paused" && state !== "stopped";
    toggle.setAttribute("aria-label", moving ? "Pause animation" : "Play animation");
    toggle.classList.toggle("cv-play", !moving);
  }
}

// Ends any transition at once and shows the current image alone.
function settle() {
  if (settleTimer) clearTimeout(settleTimer);
  settleTimer = 0;
  for (var i = 0; i < running.length; i++) running[i].cancel();
  running = [];
  for (i = 0; i < count; i++) {
    frames[i].classList.toggle("cv-on", i === current);
    frames[i].style.zIndex = "";
  }
}

function pick(list) { return list[Math.floor(Math.random() * list.length)]; }
function shift(v, percent) { return "translate(" + v[0] * percent + "%," + v[1] * percent + "%)"; }
function point(v) { return (v[0] + 1) * 50 + "% " + (v[1] + 1) * 50 + "%"; }
function animate(element, keyframes, delay, duration) {
  running.push(element.animate(keyframes,
    {duration: duration, delay: delay, easing: "ease-in-out", fill: "both"}));
}

// Starts the transition from one image to the next; gives its duration in
// milliseconds (0 when the change is instant).
function transition(from, to, kind, direction) {
  if (kind === "random") {
    kind = pick(RANDOM_KINDS);
    direction = "r";
  }
  if (kind === "overwrite" || from === to || reducedMotion() || typeof to.animate !== "function") return 0;
  if (!VECTORS[direction]) direction = pick(DIRECTIONS[kind] || "12345678");
  var v = VECTORS[direction], back = [-v[0], -v[1]];
  var above = kind === "slideout" || kind === "shrink" ? from : to;
  (above === to ? from : to).style.zIndex = "1";
  above.style.zIndex = "2";
  var none = "translate(0%,0%)";
  if (kind === "slidein") {
    animate(to, [{transform: shift(v, 100)}, {transform: none}], 0, DURATION);
  } else if (kind === "slideout") {
    animate(from, [{transform: none}, {transform: shift(v, 100)}], 0, DURATION);
  } else if (kind === "scroll") {
    animate(to, [{transform: shift(v, 100)}, {transform: none}], 0, DURATION);
    animate(from, [{transform: none}, {transform: shift(back, 100)}], 0, DURATION);
  } else if (kind === "expand") {
    animate(to, [{transform: "scale(0)", transformOrigin: point(v)},
      {transform: "scale(1)", transformOrigin: point(v)}], 0, DURATION);
  } else if (kind === "shrink") {
    animate(from, [{transform: "scale(1)", transformOrigin: point(v)},
      {transform: "scale(0)", transformOrigin: point(v)}], 0, DURATION);
  } else if (kind === "squish") {
    var axis = v[0] === 0 ? "scaleY" : v[1] === 0 ? "scaleX" : "scale";
    animate(to, [{transform: axis + "(0)", transformOrigin: point(v)},
      {transform: axis + "(1)", transformOrigin: point(v)}], 0, DURATION);
    animate(from, [{transform: axis + "(1)", transformOrigin: point(back)},
      {transform: axis + "(0)", transformOrigin: point(back)}], 0, DURATION);
  } else if (kind === "shutter") {
    animate(from, [{clipPath: "inset(0%)"}, {clipPath: "inset(50%)"}], 0, DURATION / 2);
    animate(to, [{clipPath: "inset(50%)"}, {clipPath: "inset(0%)"}], DURATION / 2, DURATION / 2);
  } else {
    return 0;
  }
  return DURATION;
}

// Browsers refuse sound until the visitor has interacted with the page; a
// refused or missing sound is simply not heard.
function playSound(source) {
  if (!source) return;
  var active = interacted || (navigator.userActivation && navigator.userActivation.hasBeenActive);
  if (!active) return;
  try {
    var audio = sounds[source] || (sounds[source] = new Audio(source));
    audio.currentTime = 0;
    var played = audio.play();
    if (played && played.catch) played.catch(function () {});
  } catch (e) {}
}

// Shows image `index`; gives how long its transition runs.
function show(index, withTransition) {
  settle();
  var from = frames[current], to = frames[index], frame = config.frames[index];
  current = index;
  to.classList.add("cv-on");
  var duration = withTransition ? transition(from, to, frame.kind, frame.dir) : 0;
  if (duration > 0) settleTimer = setTimeout(settle, duration);
  else settle();
  playSound(frame.sound);
  return duration;
}

// Starts the pause after the current image, once its transition has run.
function hold(transitionTime) {
  var pause = config.frames[current].pause;
  waiting = pause === -1 ? "click" : pause === -2 ? "pointer" : "";
  remaining = waiting ? 0 : Math.min(transitionTime + pause, LONGEST);
  if (!waiting && !paused) schedule();
  publish();
}

function schedule() {
  dueAt = now() + remaining;
  timer = setTimeout(next, remaining);
}

function next() {
  timer = 0;
  waiting = "";
  var index = current + 1;
  if (index >= count) {
    if (config.loops > 0 && round >= config.loops) {
      stopped = true;
      publish();
      return;
    }
    round++;
    index = 0;
  }
  hold(show(index, true));
}

function pause() {
  if (paused || stopped) return;
  paused = true;
  if (timer) {
    clearTimeout(timer);
    timer = 0;
    remaining = Math.max(0, dueAt - now());
  }
  publish();
}

function resume() {
  if (stopped) {
    stopped = false;
    paused = false;
    round = 1;
    hold(show(0, true));
  } else if (paused) {
    paused = false;
    if (!waiting) schedule();
    publish();
  }
}

function proceed() {
  if (waiting && !paused && !stopped) next();
}

function noteInteraction(event) { if (event.isTrusted) interacted = true; }
["pointerdown", "keydown", "touchstart"].forEach(function (type) {
  window.addEventListener(type, noteInteraction, true);
});
root.addEventListener("click", function (event) {
  if (!toggle || !toggle.contains(event.target)) proceed();
});
root.addEventListener("keydown", function (event) {
  if (event.target !== root || !waiting) return;
  if (event.key === "Enter" || event.key === " " || event.key === "Spacebar") {
    event.preventDefault();
    proceed();
  }
});
root.addEventListener("pointermove", function () { if (waiting === "pointer") proceed(); });
root.addEventListener("focusin", function () { if (waiting === "pointer") proceed(); });
if (toggle) {
  toggle.hidden = false;
  toggle.addEventListener("click", function () {
    if (paused || stopped) resume();
    else pause();
  });
}

if (!count) {
  stopped = true;
  publish();
  return;
}
paused = reducedMotion();
show(0, false);
hold(0);
})();
)js";

struct PlayedTransition
{
    QString kind;
    QChar direction;
};

// The transition the player runs for a stored code: one of its kinds with a
// direction 1-8 or r. "Random" and random(...) choose among seven kinds as
// the applet does; "", "null" and any unknown text replace the image at once.
PlayedTransition playedTransition(const QString& code)
{
    static const QStringList kinds = {
        QStringLiteral("slidein"), QStringLiteral("slideout"), QStringLiteral("scroll"),
        QStringLiteral("expand"),  QStringLiteral("shrink"),   QStringLiteral("squish"),
        QStringLiteral("shutter"), QStringLiteral("random"),   QStringLiteral("overwrite")};
    if (code == u"Random")
        return {QStringLiteral("random"), u'r'};
    const auto parsed = parseTransitionCode(code);
    if (!parsed || !kinds.contains(parsed->kind))
        return {QStringLiteral("overwrite"), u'r'};
    QChar direction = parsed->direction.value_or(u'r');
    if (!(direction >= u'1' && direction <= u'8'))
        direction = u'r';
    return {parsed->kind, direction};
}

// The pause as the applet reads it: "" is 100, -1 and -2 are the waits, any
// other number below 0 is no pause.
qint64 pauseMilliseconds(const QString& pause)
{
    if (pause.isEmpty())
        return 100;
    const double value = numericValue(pause);
    if (value == -1 || value == -2)
        return qint64(value);
    return timeoutMilliseconds(value, 0);
}

QString configJson(const Animation& animation)
{
    QStringList frames;
    for (const ImageEntry& row : animation.images()) {
        const PlayedTransition transition = playedTransition(row.transition);
        const QString sound = joinPath(animation.settings.soundDir, row.sound);
        frames << QStringLiteral("{\"pause\":%1,\"kind\":%2,\"dir\":%3,\"sound\":%4}")
                      .arg(pauseMilliseconds(row.pause))
                      .arg(jsString(transition.kind), jsString(QString(transition.direction)),
                           !row.sound.isEmpty() && row.sound != u"null" && isResourceUrl(sound)
                               ? jsString(sound)
                               : QStringLiteral("null"));
    }
    return QStringLiteral("{\"loops\":%1,\"frames\":[\n%2]}")
        .arg(loopTimes(animation.settings.loop))
        .arg(frames.join(QStringLiteral(",\n")));
}

QString frameMarkup(const Animation& animation, const ImageEntry& row, bool first)
{
    const QString source = joinPath(animation.settings.frameDir, row.frame);
    QString image = QStringLiteral("<img");
    if (isResourceUrl(source))
        image += QStringLiteral(" src=\"%1\"").arg(htmlAttribute(source));
    image += QStringLiteral(" alt=\"\">");
    if (isLinkUrl(row.url))
        image = QStringLiteral("<a href=\"%1\" tabindex=\"-1\">%2</a>")
                    .arg(htmlAttribute(row.url), image);
    return QStringLiteral("<div class=\"cv-frame%1\" aria-hidden=\"true\">%2</div>\n")
        .arg(first ? QStringLiteral(" cv-on") : QString(), image);
}

// The images are hidden from screen readers, which get each image's link
// here once instead; the list shows itself when one of its links has focus.
QString linkList(const Animation& animation)
{
    QString items;
    const QVector<ImageEntry>& rows = animation.images();
    for (int i = 0; i < rows.size(); ++i) {
        if (!isLinkUrl(rows[i].url))
            continue;
        const QString name = rows[i].frame.isEmpty()
                                 ? QStringLiteral("Image %1").arg(i + 1)
                                 : QStringLiteral("Image %1: %2").arg(i + 1).arg(rows[i].frame);
        items += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                     .arg(htmlAttribute(rows[i].url), htmlText(name));
    }
    if (items.isEmpty())
        return {};
    return QStringLiteral("<ul class=\"cv-links\" aria-label=\"Image links\">\n") + items +
           QStringLiteral("</ul>\n");
}

} // namespace

QString makeAnimationPage(const Animation& animation)
{
    QString size;
    const QString width = cssPixels(animation.settings.width);
    const QString height = cssPixels(animation.settings.height);
    if (!width.isEmpty())
        size += QStringLiteral("width:") + width + u';';
    if (!height.isEmpty())
        size += QStringLiteral("height:") + height + u';';

    QString out = QStringLiteral("<div class=\"corvanta-animation ") + kScopeMarker +
                  QStringLiteral("\" role=\"group\" aria-label=\"Animation\" tabindex=\"0\" "
                                 "data-frame=\"0\" data-round=\"1\" data-state=\"static\">\n");
    out += QStringLiteral("<style>\n") + QString::fromLatin1(kStyle);
    if (!size.isEmpty())
        out += u'.' + kScopeMarker + u'{' + size + QStringLiteral("}\n");
    out += QStringLiteral("</style>\n");
    const QVector<ImageEntry>& rows = animation.images();
    for (int i = 0; i < rows.size(); ++i)
        out += frameMarkup(animation, rows[i], i == 0);
    out += linkList(animation);
    out += QStringLiteral("<button type=\"button\" class=\"cv-toggle\" aria-label=\"Pause "
                          "animation\" hidden></button>\n");
    out += QStringLiteral("<script>\n") +
           QString::fromLatin1(kScript).replace(QStringLiteral("@CONFIG@"), configJson(animation)) +
           QStringLiteral("</script>\n</div>\n");
    return finishFragment(out);
}

} // namespace corvanta
