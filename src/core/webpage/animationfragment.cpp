#include "webpage/animationfragment.h"

#include "model/textvalues.h"
#include "model/transitions.h"
#include "webpage/webtext.h"

#include <QStringList>

namespace corvanta {

namespace {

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
    if (code == u"Random")
        return {QStringLiteral("random"), u'r'};
    const auto parsed = parseTransitionCode(code);
    if (!parsed || !transitionKinds().contains(parsed->kind))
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

QString makeAnimationFragment(const Animation& animation)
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
    // player/animation.css is written with "\n" line ends and kScopeMarker
    // for the class name; the fragment's own size follows as one more rule.
    out += QStringLiteral("<style>\n") + playerFile(QStringLiteral("animation.css"));
    if (!size.isEmpty())
        out += u'.' + kScopeMarker + u'{' + size + QStringLiteral("}\n");
    out += QStringLiteral("</style>\n");
    const QVector<ImageEntry>& rows = animation.images();
    for (int i = 0; i < rows.size(); ++i)
        out += frameMarkup(animation, rows[i], i == 0);
    out += linkList(animation);
    out += QStringLiteral("<button type=\"button\" class=\"cv-toggle\" aria-label=\"Pause "
                          "animation\" hidden></button>\n");
    // player/animation.js gets its configuration where @CONFIG@ stands: per
    // image its pause in milliseconds (-1: until a click or Enter/Space, -2:
    // until the pointer moves over the animation or it gets focus), its
    // transition kind and direction and its sound, and the number of passes
    // ("loops", 0 = forever). The images are the .cv-frame elements above.
    out += QStringLiteral("<script>\n") +
           playerFile(QStringLiteral("animation.js"))
               .replace(QStringLiteral("@CONFIG@"), configJson(animation)) +
           QStringLiteral("</script>\n</div>\n");
    return finishFragment(out);
}

} // namespace corvanta
