// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/drives.h"

#include <QTest>

using namespace corvanta;

// Registers the vector type with Qt's meta-type system so QTest::addColumn can use it as a data
// column.
Q_DECLARE_METATYPE(QVector<corvanta::MountedVolume>)

class TestDrives : public QObject
{
    Q_OBJECT

private slots:
    void driveRoots_data();
    void driveRoots();
    void driveOf_data();
    void driveOf();
    void errorTexts();
    void openMissingFolder();
};

void TestDrives::driveRoots_data()
{
    QTest::addColumn<QVector<MountedVolume>>("volumes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing listed still offers /") << QVector<MountedVolume>{} << QStringList{"/"};
    // Only the root overlay survives; the second overlay at /var/lib/other is dropped along with
    // proc, tmpfs, devpts, sysfs and cgroup2.
    QTest::newRow("container: overlay / kept, kernel file systems dropped")
        << QVector<MountedVolume>{{"/", "overlay"},
                                  {"/proc", "proc"},
                                  {"/dev", "tmpfs"},
                                  {"/dev/pts", "devpts"},
                                  {"/sys", "sysfs"},
                                  {"/sys/fs/cgroup", "cgroup2"},
                                  {"/dev/shm", "tmpfs"},
                                  {"/work", "ext4"},
                                  {"/var/lib/other", "overlay"}}
        << QStringList{"/", "/work"};
    // The expected list is in sorted path order, not mount-table order: "/boot/efi" comes before
    // "/home" although it is listed after it, and the tmpfs folders under /run and the squashfs
    // snap are left out.
    QTest::newRow("desktop: disks and a stick, not the runtime folders or snaps")
        << QVector<MountedVolume>{{"/", "ext4"},
                                  {"/home", "ext4"},
                                  {"/boot/efi", "vfat"},
                                  {"/run/user/1000", "tmpfs"},
                                  {"/run/lock", "tmpfs"},
                                  {"/run/media/ann/STICK", "vfat"},
                                  {"/snap/core/17", "squashfs"},
                                  {"/media/cdrom", "iso9660"}}
        << QStringList{"/", "/boot/efi", "/home", "/media/cdrom", "/run/media/ann/STICK"};
    // "/data" and "/data/" count as one root, and "/" still comes first although it is listed
    // last.
    QTest::newRow("a folder mounted twice, once with a trailing slash, is one drive")
        << QVector<MountedVolume>{{"/data", "ext4"}, {"/data/", "ext4"}, {"/", "ext4"}}
        << QStringList{"/", "/data"};
}

void TestDrives::driveRoots()
{
    QFETCH(QVector<MountedVolume>, volumes);
    QFETCH(QStringList, expected);
    QCOMPARE(corvanta::driveRoots(volumes), expected);
}

void TestDrives::driveOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the deepest mount wins") << "/home/ann/pictures"
                                            << "/home";
    QTest::newRow("a mount point itself") << "/home"
                                          << "/home";
    // A mount counts only at a path boundary, so "/homework" falls back to "/" instead of matching
    // "/home".
    QTest::newRow("a name that only starts like a mount") << "/homework/x"
                                                          << "/";
    // Cleaned to "/home/bob", which lies under "/home".
    QTest::newRow("untidy path") << "/home//ann/../bob"
                                 << "/home";
    // A relative path gives an empty string, not "/".
    QTest::newRow("relative path") << "pictures"
                                   << "";
}

void TestDrives::driveOf()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // Every row uses the same three roots; "/home2" checks that a longer root sharing the prefix
    // is not chosen for "/home" paths.
    QCOMPARE(corvanta::driveOf(path, {"/", "/home", "/home2"}), expected);
}

void TestDrives::errorTexts()
{
    QCOMPARE(driveErrorText(DriveError::IoError), QStringLiteral("Drive I/O error."));
    QCOMPARE(driveErrorText(DriveError::PermissionDenied), QStringLiteral("Permission denied."));
    QCOMPARE(driveErrorText(DriveError::NotReady), QStringLiteral("Drive not ready."));
    // No error maps to an empty text.
    QCOMPARE(driveErrorText(DriveError::None), QString());
}

void TestDrives::openMissingFolder()
{
    QCOMPARE(openDriveRoot(QStringLiteral("/")), DriveError::None);
    // A folder that does not exist reports NotReady rather than IoError.
    QCOMPARE(openDriveRoot(QStringLiteral("/no/such/drive/here")), DriveError::NotReady);
}

// Runs under a QCoreApplication, as these tests open no widgets.
QTEST_GUILESS_MAIN(TestDrives)
#include "tst_drives.moc"
