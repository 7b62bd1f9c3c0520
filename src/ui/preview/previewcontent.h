#pragma once

#include "webpage/animationfragment.h"
#include "webpage/typewriterfragment.h"

#include <QString>

namespace corvanta {

struct TypewriterSettings;

// What a live preview plays: the HTML5 fragment of what a page holds, made
// as for "Open in Browser" (pictures from the folders they were picked
// from), or, while the page cannot be made into HTML5 yet, the reason.
struct PreviewContent
{
    QString fragment;
    // The page's title, as "Open in Browser" gives it.
    QString title;
    // Where names that are not addresses resolve ("" for none).
    QString baseFolder;
    // The message the HTML&5... button would show instead; "" when the
    // fragment plays.
    QString problem;

    bool operator==(const PreviewContent& other) const
    {
        return fragment == other.fragment && title == other.title &&
               baseFolder == other.baseFolder && problem == other.problem;
    }
    bool operator!=(const PreviewContent& other) const { return !(*this == other); }
};

// The animation as the preview plays it, with the same checks as HTML&5...
PreviewContent animationPreview(const Animation& animation,
                                const AnimationFragmentOptions& previewFolders,
                                const QString& baseFolder);

// The typewriter text as the preview plays it, with the same checks as
// HTML&5...
PreviewContent typewriterPreview(const TypewriterSettings& settings,
                                 const TypewriterFragmentOptions& options,
                                 const QString& backgroundFolder);

} // namespace corvanta
