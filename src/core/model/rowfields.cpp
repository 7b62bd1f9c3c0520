// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/rowfields.h"

namespace corvanta {

bool fitsRowField(QStringView text)
{
    // Every UTF-16 unit takes at least one byte in UTF-8, so a longer text
    // is refused before a single character is read.
    if (text.size() > kLongestRowField)
        return false;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreak(c))
            return false;
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            // A lone surrogate is written as U+FFFD, three bytes like the
            // rest of the basic plane.
            bytes += 3;
        }
        if (bytes > kLongestRowField)
            return false;
    }
    return true;
}

bool fitsRow(const ImageEntry& row)
{
    return fitsRowField(row.frame) && fitsRowField(row.pause) && fitsRowField(row.transition) &&
           fitsRowField(row.url) && fitsRowField(row.sound) && fitsRowField(row.alt);
}

} // namespace corvanta
