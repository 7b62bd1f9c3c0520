// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/outputproblems.h"

#include "model/animation.h"
#include "model/typewritersettings.h"
#include "values/values.h"

#include <QCoreApplication>

namespace corvanta {

QString animationOutputProblem(const Animation& animation)
{
    if (animation.rowCount() == 0)
        return QCoreApplication::translate(
            "OutputProblems", "You must enter an image into the Animation Image List.");
    if (animation.settings.width.isEmpty() || animation.settings.height.isEmpty())
        return QCoreApplication::translate("OutputProblems",
                                           "Applet width and height properties are required.  "
                                           "Please enter them.");
    return {};
}

QString animationWebProblem(const Animation& animation)
{
    const QString problem = animationOutputProblem(animation);
    return problem.isEmpty() ? webSizeProblem(animation.settings.width, animation.settings.height)
                             : problem;
}

QString typewriterOutputProblem(const TypewriterSettings& settings)
{
    return settings.text.isEmpty()
               ? QCoreApplication::translate("OutputProblems",
                                             "You must type something in the text box.")
               : QString();
}

QString typewriterWebProblem(const TypewriterSettings& settings)
{
    const QString problem = typewriterOutputProblem(settings);
    return problem.isEmpty() ? webSizeProblem(settings.width, settings.height) : problem;
}

} // namespace corvanta
