// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "webpage/typewriterfragment.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace corvanta {

// An editable box of fixed choices (the colours, the loop counts). Its open
// list is as wide as its longest choice, and a closed box shows the start of
// its text, where a colour choice has its name, rather than the end its
// cursor was left at.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    // A box named `name` offering `choices`, as wide as a short choice at
    // least (the open list shows the long ones whole).
    ChoiceBox(const char* name, const QStringList& choices, QWidget* parent);

    // Shows `value`, selecting the matching choice when there is one.
    void showValue(const QString& value);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

QLineEdit* makeLineEdit(const char* name, QWidget* parent);
QLabel* makeLabel(const QString& caption, QWidget* parent, const char* name = nullptr);

// The generic family a browser falls back to for a font: monospace for a
// font whose letters all have one width, serif for the serif families, else
// sans-serif. The font database says which fonts are fixed-pitch; whether a
// face has serifs it does not say, so that is read from the family's name.
GenericFontFamily genericFamilyOf(const QString& family);

} // namespace corvanta
