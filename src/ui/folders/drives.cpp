// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#endif

#include <algorithm>

namespace corvanta {

DriveError openDriveRoot(const QString& rootPath)
{
#ifdef Q_OS_UNIX
    // QDir would only say "unreadable"; the system's error tells a broken
    // device from a refused one.
    const QByteArray path = QFile::encodeName(rootPath);
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        switch (errno) {
        case EIO:
            return DriveError::IoError;
        case EACCES:
        case EPERM:
            return DriveError::PermissionDenied;
        default:
            return DriveError::NotReady;
        }
    }
    errno = 0;
    while (::readdir(dir)) {
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError == EIO)
        return DriveError::IoError;
    if (readError != 0)
        return DriveError::NotReady;
    return DriveError::None;
#else
    const QFileInfo info(rootPath);
    if (!info.exists() || !QStorageInfo(rootPath).isReady())
        return DriveError::NotReady;
    if (!info.isReadable())
        return DriveError::PermissionDenied;
    return DriveError::None;
#endif
}

QString driveErrorText(DriveError error)
{
    switch (error) {
    case DriveError::None:
        return {};
    case DriveError::IoError:
        return QCoreApplication::translate("corvanta::Drives", "Drive I/O error.");
    case DriveError::PermissionDenied:
        return QCoreApplication::translate("corvanta::Drives", "Permission denied.");
    case DriveError::NotReady:
        return QCoreApplication::translate("corvanta::Drives", "Drive not ready.");
    }
    return QCoreApplication::translate("corvanta::Drives", "Drive not ready.");
}

static bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo = {
        "autofs",      "binfmt_misc", "bpf",      "cgroup",
        "cgroup2",     "configfs",    "debugfs",  "devpts",
        "devtmpfs",    "efivarfs",    "fusectl",  "hugetlbfs",
        "mqueue",      "nsfs",        "overlay",  "proc",
        "pstore",      "ramfs",       "rootfs",   "rpc_pipefs",
        "securityfs",  "selinuxfs",   "squashfs", "sysfs",
        "tmpfs",       "tracefs",     "nfsd",     "fuse.gvfsd-fuse",
        "fuse.portal",
    };
    return pseudo.contains(type);
}

static bool isUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

static bool isSystemPlace(const QString& path)
{
    if (isUnder(path, QStringLiteral("/run/media")))
        return false;
    for (const char* place : {"/proc", "/sys", "/dev", "/run", "/snap"}) {
        if (isUnder(path, QLatin1String(place)))
            return true;
    }
    return false;
}

QStringList driveRoots(const QVector<MountedVolume>& volumes)
{
    const QString top = QStringLiteral("/");
    QStringList roots{top};
    for (const MountedVolume& volume : volumes) {
        QString root = volume.rootPath;
        while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
            root.chop(1);
        if (root.isEmpty() || root == top || roots.contains(root))
            continue;
        if (isPseudoFileSystem(volume.fileSystemType) || isSystemPlace(root))
            continue;
        roots << root;
    }
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

QStringList mountedDrives()
{
    QVector<MountedVolume> volumes;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!QFileInfo(info.rootPath()).isDir())
            continue;
        volumes.append({info.rootPath(), info.fileSystemType()});
    }
    return driveRoots(volumes);
}

QString driveOf(const QString& path, const QStringList& roots)
{
    const QString clean = QDir::cleanPath(path);
    QString best;
    for (const QString& root : roots) {
        const bool holds =
            root == QLatin1String("/") ? clean.startsWith(QLatin1Char('/')) : isUnder(clean, root);
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

} // namespace corvanta
