#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>

namespace corvanta {

// A picture of the image file at path, scaled down (never up) to fit size
// and centred on a clear square of that size when `square`; a null image
// when the file cannot be read as an image or is too big to read safely.
// Safe on any thread.
QImage readScaledImage(const QString& path, QSize size, bool square);

// Reads small pictures of image files away from the window's thread, the
// latest asked for first, and hands each back with ready() on the thread
// that owns the loader. forgetRequests() drops every request not yet
// served, so that a folder left behind costs nothing more.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailLoader(QSize size, QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    void request(const QString& path, const QString& name);
    void forgetRequests();

signals:
    // The picture of the file `name` asked for at path; null when it could
    // not be read.
    void ready(const QString& name, const QImage& picture);

private:
    QSize m_size;
    QThreadPool m_pool;
    // Requests carry the round they were made in; those of an earlier round
    // are dropped when they come to be served.
    std::atomic<quint64> m_round{0};
    int m_priority = 0;
};

} // namespace corvanta
