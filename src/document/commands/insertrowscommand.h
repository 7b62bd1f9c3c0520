// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/animationcommand.h"

namespace corvanta {

// Whole rows, properties included, put in front of row `at` (the row count:
// at the end). A selected row at or after `at` moves down with its image;
// `selectedAfter`, when given, is the row selected after the insertion
// instead. Undo takes the rows out and selects what was selected before.
class InsertRowsCommand : public AnimationCommand
{
public:
    static constexpr int KeepSelection = -2;

    InsertRowsCommand(AnimationDocument& document, int at, QVector<ImageEntry> rows,
                      const QString& text, int selectedAfter = KeepSelection);

    void redo() override;
    void undo() override;
    AnimationCommand* takeOver() override;

    int at() const { return m_at; }
    const QVector<ImageEntry>& rows() const { return m_rows; }

protected:
    qint64 bytes() const override;

private:
    QVector<ImageEntry> m_rows;
    int m_at;
    int m_selectedBefore;
    int m_selectedAfter;
};

} // namespace corvanta
