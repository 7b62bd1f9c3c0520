// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/typewritersettings.h"

#include <QString>

namespace corvanta {

// The generic family that stands in for the chosen font where the visitor
// does not have it: the kind of font the chosen one is.
enum class GenericFontFamily { SansSerif, Serif, Monospace };

struct TypewriterFragmentOptions
{
    GenericFontFamily genericFamily = GenericFontFamily::SansSerif;
};

// The typewriter text as a self-contained HTML5 fragment that plays in
// current browsers without the applet, and that can be pasted into any page:
// one <div>, sized and styled by its own style attribute, whose declarative
// shadow root holds the style and the pause button, so that the page's CSS
// cannot reach them; the whole text, shown before (and without) any script;
// a JSON data block with the configuration; and the typist script, which
// attaches the shadow root itself where the page was built without
// declarative shadow roots, and takes the text into it. The script starts
// every typewriter fragment of the document, also those inserted later, and
// each once; a page that inserts fragments whose scripts do not run (with
// innerHTML, say) runs one of those scripts afresh (see README.md). It loads
// nothing but the background image. Lines end CR LF.
//
// Every value means what it means to the applet: the browser reads the
// character references in the applet's HTML ("&amp;" is "&", "&copy;" is
// the copyright sign), and the fragment starts from the values as read.
//
// The text is typed one character at a time (a line break counts as one),
// `speed` milliseconds apart (100 when ""). Each pass ends with a pause of
// kTypewriterRestMilliseconds before the text starts again; the loop count
// says how many passes (0 = forever), and the last leaves the whole text.
// The text keeps its own direction (left to right or right to left) in any
// page. Screen readers get the whole text once; the typing copy is hidden
// from them. A button pauses and plays the typing. Without script the whole
// text shows; with reduced motion it shows whole and paused, and the button
// types it.
//
// The script keeps its state on the <div>, readable from the page:
// data-typed (characters shown), data-round (1-based pass) and data-state
// ("typing", "resting", "paused", "done"; "static" until the script runs).
QString makeTypewriterFragment(const TypewriterSettings& settings,
                               const TypewriterFragmentOptions& options = {});

inline constexpr int kTypewriterRestMilliseconds = 1500;

} // namespace corvanta
