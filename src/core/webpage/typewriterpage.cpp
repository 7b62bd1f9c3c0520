#include "webpage/typewriterpage.h"

#include "model/textvalues.h"
#include "webpage/webtext.h"

#include <QStringList>
#include <algorithm>

namespace corvanta {

namespace {

// Written with "\n" line ends and kScopeMarker for the class name; the
// settings' font, colours, background and size follow as one more rule.
const char* const kStyle =
    R"css(.<scope>{position:relative;display:inline-block;overflow:hidden;vertical-align:top;box-sizing:border-box;margin:0;padding:0;border:0;text-align:left;line-height:normal}
.<scope>>.cv-view{display:block;margin:0;white-space:pre-wrap;overflow-wrap:break-word}
.<scope>>.cv-view>.cv-rest{visibility:hidden}
.<scope>>.cv-sr{position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;overflow:hidden;clip-path:inset(50%);white-space:pre-wrap}
)css";

// The typist. `config` (inserted where @CONFIG@ stands) holds the text, the
// delay between characters, the rest after a pass and the number of passes
// ("loops", 0 = forever). The text not yet typed stays in the layout, unseen,
// so the box keeps its size while it fills.
const char* const kScript = R"js((function () {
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
)js";

// The text with every line break ("\r\n", "\r" or "\n") as one "\n", the
// way the browser's text shows it and the script counts it.
QString normalizedBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString fontPixels(const QString& typed)
{
    const double size = numericValue(typed);
    if (!(size > 0))
        return {};
    // Two decimals at most, without trailing zeros: "10.5px", "12px".
    QString text = QString::number(std::min(size, 1000.0), 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"0" ? QString() : text + QStringLiteral("px");
}

QString settingsRule(const TypewriterSettings& settings)
{
    QStringList rules;
    if (!settings.fontName.isEmpty())
        rules << QStringLiteral("font-family:%1,sans-serif").arg(cssString(settings.fontName));
    const QString fontSize = fontPixels(settings.fontSize);
    if (!fontSize.isEmpty())
        rules << QStringLiteral("font-size:") + fontSize;
    const QString text = cssColour(colourValue(settings.textColour));
    if (!settings.textColour.isEmpty() && !text.isEmpty())
        rules << QStringLiteral("color:") + text;
    const QString background = cssColour(colourValue(settings.backgroundColour));
    if (!settings.backgroundColour.isEmpty() && !background.isEmpty())
        rules << QStringLiteral("background-color:") + background;
    if (isResourceUrl(settings.backgroundImage))
        rules << QStringLiteral("background-image:url(%1);background-repeat:no-repeat;"
                                "background-position:0 0")
                     .arg(cssString(settings.backgroundImage));
    const QString width = cssPixels(settings.width);
    if (!width.isEmpty())
        rules << QStringLiteral("width:") + width;
    const QString height = cssPixels(settings.height);
    if (!height.isEmpty())
        rules << QStringLiteral("height:") + height;
    if (rules.isEmpty())
        return {};
    return u'.' + kScopeMarker + u'{' + rules.join(u';') + QStringLiteral("}\n");
}

} // namespace

QString makeTypewriterPage(const TypewriterSettings& settings)
{
    const QString text = normalizedBreaks(settings.text);
    const qint64 speed =
        settings.speed.isEmpty() ? 100 : timeoutMilliseconds(numericValue(settings.speed), 1);
    // The text goes in last: arg() would read a "%1" inside it as a place.
    const QString config = QStringLiteral("{\"speed\":%1,\"rest\":%2,\"loops\":%3,\"text\":")
                               .arg(speed)
                               .arg(kTypewriterRestMilliseconds)
                               .arg(loopTimes(settings.loop)) +
                           jsString(text) + u'}';

    QString out = QStringLiteral("<div class=\"corvanta-typewriter ") + kScopeMarker +
                  QStringLiteral("\" data-state=\"static\">\n");
    out += QStringLiteral("<style>\n") + QString::fromLatin1(kStyle) + settingsRule(settings) +
           QStringLiteral("</style>\n");
    out += QStringLiteral("<span class=\"cv-sr\">") + htmlText(text) + QStringLiteral("</span>\n");
    out += QStringLiteral("<div class=\"cv-view\" aria-hidden=\"true\"><span class=\"cv-typed\">") +
           htmlText(text) + QStringLiteral("</span><span class=\"cv-rest\"></span></div>\n");
    out += QStringLiteral("<script>\n") +
           QString::fromLatin1(kScript).replace(QStringLiteral("@CONFIG@"), config) +
           QStringLiteral("</script>\n</div>\n");
    return finishFragment(out);
}

} // namespace corvanta
