// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "filesave/atomicsave.h"
#include "fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::testsupport::FullDisk;

namespace {

// A file that cannot be read gives "<unreadable>", so it compares unequal to any expected content,
// the empty record included.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when every byte went out in the one write.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every name in the folder, hidden ones too, so that a temporary file left
// behind shows.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The system's text for an errno value; saveAtomically's error must equal it exactly.
QString reasonOf(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Writes at most `chunk` bytes a call, fails with `code` once `failAfter`
// bytes have gone through (never when negative), and fails the sync when
// `failSync` is set.
class FailingIo : public SaveIo
{
public:
    // -1 never fails a write; 0 fails the very first call.
    qint64 failAfter = -1;
    std::size_t chunk = 1 << 20;
    bool failSync = false;
    int code = ENOSPC;
    qint64 written = 0;

    // Example with chunk 4096 and failAfter 10: the first call writes min(size, 4096, 10) = 10
    // bytes and returns 10, a short write. The next call finds written >= 10 and fails with `code`
    // in errno. A save therefore sees a partial success before the error.
    ssize_t write(int fd, const void* data, std::size_t size) override
    {
        if (failAfter >= 0 && written >= failAfter) {
            errno = code;
            return -1;
        }
        // Caps each call at `chunk` bytes, so the save has to loop over short writes.
        std::size_t n = std::min(size, chunk);
        if (failAfter >= 0)
            n = std::min<std::size_t>(n, std::size_t(failAfter - written));
        const ssize_t done = SaveIo::write(fd, data, n);
        // Only bytes the system actually took count towards failAfter.
        if (done > 0)
            written += done;
        return done;
    }
    int sync(int fd) override
    {
        if (failSync) {
            errno = code;
            return -1;
        }
        return SaveIo::sync(fd);
    }
};

// The content of the existing file, expected to be unchanged after every failed save.
const QByteArray kOld("\"old\",\"record\"\r\n");

} // namespace

class TestAtomicSave : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and empties the shared folder, so each folder listing
    // compares against a clean start.
    void init()
    {
        QVERIFY(m_dir.isValid());
        for (const QString& name : entries(m_dir.path()))
            QFileInfo(m_dir.filePath(name)).isDir() ? QDir(m_dir.filePath(name)).removeRecursively()
                                                    : QFile::remove(m_dir.filePath(name));
    }

    void failingDeviceKeepsTheOldFile_data();
    void failingDeviceKeepsTheOldFile();
    void pieceByPieceWritesGiveTheWholeFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void targetThatIsNoRegularFileIsRefused_data();
    void targetThatIsNoRegularFileIsRefused();
    void symlinkKeepsTheLinkAndRewritesItsTarget_data();
    void symlinkKeepsTheLinkAndRewritesItsTarget();
    void longestNameSavesTwice();
    void replacingKeepsPermissionBits_data();
    void replacingKeepsPermissionBits();
    void newFileGetsTheUsualBits();
    void replacingKeepsOwnerAndGroupAsRoot();
    void readOnlyFileIsNotReplaced();

private:
    // A single temporary folder for the whole class, removed when the object is destroyed.
    QTemporaryDir m_dir;
};

void TestAtomicSave::failingDeviceKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("oldExists");
    QTest::addColumn<qint64>("failAfter");
    QTest::addColumn<bool>("failSync");
    QTest::addColumn<int>("code");

    QTest::newRow("replace: no byte written") << true << qint64(0) << false << ENOSPC;
    QTest::newRow("replace: fails after 10 bytes") << true << qint64(10) << false << ENOSPC;
    // 99'999 of the 100'000 bytes succeed; only the last byte fails.
    QTest::newRow("replace: fails after all but one byte")
        << true << qint64(99'999) << false << EIO;
    // Every byte is written; only the sync fails, and the old file must still win.
    QTest::newRow("replace: every byte written, the sync fails")
        << true << qint64(-1) << true << EIO;
    QTest::newRow("replace: sync finds the disk full") << true << qint64(-1) << true << ENOSPC;
    // EDQUOT: the error text must follow whichever code the device reports.
    QTest::newRow("new file: fails after 10 bytes") << false << qint64(10) << false << EDQUOT;
    QTest::newRow("new file: the sync fails") << false << qint64(-1) << true << EIO;
}

