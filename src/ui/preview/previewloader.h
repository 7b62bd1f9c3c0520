// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

class PreviewEngine;

// The live preview's engine module, loaded at the first call and kept for
// the rest of the run; nullptr when it is not there or cannot load (no Qt
// WebEngine on this computer, say), and then `whyNot` says why.
//
// The module is looked for beside the program (the build folder), then in
// the program's library folder (where it is installed). The environment
// variable CORVANTA_PREVIEW_ENGINE names the module file to load instead;
// "none" makes the engine unavailable, as on a computer without it.
PreviewEngine* loadPreviewEngine(QString* whyNot = nullptr);

// The name of the module file, without folder.
QString previewEngineFileName();

// Why the browser engine cannot start on this computer, in the user's
// words, or "" when nothing is known against it. Checked before the engine
// starts, since on these the engine ends the whole program at once: running
// as root with its sandbox on, its helper program or its resources missing.
QString previewEngineObstacle();

} // namespace corvanta
