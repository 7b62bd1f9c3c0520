// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"
#include "webpage/playedanimation.h"

#include <QString>

namespace corvanta {

// The animation as a self-contained HTML5 fragment that plays in current
// browsers without the applet, and that can be pasted into any page: one
// <div>, sized by its own style attribute, whose declarative shadow root
// holds the style and the pause button, so that the page's CSS cannot reach
// them; the first image, shown before (and without) any script; a data
// block with the rows; and the player script, which attaches the shadow
// root itself where the page was built without declarative shadow roots and
// takes the first image into it. The script starts every animation fragment
// of the document, also those inserted later, and each once; a page that
// inserts fragments whose scripts do not run (with innerHTML, say) runs one
// of those scripts afresh (see README.md). The player keeps only the image
// shown and the next one in the document. Each image has its row's text
// alternative, or alt="" (decorative) when it has none. It loads nothing
// but the animation's own images and sounds. Image and sound names are
// written as URL paths after the folder settings, which stay as the user
// wrote them. Lines end CR LF.
//
// Every value means what it means to the applet: the browser reads the
// character references in the applet's HTML ("&amp;" is "&", "&copy;" is
// the copyright sign), and the fragment starts from the values as read.
//
// While it plays, the script keeps its state on the <div>, readable from the
// page: data-frame (the 0-based index of the image shown), data-round
// (1-based pass through the list) and data-state ("playing", "paused",
// "waiting-click", "waiting-pointer" or "stopped"; "static" until the script
// runs).
//
// An animation without rows gives a fragment that shows nothing.
QString makeAnimationFragment(const Animation& animation,
                              const AnimationFragmentOptions& options = {});

} // namespace corvanta
