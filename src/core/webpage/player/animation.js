(function () {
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
