// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

// The preview status line's word for a player's state ("playing",
// "waiting-click", "typing", ...) in the user's language; the English is the
// state's own name, and a state this program does not know shows as it is.
QString previewStateText(const QString& state);

} // namespace corvanta
