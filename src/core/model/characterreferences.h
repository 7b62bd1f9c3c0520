// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QString>

namespace corvanta {

// An attribute value as a browser's HTML parser reads it: every character
// reference in it replaced by the characters it stands for, by the rules
// for a value inside a tag.
// - Named references ("&amp;", "&copy;", "&NotEqualTilde;"), the longest
//   name the text starts with. The old names that a browser also knows
//   without ";" ("&copy", "&amp", "&eacute") count without it too, except
//   where "=" or a letter or digit follows (so "?a=1&copy=2" and
//   "&copyright" stay as they are).
// - Decimal ("&#169;") and hexadecimal ("&#xA9;") references, ";"
//   optional: 0, a surrogate or a number beyond U+10FFFF gives U+FFFD, and
//   128 to 159 mostly the Windows-1252 characters (128 gives the euro sign).
// - Anything else, unknown names included ("&foo;"), stays as written.
// Line breaks and other characters are left as they are.
QString readCharacterReferences(const QString& value);

// The animation as the applet gets it from its HTML: the character
// references read in every value the applet takes. The text alternatives
// are no parameter of the applet's and stay as typed. An animation without
// any "&" comes back as it is, without a copy of its rows.
Animation readCharacterReferences(const Animation& animation);

} // namespace corvanta
