// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "commandline.h"

#include <QString>

namespace corvanta {

// Writes the animation in `file` as `format` to `output` (standard output
// when ""), the same bytes as the window gives: the applet HTML and the
// fragment as Copy puts them on the clipboard, the page as Save Page As
// writes it, all in UTF-8 with CR LF line ends. A file that cannot be read,
// or an animation the window would refuse to make HTML of, is reported on
// standard error after `program` ("corvanta: ..."), and so is an export to
// standard output when the program was started with it closed
// (`standardOutputOpen` false). Gives the exit status.
int exportAnimation(const QString& program, const QString& file, ExportFormat format,
                    const QString& output, bool standardOutputOpen = true);

// Gives every standard stream (input, output, error) that the program was
// started without a stand-in on /dev/null, so that no file opened later
// takes its place and receives what was meant for the stream. Call it
// first thing in main(), before anything opens a file. Gives whether
// standard output was open.
bool keepStandardStreams();

} // namespace corvanta
