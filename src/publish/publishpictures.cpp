#include "publish/publishpictures.h"

#include "filesave/atomicsave.h"
#include "publish/publishfolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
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
    if (format == "jpeg" || format == "jpg")
        return "jpeg";
    if (format == "png")
        return "png";
    return {};
}

QString extensionOf(const QByteArray& format)
{
    return format == "jpeg" ? QStringLiteral(".jpg") : u'.' + QString::fromLatin1(format);
}

bool writeBytes(const QString& path, const QByteArray& bytes, PictureResult* result)
{
    QString error;
    if (!saveAtomically(path, bytes, &error)) {
        result->kind = PictureResult::Kind::Failed;
        result->error = QFileInfo(path).fileName() + QStringLiteral(": ") + error;
        return false;
    }
    result->bytesWritten += bytes.size();
    return true;
}

PictureResult copyAsItIs(const PictureJob& job, const QString& into, PictureResult::Kind kind,
                         const QSize& size = {})
{
    PictureResult result;
    result.sourceBytes = QFileInfo(job.source).size();
    const QString name = job.stem + job.suffix;
    qint64 bytes = 0;
    if (!copyFileSynced(job.source, into + u'/' + name, &bytes, &result.error)) {
        result.kind = PictureResult::Kind::Failed;
        return result;
    }
    result.kind = kind;
    result.name = name;
    result.size = size;
    result.bytesWritten = bytes;
    return result;
}

} // namespace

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
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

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

PictureResult publishPicture(const PictureJob& job, const QString& into)
{
    if (!QFileInfo(job.source).isFile()) {
        PictureResult result;
        result.kind = PictureResult::Kind::Missing;
        return result;
    }
    if (!isRegularFile(job.source))
        return copyAsItIs(job, into, PictureResult::Kind::Unreadable);
    QImageReader reader(job.source);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return copyAsItIs(job, into, PictureResult::Kind::Unreadable);
    const QByteArray format = reader.format();
    if (reader.supportsAnimation() && reader.imageCount() != 1)
        return copyAsItIs(job, into, PictureResult::Kind::Animated, reader.size());

    // The page shows the picture turned as its EXIF orientation says, so
    // the box applies to it turned; the reader scales before it turns.
    reader.setAutoTransform(true);
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return copyAsItIs(job, into, PictureResult::Kind::Unreadable);
    const QSize shown = turned ? stored.transposed() : stored;
    const QSize single = fittedSize(shown, job.box);
    // A double-density copy only where the picture has the pixels for it.
    const QSize twice = single * 2;
    const bool doubleDensity = single != shown && twice.width() <= shown.width() &&
                               twice.height() <= shown.height();
    const QSize decoded = doubleDensity ? twice : single;
    if (decoded != shown)
        reader.setScaledSize(turned ? decoded.transposed() : decoded);
    QImage large = reader.read();
    if (large.isNull())
        return copyAsItIs(job, into, PictureResult::Kind::Unreadable);
    if (large.size() != decoded)
        large = large.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    PictureResult result;
    result.sourceBytes = QFileInfo(job.source).size();
    result.size = single;
    QImage small = doubleDensity
                       ? large.scaled(single, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : std::move(large);

    // The smaller of WebP and the picture's own format: its own file where
    // nothing changed, its format re-encoded where it was scaled.
    QByteArray webp = encodeImage(small, "webp", job.quality);
    const bool unchanged = single == stored && !turned;
    const QByteArray own = writableOwnFormat(format);
    QByteArray ownBytes;
    if (!unchanged && !own.isEmpty())
        ownBytes = encodeImage(small, own.constData(), own == "jpeg" ? job.quality : -1);
    if (unchanged && !doubleDensity && (webp.isEmpty() || result.sourceBytes <= webp.size()))
        return copyAsItIs(job, into, PictureResult::Kind::Kept, single);
    QByteArray chosenFormat = "webp";
    QByteArray bytes = webp;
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
    if (bytes.isEmpty()) {
        result.kind = PictureResult::Kind::Failed;
        result.error = QFileInfo(job.source).fileName() +
                       QCoreApplication::translate("Publish", ": the picture could not be encoded");
        return result;
    }
    small = QImage();
    const QString extension = extensionOf(chosenFormat);
    if (doubleDensity) {
        const QByteArray sharper =
            encodeImage(large, chosenFormat.constData(),
                        chosenFormat == "png" ? -1 : job.quality);
        large = QImage();
        result.name = job.stem + QStringLiteral("@1x") + extension;
        if (sharper.isEmpty() || !writeBytes(into + u'/' + result.name, bytes, &result) ||
            !writeBytes(into + u'/' + job.stem + QStringLiteral("@2x") + extension, sharper,
                        &result)) {
            if (result.error.isEmpty())
                result.error = QFileInfo(job.source).fileName() +
                               QCoreApplication::translate("Publish", ": the picture could not be encoded");
            result.kind = PictureResult::Kind::Failed;
            result.name.clear();
            return result;
        }
        result.doubleDensity = true;
    } else {
        result.name = job.stem + extension;
        if (!writeBytes(into + u'/' + result.name, bytes, &result)) {
            result.name.clear();
            return result;
        }
    }
    result.kind = PictureResult::Kind::Made;
    return result;
}

} // namespace corvanta
