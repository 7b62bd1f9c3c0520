// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "values/values.h"

#include <QString>
#include <QStringList>

namespace corvanta {

// The Typewriter Text page's fields, all text as typed or chosen.
struct TypewriterSettings
{
    QString text;
    QString fontName;
    QString fontSize;
    QString textColour;
    QString backgroundImage;
    QString backgroundColour;
    QString loop = kDefaultLoopText;
    QString width;
    QString height;
    QString speed;

    bool operator==(const TypewriterSettings& o) const
    {
        return text == o.text && fontName == o.fontName && fontSize == o.fontSize &&
               textColour == o.textColour && backgroundImage == o.backgroundImage &&
               backgroundColour == o.backgroundColour && loop == o.loop && width == o.width &&
               height == o.height && speed == o.speed;
    }
};

// The eight colour items of the two colour boxes, in list order, e.g.
// "Black  -               0,0,0" (name, two blanks and a hyphen padded to
// 23 characters, then the red, green and blue values).
const QStringList& colourChoices();

} // namespace corvanta
