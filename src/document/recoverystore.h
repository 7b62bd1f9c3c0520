// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"
#include "model/typewritersettings.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace corvanta {

// What a recovery keeps beside the animation's record.
struct RecoveryAbout
{
    QString filePath;  // the animation's own file ("" for one never saved)
    QDateTime changed; // when the changes were kept
    bool animationModified = false;
    std::optional<TypewriterSettings> typewriter; // when the Typewriter text changed
};

// Where the recoveries of unsaved work are kept: "corvanta/recovery" in the
// user's state folder ($XDG_STATE_HOME, by default ~/.local/state).
QString defaultRecoveryFolder();

// One running window's recovery: a folder of its own under `root`, locked
// (QLockFile) for as long as this object lives, so that another running
// Corvanta never takes it for abandoned. The files stay when the object
// goes without remove() (the program is ending without the user's say, and
// the next start offers them); an empty folder goes with the object.
class RecoverySlot
{
public:
    explicit RecoverySlot(const QString& root);
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // Makes the folder and takes its lock; false with the reason when
    // either cannot be done.
    bool open(QString* error);
    // Writes the animation's record, then what it is about, each atomically
    // (a crash mid-way leaves the last complete recovery). Nothing else is
    // touched, the animation's own file least of all. Safe on any one
    // thread at a time.
    bool write(const Animation& animation, const RecoveryAbout& about, QString* error);
    // Removes what write() wrote: there is nothing left to recover.
    void remove();
    QString folder() const { return m_folder; }

private:
    QString m_root;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

// A recovery that a Corvanta no longer running left behind, locked by this
// program while the object lives: unlocked again when it goes (asked again
// at the next start) unless discard() removed it.
class AbandonedRecovery
{
public:
    ~AbandonedRecovery();
    const RecoveryAbout& about() const { return m_about; }
    // The animation's record as it was kept.
    QString recordPath() const;
    void discard();

private:
    friend std::vector<std::unique_ptr<AbandonedRecovery>> findAbandonedRecoveries(const QString&);
    AbandonedRecovery() = default;

    QString m_folder;
    RecoveryAbout m_about;
    std::unique_ptr<QLockFile> m_lock;
};

// The recoveries under `root` whose program is no longer running, the
// latest change first; each is locked for this program until it goes.
// Folders another running Corvanta holds are left alone.
std::vector<std::unique_ptr<AbandonedRecovery>> findAbandonedRecoveries(const QString& root);

} // namespace corvanta
