// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/insertrowscommand.h"

#include "document/animationdocument.h"

namespace corvanta {

namespace {

// Where the selection goes when `count` rows come in at `at`: with its
// image.
int shiftedSelection(int selected, int at, int count)
{
    // A selection at or after `at` moves down by `count`; one before `at`, or no selection, stays.
    // With row 3 selected, 2 rows put in at 2 make it 5, and 2 rows put in at 4 leave it 3.
    return selected != Animation::NoSelection && at <= selected ? selected + count : selected;
}

} // namespace

// The selection before is read from the document here, so the step must be made before its rows go
// in. The rows are kept whole so that each redo can put them in again.
InsertRowsCommand::InsertRowsCommand(AnimationDocument& document, int at, QVector<ImageEntry> rows,
                                     const QString& text, int selectedAfter)
    : AnimationCommand(document, text), m_rows(std::move(rows)), m_at(at),
      m_selectedBefore(document.selection()),
      m_selectedAfter(selectedAfter == KeepSelection
                          ? shiftedSelection(m_selectedBefore, at, int(m_rows.size()))
                          : selectedAfter)
{
    charge();
}

void InsertRowsCommand::redo()
{
    model().insertEntries(key(), m_at, m_rows);
    model().select(m_selectedAfter);
}

void InsertRowsCommand::undo()
{
    model().removeEntries(key(), m_at, int(m_rows.size()));
    model().select(m_selectedBefore);
}

AnimationCommand* InsertRowsCommand::takeOver()
{
    // The constructor reads the document's current selection, so the selection this step began
    // from is copied over it afterwards.
    auto* next =
        new InsertRowsCommand(document(), m_at, std::move(m_rows), text(), m_selectedAfter);
    next->m_selectedBefore = m_selectedBefore;
    return next;
}

qint64 InsertRowsCommand::bytes() const
{
    return qint64(sizeof(*this)) + rowsBytes(m_rows);
}

} // namespace corvanta
