// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/missingpicturedelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace corvanta {

MissingPictureDelegate::MissingPictureDelegate(std::function<QString(int row)> notFound,
                                               QObject* parent)
    : OneLineDelegate(parent), m_notFound(std::move(notFound))
{
}

QString MissingPictureDelegate::notFoundText(const QString& path)
{
    // The path is shown with the platform's separators, so on Windows "C:/pics/a.gif" reads
    // "C:\pics\a.gif".
    return tr("Not found: %1").arg(QDir::toNativeSeparators(path));
}

void MissingPictureDelegate::initStyleOption(QStyleOptionViewItem* option,
                                             const QModelIndex& index) const
{
    OneLineDelegate::initStyleOption(option, index);
    // The lookup runs on every call, each time a row is drawn. While measuring, no mark is added,
    // so the size stays that of a plain line.
    if (m_measuring || m_notFound(index.row()).isEmpty())
        return;
    // The mark takes no more height than the line, so that the five
    // columns stay level.
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    // The side is the font's height less 2, but at least 8. A 16-pixel font gives 14, and a
    // 9-pixel one gives 8.
    const int side = std::max(8, option->fontMetrics.height() - 2);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, option->widget);
    option->decorationSize = QSize(side, side);
}

QSize MissingPictureDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    // The flag is set around the base measurement, so any initStyleOption call made inside it
    // leaves the mark out. It is mutable because sizeHint is const.
    m_measuring = true;
    const QSize size = OneLineDelegate::sizeHint(option, index);
    m_measuring = false;
    return size;
}

bool MissingPictureDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        // Only rows whose picture is missing get this tooltip; all others fall back to the base
        // delegate's.
        const QString path = m_notFound(index.row());
        if (!path.isEmpty()) {
            QToolTip::showText(event->globalPos(), notFoundText(path), view);
            return true;
        }
    }
    return OneLineDelegate::helpEvent(event, view, option, index);
}

} // namespace corvanta
