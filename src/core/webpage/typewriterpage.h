#pragma once

#include "model/typewritersettings.h"

#include <QString>

namespace corvanta {

// The typewriter text as a self-contained HTML5 fragment that plays in
// current browsers without the applet: one <div> with an inline <style> and
// an inline <script> in its own function scope, loading nothing but the
// background image. Lines end CR LF.
//
// The text is typed one character at a time (a line break counts as one),
// `speed` milliseconds apart (100 when ""). Each pass ends with a pause of
// kTypewriterRestMilliseconds before the text starts again; the loop count
// says how many passes (0 = forever), and the last leaves the whole text.
// Screen readers get the whole text once; the typing copy is hidden from
// them. Without script, or with reduced motion, the whole text shows at once.
//
// The script keeps its state on the <div>: data-typed (characters shown),
// data-round (1-based pass) and data-state ("typing", "resting", "done";
// "static" until the script runs).
QString makeTypewriterPage(const TypewriterSettings& settings);

inline constexpr int kTypewriterRestMilliseconds = 1500;

} // namespace corvanta
