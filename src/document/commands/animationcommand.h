// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/historystep.h"
#include "model/animationmodel.h"

namespace corvanta {

class AnimationDocument;

// One step of an animation document's history: a change of its rows or its
// settings. redo() makes the change (the first time when the document
// pushes the step), undo() takes it back; each step keeps only what those
// two need, and counts the bytes that takes (an estimate that counts every
// text it keeps in full, and the step itself) in the document's total,
// which the history's byte limit reads.
class AnimationCommand : public HistoryStep
{
public:
    AnimationCommand* takeOver() override = 0;

protected:
    AnimationCommand(AnimationDocument& document, const QString& text);

    AnimationDocument& document() const { return m_document; }
    // The model of the document, and the key that lets a command change it.
    AnimationModel& model() const;
    static AnimationEditKey key() { return AnimationEditKey(); }

    // Memory the change itself holds, without the step's own.
    virtual qint64 bytes() const = 0;
    // Counts bytes() afresh in the document's total: once the change is
    // complete in the constructor, and after every merge.
    void charge();

    static qint64 textBytes(const QString& text);
    static qint64 rowBytes(const ImageEntry& row);
    static qint64 rowsBytes(const QVector<ImageEntry>& rows);

private:
    AnimationDocument& m_document;
};

} // namespace corvanta
