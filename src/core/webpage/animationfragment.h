// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace corvanta {

struct AnimationFragmentOptions
{
    // For the preview page only, never for a fragment that is saved or
    // copied: the local folder (absolute) where row i's image, and row i's
    // sound, is found. A row with a folder here gets the file's URL instead
    // of its name after the folder setting; a row without one (index past
    // the end, or "") keeps the name. Names that are http or https
    // addresses stay as they are.
    QStringList previewImageFolders;
    QStringList previewSoundFolders;
    // For the preview page only: the address written for such a file, given
    // its absolute path; the file's URL when not set.
    std::function<QString(const QString& path)> previewAddress;
    // For a published folder, whose pictures may come with a sharper copy
    // for screens of twice the density: a picture named "NAME@1x.EXT" (or
    // "NAME@1x") has one named "NAME@2x.EXT", offered to the browser through
    // srcset, in the first image's markup and, by a small script after the
    // player, in every image the player makes.
    bool doubleDensityCopies = false;
};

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
