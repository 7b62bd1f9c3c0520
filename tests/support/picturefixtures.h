// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// Pictures that are costly to decode, made small on disk: a progressive JPEG
// of thousands of scans, each of which makes the decoder go over every block
// of the picture again, and a picture of millions of pixels of one colour.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>

namespace corvanta::test {

namespace detail {

// Writes the bits of entropy-coded JPEG data, most significant first, with
// a zero byte after each 0xFF byte as JPEG requires.
class JpegBits
{
public:
    explicit JpegBits(QByteArray& out) : m_out(out) {}

    void put(quint32 bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((bits >> i) & 1);
            if (++m_filled == 8) {
                m_out.append(char(m_byte));
                if (m_byte == 0xFF)
                    m_out.append('\0');
                m_byte = 0;
                m_filled = 0;
            }
        }
    }

    // Fills the last byte with one-bits.
    void finish()
    {
        while (m_filled != 0)
            put(1, 1);
    }

private:
    QByteArray& m_out;
    quint32 m_byte = 0;
    int m_filled = 0;
};

inline void jpegSegment(QByteArray& out, quint8 marker, const QByteArray& body)
{
    const int length = int(body.size()) + 2;
    out.append('\xFF');
    out.append(char(marker));
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    out.append(body);
}

} // namespace detail

// A grey progressive JPEG of side by side pixels whose first scan gives
// every block its (zero) DC value and whose `scans` further scans each go
// over every block's AC coefficients again, saying only "nothing here" in a
// few bytes. Of 4096 pixels with 4000 scans it is about 150 KB, and its
// decoding takes tens of seconds.
inline QByteArray manyScanJpeg(int side, int scans)
{
    using detail::jpegSegment;
    QByteArray out("\xFF\xD8", 2);
    QByteArray quantisation(1, '\0');
    quantisation.append(QByteArray(64, '\1'));
    jpegSegment(out, 0xDB, quantisation);
    QByteArray frame;
    frame.append('\x08');
    for (int i = 0; i < 2; ++i) {
        frame.append(char(side >> 8));
        frame.append(char(side & 0xFF));
    }
    frame.append("\x01\x01\x11\x00", 4); // one component, no subsampling
    jpegSegment(out, 0xC2, frame);
    // DC table: one code, "0", for a difference of zero.
    QByteArray dcTable("\x00\x01", 2);
    dcTable.append(QByteArray(15, '\0'));
    dcTable.append('\0');
    jpegSegment(out, 0xC4, dcTable);
    // AC table: the fifteen end-of-band runs (EOB0 to EOB14), four bits each.
    QByteArray acTable("\x10\x00\x00\x00\x0F", 5);
    acTable.append(QByteArray(12, '\0'));
    for (int r = 0; r <= 14; ++r)
        acTable.append(char(r << 4));
    jpegSegment(out, 0xC4, acTable);

    const int blocks = ((side + 7) / 8) * ((side + 7) / 8);
    jpegSegment(out, 0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6));
    {
        detail::JpegBits bits(out);
        for (int i = 0; i < blocks; ++i)
            bits.put(0, 1);
        bits.finish();
    }
    for (int scan = 0; scan < scans; ++scan) {
        jpegSegment(out, 0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6));
        detail::JpegBits bits(out);
        for (int left = blocks; left > 0;) {
            const int run = std::min(left, 32767);
            int r = 0;
            while ((2 << r) <= run)
                ++r;
            bits.put(quint32(r), 4);
            if (r > 0)
                bits.put(quint32(run - (1 << r)), r);
            left -= run;
        }
        bits.finish();
    }
    out.append("\xFF\xD9", 2);
    return out;
}

// The slow JPEG above of 4096 by 4096 pixels, written to path.
inline bool writeManyScanJpeg(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = manyScanJpeg(4096, 4000);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A white PNG of width by height pixels, one bit a pixel: 8000 by 8000
// pixels are a few kilobytes on disk.
inline bool writeHugePng(const QString& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    if (picture.isNull())
        return false;
    picture.fill(1);
    return picture.save(path, "PNG");
}

} // namespace corvanta::test
