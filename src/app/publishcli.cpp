// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "publishcli.h"

#include "model/outputproblems.h"
#include "publish/publish.h"
#include "publish/publishwords.h"
#include "recordfile/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace corvanta {

namespace {

// Set by Ctrl+C, SIGTERM and SIGHUP: the publication stops, removes what it
// wrote and leaves the folder's page as it was.
std::atomic_bool g_interrupted{false};

extern "C" void interrupt(int)
{
    g_interrupted = true;
}

// For the tests that end a publication at each of its steps: with
// CORVANTA_PUBLISH_STOP_AT naming a step ("Planned", "SoundsWritten",
// "PicturesWritten", "Switched"), the process stops itself (SIGSTOP) once it
// has reached it, for the test to kill.
void stopAtStepForTests(PublishStage stage)
{
    static const QByteArray wanted = qgetenv("CORVANTA_PUBLISH_STOP_AT");
    if (wanted.isEmpty())
        return;
    static const char* const names[] = {"Planned",     "SoundsWritten", "PicturesWritten",
                                        "PageWritten", "Switched",      "CleanedUp"};
    if (wanted == names[int(stage)]) {
        std::fflush(nullptr);
        ::raise(SIGSTOP);
    }
}

} // namespace

int publishFromCommandLine(const QString& program, const QString& file, const QString& folder)
{
    const auto fail = [&program](const QString& text) {
        std::fputs(qPrintable(program + QStringLiteral(": ") + text + u'\n'), stderr);
        return 1;
    };
    QString error;
    std::optional<AnimationRecord> record = readAnimationRecord(file, &error);
    if (!record)
        return fail(error);
    PublishRequest request;
    request.animation = Animation(record->settings, std::move(record->rows));
    const QString refused = animationWebProblem(request.animation);
    if (!refused.isEmpty())
        return fail(QDir::toNativeSeparators(file) + QStringLiteral(": ") + refused);
    request.recordPath = QFileInfo(file).absoluteFilePath();
    request.folder = folder;

    struct sigaction action = {};
    action.sa_handler = interrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    // One line, rewritten in place, and only for a person watching.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    std::mutex lock;
    PublishProgress progress;
    progress.cancel = &g_interrupted;
    progress.stage = stopAtStepForTests;
    if (terminal) {
        progress.progress = [&lock](int done, int total) {
            const std::lock_guard<std::mutex> guard(lock);
            std::fprintf(
                stderr, "\r%s",
                qPrintable(QCoreApplication::translate("CommandLine", "Publishing: %1 of %2")
                               .arg(done)
                               .arg(total)));
            std::fflush(stderr);
        };
    }
    const PublishReport report = publishAnimation(request, progress);
    if (terminal)
        std::fputs("\n", stderr);
    QStringList lines;
    if (report.ok)
        lines << publishSummaryLines(report);
    lines << publishNoteLines(report);
    if (report.ok && !report.undescribed.isEmpty())
        lines << publishUndescribedLine(report);
    for (const QString& line : std::as_const(lines))
        std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
    if (report.cancelled)
        return fail(publishCancelledText(report));
    if (!report.ok)
        return fail(publishFailureText(report));
    return 0;
}

} // namespace corvanta
