#pragma once

#include "model/animation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace corvanta {

// What a record file holds: the five settings and the image rows.
struct AnimationRecord
{
    AnimationSettings settings;
    QVector<ImageEntry> rows;
};

// Splits a bar-joined column into its items: every "|" starts a new item,
// so "a||b|" gives "a", "", "b", "". The empty text gives one empty item.
QStringList splitColumn(const QString& text);

// The bytes of the one-line record of ten quoted fields, ending CR LF: in
// Windows-1252 when every character fits it, otherwise in UTF-8 without a
// byte-order mark. Refuses (gives nothing and sets *error to a reason naming
// the row and the field) an animation holding a double quote or a line break
// in any field, or a "|" in an image-list item, since the format cannot hold
// them.
std::optional<QByteArray> encodeAnimationRecord(const Animation& animation,
                                                QString* error = nullptr);

// Reads a record from its bytes; only the first line counts. Bytes that are
// well-formed UTF-8 with at least one multi-byte sequence read as UTF-8, any
// others as Windows-1252. Never fails: whatever cannot be read is "". The
// frames field gives the number of rows; "100" and "null" stay as they are.
AnimationRecord decodeAnimationRecord(const QByteArray& bytes);

// Creates or replaces the file at path with the animation's record through
// saveAtomically: the old file is replaced only once every byte of the new
// one is on the disk. On failure returns false, sets *error to a reason a
// person can read (naming the path and the system's reason), and leaves any
// previous file at path byte for byte.
bool writeAnimationRecord(const QString& path, const Animation& animation,
                          QString* error = nullptr);

// Reads the record file at path. Never fails: a missing or unreadable file
// reads as empty fields, which give one row with every field "".
AnimationRecord readAnimationRecord(const QString& path);

} // namespace corvanta
