#include "webpage/typewriterfragment.h"

#include "model/textvalues.h"
#include "webpage/webtext.h"

#include <QStringList>
#include <algorithm>

namespace corvanta {

namespace {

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

QString makeTypewriterFragment(const TypewriterSettings& settings)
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
    // player/typewriter.css is written with "\n" line ends and kScopeMarker
    // for the class name; the settings' font, colours, background and size
    // follow as one more rule.
    out += QStringLiteral("<style>\n") + playerFile(QStringLiteral("typewriter.css")) +
           settingsRule(settings) + QStringLiteral("</style>\n");
    out += QStringLiteral("<span class=\"cv-sr\">") + htmlText(text) + QStringLiteral("</span>\n");
    out += QStringLiteral("<div class=\"cv-view\" aria-hidden=\"true\"><span class=\"cv-typed\">") +
           htmlText(text) + QStringLiteral("</span><span class=\"cv-rest\"></span></div>\n");
    // player/typewriter.js gets its configuration where @CONFIG@ stands: the
    // text, the delay between characters, the rest after a pass and the
    // number of passes ("loops", 0 = forever).
    out += QStringLiteral("<script>\n") +
           playerFile(QStringLiteral("typewriter.js")).replace(QStringLiteral("@CONFIG@"), config) +
           QStringLiteral("</script>\n</div>\n");
    return finishFragment(out);
}

} // namespace corvanta
