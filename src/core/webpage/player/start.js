(function () {
"use strict";
//@intro
// Every fragment of this kind in the document is started, also those put in
// later, however they came: parsed with the page, inserted with innerHTML
// and the like (whose scripts never run, or run elsewhere, as jQuery runs
// them from <head>), or cloned. The first player script that runs keeps one
// watch on the document for all kinds; any later one (each fragment brings
// its own) only registers its kind, if new, and looks for fragments.
// window.CorvantaStart(element) starts the fragments in and around element,
// for a host that puts one where the watch cannot see (its own shadow root).
var KIND = "." + "@class@";
var all = window.CorvantaStart;
if (!all || !all.kinds) {
  var kinds = {};
  all = window.CorvantaStart = function (within, deep) {
    for (var kind in kinds) kinds[kind](within || document, deep !== false);
  };
  all.kinds = kinds;
  // An element added may hold fragments; a text added (as the parser adds
  // a fragment's parts one by one) may complete the one around it.
  new MutationObserver(function (records) {
    records.forEach(function (record) {
      record.addedNodes.forEach(function (node) {
        all(node.nodeType === 1 ? node : record.target, node.nodeType === 1);
      });
    });
  }).observe(document, {childList: true, subtree: true});
}
all.kinds[KIND] = all.kinds[KIND] || function (within, deep) {
  var found = [within.closest && within.closest(KIND)];
  if (deep && within.querySelectorAll) found.push.apply(found, within.querySelectorAll(KIND));
  found.forEach(begin);
};
// A script run inside a shadow root looks there too.
var script = document.currentScript;
all.kinds[KIND](script ? script.getRootNode() : document, true);
if (script && script.getRootNode() !== document) all.kinds[KIND](document, true);

// Starts one fragment, once; one whose parts are not all there yet (the
// page is still loading it) is left for the watch to find again.
function begin(root) {
  var data = root && root.querySelector(":scope>script[type='@type@']");
  if (!data || root.corvantaStarted || (!data.nextSibling && document.readyState === "loading")) return;
  root.corvantaStarted = true;
  start(root, data);
}

function start(root, data) {
var shadow = root.shadowRoot;
if (!shadow) {
  // The fragment was put in by a script, which attaches no declarative
  // shadow root (innerHTML and the like): attach it here.
  var template = root.querySelector(":scope>template");
  if (!template || !root.attachShadow) return;
  shadow = root.attachShadow({mode: "open"});
  shadow.appendChild(template.content);
  template.remove();
}
// What shows before the player runs stands outside the shadow root, with
// styles of its own; the player takes it in.
var outside = root.querySelector(":scope>.still");
