// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "filesave/atomicsave.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

ssize_t SaveIo::write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int SaveIo::sync(int fd)
{
    return ::fsync(fd);
}

namespace {

SaveIo g_systemIo;
SaveIo* g_io = &g_systemIo;

// Symbolic links followed before giving up, as the system does (ELOOP).
constexpr int kMaxLinkHops = 40;

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool failErrno(QString* error, int code)
{
    return fail(error, systemErrorText(code));
}

// The folder part of a path, "." when it has none.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QT_TRANSLATE_NOOP("AtomicSave", "a folder");
    if (S_ISFIFO(mode))
        return QT_TRANSLATE_NOOP("AtomicSave", "a FIFO (named pipe)");
    if (S_ISCHR(mode))
        return QT_TRANSLATE_NOOP("AtomicSave", "a character device");
    if (S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("AtomicSave", "a block device");
    if (S_ISSOCK(mode))
        return QT_TRANSLATE_NOOP("AtomicSave", "a socket");
    return QT_TRANSLATE_NOOP("AtomicSave", "a special file");
}

// Follows symbolic links from `path` to the file they end at, which may not
// exist yet. Sets `found` to whether it exists and `info` to its status.
bool resolveTarget(QByteArray& path, bool& found, struct stat& info, QString* error)
{
    for (int hop = 0;; ++hop) {
        if (::lstat(path.constData(), &info) != 0) {
            if (errno != ENOENT)
                return failErrno(error, errno);
            found = false;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            found = true;
            return true;
        }
        if (hop == kMaxLinkHops)
            return failErrno(error, ELOOP);
        QByteArray link(qsizetype(info.st_size > 0 ? info.st_size : 255) + 1, Qt::Uninitialized);
        ssize_t length;
        for (;;) {
            length = ::readlink(path.constData(), link.data(), size_t(link.size()));
            if (length < 0)
                return failErrno(error, errno);
            if (length < link.size())
                break;
            link.resize(link.size() * 2); // the link changed since lstat
        }
        link.truncate(length);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
}

// Temporary files are named kTemporaryPrefix and kTemporaryLetters letters
// of kLetters.
constexpr char kTemporaryPrefix[] = ".corvanta-";
constexpr std::size_t kTemporaryLetters = 6;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// A new file in `folder` under a short name of fixed length, open for
// writing and locked (see removeStaleTemporaries); -1 (with errno) when none
// could be made.
int createTemporary(const QByteArray& folder, mode_t mode, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray leaf(kTemporaryPrefix);
        for (std::size_t i = 0; i < kTemporaryLetters; ++i)
            leaf += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        name = folder + '/' + leaf;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Where the file system has no locks, the age alone tells.
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            Q_UNUSED(locked);
        }
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool isTemporaryName(const char* name)
{
    const std::size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 ||
        std::strlen(name) != prefix + kTemporaryLetters)
        return false;
    for (const char* c = name + prefix; *c; ++c) {
        if (!std::strchr(kLetters, *c))
            return false;
    }
    return true;
}

// Removes the temporary files that earlier saves into `folder` left behind
// (see removeLeftoverTemporaries). A file is opened only to test its lock: a
// save still running holds it, so the test fails and the file stays.
// Anything that goes wrong leaves the file where it is; the caller goes on
// regardless.
void removeStaleTemporaries(const QByteArray& folder, const struct timespec& startedAt)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t lockless = ::time(nullptr) - time_t(kStaleTemporaryMinutes) * 60;
    const auto before = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
    };
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat info = {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            !before(info.st_mtim, startedAt))
            continue;
        // Read or write, whichever its permission bits allow.
        int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::openat(dirFd, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, entry->d_name, 0);
        } else if (errno != EWOULDBLOCK && info.st_mtime < lockless) {
            // A file system without locks: only the age tells.
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

struct timespec now()
{
    struct timespec time = {};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

bool writeAll(int fd, QByteArrayView bytes, int& code)
{
    const char* p = bytes.data();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = g_io->write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            code = errno;
            return false;
        }
        if (n == 0) { // no progress and no reason: treat as a full disk
            code = ENOSPC;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

} // namespace

QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString nonRegularFileKind(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return QCoreApplication::translate("AtomicSave", kindOf(info.st_mode));
}

ScopedSaveIo::ScopedSaveIo(SaveIo& io) : m_previous(g_io)
{
    g_io = &io;
}

ScopedSaveIo::~ScopedSaveIo()
{
    g_io = m_previous;
}

bool saveAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    if (path.isEmpty())
        return failErrno(error, ENOENT);
    QByteArray target = QFile::encodeName(path);
    bool exists = false;
    struct stat old = {};
    if (!resolveTarget(target, exists, old, error))
        return false;
    if (exists && !S_ISREG(old.st_mode)) {
        return fail(error,
                    QCoreApplication::translate(
                        "AtomicSave", "\"%1\" is %2, not a regular file; it was left as it is.")
                        .arg(QFile::decodeName(target),
                             QCoreApplication::translate("AtomicSave", kindOf(old.st_mode))));
    }
    // Renaming would replace a file that writing into could not.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return failErrno(error, errno);

    const QByteArray folder = folderOf(target);
    // First, so that the room they took is free for this save.
    removeStaleTemporaries(folder, now());
    QByteArray temporary;
    // A new file gets the usual bits (the umask applies); a replaced file's
    // bits are set below, and until then nobody else may read the bytes.
    const int fd = createTemporary(folder, exists ? S_IRUSR | S_IWUSR : 0666, temporary);
    if (fd < 0)
        return failErrno(error, errno);

    int code = 0;
    bool ok = true;
    if (exists) {
        // Owner first: changing it clears the set-user-ID and set-group-ID
        // bits, which the mode then restores.
        if (::geteuid() == 0) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0)
                ok = false, code = errno;
        } else if (old.st_gid != ::getegid()) {
            // Anyone may keep the group of a group they belong to; where
            // that is refused, the file simply gets the user's own group.
            const bool keptGroup = ::fchown(fd, uid_t(-1), old.st_gid) == 0;
            Q_UNUSED(keptGroup);
        }
        if (ok && ::fchmod(fd, old.st_mode & 07777) != 0)
            ok = false, code = errno;
    }
    if (ok)
        ok = writeAll(fd, bytes, code);
    if (ok && g_io->sync(fd) != 0)
        ok = false, code = errno;
    if (::close(fd) != 0 && ok)
        ok = false, code = errno;
    if (ok && ::rename(temporary.constData(), target.constData()) != 0)
        ok = false, code = errno;
    if (!ok) {
        ::unlink(temporary.constData());
        return failErrno(error, code);
    }

    // Make the new name itself durable. Some file systems cannot sync a
    // folder (EINVAL); the file's own bytes are on the disk already.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
        code = errno;
        ::close(dir);
        if (!synced)
            return failErrno(error, code);
    }
    return true;
}

