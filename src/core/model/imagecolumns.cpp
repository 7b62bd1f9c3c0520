// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/imagecolumns.h"

#include "values/values.h"

#include <cstring>

namespace corvanta {

static_assert(columnNumber(ImageColumn::Frames) == 0 && columnNumber(ImageColumn::Sounds) == 4);

namespace {

QStringView orDefault(const QString& text, QStringView fallback)
{
    return text.isEmpty() ? fallback : QStringView(text);
}

} // namespace

QStringView columnItem(const ImageEntry& row, ImageColumn column)
{
    switch (column) {
    case ImageColumn::Frames:
        return row.frame;
    case ImageColumn::Pauses:
        return pauseOrDefault(row.pause);
    case ImageColumn::Sounds:
        return orDefault(row.sound, kNull);
    case ImageColumn::Transitions:
        // A row whose transition is exactly "Random" keeps its own item too;
        // the applet then picks from the TRANSITIONLIST line for it.
        return orDefault(row.transition, kNull);
    case ImageColumn::Urls:
        return orDefault(row.url, kNull);
    }
    return {};
}

qsizetype columnLength(const Animation& animation, ImageColumn column)
{
    const ImageListTotals& t = animation.totals();
    const qsizetype rows = animation.rowCount();
    const qsizetype bars = rows == 0 ? 0 : rows - 1;
    switch (column) {
    case ImageColumn::Frames:
        return bars + t.frameChars;
    case ImageColumn::Pauses:
        return bars + t.pauseChars + t.emptyPauses * kDefaultPause.size();
    case ImageColumn::Sounds:
        return bars + t.soundChars + t.emptySounds * kNull.size();
    case ImageColumn::Transitions:
        return bars + t.transitionChars + t.emptyTransitions * kNull.size();
    case ImageColumn::Urls:
        return bars + t.urlChars + t.emptyUrls * kNull.size();
    }
    return 0;
}

QString joinColumn(const Animation& animation, ImageColumn column)
{
    const qsizetype size = columnLength(animation, column);
    if (size == 0)
        return {};

    QString text(size, Qt::Uninitialized);
    auto* p = reinterpret_cast<char16_t*>(text.data());
    bool first = true;
    for (const ImageEntry& row : animation.images()) {
        if (!first)
            *p++ = u'|';
        first = false;
        const QStringView item = columnItem(row, column);
        if (!item.isEmpty()) // a null item has no data, and memcpy takes no null
            std::memcpy(p, item.utf16(), size_t(item.size()) * sizeof(char16_t));
        p += item.size();
    }
    return text;
}

} // namespace corvanta
