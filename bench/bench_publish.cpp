// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Publishing camera-sized pictures for a 320x200 animation: bytes of the
// published folder against the sources, time per picture against cwebp
// (libwebp's own encoder, from Debian's webp) making the same two sizes at
// the same quality on the same pictures with every core, the quality
// (butteraugli distance and SSIM of the page copy against the source
// scaled to the same size), and peak memory for each count of pictures.
//
//   bench_publish [COUNT...]     default 10 100 1000
//   CORVANTA_BENCH_MAX=N         leave out counts above N
//
// The pictures are 4000x3000 JPEGs of gradients and grain (see
// tests/publish/publishfixture.h). Making each takes a second, so 20 are
// made and the others are hard links to them under names of their own:
// every name is a picture of its own to the publisher.

#include "benchutil.h"
#include "publish/publish.h"
#include "publish/publishpictures.h"
#include "publish/publishwords.h"
#include "publishfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace corvanta;

namespace {

const QSize kCamera(4000, 3000);
const QSize kBox(320, 200);
constexpr int kDistinct = 20;

QString sourcesFolder()
{
    return qEnvironmentVariable("CORVANTA_BENCH_PUBLISH_SOURCES");
}

QString sourceName(int i)
{
    return QStringLiteral("camera %1.jpg").arg(i, 4, 10, QLatin1Char('0'));
}

bool makeSources(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(sourceName(i));
        if (i < kDistinct) {
            if (!corvanta::test::writePhoto(path, kCamera, quint32(i + 1), 92))
                return false;
        } else if (::link(QFile::encodeName(QDir(folder).filePath(sourceName(i % kDistinct))).constData(),
                          QFile::encodeName(path).constData()) != 0) {
            return false;
        }
    }
    return true;
}

// Runs every command with as many at once as there are cores; the wall
// time in milliseconds, or -1 when one failed.
double runAll(const QString& program, const QList<QStringList>& commands)
{
    QElapsedTimer timer;
    timer.start();
    const int lanes = std::max(1, QThread::idealThreadCount());
    QList<QProcess*> running;
    int next = 0;
    bool ok = true;
    while (next < commands.size() || !running.isEmpty()) {
        while (running.size() < lanes && next < commands.size()) {
            auto* process = new QProcess;
            process->start(program, commands[next++]);
            running << process;
        }
        QProcess* first = running.takeFirst();
        first->waitForFinished(-1);
        ok = ok && first->exitStatus() == QProcess::NormalExit && first->exitCode() == 0;
        delete first;
    }
    return ok ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

// Butteraugli's distance and SSIM of the page copy against the source
// scaled to its size, as the publisher scales it (the decoder's scaling to
// twice the size, then smooth scaling).
void measureQuality(const QString& source, const QString& published, const QString& work)
{
    QImage copy(published);
    QImageReader reader(source);
    reader.setScaledSize(copy.size() * 2);
    const QImage reference =
        reader.read().scaled(copy.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString a = QDir(work).filePath(QStringLiteral("reference.png"));
    const QString b = QDir(work).filePath(QStringLiteral("published.png"));
    if (!reference.save(a) || !copy.save(b)) {
        std::printf("  quality: cannot write the comparison pictures\n");
        return;
    }
    const QString keep = qEnvironmentVariable("CORVANTA_BENCH_KEEP");
    if (!keep.isEmpty())
        QFile::copy(a, QDir(keep).filePath(QFileInfo(published).completeBaseName() + QStringLiteral(".png")));
    QProcess butteraugli;
    butteraugli.start(QStringLiteral("butteraugli"), {a, b});
    butteraugli.waitForFinished(-1);
    QProcess ssim;
    ssim.setProcessChannelMode(QProcess::MergedChannels);
    // Debian's pyssim still asks NumPy for numpy.float, which NumPy has
    // dropped: it is given back as the float it stood for.
    ssim.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, runpy, numpy; numpy.float = float; "
                               "sys.argv = ['pyssim'] + sys.argv[1:]; "
                               "runpy.run_module('ssim', run_name='__main__')"),
                a, b});
    ssim.waitForFinished(-1);
    std::printf("  %s: %dx%d at quality %d, butteraugli %s, SSIM %s\n",
                qPrintable(QFileInfo(published).fileName()), copy.width(), copy.height(),
                kPublishWebpQuality,
                qPrintable(QString::fromUtf8(butteraugli.readAllStandardOutput()).trimmed()),
                qPrintable(QString::fromUtf8(ssim.readAllStandardOutput()).trimmed()));
}

