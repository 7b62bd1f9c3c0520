// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/setsettingcommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>
#include <utility>

namespace corvanta {

namespace {

// The id the setting steps share, and no other step has.
constexpr int kSettingId = 1;

} // namespace

// The change is worked out between the setting's current text and the new one. The typing run is
// read now, so a later step from another run is never merged into this one. The whole text is kept
// as well, for the first redo.
SetSettingCommand::SetSettingCommand(AnimationDocument& document, AnimationModel::Setting which,
                                     const QString& text)
    : SetSettingCommand(document, which, document.typingRun(),
                        TextChange::between(document.setting(which), text))
{
    m_given = text;
    m_holdsGiven = true;
}

SetSettingCommand::SetSettingCommand(AnimationDocument& document, AnimationModel::Setting which,
                                     quint64 run, TextChange change)
    : AnimationCommand(document, name(which)), m_which(which), m_run(run), m_text(std::move(change))
{
    charge();
}

// Height falls out of the switch to the last return, so every setting gets a name.
QString SetSettingCommand::name(AnimationModel::Setting which)
{
    switch (which) {
    case AnimationModel::Setting::FrameDir:
        return QCoreApplication::translate("AnimationCommand", "Image Directory");
    case AnimationModel::Setting::SoundDir:
        return QCoreApplication::translate("AnimationCommand", "Sound Directory");
    case AnimationModel::Setting::Loop:
        return QCoreApplication::translate("AnimationCommand", "Loop");
    case AnimationModel::Setting::Width:
        return QCoreApplication::translate("AnimationCommand", "Width");
    case AnimationModel::Setting::Height:
        break;
    }
    return QCoreApplication::translate("AnimationCommand", "Height");
}

void SetSettingCommand::redo()
{
    // The first time, the text given is the text the change makes (shared,
    // not copied); after that only the change is kept.
    if (m_holdsGiven) {
        m_holdsGiven = false;
        set(std::exchange(m_given, QString()));
        return;
    }
    set(m_text.redone(model().setting(m_which)));
}

void SetSettingCommand::undo()
{
    set(m_text.undone(model().setting(m_which)));
}

void SetSettingCommand::set(const QString& text)
{
    model().setSetting(key(), m_which, text);
}

int SetSettingCommand::id() const
{
    // While the history is being rebuilt the id is -1, which QUndoStack never merges, so the steps
    // are put back one by one as they were.
    return document().rebuildingHistory() ? -1 : kSettingId;
}

bool SetSettingCommand::mergeWith(const QUndoCommand* other)
{
    // Only setting steps share the id.
    const auto* next = static_cast<const SetSettingCommand*>(other);
    // A different setting, or another run of typing, starts a step of its own.
    if (next->m_which != m_which || next->m_run != m_run)
        return false;
    // The setting holds the text after both.
    m_text.followBy(next->m_text, model().setting(m_which));
    // When both changes together change nothing, the step is marked obsolete and the stack drops
    // it. Typing "5" and then deleting it leaves no step.
    setObsolete(m_text.isEmpty());
    // The merged change holds a different amount of text, so its charge is worked out again.
    charge();
    return true;
}

AnimationCommand* SetSettingCommand::takeOver()
{
    // The new step gets the change alone and redoes by rebuilding from the setting's text.
    return new SetSettingCommand(document(), m_which, m_run, std::move(m_text));
}

qint64 SetSettingCommand::bytes() const
{
    return qint64(sizeof(*this)) + m_text.bytes();
}

} // namespace corvanta
