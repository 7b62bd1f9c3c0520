// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/recoverystore.h"

#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QTimer;
class QWidget;

namespace corvanta {

class AnimationDocument;
class Desktop;
class TypewriterDocument;

// Keeps a recovery of the window's unsaved work (the animation while it
// holds unsaved changes, the Typewriter page's text once it changed) in a
// RecoverySlot of its own, so that the next start can bring the work back
// should the program die: written a moment after the last change (not on
// every key), at the latest a few seconds after the first, and when the
// window loses the focus; on a thread of its own, so that typing never
// waits for the disk. Saving, answering No at the close question and New
// leave nothing unsaved, and the recovery goes. A recovery that cannot be
// written says so once in the window's status bar; the animation's own
// file is never touched.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // How long after the last change the recovery is written, and how long
    // after the first change of a run of them at the latest.
    static constexpr int kQuietMs = 2000;
    static constexpr int kLatestMs = 8000;

    RecoveryKeeper(AnimationDocument& animation, TypewriterDocument& typewriter, QWidget* window,
                   const QString& root);
    // Waits for a write under way; removes the recovery unless
    // keepForNextStart() was called.
    ~RecoveryKeeper() override;

    // Writes the recovery of the work as it is now and waits for it: the
    // program is about to end without asking (a signal to end), and the
    // recovery stays for the next start.
    void keepForNextStart();
    // The window closes with the user's say on every change: nothing is
    // left to recover.
    void closing();

    // Whether the slot could be made (false: the work is not protected).
    bool isProtecting() const { return m_protecting; }

signals:
    // A recovery was written (or could not be); for tests and benchmarks.
    void written(bool ok);

private:
    struct Job
    {
        Animation animation;
        RecoveryAbout about;
        bool remove = false;
    };

    void changed();
    void writeSoon(bool now);
    void post();
    void serve();
    void report(bool ok, const QString& error);
    bool eventFilter(QObject* watched, QEvent* event) override;

    AnimationDocument& m_animation;
    TypewriterDocument& m_typewriter;
    QPointer<QWidget> m_window;
    RecoverySlot m_slot;
    bool m_protecting = false;
    bool m_typewriterChanged = false;
    bool m_keep = false;
    bool m_kept = false; // a recovery was asked to be written since the last removal
    bool m_toldFailure = false;
    QTimer* m_quiet = nullptr;
    QTimer* m_latest = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_idle;
    std::optional<Job> m_job;
    bool m_busy = false;
    bool m_going = false;
    std::thread m_thread;
};

// Offers, one after the other, the recoveries that a Corvanta no longer
// running left under `root`: Recover (the animation opens as it was, with
// its file name and as modified; the Typewriter text as it was), Discard,
// or Not now (asked again at the next start). After a recovery is taken
// the others wait for the next start. Returns whether one was taken.
bool offerRecoveries(AnimationDocument& animation, TypewriterDocument& typewriter, Desktop& desktop,
                     QWidget* window, const QString& root);

} // namespace corvanta
