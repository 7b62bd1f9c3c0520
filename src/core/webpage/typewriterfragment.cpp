// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "webpage/typewriterfragment.h"

#include "model/characterreferences.h"
#include "values/values.h"
#include "webpage/playerfiles.h"
#include "webpage/webtext.h"

#include <QStringList>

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

QString genericFamilyName(GenericFontFamily family)
{
    switch (family) {
    case GenericFontFamily::Serif:
        return QStringLiteral("serif");
    case GenericFontFamily::Monospace:
        return QStringLiteral("monospace");
    case GenericFontFamily::SansSerif:
        break;
    }
    return QStringLiteral("sans-serif");
}

// The settings as declarations for the container's style attribute, after
// the player's own. Each value is !important, as those are, so that the
// page's CSS cannot override it.
QString settingsRule(const TypewriterSettings& settings, const TypewriterFragmentOptions& options)
{
    QStringList rules;
    const QString generic = genericFamilyName(options.genericFamily);
    rules << QStringLiteral("font-family:") + (settings.fontName.isEmpty()
                                                   ? generic
                                                   : cssString(settings.fontName) + u',' + generic);
    const QString fontSize = cssFontSize(settings.fontSize);
    if (!fontSize.isEmpty())
        rules << QStringLiteral("font-size:") + fontSize;
    const QString text = cssColour(settings.textColour);
    if (!text.isEmpty())
        rules << QStringLiteral("color:") + text;
    const QString background = cssColour(settings.backgroundColour);
    if (!background.isEmpty())
        rules << QStringLiteral("background-color:") + background;
    const QString image = resourceAddress(QString(), settings.backgroundImage);
    if (!image.isEmpty())
        rules << QStringLiteral("background-image:url(%1)").arg(cssString(image))
              << QStringLiteral("background-repeat:no-repeat")
              << QStringLiteral("background-position:0 0");
    const QString width = cssLength(settings.width);
    if (!width.isEmpty())
        rules << QStringLiteral("width:") + width;
    const QString height = cssLength(settings.height);
    if (!height.isEmpty())
        rules << QStringLiteral("height:") + height;
    return rules.join(QStringLiteral("!important;")) + QStringLiteral("!important");
}

// The settings as the applet gets them from its HTML: the browser reads the
// character references in every value, so the fragment starts from the
// same texts.
TypewriterSettings asTheAppletGetsThem(const TypewriterSettings& typed)
{
    TypewriterSettings read;
    read.text = readCharacterReferences(typed.text);
    read.fontName = readCharacterReferences(typed.fontName);
    read.fontSize = readCharacterReferences(typed.fontSize);
    read.textColour = readCharacterReferences(typed.textColour);
    read.backgroundImage = readCharacterReferences(typed.backgroundImage);
    read.backgroundColour = readCharacterReferences(typed.backgroundColour);
    read.loop = readCharacterReferences(typed.loop);
    read.width = readCharacterReferences(typed.width);
    read.height = readCharacterReferences(typed.height);
    read.speed = readCharacterReferences(typed.speed);
    return read;
}

} // namespace

QString makeTypewriterFragment(const TypewriterSettings& typed,
                               const TypewriterFragmentOptions& options)
{
    const TypewriterSettings settings = asTheAppletGetsThem(typed);
    const QString text = normalizedBreaks(settings.text);
    const qint64 speed = typingDelayMilliseconds(settings.speed);
    // The text goes in last: arg() would read a "%1" inside it as a place.
    const QString config = QStringLiteral("{\"speed\":%1,\"rest\":%2,\"loops\":%3,\"text\":")
                               .arg(speed)
                               .arg(kTypewriterRestMilliseconds)
                               .arg(loopTimes(settings.loop)) +
                           jsString(text) + u'}';

    // player/typewriter.css: the container's own rule goes on its style
    // attribute, with the settings' font, colours, background and size; the
    // rest styles the shadow root.
    const HostStyle css = splitHostRule(playerFile(QStringLiteral("typewriter.css")));
    QString out =
        QStringLiteral("<div class=\"corvanta-typewriter\" data-typed=\"0\" "
                       "data-round=\"1\" data-state=\"static\" style=\"%1\">\n"
                       "<template shadowrootmode=\"open\" shadowrootclonable>\n")
            .arg(htmlAttribute(css.declarations + u';' + settingsRule(settings, options)));
    // The player fills both copies of the text: the whole of it for screen
    // readers, and what is typed so far. Both take their direction from the
    // text itself, whatever the page's direction is. The slot shows the
    // text while it is still outside the shadow root (a page that runs no
    // script).
    out += QStringLiteral("<style>\n") + css.rest +
           QStringLiteral("</style>\n<slot></slot><span class=\"sr\" dir=\"auto\"></span>"
                          "<div class=\"view\" dir=\"auto\" aria-hidden=\"true\"><span "
                          "class=\"typed\"></span><span class=\"rest\"></span></div>\n"
                          "<button type=\"button\" class=\"toggle\" aria-label=\"Pause typing\" "
                          "hidden></button>\n</template>\n");
    // The whole text, as it shows before the player runs, and without
    // script; the player takes it into the shadow root.
    out += QStringLiteral("<div class=\"still\" dir=\"auto\" style=\"all:unset!important;"
                          "white-space:pre-wrap!important\">") +
           htmlText(text) + QStringLiteral("</div>\n");
    // player/typewriter.js reads its configuration from this data block.
    out += QStringLiteral("<script type=\"application/json\">") + config +
           QStringLiteral("</script>\n");
    out += QStringLiteral("<script>\n") + playerFile(QStringLiteral("typewriter.js")) +
           QStringLiteral("</script>\n</div>\n");
    return finishFragment(out);
}

} // namespace corvanta
