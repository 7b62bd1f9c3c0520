// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// What the rest of the program calls to write and read animation record files.
#include "recordfile/recordfile.h"

#include "filesave/atomicsave.h"
#include "locations/locations.h"
#include "model/imagecolumns.h"
#include "recordfile/recordfields.h"
#include "recordfile/recordtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <utility>

namespace corvanta {

using record::RecordField;

namespace {

// The number with a comma between each group of three digits: 1,000,000.
QString groupedNumber(qsizetype number)
{
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// The bar-joined columns of the image list and the fields that hold them.
constexpr std::pair<RecordField, ImageColumn> kColumnFields[] = {
    {RecordField::Frames, ImageColumn::Frames},
    {RecordField::Pauses, ImageColumn::Pauses},
    {RecordField::Sounds, ImageColumn::Sounds},
    {RecordField::Transitions, ImageColumn::Transitions},
    {RecordField::Urls, ImageColumn::Urls},
};

// The record of one line of bytes (without its end) in UTF-8 or
// Windows-1252; nothing when it holds a NUL byte or more rows than can be
// loaded.
std::optional<AnimationRecord> decodeLine(QByteArrayView line, QString* error, const QString& name,
                                          RecordRefusal* refusal)
{
    const QString who = name.isEmpty()
                            ? QCoreApplication::translate("RecordFile", "The record")
                            : QCoreApplication::translate("RecordFile", "\"%1\"").arg(name);
    const auto refuse = [&](RecordRefusal why, const QString& text) {
        if (error)
            *error = text;
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // A file full of zeros (a sparse file, or one whose bytes never
    // reached the disk before a crash) would otherwise load as a width of
    // millions of invisible characters.
    if (!line.isEmpty() && std::memchr(line.data(), 0, size_t(line.size())))
        return refuse(RecordRefusal::NotText,
                      QCoreApplication::translate(
                          "RecordFile", "%1 is not an animation file (it holds NUL bytes, which no "
                                        "text holds); it was not loaded.")
                          .arg(who));

    const record::DecodableLine text = record::decodableLine(line);
    const record::TextDecoder& decode = text.decode;
    QVector<QByteArrayView> rest;
    const record::FieldArray<QByteArrayView> fields = record::splitFields(text.bytes, &rest);

    // The frames column sets the number of rows; the other columns fill
    // what they have and drop any items past it. The count is known before
    // a single row is built, so a file of bars cannot take all the memory.
    const QByteArrayView frameItems = fields[RecordField::Frames];
    const qsizetype rowCount = std::count(frameItems.begin(), frameItems.end(), '|') + 1;
    if (rowCount > kMaxRecordRows)
        return refuse(RecordRefusal::TooManyRows,
                      QCoreApplication::translate("RecordFile",
                                                  "%1 holds %2 images; at most %3 can be loaded.")
                          .arg(who, groupedNumber(rowCount), groupedNumber(kMaxRecordRows)));

    AnimationRecord record;
    record.settings.width = decode(fields[RecordField::Width]);
    record.settings.height = decode(fields[RecordField::Height]);
    record.settings.frameDir = decode(fields[RecordField::FrameDir]);
    record.settings.soundDir = decode(fields[RecordField::SoundDir]);
    record.settings.loop = decode(fields[RecordField::Loop]);

    record::ColumnReader frames(frameItems, decode);
    record::ColumnReader pauses(fields[RecordField::Pauses], decode);
    record::ColumnReader sounds(fields[RecordField::Sounds], decode);
    record::ColumnReader transitions(fields[RecordField::Transitions], decode);
    record::ColumnReader urls(fields[RecordField::Urls], decode);
    record::ColumnReader alts(fields[RecordField::Alts], decode);
    // The named fields after the eleventh: the locations this program
    // knows, any other named one kept as it is, to be written back; a field
    // without a name is no field of this format and is dropped.
    QString pictureLocations, soundLocations;
    bool havePictureLocations = false, haveSoundLocations = false;
    for (const QByteArrayView field : rest) {
        const QString text = decode(field);
        const QString name = record::fieldName(text);
        if (name == record::kLocationsField) {
            // A second field of a name this program knows is no field of
            // its writing: the first counts.
            if (!havePictureLocations)
                pictureLocations = record::fieldValue(text);
            havePictureLocations = true;
        } else if (name == record::kSoundLocationsField) {
            if (!haveSoundLocations)
                soundLocations = record::fieldValue(text);
            haveSoundLocations = true;
        } else if (!name.isEmpty() && !text.contains(u'"') &&
                   record.settings.keptFields.size() < record::kMaxKeptFields) {
            // (A quote can stand inside an unquoted field; no field could
            // be written back with it.)
            record.settings.keptFields << text;
        }
    }
    const QByteArray pictureBytes = pictureLocations.toUtf8();
    const QByteArray soundBytes = soundLocations.toUtf8();
    const record::TextDecoder fromUtf8(true);
    record::ColumnReader pictureAt(pictureBytes, fromUtf8);
    record::ColumnReader soundAt(soundBytes, fromUtf8);
    record.rows.reserve(rowCount);
    for (qsizetype k = 0; k < rowCount; ++k) {
        ImageEntry row;
        row.frame = frames.next();
        row.pause = pauses.next();
        row.sound = sounds.next();
        row.transition = transitions.next();
        row.url = urls.next();
        row.alt = record::unescapedItem(alts.next());
        row.frameLocation = record::location(pictureAt.next());
        row.soundLocation = record::location(soundAt.next());
        record.rows.append(std::move(row));
    }
    return record;
}

bool saveFailed(QString* error, const QString& path, const QString& why)
{
    if (error)
        *error = QCoreApplication::translate("RecordFile",
                                             "The animation could not be saved to \"%1\": %2")
                     .arg(QDir::toNativeSeparators(path), why);
    return false;
}

} // namespace

std::optional<QByteArray> encodeAnimationRecord(const Animation& animation, QString* error,
                                                const RecordFolders& folders)
{
    const QString reason = record::refusalFor(animation);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    const AnimationSettings& s = animation.settings;
    const QVector<ImageEntry>& rows = animation.images();
    record::FieldArray<QString> fields;
    fields[RecordField::Width] = s.width;
    fields[RecordField::Height] = s.height;
    fields[RecordField::FrameDir] = s.frameDir;
    fields[RecordField::SoundDir] = s.soundDir;
    fields[RecordField::Loop] = s.loop;
    for (const auto& [field, column] : kColumnFields)
        fields[field] = joinColumn(animation, column);
    // The text alternatives are written only when some picture has one.
    const bool withAlt = std::any_of(rows.begin(), rows.end(),
                                     [](const ImageEntry& row) { return !row.alt.isEmpty(); });
    if (withAlt) {
        QString& alts = fields[RecordField::Alts];
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (r > 0)
                alts += u'|';
            alts += record::escapedItem(rows[r].alt);
        }
    }
    QStringList named;
    const auto [pictures, sounds] = record::locationFields(animation, folders.record, folders.base);
    if (!pictures.isEmpty())
        named << record::namedField(record::kLocationsField, pictures);
    if (!sounds.isEmpty())
        named << record::namedField(record::kSoundLocationsField, sounds);
    named << s.keptFields;
    // The named fields stand after the eleventh, which is then written
    // even when no picture has a text alternative.
    const int fieldCount =
        withAlt || !named.isEmpty() ? record::kKnownFieldCount : record::kRequiredFieldCount;
    return record::encodeLine(record::joinFields(fields, fieldCount, named));
}

std::optional<AnimationRecord> decodeAnimationRecord(const QByteArray& bytes, QString* error,
                                                     const QString& name, RecordRefusal* refusal)
{
    QByteArray converted;
    return decodeLine(record::firstLine(bytes, converted), error, name, refusal);
}

bool writeAnimationRecord(const QString& path, const Animation& animation, QString* error,
                          const QString& baseFolder)
{
    const std::optional<QByteArray> bytes =
        encodeAnimationRecord(animation, error, {QFileInfo(path).absolutePath(), baseFolder});
    if (!bytes)
        return false;
    QString why;
    if (!saveAtomically(path, *bytes, &why))
        return saveFailed(error, path, why);
    return true;
}

std::optional<AnimationRecord> readAnimationRecord(const QString& path, QString* error,
                                                   RecordRefusal* refusal)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto refused = [&](RecordRefusal why, const QString& text) -> std::optional<AnimationRecord> {
        if (error)
            *error = text;
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    auto failed = [&](const QString& why) {
        return refused(RecordRefusal::Unreadable,
                       QCoreApplication::translate(
                           "RecordFile", "The animation could not be read from \"%1\": %2")
                           .arg(shown, why));
    };
    // Only regular files: a device or a pipe might never reach a line end.
    const QString kind = nonRegularFileKind(path);
    if (!kind.isEmpty())
        return failed(
            QCoreApplication::translate("RecordFile", "it is %1, not a regular file.").arg(kind));

    const record::FirstLineRead read = record::readFirstLine(path, kMaxRecordBytes);
    switch (read.outcome) {
    case record::FirstLineRead::Outcome::Failed:
        return failed(read.error);
    case record::FirstLineRead::Outcome::TooLarge:
        return refused(RecordRefusal::TooLarge,
                       QCoreApplication::translate("RecordFile",
                                                   "\"%1\" is larger than any animation (%2 MB); "
                                                   "it was not loaded.")
                           .arg(shown)
                           .arg(kMaxRecordBytes >> 20));
    case record::FirstLineRead::Outcome::Read:
        break;
    }
    std::optional<AnimationRecord> record =
        decodeAnimationRecord(read.bytes, error, shown, refusal);
    if (record) {
        const QString folder = QFileInfo(path).absolutePath();
        for (ImageEntry& row : record->rows) {
            row.frameLocation = resolvedLocation(row.frameLocation, folder);
            row.soundLocation = resolvedLocation(row.soundLocation, folder);
        }
    }
    return record;
}

} // namespace corvanta
