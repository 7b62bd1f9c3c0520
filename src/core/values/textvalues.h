// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// How a typed text reads as a number, and the texts the program starts with and ends its lines
// with.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace corvanta {

// The number a text starts with, read the way the input checks read it:
// blanks, tabs and line feeds anywhere are ignored; then an optional sign,
// digits, a decimal point and an exponent (E or D), or a hexadecimal (&H) or
// octal (&O) number, are taken as far as they form a number and the rest is
// ignored. A text that does not start with a number gives 0. Never fails:
// a number too large for a double gives +/-infinity, one too small gives 0,
// and the result is never NaN.
double numericValue(QStringView text);
double numericValue(const QString& text);

// The text without the blanks (spaces; not tabs or line ends) at either end,
// the trimming used for loop counts and colour values.
QString trimBlanks(const QString& text);

// "0 - Infinite", "1 time", "2 times" ... "10 times".
const QStringList& loopChoices();

// The text both loop boxes start with.
inline const QString kDefaultLoopText = QStringLiteral("0 - Infinite");

// Every line the program writes (snippets, record file) ends with CR LF.
inline const QString kLineEnd = QStringLiteral("\r\n");

} // namespace corvanta
