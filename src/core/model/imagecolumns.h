// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QString>
#include <QStringView>
#include <cstddef>

namespace corvanta {

// The five columns of the image list, in the order the Animator page shows
// them; the item model numbers its columns so (columnNumber). The
// applet snippet and the record file write them bar-joined, each under its
// own name and in an order of their own.
enum class ImageColumn { Frames, Pauses, Transitions, Urls, Sounds };

// The columns in ImageColumn order, so that an ImageColumn indexes them.
inline constexpr ImageColumn kImageColumns[] = {ImageColumn::Frames, ImageColumn::Pauses,
                                                ImageColumn::Transitions, ImageColumn::Urls,
                                                ImageColumn::Sounds};
inline constexpr std::size_t kImageColumnCount = std::size(kImageColumns);

// The item model's column number for a column.
constexpr int columnNumber(ImageColumn c)
{
    return int(c);
}

// One row's item in one column, without copying it: the field, or, when it
// is "", the pause it stands for (pauseOrDefault) and kNull for a sound,
// transition or URL. A name is its field even when "".
QStringView columnItem(const ImageEntry& row, ImageColumn column);

// The length of joinColumn(animation, column), from the animation's running
// totals, without a pass over the rows.
qsizetype columnLength(const Animation& animation, ImageColumn column);

// One column: an item per row, first to last, joined with "|" (no bar
// before the first or after the last item).
QString joinColumn(const Animation& animation, ImageColumn column);

} // namespace corvanta
