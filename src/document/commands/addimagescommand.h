// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/insertrowscommand.h"

#include <QStringList>

namespace corvanta {

// Adds a row for each file name, in order, with empty properties and the
// picture's location when given (absolute paths, one per name, "" for none): where Add
// puts a row (Animation::addIndex(): with no selection or the last row
// selected at the end, otherwise in front of the selected row, which stays
// selected), or in front of row `at` for files dropped there. One step
// however many names.
class AddImagesCommand : public InsertRowsCommand
{
public:
    AddImagesCommand(AnimationDocument& document, const QStringList& names,
                     const QStringList& locations = {});
    AddImagesCommand(AnimationDocument& document, int at, const QStringList& names,
                     const QStringList& locations = {});

    // Rows named `names`, with empty properties, at `locations`.
    static QVector<ImageEntry> namedRows(const QStringList& names,
                                         const QStringList& locations = {});
};

} // namespace corvanta
