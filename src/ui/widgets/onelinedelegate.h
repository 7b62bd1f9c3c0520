// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QStyledItemDelegate>

namespace corvanta {

// Shows each item on one line, elided to the column's width: a line break in
// a text (one that came from a loaded file, say) is drawn as a return sign,
// so every row of every column keeps the height of one line and the five
// columns stay level. Whatever a text's length, only its start is laid out:
// no character that takes room is narrower than a pixel, so a column shows
// at most as many characters as it is pixels wide, and a repaint costs the
// same for a name of ten characters or of ten million.
class OneLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace corvanta
