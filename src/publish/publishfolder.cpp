#include "publish/publishfolder.h"

#include "publish/publish.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

namespace {

constexpr char kManifestHeader[] = "corvanta-publish 1";

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notARegularFile()
{
    return QCoreApplication::translate("Publish", "not a regular file");
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool syncFolder(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Makes in `to` what `from` is (a file, folder or symbolic link), files as
// hard links where possible.
bool carryEntry(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = encoded(from), target = encoded(to);
    struct stat info;
    if (::lstat(source.constData(), &info) != 0) {
        *error = from + QStringLiteral(": ") + systemError(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        QByteArray link(4096, '\0');
        const ssize_t length = ::readlink(source.constData(), link.data(), size_t(link.size()));
        if (length < 0 || ::symlink(link.left(length).constData(), target.constData()) != 0) {
            *error = from + QStringLiteral(": ") + systemError(errno);
            return false;
        }
        return true;
    }
    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(target.constData(), info.st_mode & 07777) != 0) {
            *error = to + QStringLiteral(": ") + systemError(errno);
            return false;
        }
        const QStringList names = QDir(from).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            if (!carryEntry(from + u'/' + name, to + u'/' + name, error))
                return false;
        }
        return true;
    }
    if (::link(source.constData(), target.constData()) == 0)
        return true;
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) {
        *error = to + QStringLiteral(": ") + systemError(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = from + QStringLiteral(": ") + systemError(EPERM);
        return false;
    }
    qint64 bytes = 0;
    if (!copyFileSynced(from, to, &bytes, error))
        return false;
    ::chmod(target.constData(), info.st_mode & 07777);
    return true;
}

} // namespace

QStringList readPublishManifest(const QString& folder)
{
    QFile file(QDir(folder).filePath(QString::fromUtf16(kPublishManifestName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A manifest is a few lines per picture; a huge file there is not one.
    const QByteArray bytes = file.read(64 * 1024 * 1024);
    QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst() != QLatin1String(kManifestHeader))
        return {};
    QStringList names;
    for (const QString& line : lines) {
        // Only names directly in the folder: a manifest edited by hand must
        // not make the program drop files elsewhere.
        if (!line.contains(u'/') && line != u"." && line != u"..")
            names << line;
    }
    return names;
}

QByteArray publishManifestText(const QStringList& names)
{
    QByteArray text = kManifestHeader;
    text += '\n';
    for (const QString& name : names)
        text += name.toUtf8() + '\n';
    return text;
}

bool copyFileSynced(const QString& from, const QString& to, qint64* bytes, QString* error)
{
    *bytes = 0;
    // Opened without waiting, so that a pipe does not hold the publication;
    // only a regular file is copied, and no more of it than its size: a file
    // of the kernel's (/proc) says it is empty and reads without end.
    const int in = ::open(encoded(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        *error = from + QStringLiteral(": ") + systemError(errno);
        return false;
    }
    struct stat info;
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = from + QStringLiteral(": ") + notARegularFile();
        ::close(in);
        return false;
    }
    const int out =
        ::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        *error = to + QStringLiteral(": ") + systemError(errno);
        ::close(in);
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    bool ok = true;
    int failure = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            failure = errno;
            break;
        }
        if (got == 0)
            break;
        if (*bytes + got > info.st_size) {
            ok = false;
            failure = -1;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.constData() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                ok = false;
                failure = put < 0 ? errno : ENOSPC;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
        *bytes += got;
    }
    if (ok && ::fsync(out) != 0) {
        ok = false;
        failure = errno;
    }
    if (::close(out) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    ::close(in);
    if (!ok) {
        *error = failure < 0 ? from + QStringLiteral(": ") + notARegularFile()
                             : to + QStringLiteral(": ") + systemError(failure);
        ::unlink(encoded(to).constData());
    }
    return ok;
}

bool isRegularFile(const QString& path)
{
    struct stat info;
    return ::stat(encoded(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

void removeTree(const QString& path)
{
    if (path.isEmpty())
        return;
    const QByteArray name = encoded(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        const QStringList names = QDir(path).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : names)
            removeTree(path + u'/' + entry);
        ::rmdir(name.constData());
    } else {
        ::unlink(name.constData());
    }
}

PublishStaging::~PublishStaging()
{
    removeTree(m_leftover);
}

bool PublishStaging::create(const QString& target, QString* error)
{
    QFileInfo info(QDir::cleanPath(QDir(target).absolutePath()));
    if (info.exists() && !info.isDir()) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(info.filePath()),
                                              systemError(ENOTDIR));
        return false;
    }
    m_targetExists = info.exists();
    m_target = m_targetExists ? info.canonicalFilePath() : info.absoluteFilePath();
    const QFileInfo targetInfo(m_target);
    m_parent = targetInfo.absolutePath();
    if (!QDir().mkpath(m_parent)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_parent),
                                              systemError(EACCES));
        return false;
    }
    QByteArray pattern =
        encoded(m_parent + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".new-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_parent),
                                              systemError(errno));
        return false;
    }
    m_staging = QFile::decodeName(pattern);
    m_leftover = m_staging;
    // The new folder gets the old one's permissions, or those of a folder
    // made now.
    struct stat old;
    mode_t mode;
    if (m_targetExists && ::stat(encoded(m_target).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0777 & ~mask;
    }
    ::chmod(pattern.constData(), mode);
    return true;
}

QStringList PublishStaging::targetEntries() const
{
    if (!m_targetExists)
        return {};
    return QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
}

bool PublishStaging::carryOver(const QSet<QString>& ours, QString* error)
{
    for (const QString& name : targetEntries()) {
        if (ours.contains(name))
            continue;
        if (!carryEntry(m_target + u'/' + name, m_staging + u'/' + name, error))
            return false;
    }
    return true;
}

bool PublishStaging::commit(QString* error)
{
    const QByteArray staging = encoded(m_staging), target = encoded(m_target);
    if (!syncFolder(m_staging)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_staging),
                                              systemError(errno));
        return false;
    }
    if (!m_targetExists) {
        if (::renameat2(AT_FDCWD, staging.constData(), AT_FDCWD, target.constData(),
                        RENAME_NOREPLACE) != 0 &&
            (errno != EINVAL || ::rename(staging.constData(), target.constData()) != 0)) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_target),
                                                  systemError(errno));
            return false;
        }
        m_leftover.clear();
    } else if (::renameat2(AT_FDCWD, staging.constData(), AT_FDCWD, target.constData(),
                           RENAME_EXCHANGE) == 0) {
        // The old folder now stands where the new one was built.
    } else {
        if (errno != EINVAL && errno != ENOSYS) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_target),
                                                  systemError(errno));
            return false;
        }
        // No exchange on this file system: move the old folder aside, the
        // new one in, and the old one back should that fail.
        QByteArray aside = encoded(m_staging + QStringLiteral(".old"));
        if (::rename(target.constData(), aside.constData()) != 0) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_target),
                                                  systemError(errno));
            return false;
        }
        if (::rename(staging.constData(), target.constData()) != 0) {
            const int failure = errno;
            ::rename(aside.constData(), target.constData());
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_target),
                                                  systemError(failure));
            return false;
        }
        m_leftover = QFile::decodeName(aside);
    }
    syncFolder(m_parent);
    return true;
}

} // namespace corvanta
