// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/animationcommand.h"

namespace corvanta {

// One OK of Image Properties: the pause, transition, URL and sound of
// `edited` into row `row` (its name stays), and that row selected; undo
// puts the old four back and selects the row too. The row must be in the
// list.
class SetPropertiesCommand : public AnimationCommand
{
public:
    SetPropertiesCommand(AnimationDocument& document, int row, const ImageEntry& edited);

    void redo() override;
    void undo() override;
    AnimationCommand* takeOver() override;

protected:
    qint64 bytes() const override;

private:
    SetPropertiesCommand(AnimationDocument& document, int row, ImageEntry before, ImageEntry after);
    void put(const ImageEntry& properties);

    int m_row;
    ImageEntry m_before;
    ImageEntry m_after;
};

} // namespace corvanta
