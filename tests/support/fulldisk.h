// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace corvanta::testsupport {

// A real file system with no room left: a 64 KiB tmpfs mounted on a fresh
// folder and filled to the brim by one file. Mounting needs root (or the
// right capability); when the system refuses, whyNot() says why and the test
// skips with it.
class FullDisk
{
public:
    FullDisk()
    {
        if (!m_base.isValid()) {
            m_whyNot = QStringLiteral("no temporary folder");
            return;
        }
        m_root = m_base.filePath(QStringLiteral("full"));
        QDir().mkpath(m_root);
        const QByteArray where = QFile::encodeName(m_root);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
            m_whyNot = QStringLiteral("mounting a tmpfs was refused: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_root).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // "" when the disk is ready for use.
    QString whyNot() const { return m_whyNot; }
    // The folder on the small disk.
    QString path() const { return m_root; }
    QString filePath(const QString& name) const { return m_root + u'/' + name; }

    // Writes a file while there is still room, e.g. the old file that a
    // failed save must keep.
    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // Fills every byte left with one file; true when the disk then refuses
    // even a single byte more.
    bool fill() const
    {
        const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        for (qsizetype size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.constData(), size_t(size)) == size) {
            }
        }
        const bool full = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_base;
    QString m_root;
    QString m_whyNot;
    bool m_mounted = false;
};

} // namespace corvanta::testsupport