void removeLeftoverTemporaries(const QString& folder, const struct timespec& startedAt)
{
    removeStaleTemporaries(QFile::encodeName(folder), startedAt);
}

NewFile::~NewFile()
{
    discard();
}

void NewFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool NewFile::create(const QString& folder, QString* error)
{
    discard();
    m_folder = QFile::encodeName(folder);
    m_fd = createTemporary(m_folder, 0666, m_temporary);
    if (m_fd < 0) {
        m_temporary.clear();
        return failErrno(error, errno);
    }
    return true;
}

bool NewFile::write(QByteArrayView bytes, QString* error)
{
    int code = 0;
    if (m_fd < 0)
        return failErrno(error, EBADF);
    if (!writeAll(m_fd, bytes, code))
        return failErrno(error, code);
    return true;
}

NewFile::Placed NewFile::place(const QString& name, QString* error, Naming naming)
{
    const auto failed = [&](int code) {
        discard();
        failErrno(error, code);
        return Placed::Failed;
    };
    if (m_temporary.isEmpty())
        return failed(EBADF);
    if (m_fd >= 0) {
        int code = 0;
        bool ok = g_io->sync(m_fd) == 0;
        if (!ok)
            code = errno;
        if (::close(m_fd) != 0 && ok)
            ok = false, code = errno;
        m_fd = -1;
        if (!ok)
            return failed(code);
    }
    const QByteArray target = m_folder + '/' + QFile::encodeName(name);
    if (naming == Naming::Replace) {
        if (::rename(m_temporary.constData(), target.constData()) != 0)
            return failed(errno);
        m_temporary.clear();
        return Placed::Written;
    }
    // Given its name only where nothing has it yet, in one step.
    if (::renameat2(AT_FDCWD, m_temporary.constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE) == 0) {
        m_temporary.clear();
        return Placed::Written;
    }
    int code = errno;
    if (code == EINVAL || code == ENOSYS) {
        // A file system without that rename: a hard link also fails where
        // the name is taken.
        if (::link(m_temporary.constData(), target.constData()) == 0) {
            ::unlink(m_temporary.constData());
            m_temporary.clear();
            return Placed::Written;
        }
        code = errno;
    }
    if (code == EEXIST)
        return Placed::Taken;
    return failed(code);
}

} // namespace corvanta
