// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Peak memory and time of loading a record file at the row limit
// (kMaxRecordRows), and of refusing one just over it. Each file is loaded in
// a fresh child process (this program run again with --child), so that the
// peak resident size is that of the one load and nothing else: VmHWM of
// /proc/self/status, less the resident size before the load. Figures
// printed per file:
//   read      readAnimationRecord alone
//   document  the rows then handed to an Animation, as Load Animation does
// The goal is that a file at the limit stays within a few hundred MB.

#include "benchutil.h"
#include "model/animation.h"
#include "recordfile/recordfile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;

namespace {

using bench::statusKb;

long peakKb()
{
    return statusKb("VmHWM");
}

int child(const char* path)
{
    const long before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    QString error;
    std::optional<AnimationRecord> record = readAnimationRecord(QFile::decodeName(path), &error);
    const double readMs = double(timer.nsecsElapsed()) / 1e6;
    const long afterRead = peakKb();
    if (!record) {
        std::printf("  refused in %.1f ms, peak +%.1f MB: %s\n", readMs,
                    double(afterRead - before) / 1024, qPrintable(error));
        return 0;
    }
    const qsizetype rows = record->rows.size();
    timer.restart();
    Animation animation(record->settings, std::move(record->rows));
    record.reset();
    const double documentMs = double(timer.nsecsElapsed()) / 1e6;
    const long afterDocument = peakKb();
    std::printf("  %lld rows: read %.0f ms, peak +%.1f MB; document %.0f ms, peak +%.1f MB "
                "(%.0f bytes a row)\n",
                qlonglong(rows), readMs, double(afterRead - before) / 1024, documentMs,
                double(afterDocument - before) / 1024,
                double(afterDocument - before) * 1024 / double(rows));
    return 0;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Ten fields; the frames column holds `rows` items made by `frame`, each of
// the other columns the same item for every row.
template <typename Frame>
QByteArray record(qsizetype rows, Frame frame, const QByteArray& pause, const QByteArray& other)
{
    QByteArray frames, pauses, others;
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0) {
            frames += '|';
            pauses += '|';
            others += '|';
        }
        frames += frame(r);
        pauses += pause;
        others += other;
    }
    QByteArray line = "\"320\",\"200\",\"images\",\"sounds\",\"0 - Infinite\",\"" + frames +
                      "\",\"" + pauses + "\",\"" + others + "\",\"" + others + "\",\"" + others +
                      "\"\r\n";
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2]);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const qsizetype limit = kMaxRecordRows;
    const struct
    {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"bars only, at the limit",
         "\"\",\"\",\"\",\"\",\"\",\"" + QByteArray(limit - 1, '|') + "\"\r\n"},
        {"bars in all five columns, at the limit",
         record(
             limit, [](qsizetype) { return QByteArray(); }, QByteArray(), QByteArray())},
        {"named rows (img0000001.gif, 100, null), at the limit",
         record(
             limit,
             [](qsizetype r) {
                 return "img" + QByteArray::number(r).rightJustified(7, '0') + ".gif";
             },
             "100", "null")},
        {"bars only, one over the limit",
         "\"\",\"\",\"\",\"\",\"\",\"" + QByteArray(limit, '|') + "\"\r\n"},
    };
    std::printf("Loading a record file at the limit of %lld rows (each in a fresh process)\n",
                qlonglong(limit));
    for (const auto& file : files) {
        const QString path = dir.filePath(QStringLiteral("limit.kva"));
        if (!writeFile(path, file.bytes))
            return 1;
        std::printf("%s (%.1f MB file)\n", file.name, double(file.bytes.size()) / (1 << 20));
        std::fflush(stdout);
        if (!bench::runChild(argv[0], QFile::encodeName(path).constData())) {
            std::printf("  the child failed\n");
            return 1;
        }
    }
    return 0;
}
