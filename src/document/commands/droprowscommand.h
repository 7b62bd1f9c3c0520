// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/insertrowscommand.h"

namespace corvanta {

// Rows dropped on the image list in front of row `at`, with their
// properties: rows dragged from another window of the program.
class DropRowsCommand : public InsertRowsCommand
{
public:
    DropRowsCommand(AnimationDocument& document, int at, QVector<ImageEntry> rows);
};

} // namespace corvanta
