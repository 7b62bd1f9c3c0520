// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QProxyStyle>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace corvanta::test {

// A style that notes the texts an item view hands it to be drawn, and the
// longest it hands over to be measured: what a list really draws, however
// long its model's texts. Set it on one view with QWidget::setStyle.
class ItemTexts : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                drawn << item->text;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_ItemViewItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                longestMeasured = std::max(longestMeasured, item->text.size());
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    mutable QStringList drawn;
    mutable qsizetype longestMeasured = 0;
};

} // namespace corvanta::test
