#include "publishcommand.h"

#include "model/outputproblems.h"
#include "publish/publish.h"
#include "recordfile/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace corvanta {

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

    // One line, rewritten in place, and only for a person watching.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    std::mutex lock;
    PublishProgress progress;
    if (terminal) {
        progress.progress = [&lock](int done, int total) {
            const std::lock_guard<std::mutex> guard(lock);
            std::fprintf(stderr, "\rPublishing: %d of %d", done, total);
            std::fflush(stderr);
        };
    }
    const PublishReport report = publishAnimation(request, progress);
    if (terminal) {
        std::fputs("\n", stderr);
    }
    for (const QString& line : report.lines)
        std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
    if (!report.ok)
        return fail(report.error.isEmpty() ? QCoreApplication::translate("CommandLine", "publishing was cancelled")
                                           : report.error);
    return 0;
}

} // namespace corvanta
