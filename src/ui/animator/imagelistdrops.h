// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "animator/imagecolumnview.h"

#include <QString>
#include <QVector>
#include <functional>

class QMimeData;

namespace corvanta {

class AnimationDocument;
class Desktop;

// The first animation file (.kva, in any case of letters) among the local
// files a drop holds, as an absolute path; "" when it holds none.
QString droppedAnimationFile(const QMimeData* data);

// Drags and drops of the Animator page's image list. A row dragged within
// the list moves there with its properties (one undo step); the drag also
// carries the file name as text and the whole row as the program's own MIME
// data, so rows dragged to another window of the program keep their
// properties. Files dragged in from a file manager are added where they are
// dropped, GIF and JPEG files only; the others are named in one message and
// left out; a drop that holds an animation (.kva) opens the first it holds
// instead, and adds nothing. Rows with a field no paste takes (fitsRowField), and files one
// of whose names holds a line break, are refused with the beep and add
// nothing.
class ImageListDrops : public RowDragDrop
{
public:
    // Called with the path of an animation (.kva) dropped on the list.
    using AnimationDropped = std::function<void(const QString& path)>;

    ImageListDrops(AnimationDocument& document, Desktop& desktop, QWidget* messageParent);

    void setColumns(const QVector<ImageColumnView*>& columns) { m_columns = columns; }
    void setAnimationDropped(AnimationDropped dropped) { m_animationDropped = std::move(dropped); }

    QMimeData* dragData(int row) override;
    Qt::DropAction dropAction(const QMimeData* data) const override;
    void drop(const QMimeData* data, int row) override;
    void showDropRow(int row) override;

    // Whether a file name is one of an image the list takes (GIF or JPEG).
    static bool isImageFileName(const QString& name);

private:
    // The row a drag from this list moves; -1 when the data is no such drag.
    int movedRow(const QMimeData* data) const;
    void dropFiles(const QMimeData* data, int row);

    AnimationDocument& m_document;
    Desktop& m_desktop;
    QWidget* m_messageParent;
    QVector<ImageColumnView*> m_columns;
    AnimationDropped m_animationDropped;
    // Marks the drags that start in this list, among those of other lists
    // and other runs of the program.
    QByteArray m_dragMark;
};

} // namespace corvanta
