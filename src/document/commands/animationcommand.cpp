// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/commands/animationcommand.h"

#include "document/animationdocument.h"

namespace corvanta {

namespace {

// What a step itself takes beside its change: the command object, the undo
// command's own data, and the heap's bookkeeping of both.
constexpr qint64 kStepBytes = 224;

} // namespace

AnimationCommand::AnimationCommand(AnimationDocument& document, const QString& text)
    : HistoryStep(text), m_document(document)
{
}

AnimationModel& AnimationCommand::model() const
{
    return m_document;
}

void AnimationCommand::charge()
{
    chargeBytes(kStepBytes + bytes());
}

qint64 AnimationCommand::textBytes(const QString& text)
{
    return 2 * qint64(text.capacity());
}

qint64 AnimationCommand::rowBytes(const ImageEntry& row)
{
    return qint64(sizeof(ImageEntry)) + textBytes(row.frame) + textBytes(row.pause) +
           textBytes(row.transition) + textBytes(row.url) + textBytes(row.sound) +
           textBytes(row.alt) + textBytes(row.frameLocation) + textBytes(row.soundLocation);
}

qint64 AnimationCommand::rowsBytes(const QVector<ImageEntry>& rows)
{
    qint64 total = 0;
    for (const ImageEntry& row : rows)
        total += rowBytes(row);
    return total;
}

} // namespace corvanta
