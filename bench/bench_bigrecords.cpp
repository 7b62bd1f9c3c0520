// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// How reading a record file grows with its size, and what reading a number
// costs on a text a million characters long. For each kind of oversized
// file that Load Animation must take (a record followed by 50 MB of lines,
// 50 MB of one minified line, a record of 100,000 rows), the time of
// readAnimationRecord at a tenth of the size and at the whole size, and
// their ratio (goal: about 10, linear; at most 15). Then numericValue on a
// million characters of each shape that a rescanning reader would take
// quadratic time on (goal: under 100 ms in all).

#include "bigrecords.h"
#include "recordfile/recordfile.h"
#include "values/values.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvanta;
using corvanta::test::Big;

namespace {

// Milliseconds to read the record of `bytes` from a file, best of three.
double readMs(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    file.close();
    double best = -1;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        const auto record = readAnimationRecord(path, &error);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (best < 0 || ms < best)
            best = ms;
        Q_UNUSED(record);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("big.kva"));

    std::printf("%-36s %12s %12s %8s\n", "record file", "tenth ms", "whole ms", "ratio");
    const struct
    {
        const char* name;
        Big kind;
        int size;
    } files[] = {
        {"50 MB: a record, then more lines", Big::RecordThenLines, 50 << 20},
        {"50 MB: one line of text", Big::TextLine, 50 << 20},
        {"100,000 rows", Big::Rows, 100000},
    };
    for (const auto& f : files) {
        const double tenth = readMs(path, test::makeBig(f.kind, f.size / 10));
        const double whole = readMs(path, test::makeBig(f.kind, f.size));
        std::printf("%-36s %12.1f %12.1f %8.1f\n", f.name, tenth, whole,
                    tenth > 0 ? whole / tenth : 0.0);
    }

    const QStringList texts = test::longNumberTexts();
    QElapsedTimer timer;
    timer.start();
    double sum = 0;
    for (const QString& text : texts)
        sum += numericValue(text) != 0 ? 1 : 0;
    std::printf("numericValue, 8 texts of a million characters: %.1f ms (%g read)\n",
                double(timer.nsecsElapsed()) / 1e6, sum);
    return 0;
}
