// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

namespace corvanta {

// Makes the application's style draw the marks that show a control's shape
// (the box of a check box, the circle of a radio button, the edge of a
// button, a text box, a list or a group box) in a colour that reaches 3:1
// against the window on dark palettes. Styles such as Fusion draw them a
// shade darker than the window, which on a dark theme (Adwaita-dark, say)
// leaves a check box reading as missing. Light palettes are drawn as the
// style draws them. Wraps whichever style the application has (-style
// included), once; later calls do nothing.
void useReadableMarks();

} // namespace corvanta
