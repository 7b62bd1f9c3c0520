// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/animationcommand.h"

namespace corvanta {

// Moves rows [first, first + count) in front of row `destination`, an index
// of the list before the move; the selection follows its image. Only for a
// move that moves something (see AnimationModel::movesRows()).
class MoveRowsCommand : public AnimationCommand
{
public:
    MoveRowsCommand(AnimationDocument& document, int first, int count, int destination);

    void redo() override;
    void undo() override;
    AnimationCommand* takeOver() override;

protected:
    qint64 bytes() const override { return qint64(sizeof(*this)); }

private:
    int m_first;
    int m_count;
    int m_destination;
};

} // namespace corvanta
