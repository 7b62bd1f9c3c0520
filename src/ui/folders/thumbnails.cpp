// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/thumbnails.h"

#include "pictures/limitedpicture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTA_LEAK_CHECK 1
#endif
#endif
#ifdef CORVANTA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace corvanta {

namespace {

// How long a loader that goes waits for its reading to stop.
constexpr int kMostStopWaitMs = 250;

// The threads of readings that loaders left running when they went. They
// are joined as the process ends, before Qt's clean-up at exit unloads the
// image plugins they may still be running in; the program itself ends
// without waiting for them (endProcess()). Never freed: the clean-up at exit
// must not take them away.
std::mutex g_leftBehindMutex;
std::vector<std::thread>* g_leftBehind = nullptr;
std::atomic<bool> g_leftReadingBehind{false};

void joinLeftBehind()
{
    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> lock(g_leftBehindMutex);
        threads.swap(*g_leftBehind);
    }
    for (std::thread& thread : threads)
        thread.join();
}

// Keeps thread, whose reading did not stop in time, to be joined at exit.
void leaveBehind(std::thread thread)
{
    const std::lock_guard<std::mutex> lock(g_leftBehindMutex);
    if (!g_leftBehind) {
        g_leftBehind = new std::vector<std::thread>;
        // Registered after the image plugins were loaded, so it runs before
        // they are unloaded.
        std::atexit(joinLeftBehind);
    }
    g_leftBehind->push_back(std::move(thread));
    g_leftReadingBehind = true;
}

PictureRead failed(PictureRead::Outcome outcome, QSize fullSize = {})
{
    PictureRead read;
    read.outcome = outcome;
    read.fullSize = fullSize;
    return read;
}

} // namespace

QString pictureSizeText(QSize size)
{
    return QCoreApplication::translate("corvanta::Thumbnails", "%1 x %2")
        .arg(size.width())
        .arg(size.height());
}

QImage placeholderPicture(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int inset = std::max(1, std::min(size.width(), size.height()) / 8);
    painter.setPen(QColor(150, 150, 150));
    painter.setBrush(QColor(232, 232, 232));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(inset, inset, -inset - 1, -inset - 1));
    return picture;
}

PictureRead readScaledImage(const QString& path, QSize size, bool square, int mostMs,
                            const std::function<bool()>& stop)
{
    using Outcome = PictureRead::Outcome;
    // Only plain files: a named pipe or a device would hold the reader for
    // ever.
    if (size.isEmpty() || !QFileInfo(path).isFile())
        return {};
    LimitedPictureFile file(path, mostMs, stop);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (file.cut())
        return failed(Outcome::TooSlow, full.isValid() ? full : QSize());
    if (!full.isValid() || full.isEmpty())
        return {};
    if (!pictureSizeAllowed(full, reader.format()))
        return failed(Outcome::TooBig, full);

    QSize scaled = full;
    if (full.width() > size.width() || full.height() > size.height())
        scaled = full.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(scaled);
    QImage picture = reader.read();
    // A decoder whose file was cut short may still give what it had read.
    if (file.cut())
        return failed(Outcome::TooSlow, full);
    if (picture.isNull())
        return failed(Outcome::Unreadable, full);
    if (picture.size() != scaled)
        picture = picture.scaled(scaled, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PictureRead read;
    read.outcome = Outcome::Shown;
    read.fullSize = full;
    if (!square) {
        read.picture = picture;
        return read;
    }
    QImage centred(size, QImage::Format_ARGB32_Premultiplied);
    centred.fill(Qt::transparent);
    QPainter painter(&centred);
    painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2,
                      picture);
    painter.end();
    read.picture = centred;
    return read;
}

// What a loader shares with its reading thread. The thread holds it too, so
// that it outlives a loader that went without waiting for the thread.
struct ThumbnailLoader::Shared
{
    struct Request
    {
        QString path;
        QString name;
        quint64 round = 0;
    };

    QSize size;
    bool square = false;

    QMutex mutex;
    QWaitCondition work;     // a request came, or the loader is going
    QWaitCondition ended;    // the thread has ended
    QList<Request> requests; // the latest last
    // The loader, while it is there; its thread hands pictures to it.
    ThumbnailLoader* owner = nullptr;
    bool serving = false; // the thread runs

    // Read without the lock by the reading under way, to know when to stop.
    std::atomic<bool> going{false};
    // Requests carry the round they were made in; those of an earlier round
    // are dropped.
    std::atomic<quint64> round{0};
};

ThumbnailLoader::ThumbnailLoader(QSize size, bool square, QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->size = size;
    m_shared->square = square;
    m_shared->owner = this;
    // The limit is the whole process's; it is set once, before any reading
    // thread runs.
    limitPictureMemory();
}

ThumbnailLoader::~ThumbnailLoader()
{
    bool ended = true;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->owner = nullptr;
        m_shared->going = true;
        m_shared->requests.clear();
        m_shared->work.wakeAll();
        // Every decoder Qt brings stops within a slice of the file; one that
        // does not is not waited for.
        const QDeadlineTimer deadline(kMostStopWaitMs);
        while (m_shared->serving && m_shared->ended.wait(&m_shared->mutex, deadline)) {
        }
        ended = !m_shared->serving;
    }
    if (m_thread.joinable()) {
        if (ended)
            m_thread.join();
        else
            leaveBehind(std::move(m_thread));
    }
}

void ThumbnailLoader::request(const QString& path, const QString& name)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->requests.append({path, name, m_shared->round.load()});
    if (!m_shared->serving) {
        if (m_thread.joinable())
            m_thread.join();
        m_shared->serving = true;
        m_thread = std::thread(&ThumbnailLoader::serve, m_shared);
    }
    m_shared->work.wakeOne();
}

void ThumbnailLoader::forgetRequests()
{
    QMutexLocker lock(&m_shared->mutex);
    ++m_shared->round;
    m_shared->requests.clear();
}

bool ThumbnailLoader::leftReadingBehind()
{
    return g_leftReadingBehind.load();
}

void ThumbnailLoader::serve(std::shared_ptr<Shared> shared)
{
    Shared& s = *shared;
    for (;;) {
        Shared::Request next;
        {
            QMutexLocker lock(&s.mutex);
            while (s.requests.isEmpty() && !s.going)
                s.work.wait(&s.mutex);
            if (s.going)
                break;
            next = s.requests.takeLast();
        }
        const auto stop = [&s, round = next.round] {
            return s.going.load() || s.round.load() != round;
        };
        if (stop())
            continue;
        const PictureRead read =
            readScaledImage(next.path, s.size, s.square, kMostPictureReadMs, stop);
        // Handed over under the lock: the loader cannot go between the look
        // at it and the posting, and what is posted to it goes with it.
        QMutexLocker lock(&s.mutex);
        if (s.owner && !stop()) {
            ThumbnailLoader* owner = s.owner;
            QMetaObject::invokeMethod(
                owner,
                [owner, name = next.name, round = next.round, read] {
                    if (owner->m_shared->round.load() == round)
                        emit owner->ready(name, read);
                },
                Qt::QueuedConnection);
        }
    }
    QMutexLocker lock(&s.mutex);
    s.serving = false;
    s.ended.wakeAll();
}

int endProcess(int status)
{
    if (!ThumbnailLoader::leftReadingBehind())
        return status;
    // The clean-up at exit would wait for the readings left behind, and
    // then unload the image plugins they ran in; everything of the user's
    // was written when the windows closed.
    std::fflush(nullptr);
#ifdef CORVANTA_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace corvanta
