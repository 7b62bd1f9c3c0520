// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Cost of the snippet generator and the record file as the image list grows.
// Prints, for lists of 10, 1,000 and 100,000 rows, the time per row of
// makeAnimationSnippet, writeAnimationRecord and readAnimationRecord, the
// ratio of the 100,000-row to the 1,000-row cost per row (goal: <= 1.5), and
// the snippet's time against copying its own bytes once (goal: <= 3).
//
// Each length handles the same 100,000 rows: one list of 100,000, a hundred
// lists of 1,000, ten thousand lists of 10, each list with its own strings.
// So every length works through the same amount of memory, and a difference
// in the cost per row comes from the length of the lists, not from a short
// list fitting in the processor's caches when it is handled over and over.
// Writing is the exception: it waits for the disk once per file, so at most
// 20 files are written per timing.
//
// The four operations take turns, round by round. What an operation made is
// put away outside its timing: the time is that of making it. Memory freed
// stays with the program, so that no timing pays for fresh pages.

#include "benchutil.h"
#include "model/animation.h"
#include "recordfile/recordfile.h"
#include "snippets/animationsnippet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

using namespace corvanta;

namespace {

constexpr int kTotalRows = 100000;
constexpr int kMostFilesWritten = 20;

// Rows as an author builds them: every name different, half of the rows
// with a pause, transition and sound, no links. `first` numbers the names.
Animation makeAnimation(int rows, int first)
{
    Animation animation;
    animation.settings.width = QStringLiteral("320");
    animation.settings.height = QStringLiteral("200");
    animation.settings.frameDir = QStringLiteral("images");
    animation.settings.soundDir = QStringLiteral("sounds");
    QVector<ImageEntry> list;
    for (int i = 0; i < rows; ++i) {
        ImageEntry row{QStringLiteral("frame%1.gif").arg(first + i), {}, {}, {}, {}};
        if (i % 2 == 0)
            row = {row.frame, QStringLiteral("250"), QStringLiteral("slidein(3)"), QString(),
                   QStringLiteral("ding.au")};
        list.append(row);
    }
    animation = Animation(animation.settings, list);
    return animation;
}

// The row as a record file gives it back: "100" and "null" for empty values.
ImageEntry asRead(const ImageEntry& row)
{
    const auto orText = [](const QString& text, const char* empty) {
        return text.isEmpty() ? QString::fromLatin1(empty) : text;
    };
    return ImageEntry{row.frame, orText(row.pause, "100"), orText(row.transition, "null"),
                      orText(row.url, "null"), orText(row.sound, "null")};
}

struct Figures
{
    double snippet, copy, write, read; // ns per row
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
#ifdef __GLIBC__
    // Memory freed between timings stays with the program, as it does in a
    // session that has been running a while; otherwise each timing would
    // also pay the system for handing fresh pages to the allocator again.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif

    std::map<int, Figures> perRow;
    std::printf("%8s %14s %14s %14s %14s %10s\n", "rows", "snippet ns/row", "copy ns/row",
                "write ns/row", "read ns/row", "snip/copy");
    for (int rows : {10, 1000, kTotalRows}) {
        const int lists = kTotalRows / rows;
        const int filesWritten = std::min(lists, kMostFilesWritten);
        std::vector<Animation> animations;
        std::vector<QString> expected;
        std::vector<QString> paths;
        for (int l = 0; l < lists; ++l) {
            animations.push_back(makeAnimation(rows, l * rows));
            expected.push_back(makeAnimationSnippet(animations.back()));
            paths.push_back(dir.filePath(QStringLiteral("list%1-%2.kva").arg(rows).arg(l)));
            // Straight to the file: the lists to read need not wait for
            // the disk the way a save does.
            QFile file(paths.back());
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(*encodeAnimationRecord(animations.back())) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(paths.back()));
                return 1;
            }
        }
        const QString writePath = dir.filePath(QStringLiteral("written.kva"));

        std::vector<QString> snippets(lists);
        std::vector<QString> copies(lists);
        std::vector<AnimationRecord> records(lists);
        const int rounds = 11;
        const std::vector<double> ns = corvanta::bench::medianNsInTurn(
            rounds, {
                        {[&] { snippets.assign(lists, QString()); },
                         [&] {
                             for (int l = 0; l < lists; ++l)
                                 snippets[l] = makeAnimationSnippet(animations[l]);
                         }},
                        // The yardstick: each snippet's bytes copied once into fresh
                        // memory of the same size, as a string like the snippet.
                        {[&] { copies.assign(lists, QString()); },
                         [&] {
                             for (int l = 0; l < lists; ++l) {
                                 const QString& from = expected[l];
                                 QString to(from.size(), Qt::Uninitialized);
                                 std::memcpy(to.data(), from.constData(),
                                             size_t(from.size()) * sizeof(QChar));
                                 copies[l] = std::move(to);
                             }
                         }},
                        {{},
                         [&] {
                             for (int l = 0; l < filesWritten; ++l)
                                 writeAnimationRecord(writePath, animations[l]);
                         }},
                        {[&] { records.assign(lists, AnimationRecord()); },
                         [&] {
                             for (int l = 0; l < lists; ++l)
                                 records[l] =
                                     readAnimationRecord(paths[l]).value_or(AnimationRecord());
                         }},
                    });

        for (int l = 0; l < lists; ++l) {
            QVector<ImageEntry> written;
            for (const ImageEntry& row : animations[l].images())
                written.append(asRead(row));
            if (snippets[l] != expected[l] || copies[l] != expected[l] ||
                records[l].rows != written) {
                std::fprintf(stderr, "list %d of %d rows came out wrong\n", l, rows);
                return 1;
            }
        }

        const Figures f{ns[0] / kTotalRows, ns[1] / kTotalRows,
                        ns[2] / (double(filesWritten) * rows), ns[3] / kTotalRows};
        perRow[rows] = f;
        std::printf("%8d %14.1f %14.1f %14.1f %14.1f %10.2f\n", rows, f.snippet, f.copy, f.write,
                    f.read, f.snippet / f.copy);
    }

    const Figures& small = perRow[1000];
    const Figures& large = perRow[kTotalRows];
    std::printf("\ncost per row, 100,000 rows / 1,000 rows (goal <= 1.5):\n");
    std::printf("  makeAnimationSnippet  %.2f\n", large.snippet / small.snippet);
    std::printf("  writeAnimationRecord  %.2f\n", large.write / small.write);
    std::printf("  readAnimationRecord   %.2f\n", large.read / small.read);
    std::printf("snippet time / copy of its bytes at 100,000 rows (goal <= 3): %.2f\n",
                large.snippet / large.copy);
    return 0;
}
