// Browsing a big folder. Makes a folder of 50,000 files, 25,000 of them
// .jpg or .gif in mixed case, chooses it in the real main window's folder
// tree (Dir1) and watches the file list (File1) fill, while a heartbeat
// timer of the window ticks every 10 ms. Prints the time until the list
// shows its first rows, the time until it shows all 25,000 images, and the
// worst heartbeat delay (goal: at most 100 ms late). Each of a few rounds
// uses a new window; the figures are the median first rows and the worst
// delay of all rounds. Runs on whatever platform QT_QPA_PLATFORM names; use
// xvfb-run for a real X server.

#include "benchutil.h"
#include "quietdesktop.h"
#include "mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvanta;

namespace {

constexpr int kFiles = 50000;
constexpr int kImages = 25000;
constexpr int kBeatMs = 10;

bool makeFolder(const QString& path)
{
    static const char* const imageSuffixes[] = {".jpg", ".GIF", ".Jpg", ".gif", ".JPG", ".gIf"};
    static const char* const otherSuffixes[] = {".txt", ".png", ".jpeg", ".gif.bak", ".htm"};
    for (int i = 0; i < kFiles; ++i) {
        const bool image = i % 2 == 0;
        const QString name = image ? QStringLiteral("picture%1%2")
                                         .arg(i, 5, 10, QLatin1Char('0'))
                                         .arg(QLatin1String(imageSuffixes[i / 2 % 6]))
                                   : QStringLiteral("other%1%2")
                                         .arg(i, 5, 10, QLatin1Char('0'))
                                         .arg(QLatin1String(otherSuffixes[i / 2 % 5]));
        QFile file(path + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

template <typename T> T* child(QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

struct Round
{
    double firstRowsMs = -1;
    double allRowsMs = -1;
    double worstBeatLateMs = 0;
    int rows = 0;
};

Round browse(const QString& folder)
{
    bench::QuietDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    // Let the window settle on its own start-up before the clock runs.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    auto* tree = child<QTreeView>(window, "Dir1");
    auto* files = child<QListView>(window, "File1");
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* folders = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    const auto shownRows = [files] { return files->model()->rowCount(files->rootIndex()); };

    Round round;
    QElapsedTimer clock;
    QElapsedTimer sinceBeat;
    QTimer heartbeat(&window);
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(kBeatMs);
    QObject::connect(&heartbeat, &QTimer::timeout, &window, [&] {
        round.worstBeatLateMs =
            std::max(round.worstBeatLateMs, sinceBeat.nsecsElapsed() / 1e6 - kBeatMs);
        sinceBeat.start();
        const int rows = shownRows();
        if (rows > 0 && round.firstRowsMs < 0)
            round.firstRowsMs = clock.nsecsElapsed() / 1e6;
        if (rows >= kImages && round.allRowsMs < 0)
            round.allRowsMs = clock.nsecsElapsed() / 1e6;
    });
    // The first rows count from the moment the model announces them, not
    // from the next heartbeat.
    QObject::connect(files->model(), &QAbstractItemModel::rowsInserted, &window,
                     [&](const QModelIndex& parent) {
                         if (round.firstRowsMs < 0 && parent == files->rootIndex())
                             round.firstRowsMs = clock.nsecsElapsed() / 1e6;
                     });

    heartbeat.start();
    sinceBeat.start();
    clock.start();
    tree->setCurrentIndex(proxy->mapFromSource(folders->index(folder)));
    // Watch until every image is listed and a second more has passed quietly
    // (sorting and the other files may still be on their way), or give up.
    while (clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (round.allRowsMs >= 0 && clock.elapsed() > round.allRowsMs + 1000)
            break;
    }
    heartbeat.stop();
    round.rows = shownRows();
    return round;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("big"));
    if (!QDir().mkpath(folder) || !makeFolder(folder)) {
        std::fprintf(stderr, "cannot make the folder of %d files\n", kFiles);
        return 1;
    }

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<double> firstRows;
    std::vector<double> allRows;
    double worstLate = 0;
    std::printf("%6s %16s %16s %18s %8s\n", "round", "first rows ms", "all images ms",
                "worst beat late ms", "rows");
    for (int r = 0; r < rounds; ++r) {
        const Round round = browse(folder);
        std::printf("%6d %16.1f %16.1f %18.1f %8d\n", r + 1, round.firstRowsMs, round.allRowsMs,
                    round.worstBeatLateMs, round.rows);
        if (round.rows != kImages) {
            std::fprintf(stderr, "the file list shows %d rows, expected the %d images\n",
                         round.rows, kImages);
            return 1;
        }
        firstRows.push_back(round.firstRowsMs);
        allRows.push_back(round.allRowsMs);
        worstLate = std::max(worstLate, round.worstBeatLateMs);
    }
    std::printf("\nfolder of %d files, %d images: first rows %.1f ms, all images %.1f ms "
                "(medians)\nworst heartbeat delay %.1f ms (goal <= 100)\n",
                kFiles, kImages, bench::median(firstRows), bench::median(allRows), worstLate);
    return 0;
}
