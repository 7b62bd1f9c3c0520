// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

// The text of one of the players' files (animation.js, animation.css,
// typewriter.js, typewriter.css, and preview.html, the page the live preview
// plays the fragments in), kept as resources of the library; "" for an
// unknown name. The two scripts are built from player/start.js and each
// player's own part (see player/join.cmake).
QString playerFile(const QString& name);

} // namespace corvanta
