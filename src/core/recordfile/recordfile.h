// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace corvanta {

// What a record file holds: the five settings and the image rows.
struct AnimationRecord
{
    AnimationSettings settings;
    QVector<ImageEntry> rows;
};

// The folders a record is written for. `record`: where the file goes; a
// picture's location inside it is written relative to it, one outside it
// absolute, and one where the folder settings find the picture from there
// not at all. "" writes every location as it is (absolute). `base`: the
// folder the animation's pictures are found from now (its current file's),
// for the rows that keep no location of their own.
struct RecordFolders
{
    QString record;
    QString base;
};

// The bytes of the one-line record of ten quoted fields, ending CR LF, and,
// only when some picture has a text alternative, an eleventh: the rows'
// texts joined by "|", with "%", '"' and "|" written as %25, %22 and %7C. In
// Windows-1252 when every character fits it, otherwise in UTF-8 without a
// byte-order mark. Refuses (gives nothing and sets *error to a reason naming
// the row and the field) an animation holding a double quote or a line break
// in any field, or a "|" in an image-list item, since the format cannot hold
// them (a text alternative may hold the quote and the bar, but no line
// break either), nor a NUL character, which a reader takes for a damaged
// file.
// Where a row's picture or sound is known on this computer and not where the
// folder settings find it, a last field "locations=" (and
// "sound-locations=") holds, for each row, its location (RecordFolders) or
// "" where the settings say; the named fields a loaded record held that
// this program does not know (AnimationSettings::keptFields) follow as
// they were.
std::optional<QByteArray> encodeAnimationRecord(const Animation& animation,
                                                QString* error = nullptr,
                                                const RecordFolders& folders = {});

// The most image rows a record may hold to be loaded; no real animation
// comes near it, and a file of bars alone cannot take all the memory.
constexpr qsizetype kMaxRecordRows = 1'000'000;

// Why a record was not read.
enum class RecordRefusal {
    Unreadable,  // missing, not a regular file, or failed to read
    TooManyRows, // more than kMaxRecordRows rows
    TooLarge,    // more than kMaxRecordBytes bytes in its line
    NotText,     // a NUL character in its line
};

// Reads a record from its bytes; only the first line counts. Bytes that
// start with the byte-order mark of UTF-16 or UTF-32 (LE or BE) are read in
// that encoding; other bytes that are well-formed UTF-8 with at least one
// multi-byte sequence read as UTF-8, any others as Windows-1252. Whatever
// is missing is "", the text alternatives of a record of ten fields among
// them. The frames field gives the number of rows; "100" and
// "null" stay as they are. Gives nothing, and sets *refusal to why, when
// the frames field holds more than kMaxRecordRows items (*error: '"NAME"
// holds N images; at most 1,000,000 can be loaded.') or the line holds a
// NUL character (*error: '"NAME" is not an animation file (it holds NUL
// bytes, which no text holds); it was not loaded.'), `name` being the
// file's, or "The record" when "". NUL is no character of any text, but it
// is all that a sparse file, or one whose bytes never reached the disk,
// holds.
std::optional<AnimationRecord> decodeAnimationRecord(const QByteArray& bytes,
                                                     QString* error = nullptr,
                                                     const QString& name = {},
                                                     RecordRefusal* refusal = nullptr);

// Creates or replaces the file at path with the animation's record through
// saveAtomically: the old file is replaced only once every byte of the new
// one is on the disk. On failure returns false, sets *error to a reason a
// person can read (naming the path and the system's reason), and leaves any
// previous file at path byte for byte.
// baseFolder: RecordFolders::base.
bool writeAnimationRecord(const QString& path, const Animation& animation, QString* error = nullptr,
                          const QString& baseFolder = {});

// The most bytes of a record file's line that are read. A record of
// kMaxRecordRows rows as long as real ones get (an image name of 40
// characters, a pause of 5 digits, a sound name of 12, a transition such as
// "slidein(3)" and a link written "null", each followed by its bar or
// quote) takes 76 bytes a row, so about 76 MB; 100 MB leaves room for
// longer names, and no file that reaches it is an animation. Reading stops
// there, so an endless file (a link to /proc/self/pagemap, whose size
// reads as 0) or a huge one costs at most this much memory.
constexpr qint64 kMaxRecordBytes = qint64(100) << 20;

// Reads the record file at path, as decodeAnimationRecord reads its bytes;
// an empty file gives one row with every field "". Gives nothing when the
// file is missing, cannot be read or is not a regular file, when
// decodeAnimationRecord refuses its line, or when the line goes on past
// kMaxRecordBytes bytes; sets *error to a reason naming the path and
// *refusal to which it was. A file too large reads '"PATH" is larger than
// any animation (100 MB); it was not loaded.'; reading stops at the limit,
// whatever size the file claims.
// The locations the record keeps come back as absolute paths, those kept
// relative taken from the file's folder.
std::optional<AnimationRecord> readAnimationRecord(const QString& path, QString* error = nullptr,
                                                   RecordRefusal* refusal = nullptr);

} // namespace corvanta
