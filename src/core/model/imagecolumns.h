// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QString>
#include <QStringView>
#include <cstddef>

namespace corvanta {

// The five bar-joined columns of the image list, in the order the applet
// snippet writes them; the applet snippet and the record file share them.
enum class ImageColumn { Frames, Pauses, Sounds, Transitions, Urls };

// The columns in ImageColumn order, so that an ImageColumn indexes them.
inline constexpr ImageColumn kImageColumns[] = {ImageColumn::Frames, ImageColumn::Pauses,
                                                ImageColumn::Sounds, ImageColumn::Transitions,
                                                ImageColumn::Urls};
inline constexpr std::size_t kImageColumnCount = std::size(kImageColumns);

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
