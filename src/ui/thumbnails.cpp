#include "thumbnails.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRunnable>
#include <climits>

namespace corvanta {

namespace {

// Larger pictures are not opened at all: their decoding alone could take
// hundreds of megabytes.
constexpr qint64 kMostPixels = 64LL * 1024 * 1024;

} // namespace

QImage readScaledImage(const QString& path, QSize size, bool square)
{
    // Only plain files: a named pipe or a device would hold the reader for
    // ever.
    if (size.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() || qint64(full.width()) * full.height() > kMostPixels)
        return {};
    QSize scaled = full;
    if (full.width() > size.width() || full.height() > size.height())
        scaled = full.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // The decoder scales as it reads where it can (JPEG), which is far
    // cheaper than reading the whole picture and scaling it afterwards.
    reader.setScaledSize(scaled);
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    if (picture.size() != scaled)
        picture = picture.scaled(scaled, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!square)
        return picture;
    QImage centred(size, QImage::Format_ARGB32_Premultiplied);
    centred.fill(Qt::transparent);
    QPainter painter(&centred);
    painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2,
                      picture);
    return centred;
}

ThumbnailLoader::ThumbnailLoader(QSize size, QObject* parent) : QObject(parent), m_size(size)
{
    // One reader: the window's thread keeps the other core, and reading one
    // file at a time keeps the disk's head in one place.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(2000);
}

ThumbnailLoader::~ThumbnailLoader()
{
    forgetRequests();
    m_pool.waitForDone();
}

void ThumbnailLoader::request(const QString& path, const QString& name)
{
    const quint64 round = m_round.load();
    const QSize size = m_size;
    auto* task = QRunnable::create([this, round, path, name, size] {
        if (m_round.load() != round)
            return;
        const QImage picture = readScaledImage(path, size, true);
        // The loader waits for its tasks before it goes, so it is there
        // while one runs; the queued call is dropped if it has gone since.
        QMetaObject::invokeMethod(
            this,
            [this, round, name, picture] {
                if (m_round.load() == round)
                    emit ready(name, picture);
            },
            Qt::QueuedConnection);
    });
    // The latest request first: the rows shown now before those scrolled
    // past.
    if (m_priority == INT_MAX)
        m_priority = 0;
    m_pool.start(task, ++m_priority);
}

void ThumbnailLoader::forgetRequests()
{
    ++m_round;
    m_pool.clear();
}

} // namespace corvanta
