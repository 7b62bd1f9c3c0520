// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

class Animation;
struct TypewriterSettings;

// Why the HTML of an animation or a typewriter text cannot be made yet, as
// the message the window shows; "" when it can. The applet snippet and the
// record need what ...OutputProblem() checks; the HTML5 fragment also needs
// sizes a page can use.
QString animationOutputProblem(const Animation& animation);
QString animationWebProblem(const Animation& animation);
QString typewriterOutputProblem(const TypewriterSettings& settings);
QString typewriterWebProblem(const TypewriterSettings& settings);

} // namespace corvanta
