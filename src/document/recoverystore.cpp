// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/recoverystore.h"

#include "filesave/atomicsave.h"
#include "recordfile/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>

namespace corvanta {

namespace {

// The about file's first line must be exactly this text, or readAbout() gives nothing.
constexpr char kHeader[] = "corvanta-recovery 1";
const QString kLockName = QStringLiteral("lock");
const QString kRecordName = QStringLiteral("animation.kva");
const QString kAboutName = QStringLiteral("about");

// The typewriter's fields by the names the about file gives them.
const std::pair<const char*, QString TypewriterSettings::*> kTypewriterFields[] = {
    {"typewriter.text", &TypewriterSettings::text},
    {"typewriter.font", &TypewriterSettings::fontName},
    {"typewriter.size", &TypewriterSettings::fontSize},
    {"typewriter.colour", &TypewriterSettings::textColour},
    {"typewriter.image", &TypewriterSettings::backgroundImage},
    {"typewriter.background", &TypewriterSettings::backgroundColour},
    {"typewriter.loop", &TypewriterSettings::loop},
    {"typewriter.width", &TypewriterSettings::width},
    {"typewriter.height", &TypewriterSettings::height},
    {"typewriter.speed", &TypewriterSettings::speed},
};

// Each line is a key, '=', and the value percent-encoded, so a value holding a newline or '='
// stays on its line: a file path "a=b" is written "file=a%3Db". The time is written in UTC with
// milliseconds. "animation" is empty when the animation is unchanged, and the typewriter lines
// appear only when there are typewriter settings.
QByteArray aboutText(const RecoveryAbout& about)
{
    QByteArray text = QByteArray(kHeader) + '\n';
    const auto line = [&text](const char* key, const QString& value) {
        text += QByteArray(key) + '=' + QUrl::toPercentEncoding(value) + '\n';
    };
    line("file", about.filePath);
    line("changed", about.changed.toUTC().toString(Qt::ISODateWithMs));
    line("animation", about.animationModified ? QStringLiteral("modified") : QString());
    if (about.typewriter) {
        for (const auto& [key, field] : kTypewriterFields)
            line(key, (*about.typewriter).*field);
    }
    return text;
}

// Reads at most 64 MiB. Lines without '=' are skipped, among them the empty one after the last
// newline. Keys that are not known are ignored, and a key given twice keeps its last value. Any
// one typewriter key is enough to give typewriter settings, with the fields not given left empty.
std::optional<RecoveryAbout> readAbout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(64 * 1024 * 1024).split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        return std::nullopt;
    RecoveryAbout about;
    TypewriterSettings typewriter;
    bool hasTypewriter = false;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QUrl::fromPercentEncoding(line.mid(equals + 1));
        if (key == "file") {
            about.filePath = value;
        } else if (key == "changed") {
            // A time that cannot be read leaves an invalid QDateTime.
            about.changed = QDateTime::fromString(value, Qt::ISODateWithMs);
        } else if (key == "animation") {
            about.animationModified = value == u"modified";
        } else {
            for (const auto& [name, field] : kTypewriterFields) {
                if (key == name) {
                    typewriter.*field = value;
                    hasTypewriter = true;
                }
            }
        }
    }
    if (hasTypewriter)
        about.typewriter = typewriter;
    return about;
}

std::unique_ptr<QLockFile> lockIn(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    // Held for as long as the window runs: only a dead owner makes it stale.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

// The XDG state folder when it is set and absolute, otherwise ~/.local/state, with
// corvanta/recovery below it.
QString defaultRecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/corvanta/recovery");
}

RecoverySlot::RecoverySlot(const QString& root) : m_root(root) {}

// rmdir() takes out only an empty folder, so a folder that still holds a record stays, for the
// next start to offer.
RecoverySlot::~RecoverySlot()
{
    // Unlocked first; a folder left with nothing in it (the work was saved
    // or given up) goes with the lock.
    m_lock.reset();
    if (!m_folder.isEmpty())
        QDir().rmdir(m_folder);
}

