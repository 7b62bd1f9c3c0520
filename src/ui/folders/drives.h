// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace corvanta {

// What opening a drive's top folder can run into. Each kind has its own
// message for the user (driveErrorText).
enum class DriveError { None, IoError, PermissionDenied, NotReady };

// Opens the top folder of the drive mounted at rootPath and reports how that
// went. The Animator page calls it before it shows a newly chosen drive;
// tests put in one that fails.
using DriveOpener = std::function<DriveError(const QString& rootPath)>;

// The real opener: reads the folder's entries and maps the system's error.
DriveError openDriveRoot(const QString& rootPath);

// "Drive I/O error.", "Permission denied." or "Drive not ready.";
// "" for DriveError::None.
QString driveErrorText(DriveError error);

// One mounted file system as the system lists it.
struct MountedVolume
{
    QString rootPath;
    QByteArray fileSystemType;
};

// The mount points a user would call drives: the real file systems, without
// kernel and memory file systems (proc, sysfs, tmpfs, cgroup, ...) and
// without anything mounted under /proc, /sys, /dev or /run (except removable
// media under /run/media). "/" is always one of them, even when it is an
// overlay, as in a container. Sorted, "/" first, no duplicates.
QStringList driveRoots(const QVector<MountedVolume>& volumes);

// driveRoots() of this machine's mounted volumes; mount points that are not
// folders (files bound into a container) are left out.
QStringList mountedDrives();

// The drive among roots that holds path: the longest root that is path or
// one of its parent folders. "" when none does.
QString driveOf(const QString& path, const QStringList& roots);

} // namespace corvanta
