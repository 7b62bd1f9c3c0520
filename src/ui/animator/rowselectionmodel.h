// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animationmodel.h"

#include <QItemSelectionModel>

namespace corvanta {

// The one selection of the five image-list columns. A view's request to
// select a row goes to the document, and the document's selectionChanged
// comes back through show(); so the columns show exactly the document's
// selected row. Requests that would select nothing (a click below the last
// row, a Ctrl+click on the selected row) are ignored, as a list box does.
class RowSelectionModel : public QItemSelectionModel
{
public:
    explicit RowSelectionModel(AnimationModel* model, QObject* parent)
        : QItemSelectionModel(model, parent), m_animation(model)
    {
    }

    using QItemSelectionModel::select;

    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if (m_showing) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        if (selection.isEmpty() || !(command & (Select | Toggle)))
            return;
        m_animation->select(selection.first().top());
    }

    void show(int row)
    {
        m_showing = true;
        if (row < 0) {
            clearSelection();
        } else {
            const int column = currentIndex().isValid() ? currentIndex().column() : 0;
            setCurrentIndex(m_animation->index(row, column), ClearAndSelect | Rows);
        }
        m_showing = false;
    }

private:
    AnimationModel* m_animation;
    bool m_showing = false;
};

} // namespace corvanta
