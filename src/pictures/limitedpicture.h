// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace corvanta {

// Kinds of picture that decode every pixel before they are scaled down
// (PNG, GIF) are decoded only up to this many pixels: 64 MB at four bytes a
// pixel. Larger ones would hold their reader for seconds and take hundreds
// of megabytes.
inline constexpr qint64 kMostDecodedPixels = 4096LL * 4096;
// Kinds that scale while they decode (JPEG decodes an eighth of each side
// for a small picture) may be larger, up to this many pixels.
inline constexpr qint64 kMostPixels = 64LL * 1024 * 1024;
// How long one picture may take to read.
inline constexpr int kMostPictureReadMs = 2000;

// Sets the most memory a decoder may ask for one picture (what the most
// decoded pixels take), for the whole process. QImageReader then refuses
// larger pictures itself, also where a file's header tells one size and its
// data another. Call before any reading thread runs; later calls do
// nothing.
void limitPictureMemory();

// Whether a picture of `size` in `format` (as QImageReader names it) may be
// decoded at all under the limits above.
bool pictureSizeAllowed(const QSize& size, const QByteArray& format);

// A picture file handed to its decoder until the reading must give up (it
// took too long, or `stop` says so): then the file seems to end, which every
// decoder takes as the end of its data. JPEG and GIF files are handed over
// in small slices, so their reading ends within a small piece of the file:
// a progressive JPEG can spend a second on a few kilobytes of scans. Never
// more than the file's size is read.
class LimitedPictureFile : public QIODevice
{
public:
    // Reads the file at `path`.
    LimitedPictureFile(const QString& path, int mostMs, std::function<bool()> stop = {});
    // Reads the open file `fd`, which stays the caller's.
    LimitedPictureFile(int fd, int mostMs, std::function<bool()> stop = {});
    ~LimitedPictureFile() override;

    bool open(OpenMode mode) override;
    void close() override;
    qint64 size() const override;
    bool seek(qint64 pos) override;
    bool isSequential() const override { return false; }

    // Whether the reading was cut short, by time or by `stop`.
    bool cut() const { return m_cut; }
    // Whether it was cut because `stop` said so.
    bool stopped() const { return m_stopped; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool giveUp();

    QFile m_file;
    int m_fd = -1;
    int m_mostMs;
    std::function<bool()> m_stop;
    qint64 m_startedMs = 0;
    bool m_cut = false;
    bool m_stopped = false;
    bool m_sliced = false;
};

} // namespace corvanta
