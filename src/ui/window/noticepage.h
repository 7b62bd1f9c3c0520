// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

class QWidget;

namespace corvanta {

// A page still to come ("&Dynamic Button", "S&wirly Text"): only the notice
// "This is included in an upcoming update!!", centred, in blue Arial type of
// 18 points. The page is named `name` and its notice `name` + "Notice".
QWidget* noticePage(const QString& name, QWidget* parent);

} // namespace corvanta
