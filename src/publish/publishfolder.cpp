// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "publish/publishfolder.h"

#include "filesave/atomicsave.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvanta {

namespace {

constexpr char kListHeaderV1[] = "corvanta-publish 1";
constexpr char kListHeader[] = "corvanta-publish 2";
// A list is a line per file; a huge file there is not one.
constexpr qint64 kMostListBytes = 64 * 1024 * 1024;
// The lengths of hash a content name is tried with, shortest first.
constexpr int kHashLengths[] = {8, 12, 16, 24, 32, 64};

// Converts the path to the file system's local 8-bit encoding, the form that the POSIX calls below
// take.
QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Both the seconds and the nanoseconds must match, so a change within the same second still counts
// as a change.
bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Reads the whole of the open file `fd` from its start, at most `most`
// bytes, into the hash and (when given) the new file.
bool copyInto(int fd, qint64 most, QCryptographicHash& hash, NewFile* out, QString* error)
{
    // Reads in pieces of 1 MiB. pread gives each read its own offset, so the descriptor's position
    // is never used or moved.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 offset = 0;
    // Stops at `most` even if the file has grown since its size was taken.
    while (offset < most) {
        const ssize_t got = ::pread(fd, buffer.data(),
                                    size_t(std::min<qint64>(buffer.size(), most - offset)), offset);
        // A read that a signal interrupted is tried again at the same offset.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = systemErrorText(errno);
            return false;
        }
        // The end of the file came before `most` bytes. The hash then covers only what was there,
        // and the result is still true.
        if (got == 0)
            break;
        const QByteArrayView piece(buffer.constData(), got);
        hash.addData(piece);
        // With no `out`, the bytes only feed the hash. This is how fileSha256 reads.
        if (out && !out->write(piece, error))
            return false;
        offset += got;
    }
    return true;
}

} // namespace

