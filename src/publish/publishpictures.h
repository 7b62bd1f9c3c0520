#pragma once

#include <QByteArray>
#include <QSize>
#include <QImage>
#include <QString>

namespace corvanta {

// One picture to publish: where it is read from, the name it gets in the
// folder (its stem, without extension) and the box the page shows it in.
struct PictureJob
{
    QString source;   // the picture's file
    QString stem;     // the published name without extension
    QString suffix;   // the source's extension with its dot (".JPG"), or ""
    QSize box;        // the animation's size in pixels; a side <= 0 is not limited
    int quality = 95; // WebP quality
};

// What became of one picture.
struct PictureResult
{
    enum class Kind {
        Made,       // scaled and/or encoded for the page
        Kept,       // its own file was the smallest: copied as it is
        Animated,   // an animated picture, copied as it is
        Unreadable, // not a picture Qt reads: copied as it is
        Missing,    // no such file: nothing written
        Failed,     // could not be written (error says why)
    };
    Kind kind = Kind::Failed;
    QString name;               // the name the page uses for it ("" when Missing or Failed)
    bool doubleDensity = false; // a copy at twice the size was written too
    QSize size;                 // the picture's size as the page shows it (Made, Kept)
    qint64 bytesWritten = 0;
    qint64 sourceBytes = 0;
    QString error;
};

// The size a picture of `size` gets in `box`: scaled down, never up, to fit
// inside it with its shape kept; a side of the box <= 0 sets no limit.
QSize fittedSize(const QSize& size, const QSize& box);

// Encodes `image` as `format` ("webp", "jpeg", "png") at `quality`; empty on
// failure.
QByteArray encodeImage(const QImage& image, const char* format, int quality);

// Reads, scales and encodes the picture of `job` and writes the result to
// the folder `into` under the names of its stem (STEM.EXT, or STEM@1x.EXT
// and STEM@2x.EXT with a double-density copy). Safe to run on several
// threads at once; holds at most the picture at twice the box's size (or
// at its own size where the box sets no limit) in memory.
PictureResult publishPicture(const PictureJob& job, const QString& into);

} // namespace corvanta
