// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/typewritersettings.h"

#include <QString>

namespace corvanta {

// The address every typewriter snippet carries in its URL parameter.
inline const QString kTypewriterUrl = QStringLiteral("http://www.example.com/corvanta/");

// The <APPLET> element for Typewriter3.class with its PARAM lines, each
// ending CR LF. Expects settings.text not to be ""; the caller checks.
QString makeTypewriterSnippet(const TypewriterSettings& settings);

} // namespace corvanta
