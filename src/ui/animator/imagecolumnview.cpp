// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imagecolumnview.h"

#include "widgets/onelinedelegate.h"

#include <QAbstractItemDelegate>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHoverEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace corvanta {

// The OneLineDelegate gives each row the height of one line, which is what lets rowHeight measure
// a single row and visualRect, indexAt and rowsBetween find the rest by multiplying or dividing.
ImageColumnView::ImageColumnView(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new OneLineDelegate(this));
    // As in a list box, the vertical scroll bar counts rows: the top row is
    // always whole, and the five columns scroll in step by value.
    setVerticalScrollMode(ScrollPerItem);
    setUniformItemSizes(true);
}

// The cached height belongs to the old model's rows, so it is cleared before the switch and
// measured again from the new model on the next rowHeight call.
void ImageColumnView::setModel(QAbstractItemModel* model)
{
    m_rowHeight = 0;
    QListView::setModel(model);
}

int ImageColumnView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ImageColumnView::rowHeight() const
{
    // A positive m_rowHeight is the measured height; 0 means not yet measured, so a list that had
    // no rows is measured again as soon as it has some.
    if (m_rowHeight > 0)
        return m_rowHeight;
    const int rows = rowCount();
    if (rows == 0)
        return 0;
    // As a list of uniform rows does, measure the last row.
    const QModelIndex sample = indexOfRow(rows - 1);
    QAbstractItemDelegate* delegate = itemDelegateForIndex(sample);
    if (!delegate)
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The height is at least 1, so the divisions in rowsBetween, indexAt and dropRowAt never
    // divide by zero once a row is measured.
    m_rowHeight = std::max(1, delegate->sizeHint(option, sample).height());
    return m_rowHeight;
}

QModelIndex ImageColumnView::indexOfRow(int row) const
{
    // Callers check that a model is set before they call this.
    return model()->index(row, modelColumn(), rootIndex());
}

// Gives the empty range {0, -1} when nothing can be shown, so the loop over first..last in
// paintEvent draws nothing. With rows 20 high and the bar at 3 (offset 60), top 0 and bottom 99
// give rows 3 to 7.
std::pair<int, int> ImageColumnView::rowsBetween(int top, int bottom) const
{
    const int height = rowHeight();
    const int rows = rowCount();
    if (height == 0 || rows == 0)
        return {0, -1};
    const int first = std::max(0, (top + verticalOffset()) / height);
    const int last = std::min(rows - 1, (bottom + verticalOffset()) / height);
    return {first, last};
}

QRect ImageColumnView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || !model() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn())
        return {};
    const int height = rowHeight();
    // The scroll bar counts rows, so the pixel offset is value × height: at height 20 and bar
    // value 3, row 5 lies at y = 100 − 60 = 40. Each row spans the whole viewport width.
    return QRect(-horizontalOffset(), index.row() * height - verticalOffset(), viewport()->width(),
                 height);
}

void ImageColumnView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The scroll range must count rows added or removed just now.
    executeDelayedItemsLayout();
    const QRect rect = visualRect(index);
    // An empty rect means the index is not a row of this column, or no row height is known yet, so
    // the scroll position is left as it is.
    if (rect.isEmpty())
        return;
    const int row = index.row();
    const int page = wholeRowsShown();
    int top = verticalScrollBar()->value();
    switch (hint) {
    case EnsureVisible:
        // With the bar at 10, 5 whole rows shown and row 17 asked for, the top becomes 13, so row
        // 17 is the last whole row. Values past either end are clamped by the scroll bar's range.
        if (row < top)
            top = row;
        else if (row >= top + page)
            top = row - page + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - page + 1;
        break;
    case PositionAtCenter:
        top = row - page / 2;
        break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex ImageColumnView::indexAt(const QPoint& point) const
{
    const int height = rowHeight();
    // A point outside the viewport's width, or below the last row, hits no row.
    if (height == 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int y = point.y() + verticalOffset();
    if (y < 0 || y / height >= rowCount())
        return {};
    return indexOfRow(y / height);
}

void ImageColumnView::doItemsLayout()
{
    // Nothing to lay out row by row: the scroll range and a repaint are all.
    QAbstractItemView::doItemsLayout();
}

// A model reset invalidates both the measured height and the hovered index.
void ImageColumnView::reset()
{
    m_rowHeight = 0;
    m_hover = QPersistentModelIndex();
    QListView::reset();
}

QModelIndex ImageColumnView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    const int rows = rowCount();
    // Gives an invalid index on an empty list; with no current row, any key goes to row 0.
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return indexOfRow(0);
    const int pageRows = wholeRowsShown();
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= pageRows;
        break;
    case MovePageDown:
        row += pageRows;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    // The view shows one column, so left and right keep the current row.
    case MoveLeft:
    case MoveRight:
        return current;
    }
    // With 100 rows, a page of 5 and row 98 current, Page Down gives 103, clamped to 99.
    return indexOfRow(std::clamp(row, 0, rows - 1));
}

