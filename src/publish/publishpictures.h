// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "publish/publishfolder.h"
#include "publish/publishreport.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace corvanta {

// One picture to publish: where it is read from, the stem of the names it
// gets in the folder and the box the page shows it in.
struct PictureJob
{
    QString source;   // the picture's file
    QString stem;     // the start of its published names
    QString suffix;   // the source's extension with its dot (".JPG"), or ""
    QSize box;        // the animation's size in pixels; a side <= 0 is not limited
    int quality = 95; // WebP quality
};

// What became of one picture.
struct PictureResult
{
    enum class Kind {
        Made,     // scaled and/or encoded for the page
        Kept,     // its own file was the smallest: copied as it is
        Animated, // an animated picture, copied as it is
        Refused,  // not published: `note` says why
        Stopped,  // the publication was cancelled while it was read
        Failed,   // could not be written (error says why)
    };
    Kind kind = Kind::Failed;
    QString name;                 // the name the page uses for it (Made, Kept, Animated)
    QVector<PublishedFile> files; // the files it has in the folder
    bool doubleDensity = false;   // a copy at twice the size was written too
    QSize size;                   // the picture's size as the page shows it (Made, Kept)
    qint64 bytesWritten = 0;
    qint64 sourceBytes = 0;
    PublishNote::Kind note = PublishNote::Kind::Missing; // why it was refused
    QString detail;                                      // ... and what more there is to say
    QString error;
};

// The size a picture of `size` gets in `box`: scaled down, never up, to fit
// inside it with its shape kept; a side of the box <= 0 sets no limit.
QSize fittedSize(const QSize& size, const QSize& box);

// Encodes `image` as `format` ("webp", "jpeg", "png") at `quality`; empty on
// failure.
QByteArray encodeImage(const QImage& image, const char* format, int quality);

// Reads, scales and encodes the picture of `job` and puts the result into
// the folder `into` under names made from its content (STEM-HASH.EXT, or
// STEM-HASH@1x.EXT and STEM-HASH@2x.EXT with a double-density copy). The
// picture is read under the file list's limits of pixels and time, and
// stops when `stop` says so. Safe to run on several threads at once; holds
// at most the picture at twice the box's size (or at its own size where the
// box sets no limit) in memory.
// `reading`, when given, hears of the file once it is open.
PictureResult publishPicture(const PictureJob& job, const QString& into, PublishJournal& journal,
                             const std::function<bool()>& stop,
                             const std::function<void(const QString&)>& reading = {});

} // namespace corvanta
