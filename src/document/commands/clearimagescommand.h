// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/removerowscommand.h"

namespace corvanta {

// Clear All: every row taken out, the settings untouched; no row selected
// after. The list must have rows (with none, Clear All only deselects, which
// is no step).
class ClearImagesCommand : public RemoveRowsCommand
{
public:
    explicit ClearImagesCommand(AnimationDocument& document);
};

} // namespace corvanta
