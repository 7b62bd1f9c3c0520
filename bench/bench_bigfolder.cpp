// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Browsing a big folder. Makes a folder of 50,000 files, 25,000 of them
// .jpg or .gif in mixed case, chooses it in the real main window's folder
// tree (Dir1) and watches the file list (File1) fill, while a heartbeat
// timer of the window ticks every 10 ms. Prints the time until the list
// shows its first rows, the time until it shows all 25,000 images, and the
// worst heartbeat delay (goal: at most 100 ms late). Each of a few rounds
// uses a new window; the figures are the median first rows and the worst
// delay of all rounds. Runs on whatever platform QT_QPA_PLATFORM names; use
// xvfb-run for a real X server.
//
// The images are real pictures (a JPEG of 320 by 240 pixels, a GIF of one
// pixel), and the file list shows a small picture of each file it paints:
// while the list fills, and for a while after, it scrolls down a page every
// 50 ms, so that pictures are read all along. The figures then hold with those
// pictures being read and shown; the number shown is printed too.

#include "benchutil.h"
#include "window/mainwindow.h"
#include "quietdesktop.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <QScrollBar>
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

// A GIF of one pixel (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex(
    "4749463839610100010080000000ff0000000021f90400000000002c00000000010001000002024401003b");

QByteArray jpegBytes()
{
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 85);
    return bytes;
}

bool makeFolder(const QString& path)
{
    const QByteArray jpeg = jpegBytes();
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
        if (image &&
            file.write(name.endsWith(QLatin1String("gif"), Qt::CaseInsensitive) ? kGif : jpeg) < 0)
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
    int pictures = 0; // small pictures shown in the file list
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

    // The pictures arrive as changes of the rows' decoration.
    QObject::connect(files->model(), &QAbstractItemModel::dataChanged, &window,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         if (roles.contains(Qt::DecorationRole))
                             ++round.pictures;
                     });
    // Down a page every 50 ms, as a user looking for a picture does.
    QTimer scroller(&window);
    scroller.setInterval(50);
    QObject::connect(&scroller, &QTimer::timeout, &window, [files] {
        QScrollBar* bar = files->verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
    });
    scroller.start();

    heartbeat.start();
    sinceBeat.start();
    clock.start();
    tree->setCurrentIndex(proxy->mapFromSource(folders->index(folder)));
    // Watch until every image is listed and a second more has passed quietly
    // (sorting and the other files may still be on their way), or give up.
    while (clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Three seconds of scrolling and reading pictures after the list is
        // full.
        if (round.allRowsMs >= 0 && clock.elapsed() > round.allRowsMs + 3000)
            break;
    }
    heartbeat.stop();
    scroller.stop();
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
    std::printf("%6s %16s %16s %18s %8s %9s\n", "round", "first rows ms", "all images ms",
                "worst beat late ms", "rows", "pictures");
    for (int r = 0; r < rounds; ++r) {
        const Round round = browse(folder);
        std::printf("%6d %16.1f %16.1f %18.1f %8d %9d\n", r + 1, round.firstRowsMs, round.allRowsMs,
                    round.worstBeatLateMs, round.rows, round.pictures);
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
