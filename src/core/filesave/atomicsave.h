// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <sys/types.h>
#include <time.h>

namespace corvanta {

// Creates or replaces the file at `path` with `bytes` so that the file holds
// either all of its old bytes or all of the new ones, whatever happens on
// the way (a full disk, a failing device, a crash):
//   1. the bytes go to a new temporary file in the target's folder, under a
//      short name of fixed length, so that the name fits whatever the length
//      of the target's name;
//   2. every byte is written and checked, and the file is synced to the disk
//      (fsync) and closed without error;
//   3. only then is it renamed over the target, and the folder synced.
// A symbolic link is followed and its target rewritten; the link stays. An
// existing target keeps its permission bits and, when the program runs as
// root, its owner and group. A target that exists and is not a regular file
// (a folder, a FIFO, a device such as /dev/null) is refused and left alone.
//
// Replacing by rename puts a new file at the path: a hard link elsewhere to
// the old file keeps the old bytes (the links are split), and the file's
// other attributes (extended attributes, ACLs beyond the permission bits,
// its inode number) are those of a new file.
//
// A save that never finished (the program was killed, the power failed)
// leaves its temporary file behind. Each save first removes such leftovers
// from the target's folder (see removeLeftoverTemporaries).
//
// Returns true on success. On failure returns false, sets *error to the
// reason (the system's own words, such as "No space left on device"), leaves
// any old file byte for byte and removes the temporary file.
bool saveAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Removes from `folder` what saves and publications that never finished left
// behind: files of this user named as this program names its temporary
// files (".corvanta-" and six lower-case letters or digits), last written
// before `startedAt` (when the caller's own work began) and held by no
// running save (each locks its temporary file with flock() while it
// writes). On a file system without locks a file must also have been left
// untouched for kStaleTemporaryMinutes.
void removeLeftoverTemporaries(const QString& folder, const struct timespec& startedAt);

// How long a temporary file must have been left untouched before it is
// taken for a leftover where the file system cannot lock it.
constexpr int kStaleTemporaryMinutes = 10;

// A new file: written under a temporary name in its folder (locked as a
// save's is, so removeLeftoverTemporaries leaves it alone), synced, then
// given its name in one step, but only where nothing has that name yet. It
// gets the usual permissions of a new file (0666 less the umask). Whatever
// is not placed is removed when the object goes.
class NewFile
{
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool create(const QString& folder, QString* error);
    bool write(QByteArrayView bytes, QString* error);

    enum class Placed {
        Written, // the file now has the name
        Taken,   // something has that name already; the file is still there to place
        Failed,  // *error says why; the file is gone
    };
    enum class Naming {
        New,     // only where nothing has the name yet
        Replace, // in place of whatever has it (a link is replaced, not followed)
    };
    // Syncs the file to the disk and gives it `name` in its folder. After
    // Taken it can be placed under another name.
    Placed place(const QString& name, QString* error, Naming naming = Naming::New);

private:
    void discard();

    int m_fd = -1;
    QByteArray m_folder;
    QByteArray m_temporary;
};

// The system's own words for an errno value ("No space left on device").
QString systemErrorText(int code);

// What the file at `path` (its links followed) is when it exists and is not
// a regular file, e.g. "a folder" or "a FIFO (named pipe)"; "" otherwise.
QString nonRegularFileKind(const QString& path);

// The two calls that put the temporary file's bytes on the disk. A test
// installs its own (ScopedSaveIo) to make them fail on purpose, for example
// after N bytes or at the sync, and checks that the old file survives.
class SaveIo
{
public:
    virtual ~SaveIo() = default;
    // As write(2): the number of bytes written, or -1 with errno set.
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    // As fsync(2): 0, or -1 with errno set.
    virtual int sync(int fd);
};

// Makes saveAtomically use `io` while this object lives; for tests only.
class ScopedSaveIo
{
public:
    explicit ScopedSaveIo(SaveIo& io);
    ~ScopedSaveIo();
    ScopedSaveIo(const ScopedSaveIo&) = delete;
    ScopedSaveIo& operator=(const ScopedSaveIo&) = delete;

private:
    SaveIo* m_previous;
};

} // namespace corvanta
