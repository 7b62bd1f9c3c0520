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

// The bytes of the one-line record of ten quoted fields, ending CR LF: in
// Windows-1252 when every character fits it, otherwise in UTF-8 without a
// byte-order mark. Refuses (gives nothing and sets *error to a reason naming
// the row and the field) an animation holding a double quote or a line break
// in any field, or a "|" in an image-list item, since the format cannot hold
// them.
std::optional<QByteArray> encodeAnimationRecord(const Animation& animation,
                                                QString* error = nullptr);

// The most image rows a record may hold to be loaded; no real animation
// comes near it, and a file of bars alone cannot take all the memory.
constexpr qsizetype kMaxRecordRows = 1'000'000;

// Reads a record from its bytes; only the first line counts. Bytes that
// start with the byte-order mark of UTF-16 or UTF-32 (LE or BE) are read in
// that encoding; other bytes that are well-formed UTF-8 with at least one
// multi-byte sequence read as UTF-8, any others as Windows-1252. Whatever
// is missing is "". The frames field gives the number of rows; "100" and
// "null" stay as they are. Gives nothing when the frames field holds more
// than kMaxRecordRows items, and sets *error to '"NAME" holds N images; at
// most 1,000,000 can be loaded.' (`name` the file's, or "The record ..."
// when "").
std::optional<AnimationRecord>
decodeAnimationRecord(const QByteArray& bytes, QString* error = nullptr, const QString& name = {});

// Creates or replaces the file at path with the animation's record through
// saveAtomically: the old file is replaced only once every byte of the new
// one is on the disk. On failure returns false, sets *error to a reason a
// person can read (naming the path and the system's reason), and leaves any
// previous file at path byte for byte.
bool writeAnimationRecord(const QString& path, const Animation& animation,
                          QString* error = nullptr);

// Reads the record file at path, as decodeAnimationRecord reads its bytes;
// an empty file gives one row with every field "". Gives nothing and sets
// *error to a reason naming the path when the file is missing, cannot be
// read, is not a regular file, or holds too many rows.
std::optional<AnimationRecord> readAnimationRecord(const QString& path, QString* error = nullptr);

} // namespace corvanta
