// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

// Publishes the animation in `file` to `folder` as the window's Publish...
// does. Progress goes to standard error while it is a terminal; the report
// lines follow on standard output, a failure on standard error after
// `program` ("corvanta: ..."). Gives the exit status: 0, or 1 on failure.
int publishFromCommandLine(const QString& program, const QString& file, const QString& folder);

} // namespace corvanta
