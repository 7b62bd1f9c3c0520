// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "phases.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#ifdef CORVANTA_BENCH_XCB
#include <xcb/xcb.h>
#endif

namespace corvanta::bench {

// Reports the moment a program's first frame has reached the display and
// quits: prints "painted <peak resident kB>" on standard output once the
// first paint event has been handled and the display server has taken the
// frame, then leaves the event loop. The parent process measures the time
// from its start to this line.
//
// The frame is on the display only once the server has processed the image
// the paint sent it. Stopping the clock when the paint returns would leave
// that work out for a program that asks the server nothing afterwards, and
// charge it to one that happens to make a round trip right after its first
// paint (a list view asks where the pointer is whenever it scrolls), so
// every program ends with the same round trip to the X server. It is made
// on the connection itself: QGuiApplication::sync() would first handle the
// program's own pending events, and so charge a program for work it has
// put off until after its first frame.
class FirstPaintReporter : public QObject
{
public:
    explicit FirstPaintReporter(QCoreApplication& app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            markPhase("paint");
            // Report after the paint has been handled, not before.
            QTimer::singleShot(0, [] {
                markPhase("painted");
                waitForDisplay();
                markPhase("synced");
                std::printf("painted %ld\n", peakResidentKb());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Returns once the display server has handled every request sent so
    // far, the frame among them.
    static void waitForDisplay()
    {
#ifdef CORVANTA_BENCH_XCB
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* connection = x11->connection();
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection),
                                                nullptr));
            return;
        }
#endif
        // Other platforms (offscreen): the same round trip through Qt.
        QGuiApplication::sync();
    }

    static long peakResidentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
        return -1;
    }

    bool m_seen = false;
};

} // namespace corvanta::bench
