// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <string>

// Makes the players' sources small enough to ship in every fragment, while
// the readable sources stay in the tree. Used at build time by
// corvanta_minify; standard C++ only.
//
// Only what cannot change the meaning is taken out:
//   - comments: "//" to the end of the line and "/* */" blocks, found by
//     reading the source token by token, so that "//" or "/*" inside a
//     string, a template literal or a regular expression stays;
//   - the blanks at the start and end of each line, and empty lines.
// Every other line break stays where it was, so automatic semicolon
// insertion sees the same line ends as in the source; blanks inside a line
// stay too. A block comment becomes a line break when it held one and a
// blank otherwise, so that the tokens around it stay apart. A line that
// starts inside a template literal keeps its leading blanks: they belong
// to the string.
namespace corvanta::minify {

// JavaScript. On a source it cannot read to the end (a string, template
// literal, regular expression or comment left open), gives "" and says why
// in `error`.
std::string script(const std::string& source, std::string& error);

// CSS: the same for "/* */" comments (CSS has no others) outside strings.
std::string style(const std::string& source, std::string& error);

} // namespace corvanta::minify
