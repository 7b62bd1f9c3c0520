// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "webpage/animationfragment.h"
#include "webpage/typewriterfragment.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace corvanta {

struct TypewriterSettings;

// What a live preview plays: the HTML5 fragment of what a page holds, made
// as for "Open in Browser" (pictures from the folders they were picked
// from), or, while the page cannot be made into HTML5 yet, the reason.
struct PreviewContent
{
    // The fragment as the preview engine plays it.
    QString fragment;
    // The fragment as a browser opens it from a file, where it differs
    // (pictures at their file addresses); made when asked for.
    std::function<QString()> browserFragment;
    // The page's title, as "Open in Browser" gives it.
    QString title;
    // Where names that are not addresses resolve ("" for none).
    QString baseFolder;
    // The files on this computer that the fragment shows (absolute paths).
    // The preview reads these and the other files in the folders that hold
    // them, and nothing else.
    QStringList files;
    // The message the HTML&5... button would show instead; "" when the
    // fragment plays.
    QString problem;

    // Equal when they play alike (browserFragment follows the rest).
    bool operator==(const PreviewContent& other) const
    {
        return fragment == other.fragment && title == other.title &&
               baseFolder == other.baseFolder && files == other.files && problem == other.problem;
    }
    bool operator!=(const PreviewContent& other) const { return !(*this == other); }
};

// The animation as the preview plays it, with the same checks as HTML&5...
// Its pictures and sounds are written as the preview's own addresses
// (previewaddress.h).
PreviewContent animationPreview(const Animation& animation,
                                const AnimationFragmentOptions& previewFolders,
                                const QString& baseFolder);

// The typewriter text as the preview plays it, with the same checks as
// HTML&5...
PreviewContent typewriterPreview(const TypewriterSettings& settings,
                                 const TypewriterFragmentOptions& options,
                                 const QString& backgroundFolder);

} // namespace corvanta
