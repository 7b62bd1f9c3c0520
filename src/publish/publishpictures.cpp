// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "publish/publishpictures.h"

#include "pictures/limitedpicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace corvanta {

namespace {

// The formats a picture may keep when re-encoded at its new size; others
// (GIF, which Qt cannot write, and the rare ones) become WebP.
QByteArray writableOwnFormat(const QByteArray& format)
{
    // "jpg" and "jpeg" both become "jpeg". Any other format gives "", and its picture is
    // re-encoded in another format.
    if (format == "jpeg" || format == "jpg")
        return "jpeg";
    if (format == "png")
        return "png";
    return {};
}

QString extensionOf(const QByteArray& format)
{
    // "jpeg" gives ".jpg". Every other format gives its own name, so "png" gives ".png" and "webp"
    // gives ".webp".
    return format == "jpeg" ? QStringLiteral(".jpg") : u'.' + QString::fromLatin1(format);
}

PictureResult refused(PublishNote::Kind why, const QString& detail = {})
{
    PictureResult result;
    result.kind = PictureResult::Kind::Refused;
    result.note = why;
    result.detail = detail;
    return result;
}

// `result` arrives filled by the caller. On success its name is the first part's, which is the @1x
// file of a pair.
PictureResult placed(PictureResult result, const QString& stem, const QString& extension,
                     QVector<ContentPart> parts, const QString& into, PublishJournal& journal)
{
    const PlacedContent content = placeContent(into, stem, extension, std::move(parts), journal);
    if (!content.ok) {
        result.kind = PictureResult::Kind::Failed;
        result.error = content.error;
        return result;
    }
    result.files = content.files;
    result.name = content.files.first().name;
    result.bytesWritten = content.bytesWritten;
    return result;
}

} // namespace

