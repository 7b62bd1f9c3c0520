// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QString>

namespace corvanta {

// The address the animation snippet's DOCUMENTATION value points at.
inline const QString kAnimationDocumentationUrl =
    QStringLiteral("http://www.example.com/corvanta/animateplus/");
// The notice of the animation snippet's COPYRIGHT line.
inline const QString kAnimationCopyright =
    QStringLiteral("AnimatePLUS applet HTML written by Corvanta");

// The <APPLET> element for the AnimatePLUS25 applet with its PARAM lines,
// each ending CR LF (the TRANSITIONLIST line runs on into TRANSITIONS).
// Expects at least one row and non-empty width and height; the caller checks.
QString makeAnimationSnippet(const Animation& animation);

} // namespace corvanta
