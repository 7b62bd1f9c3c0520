// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/rowmime.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace corvanta {

namespace {

constexpr quint32 kMagic = 0x43565231;        // "CVR1": five fields a row
constexpr quint32 kMagicWithAlt = 0x43565232; // "CVR2": six, the text alternative last
// Texts as QDataStream writes them: a byte length, then UTF-16 big-endian;
// this length stands for a null text.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
constexpr quint32 kNullLength = 0xFFFFFFFFu;

} // namespace

QByteArray encodeImageRows(const QVector<ImageEntry>& rows)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    const bool withAlt = std::any_of(rows.begin(), rows.end(),
                                     [](const ImageEntry& row) { return !row.alt.isEmpty(); });
    out << (withAlt ? kMagicWithAlt : kMagic) << quint32(rows.size());
    for (const ImageEntry& row : rows) {
        out << row.frame << row.pause << row.transition << row.url << row.sound;
        if (withAlt)
            out << row.alt;
    }
    return bytes;
}

std::optional<QVector<ImageEntry>> decodeImageRows(const QByteArray& bytes, RowsRefusal* refusal)
{
    const auto refuse = [refusal](RowsRefusal why) {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    if (bytes.size() > kLongestImageRowsData)
        return refuse(RowsRefusal::DoesNotFit);

    // Read by hand rather than by QDataStream, so that a length the bytes
    // cannot hold, or that no field may take, is refused before anything is
    // allocated for it.
    qsizetype at = 0;
    const auto number = [&](quint32& value) {
        if (bytes.size() - at < 4)
            return false;
        value = qFromBigEndian<quint32>(bytes.constData() + at);
        at += 4;
        return true;
    };
    enum class Read { Done, NotRows, DoesNotFit };
    const auto text = [&](QString& value) {
        quint32 length = 0;
        if (!number(length))
            return Read::NotRows;
        if (length == kNullLength) {
            value = QString();
            return Read::Done;
        }
        if (length % 2 != 0)
            return Read::NotRows;
        // A field that fits a row has no more UTF-16 units than UTF-8 bytes.
        if (length / 2 > quint32(kLongestRowField))
            return Read::DoesNotFit;
        if (bytes.size() - at < qsizetype(length))
            return Read::NotRows;
        value = QString(qsizetype(length / 2), Qt::Uninitialized);
        QChar* out = value.data();
        for (quint32 i = 0; i < length / 2; ++i)
            out[i] = QChar(qFromBigEndian<quint16>(bytes.constData() + at + 2 * i));
        at += length;
        return fitsRowField(value) ? Read::Done : Read::DoesNotFit;
    };

    quint32 magic = 0;
    quint32 count = 0;
    // Each row takes at least the length fields of its texts, so a count
    // beyond what the bytes can hold is refused before anything is reserved
    // for it.
    if (!number(magic) || (magic != kMagic && magic != kMagicWithAlt))
        return refuse(RowsRefusal::NotRows);
    const bool withAlt = magic == kMagicWithAlt;
    const qsizetype smallestRow = (withAlt ? 6 : 5) * 4;
    if (!number(count) || qsizetype(count) > (bytes.size() - at) / smallestRow)
        return refuse(RowsRefusal::NotRows);
    QVector<ImageEntry> rows;
    rows.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ImageEntry row;
        QString* const fields[] = {&row.frame, &row.pause, &row.transition,
                                   &row.url,   &row.sound, &row.alt};
        for (int f = 0; f < (withAlt ? 6 : 5); ++f) {
            switch (text(*fields[f])) {
            case Read::Done:
                break;
            case Read::NotRows:
                return refuse(RowsRefusal::NotRows);
            case Read::DoesNotFit:
                return refuse(RowsRefusal::DoesNotFit);
            }
        }
        rows.append(std::move(row));
    }
    if (at != bytes.size())
        return refuse(RowsRefusal::NotRows);
    // Rows under the second header always hold some text alternative (see
    // encodeImageRows), so that any rows taken encode back to their bytes.
    if (withAlt && std::none_of(rows.begin(), rows.end(),
                                [](const ImageEntry& row) { return !row.alt.isEmpty(); }))
        return refuse(RowsRefusal::NotRows);
    return rows;
}

} // namespace corvanta
