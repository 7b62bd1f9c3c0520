// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/pasterowcommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

// A plain name becomes a row whose other four properties are empty.
PasteRowCommand::PasteRowCommand(AnimationDocument& document, const QString& name)
    : PasteRowCommand(document, ImageEntry{name, {}, {}, {}, {}})
{
}

// With row 4 selected, 5 is selected afterwards: the row that was selected, pushed down one by the
// new row.
PasteRowCommand::PasteRowCommand(AnimationDocument& document, const ImageEntry& row)
    : InsertRowsCommand(document, document.animation().pasteIndex(), {row},
                        QCoreApplication::translate("AnimationCommand", "Paste"),
                        document.selection() == Animation::NoSelection ? 0
                                                                       : document.selection() + 1)
{
}

} // namespace corvanta
