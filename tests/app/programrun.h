// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// Runs the built program as a script or a desktop would, and gives back what
// it wrote and how it ended.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

namespace corvanta::test {

struct ProgramRun
{
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;

    // Ended by itself with status 0.
    bool succeeded() const
    {
        return finished && exitStatus == QProcess::NormalExit && exitCode == 0;
    }
    // Ended by itself with a status other than 0 (not by a crash).
    bool failed() const { return finished && exitStatus == QProcess::NormalExit && exitCode != 0; }
};

// The environment without any display: no X11 or Wayland server and no Qt
// platform chosen, so that a program that tried to open a window would fail.
inline QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

// Runs program with the arguments until it ends (at most 30 s).
// `beforeExec` runs in the child between fork and exec.
inline ProgramRun runProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& env = environmentWithoutDisplay(),
                             const std::function<void()>& beforeExec = {})
{
    ProgramRun run;
    QProcess process;
    process.setProcessEnvironment(env);
    if (beforeExec)
        process.setChildProcessModifier(beforeExec);
    process.start(program, arguments);
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    process.closeWriteChannel();
    run.finished = process.waitForFinished(30000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace corvanta::test
