// The typist of the typewriter texts of a page (see start.js for how each
// is found). The text lives in the container's shadow root, which keeps the
// page's CSS out; the state is published on the container itself.
//@start application/json corvanta-typewriter
// The text, the delay between characters ("speed"), the rest after a pass
// and the number of passes ("loops", 0 = forever).
var config;
try { config = JSON.parse(data.textContent); } catch (e) { return; }
var typedView = shadow.querySelector(".typed");
var restView = shadow.querySelector(".rest");
var toggle = shadow.querySelector(".toggle");
if (!typedView || !restView) return;
// The whole text, as it showed before the player ran, is read out from the
// shadow root; what is typed is only shown.
var spoken = shadow.querySelector(".sr");
if (spoken) spoken.textContent = config.text;
if (outside) outside.remove();
// The text not yet typed stays in the layout, unseen, so the box keeps its
// size while it fills.
var characters = Array.from(config.text);
var typed = 0, round = 1, state = "static";
var timer = 0, step = null, dueAt = 0, remaining = 0;

function now() { return window.performance ? performance.now() : Date.now(); }

function publish(newState) {
  state = newState;
  root.setAttribute("data-state", state);
  root.setAttribute("data-typed", String(typed));
  root.setAttribute("data-round", String(round));
  if (toggle) {
    var moving = state === "typing" || state === "resting";
    toggle.setAttribute("aria-label", moving ? "Pause typing" : "Play typing");
    toggle.classList.toggle("play", !moving);
  }
}

function render() {
  typedView.textContent = characters.slice(0, typed).join("");
  restView.textContent = characters.slice(typed).join("");
}

// Runs `next` after `delay` ms; pausing keeps what is left of the delay.
function later(next, delay) {
  step = next;
  remaining = delay;
  dueAt = now() + delay;
  timer = setTimeout(function () {
    timer = 0;
    step = null;
    next();
  }, delay);
}

function type() {
  if (typed < characters.length) {
    typed++;
    typedView.textContent += characters[typed - 1];
    restView.textContent = restView.textContent.slice(characters[typed - 1].length);
  }
  if (typed < characters.length) {
    publish("typing");
    later(type, config.speed);
  } else if (config.loops > 0 && round >= config.loops) {
    publish("done");
  } else {
    publish("resting");
    later(again, config.rest);
  }
}

function again() {
  round++;
  typed = 0;
  render();
  publish("typing");
  later(type, config.speed);
}

function start() {
  round = 0;
  again();
}

var resumeState = "";
function pause() {
  if (timer) {
    clearTimeout(timer);
    timer = 0;
    remaining = Math.max(0, dueAt - now());
  }
  resumeState = state;
  publish("paused");
}

function resume() {
  if (state === "done" || !step) {
    start();
    return;
  }
  publish(resumeState);
  later(step, remaining);
}

if (toggle) {
  toggle.hidden = false;
  toggle.addEventListener("click", function () {
    if (state === "typing" || state === "resting") pause();
    else resume();
  });
}

// Lets the page around the text drive it, as a live preview does: a
// "corvanta-control" event on the container whose detail.action is "play",
// "pause", "toggle", "previous", "next" (these two take back or type one
// character, paused), "restart", "show" (detail.frame: the number of
// characters shown, paused) or "end" (stops the typist for good, before its
// container is thrown away).
var ended = false;
function moving() { return state === "typing" || state === "resting"; }
function showTyped(count) {
  if (moving()) pause();
  typed = Math.max(0, Math.min(characters.length, count));
  render();
  publish("paused");
}
root.addEventListener("corvanta-control", function (event) {
  var detail = event.detail || {}, action = detail.action;
  if (ended) return;
  if (action === "end") {
    ended = true;
    if (timer) clearTimeout(timer);
    timer = 0;
  } else if (action === "play") {
    if (!moving()) resume();
  } else if (action === "pause") {
    if (moving()) pause();
  } else if (action === "toggle") {
    if (moving()) pause();
    else resume();
  } else if (action === "restart") {
    if (timer) clearTimeout(timer);
    timer = 0;
    start();
  } else if (action === "previous") {
    showTyped(typed - 1);
  } else if (action === "next") {
    showTyped(typed + 1);
  } else if (action === "show") {
    showTyped(Math.floor(Number(detail.frame)) || 0);
  }
});

// With reduced motion the whole text shows, paused; the button types it.
var motion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
if (motion && motion.matches) {
  typed = characters.length;
  render();
  publish("paused");
  return;
}
render();
publish("typing");
later(type, config.speed);
}
})();
