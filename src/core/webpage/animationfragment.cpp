// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "webpage/animationfragment.h"

#include "values/values.h"
#include "webpage/playerfiles.h"
#include "webpage/webtext.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace corvanta {

namespace {

// The row data the player reads: the settings as JSON on the first line,
// then one line per row. Rows are kept short, since a page holds all of
// them in memory while it plays:
//   - what a row does besides showing its image (pause, transition, sound,
//     whole addresses) is its "look"; each different look is written once
//     in the settings ("looks", the first being the default {}), and a row
//     names its look by index;
//   - the image address and the link are written as the number of leading
//     characters they share with the previous row's (one character of
//     kPrefixDigits), then the rest.
// A row line is its fields separated by spaces: image, then look index,
// link and text alternative when they are needed. Addresses are URLs written
// with percent-escapes, so they hold no space or line break; so is the text
// alternative, but for the ASCII punctuation it may hold that cannot end the
// line, the field or the data block.
constexpr char kAltKept[] = "!\"#$&'()*+,/:;=>?@[]^`{|}";
constexpr QLatin1String
    kPrefixDigits("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// `text` written against `previous`: how much of its start they share, then
// the rest.
void appendShared(QString& out, const QString& previous, const QString& text)
{
    qsizetype shared = 0;
    const qsizetype most = std::min({previous.size(), text.size(), kPrefixDigits.size() - 1});
    while (shared < most && previous.at(shared) == text.at(shared))
        ++shared;
    out += kPrefixDigits.at(shared);
    // A space or a line break would end the field; URLs written here have
    // them escaped already, but the line format must not depend on that.
    for (qsizetype i = shared; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0x20 || c == u'<' || c.unicode() >= 0x7f)
            out += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
        else
            out += c;
    }
}

// What a row does besides showing its image, as JSON holding only what
// differs from the defaults ({} for a plain row).
QString rowLook(const PlayedRow& row)
{
    QString fields;
    if (row.pauseMilliseconds != kDefaultPauseMilliseconds)
        fields += QStringLiteral(",\"pause\":%1").arg(row.pauseMilliseconds);
    if (row.transitionKind != u"overwrite")
        fields += QStringLiteral(",\"kind\":") + jsString(row.transitionKind);
    if (row.direction != u'r')
        fields += QStringLiteral(",\"dir\":") + jsString(QString(row.direction));
    if (!row.sound.text.isEmpty())
        fields += QStringLiteral(",\"sound\":") + jsString(row.sound.text) +
                  (row.sound.prefixed ? QString() : QStringLiteral(",\"soundAbs\":true"));
    if (!row.image.prefixed && !row.image.text.isEmpty())
        fields += QStringLiteral(",\"abs\":true");
    return fields.isEmpty() ? QStringLiteral("{}") : u'{' + fields.mid(1) + u'}';
}

QString rowData(const PlayedAnimation& animation)
{
    QStringList looks{QStringLiteral("{}")};
    QHash<QString, int> lookIndex{{looks.first(), 0}};
    QString lines;
    lines.reserve(animation.rows.size() * 8);
    QString previousImage, previousLink;
    for (const PlayedRow& row : animation.rows) {
        const QString look = rowLook(row);
        auto found = lookIndex.constFind(look);
        if (found == lookIndex.constEnd()) {
            found = lookIndex.insert(look, int(looks.size()));
            looks << look;
        }
        appendShared(lines, previousImage, row.image.text);
        previousImage = row.image.text;
        if (*found != 0 || !row.link.isEmpty() || !row.alt.isEmpty())
            lines += u' ' + QString::number(*found);
        if (!row.link.isEmpty() || !row.alt.isEmpty()) {
            lines += u' ';
            appendShared(lines, previousLink, row.link);
            previousLink = row.link;
        }
        if (!row.alt.isEmpty())
            lines += u' ' + QString::fromLatin1(QUrl::toPercentEncoding(row.alt, kAltKept));
        lines += u'\n';
    }
    return QStringLiteral("{\"loops\":%1,\"frameDir\":").arg(animation.loops) +
           jsString(animation.framePrefix) + QStringLiteral(",\"soundDir\":") +
           jsString(animation.soundPrefix) + QStringLiteral(",\"looks\":[") + looks.join(u',') +
           QStringLiteral("]}\n") + lines;
}

// The address of the double-density copy of a picture at `source` by the
// naming rule of AnimationFragmentOptions::doubleDensityCopies; "" when the
// name does not follow it.
QString doubleDensityAddress(const QString& source)
{
    // The address is a URL path: the "@" may stand escaped.
    static const QRegularExpression oneX(QStringLiteral("(@|%40)1x(\\.[^./]*)?$"));
    const QRegularExpressionMatch match = oneX.match(source);
    if (!match.hasMatch())
        return {};
    return source.left(match.capturedStart()) + match.captured(1) + QStringLiteral("2x") +
           match.captured(2);
}

// Gives the images the player makes the srcset of doubleDensityAddress(),
// as they enter the shadow root. The player may start after this script
// (it waits for the fragment to be complete), so the script looks for the
// shadow root until it is there, for at most ten seconds.
constexpr QLatin1String kDoubleDensityScript(
    "<script>(function(r,t){function g(){var s=r&&r.shadowRoot;"
    "if(!s){if(r&&t++<200)setTimeout(g,50);return}"
    "function f(i){var m=/^(.*)(@|%40)1x(\\.[^.\\/]*)?$/.exec(i.getAttribute(\"src\")||\"\");"
    "if(m&&!i.srcset)i.srcset=m[1]+m[2]+\"2x\"+(m[3]||\"\")+\" 2x\"}"
    "s.querySelectorAll(\"img\").forEach(f);"
    "new MutationObserver(function(l){l.forEach(function(c){c.addedNodes.forEach(function(n){"
    "if(n.querySelectorAll)n.querySelectorAll(\"img\").forEach(f)})})})"
    ".observe(s,{childList:true,subtree:true})}g()})(document.currentScript.parentNode,0)</"
    "script>\n");

// The first image as markup, so that it shows before the player runs, and
// without script: outside the shadow root (which a page built by innerHTML
// never gets), with styles of its own that the page's rules cannot
// outweigh. The player takes it into the shadow root. An image with a text
// alternative is read out by it, a link named by it; one without is
// decorative, and its link named after the image.
QString firstFrame(const PlayedAnimation& animation, const AnimationFragmentOptions& options)
{
    const PlayedRow& row = animation.rows.first();
    const QString source = animation.imageSource(0);
    QString out = QStringLiteral("<img");
    if (!source.isEmpty())
        out += QStringLiteral(" src=\"%1\"").arg(htmlAttribute(source));
    const QString sharper = options.doubleDensityCopies && row.image.prefixed
                                ? doubleDensityAddress(source)
                                : QString();
    if (!sharper.isEmpty())
        out += QStringLiteral(" srcset=\"%1 2x\"").arg(htmlAttribute(sharper));
    out += QStringLiteral(" alt=\"") + htmlAttribute(row.alt) +
           QStringLiteral("\" style=\"all:initial!important;display:block!important\">");
    const QString frameStyle = QStringLiteral(" style=\"all:initial!important\"");
    const QString& link = row.link;
    if (link.isEmpty())
        return QStringLiteral("<div class=\"frame on still\"") +
               (row.alt.isEmpty() ? QStringLiteral(" aria-hidden=\"true\"") : QString()) +
               frameStyle + u'>' + out + QStringLiteral("</div>\n");
    const QString label =
        row.name.isEmpty() ? QStringLiteral("Image 1") : QStringLiteral("Image 1: ") + row.name;
    QString anchor =
        QStringLiteral("<a class=\"frame on still\" href=\"%1\"").arg(htmlAttribute(link));
    if (row.alt.isEmpty())
        anchor += QStringLiteral(" aria-label=\"%1\"").arg(htmlAttribute(label));
    return anchor + frameStyle + u'>' + out + QStringLiteral("</a>\n");
}

} // namespace

