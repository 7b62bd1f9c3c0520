#pragma once

#include "model/animationmodel.h"

#include <QUndoCommand>

namespace corvanta {

class AnimationDocument;

// One step of an animation document's history: a change of its rows or its
// settings. redo() makes the change (the first time when the document
// pushes the step), undo() takes it back; each step keeps only what those
// two need, and counts the bytes that takes in the document's total, which
// the history's byte limit reads.
class AnimationCommand : public QUndoCommand
{
public:
    ~AnimationCommand() override;

    // Memory the step holds, in bytes: an estimate that counts every text
    // it keeps in full, and the step itself.
    qint64 charged() const { return m_charged; }

    // A new step that makes the same change, holding what this one held;
    // this one is left empty, to be deleted. For a history that drops its
    // oldest steps and puts the others back.
    virtual AnimationCommand* takeOver() = 0;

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
    qint64 m_charged = 0;
};

} // namespace corvanta