// A box side of 0 or less puts no limit on that side, and the scale never goes above 1. For
// example, 4000x3000 in an 800x800 box scales by 0.2 to 800x600.
QSize fittedSize(const QSize& size, const QSize& box)
{
    if (size.isEmpty())
        return size;
    double scale = 1.0;
    if (box.width() > 0)
        scale = std::min(scale, double(box.width()) / size.width());
    if (box.height() > 0)
        scale = std::min(scale, double(box.height()) / size.height());
    if (scale >= 1.0)
        return size;
    // Each side keeps at least one pixel. For example, 10000x1 in a 100x100 box gives 100x1 rather
    // than 100x0.
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

// Gives "" when no writer for `format` exists or the write fails. A quality of -1 leaves the
// writer's default.
QByteArray encodeImage(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

PictureResult publishPicture(const PictureJob& job, const QString& into, PublishJournal& journal,
                             const std::function<bool()>& stop,
                             const std::function<void(const QString&)>& reading)
{
    using Kind = PictureResult::Kind;
    using Note = PublishNote::Kind;
    const SourceFile source(job.source);
    // A refused source is turned away before `reading` is called or anything is decoded.
    if (const std::optional<Note> why = source.refusal())
        return refused(*why, source.detail());
    if (reading)
        reading(job.source);
    limitPictureMemory();
    LimitedPictureFile file(source.fd(), kMostPictureReadMs, stop);
    if (!file.open(QIODevice::ReadOnly))
        return refused(Note::Unreadable);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Stopped when the caller's stop asked for it. Otherwise the read ran out of its time limit,
    // which gives TooSlow.
    const auto cutShort = [&]() -> PictureResult {
        if (file.stopped()) {
            PictureResult result;
            result.kind = Kind::Stopped;
            return result;
        }
        return refused(Note::TooSlow);
    };
    if (!reader.canRead())
        return file.cut() ? cutShort() : refused(Note::NotAPicture);
    const QByteArray format = reader.format();
    const QSize stored = reader.size();
    if (file.cut())
        return cutShort();
    if (stored.isEmpty())
        return refused(Note::NotAPicture);
    // The stored size is checked against the pixel limits before anything is decoded.
    if (!pictureSizeAllowed(stored, format))
        return refused(Note::TooBig,
                       QStringLiteral("%1 x %2").arg(stored.width()).arg(stored.height()));

    PictureResult result;
    result.sourceBytes = source.size();
    const auto copyAsItIs = [&](Kind kind) {
        result.kind = kind;
        ContentPart part;
        part.sourceFd = source.fd();
        part.sourceSize = source.size();
        // The file is checked both before and after the copy. A change at either point turns a
        // successful placement into a Changed refusal, while a failure is returned as it is.
        const bool wasUnchanged = source.unchanged();
        PictureResult done = placed(result, job.stem, extensionOf(format), {part}, into, journal);
        if (done.kind != Kind::Failed && (!wasUnchanged || !source.unchanged()))
            return refused(Note::Changed);
        return done;
    };

    // Any image count other than one, including 0 when the count is unknown, is copied as it is.
    if (reader.supportsAnimation() && reader.imageCount() != 1) {
        if (file.cut())
            return cutShort();
        result.size = stored;
        return copyAsItIs(Kind::Animated);
    }

    // The page shows the picture turned as its EXIF orientation says, so
    // the box applies to it turned; the reader scales before it turns.
    reader.setAutoTransform(true);
    // For example, a stored 4000x3000 picture turned a quarter is shown 3000x4000. A box of
    // 800x800 gives a single size of 600x800, and the decode asks for 1600x1200 in the stored
    // orientation.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = turned ? stored.transposed() : stored;
    const QSize single = fittedSize(shown, job.box);
    // A double-density copy only where the picture has the pixels for it.
    const QSize twice = single * 2;
    // For example, shown 1000x750 in an 800x800 box gives a single size of 800x600. Twice that,
    // 1600x1200, exceeds the source, so no pair is made.
    const bool doubleDensity =
        single != shown && twice.width() <= shown.width() && twice.height() <= shown.height();
    const QSize decoded = doubleDensity ? twice : single;
    if (decoded != shown)
        reader.setScaledSize(turned ? decoded.transposed() : decoded);
    QImage large = reader.read();
    // A decoder whose file was cut short may still give what it had read.
    if (file.cut())
        return cutShort();
    if (large.isNull())
        return refused(Note::NotAPicture);
    // What was read is what the file held from start to end.
    if (!source.unchanged())
        return refused(Note::Changed);
    // The decoder may ignore the scaled size, so the result is brought to the exact size here.
    if (large.size() != decoded)
        large = large.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    result.size = single;
    QImage small = doubleDensity
                       ? large.scaled(single, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : std::move(large);

    // The smaller of WebP and the picture's own format: its own file where
    // nothing changed, its format re-encoded where it was scaled.
    QByteArray webp = encodeImage(small, "webp", job.quality);
    // Neither scaled nor turned. The own format is then not re-encoded, and the source file
    // competes with the WebP by its size on disk.
    const bool unchanged = single == stored && !turned;
    const QByteArray own = writableOwnFormat(format);
    QByteArray ownBytes;
    if (!unchanged && !own.isEmpty())
        ownBytes = encodeImage(small, own.constData(), own == "jpeg" ? job.quality : -1);
    // The source is kept when it is no larger than the WebP, or when no WebP was made.
    if (unchanged && !doubleDensity && (webp.isEmpty() || result.sourceBytes <= webp.size()))
        return copyAsItIs(Kind::Kept);
    QByteArray chosenFormat = "webp";
    QByteArray bytes = webp;
    // The own format is chosen only when it is strictly smaller than the WebP.
    if (!ownBytes.isEmpty() && (bytes.isEmpty() || ownBytes.size() < bytes.size())) {
        chosenFormat = own;
        bytes = ownBytes;
    }
    if (bytes.isEmpty()) {
        // No WebP writer (Qt's image format plugins are missing) and a
        // format Qt cannot write: PNG, which Qt always writes.
        chosenFormat = "png";
        bytes = encodeImage(small, "png", -1);
    }
    const QString cannotEncode =
        QFileInfo(job.source).fileName() + QStringLiteral(": ") +
        QCoreApplication::translate("Publish", "the picture could not be encoded");
    if (bytes.isEmpty()) {
        result.kind = Kind::Failed;
        result.error = cannotEncode;
        return result;
    }
    small = QImage();
    ContentPart first;
    first.bytes = std::move(bytes);
    QVector<ContentPart> parts;
    if (doubleDensity) {
        ContentPart second;
        second.bytes =
            encodeImage(large, chosenFormat.constData(), chosenFormat == "png" ? -1 : job.quality);
        large = QImage();
        if (second.bytes.isEmpty()) {
            result.kind = Kind::Failed;
            result.error = cannotEncode;
            return result;
        }
        first.density = QStringLiteral("@1x");
        second.density = QStringLiteral("@2x");
        parts << first << second;
        result.doubleDensity = true;
    } else {
        parts << first;
    }
    result.kind = Kind::Made;
    return placed(result, job.stem, extensionOf(chosenFormat), parts, into, journal);
}

} // namespace corvanta
