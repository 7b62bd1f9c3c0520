// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>
#include <QStringView>

namespace corvanta {

// How a text is written as the value of a double-quoted HTML attribute: a
// double quote, which would end the value, is written &quot;; everything
// else stands as typed. An ampersand stays an ampersand, so character
// references typed on purpose ("a=1&amp;b=2", "&copy;") reach the applet
// as the browser reads them (see readCharacterReferences).
QString escapeAttributeValue(QStringView value);

// The length of escapeAttributeValue(value), without making it.
qsizetype escapedAttributeLength(QStringView value);

// Writes escapeAttributeValue(value) from `to` on (which must have room for
// escapedAttributeLength(value) units) and returns the end of what it wrote.
char16_t* writeEscapedAttribute(char16_t* to, QStringView value);

// Whether the text is digits, optionally followed by "%": the plain numbers
// that the APPLET line's WIDTH and HEIGHT carry unquoted.
bool isPlainNumber(QStringView text);

// " NAME=value" for a plain number, and otherwise ' NAME="value"' with the
// value written as above, so that no value can end the APPLET tag or add an
// attribute to it.
QString sizeAttribute(QStringView name, QStringView value);

// <PARAM NAME=name VALUE="value"> without a line end, the value written as
// above; nothing is trimmed.
QString paramLine(const QString& name, const QString& value);

} // namespace corvanta
