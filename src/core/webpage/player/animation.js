// The player of the animations of a page (see start.js for how each is
// found). The images live in the container's shadow root, which keeps the
// page's CSS out; the state is published on the container itself.
//@start text/plain corvanta-animation
// The data block holds the settings as JSON on its first line, then one
// line per row. Only the rows in use are read (see row()), so a long list
// costs little more than its text.
var text = data ? data.textContent : "";
var config, rowsAt = text.indexOf("\n") + 1;
try { config = JSON.parse(text.slice(0, rowsAt - 1)); } catch (e) { return; }
var looks = config.looks || [];
var count = 0;
for (var at = rowsAt, end; (end = text.indexOf("\n", at)) >= 0; at = end + 1) ++count;

// A row line is its fields separated by spaces: the image address (a URL
// path after config.frameDir, unless its look says "abs"), the index of its
// look in config.looks (0, the default, when left out), its link and its
// text alternative (percent-escaped; none is "", a decorative image). The
// image and the link are written as one character of PREFIX, the number of
// leading characters they share with the previous row's, then the rest.
// A look holds what differs from the defaults: "pause" (ms; -1 waits for a
// click or Enter/Space, -2 for the pointer or focus), "kind" and "dir" of
// the transition, "sound" (after config.soundDir); "abs" and "soundAbs"
// mark whole addresses.
var PREFIX = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
var toggle = shadow.querySelector(".toggle");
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
// Only the image shown and the one after it are in the document; the next
// one is made as soon as its predecessor shows, so it loads in time.
var frames = {};

function now() { return window.performance ? performance.now() : Date.now(); }
function reducedMotion() { return !!(motion && motion.matches); }

function grown(previous, field) {
  return previous.slice(0, Math.max(PREFIX.indexOf(field.charAt(0)), 0)) + field.slice(1);
}
// Rows are read by walking the lines from the last one read, which is where
// the next one asked for usually is: each row's addresses build on the one
// before. No index of the lines is kept.
var cached = {}, walk = null;
function row(index) {
  if (cached.index === index) return cached.row;
  if (!walk || index <= walk.index) walk = {index: -1, at: rowsAt, src: "", link: "", fields: []};
  while (walk.index < index && walk.at < text.length) {
    var end = text.indexOf("\n", walk.at);
    if (end < 0) break;
    var fields = text.slice(walk.at, end).replace(/\r$/, "").split(" ");
    walk.src = grown(walk.src, fields[0]);
    if (fields.length > 2) walk.link = grown(walk.link, fields[2]);
    walk.fields = fields;
    walk.index++;
    walk.at = end + 1;
  }
  var look = looks[Number(walk.fields[1] || 0)] || {}, r = {src: walk.src, alt: ""};
  for (var name in look) r[name] = look[name];
  if (walk.fields.length > 2) r.link = walk.link;
  try { if (walk.fields.length > 3) r.alt = decodeURIComponent(walk.fields[3]); } catch (e) {}
  cached = {index: index, row: r};
  return r;
}
function setting(r, name, fallback) { return r[name] === undefined ? fallback : r[name]; }

function label(index, r) {
  var name = "";
  try { name = decodeURIComponent(String(r.src).split("/").pop()); } catch (e) {}
  return "Image " + (index + 1) + (name ? ": " + name : "");
}

// An image with a text alternative is read out by it (a link by it too);
// one without is decorative, and its link is named after the image.
function makeFrame(index) {
  var r = row(index), frame;
  if (r.link) {
    frame = document.createElement("a");
    frame.href = r.link;
    if (!r.alt) frame.setAttribute("aria-label", label(index, r));
  } else {
    frame = document.createElement("div");
    if (!r.alt) frame.setAttribute("aria-hidden", "true");
  }
  frame.className = "frame";
  var image = document.createElement("img");
  image.alt = r.alt;
  if (r.src) image.src = (r.abs ? "" : config.frameDir) + r.src;
  frame.appendChild(image);
  shadow.insertBefore(frame, toggle);
  return frame;
}

function frameOf(index) { return frames[index] || (frames[index] = makeFrame(index)); }

// Keeps the current image and the next one; drops the rest.
function prune() {
  var next = (current + 1) % count;
  Object.keys(frames).forEach(function (key) {
    var index = Number(key);
    if (index !== current && index !== next) {
      frames[index].remove();
      delete frames[index];
    }
  });
  frameOf(next);
}

function publish() {
  var state = stopped ? "stopped" : paused ? "paused" :
    waiting === "click" ? "waiting-click" : waiting === "pointer" ? "waiting-pointer" : "playing";
  root.setAttribute("data-state", state);
  root.setAttribute("data-frame", String(current));
  root.setAttribute("data-round", String(round));
  if (toggle) {
    var moving = state !== "paused" && state !== "stopped";
    toggle.setAttribute("aria-label", moving ? "Pause animation" : "Play animation");
    toggle.classList.toggle("play", !moving);
  }
}

