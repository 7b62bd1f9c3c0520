// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/setpropertiescommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

// The row as it stands is copied as the state that undo returns to. at() needs the row to be in
// the list.
SetPropertiesCommand::SetPropertiesCommand(AnimationDocument& document, int row,
                                           const ImageEntry& edited)
    : SetPropertiesCommand(document, row, document.animation().images().at(row), edited)
{
}

SetPropertiesCommand::SetPropertiesCommand(AnimationDocument& document, int row, ImageEntry before,
                                           ImageEntry after)
    : AnimationCommand(document, QCoreApplication::translate("AnimationCommand", "Properties")),
      m_row(row), m_before(std::move(before)), m_after(std::move(after))
{
    // The name is the one thing not taken from the edit: the new entry keeps the row's own frame.
    m_after.frame = m_before.frame;
    charge();
}

void SetPropertiesCommand::redo()
{
    put(m_after);
}

void SetPropertiesCommand::undo()
{
    put(m_before);
}

// Redo and undo both select the row, so either way the edited row is the one shown as selected.
void SetPropertiesCommand::put(const ImageEntry& properties)
{
    model().setProperties(key(), m_row, properties);
    model().select(m_row);
}

AnimationCommand* SetPropertiesCommand::takeOver()
{
    return new SetPropertiesCommand(document(), m_row, std::move(m_before), std::move(m_after));
}

qint64 SetPropertiesCommand::bytes() const
{
    return qint64(sizeof(*this)) + rowBytes(m_before) + rowBytes(m_after);
}

} // namespace corvanta
