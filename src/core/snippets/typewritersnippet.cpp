#include "snippets/typewritersnippet.h"

#include "snippets/paramline.h"

namespace corvanta {

const QStringList& colourChoices()
{
    static const QStringList choices = [] {
        const struct
        {
            const char* name;
            const char* triple;
        } colours[] = {
            {"Black", "0,0,0"},      {"Blue", "0,0,255"},      {"Red", "255,0,0"},
            {"Green", "0,255,0"},    {"Cyan", "0,255,255"},    {"Magenta", "255,0,255"},
            {"Yellow", "255,255,0"}, {"White", "255,255,255"},
        };
        QStringList list;
        for (const auto& c : colours) {
            list << (QString::fromLatin1(c.name) + QLatin1String("  -")).leftJustified(23) +
                        QString::fromLatin1(c.triple);
        }
        return list;
    }();
    return choices;
}

QString colourValue(const QString& text)
{
    // Eleven characters, not UTF-16 units: never split a surrogate pair.
    qsizetype begin = text.size();
    for (int taken = 0; taken < 11 && begin > 0; ++taken) {
        const bool pair = begin >= 2 && text.at(begin - 1).isLowSurrogate() &&
                          text.at(begin - 2).isHighSurrogate();
        begin -= pair ? 2 : 1;
    }
    return trimBlanks(text.mid(begin));
}

QString makeTypewriterSnippet(const TypewriterSettings& settings)
{
    const TypewriterSettings& s = settings;
    auto line = [](const char* name, const QString& value) {
        return paramLine(QString::fromLatin1(name), value) + kLineEnd;
    };

    QString out = QStringLiteral("<APPLET CODE=Typewriter3.class");
    if (!s.height.isEmpty())
        out += sizeAttribute(u"HEIGHT", s.height);
    if (!s.width.isEmpty())
        out += sizeAttribute(u"WIDTH", s.width);
    out += u'>' + kLineEnd;
    out += line("TEXT", s.text);
    if (!s.fontName.isEmpty())
        out += line("FONTNAME", s.fontName);
    if (!s.fontSize.isEmpty())
        out += line("FONTSIZE", s.fontSize);
    out += line("URL", kTypewriterUrl);
    if (!s.speed.isEmpty())
        out += line("SPEED", s.speed);
    if (!s.loop.isEmpty())
        out += line("CYCLE", loopCount(s.loop));
    if (!s.backgroundColour.isEmpty())
        out += line("BGCOLOR", colourValue(s.backgroundColour));
    if (!s.textColour.isEmpty())
        out += line("TEXTCOLOR", colourValue(s.textColour));
    if (!s.backgroundImage.isEmpty())
        out += line("BACKGROUD", s.backgroundImage); // the applet's own spelling
    out += QLatin1String("</APPLET>") + kLineEnd;
    return out;
}

} // namespace corvanta