bool RecoverySlot::open(QString* error)
{
    // The process id and eight hex digits of a random number, such as "4242-0a1b2c3d", so that
    // windows of one process, or runs that reuse a pid, get folders of their own.
    const QString name = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString folder = QDir(m_root).filePath(name);
    if (!QDir().mkpath(folder)) {
        *error = QCoreApplication::translate("Recovery", "%1 cannot be made.")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Kept from other users: it holds the user's work.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_lock = lockIn(folder);
    // tryLock(0) does not wait. On failure m_folder stays empty, so write() and remove() then do
    // nothing.
    if (!m_lock->tryLock(0)) {
        *error = QCoreApplication::translate("Recovery", "%1 cannot be locked.")
                     .arg(QDir::toNativeSeparators(folder));
        m_lock.reset();
        return false;
    }
    m_folder = folder;
    return true;
}

bool RecoverySlot::write(const Animation& animation, const RecoveryAbout& about, QString* error)
{
    if (m_folder.isEmpty())
        return false;
    // The folder is made again in case it has gone since open(). The record is written before the
    // about file, so an about file only stands next to a complete record;
    // findAbandonedRecoveries() takes a folder without an about file as holding nothing.
    QDir().mkpath(m_folder);
    return writeAnimationRecord(QDir(m_folder).filePath(kRecordName), animation, error) &&
           saveAtomically(QDir(m_folder).filePath(kAboutName), aboutText(about), error);
}

void RecoverySlot::remove()
{
    if (m_folder.isEmpty())
        return;
    // The about file goes first, so a folder that is left half emptied has no about file and is
    // not offered.
    QFile::remove(QDir(m_folder).filePath(kAboutName));
    QFile::remove(QDir(m_folder).filePath(kRecordName));
}

AbandonedRecovery::~AbandonedRecovery() = default;

QString AbandonedRecovery::recordPath() const
{
    return QDir(m_folder).filePath(kRecordName);
}

void AbandonedRecovery::discard()
{
    QFile::remove(QDir(m_folder).filePath(kAboutName));
    QFile::remove(QDir(m_folder).filePath(kRecordName));
    // Unlocking deletes the lock file; the folder and anything else in it go after.
    m_lock.reset();
    QDir(m_folder).removeRecursively();
}

std::vector<std::unique_ptr<AbandonedRecovery>> findAbandonedRecoveries(const QString& root)
{
    std::vector<std::unique_ptr<AbandonedRecovery>> found;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString folder = QDir(root).filePath(name);
        // A folder with a lock file had an owner; one without may be a
        // starting Corvanta's that has not locked it yet.
        const bool hadOwner = QFileInfo::exists(QDir(folder).filePath(kLockName));
        std::unique_ptr<QLockFile> lock = lockIn(folder);
        // Held by a running Corvanta: its own, not abandoned.
        if (!lock->tryLock(0))
            continue;
        const std::optional<RecoveryAbout> about = readAbout(QDir(folder).filePath(kAboutName));
        if (!about) {
            // Nothing was kept, or the program died before its first
            // recovery was complete: nothing to offer.
            lock.reset();
            // A folder that never had a lock is removed only when it was last changed more than 60
            // seconds ago; a newer one is left alone.
            if (hadOwner ||
                QFileInfo(folder).lastModified().secsTo(QDateTime::currentDateTime()) > 60)
                QDir(folder).removeRecursively();
            continue;
        }
        std::unique_ptr<AbandonedRecovery> recovery(new AbandonedRecovery);
        recovery->m_folder = folder;
        recovery->m_about = *about;
        // The lock stays held, so other running windows skip this folder while it is being
        // offered.
        recovery->m_lock = std::move(lock);
        found.push_back(std::move(recovery));
    }
    // Newest first, by the time that the about file records.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a->about().changed > b->about().changed; });
    return found;
}

} // namespace corvanta
