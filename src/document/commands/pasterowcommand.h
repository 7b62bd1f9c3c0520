// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/insertrowscommand.h"

namespace corvanta {

// Paste: a row in front of the selected row, which stays selected, or, with
// no selection, at the end, after which row 0 is selected. The row is a
// plain name with empty properties, or a whole row the program itself put
// on the clipboard.
class PasteRowCommand : public InsertRowsCommand
{
public:
    PasteRowCommand(AnimationDocument& document, const QString& name);
    PasteRowCommand(AnimationDocument& document, const ImageEntry& row);
};

} // namespace corvanta
