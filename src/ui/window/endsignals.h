// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

class QObject;
class QSocketNotifier;

namespace corvanta {

// Watches for the signals that end a program from outside: SIGTERM (a
// desktop ending the session, `kill`), SIGHUP (the terminal went) and
// SIGINT (Ctrl+C). The handler only notes the signal; the notifier fires
// in the event loop, where the program can keep the user's work and end.
// Nothing when the signals cannot be watched.
QSocketNotifier* watchEndSignals(QObject* parent);

} // namespace corvanta
