#include "export.h"

#include "recordfile/recordfile.h"
#include "snippets/animationsnippet.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/webtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace corvanta {

namespace {

// The title of a saved page, as the window's HTML5 dialog gives it.
const QString kPageTitle = QStringLiteral("Animation");

// The record at path, or nothing and the reason when the file cannot be read.
std::optional<AnimationRecord> readRecord(const QString& path, QString* error)
{
    // readAnimationRecord reads a file it cannot open as an empty record, so
    // the reason is found out here first.
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("No such file or directory");
        return std::nullopt;
    }
    // Only regular files: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error =
            info.isDir() ? QStringLiteral("Is a directory") : QStringLiteral("Not a regular file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    file.close();
    return readAnimationRecord(path);
}

// Why the window would not make HTML of the animation (its Save Animation
// and HTML5 checks and messages); "" when it would.
QString refusal(const Animation& animation)
{
    if (animation.rowCount() == 0)
        return QStringLiteral("You must enter an image into the Animation Image List.");
    if (animation.settings.width.isEmpty() || animation.settings.height.isEmpty())
        return QStringLiteral("Applet width and height properties are required.  "
                              "Please enter them.");
    return {};
}

QString animationFragment(const Animation& animation)
{
    return makeAnimationFragment(animation);
}

QString animationPage(const QString& fragment)
{
    return makeHtmlPage(fragment, kPageTitle);
}

// Replaces the file at path with the bytes, through a temporary file that
// takes its place only when complete; "" or the reason it failed.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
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

int exportAnimation(const QString& program, const QString& file, ExportFormat format,
                    const QString& output)
{
    const QString shownFile = QDir::toNativeSeparators(file);
    QString error;
    std::optional<AnimationRecord> record = readRecord(file, &error);
    if (!record)
        return fail(program, QStringLiteral("cannot read %1: %2").arg(shownFile, error));
    Animation animation;
    animation.replaceAll(record->settings, std::move(record->rows));
    QString refused = refusal(animation);
    // The HTML5 output also wants sizes a page can use, as the window's
    // HTML5 button does.
    if (refused.isEmpty() && format != ExportFormat::Applet)
        refused = webSizeProblem(animation.settings.width, animation.settings.height);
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
        text = animationPage(animationFragment(animation));
        break;
    }
    const QByteArray bytes = text.toUtf8();
    if (output.isEmpty()) {
        error = writeStandardOutput(bytes);
        if (!error.isEmpty())
            return fail(program, QStringLiteral("cannot write to standard output: ") + error);
    } else {
        error = writeFile(output, bytes);
        if (!error.isEmpty())
            return fail(
                program,
                QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(output), error));
    }
    return 0;
}

} // namespace corvanta