void TestAtomicSave::failingDeviceKeepsTheOldFile()
{
    QFETCH(bool, oldExists);
    QFETCH(qint64, failAfter);
    QFETCH(bool, failSync);
    QFETCH(int, code);

    const QString path = m_dir.filePath("a.kva");
    if (oldExists)
        QVERIFY(writeBytes(path, kOld));
    const QStringList before = entries(m_dir.path());

    FailingIo io;
    io.failAfter = failAfter;
    io.failSync = failSync;
    io.code = code;
    io.chunk = 4096;
    // io is handed to ScopedSaveIo before the save; the test relies on the save's writes and syncs
    // going through io while `use` lives.
    const ScopedSaveIo use(io);
    QString error;
    // 100'000 bytes in chunks of 4096 take 25 write calls when no failure comes earlier.
    QVERIFY(!saveAtomically(path, QByteArray(100'000, 'n'), &error));
    QCOMPARE(error, reasonOf(code));
    // The listing must be unchanged: no temporary file left behind, and no new file when none
    // existed before.
    QCOMPARE(entries(m_dir.path()), before);
    if (oldExists)
        QCOMPARE(readBytes(path), kOld);
}

void TestAtomicSave::pieceByPieceWritesGiveTheWholeFile()
{
    // The system may take fewer bytes than asked for; the rest must follow.
    const QString path = m_dir.filePath("a.kva");
    QVERIFY(writeBytes(path, kOld));
    FailingIo io;
    io.chunk = 7;
    const ScopedSaveIo use(io);
    // "0,1,...,999," makes 20 + 270 + 3600 = 3890 bytes, which at 7 bytes a call take 556 writes.
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += QByteArray::number(i) + ',';
    QString error;
    QVERIFY2(saveAtomically(path, bytes, &error), qPrintable(error));
    QCOMPARE(readBytes(path), bytes);
    // Only the target remains; the temporary file is gone after the rename.
    QCOMPARE(entries(m_dir.path()), QStringList{"a.kva"});
}

void TestAtomicSave::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("oldExists");
    QTest::addColumn<int>("size");
    QTest::newRow("replace with one byte") << true << 1;
    QTest::newRow("replace with 100 KB") << true << 100'000;
    QTest::newRow("new file") << false << 20;
}

void TestAtomicSave::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, oldExists);
    QFETCH(int, size);

    FullDisk disk;
    // A non-empty reason means no full disk can be set up here, so the test is skipped.
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    // The old file is put in place before the disk is filled, so that it fits.
    if (oldExists)
        QVERIFY(disk.put("a.kva", kOld));
    QVERIFY(disk.fill());
    const QStringList before = entries(disk.path());

    QString error;
    // Even a single byte fails with ENOSPC once the disk is full.
    QVERIFY(!saveAtomically(disk.filePath("a.kva"), QByteArray(size, 'n'), &error));
    QCOMPARE(error, reasonOf(ENOSPC));
    QCOMPARE(entries(disk.path()), before);
    if (oldExists)
        QCOMPARE(readBytes(disk.filePath("a.kva")), kOld);
}

void TestAtomicSave::targetThatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("FIFO") << "fifo"
                          << "is a FIFO (named pipe), not a regular file";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a regular file";
    QTest::newRow("link to a FIFO") << "link to fifo"
                                    << "is a FIFO (named pipe), not a regular file";
    QTest::newRow("/dev/null") << "/dev/null"
                               << "is a character device, not a regular file";
}

