// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Reading pictures that are costly to decode. Shows, in the real Image
// Properties dialog and in the file list's model, a progressive JPEG of
// 4000 scans (4096 by 4096 pixels, about 180 KB) and a grey PNG of 8000 by
// 8000 pixels (eight bits a pixel, about 60 KB), while a heartbeat timer of the
// window's thread ticks every 10 ms. Prints for each: the worst heartbeat
// delay (how long the window stood still), the time until the dialog or
// the list showed something for the file, and the peak memory of the
// process meanwhile. For the file list it also prints how long the model
// took to go while its reader was on such a picture (the program waits for
// that as it ends). Goals: the window never stands still for more than
// 100 ms, nothing waits more than about 2 s for a picture, and the model
// goes within 250 ms. Last, how soon a reading told to stop (as Publish's
// Cancel tells it) ends: goal, within 100 ms.

#include "dialogs/imgprops.h"
#include "folders/imagefolder.h"
#include "folders/thumbnails.h"
#include "model/animationmodel.h"
#include "picturefixtures.h"
#include "pictures/limitedpicture.h"
#include "quietdesktop.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

using namespace corvanta;

namespace {

// The process's peak resident memory in MB since the last reset.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// Lets the peak start again from what the process uses now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this] { m_worstMs = std::max(m_worstMs, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }
    qint64 worstMs() const { return std::max(m_worstMs, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_worstMs = 0;
};

// A grey PNG of one shade: 64 MB of pixels once decoded.
bool writeGreyPng(const QString& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_Grayscale8);
    picture.fill(QColor(200, 200, 200));
    return picture.save(path, "PNG");
}

void imageProperties(const char* what, const QString& path)
{
    bench::QuietDesktop desktop;
    ImgProps dialog(ImageEntry{}, desktop);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        std::printf("Image Properties, %s: the dialog was not shown in time\n", what);
    auto* picture = dialog.findChild<QLabel*>(QStringLiteral("RowPicture"));
    resetPeak();
    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, &dialog, [&dialog, path] { dialog.showPicture(path); });
    const bool shown = QTest::qWaitFor(
        [picture] { return !picture->pixmap().isNull() || !picture->text().isEmpty(); }, 120000);
    const qint64 shownMs = clock.elapsed();
    QTest::qWait(50);
    std::printf("Image Properties, %s: window still for %lld ms at worst; %s after %lld ms; "
                "peak %.0f MB\n",
                what, heartbeat.worstMs(),
                !shown ? "nothing shown"
                : picture->pixmap().isNull()
                    ? qPrintable(QLatin1Char('"') + picture->text() + QLatin1Char('"'))
                    : "its picture shown",
                shownMs, peakMb());
}

void fileList(const char* what, const QString& folder)
{
    resetPeak();
    auto* model = new ImageFolderModel({QStringLiteral("*.jpg")});
    model->setThumbnailSize(QSize(32, 32));
    const QModelIndex root = model->setRootPath(folder);
    if (!QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 10000))
        std::printf("File list, %s: no file listed in 10 s\n", what);
    Heartbeat heartbeat;
    QSignalSpy answered(model, &QAbstractItemModel::dataChanged);
    QElapsedTimer clock;
    clock.start();
    model->data(model->index(0, 0, root), Qt::DecorationRole);
    answered.wait(120000);
    const qint64 heldMs = clock.elapsed();
    // The next picture is under way when the model goes.
    model->data(model->index(1, 0, root), Qt::DecorationRole);
    QTest::qWait(300);
    clock.restart();
    delete model;
    const qint64 goneMs = clock.elapsed();
    std::printf("File list, %s: reader held %lld ms; window still for %lld ms at worst; "
                "model went in %lld ms while reading%s; peak %.0f MB\n",
                what, heldMs, heartbeat.worstMs(), goneMs,
                ThumbnailLoader::leftReadingBehind() ? " (and left it running)" : "", peakMb());
}

} // namespace

// Reads the picture on a thread of its own, with no time limit to speak of,
// tells it to stop after 200 ms, and prints how long it took to end.
void stopping(const char* what, const QString& path)
{
    std::atomic<bool> stop{false};
    QElapsedTimer clock;
    std::atomic<qint64> endedMs{-1};
    clock.start();
    std::thread reader([&] {
        LimitedPictureFile file(path, 600'000, [&stop] { return stop.load(); });
        if (file.open(QIODevice::ReadOnly)) {
            QImageReader picture(&file);
            picture.read();
        }
        endedMs = clock.elapsed();
    });
    QThread::msleep(200);
    const qint64 stoppedMs = clock.elapsed();
    stop = true;
    reader.join();
    std::printf("Reading stopped, %s: ended %lld ms after it was told\n", what,
                endedMs.load() - stoppedMs);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString slow = dir.filePath(QStringLiteral("slow.jpg"));
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    if (!test::writeManyScanJpeg(slow) || !test::writeManyScanJpeg(dir.filePath("slow2.jpg")) ||
        !writeGreyPng(huge, 8000, 8000)) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    std::printf("progressive JPEG of 4000 scans: %lld KB; PNG of 8000 x 8000: %lld KB\n",
                QFileInfo(slow).size() / 1024, QFileInfo(huge).size() / 1024);
    imageProperties("progressive JPEG of 4000 scans", slow);
    imageProperties("PNG of 8000 x 8000", huge);
    fileList("progressive JPEG of 4000 scans", dir.path());
    stopping("progressive JPEG of 4000 scans", slow);
    return 0;
}
