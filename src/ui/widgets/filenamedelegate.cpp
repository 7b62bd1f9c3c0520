// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/filenamedelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace corvanta {

QString elideFileName(const QString& name, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        dot = name.size();
    qsizetype start = dot;
    while (start > 0 && name.at(start - 1).isDigit())
        --start;
    const QString tail = name.mid(start);
    int room = width - metrics.horizontalAdvance(tail);
    if (start == 0 || room < metrics.horizontalAdvance(QString(QChar(0x2026))))
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    // The style shortens again what it measures as too wide, and measures
    // the ellipsis and the joined text its own way; give back a pixel at a
    // time until it takes the text as it is.
    QString shown = metrics.elidedText(name.left(start), Qt::ElideRight, room) + tail;
    for (int step = 0; step < 8 && metrics.elidedText(shown, Qt::ElideRight, width) != shown;
         ++step)
        shown = metrics.elidedText(name.left(start), Qt::ElideRight, --room) + tail;
    return shown;
}

void FileNameDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty() || !option->rect.isValid())
        return;
    const QWidget* widget = option->widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps a margin on both sides of the text within its rect.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int width =
        style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
    if (width > 0)
        option->text = elideFileName(option->text, option->fontMetrics, width);
}

} // namespace corvanta
