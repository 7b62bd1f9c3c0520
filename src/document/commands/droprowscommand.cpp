// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/droprowscommand.h"

#include <QCoreApplication>

namespace corvanta {

// The rows are moved into the base command, which inserts them in front of row `at` as one step
// labelled "Drop".
DropRowsCommand::DropRowsCommand(AnimationDocument& document, int at, QVector<ImageEntry> rows)
    : InsertRowsCommand(document, at, std::move(rows),
                        QCoreApplication::translate("AnimationCommand", "Drop"))
{
}

} // namespace corvanta
