// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace corvanta::bench {

// Runs this program again as "PROGRAM --child ARGUMENT" in a fresh process,
// so that what it measures (its peak resident size above all) is its own,
// and waits for it; whether it ran and exited with status 0.
inline bool runChild(const char* program, const char* argument)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", program, "--child", argument, nullptr);
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A figure of /proc/self/status in kB, such as VmHWM (the peak resident
// size of this program image: unlike getrusage's ru_maxrss it starts afresh
// at exec, so a parent's size at the fork does not count) or VmRSS; -1 where
// the file or the field is missing.
inline long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of `runs` timings of `work`, in nanoseconds. The median rather
// than the mean, because the machines are shared and a single stall would
// otherwise move the figure.
inline double medianNs(int runs, const std::function<void()>& work)
{
    std::vector<qint64> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed());
    }
    return double(median(times));
}

// One piece of work to time, with an untimed step before each timing that
// sets up or clears away what the last run left (may be empty).
struct Timed
{
    std::function<void()> prepare;
    std::function<void()> work;
};

// Times several pieces of work in turn, round after round, and gives the
// median time of each in nanoseconds. Taking them in turn exposes them to
// the same moments of load on a shared machine, so that their ratios hold
// even when the absolute figures wander.
inline std::vector<double> medianNsInTurn(int rounds, const std::vector<Timed>& items)
{
    std::vector<std::vector<qint64>> times(items.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].prepare)
                items[i].prepare();
            QElapsedTimer timer;
            timer.start();
            items[i].work();
            times[i].push_back(timer.nsecsElapsed());
        }
    }
    std::vector<double> medians;
    for (const std::vector<qint64>& t : times)
        medians.push_back(double(median(t)));
    return medians;
}

} // namespace corvanta::bench
