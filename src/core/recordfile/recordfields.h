// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record's fields: their names, cutting a line into them, and what they cannot hold.
#pragma once

#include "model/animation.h"
#include "recordfile/recordtext.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstddef>
#include <cstring>

namespace corvanta::record {

// The fields of a record line, in the order they stand in it: the ten that
// every record holds, and after them the optional ones, written only when
// they hold something. A reader that knows fewer fields ignores whatever
// follows the last it knows. The eleventh is the pictures' text
// alternatives (Alts); every optional field after it carries its own name,
// "name=value" (namedField), so that the format grows without counting
// positions, and a reader keeps the named fields it does not know.
enum class RecordField {
    Width,
    Height,
    FrameDir,
    SoundDir,
    Loop,
    Frames, // the five bar-joined columns, an item per row
    Pauses,
    Sounds,
    Transitions,
    Urls,
    Alts, // optional: the rows' text alternatives, escaped (escapedAlt)
};

// How many fields every record holds, and how many a reader knows.
inline constexpr int kRequiredFieldCount = int(RecordField::Urls) + 1;
inline constexpr int kKnownFieldCount = int(RecordField::Alts) + 1;

// Something for each field, indexed by its name.
template <typename T> class FieldArray
{
public:
    T& operator[](RecordField field) { return m_items[std::size_t(field)]; }
    const T& operator[](RecordField field) const { return m_items[std::size_t(field)]; }
    // Every item, in field order.
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_items.size(); }

private:
    std::array<T, kKnownFieldCount> m_items{};
};

// The known fields of a record line. A field that starts (after blanks)
// with a double quote runs to the next double quote; whatever stands
// between that quote and the next comma is skipped along with the comma.
// Any other field runs from its first non-blank character to the next
// comma. Fields past the end of the line are empty.
// The fields after the known ones go to *rest, when given, in order.
FieldArray<QByteArrayView> splitFields(QByteArrayView line,
                                       QVector<QByteArrayView>* rest = nullptr);

// The named fields this program writes after the eleventh: where each
// row's picture and sound are on this computer (locations), an item per
// row as the image columns have, "" where the folder settings say.
inline constexpr QLatin1String kLocationsField("locations");
inline constexpr QLatin1String kSoundLocationsField("sound-locations");

// The longest name a named field may have, and the most fields after the
// eleventh a record keeps; anything past them is not read.
inline constexpr int kMaxFieldNameLength = 40;
inline constexpr int kMaxExtraFields = 64;
// The most unknown named fields kept: with the two locations fields, all
// that a save writes after the eleventh is read again.
inline constexpr int kMaxKeptFields = kMaxExtraFields - 2;

// The name of a named field ("locations" of "locations=a.jpg|b.jpg"): a
// lower-case letter, then lower-case letters, digits and "-", before the
// first "="; "" when the field has no such name.
QString fieldName(const QString& field);

// The value of a named field: what follows the first "=".
QString fieldValue(const QString& field);

// A field "name=value".
QString namedField(QLatin1String name, const QString& value);

// The line of the first `count` fields, each in double quotes, separated by
// commas and ended by CR LF. The texts must be storable (refusalFor).
QString joinFields(const FieldArray<QString>& fields, int count,
                   const QStringList& named = QStringList());

// The items of one bar-joined column, one after the other, as text. Equal
// items share one string: besides the image names, a column mostly repeats
// a few values ("100", "null", the same pause or sound), and sharing spares
// an allocation for each of them.
class ColumnReader
{
public:
    ColumnReader(QByteArrayView column, const TextDecoder& decode)
        : m_rest(column.data()), m_end(column.data() + column.size()), m_decode(decode)
    {
    }

    // The next item; "" once the items have run out.
    QString next()
    {
        if (!m_rest)
            return {};
        const auto* bar =
            static_cast<const char*>(std::memchr(m_rest, '|', size_t(m_end - m_rest)));
        const QByteArrayView item(m_rest, (bar ? bar : m_end) - m_rest);
        m_rest = bar ? bar + 1 : nullptr;
        return text(item);
    }

private:
    // Defined here, with next(), so that a load of many rows, which calls
    // them for every item, can have them inlined.
    QString text(QByteArrayView item)
    {
        if (item.isEmpty())
            return {};
        for (const Recent& r : m_recent) {
            // Names of one list tend to share their length and start, so the
            // last byte tells them apart soonest.
            if (r.bytes.size() == item.size() && r.bytes.back() == item.back() &&
                std::memcmp(r.bytes.data(), item.data(), size_t(item.size())) == 0)
                return r.text;
        }
        Recent& slot = m_recent[m_nextSlot];
        m_nextSlot = (m_nextSlot + 1) % m_recent.size();
        slot.bytes = item;
        slot.text = m_decode(item);
        return slot.text;
    }

    struct Recent
    {
        QByteArrayView bytes;
        QString text;
    };

    const char* m_rest; // start of the next item, or null past the last one
    const char* m_end;
    const TextDecoder& m_decode;
    std::array<Recent, 4> m_recent;
    std::size_t m_nextSlot = 0;
};

// A text alternative or a location as an item of its field. Unlike an image
// name, such a text may well hold a double quote or a bar, so those are
// written as %22 and %7C, a line break as %0D or %0A, and "%" itself as
// %25; nothing else is changed.
QString escapedItem(const QString& text);

// The text of such an item: %22, %7C, %0D, %0A and %25 (in either case)
// back to their characters; any other "%" stays as it is.
QString unescapedItem(const QString& item);

// A location as the record keeps it, from an item of its field: unescaped;
// "" for one longer than any path (4,096 characters) or holding a NUL.
QString location(const QString& item);

// The values of the locations fields for an animation written into
// recordFolder, its rows without a location of their own found from
// baseFolder (see RecordFolders in recordfile.h): an escaped item per row,
// joined by "|"; "" for a field whose items would all be "".
struct LocationFields
{
    QString pictures;
    QString sounds;
};
LocationFields locationFields(const Animation& animation, const QString& recordFolder,
                              const QString& baseFolder);

// The reason the animation cannot be written, naming the row and the field,
// or "" when it can.
QString refusalFor(const Animation& animation);

} // namespace corvanta::record
