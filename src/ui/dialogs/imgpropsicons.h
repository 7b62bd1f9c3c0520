// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QPixmap>

class QLabel;

namespace corvanta {

// The decorative icons of the Image Properties dialog's frames, drawn for
// the screen's pixel ratio `dpr`: two overlapping pictures (Transitions), a
// globe (URL) and a loudspeaker (Sounds).
QPixmap transitionsIcon(qreal dpr);
QPixmap globeIcon(qreal dpr);
QPixmap speakerIcon(qreal dpr);
// A label of the icons' size showing the pixmap.
QLabel* iconLabel(const QPixmap& pixmap);

} // namespace corvanta
