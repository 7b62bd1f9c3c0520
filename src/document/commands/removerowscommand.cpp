// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/removerowscommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

// The rows are copied out and the selection is read before anything is taken out, so that undo can
// put both back. mid() gives fewer than `count` rows when the list ends first.
RemoveRowsCommand::RemoveRowsCommand(AnimationDocument& document, int at, int count,
                                     const QString& text)
    : RemoveRowsCommand(document, at, document.animation().images().mid(at, count),
                        document.selection(), text)
{
}

RemoveRowsCommand::RemoveRowsCommand(AnimationDocument& document, int at, QVector<ImageEntry> rows,
                                     int selectedBefore, const QString& text)
    : AnimationCommand(document, text), m_rows(std::move(rows)), m_at(at),
      m_selectedBefore(selectedBefore)
{
    charge();
}

// Removes only the selected row. The caller owns the step returned.
RemoveRowsCommand* RemoveRowsCommand::removeSelected(AnimationDocument& document,
                                                     const QString& text)
{
    const int row = document.selection();
    if (row == Animation::NoSelection)
        return nullptr;
    return new RemoveRowsCommand(document, row, 1, text);
}

RemoveRowsCommand* RemoveRowsCommand::cutSelected(AnimationDocument& document)
{
    return removeSelected(document, QCoreApplication::translate("AnimationCommand", "Cut"));
}

RemoveRowsCommand* RemoveRowsCommand::deleteSelected(AnimationDocument& document)
{
    return removeSelected(document, QCoreApplication::translate("AnimationCommand", "Delete"));
}

void RemoveRowsCommand::redo()
{
    // The number of rows kept is taken out, not the count that was asked for.
    model().removeEntries(key(), m_at, int(m_rows.size()));
}

void RemoveRowsCommand::undo()
{
    // The rows go back at `at` first, so the selection index then refers to the list as it was
    // before the removal.
    model().insertEntries(key(), m_at, m_rows);
    model().select(m_selectedBefore);
}

AnimationCommand* RemoveRowsCommand::takeOver()
{
    // Takes over this step's rows, place, selection and text; this step's row list is left moved
    // from.
    return new RemoveRowsCommand(document(), m_at, std::move(m_rows), m_selectedBefore, text());
}

qint64 RemoveRowsCommand::bytes() const
{
    return qint64(sizeof(*this)) + rowsBytes(m_rows);
}

} // namespace corvanta
