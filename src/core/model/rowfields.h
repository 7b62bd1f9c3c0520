// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QChar>
#include <QStringView>

namespace corvanta {

// Whether c breaks a line when a text is drawn: line feed, carriage
// return, vertical tab, form feed, next line, and the Unicode line and
// paragraph separators.
constexpr bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case 0x0B:
    case 0x0C:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The most bytes (in UTF-8) a field of an image-list row may take when it
// comes in from outside: the longest path a file system takes.
constexpr qsizetype kLongestRowField = 4096;

// Whether a text that comes in from outside (a paste, a drop, the sound box
// of Image Properties) can be a field of an image-list row: one line of at
// most kLongestRowField bytes in UTF-8, as a file name is. Reads at most
// kLongestRowField + 1 characters of the text, however long it is.
bool fitsRowField(QStringView text);

// Whether every field of the row fits (fitsRowField).
bool fitsRow(const ImageEntry& row);

} // namespace corvanta