// Opened with O_NOFOLLOW, so a symbolic link at the list's name gives an empty list. O_NONBLOCK
// keeps a FIFO from holding the open, and the S_ISREG check then turns it away.
QVector<PublishedFile> readPublishList(const QString& path)
{
    QFile file;
    const int fd =
        ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // At most kMostListBytes are read. A bigger file loses its tail, and the cut last line is
    // dropped below like any other unfinished line.
    const QByteArray bytes = file.read(kMostListBytes);
    QList<QByteArray> lines = bytes.split('\n');
    // The last piece is whole only when the text ends with a line end.
    if (!lines.isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return {};
    // Version 1 lines hold a bare name. Version 2 lines hold the 64-character hex hash, a space
    // and the name.
    const QByteArray header = lines.takeFirst();
    const bool hashed = header == kListHeader;
    if (!hashed && header != kListHeaderV1)
        return {};
    QVector<PublishedFile> files;
    for (const QByteArray& line : lines) {
        PublishedFile entry;
        QByteArray name = line;
        if (hashed) {
            const qsizetype space = line.indexOf(' ');
            // A version 2 line whose first space is not right after exactly 64 characters has no
            // whole hash, so it is skipped.
            if (space != 64)
                continue;
            // Entries from a version 1 list keep an empty sha256, and removeIfPublished never
            // removes a file with an empty hash.
            entry.sha256 = line.left(space);
            name = line.mid(space + 1);
        }
        entry.name = QString::fromUtf8(name);
        // Only names directly in the folder.
        if (entry.name.isEmpty() || entry.name.contains(u'/') || entry.name == u"." ||
            entry.name == u"..")
            continue;
        files << entry;
    }
    return files;
}

QByteArray publishListText(const QVector<PublishedFile>& files)
{
    // Always written as version 2, with one "HASH NAME" line per file and a line end after each.
    QByteArray text = kListHeader;
    text += '\n';
    for (const PublishedFile& file : files)
        text += file.sha256 + ' ' + file.name.toUtf8() + '\n';
    return text;
}

PublishJournal::PublishJournal(const QString& folder)
    : m_path(folder + u'/' + QLatin1String(kPublishJournalName))
{
}

PublishJournal::~PublishJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// O_APPEND keeps each write() at the current end, even when several threads call add().
bool PublishJournal::open(QString* error)
{
    // Appended to where a publication that never finished left one: its
    // files are still to be cleaned up.
    m_fd = ::open(encoded(m_path).constData(),
                  O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        *error = m_path + QStringLiteral(": ") + systemErrorText(errno);
        return false;
    }
    struct stat info = {};
    // The header goes only into an empty journal, so reopening one left by an unfinished
    // publication adds no second header. If fstat fails, no header is written.
    if (::fstat(m_fd, &info) == 0 && info.st_size == 0) {
        const QByteArray header = QByteArray(kListHeader) + '\n';
        // A short write can leave errno at 0, so ENOSPC is reported in that case.
        if (::write(m_fd, header.constData(), size_t(header.size())) != header.size()) {
            *error = m_path + QStringLiteral(": ") + systemErrorText(errno ? errno : ENOSPC);
            return false;
        }
    }
    return true;
}

void PublishJournal::add(const PublishedFile& file)
{
    // The line has the same "HASH NAME" form as the list's, so readPublishList can read the
    // journal too.
    const QByteArray line = file.sha256 + ' ' + file.name.toUtf8() + '\n';
    const QMutexLocker lock(&m_mutex);
    // The file is recorded in memory before the write and even when the write fails or after
    // remove(), so added() always holds every file added.
    m_added << file;
    // One write with O_APPEND: a line is whole or cut at its end. A line
    // that is lost only leaves a file for the user to remove.
    if (m_fd >= 0) {
        const ssize_t written = ::write(m_fd, line.constData(), size_t(line.size()));
        Q_UNUSED(written);
    }
}

QVector<PublishedFile> PublishJournal::added() const
{
    const QMutexLocker lock(&m_mutex);
    return m_added;
}

// Closes and then unlinks. Later add() calls reach only the in-memory list.
void PublishJournal::remove()
{
    const QMutexLocker lock(&m_mutex);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    ::unlink(encoded(m_path).constData());
}

QByteArray sha256Hex(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// O_NOFOLLOW makes a symbolic link give "". O_NONBLOCK keeps a FIFO from blocking the open, and
// the S_ISREG check rejects it.
QByteArray fileSha256(const QString& path)
{
    const int fd =
        ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info = {};
    QByteArray result;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QString error;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        copyInto(fd, info.st_size, hash, nullptr, &error))
        result = hash.result().toHex();
    ::close(fd);
    return result;
}

QString contentName(const QString& stem, const QByteArray& hash, const QString& density,
                    const QString& extension)
{
    return stem + u'-' + QString::fromLatin1(hash) + density + extension;
}

bool isContentName(const QString& name)
{
    // Accepts a stem, a dash, 8 to 64 lowercase hex digits, an optional "@1x" or "@2x" and an
    // optional extension of 1 to 8 letters or digits.
    static const QRegularExpression pattern(
        QStringLiteral("^.+-[0-9a-f]{8,64}(@[12]x)?(\\.[A-Za-z0-9]{1,8})?$"));
    return pattern.match(name).hasMatch();
}

// Returns at the first failure, with `ok` false and the failing path in `error`.
PlacedContent placeContent(const QString& folder, const QString& stem, const QString& extension,
                           QVector<ContentPart> parts, PublishJournal& journal)
{
    PlacedContent placed;
    // Each part goes to a new temporary file first, which also gives its
    // hash; the parts' hashes together name them.
    std::vector<NewFile> files(size_t(parts.size()));
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const ContentPart& part = parts[i];
        NewFile& file = files[size_t(i)];
        QString error;
        QCryptographicHash own(QCryptographicHash::Sha256);
        bool ok = file.create(folder, &error);
        // A part with a source descriptor is copied from it, up to sourceSize bytes. Otherwise its
        // in-memory bytes are written.
        if (ok && part.sourceFd >= 0) {
            ok = copyInto(part.sourceFd, part.sourceSize, own, &file, &error);
        } else if (ok) {
            own.addData(part.bytes);
            ok = file.write(part.bytes, &error);
        }
        if (!ok) {
            placed.error = folder + QStringLiteral(": ") + error;
            return placed;
        }
        PublishedFile entry;
        entry.sha256 = own.result().toHex();
        placed.files << entry;
        // The hex hashes of the parts, in order, feed one overall hash. Both files of an @1x/@2x
        // pair therefore get the same HASH in their names.
        all.addData(entry.sha256);
    }
    const QByteArray hash = all.result().toHex();
    // The shortest hash whose names are free, or hold these very bytes
    // (published before).
    const auto nameOf = [&](qsizetype i, int length) {
        return contentName(stem, hash.left(length), parts[i].density, extension);
    };
    int length = 0;
    // Tries 8 hex digits first, then 12, 16, 24, 32 and 64. A length is taken only if every part's
    // name at that length is either free or already holds that part's bytes.
    for (const int tried : kHashLengths) {
        bool usable = true;
        for (qsizetype i = 0; i < parts.size() && usable; ++i) {
            const QString path = folder + u'/' + nameOf(i, tried);
            struct stat info = {};
            // lstat does not follow links, and fileSha256 gives "" for a link or a non-regular
            // file. Such a name is therefore never usable, and the next length is tried.
            usable = (::lstat(encoded(path).constData(), &info) != 0 && errno == ENOENT) ||
                     fileSha256(path) == placed.files[i].sha256;
        }
        if (usable) {
            length = tried;
            break;
        }
    }
    // Even the full 64-digit names are held by other content, so the result is an EEXIST error on
    // the first part's name.
    if (length == 0) {
        placed.error =
            folder + u'/' + nameOf(0, 64) + QStringLiteral(": ") + systemErrorText(EEXIST);
        return placed;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        PublishedFile& entry = placed.files[i];
        entry.name = nameOf(i, length);
        QString error;
        switch (files[size_t(i)].place(entry.name, &error)) {
        case NewFile::Placed::Written:
            journal.add(entry);
            // New files count their whole sourceSize or byte size. Reused ones add nothing.
            placed.bytesWritten +=
                parts[i].sourceFd >= 0 ? parts[i].sourceSize : parts[i].bytes.size();
            break;
        case NewFile::Placed::Taken:
            // A name that is taken is accepted only if it holds the same bytes. Such a reused file
            // is neither journaled nor counted in bytesWritten.
            if (fileSha256(folder + u'/' + entry.name) == entry.sha256)
                break;
            // Put there by someone else since the look above.
            placed.error =
                folder + u'/' + entry.name + QStringLiteral(": ") + systemErrorText(EEXIST);
            return placed;
        case NewFile::Placed::Failed:
            placed.error = folder + u'/' + entry.name + QStringLiteral(": ") + error;
            return placed;
        }
    }
    placed.ok = true;
    return placed;
}

