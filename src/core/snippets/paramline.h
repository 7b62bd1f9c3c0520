#pragma once

#include <QString>
#include <QStringView>

namespace corvanta {

// How a text is written as the value of a double-quoted HTML attribute so
// that an HTML parser gives back exactly that text:
// - a double quote, which would end the value, is written &quot;
// - an ampersand is written &amp; where the parser would otherwise read it
//   and what follows as a character reference: before "#" and a digit (or
//   "#x" and a hexadecimal digit), before letters and digits ending in ";",
//   and before one of the names that the parser also knows without a ";"
//   (such as "amp", "lt", "copy", "nbsp") when no "=" follows the name.
//   Every other ampersand, such as the one in "?a=1&b=2", stays as it is.
// Everything else is written as it stands.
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
// value escaped as above, so that no value can end the APPLET tag or add an
// attribute to it.
QString sizeAttribute(QStringView name, QStringView value);

// <PARAM NAME=name VALUE="value"> without a line end, the value escaped as
// above; nothing is trimmed.
QString paramLine(const QString& name, const QString& value);

} // namespace corvanta
