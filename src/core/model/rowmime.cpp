#include "model/rowmime.h"

#include <QDataStream>
#include <QIODevice>

namespace corvanta {

namespace {

constexpr quint32 kMagic = 0x43565231; // "CVR1"
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

} // namespace

QByteArray encodeImageRows(const QVector<ImageEntry>& rows)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << quint32(rows.size());
    for (const ImageEntry& row : rows)
        out << row.frame << row.pause << row.transition << row.url << row.sound;
    return bytes;
}

std::optional<QVector<ImageEntry>> decodeImageRows(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    // Each row takes at least the five length fields of its texts, so a
    // count beyond what the bytes can hold is refused before anything is
    // reserved for it.
    constexpr qsizetype kSmallestRow = 5 * 4;
    if (in.status() != QDataStream::Ok || magic != kMagic ||
        qsizetype(count) > bytes.size() / kSmallestRow)
        return std::nullopt;
    QVector<ImageEntry> rows;
    rows.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ImageEntry row;
        in >> row.frame >> row.pause >> row.transition >> row.url >> row.sound;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        rows.append(std::move(row));
    }
    if (!in.atEnd())
        return std::nullopt;
    return rows;
}

} // namespace corvanta
