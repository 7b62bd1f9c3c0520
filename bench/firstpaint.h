#pragma once

#include "phases.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <cstdio>

namespace corvanta::bench {

// Reports the moment a program first paints and quits: prints
// "painted <peak resident kB>" on standard output once the first paint event
// has been handled, then leaves the event loop. The parent process measures
// the time from its start to this line.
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
                std::printf("painted %ld\n", peakResidentKb());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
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
