#pragma once

#include "document/commands/animationcommand.h"

namespace corvanta {

// Every row and setting at once: the animation becomes `settings` and
// `rows`; undo brings back what it was. Recovering unsaved changes after a
// crash is one such step on top of the file as it was last saved.
class ReplaceAllCommand : public AnimationCommand
{
public:
    ReplaceAllCommand(AnimationDocument& document, AnimationSettings settings,
                      QVector<ImageEntry> rows, const QString& text);

    void redo() override;
    void undo() override;
    AnimationCommand* takeOver() override;

protected:
    qint64 bytes() const override;

private:
    AnimationSettings m_settings, m_oldSettings;
    QVector<ImageEntry> m_rows, m_oldRows;
};

} // namespace corvanta
