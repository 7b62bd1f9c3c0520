#pragma once

#include "model/animation.h"

#include <QString>

namespace corvanta {

// The animation as a self-contained HTML5 fragment that plays in current
// browsers without the applet: one <div> holding an inline <style>, the
// images (each in a link to its URL when that URL may be linked) and an
// inline <script> in its own function scope. It loads nothing but the
// animation's own images and sounds. Lines end CR LF.
//
// While it plays, the script keeps its state on the <div>: data-frame (the
// 0-based index of the image shown), data-round (1-based pass through the
// list) and data-state ("playing", "paused", "waiting-click",
// "waiting-pointer" or "stopped"; "static" until the script runs).
//
// Several fragments can share one page: the CSS is scoped to a class made
// from a hash of the fragment, and each script finds its own <div>.
// An animation without rows gives a fragment that shows nothing.
QString makeAnimationFragment(const Animation& animation);

} // namespace corvanta
