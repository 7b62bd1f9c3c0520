// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// What a publication reports: how it went, and a note for each file it did not publish.
#pragma once

#include "locations/locations.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvanta {

// Something the report tells of one file: a picture or sound that was not
// published, or a file in the folder that was left alone.
struct PublishNote
{
    enum class Kind {
        Missing,     // no such file; the page names it all the same
        NotRegular,  // a folder, pipe or device (detail: what it is); never opened
        Private,     // readable by its owner alone
        NotAPicture, // does not read as a picture
        NotASound,   // not a sound of a kind browsers play
        TooBig,      // too many pixels to read safely (detail: "W x H")
        TooSlow,     // took longer to read than a picture may
        Changed,     // changed while it was read
        Unreadable,  // could not be read (detail: the system's reason)
        LeftAlone,   // named by the folder's list of published files, but not
                     // recognisably written by Corvanta: left as it is
    };
    Kind kind = Kind::Missing;
    QString path; // the file as the user knows it (a local path, or a name in the folder)
    QString detail;
};

// How a publication went: facts, put into words by publishReportLines()
// and publishFailureText().
struct PublishReport
{
    bool ok = false;        // the folder's page is now the new publication
    bool cancelled = false; // stopped on request; the page is as it was

    enum class Failure {
        None,
        NoFolder,     // no folder was given
        NotAFolder,   // path names a file (reason: what it is)
        DanglingLink, // path is a symbolic link to nothing (reason: where it points)
        ForeignPage,  // an index.html that Corvanta did not write, or that was changed since
        CannotWrite,  // path could not be made or written (reason: the system's words)
        OutOfMemory,
        MissingPictures, // pictures the rows name are found nowhere (missing)
    };
    Failure failure = Failure::None;
    QString failurePath;
    QString failureReason;

    QString folder; // the folder published to
    QVector<PublishNote> notes;
    QVector<MissingPicture> missing; // with MissingPictures: which, in row order
    QStringList undescribed; // pictures with no text alternative, as the image list names them
    int pictures = 0;        // pictures published
    int sounds = 0;          // sounds published
    qint64 bytesWritten = 0; // bytes of new files written into the folder
    qint64 sourceBytes = 0;  // bytes of the pictures and sounds read
};

} // namespace corvanta
