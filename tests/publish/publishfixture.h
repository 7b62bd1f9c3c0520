// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// Pictures for the publishing tests and benchmark: photographs as a camera
// makes them are mostly smooth with fine grain, so these are gradients with
// noise over them, which encoders cannot make much smaller than they are.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSize>
#include <QString>

namespace corvanta::test {

// A picture of `size` pixels: two crossing gradients tinted by `seed`, with
// grain of +-`grain` levels on every channel.
inline QImage photoLikeImage(const QSize& size, quint32 seed, int grain = 12)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int tint = int(seed % 97);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(2 * grain + 1)) - grain;
            const int r = 255 * x / std::max(1, size.width() - 1) + noise;
            const int g = 255 * y / std::max(1, size.height() - 1) + noise;
            const int b = tint + 158 * (x + y) / std::max(1, size.width() + size.height()) + noise;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// Saves such a picture; the format follows the name's extension.
inline bool writePhoto(const QString& path, const QSize& size, quint32 seed, int quality = 92)
{
    return photoLikeImage(size, seed).save(path, nullptr, quality);
}

// A GIF of two 2x2 frames (red, then blue) shown a tenth of a second each,
// looping: the smallest animated picture, written by hand since Qt writes no
// GIF.
inline QByteArray animatedGif()
{
    QByteArray gif("GIF89a");
    gif += QByteArray::fromHex("02000200"
                               "80"
                               "0000"); // 2x2, global table of 2 colours
    gif += QByteArray::fromHex("ff0000"
                               "0000ff");
    gif += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" +
           QByteArray::fromHex("03010000"
                               "00");
    for (int colour = 0; colour < 2; ++colour) {
        gif += QByteArray::fromHex("21f904"
                                   "00"
                                   "0a00"
                                   "00"
                                   "00"); // 10/100 s
        gif += QByteArray::fromHex("2c"
                                   "00000000"
                                   "02000200"
                                   "00");
        // LZW, minimum code size 2: clear, four pixels of `colour`, end.
        gif += colour == 0 ? QByteArray::fromHex("02"
                                                 "03"
                                                 "84a100"
                                                 "00")
                           : QByteArray::fromHex("02"
                                                 "03"
                                                 "8ca300"
                                                 "00");
    }
    gif += ';';
    return gif;
}

// A progressive JPEG of a flat `size` picture whose last scan is repeated
// `repeats` more times: each repeat is a few bytes, but makes the decoder
// pass over every block of the picture once more, so a small file keeps a
// reader busy for minutes.
inline QByteArray scanBombJpeg(const QSize& size, int repeats)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(120, 130, 140));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        return {};
    const QByteArray endOfImage("\xff\xd9", 2);
    const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xff\xda", 2));
    const qsizetype end = bytes.lastIndexOf(endOfImage);
    const QByteArray scan = bytes.mid(lastScan, end - lastScan);
    QByteArray bomb = bytes.left(end);
    bomb.reserve(bomb.size() + scan.size() * repeats + 2);
    for (int i = 0; i < repeats; ++i)
        bomb += scan;
    return bomb + endOfImage;
}

// The bytes of a Sun audio file of a moment of silence.
inline QByteArray sunAudio()
{
    QByteArray au(".snd");
    au += QByteArray::fromHex("00000018"
                              "00000008"
                              "00000001"
                              "00001f40"
                              "00000001");
    au += QByteArray(8, '\x7f');
    return au;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace corvanta::test
