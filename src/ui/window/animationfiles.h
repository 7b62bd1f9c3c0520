// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace corvanta {

class AnimationDocument;
class Desktop;

// The animation's file commands: Load Animation, New Animation, the save
// of the record that Save Animation ends with, the window's keys that save
// the file alone (to its own file, or under a new name), opening a file
// given on the command line or dropped on the window, and the question
// whether to save the changes first that Load, New and leaving the program
// ask. Its questions, dialogs and messages belong to `window`.
class AnimationFiles : public QObject
{
    Q_OBJECT

public:
    AnimationFiles(AnimationDocument& document, Desktop& desktop, QWidget* window);

    // Load Animation: after the question whether to save the changes, asks
    // for a file and opens it.
    void loadAnimation();
    // New Animation: after the question whether to save the changes, every
    // row goes and the folders and the applet's size are emptied.
    void newAnimation();

    // Opens the animation file at path as Load Animation does once a file
    // is chosen: its record replaces the animation, or a message says why
    // it could not be read and nothing changes.
    void openAnimation(const QString& path);
    // Opens an animation file dropped on the window, once the drop has
    // ended, after the question whether to save the changes (as Load
    // Animation asks): the question must not keep the program the file came
    // from waiting for the drop's answer.
    void openDroppedAnimation(const QString& path);

    // Saves the animation's record alone, as editors save: to its own file
    // at once, or, for an animation that has none yet, to a file the user
    // names as Save Animation asks. Nothing goes on the clipboard and
    // neither the rows nor the applet's size are checked, so unfinished
    // work can always be saved. A failure is reported and the changes stay
    // unsaved.
    void saveToOwnFile();

signals:
    // An animation file was opened and is now the document.
    void animationOpened();

public:
    // The same, always asking for a name first; Save Animation's last step.
    void saveUnderNewName();

    // Whether the program may end: asks whether to save unsaved changes
    // first. False when the user cancelled, or the save was cancelled or
    // failed.
    bool mayLeave();

private:
    // Asks whether to save unsaved changes first (titled with the main
    // window's caption). True when the caller may go on: nothing was
    // unsaved, the user said No, or the save succeeded.
    bool offerToSave(const QString& question);
    // Asks for a path and writes the record there. False when the user
    // cancelled or the write failed (which is reported); the changes then
    // stay unsaved.
    bool saveRecord(const QString& filter);
    // Writes the record to path and notes it among the recent animations;
    // false, after a message saying why, when it could not be written.
    bool writeRecord(const QString& path);
    QString saveBeforeLoadingQuestion() const;

    AnimationDocument& m_document;
    Desktop& m_desktop;
    QWidget* m_window;
};

} // namespace corvanta
