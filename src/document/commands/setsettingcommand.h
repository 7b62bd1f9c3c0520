// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/animationcommand.h"
#include "document/textchange.h"

namespace corvanta {

// A new text for one of the five animation settings. Typing in one setting
// box is one step: a change of the same setting in the same run of typing
// (see AnimationDocument::typingRun()) merges into the step before it, and
// typing back to the text the run started from leaves no step at all.
//
// Only the part of the text that changed is kept; undo and redo rebuild the
// whole from the setting's text as it stands, which is the text this step
// left (for redo: found before it). The text must differ from the
// setting's.
class SetSettingCommand : public AnimationCommand
{
public:
    SetSettingCommand(AnimationDocument& document, AnimationModel::Setting which,
                      const QString& text);

    // The step's name for a setting: "Width", "Image Directory" and so on.
    static QString name(AnimationModel::Setting which);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    AnimationCommand* takeOver() override;

protected:
    qint64 bytes() const override;

private:
    SetSettingCommand(AnimationDocument& document, AnimationModel::Setting which, quint64 run,
                      TextChange change);
    void set(const QString& text);

    AnimationModel::Setting m_which;
    quint64 m_run;
    TextChange m_text;
    // The whole new text, until the change is first made.
    QString m_given;
    bool m_holdsGiven = false;
};

} // namespace corvanta
