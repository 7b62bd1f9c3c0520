// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "publish/publishreport.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace corvanta {

// The report of a publication in the user's words, the same for the window
// and the command line. Sizes in one unit of the locale, with its decimal
// mark.

// What was published: where, how many pictures and sounds, and the bytes
// written for the bytes read.
QStringList publishSummaryLines(const PublishReport& report, const QLocale& locale = QLocale());

// Why nothing was published (a sentence), when the report is neither ok nor
// cancelled.
// Why nothing was published while pictures are missing: how many, and the
// places the first ten were looked for.
QString missingPicturesText(const QVector<MissingPicture>& missing);

QString publishFailureText(const PublishReport& report);

// One sentence per note, in the order of the notes.
QStringList publishNoteLines(const PublishReport& report);

// How many pictures have no text alternative, or "" when every picture has
// one.
QString publishUndescribedLine(const PublishReport& report);

// A cancelled publication: "Publishing was stopped; the page in FOLDER is
// as it was."
QString publishCancelledText(const PublishReport& report);

} // namespace corvanta
