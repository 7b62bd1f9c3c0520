// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Keeping unsaved work for the next start: how long one recovery of a
// 100,000-row animation takes to write, and the window's worst stall while
// the user types in it (a heartbeat timer's longest gap), with the
// recovery kept and without. Goal: the recovery adds no stall over 50 ms.
#include "document/recoverystore.h"
#include "window/mainwindow.h"
#include "quietdesktop.h"
#include "recordfile/recordfile.h"
#include "window/recoverykeeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace corvanta;

namespace {

constexpr int kRows = 100000;
constexpr int kTypingMs = 12000;

Animation bigAnimation()
{
    AnimationSettings settings;
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("200");
    QVector<ImageEntry> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.append({QStringLiteral("holiday photo %1.jpg").arg(i), QStringLiteral("250"),
                     QStringLiteral("slidein(3)"), QString(), QString()});
    return Animation(settings, rows);
}

// Types into the width box for kTypingMs, a key every 40 ms, and gives the
// longest gap of a 5 ms heartbeat meanwhile, and how many recoveries were
// written.
std::pair<qint64, int> typeAndWatch(bool keepRecovery, const QString& root, const QString& file)
{
    bench::QuietDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.openAnimation(file);
    if (keepRecovery)
        window.keepRecovery(root);
    int written = 0;
    if (window.recoveryKeeper())
        QObject::connect(window.recoveryKeeper(), &RecoveryKeeper::written,
                         [&written](bool ok) { written += ok ? 1 : 0; });
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text20"));
    box->setFocus();
    QElapsedTimer clock, beat;
    qint64 worst = 0;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout,
                     [&] { worst = std::max(worst, beat.restart()); });
    QTimer typist;
    typist.setInterval(40);
    int keys = 0;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QTest::keyClick(box, Qt::Key_1);
        ++keys;
    });
    // Settled first: the load's own work is not the typing's.
    QTest::qWait(500);
    beat.start();
    clock.start();
    heartbeat.start();
    typist.start();
    while (clock.elapsed() < kTypingMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    typist.stop();
    heartbeat.stop();
    return {worst, written};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.kva"));
    if (!writeAnimationRecord(file, bigAnimation()))
        return 1;

    // One recovery written, as the keeper's thread writes it.
    RecoverySlot slot(dir.filePath(QStringLiteral("slot")));
    QString error;
    if (!slot.open(&error))
        return 1;
    const Animation animation = bigAnimation();
    RecoveryAbout about;
    about.filePath = file;
    about.changed = QDateTime::currentDateTime();
    about.animationModified = true;
    std::vector<qint64> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        slot.write(animation, about, &error);
        times.push_back(clock.elapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("recovery of %d rows: written in %lld ms (median of 5, synced to the disk)\n",
                kRows, static_cast<long long>(times[2]));

    const auto [without, none] = typeAndWatch(false, QString(), file);
    const auto [with, written] = typeAndWatch(true, dir.filePath(QStringLiteral("recovery")), file);
    std::printf("typing %d s in the width box of a %d-row animation: worst stall %lld ms without "
                "recovery, %lld ms with it (%d recoveries written); goal: no more than 50 ms "
                "added: %s\n",
                kTypingMs / 1000, kRows, static_cast<long long>(without),
                static_cast<long long>(with), written, with - without <= 50 ? "met" : "NOT MET");
    (void)none;
    return 0;
}
