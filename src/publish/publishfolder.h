#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace corvanta {

// The names a publication wrote in `folder`, from its manifest; empty when
// there is none (or it cannot be read).
QStringList readPublishManifest(const QString& folder);

// The manifest's text for these names, one a line after a first line that
// says what the file is.
QByteArray publishManifestText(const QStringList& names);

// Copies the file at `from` to the new file `to`, synced to the disk, in
// pieces of bounded size. False with the system's reason in *error.
bool copyFileSynced(const QString& from, const QString& to, qint64* bytes, QString* error);
// Whether path (followed through links) is a regular file. A pipe or a
// device named as a picture is never opened: opening a pipe waits for a
// writer that may never come.
bool isRegularFile(const QString& path);

// A folder being built beside `target` (on the same file system) that then
// takes its place in one step. Until commit() succeeds nothing at `target`
// changes; the building folder is removed when this object goes, and after
// a commit so is the old folder.
class PublishStaging
{
public:
    PublishStaging() = default;
    ~PublishStaging();
    PublishStaging(const PublishStaging&) = delete;
    PublishStaging& operator=(const PublishStaging&) = delete;

    // Makes the building folder. `target` need not exist; its parent must
    // (it is created when missing).
    bool create(const QString& target, QString* error);
    QString path() const { return m_staging; }
    // The target as found (its links resolved), "" when it did not exist.
    bool targetExists() const { return m_targetExists; }
    QString target() const { return m_target; }

    // Names of the entries directly in the target, "" folder when it does
    // not exist.
    QStringList targetEntries() const;

    // Puts every entry of the target whose name is not in `ours` into the
    // building folder: files as hard links (a copy where the file system
    // has none), folders recreated with their contents, symbolic links as
    // links. The target itself is left as it is.
    bool carryOver(const QSet<QString>& ours, QString* error);

    // Puts the building folder in the target's place: exchanged in one step
    // where the system can (renameat2 with RENAME_EXCHANGE), otherwise the
    // old folder is moved aside first and moved back should the second
    // rename fail.
    bool commit(QString* error);

private:
    QString m_target;
    QString m_parent;
    QString m_staging;
    QString m_leftover; // what to remove when done
    bool m_targetExists = false;
};

// Removes a folder with everything in it, not following symbolic links.
void removeTree(const QString& path);

} // namespace corvanta