// Ends any transition at once and shows the current image alone.
function settle() {
  if (settleTimer) clearTimeout(settleTimer);
  settleTimer = 0;
  for (var i = 0; i < running.length; i++) running[i].cancel();
  running = [];
  Object.keys(frames).forEach(function (key) {
    frames[key].classList.toggle("on", Number(key) === current);
    frames[key].style.zIndex = "";
  });
  prune();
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

// Shows image `index`; gives how long its transition runs. A visitor whose
// focus was on the image's link keeps it on the new image (or the
// animation) instead of losing it with the old image.
function show(index, withTransition) {
  settle();
  var from = frameOf(current), to = frameOf(index), r = row(index);
  var focused = shadow.activeElement === from;
  current = index;
  to.classList.add("on");
  var duration = withTransition ?
    transition(from, to, setting(r, "kind", "overwrite"), setting(r, "dir", "r")) : 0;
  if (duration > 0) settleTimer = setTimeout(settle, duration);
  else settle();
  if (focused && from !== to) {
    if (to.tagName === "A") to.focus({preventScroll: true});
    else root.focus({preventScroll: true});
  }
  if (r.sound) playSound((r.soundAbs ? "" : config.soundDir) + r.sound);
  return duration;
}

// Starts the pause after the current image, once its transition has run.
function hold(transitionTime) {
  var pause = setting(row(current), "pause", 100);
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

// Events from inside the shadow root reach the container retargeted to it;
// composedPath() tells where they really happened.
function origin(event) { return event.composedPath ? event.composedPath()[0] : event.target; }
function noteInteraction(event) { if (event.isTrusted) interacted = true; }
["pointerdown", "keydown", "touchstart"].forEach(function (type) {
  window.addEventListener(type, noteInteraction, true);
});
root.addEventListener("click", function (event) {
  if (!toggle || !toggle.contains(origin(event))) proceed();
});
root.addEventListener("keydown", function (event) {
  if (origin(event) !== root || !waiting) return;
  if (event.key === "Enter" || event.key === " " || event.key === "Spacebar") {
    event.preventDefault();
    proceed();
  }
});
root.addEventListener("pointermove", function () { if (waiting === "pointer") proceed(); });
// Focus that comes to the animation, or moves on inside it (from the box to
// an image's link or the pause button), counts as the pointer. A move inside
// the shadow root does not reach the container, so both are listened to;
// each move is taken once, where it happened.
function focusArrived() { if (waiting === "pointer") proceed(); }
root.addEventListener("focusin", function (event) { if (origin(event) === root) focusArrived(); });
shadow.addEventListener("focusin", focusArrived);
if (toggle) {
  toggle.hidden = false;
  toggle.addEventListener("click", function () {
    if (paused || stopped) resume();
    else pause();
  });
}

// Lets the page around the animation drive it, as a live preview does: a
// "corvanta-control" event on the container whose detail.action is "play",
// "pause", "toggle", "previous", "next" (these two pause on the image they
// show), "restart", "show" (detail.frame: the 0-based image, shown paused)
// or "end" (stops the player for good, before its container is thrown away).
var ended = false;
function jump(index, still) {
  if (timer) clearTimeout(timer);
  timer = 0;
  waiting = "";
  stopped = false;
  paused = still;
  show(index, false);
  hold(0);
}
root.addEventListener("corvanta-control", function (event) {
  var detail = event.detail || {}, action = detail.action;
  if (ended || !count) return;
  if (action === "end") {
    ended = true;
    if (timer) clearTimeout(timer);
    timer = 0;
    settle();
    Object.keys(sounds).forEach(function (key) { sounds[key].pause(); });
  } else if (action === "play") {
    resume();
  } else if (action === "pause") {
    pause();
  } else if (action === "toggle") {
    if (paused || stopped) resume();
    else pause();
  } else if (action === "restart") {
    round = 1;
    jump(0, false);
  } else if (action === "previous") {
    jump((current + count - 1) % count, true);
  } else if (action === "next") {
    jump((current + 1) % count, true);
  } else if (action === "show") {
    var index = Math.max(0, Math.min(count - 1, Math.floor(Number(detail.frame)) || 0));
    jump(index, true);
  }
});

if (!count) {
  if (outside) outside.remove();
  stopped = true;
  publish();
  return;
}
// The first image came with the markup, outside the shadow root; it goes
// in as it is, so that it does not load again.
if (outside) {
  outside.classList.remove("still");
  outside.removeAttribute("style");
  var image = outside.querySelector("img");
  if (image) image.removeAttribute("style");
  shadow.insertBefore(outside, toggle);
  frames[0] = outside;
}
paused = reducedMotion();
show(0, false);
hold(0);
}
})();
