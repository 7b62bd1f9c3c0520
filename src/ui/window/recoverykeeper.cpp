// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/recoverykeeper.h"

#include "desktop/desktop.h"
#include "document/animationdocument.h"
#include "document/commands/replaceallcommand.h"
#include "document/typewriterdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

namespace corvanta {

// The document references must outlive the keeper. The keeper is a child of the window, so it is
// deleted with it.
RecoveryKeeper::RecoveryKeeper(AnimationDocument& animation, TypewriterDocument& typewriter,
                               QWidget* window, const QString& root)
    : QObject(window), m_animation(animation), m_typewriter(typewriter), m_window(window),
      m_slot(root)
{
    // A slot that cannot be opened leaves m_protecting false. Then writeSoon and keepForNextStart
    // return at once, and no worker thread is started.
    QString error;
    m_protecting = m_slot.open(&error);
    // The two single-shot timers debounce with a ceiling. m_quiet restarts on every change, while
    // m_latest starts only on the first change of a run. Whichever fires first calls post, which
    // stops both. Example: changes at 0, 1.5, 3, 4.5, 6 and 7.5 s keep pushing m_quiet out, so
    // m_latest writes at 8 s.
    m_quiet = new QTimer(this);
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(kQuietMs);
    m_latest = new QTimer(this);
    m_latest->setSingleShot(true);
    m_latest->setInterval(kLatestMs);
    connect(m_quiet, &QTimer::timeout, this, &RecoveryKeeper::post);
    connect(m_latest, &QTimer::timeout, this, &RecoveryKeeper::post);
    // Every change of the animation is a step of its history: a new step,
    // one merged into the last, an undo or redo, a new history at Load and
    // New all move the history's index.
    connect(m_animation.undoStack(), &QUndoStack::indexChanged, this, &RecoveryKeeper::changed);
    connect(&m_animation, &AnimationDocument::modifiedChanged, this, &RecoveryKeeper::changed);
    connect(&m_animation, &AnimationDocument::filePathChanged, this, &RecoveryKeeper::changed);
    // Once a typewriter change sets this flag, writeSoon and post count the typewriter text as
    // unsaved, so it goes into each recovery written after that.
    connect(&m_typewriter, &TypewriterDocument::changed, this, [this] {
        m_typewriterChanged = true;
        changed();
    });
    if (window)
        window->installEventFilter(this);
    // The failure goes through report, so written(false) is emitted and the status bar shows the
    // slot's error. Only a working slot gets the thread that waits in serve.
    if (!m_protecting)
        report(false, error);
    else
        m_thread = std::thread(&RecoveryKeeper::serve, this);
}

RecoveryKeeper::~RecoveryKeeper()
{
    // closing queues a removal before m_going is set. serve returns only when no job is pending,
    // so that removal still runs before the thread ends.
    if (!m_keep)
        closing();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_going = true;
        m_work.notify_all();
    }
    // After the join no write is under way, so the removal below cannot race one.
    if (m_thread.joinable())
        m_thread.join();
    if (!m_keep)
        m_slot.remove();
}

void RecoveryKeeper::changed()
{
    writeSoon(false);
}

// now = true skips the timers. With nothing unsaved, post still runs so that a recovery written
// earlier is removed.
void RecoveryKeeper::writeSoon(bool now)
{
    if (!m_protecting || m_keep)
        return;
    const bool unsaved = m_animation.isModified() || m_typewriterChanged;
    if (!unsaved) {
        // Saved, or every change undone: nothing to recover.
        m_quiet->stop();
        m_latest->stop();
        post();
        return;
    }
    if (now) {
        post();
        return;
    }
    m_quiet->start();
    // m_latest is not restarted while it runs, so the write comes at most kLatestMs after the
    // first change of a run.
    if (!m_latest->isActive())
        m_latest->start();
}

// Builds a Job on the GUI thread and hands it to serve through m_job. A job the thread has not yet
// taken is replaced, so only the newest state reaches the disk.
void RecoveryKeeper::post()
{
    m_quiet->stop();
    m_latest->stop();
    Job job;
    job.remove = !(m_animation.isModified() || m_typewriterChanged);
    // Nothing was kept yet: nothing to remove.
    if (job.remove && !m_kept)
        return;
    // m_kept records whether the last job posted was a write, so that later removals are queued
    // only when something was written.
    m_kept = !job.remove;
    if (!job.remove) {
        // Copies share the rows' data until the window changes them.
        job.animation = m_animation.animation();
        job.about.filePath = m_animation.filePath();
        job.about.changed = QDateTime::currentDateTime();
        job.about.animationModified = m_animation.isModified();
        if (m_typewriterChanged)
            job.about.typewriter = m_typewriter.settings();
    }
    // The lock covers only the handoff, not the copying above, so the worker is held up as little
    // as possible.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_job = std::move(job);
    m_work.notify_all();
}

