#include "snippets/animationsnippet.h"

#include "model/textvalues.h"
#include "snippets/paramline.h"

#include <array>
#include <iterator>

namespace corvanta {

namespace {

// One row's item in one column.
QString columnItem(const ImageEntry& row, ImageColumn column)
{
    static const QString null = QStringLiteral("null");
    switch (column) {
    case ImageColumn::Frames:
        return row.frame;
    case ImageColumn::Pauses:
        return row.pause.isEmpty() ? QStringLiteral("100") : row.pause;
    case ImageColumn::Sounds:
        return row.sound.isEmpty() ? null : row.sound;
    case ImageColumn::Transitions:
        // A row whose transition is exactly "Random" keeps its own item too;
        // the applet then picks from the TRANSITIONLIST line for it.
        return row.transition.isEmpty() ? null : row.transition;
    case ImageColumn::Urls:
        return row.url.isEmpty() ? null : row.url;
    }
    return {};
}

// The columns in ImageColumn order, so that an ImageColumn indexes them.
constexpr ImageColumn kColumns[] = {ImageColumn::Frames, ImageColumn::Pauses, ImageColumn::Sounds,
                                    ImageColumn::Transitions, ImageColumn::Urls};
static_assert(int(ImageColumn::Urls) == 4 && int(ImageColumn::Frames) == 0);

QString line(const QString& name, const QString& value)
{
    return paramLine(name, value) + kLineEnd;
}

} // namespace

QString joinColumn(const Animation& animation, ImageColumn column)
{
    QString text;
    bool first = true;
    for (const ImageEntry& row : animation.images()) {
        if (!first)
            text += u'|';
        first = false;
        text += columnItem(row, column);
    }
    return text;
}

QString makeAnimationSnippet(const Animation& animation)
{
    // One pass over the rows builds the five columns and finds out whether
    // any row asks for the applet's "Random" transition.
    std::array<QString, std::size(kColumns)> columns;
    bool anyRandom = false;
    bool first = true;
    for (const ImageEntry& row : animation.images()) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!first)
                columns[c] += u'|';
            columns[c] += columnItem(row, kColumns[c]);
        }
        first = false;
        anyRandom = anyRandom || row.transition == u"Random";
    }
    auto column = [&](ImageColumn which) -> const QString& { return columns[std::size_t(which)]; };

    const AnimationSettings& s = animation.settings;
    QString out;
    out += QLatin1String("<APPLET CODE=AnimatePLUS25 WIDTH=") + s.width +
           QLatin1String(" HEIGHT=") + s.height + u'>' + kLineEnd;
    out += line(QStringLiteral("COPYRIGHT"), kAnimationCopyright);
    out += line(QStringLiteral("DOCUMENTATION"),
                QLatin1String("Documentation found at: ") + kAnimationDocumentationUrl);
    out += line(QStringLiteral("SOUNDACTIVATIONS"), QStringLiteral("auto"));
    if (!s.frameDir.isEmpty())
        out += line(QStringLiteral("FRAMEDIR"), s.frameDir);
    out += line(QStringLiteral("FRAMES"), column(ImageColumn::Frames));
    out += line(QStringLiteral("PAUSES"), column(ImageColumn::Pauses));
    if (!s.soundDir.isEmpty())
        out += line(QStringLiteral("SOUNDDIR"), s.soundDir);
    out += line(QStringLiteral("SOUNDS"), column(ImageColumn::Sounds));
    if (anyRandom) {
        // No line end: the TRANSITIONS line runs on from here on the same
        // line, which is how the applet's pages have always carried it.
        out += paramLine(QStringLiteral("TRANSITIONLIST"),
                         QStringLiteral("shutter|slidein(r)|slideout(r)|scroll(r)|expand(r)|"
                                        "overwrite|shrink(r)"));
    }
    out += line(QStringLiteral("TRANSITIONS"), column(ImageColumn::Transitions));
    out += line(QStringLiteral("URLS"), column(ImageColumn::Urls));
    if (!s.loop.isEmpty())
        out += line(QStringLiteral("CYCLES"), loopCount(s.loop));
    out += QLatin1String("</APPLET>") + kLineEnd;
    return out;
}

} // namespace corvanta
