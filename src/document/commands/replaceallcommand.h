// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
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

// Brings back the unsaved changes kept in the recovery record at
// `recordPath`: the document becomes the file at `filePath` as it was last
// saved (an empty animation when `filePath` is "" or gone), with one step on
// top, "Recovered Changes", that makes it what the record holds. It then
// holds unsaved changes, and saving writes them to `filePath`. Gives false
// and sets *error when the record cannot be read; nothing changes then.
bool recoverAnimation(AnimationDocument& document, const QString& recordPath,
                      const QString& filePath, QString* error = nullptr);

} // namespace corvanta
