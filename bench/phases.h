// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace corvanta::bench {

// Start-up steps: when CORVANTA_BENCH_PHASES is set, each start-up program
// prints on standard error, at each named step, the time since main()
// began, the main thread's and the whole process's CPU time (counted from
// the process's start, so the first line shows the work of loading the
// libraries) and the resident memory. A slow or heavy step shows without a
// profiler:
//   CORVANTA_BENCH_PHASES=1 xvfb-run -a ./startup_corvanta
inline void markPhase(const char* name)
{
    static const bool enabled = std::getenv("CORVANTA_BENCH_PHASES") != nullptr;
    if (!enabled)
        return;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    timespec thread{}, process{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    const auto ms = [](const timespec& t) { return t.tv_sec * 1e3 + t.tv_nsec / 1e6; };
    std::fprintf(stderr,
                 "%-8s %8.2f ms   cpu: main thread %7.2f ms, process %7.2f ms   rss %6ld kB\n",
                 name, clock.nsecsElapsed() / 1e6, ms(thread), ms(process), resident * 4);
}

} // namespace corvanta::bench
