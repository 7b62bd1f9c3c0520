// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "snippets/typewritersnippet.h"

#include "snippets/paramline.h"
#include "values/values.h"

namespace corvanta {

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
