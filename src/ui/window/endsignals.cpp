// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/endsignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace corvanta {

namespace {

int g_endSignalPipe[2] = {-1, -1};

// The handler only writes one byte. A non-blocking write into a full pipe fails at once instead of
// blocking, and a full pipe already wakes the notifier, so the result can be ignored.
extern "C" void noteEndSignal(int)
{
    const char signal = 1;
    const ssize_t written = ::write(g_endSignalPipe[1], &signal, 1);
    (void)written;
}

} // namespace

QSocketNotifier* watchEndSignals(QObject* parent)
{
    // The pipe is made once; later calls reuse it and only set the handlers again.
    if (g_endSignalPipe[0] < 0 && ::pipe2(g_endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    struct sigaction action = {};
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    return new QSocketNotifier(g_endSignalPipe[0], QSocketNotifier::Read, parent);
}

} // namespace corvanta
