// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "desktop/desktop.h"

#include <QString>
#include <optional>

class QWidget;

namespace corvanta {

// Asks for the name to save a file under through the desktop's save dialog
// and gives the path to write, or nothing when the user cancelled.
//
// A name without an extension (no "." in the file's own name) gets
// request.defaultSuffix, as the dialog adds it itself before it asks about
// replacing a file, so that its question covers the file really written.
// Where a dialog gives such a name back without the extension, the name is
// taken as it is when it names an existing file (the dialog asked about
// that one); otherwise the extension is added here, and when that names an
// existing file the user is asked "NAME already exists. Do you want to
// replace it?" (titled as the dialog): Yes gives it, No shows the dialog
// again, Cancel gives nothing.
std::optional<QString> chooseSaveFileName(Desktop& desktop, QWidget* parent,
                                          Desktop::FileRequest request);

} // namespace corvanta
