// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/animationdocument.h"
#include "document/typewriterdocument.h"
#include "folders/drives.h"

#include <QMainWindow>

class QTabWidget;

namespace corvanta {

class AnimatorPage;
class Desktop;
class AnimationFiles;
class RecoveryKeeper;

// The main window: owns the one animation document and the one typewriter
// document and shows them on four tab pages ("&Animator",
// "&Dynamic Button", "S&wirly Text", "&Typewriter Text"), with the menu bar
// and the About window, and the animation's file commands, which the
// Animator page's buttons run. Closing the window acts as Exit: it asks to
// save unsaved changes and stays open when the answer is Cancel or the save
// fails. The keys every editor has work from any page: Ctrl+S saves the
// animation's file, Ctrl+Shift+S saves it under a new name, Ctrl+O, Ctrl+N
// and Ctrl+Q are Load Animation, New Animation and Exit.
class VizuZedoDizid : public QMainWindow
{
    Q_OBJECT

public:
    explicit VizuZedoDizid(Desktop& desktop, QWidget* parent = nullptr);
    ~VizuZedoDizid() override;

    AnimationDocument& document() { return m_animation; }
    TypewriterDocument& typewriterDocument() { return m_typewriter; }
    const TypewriterSettings& typewriterSettings() const { return m_typewriter.settings(); }

    // How the drive list opens a drive the user chooses; the default reads
    // the drive's top folder.
    void setDriveOpener(DriveOpener opener);

    // Opens the animation file at path as Load Animation does once a file is
    // chosen (a file given on the command line).
    void openAnimation(const QString& path);

    // Lists the drives and shows the start folder in the folder tree and the
    // file list. The window's first paint calls this once the frame is on
    // the screen, so that the window appears without waiting for the file
    // system; it runs once, and calling it earlier runs it at once.
    void showFolders();

    // Keeps a recovery of the unsaved work under `root` from now on (see
    // RecoveryKeeper), after offering those that a Corvanta no longer
    // running left there. Returns whether one was recovered. The program
    // does this at start; the command line's modes and the tests' windows
    // keep none.
    bool keepRecovery(const QString& root);
    // The program is about to end without asking (the desktop or a signal
    // ends it): the unsaved work is written for the next start, and stays.
    void keepRecoveryForNextStart();
    RecoveryKeeper* recoveryKeeper() const { return m_recovery; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // An animation file dropped anywhere on the window opens on the Animator
    // page; drops other places of the window take (the image list, the text
    // boxes) stay theirs.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    // The keys of the animation's file commands, which work on every page
    // whatever has the focus.
    void addFileKeys();
    // Sets the window's least size from the pages' base size, the font and
    // the pages' layouts.
    void keepLeastSize();
    // Gives the window the size it had when it was last closed (before it
    // was maximised, if it was), else its least size.
    void restoreSize();
    void showCaption();
    void showAbout();
    void sendHelpKey();

    Desktop& m_desktop;
    AnimationDocument m_animation;
    TypewriterDocument m_typewriter;
    AnimationFiles* m_files = nullptr;

    QTabWidget* m_tabs = nullptr;
    AnimatorPage* m_animator = nullptr;
    RecoveryKeeper* m_recovery = nullptr;
    bool m_painted = false;
};

} // namespace corvanta
