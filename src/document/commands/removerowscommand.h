// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/animationcommand.h"

namespace corvanta {

// Takes `count` rows out from row `at` on, properties included. When the
// selected row is among them no row is selected after; a selected row after
// them moves up with its image. Undo puts the rows back and selects what was
// selected before. The rows must be in the list.
class RemoveRowsCommand : public AnimationCommand
{
public:
    RemoveRowsCommand(AnimationDocument& document, int at, int count, const QString& text);

    // Cut and Delete: the selected row; nullptr when no row is selected.
    static RemoveRowsCommand* cutSelected(AnimationDocument& document);
    static RemoveRowsCommand* deleteSelected(AnimationDocument& document);

    void redo() override;
    void undo() override;
    AnimationCommand* takeOver() override;

    const QVector<ImageEntry>& rows() const { return m_rows; }

protected:
    qint64 bytes() const override;

private:
    RemoveRowsCommand(AnimationDocument& document, int at, QVector<ImageEntry> rows,
                      int selectedBefore, const QString& text);
    static RemoveRowsCommand* removeSelected(AnimationDocument& document, const QString& text);

    QVector<ImageEntry> m_rows;
    int m_at;
    int m_selectedBefore;
};

} // namespace corvanta