// Runs on m_thread. Each job is taken out of m_job under the mutex, and the disk work happens
// outside the lock so that post never waits for it. m_busy marks a job in hand so keepForNextStart
// can wait until the write is done.
void RecoveryKeeper::serve()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [this] { return m_job || m_going; });
            // Woken by m_going with no job pending: the thread ends. A pending job is always done
            // first.
            if (!m_job)
                return;
            job = std::move(*m_job);
            m_job.reset();
            m_busy = true;
        }
        QString error;
        bool ok = true;
        if (job.remove)
            m_slot.remove();
        else
            ok = m_slot.write(job.animation, job.about, &error);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_busy = false;
            m_idle.notify_all();
        }
        // The result goes back to the GUI thread queued, because report emits a signal and touches
        // the status bar. Removals are not reported.
        if (!job.remove) {
            QMetaObject::invokeMethod(
                this, [this, ok, error] { report(ok, error); }, Qt::QueuedConnection);
        }
    }
}

void RecoveryKeeper::keepForNextStart()
{
    if (!m_protecting)
        return;
    // The GUI thread blocks here until the posted job is taken and finished (no job pending, not
    // busy), so the recovery is on disk before the program ends.
    if (m_animation.isModified() || m_typewriterChanged) {
        post();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_job && !m_busy; });
    }
    // From now on writeSoon does nothing, and the destructor neither posts a removal nor removes
    // the slot.
    m_keep = true;
}

void RecoveryKeeper::closing()
{
    m_quiet->stop();
    m_latest->stop();
    // Overwrites any write not yet taken by the thread with a removal.
    m_kept = false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    Job job;
    job.remove = true;
    m_job = std::move(job);
    m_work.notify_all();
}

void RecoveryKeeper::report(bool ok, const QString& error)
{
    emit written(ok);
    // written is emitted for every result, but the status message is shown only for the first
    // failure for as long as the keeper exists.
    if (ok || m_toldFailure)
        return;
    m_toldFailure = true;
    // m_window is a QPointer, so it is null once the window is gone; the cast then yields null and
    // nothing is shown.
    if (auto* main = qobject_cast<QMainWindow*>(m_window.data())) {
        main->statusBar()->showMessage(
            tr("Unsaved work is not protected against a crash: %1").arg(error));
    }
}

// Only acts while a write is waiting on a timer; otherwise nothing unsaved is pending.
bool RecoveryKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the window (for another program, or a desktop that may end
    // the session) keeps what is unsaved at once.
    if (watched == m_window && event->type() == QEvent::WindowDeactivate &&
        (m_quiet->isActive() || m_latest->isActive()))
        writeSoon(true);
    return QObject::eventFilter(watched, event);
}

namespace {

QString whenText(const QDateTime& changed)
{
    // The locale's short time, to the minute (the C locale's has seconds).
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Drops a seconds field after ':' or '.'. Example: "HH:mm:ss" becomes "HH:mm", and "h.mm.ss"
    // becomes "h.mm".
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    const QDateTime local = changed.toLocalTime();
    const QString time = locale.toString(local.time(), timeFormat);
    // A change made today shows only its time; an older one shows its short date first.
    if (local.date() == QDate::currentDate())
        return time;
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' + time;
}

} // namespace

bool offerRecoveries(AnimationDocument& animation, TypewriterDocument& typewriter, Desktop& desktop,
                     QWidget* window, const QString& root)
{
    auto recoveries = findAbandonedRecoveries(root);
    for (const auto& recovery : recoveries) {
        const RecoveryAbout& about = recovery->about();
        QString what;
        // Recoveries with animation changes are named after their file, or "Animation" when
        // untitled. The others hold only typewriter text.
        if (about.animationModified)
            what = about.filePath.isEmpty() ? QStringLiteral("Animation")
                                            : QFileInfo(about.filePath).fileName();
        else
            what = QCoreApplication::translate("Recovery", "Typewriter Text");
        //: %1 names the animation file ("holiday.kva"), %2 when it changed ("14:32").
        const QString text = QCoreApplication::translate(
                                 "Recovery", "Corvanta was closed without saving \"%1\" (changed "
                                             "%2). Recover the changes?")
                                 .arg(what, whenText(about.changed));
        const Desktop::Answer answer =
            desktop.choose(window, text, QCoreApplication::translate("Recovery", "&Recover"),
                           QCoreApplication::translate("Recovery", "&Discard"),
                           QCoreApplication::translate("Recovery", "&Not Now"));
        // Discard deletes the recovery. Not Now (any answer other than Yes or No) leaves it for
        // the next start.
        if (answer == Desktop::Answer::No) {
            recovery->discard();
            continue;
        }
        if (answer != Desktop::Answer::Yes)
            continue;
        QString error;
        // A failed animation recovery shows its error and keeps the recovery, and the next one is
        // offered.
        if (about.animationModified &&
            !recoverAnimation(animation, recovery->recordPath(), about.filePath, &error)) {
            desktop.message(window, error);
            continue;
        }
        if (about.typewriter)
            typewriter.setSettings(*about.typewriter);
        // Once one recovery is taken, the loop ends, so the rest stay on disk for the next start.
        recovery->discard();
        return true;
    }
    return false;
}

} // namespace corvanta
