// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

namespace corvanta {

// A file name shortened to a width in pixels, keeping its end: the
// extension and the digits just before it, which tell the frames of a film
// apart ("frame 001.gif" becomes "fr…001.gif", "sunset.gif" "sun….gif").
// Where even that end does not fit, the name is shortened in its middle.
QString elideFileName(const QString& name, const QFontMetrics& metrics, int width);

// Draws each file name of a list shortened by elideFileName to the room its
// row gives the text.
class FileNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace corvanta
