// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"
#include "model/rowfields.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace corvanta {

// Whole image-list rows as MIME data of the program's own, so that a row
// cut, copied or dragged inside the program keeps its pause, transition,
// link and sound. The clipboard and a drag carry the plain text (the file
// name) beside it for every other program.
inline const QString kImageRowsMimeType = QStringLiteral("application/x-corvanta-image-rows");

// The most bytes such data may take: the header and one row whose six
// fields each take the most a row's field may (fitsRowField) in UTF-16.
constexpr qsizetype kLongestImageRowsData = 2 * 4 + 6 * (4 + 2 * kLongestRowField);

// Why decodeImageRows refused the bytes.
enum class RowsRefusal {
    // Not rows of this format at all: another header, cut short, left over.
    NotRows,
    // Rows of this format that no row may come in as: more bytes than
    // kLongestImageRowsData, or a field that does not fit a row.
    DoesNotFit,
};

// The rows as bytes: a short header, the number of rows and the fields of
// each: the five of the image list, then, when any row has one, the text
// alternative under a header of its own. Rows without any text alternative
// give the same bytes as before the text existed, so that an older copy of
// the program running beside this one still takes them.
QByteArray encodeImageRows(const QVector<ImageEntry>& rows);
// The rows back, from either header, each of whose fields fits a row
// (fitsRowField); nothing
// when the bytes are not such rows, and then `refusal` (when given) says
// why. Bytes beyond kLongestImageRowsData are refused before any is read,
// and a field whose length is beyond the limit before it is allocated.
std::optional<QVector<ImageEntry>> decodeImageRows(const QByteArray& bytes,
                                                   RowsRefusal* refusal = nullptr);

} // namespace corvanta
