// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/rowfields.h" // isLineBreak

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <limits>

namespace corvanta {

// Gives the widget its control name (the name tests and the tab order use)
// and returns it, so a control can be made and named in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label above or beside a control; its mnemonic moves the focus to buddy.
inline QLabel* heading(const QString& text, QWidget* parent, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// Makes `combo` an editable box with a list that holds exactly what is typed
// or chosen: no inline completion (it would rewrite what the user types) and
// no item added to the list when Enter is pressed in it.
inline void makeFreeTextCombo(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
}

// Lets every line edit under `root` (combo boxes' included) hold a text of
// any length. A QLineEdit cuts what is set or typed at 32,767 characters by
// default, which would silently shorten a long value from a loaded file as
// soon as it is shown. Call it before the first value is shown.
inline void liftLengthLimits(QWidget* root)
{
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
        edit->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace corvanta
