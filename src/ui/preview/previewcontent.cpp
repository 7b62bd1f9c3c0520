#include "previewcontent.h"

#include "webpage/outputproblems.h"

namespace corvanta {

PreviewContent animationPreview(const Animation& animation,
                                const AnimationFragmentOptions& previewFolders,
                                const QString& baseFolder)
{
    PreviewContent content;
    content.title = QStringLiteral("Animation");
    content.problem = animationWebProblem(animation);
    if (content.problem.isEmpty()) {
        content.fragment = makeAnimationFragment(animation, previewFolders);
        content.baseFolder = baseFolder;
    }
    return content;
}

PreviewContent typewriterPreview(const TypewriterSettings& settings,
                                 const TypewriterFragmentOptions& options,
                                 const QString& backgroundFolder)
{
    PreviewContent content;
    content.title = QStringLiteral("Typewriter Text");
    content.problem = typewriterWebProblem(settings);
    if (content.problem.isEmpty()) {
        content.fragment = makeTypewriterFragment(settings, options);
        content.baseFolder = backgroundFolder;
    }
    return content;
}

} // namespace corvanta
