// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/typewritersettings.h"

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

} // namespace corvanta
