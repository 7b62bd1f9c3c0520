#pragma once

#include "commandline.h"

#include <QString>

namespace corvanta {

// Writes the animation in `file` as `format` to `output` (standard output
// when ""), the same bytes as the window gives: the applet HTML and the
// fragment as Copy puts them on the clipboard, the page as Save Page As
// writes it, all in UTF-8 with CR LF line ends. A file that cannot be read,
// or an animation the window would refuse to make HTML of, is reported on
// standard error after `program` ("corvanta: ..."). Gives the exit status.
int exportAnimation(const QString& program, const QString& file, ExportFormat format,
                    const QString& output);

} // namespace corvanta
