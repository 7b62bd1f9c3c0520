(function () {
"use strict";
var script = document.currentScript;
var root = script && script.parentNode;
if (!root || !root.setAttribute) return;
var config = @CONFIG@;
var typedView = root.querySelector(".cv-typed");
var restView = root.querySelector(".cv-rest");
if (!typedView || !restView) return;
var characters = Array.from(config.text);
var typed = 0, round = 1;

function publish(state) {
  root.setAttribute("data-state", state);
  root.setAttribute("data-typed", String(typed));
  root.setAttribute("data-round", String(round));
}

function render() {
  typedView.textContent = characters.slice(0, typed).join("");
  restView.textContent = characters.slice(typed).join("");
}

function type() {
  if (typed < characters.length) {
    typed++;
    typedView.textContent += characters[typed - 1];
    restView.textContent = restView.textContent.slice(characters[typed - 1].length);
  }
  if (typed < characters.length) {
    publish("typing");
    setTimeout(type, config.speed);
  } else if (config.loops > 0 && round >= config.loops) {
    publish("done");
  } else {
    publish("resting");
    setTimeout(again, config.rest);
  }
}

function again() {
  round++;
  typed = 0;
  render();
  publish("typing");
  setTimeout(type, config.speed);
}

var motion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
if (motion && motion.matches) {
  typed = characters.length;
  render();
  publish("done");
  return;
}
render();
publish("typing");
setTimeout(type, config.speed);
})();