void TestAtomicSave::targetThatIsNoRegularFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);

    QString path = m_dir.filePath("target");
    // `named` is the path the error must mention. For the link row it stays at the FIFO, because
    // the message names the file the link ends at, not the link.
    QString named = path;
    if (kind == "fifo" || kind == "link to fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        if (kind == "link to fifo") {
            path = m_dir.filePath("link");
            QVERIFY(QFile::link("target", path));
        }
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        // Only root could replace a device node; anyone else is stopped by
        // the folder's permissions before the kind matters.
        if (::geteuid() != 0)
            QSKIP("only root could replace /dev/null");
        path = named = "/dev/null";
    }
    // stat follows links, so for the link row it records the FIFO's inode and mode.
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    const QStringList folderBefore = entries(QFileInfo(path).absolutePath());

    QString error;
    QVERIFY(!saveAtomically(path, "record\r\n", &error));
    // Example: "\".../target\" is a folder, not a regular file; it was left as it is."
    QCOMPARE(error, QStringLiteral("\"%1\" %2; it was left as it is.").arg(named, words));

    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The same inode shows that the target was not replaced by a rename.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(entries(QFileInfo(path).absolutePath()), folderBefore);
}

void TestAtomicSave::symlinkKeepsTheLinkAndRewritesItsTarget_data()
{
    QTest::addColumn<QString>("linkText"); // what the link at "link.kva" holds
    QTest::addColumn<QString>("target");   // the file it ends at, under the folder
    QTest::newRow("relative link") << "real.kva"
                                   << "real.kva";
    QTest::newRow("link into a subfolder") << "sub/real.kva"
                                           << "sub/real.kva";
    // "<abs>" is replaced below by the absolute path of the rest under the folder.
    QTest::newRow("absolute link") << "<abs>sub/real.kva"
                                   << "sub/real.kva";
    // "second" is itself a link to sub/real.kva, making a chain of two links.
    QTest::newRow("link to a link") << "second"
                                    << "sub/real.kva";
    // sub/new.kva does not exist; the save must create it through the link.
    QTest::newRow("dangling link makes its target") << "sub/new.kva"
                                                    << "sub/new.kva";
}

void TestAtomicSave::symlinkKeepsTheLinkAndRewritesItsTarget()
{
    QFETCH(QString, linkText);
    QFETCH(QString, target);

    QVERIFY(QDir(m_dir.path()).mkdir("sub"));
    // The old target is made in every row but the dangling one.
    if (!target.endsWith("new.kva"))
        QVERIFY(writeBytes(m_dir.filePath(target), kOld));
    if (linkText == "second")
        QVERIFY(QFile::link("sub/real.kva", m_dir.filePath("second")));
    if (linkText.startsWith("<abs>"))
        linkText = m_dir.filePath(linkText.mid(5));
    const QString link = m_dir.filePath("link.kva");
    QCOMPARE(
        ::symlink(QFile::encodeName(linkText).constData(), QFile::encodeName(link).constData()), 0);

    QString error;
    QVERIFY2(saveAtomically(link, "new\r\n", &error), qPrintable(error));
    // Zero-filled, with one byte kept back, because readlink does not end its result with a NUL.
    char held[4096] = {};
    QVERIFY(::readlink(QFile::encodeName(link).constData(), held, sizeof held - 1) > 0);
    // The link still holds the same text, so it was not replaced by a regular file.
    QCOMPARE(QFile::decodeName(held), linkText);
    QCOMPARE(readBytes(m_dir.filePath(target)), QByteArray("new\r\n"));
    // No temporary file is left in either folder.
    for (const QString& folder : {m_dir.path(), m_dir.filePath("sub")}) {
        // Any name starting with "." counts as a left-over temporary file.
        for (const QString& name : entries(folder))
            QVERIFY2(!name.startsWith(u'.'), qPrintable(name));
    }
}

void TestAtomicSave::longestNameSavesTwice()
{
    // 250 bytes, near the system's limit of 255: the temporary file's name
    // must not grow from it.
    const QString name = QString(246, u'n') + ".kva";
    const QString path = m_dir.filePath(name);
    // The first pass creates the file and the second replaces it; both must succeed with that
    // name.
    for (const QByteArray& bytes : {QByteArray("first\r\n"), QByteArray("second\r\n")}) {
        QString error;
        QVERIFY2(saveAtomically(path, bytes, &error), qPrintable(error));
        QCOMPARE(readBytes(path), bytes);
        QCOMPARE(entries(m_dir.path()), QStringList{name});
    }
}