int ImageColumnView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int ImageColumnView::verticalOffset() const
{
    return verticalScrollBar()->value() * rowHeight();
}

int ImageColumnView::wholeRowsShown() const
{
    // A 95-pixel viewport with 20-pixel rows shows 4 whole rows. The answer is never below 1, even
    // when no height is known or the viewport is shorter than a row.
    return std::max(1, viewport()->height() / std::max(1, rowHeight()));
}

// The rect is in viewport coordinates; the selection is passed to the selection model even when
// empty, so flags such as Clear still take effect.
void ImageColumnView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel() || !model())
        return;
    QItemSelection selection;
    const QRect area = rect.normalized();
    if (area.right() >= 0 && area.left() < viewport()->width()) {
        auto [first, last] = rowsBetween(area.top(), area.bottom());
        // A click selects the one row under it.
        if (area.width() == 1 && area.height() == 1)
            first = last;
        if (first <= last && first * rowHeight() <= area.bottom() + verticalOffset())
            selection.select(indexOfRow(first), indexOfRow(last));
    }
    selectionModel()->select(selection, command);
}

QRegion ImageColumnView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    // Ranges under another parent, or not covering this view's model column, have no rows here.
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn())
            continue;
        const QRect top = visualRect(indexOfRow(range.top()));
        const QRect bottom = visualRect(indexOfRow(range.bottom()));
        const QRect rows(top.topLeft(), bottom.bottomRight());
        if (rows.isValid())
            region += rows.intersected(viewport()->rect().adjusted(0, -1, 0, 1));
    }
    return region;
}

// The scroll range counts rows: with 100 rows and 4 shown whole, it runs 0 to 96, and at 96 rows
// 96 to 99 are shown. Rows fill the width, so there is no horizontal scrolling.
void ImageColumnView::updateGeometries()
{
    const int page = wholeRowsShown();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, rowCount() - page));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

// dy arrives in rows; at a height of 20, scrolling by 2 rows moves the pixels by 40.
void ImageColumnView::scrollContentsBy(int dx, int dy)
{
    // The vertical step comes in rows.
    viewport()->scroll(dx, dy * rowHeight());
}

// The delayed layout reruns updateGeometries, so the scroll range follows the new row count;
// scrollTo forces it at once when it needs the range.
void ImageColumnView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsInserted(parent, start, end);
}

