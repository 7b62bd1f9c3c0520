#include "previewcontent.h"

#include "webpage/webtext.h"

namespace corvanta {

PreviewContent animationPreview(const Animation& animation,
                                const AnimationFragmentOptions& previewFolders,
                                const QString& baseFolder)
{
    PreviewContent content;
    content.title = QStringLiteral("Animation");
    const AnimationSettings& settings = animation.settings;
    if (animation.images().isEmpty()) {
        content.problem = QStringLiteral("You must enter an image into the Animation Image List.");
    } else if (settings.width.isEmpty() || settings.height.isEmpty()) {
        content.problem = QStringLiteral("Applet width and height properties are required.  "
                                         "Please enter them.");
    } else {
        content.problem = webSizeProblem(settings.width, settings.height);
    }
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
    if (settings.text.isEmpty())
        content.problem = QStringLiteral("You must type something in the text box.");
    else
        content.problem = webSizeProblem(settings.width, settings.height);
    if (content.problem.isEmpty()) {
        content.fragment = makeTypewriterFragment(settings, options);
        content.baseFolder = backgroundFolder;
    }
    return content;
}

} // namespace corvanta
