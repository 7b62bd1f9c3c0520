// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace corvanta {

// What the program remembers from one run to the next, read from and
// written to the desktop's settings store. With no store (nullptr) nothing
// is remembered: every read gives the empty value and writes are dropped,
// so a first run starts as if nothing had been kept.
class KeptState
{
public:
    explicit KeptState(QSettings* store) : m_store(store) {}

    // The user's settings file in the desktop's standard place:
    // $XDG_CONFIG_HOME (or ~/.config) /Corvanta/Corvanta.conf, the file
    // QSettings itself chooses for the program.
    static QString standardFile();
    // The store in the settings file at `path`, in the INI form QSettings
    // uses on Unix. Nothing, after one line on standard error, when the file
    // exists but cannot be read as a regular file: reading a FIFO would wait
    // for a writer for ever, before any window is shown, and a folder, a
    // device or a file without read permission keeps nothing. The program
    // then remembers nothing in this run.
    static std::unique_ptr<QSettings> openStore(const QString& path);

    // The folder the file list showed last.
    QString imageFolder() const;
    void setImageFolder(const QString& folder);

    // The folder of the animation last loaded or saved, where the Load and
    // Save dialogs start.
    QString animationFolder() const;
    // The animations loaded or saved lately, newest first, at most ten.
    QStringList recentAnimations() const;
    // Notes that the animation at path was loaded or saved.
    void noteAnimation(const QString& path);

    // The main window's size when it was last closed (its size before it was
    // maximised, if it was), and whether it was maximised. An invalid size
    // when none was kept.
    QSize windowSize() const;
    bool windowMaximized() const;
    void storeWindow(const QSize& size, bool maximized);

private:
    QSettings* m_store;
};

} // namespace corvanta