void TestAtomicSave::replacingKeepsPermissionBits_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0664") << 0664;
    QTest::newRow("0755") << 0755;
    QTest::newRow("0604") << 0604;
}

void TestAtomicSave::replacingKeepsPermissionBits()
{
    QFETCH(int, mode);
    const QString path = m_dir.filePath("a.kva");
    QVERIFY(writeBytes(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);

    QString error;
    QVERIFY2(saveAtomically(path, "new\r\n", &error), qPrintable(error));
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // Masks off the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky.
    QCOMPARE(int(after.st_mode & 07777), mode);
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
}

void TestAtomicSave::newFileGetsTheUsualBits()
{
    // The old mask is kept and restored right after the save, before any check can return early. A
    // new file gets 0666 & ~027 = 0640.
    const mode_t mask = ::umask(027);
    const QString path = m_dir.filePath("a.kva");
    QString error;
    const bool saved = saveAtomically(path, "new\r\n", &error);
    ::umask(mask);
    QVERIFY2(saved, qPrintable(error));
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(int(after.st_mode & 07777), 0640);
}

void TestAtomicSave::replacingKeepsOwnerAndGroupAsRoot()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file another owner");
    const QString path = m_dir.filePath("a.kva");
    QVERIFY(writeBytes(path, kOld));
    const QByteArray name = QFile::encodeName(path);
    // Arbitrary numeric ids; the chmod comes after the chown because changing the owner can clear
    // the set-group-ID bit.
    QCOMPARE(::chown(name.constData(), 4321, 8765), 0);
    QCOMPARE(::chmod(name.constData(), 02750), 0); // set-group-ID survives the chown

    QString error;
    QVERIFY2(saveAtomically(path, "new\r\n", &error), qPrintable(error));
    struct stat after = {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    QCOMPARE(after.st_uid, uid_t(4321));
    QCOMPARE(after.st_gid, gid_t(8765));
    QCOMPARE(int(after.st_mode & 07777), 02750);
}

void TestAtomicSave::readOnlyFileIsNotReplaced()
{
    // A file nobody may write to, in a folder everybody may write to: only
    // the file's own permission stops the rename that would replace it.
    const QString folder = m_dir.filePath("shared");
    QVERIFY(QDir().mkdir(folder));
    // The parent at 0755 lets every user reach the shared folder, and the folder at 0777 lets
    // anyone create and rename files in it.
    QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString path = folder + "/a.kva";
    QVERIFY(writeBytes(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    // Root passes every permission check, so the save runs as nobody.
    const bool root = ::geteuid() == 0;
    // The group must be changed first: once the effective user is no longer root, the group can no
    // longer be changed back.
    if (root && (::setegid(65534) != 0 || ::seteuid(65534) != 0)) {
        const int code = errno;
        // seteuid may fail after setegid succeeded, so the group is restored before skipping.
        QVERIFY(::setegid(0) == 0);
        QSKIP(qPrintable("running as root and cannot become nobody: " + reasonOf(code)));
    }
    QString error;
    const bool saved = saveAtomically(path, "new\r\n", &error);
    if (root) {
        // Root's user is restored first, since only root may set the group back to 0.
        QVERIFY(::seteuid(0) == 0);
        QVERIFY(::setegid(0) == 0);
    }
    QVERIFY(!saved);
    // The refusal is EACCES, and neither the file nor the folder has changed.
    QCOMPARE(error, reasonOf(EACCES));
    QCOMPARE(readBytes(path), kOld);
    QCOMPARE(entries(folder), QStringList{"a.kva"});
}

QTEST_APPLESS_MAIN(TestAtomicSave)
#include "tst_atomicsave.moc"
