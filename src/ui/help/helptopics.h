// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace corvanta {

// The part of the manual that explains `focus`, the control that has the
// keyboard focus: an anchor of the manual (src/ui/help/manual.html). The
// control's name is read in the window or page it belongs to, since the
// Image Properties dialog reuses names of the Animator page (Text1 is the
// pause there, the image directory here). A control the manual has no part
// of its own for gives the part about its page or dialog; a control outside
// every known page gives "" (the start of the manual).
QString helpTopicFor(const QWidget* focus);

// Every anchor helpTopicFor can give, for checking them against the manual.
QStringList helpTopics();

} // namespace corvanta
