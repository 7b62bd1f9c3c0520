// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/moverowscommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

MoveRowsCommand::MoveRowsCommand(AnimationDocument& document, int first, int count, int destination)
    : AnimationCommand(document, QCoreApplication::translate("AnimationCommand", "Move")),
      m_first(first), m_count(count), m_destination(destination)
{
    charge();
}

void MoveRowsCommand::redo()
{
    model().moveEntries(key(), m_first, m_count, m_destination);
}

void MoveRowsCommand::undo()
{
    // Where the rows stand after the move, and the place that puts them
    // back.
    const int movedTo = m_destination > m_first ? m_destination - m_count : m_destination;
    // Rows 2 to 4 moved in front of 7 stand at 4 to 6 afterwards, and moving them in front of 2
    // puts them back. Rows 5 and 6 moved in front of 1 stand at 1 and 2, and need 7 (5 + 2), an
    // index of the list as it then is, to end at 5 again.
    const int back = m_first > movedTo ? m_first + m_count : m_first;
    model().moveEntries(key(), movedTo, m_count, back);
}

AnimationCommand* MoveRowsCommand::takeOver()
{
    return new MoveRowsCommand(document(), m_first, m_count, m_destination);
}

} // namespace corvanta
