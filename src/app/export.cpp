// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "export.h"

#include "filesave/atomicsave.h"
#include "model/outputproblems.h"
#include "recordfile/recordfile.h"
#include "snippets/animationsnippet.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace corvanta {

namespace {

QString animationFragment(const Animation& animation)
{
    return makeAnimationFragment(animation);
}

// The page the window's HTML5 dialog saves for the animation in `file`,
// titled with the file's name.
QString animationPage(const QString& fragment, const QString& file)
{
    return makeHtmlPage(fragment, animationPageTitle(file));
}

// Replaces the file at path with the bytes, as the window saves its files:
// the old file stays whole unless every new byte reached the disk. "" or
// the reason it failed.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    return saveAtomically(path, bytes, &error) ? QString() : error;
}

// "" or the reason the bytes did not all reach standard output.
QString writeStandardOutput(const QByteArray& bytes)
{
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

int fail(const QString& program, const QString& text)
{
    std::fputs(qPrintable(program + QStringLiteral(": ") + text + u'\n'), stderr);
    return 1;
}

} // namespace

bool keepStandardStreams()
{
    bool outputOpen = true;
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (stream == STDOUT_FILENO)
            outputOpen = false;
        // The lowest free descriptor is the stream's own.
        const int standIn = ::open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (standIn != stream && standIn >= 0)
            ::close(standIn);
    }
    return outputOpen;
}

int exportAnimation(const QString& program, const QString& file, ExportFormat format,
                    const QString& output, bool standardOutputOpen)
{
    const QString shownFile = QDir::toNativeSeparators(file);
    QString error;
    std::optional<AnimationRecord> record = readAnimationRecord(file, &error);
    if (!record)
        return fail(program, error);
    const Animation animation(record->settings, std::move(record->rows));
    // The window's checks and messages: those of Save Animation for the
    // applet, those of the HTML5 button (sizes a page can use) for HTML5.
    const QString refused = format == ExportFormat::Applet ? animationOutputProblem(animation)
                                                           : animationWebProblem(animation);
    if (!refused.isEmpty())
        return fail(program, shownFile + QStringLiteral(": ") + refused);

    QString text;
    switch (format) {
    case ExportFormat::Applet:
        text = makeAnimationSnippet(animation);
        break;
    case ExportFormat::Html5Fragment:
        text = animationFragment(animation);
        break;
    case ExportFormat::Html5Page:
        text = animationPage(animationFragment(animation), file);
        break;
    }
    const QByteArray bytes = text.toUtf8();
    if (output.isEmpty()) {
        if (!standardOutputOpen)
            return fail(program, QCoreApplication::translate(
                                     "Export", "cannot write to standard output: it is closed. "
                                               "Give a file with -o OUT."));
        error = writeStandardOutput(bytes);
        if (!error.isEmpty())
            return fail(program,
                        QCoreApplication::translate("Export", "cannot write to standard output: %1")
                            .arg(error));
    } else {
        error = writeFile(output, bytes);
        if (!error.isEmpty())
            return fail(program, QCoreApplication::translate("Export", "cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(output), error));
    }
    return 0;
}

} // namespace corvanta
