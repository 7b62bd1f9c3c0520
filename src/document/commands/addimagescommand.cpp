// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/addimagescommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

// The insertion index is Animation::addIndex() read when the command is built, so it follows the
// selection at that moment.
AddImagesCommand::AddImagesCommand(AnimationDocument& document, const QStringList& names,
                                   const QStringList& locations)
    : AddImagesCommand(document, document.animation().addIndex(), names, locations)
{
}

// The rows are built before the base class inserts them; the step's text is "Add", translated in
// the "AnimationCommand" context.
AddImagesCommand::AddImagesCommand(AnimationDocument& document, int at, const QStringList& names,
                                   const QStringList& locations)
    : InsertRowsCommand(document, at, namedRows(names, locations),
                        QCoreApplication::translate("AnimationCommand", "Add"))
{
}

QVector<ImageEntry> AddImagesCommand::namedRows(const QStringList& names,
                                                const QStringList& locations)
{
    QVector<ImageEntry> rows;
    rows.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Only the name is given here; every other member of the row starts empty or default.
        ImageEntry row{names[i], {}, {}, {}, {}};
        // value(i) gives "" past the end of locations, so with no locations every row has an empty
        // frameLocation.
        row.frameLocation = locations.value(i);
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace corvanta
