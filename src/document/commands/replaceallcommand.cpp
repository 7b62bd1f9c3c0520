// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/replaceallcommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

// The document's current settings and rows are copied as the old state, so the step must be made
// before the animation changes.
ReplaceAllCommand::ReplaceAllCommand(AnimationDocument& document, AnimationSettings settings,
                                     QVector<ImageEntry> rows, const QString& text)
    : AnimationCommand(document, text), m_settings(std::move(settings)),
      m_oldSettings(document.settings()), m_rows(std::move(rows)),
      m_oldRows(document.animation().images())
{
    charge();
}

void ReplaceAllCommand::redo()
{
    model().replaceAll(key(), m_settings, m_rows);
}

void ReplaceAllCommand::undo()
{
    model().replaceAll(key(), m_oldSettings, m_oldRows);
}

AnimationCommand* ReplaceAllCommand::takeOver()
{
    auto* taken =
        new ReplaceAllCommand(document(), std::move(m_settings), std::move(m_rows), text());
    // The constructor copied the document's state as it stands now, after this step, so the old
    // state is moved over that copy. charge() then counts the step again for what it holds.
    taken->m_oldSettings = std::move(m_oldSettings);
    taken->m_oldRows = std::move(m_oldRows);
    taken->charge();
    return taken;
}

qint64 ReplaceAllCommand::bytes() const
{
    // The rows and the five setting texts of both the new and the old state.
    qint64 total = rowsBytes(m_rows) + rowsBytes(m_oldRows);
    for (const AnimationSettings* settings : {&m_settings, &m_oldSettings}) {
        for (const QString* text : {&settings->frameDir, &settings->soundDir, &settings->loop,
                                    &settings->width, &settings->height})
            total += textBytes(*text);
    }
    return total;
}

bool recoverAnimation(AnimationDocument& document, const QString& recordPath,
                      const QString& filePath, QString* error)
{
    // The record is read first. When it cannot be read, nothing has been reopened yet and the
    // document stays as it was.
    std::optional<AnimationRecord> kept = readAnimationRecord(recordPath, error);
    if (!kept)
        return false;
    document.reopenAsSaved(filePath);
    // The step is made after reopening, so the old state it keeps is the file as last saved, and
    // undo returns to it.
    document.push(new ReplaceAllCommand(
        document, kept->settings, std::move(kept->rows),
        QCoreApplication::translate("AnimationCommand", "Recovered Changes")));
    return true;
}

} // namespace corvanta
