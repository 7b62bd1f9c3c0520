// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "widgets/onelinedelegate.h"

#include <QString>
#include <functional>

namespace corvanta {

// The names of the image list, with a mark beside each picture that is found
// nowhere and, as its tooltip, "Not found: PATH", the place it was looked
// for. Only the rows drawn are looked at, each time they are drawn.
class MissingPictureDelegate : public OneLineDelegate
{
    Q_OBJECT

public:
    // notFound gives, for a row, the place its picture was looked for when
    // it is found nowhere, else "".
    MissingPictureDelegate(std::function<QString(int row)> notFound, QObject* parent);

    // Every row as high as one without the mark, so that the five columns
    // stay level.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The tooltip of a picture found nowhere.
    static QString notFoundText(const QString& path);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<QString(int row)> m_notFound;
    mutable bool m_measuring = false;
};

} // namespace corvanta
