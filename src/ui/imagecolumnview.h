#pragma once

#include <QListView>
#include <QPersistentModelIndex>

namespace corvanta {

// One column of the image list: a list view whose rows all have the height
// of one line, so that where a row lies, and which row lies at a point, is
// a multiplication. A plain QListView keeps the position of every row and
// works them all out again whenever a row is added or removed, which makes
// each edit of a long list as slow as the list is long, once for each of
// the five columns. This view does the same job for any length in the same
// time. It shows the rows of one model column, top to bottom, with no
// wrapping, hidden rows, icons mode or dragging.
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

private:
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
};

} // namespace corvanta