SourceFile::SourceFile(const QString& path)
{
    // Opened without waiting, so that a pipe does not hold the publication.
    m_fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        struct stat info = {};
        if (error == ENOENT || error == ENOTDIR) {
            m_state = State::Missing;
        } else if (::stat(encoded(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
            m_state = State::NotRegular;
            m_detail = nonRegularFileKind(path);
        } else {
            m_state = State::Unreadable;
            m_detail = systemErrorText(error);
        }
        return;
    }
    if (::fstat(m_fd, &m_info) != 0) {
        m_state = State::Unreadable;
        m_detail = systemErrorText(errno);
    } else if (!S_ISREG(m_info.st_mode)) {
        m_state = State::NotRegular;
        m_detail = nonRegularFileKind(path);
    } else if ((m_info.st_mode & (S_IRGRP | S_IROTH)) == 0) {
        // Kept from everyone else by its owner: not for a web folder.
        m_state = State::Private;
    } else {
        m_state = State::Open;
        return;
    }
    ::close(m_fd);
    m_fd = -1;
}

std::optional<PublishNote::Kind> SourceFile::refusal() const
{
    switch (m_state) {
    case State::Open:
        return std::nullopt;
    case State::Missing:
        return PublishNote::Kind::Missing;
    case State::NotRegular:
        return PublishNote::Kind::NotRegular;
    case State::Private:
        return PublishNote::Kind::Private;
    case State::Unreadable:
        return PublishNote::Kind::Unreadable;
    }
    // Reached only by a State value outside the enumerators.
    return PublishNote::Kind::Unreadable;
}

SourceFile::~SourceFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SourceFile::unchanged() const
{
    struct stat now = {};
    // The change time is compared as well, so any write or metadata change (a chmod, say) after
    // opening counts, even if the modification time is set back.
    return m_fd >= 0 && ::fstat(m_fd, &now) == 0 && now.st_size == m_info.st_size &&
           sameTime(now.st_mtim, m_info.st_mtim) && sameTime(now.st_ctim, m_info.st_ctim);
}

QByteArray SourceFile::head(qint64 count) const
{
    // Never asks for more than the size at opening. pread from offset 0 leaves the descriptor's
    // position alone, and a failed read gives empty bytes.
    QByteArray bytes(qsizetype(std::min<qint64>(count, m_info.st_size)), Qt::Uninitialized);
    const ssize_t got = m_fd < 0 ? -1 : ::pread(m_fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.truncate(got < 0 ? 0 : qsizetype(got));
    return bytes;
}

bool looksLikeSound(const QByteArray& head)
{
    // mid() of a head that is too short gives fewer bytes, which never equal the magic, so short
    // heads simply do not match.
    const auto at = [&head](qsizetype offset, const char* magic) {
        return head.mid(offset, qsizetype(std::strlen(magic))) == magic;
    };
    if (at(0, ".snd") || at(0, "OggS") || at(0, "fLaC") || at(0, "ID3"))
        return true;
    if (at(0, "RIFF") && at(8, "WAVE"))
        return true;
    // An MPEG audio frame: eleven set bits of sync, a layer that is not 0.
    if (head.size() >= 2 && quint8(head[0]) == 0xff && (quint8(head[1]) & 0xe0) == 0xe0 &&
        (quint8(head[1]) & 0x06) != 0)
        return true;
    // MP4 audio (.m4a) and WebM.
    if (at(4, "ftyp") || head.startsWith(QByteArray::fromHex("1a45dfa3")))
        return true;
    return false;
}

bool removeIfPublished(const QString& folder, const PublishedFile& file)
{
    const QString path = folder + u'/' + file.name;
    struct stat info = {};
    // Any lstat failure other than ENOENT leaves the file and returns false.
    if (::lstat(encoded(path).constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode) || !isContentName(file.name) || file.sha256.isEmpty() ||
        fileSha256(path) != file.sha256)
        return false;
    // A file that another process removed after the check counts as gone.
    return ::unlink(encoded(path).constData()) == 0 || errno == ENOENT;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL, from a file system that cannot sync a directory, is taken as success.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace corvanta
