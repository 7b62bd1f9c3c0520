// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "pictures/limitedpicture.h"

#include <QElapsedTimer>
#include <algorithm>
#include <mutex>

namespace corvanta {

namespace {

// The decoder gets the file this many bytes at a time.
constexpr qint64 kSliceBytes = 128;

qint64 nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

void limitPictureMemory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QImageReader::setAllocationLimit(int(kMostDecodedPixels * 4 / (1024 * 1024)));
    });
}

bool pictureSizeAllowed(const QSize& size, const QByteArray& format)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    // Only JPEG decodes fewer pixels for a smaller picture (an eighth of
    // each side at the least); every other kind decodes them all first.
    const bool scalesWhileDecoding = format == "jpeg";
    return pixels <= kMostPixels && (scalesWhileDecoding || pixels <= kMostDecodedPixels);
}

LimitedPictureFile::LimitedPictureFile(const QString& path, int mostMs, std::function<bool()> stop)
    : m_file(path), m_mostMs(mostMs), m_stop(std::move(stop))
{
}

LimitedPictureFile::LimitedPictureFile(int fd, int mostMs, std::function<bool()> stop)
    : m_fd(fd), m_mostMs(mostMs), m_stop(std::move(stop))
{
}

LimitedPictureFile::~LimitedPictureFile()
{
    if (isOpen())
        close();
}

bool LimitedPictureFile::open(OpenMode mode)
{
    const bool opened = m_fd >= 0
                            ? m_file.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                            : m_file.open(QIODevice::ReadOnly);
    if (!opened || !m_file.seek(0))
        return false;
    // Only the JPEG and GIF readers take a short read as "more later"; the
    // PNG reader of Qt 6.4 would write the rest of its buffer over the
    // start, so every other kind gets whole reads.
    const QByteArray magic = m_file.peek(4);
    m_sliced = magic.startsWith("\xff\xd8") || magic.startsWith("GIF8");
    m_startedMs = nowMs();
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

void LimitedPictureFile::close()
{
    QIODevice::close();
    m_file.close();
}

qint64 LimitedPictureFile::size() const
{
    return m_file.size();
}

bool LimitedPictureFile::seek(qint64 pos)
{
    return QIODevice::seek(pos) && m_file.seek(pos);
}

bool LimitedPictureFile::giveUp()
{
    if (m_cut)
        return true;
    if (m_stop && m_stop()) {
        m_cut = m_stopped = true;
    } else if (nowMs() - m_startedMs > m_mostMs) {
        m_cut = true;
    }
    return m_cut;
}

qint64 LimitedPictureFile::readData(char* data, qint64 maxSize)
{
    if (giveUp())
        return -1;
    // No more than the file's size: a kernel's file (/proc) says it is
    // empty and reads without end.
    const qint64 left = m_file.size() - m_file.pos();
    if (left <= 0)
        return 0;
    return m_file.read(data, std::min({maxSize, m_sliced ? kSliceBytes : maxSize, left}));
}

} // namespace corvanta
