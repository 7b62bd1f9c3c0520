// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/onelinedelegate.h"

#include "model/rowfields.h"

namespace corvanta {

namespace {

// The most characters of a text that a row hands on to be drawn before it
// knows the column's width: more than any column is pixels wide.
constexpr qsizetype kLongestShown = 16384;
// The characters a row's height is measured on, the width being unknown.
constexpr qsizetype kMeasuredChars = 64;
constexpr QChar kEllipsis(0x2026);
constexpr QChar kReturnSign(0x21B5);

// At most `most` characters from the start of text, with the ellipsis after
// them when the text goes on; a pair of surrogates is never split.
QString startOf(const QString& text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    QStringView start = QStringView(text).left(most);
    if (start.back().isHighSurrogate())
        start.chop(1);
    return start.toString() + kEllipsis;
}

} // namespace

QString OneLineDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    Q_UNUSED(locale);
    return startOf(value.toString(), kLongestShown);
}

void OneLineDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int width = option->rect.width();
    QString text = startOf(option->text, width > 0 ? width + 1 : kMeasuredChars);
    text.replace(QLatin1String("\r\n"), QString(kReturnSign));
    for (QChar& c : text) {
        if (isLineBreak(c))
            c = kReturnSign;
    }
    option->text = width > 0 ? option->fontMetrics.elidedText(text, Qt::ElideRight, width) : text;
}

} // namespace corvanta
