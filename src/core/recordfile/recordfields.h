// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record's fields: their names, cutting a line into them, and what they cannot hold.
#pragma once

#include "model/animation.h"
#include "recordfile/recordtext.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstddef>
#include <cstring>

namespace corvanta::record {

// The fields of a record line, in the order they stand in it: the ten that
// every record holds, and after them the optional ones, written only when
// they hold something. A reader that knows fewer fields ignores whatever
// follows the last it knows. Today the one optional field is the pictures'
// text alternatives (Alts).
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
FieldArray<QByteArrayView> splitFields(QByteArrayView line);

// The line of the first `count` fields, each in double quotes, separated by
// commas and ended by CR LF. The texts must be storable (refusalFor).
QString joinFields(const FieldArray<QString>& fields, int count);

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

// A text alternative as an item of the Alts field. Unlike a file name, such
// a text may well hold a double quote or a bar, so those are written as %22
// and %7C, and "%" itself as %25; nothing else is changed.
QString escapedAlt(const QString& text);

// The text of an item of the Alts field: %22, %7C and %25 (in either case)
// back to their characters; any other "%" stays as it is.
QString unescapedAlt(const QString& item);

// The reason the animation cannot be written, naming the row and the field,
// or "" when it can.
QString refusalFor(const Animation& animation);

} // namespace corvanta::record
