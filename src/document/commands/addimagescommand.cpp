// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/addimagescommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

AddImagesCommand::AddImagesCommand(AnimationDocument& document, const QStringList& names)
    : AddImagesCommand(document, document.animation().addIndex(), names)
{
}

AddImagesCommand::AddImagesCommand(AnimationDocument& document, int at, const QStringList& names)
    : InsertRowsCommand(document, at, namedRows(names),
                        QCoreApplication::translate("AnimationCommand", "Add"))
{
}

QVector<ImageEntry> AddImagesCommand::namedRows(const QStringList& names)
{
    QVector<ImageEntry> rows;
    rows.reserve(names.size());
    for (const QString& name : names)
        rows.append(ImageEntry{name, {}, {}, {}, {}});
    return rows;
}

} // namespace corvanta
