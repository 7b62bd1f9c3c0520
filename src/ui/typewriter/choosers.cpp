// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "typewriter/choosers.h"

#include "widgets/widgethelpers.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace corvanta {

ChoiceBox::ChoiceBox(const char* name, const QStringList& choices, QWidget* parent)
    : QComboBox(parent)
{
    makeFreeTextCombo(this);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!lineEdit()->hasFocus())
            lineEdit()->home(false);
    });
    lineEdit()->installEventFilter(this);
    setObjectName(QLatin1String(name));
    addItems(choices);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void ChoiceBox::showValue(const QString& value)
{
    const int index = findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    if (index < 0)
        setEditText(value);
}

void ChoiceBox::showPopup()
{
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::FocusOut)
        lineEdit()->home(false);
    return QComboBox::eventFilter(watched, event);
}

QLineEdit* makeLineEdit(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* makeLabel(const QString& caption, QWidget* parent, const char* name)
{
    auto* label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

GenericFontFamily genericFamilyOf(const QString& family)
{
    if (family.trimmed().isEmpty())
        return GenericFontFamily::SansSerif;
    if (QFontDatabase::isFixedPitch(family.trimmed()))
        return GenericFontFamily::Monospace;
    const QString name = family.toLower();
    if (name.contains(QLatin1String("sans")))
        return GenericFontFamily::SansSerif;
    static const char* const serifWords[] = {
        "serif",    "times",        "roman",   "georgia",          "garamond",
        "palatino", "book antiqua", "cambria", "bodoni",           "baskerville",
        "century",  "caslon",       "didot",   "minion",           "charter",
        "cochin",   "constantia",   "gentium", "liberation serif", "bitstream charter"};
    for (const char* word : serifWords) {
        if (name.contains(QLatin1String(word)))
            return GenericFontFamily::Serif;
    }
    return GenericFontFamily::SansSerif;
}

} // namespace corvanta
