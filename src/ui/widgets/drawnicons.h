// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QColor>
#include <QIcon>

class QPalette;
class QWidget;

namespace corvanta {

// The pictures of the image list's edit buttons.
enum class EditPicture {
    Cut,   // scissors
    Copy,  // two pages
    Paste, // a clipboard
    Delete // an X
};

// A picture drawn from lines and shapes at whatever size and pixel density
// it is shown at, so that it stays sharp at any scale factor, in the colours
// of `owner`'s palette (its button text and base colours), so that it reads
// on light and dark palettes alike. It is drawn anew on every paint and so
// follows palette changes. No file or icon theme is read.
QIcon drawnIcon(EditPicture picture, const QWidget* owner);

// Whether a palette is dark: its window colour is darker than middle grey.
bool isDarkPalette(const QPalette& palette);

// The blue of the notice pages: pure blue on a light palette, a light blue
// that keeps its contrast on a dark one.
QColor noticeBlue(const QPalette& palette);

} // namespace corvanta
