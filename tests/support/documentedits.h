// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// Edits of an animation document made as the windows make them: each a
// command pushed on the document's history, so that it can be undone and
// leaves the document unsaved.

#include "document/animationdocument.h"
#include "document/commands/addimagescommand.h"
#include "document/commands/insertrowscommand.h"
#include "document/commands/setpropertiescommand.h"
#include "document/commands/setsettingcommand.h"

#include <QUndoStack>

namespace corvanta::test {

// Adds a row named `name` where Add puts it; gives its index.
inline int addImage(AnimationDocument& document, const QString& name,
                    const QString& location = QString())
{
    const int at = document.animation().addIndex();
    document.push(new AddImagesCommand(document, {name}, {location}));
    return at;
}

// The four properties into row `row`, leaving the selection as it was.
inline void setRowProperties(AnimationDocument& document, int row, const QString& pause,
                             const QString& transition, const QString& url, const QString& sound)
{
    const int selected = document.selection();
    document.push(new SetPropertiesCommand(document, row, {{}, pause, transition, url, sound}));
    document.select(selected);
}

inline void setSetting(AnimationDocument& document, AnimationModel::Setting which,
                       const QString& text)
{
    if (document.setting(which) != text)
        document.push(new SetSettingCommand(document, which, text));
}

// Rows put in front of row `at` as one step.
inline void insertRows(AnimationDocument& document, int at, const QVector<ImageEntry>& rows)
{
    document.push(new InsertRowsCommand(document, at, rows, QStringLiteral("Insert")));
}

// The state the history stands at now becomes the saved one.
inline void markSaved(AnimationDocument& document)
{
    document.undoStack()->setClean();
}

// An animation value with rows named `names` (empty properties) and the
// given settings, as a record file would hold it.
inline Animation animationOf(const QStringList& names, const AnimationSettings& settings = {})
{
    return Animation(settings, AddImagesCommand::namedRows(names));
}

} // namespace corvanta::test
