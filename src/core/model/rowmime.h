#pragma once

#include "model/animation.h"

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

// The rows as bytes: a short header, the number of rows and the five fields
// of each.
QByteArray encodeImageRows(const QVector<ImageEntry>& rows);
// The rows back; nothing when the bytes are not such rows (cut short,
// another version, anything else).
std::optional<QVector<ImageEntry>> decodeImageRows(const QByteArray& bytes);

} // namespace corvanta