QString makeAnimationFragment(const Animation& typed, const AnimationFragmentOptions& options)
{
    const PlayedAnimation animation = playedAnimation(typed, options);

    // player/animation.css: the container's own rule goes on its style
    // attribute, with the animation's size; the rest styles the shadow root.
    const HostStyle css = splitHostRule(playerFile(QStringLiteral("animation.css")));
    QString hostStyle = css.declarations;
    if (!animation.width.isEmpty())
        hostStyle += QStringLiteral(";width:") + animation.width + QStringLiteral("!important");
    if (!animation.height.isEmpty())
        hostStyle += QStringLiteral(";height:") + animation.height + QStringLiteral("!important");

    QString out =
        QStringLiteral("<div class=\"corvanta-animation\" role=\"group\" aria-label=\"Animation\" "
                       "tabindex=\"0\" data-frame=\"0\" data-round=\"1\" data-state=\"static\" "
                       "style=\"%1\">\n"
                       "<template shadowrootmode=\"open\" shadowrootclonable>\n")
            .arg(htmlAttribute(hostStyle));
    // The slot shows the first image while it is still outside the shadow
    // root (a page that runs no script).
    out += QStringLiteral("<style>\n") + css.rest +
           QStringLiteral("</style>\n<slot></slot><button type=\"button\" class=\"toggle\" "
                          "aria-label=\"Pause animation\" hidden></button>\n</template>\n");
    if (!animation.rows.isEmpty())
        out += firstFrame(animation, options);
    // player/animation.js reads the rows from this data block.
    out += QStringLiteral("<script type=\"text/plain\">") + rowData(animation) +
           QStringLiteral("</script>\n");
    out += QStringLiteral("<script>\n") + playerFile(QStringLiteral("animation.js")) +
           QStringLiteral("</script>\n");
    if (options.doubleDensityCopies)
        out += kDoubleDensityScript;
    out += QStringLiteral("</div>\n");
    return finishFragment(out);
}

} // namespace corvanta
