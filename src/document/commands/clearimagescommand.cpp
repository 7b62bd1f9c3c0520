// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/clearimagescommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

// The row count is read when the command is built, so the step removes exactly the rows present
// then, starting at row 0.
ClearImagesCommand::ClearImagesCommand(AnimationDocument& document)
    : RemoveRowsCommand(document, 0, document.rowCount(),
                        QCoreApplication::translate("AnimationCommand", "Clear All"))
{
}

} // namespace corvanta
