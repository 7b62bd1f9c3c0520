// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "publish/publishreport.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <sys/stat.h>

namespace corvanta {

// One file a publication wrote, as its lists keep it.
struct PublishedFile
{
    QString name;      // directly in the folder
    QByteArray sha256; // of its bytes, in hex; "" in lists of earlier versions
};

// The list of the files a publication wrote (kManifestName), and the journal
// of the files a publication under way has written so far, so that a
// publication that never finished can be cleaned up by the next.
inline constexpr char kPublishJournalName[] = ".corvanta-publish-pending";

// The files a list at `path` names; empty when there is none or it cannot be
// read. Names with a "/" and lines that are not whole are skipped: a list
// that came from elsewhere names nothing outside the folder.
QVector<PublishedFile> readPublishList(const QString& path);

// The text of a list of these files.
QByteArray publishListText(const QVector<PublishedFile>& files);

// Appends to the folder's journal; safe from several threads. A line that a
// crash cut short is skipped when the journal is read.
class PublishJournal
{
public:
    explicit PublishJournal(const QString& folder);
    ~PublishJournal();
    bool open(QString* error);
    void add(const PublishedFile& file);
    // The files added so far, also those a full disk kept out of the journal.
    QVector<PublishedFile> added() const;
    // Removes the journal, once its files are in the list or gone.
    void remove();

private:
    QString m_path;
    mutable QMutex m_mutex;
    QVector<PublishedFile> m_added;
    int m_fd = -1;
};

// The SHA-256 of bytes, in hex.
QByteArray sha256Hex(QByteArrayView bytes);

// The SHA-256 (hex) of the regular file at `path`, not following a symbolic
// link; "" when it is not one or cannot be read.
QByteArray fileSha256(const QString& path);

// The name a published file gets: STEM-HASH, then "@1x" or "@2x" for a
// double-density pair, then the extension (with its dot).
QString contentName(const QString& stem, const QByteArray& hash, const QString& density,
                    const QString& extension);

// Whether `name` has the form contentName() gives.
bool isContentName(const QString& name);

// What a publication puts into the folder: a file of bytes in memory, or
// one copied from an open source file.
struct ContentPart
{
    QByteArray bytes;      // the bytes, or
    int sourceFd = -1;     // a regular file to copy from its start
    qint64 sourceSize = 0; // ... no more than this many bytes of it
    QString density;       // "", "@1x" or "@2x"
};

// Where content went.
struct PlacedContent
{
    bool ok = false;
    QString error;                // the failing path and the system's reason, when !ok
    QVector<PublishedFile> files; // one per part, in order
    qint64 bytesWritten = 0;      // bytes of new files (reused ones cost none)
};

// Puts the parts into `folder` under names made from their content (one
// hash over all parts, so that a pair shares its stem). A file that already
// has such a name and the same bytes is used as it is; one with other bytes
// (a file of the user's) is left alone and a longer hash taken. Each new
// file is written under a temporary name and renamed into place, so a name
// only ever holds whole content. Every file written is added to `journal`
// at once.
PlacedContent placeContent(const QString& folder, const QString& stem, const QString& extension,
                           QVector<ContentPart> parts, PublishJournal& journal);

// A picture or sound opened for publishing: what it is, and whether it is
// still the same file when the reading is done.
class SourceFile
{
public:
    enum class State { Open, Missing, NotRegular, Private, Unreadable };

    explicit SourceFile(const QString& path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    State state() const { return m_state; }
    // Why the file is not published (nothing while it is open); detail()
    // says more.
    std::optional<PublishNote::Kind> refusal() const;
    // For NotRegular, what the file is ("a FIFO (named pipe)"); for
    // Unreadable, the system's reason.
    QString detail() const { return m_detail; }
    int fd() const { return m_fd; }
    qint64 size() const { return m_info.st_size; }
    // Whether the file has neither changed its size nor been written to
    // since it was opened.
    bool unchanged() const;
    // Reads up to `count` bytes from the start.
    QByteArray head(qint64 count) const;

private:
    int m_fd = -1;
    State m_state = State::Missing;
    QString m_detail;
    struct stat m_info = {};
};

// Whether the bytes start as a sound of a kind browsers play: Sun/NeXT
// audio (.au), WAVE, MP3, Ogg, FLAC, MP4 audio or WebM.
bool looksLikeSound(const QByteArray& head);

// Removes the file `name` from `folder` when it is recognisably one the
// program wrote: named as contentName() names files, a regular file, and
// holding the bytes whose hash the list gives. Returns whether it is gone
// (or was never there); false leaves it as it is.
bool removeIfPublished(const QString& folder, const PublishedFile& file);

// Syncs the folder's entries to the disk.
bool syncFolder(const QString& folder);

} // namespace corvanta
