// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Memory and time of the animation's undo history for 100,000 steps of a
// long setting: the image folder box holding 10,000 characters. Each case
// runs in a fresh child process (this program run again with --child), so
// that its peak resident size is its own: VmHWM of /proc/self/status, less
// the resident size before the first step. Cases:
//   letter    a letter typed over one of the text, at a place that moves
//             through it, then the focus leaves the box: one step each
//   replace   the whole text replaced by a new one of the same length (a
//             paste over all of it), then the focus leaves: one step each
//   one run   100,000 letters typed without leaving the box: one step
//   letter, no limits
//             the letter case with the history's limits lifted, so that
//             all 100,000 steps stay: what the steps themselves cost
// Printed per case: the edits made (a case stops early once it holds more
// than 6 GB), the steps the history holds at the end, the time of all the
// edits, the peak and resident size above the start, the heap in use above
// the start, and the bytes the history counts its steps as holding (which
// its byte limit reads). The goal is that 100,000 steps stay within a few
// hundred MB.
//
// For comparison, when every step kept the whole text before and after it
// and nothing was ever dropped (this program built on that history, 2-core
// shared machine): letter 99,616 steps, 39.6 s, peak 1,928 MB; replace
// 100,000 steps, 47.5 s, peak 2,326 MB; one run 1 step, 0.9 s, peak 0.7 MB.

#include "benchutil.h"
#include "document/animationdocument.h"
#include "document/commands/setsettingcommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUndoStack>
#include <cstdio>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;

namespace {

constexpr int kSteps = 100000;
constexpr int kLength = 10000;
constexpr long kStopKb = 6L << 20;

using bench::statusKb;

double heapMb()
{
    return double(mallinfo2().uordblks) / (1 << 20);
}

int child(const char* which)
{
    int argc = 1;
    char name[] = "bench_history";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    AnimationDocument document;
    // A new text for the setting, as its box gives one: a step unless the
    // text is the same.
    const auto setSetting = [&document](AnimationModel::Setting which, const QString& text) {
        if (document.setting(which) != text)
            document.push(new SetSettingCommand(document, which, text));
    };
    const bool unbounded = std::strstr(which, "no limits") != nullptr;
    if (unbounded)
        document.setHistoryLimits({0, std::numeric_limits<qint64>::max()});
    const auto frameDir = AnimationModel::Setting::FrameDir;
    QString text(kLength, u'x');
    setSetting(frameDir, text);
    document.undoStack()->clear();

    const long startKb = statusKb("VmRSS");
    const double startHeap = heapMb();
    QElapsedTimer timer;
    timer.start();
    // Stops a case whose history grows past kStopKb, so that the figures of
    // a history without bounds can be taken on a shared machine.
    int done = 0;
    const auto stop = [&](int i) {
        done = i + 1;
        return i % 1000 == 999 && statusKb("VmRSS") - startKb > kStopKb;
    };
    if (std::strncmp(which, "letter", 6) == 0) {
        for (int i = 0; i < kSteps; ++i) {
            // Over-typed at a place that moves through the text.
            text[(qsizetype(i) * 7919) % kLength] = QChar(u'a' + i % 26);
            setSetting(frameDir, text);
            document.endTyping();
            if (stop(i))
                break;
        }
    } else if (std::strcmp(which, "replace") == 0) {
        for (int i = 0; i < kSteps; ++i) {
            // A new text each time, as a paste makes one.
            QString pasted(kLength - 8, QChar(u'a' + i % 26));
            pasted += QString::number(i).rightJustified(8, u'0');
            setSetting(frameDir, pasted);
            document.endTyping();
            if (stop(i))
                break;
        }
    } else {
        for (int i = 0; i < kSteps; ++i) {
            text += QChar(u'a' + i % 26);
            setSetting(frameDir, text);
            done = i + 1;
        }
        document.endTyping();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-18s %7d %7d %8.0f %8.1f %8.1f %8.1f %8.1f\n", which, done,
                document.undoStack()->count(), ms, double(statusKb("VmHWM") - startKb) / 1024,
                double(statusKb("VmRSS") - startKb) / 1024, heapMb() - startHeap,
                double(document.historyBytes()) / (1 << 20));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2]);

    std::printf("%d steps of a %d-character image folder setting (each case in a fresh "
                "process)\n",
                kSteps, kLength);
    const HistoryLimits limits;
    std::printf("limits: %d steps, %.0f MB\n", limits.steps, double(limits.bytes) / (1 << 20));
    std::printf("%-18s %7s %7s %8s %8s %8s %8s %8s\n", "case", "edits", "steps", "ms", "peak MB",
                "res. MB", "heap MB", "held MB");
    std::fflush(stdout);
    for (const char* which : {"letter", "replace", "one run", "letter, no limits"}) {
        if (!bench::runChild(argv[0], which)) {
            std::printf("%-18s the child failed\n", which);
            return 1;
        }
    }
    return 0;
}
