// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class QMimeData;

namespace corvanta {

// What an image list does with drags and drops. One of these serves all the
// columns of the list, so that they act as one.
class RowDragDrop
{
public:
    virtual ~RowDragDrop() = default;
    // The data of a drag that starts on row `row`; nullptr when the row
    // cannot be dragged.
    virtual QMimeData* dragData(int row) = 0;
    // What dropping data would do: MoveAction when it moves rows of this
    // list, CopyAction when it adds rows, IgnoreAction when it is refused.
    virtual Qt::DropAction dropAction(const QMimeData* data) const = 0;
    // Drops data in front of row `row` (the row count: at the end).
    virtual void drop(const QMimeData* data, int row) = 0;
    // Shows in every column where a drop would go; -1 shows none.
    virtual void showDropRow(int row) = 0;
};

// One column of the image list: a list view whose rows all have the height
// of one line, so that where a row lies, and which row lies at a point, is
// a multiplication. A plain QListView keeps the position of every row and
// works them all out again whenever a row is added or removed, which makes
// each edit of a long list as slow as the list is long, once for each of
// the five columns. This view does the same job for any length in the same
// time. It shows the rows of one model column, top to bottom, with no
// wrapping, hidden rows or icons mode; dragging and dropping rows is left
// to a RowDragDrop.
class ImageColumnView : public QListView
{
    Q_OBJECT

public:
    explicit ImageColumnView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;

    // Rows dragged from here and data dropped here go through dragDrop
    // (not owned); none turns both off.
    void setRowDragDrop(RowDragDrop* dragDrop);
    RowDragDrop* rowDragDrop() const { return m_dragDrop; }
    // Draws the line where a drop would go, in front of row `row` (the row
    // count: below the last); -1 draws none.
    void setDropRow(int row);
    int dropRow() const { return m_dropRow; }
    // The place in front of which a drop at point would go.
    int dropRowAt(const QPoint& point) const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Accepts the drag or drop with the action dropping its data would take,
    // or ignores it; gives whether it was accepted.
    bool acceptDrop(QDropEvent* event) const;
    int rowCount() const;
    // The height of every row, from the delegate's size for one of them;
    // 0 while there are no rows to measure.
    int rowHeight() const;
    QModelIndex indexOfRow(int row) const;
    // How many rows fit whole in the viewport; at least one.
    int wholeRowsShown() const;
    // The rows that [top, bottom] of the viewport touch, clamped to the list.
    std::pair<int, int> rowsBetween(int top, int bottom) const;

    mutable int m_rowHeight = 0;
    QPersistentModelIndex m_hover;
    RowDragDrop* m_dragDrop = nullptr;
    int m_dropRow = -1;
};

} // namespace corvanta