void ImageColumnView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void ImageColumnView::paintEvent(QPaintEvent* event)
{
    if (!model() || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());

    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selections = selectionModel();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool alternate = alternatingRowColors();
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;

    // Only the rows that the damaged area touches are painted.
    const auto [first, last] = rowsBetween(event->rect().top(), event->rect().bottom());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = visualRect(index);
        // Each row starts from the view's base state, so flags set for the previous row do not
        // carry over.
        option.state = state;
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        // The alternating row panel is drawn with Selected cleared; the state is then restored so
        // the delegate still paints the selection.
        if (alternate) {
            option.features.setFlag(QStyleOptionViewItem::Alternate, row % 2 == 1);
            const QStyle::State withSelection = option.state;
            option.state &= ~QStyle::State_Selected;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = withSelection;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    // The drop line is 2 pixels high at the top edge of m_dropRow, raised by one pixel except at
    // row 0: at height 20 and offset 0, row 3 gives y = 59.
    if (m_dropRow >= 0) {
        const int height = rowHeight();
        const int y = std::max(0, m_dropRow * height - verticalOffset() - (m_dropRow > 0 ? 1 : 0));
        painter.fillRect(QRect(0, y, viewport()->width(), 2), palette().color(QPalette::Text));
    }
}

void ImageColumnView::setRowDragDrop(RowDragDrop* dragDrop)
{
    m_dragDrop = dragDrop;
    // Drags and drops are on only while a handler is set. The view's own indicator stays off
    // because paintEvent draws the drop line itself.
    setDragEnabled(dragDrop != nullptr);
    setAcceptDrops(dragDrop != nullptr);
    setDropIndicatorShown(false);
}

void ImageColumnView::setDropRow(int row)
{
    // Repaints only when the row changes, since drag moves arrive for every pointer motion.
    if (row == m_dropRow)
        return;
    m_dropRow = row;
    viewport()->update();
}

int ImageColumnView::dropRowAt(const QPoint& point) const
{
    const int height = rowHeight();
    if (height == 0)
        return 0;
    // The nearer boundary between two rows.
    const int row = (point.y() + verticalOffset() + height / 2) / height;
    return std::clamp(row, 0, rowCount());
}

void ImageColumnView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    const QModelIndex current = currentIndex();
    if (!m_dragDrop || !current.isValid())
        return;
    // Only the current row is dragged, and the handler may refuse it by giving no data.
    QMimeData* data = m_dragDrop->dragData(current.row());
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drag picture is the visible part of that row as it appears in the viewport.
    const QRect rect = visualRect(current).intersected(viewport()->rect());
    if (!rect.isEmpty())
        drag->setPixmap(viewport()->grab(rect));
    // A move within the list is made by the drop; nothing is removed here
    // whatever the target did with the data. A drag given up (Esc) leaves
    // no drop line behind.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    m_dragDrop->showDropRow(-1);
}

void ImageColumnView::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is handled like a move, so the first position already gets an accept or ignore and
    // a drop line.
    dragMoveEvent(event);
}

bool ImageColumnView::acceptDrop(QDropEvent* event) const
{
    const Qt::DropAction action =
        m_dragDrop ? m_dragDrop->dropAction(event->mimeData()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

void ImageColumnView::dragMoveEvent(QDragMoveEvent* event)
{
    // The item view scrolls when the pointer nears an edge.
    QListView::dragMoveEvent(event);
    if (!m_dragDrop) {
        event->ignore();
        setDropRow(-1);
        return;
    }
    // The handler spreads the drop line to every column; a refused drag shows none.
    m_dragDrop->showDropRow(acceptDrop(event) ? dropRowAt(event->position().toPoint()) : -1);
}

void ImageColumnView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QListView::dragLeaveEvent(event);
    if (m_dragDrop)
        m_dragDrop->showDropRow(-1);
}

void ImageColumnView::dropEvent(QDropEvent* event)
{
    if (!m_dragDrop)
        return;
    m_dragDrop->showDropRow(-1);
    if (!acceptDrop(event))
        return;
    m_dragDrop->drop(event->mimeData(), dropRowAt(event->position().toPoint()));
    // QListView's dropEvent is not called, so the auto-scroll started during the drag and the drag
    // state are ended here.
    stopAutoScroll();
    setState(NoState);
}

void ImageColumnView::resizeEvent(QResizeEvent* event)
{
    // Rows keep their height whatever the width, so a resize needs no new
    // layout, only a new scroll range.
    QAbstractItemView::resizeEvent(event);
}

void ImageColumnView::changeEvent(QEvent* event)
{
    // A new font or style can change the delegate's row size, so the height is measured again and
    // the scroll range redone.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowHeight = 0;
        scheduleDelayedItemsLayout();
    }
    QListView::changeEvent(event);
}

bool ImageColumnView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        // The hovered row feeds State_MouseOver in paintEvent. Leaving clears it. Only the old and
        // new rows are repainted, and only when the hovered row changes.
        const QModelIndex hovered =
            event->type() == QEvent::HoverLeave
                ? QModelIndex()
                : indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (hovered != m_hover) {
            viewport()->update(visualRect(m_hover));
            m_hover = hovered;
            viewport()->update(visualRect(m_hover));
        }
        break;
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

} // namespace corvanta
