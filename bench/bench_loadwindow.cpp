// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// What Load Animation costs the window for files that are no animation: a
// sparse file of zeros just under the byte limit (kMaxRecordBytes), one of
// 20 MB, one just over the limit, and a link to /proc/self/pagemap, which
// never ends. Each file is opened in a fresh child process (this program run
// again with --child) holding the real main window, as the command line
// opens a file; printed per file:
//   stall   how long the window's thread was busy with the file, during
//           which the window answers nothing, and the CPU time it took
//           (on a busy machine the wall time is mostly waiting for a core)
//   peak    the peak resident size (VmHWM) less the size before the file
//   said    the message the user got, or the rows loaded
// The goal is that no such file holds the window for more than a moment or
// takes more than a few hundred MB.

#include "benchutil.h"
#include "quietdesktop.h"
#include "recordfile/recordfile.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;

namespace {

using bench::statusKb;

// The CPU time of this thread so far.
double cpuMs()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The quiet desktop, keeping the last message for the report.
class TellingDesktop : public bench::QuietDesktop
{
public:
    void message(QWidget*, const QString& text) override { said = text; }
    QString said;
};

int child(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TellingDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QApplication::processEvents();
    const long before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuMs();
    window.openAnimation(QFile::decodeName(argv[2]));
    QApplication::processEvents();
    const double stallMs = double(timer.nsecsElapsed()) / 1e6;
    const double stallCpuMs = cpuMs() - cpuBefore;
    const long peak = statusKb("VmHWM");
    QString said = desktop.said.simplified();
    if (said.isEmpty())
        said = QStringLiteral("loaded %1 rows").arg(window.document().rowCount());
    std::printf("  stall %.0f ms (CPU %.0f ms), peak +%.1f MB; said: %s\n", stallMs, stallCpuMs,
                double(peak - before) / 1024, qPrintable(said.left(160)));
    return 0;
}

bool sparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const struct
    {
        const char* name;
        QString path;
        qint64 sparseSize; // -1: a link to /proc/self/pagemap
    } files[] = {
        {"sparse file of 20 MB", dir.filePath(QStringLiteral("20mb.kva")), qint64(20) << 20},
        {"sparse file one byte under the limit", dir.filePath(QStringLiteral("under.kva")),
         kMaxRecordBytes - 1},
        {"sparse file one byte over the limit", dir.filePath(QStringLiteral("over.kva")),
         kMaxRecordBytes + 1},
        {"link to /proc/self/pagemap", dir.filePath(QStringLiteral("pagemap.kva")), -1},
    };
    std::printf("Load Animation of files that are no animation (each in a fresh process)\n");
    for (const auto& file : files) {
        const bool made = file.sparseSize < 0
                              ? QFile::link(QStringLiteral("/proc/self/pagemap"), file.path)
                              : sparseFile(file.path, file.sparseSize);
        if (!made)
            return 1;
        std::printf("%s\n", file.name);
        std::fflush(stdout);
        if (!bench::runChild(argv[0], QFile::encodeName(file.path).constData())) {
            std::printf("  the child failed\n");
            return 1;
        }
        QFile::remove(file.path);
    }
    return 0;
}
