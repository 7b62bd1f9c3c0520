// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/relinkpicturescommand.h"

#include "document/animationdocument.h"

#include <QCoreApplication>

namespace corvanta {

namespace {

// The current location of each row named, in the same order. QVector::value gives an empty entry,
// and so an empty location, for a row outside the list.
QStringList locationsOf(const AnimationDocument& document, const QVector<int>& rows)
{
    QStringList locations;
    for (int row : rows)
        locations << document.animation().images().value(row).frameLocation;
    return locations;
}

} // namespace

// The old locations are read from the document when the step is made, so it must be made before
// the new ones are set.
RelinkPicturesCommand::RelinkPicturesCommand(AnimationDocument& document, QVector<int> rows,
                                             QStringList locations)
    : RelinkPicturesCommand(document, rows, locationsOf(document, rows), std::move(locations))
{
}

RelinkPicturesCommand::RelinkPicturesCommand(AnimationDocument& document, QVector<int> rows,
                                             QStringList before, QStringList after)
    : AnimationCommand(document,
                       QCoreApplication::translate("AnimationCommand", "Find Missing Pictures")),
      m_rows(std::move(rows)), m_before(std::move(before)), m_after(std::move(after))
{
    charge();
}

void RelinkPicturesCommand::redo()
{
    model().setFrameLocations(key(), m_rows, m_after);
}

void RelinkPicturesCommand::undo()
{
    model().setFrameLocations(key(), m_rows, m_before);
}

AnimationCommand* RelinkPicturesCommand::takeOver()
{
    // The moved lists go to the private constructor, which takes them as they are and charges the
    // new step for them.
    return new RelinkPicturesCommand(document(), std::move(m_rows), std::move(m_before),
                                     std::move(m_after));
}

qint64 RelinkPicturesCommand::bytes() const
{
    // The object itself, one int per row, and the text of each old and each new location.
    qint64 total = qint64(sizeof(*this)) + m_rows.size() * qint64(sizeof(int));
    for (const QString& text : m_before)
        total += textBytes(text);
    for (const QString& text : m_after)
        total += textBytes(text);
    return total;
}

} // namespace corvanta