int child(int count)
{
    const QString sources = sourcesFolder();
    QTemporaryDir work;
    AnimationSettings settings;
    settings.width = QString::number(kBox.width());
    settings.height = QString::number(kBox.height());
    QVector<ImageEntry> rows;
    qint64 sourceBytes = 0;
    for (int i = 0; i < count; ++i) {
        rows.append({sourceName(i), QString(), QString(), QString(), QString()});
        sourceBytes += QFileInfo(QDir(sources).filePath(sourceName(i))).size();
    }
    PublishRequest request;
    request.animation = Animation(settings, rows);
    request.recordPath = QDir(sources).filePath(QStringLiteral("bench.kva"));
    request.folder = work.filePath(QStringLiteral("site"));

    QElapsedTimer timer;
    timer.start();
    const PublishReport report = publishAnimation(request);
    const double publishMs = double(timer.nsecsElapsed()) / 1e6;
    const long peakKb = bench::statusKb("VmHWM");
    if (!report.ok) {
        std::printf("%d pictures: failed: %s\n", count, qPrintable(publishFailureText(report)));
        return 1;
    }

    // cwebp makes the same two copies of each picture at the same quality.
    const QSize single = fittedSize(kCamera, kBox);
    QList<QStringList> commands;
    for (int i = 0; i < count; ++i) {
        const QString in = QDir(sources).filePath(sourceName(i));
        for (const QSize& size : {single, single * 2})
            commands << QStringList{QStringLiteral("-quiet"), QStringLiteral("-q"),
                                    QString::number(kPublishWebpQuality),
                                    QStringLiteral("-resize"), QString::number(size.width()),
                                    QString::number(size.height()), in, QStringLiteral("-o"),
                                    work.filePath(QStringLiteral("cwebp-%1-%2.webp")
                                                      .arg(i)
                                                      .arg(size.width()))};
    }
    const double cwebpMs = runAll(QStringLiteral("cwebp"), commands);

    std::printf("%d pictures of %dx%d for %dx%d (%d cores):\n", count, kCamera.width(),
                kCamera.height(), kBox.width(), kBox.height(), QThread::idealThreadCount());
    std::printf("  bytes: published %lld of %lld source = %.4f\n",
                static_cast<long long>(report.bytesWritten), static_cast<long long>(sourceBytes),
                double(report.bytesWritten) / double(sourceBytes));
    std::printf("  time per picture: publish %.1f ms, cwebp %.1f ms, ratio %.2f\n",
                publishMs / count, cwebpMs / count, cwebpMs > 0 ? publishMs / cwebpMs : -1.0);
    std::printf("  peak memory (VmHWM): %ld kB\n", peakKb);
    if (count <= 10) {
        for (int i = 0; i < std::min(count, 3); ++i) {
            // Published under its stem, a hash of its content and "@1x".
            const QString stem = QFileInfo(sourceName(i)).completeBaseName();
            const QStringList published = QDir(request.folder).entryList(
                {stem + QStringLiteral("-*@1x.webp")}, QDir::Files);
            measureQuality(QDir(sources).filePath(sourceName(i)),
                           QDir(request.folder).filePath(published.value(0)), work.path());
        }
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(std::atoi(argv[2]));

    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << std::atoi(argv[i]);
    if (counts.isEmpty())
        counts = {10, 100, 1000};
    const int most = qEnvironmentVariableIsSet("CORVANTA_BENCH_MAX")
                         ? qEnvironmentVariableIntValue("CORVANTA_BENCH_MAX")
                         : 1 << 30;
    counts.removeIf([most](int count) { return count > most || count <= 0; });
    if (counts.isEmpty())
        return 0;
    if (QStandardPaths::findExecutable(QStringLiteral("cwebp")).isEmpty())
        std::printf("cwebp is not installed (Debian webp): its column reads -1\n");

    QTemporaryDir sources;
    QElapsedTimer timer;
    timer.start();
    if (!makeSources(sources.path(), *std::max_element(counts.begin(), counts.end()))) {
        std::printf("cannot make the pictures\n");
        return 1;
    }
    std::printf("made the pictures in %.1f s\n", double(timer.elapsed()) / 1000);
    std::fflush(stdout);
    qputenv("CORVANTA_BENCH_PUBLISH_SOURCES", QFile::encodeName(sources.path()));
    bool ok = true;
    for (int count : counts)
        ok = bench::runChild(argv[0], QByteArray::number(count).constData()) && ok;
    return ok ? 0 : 1;
}
