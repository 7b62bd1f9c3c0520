// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animationmodel.h"
#include "recordfile/recordfile.h"

#include <QString>
#include <memory>

class QUndoStack;

namespace corvanta {

class HistoryStep;

// How much the undo history keeps: at most `steps` steps (0: no limit) and
// about `bytes` bytes of what they hold; past either, the oldest steps are
// dropped first. The newest step always stays, however large.
struct HistoryLimits
{
    int steps = 10000;
    qint64 bytes = qint64(64) << 20;
};

// The animation as a document: the item model over its rows and settings,
// the undo history of every change made to them, and the record file it was
// last loaded from or saved to.
//
// Every change of the rows or the settings is a command (see commands/)
// pushed with push(): its redo() makes the change, its undo() takes it
// back. The document holds changes its file does not exactly when the
// history stands away from its clean step: a Load, a successful save and
// New Animation make the step they leave clean (Load and New also start a
// new history), and undoing back to it leaves nothing to save.
class AnimationDocument : public AnimationModel
{
    Q_OBJECT

public:
    explicit AnimationDocument(QObject* parent = nullptr);
    ~AnimationDocument() override;

    QUndoStack* undoStack() const { return m_undoStack.get(); }
    bool isModified() const;

    // Makes the command's change and adds it to the history as one step
    // (or merges it into the last step, for typing that goes on). Takes the
    // command; drops the oldest steps past the history's limits.
    void push(HistoryStep* step);

    const HistoryLimits& historyLimits() const { return m_limits; }
    // The byte limit holds from the next step on; the step limit at once
    // when the history is empty, otherwise from the next Load or New.
    void setHistoryLimits(const HistoryLimits& limits);
    // The bytes the steps hold now, by the estimate the byte limit uses.
    qint64 historyBytes() const { return m_historyBytes; }

    // Changes to one setting box follow each other into one step while they
    // belong to one run of typing. A run ends when the focus leaves the box,
    // at any undo, and at Load and New.
    quint64 typingRun() const { return m_typingRun; }
    void endTyping() { ++m_typingRun; }
    // True while the history puts kept steps back after dropping the
    // oldest: none of them merges into another then.
    bool rebuildingHistory() const { return m_rebuilding; }

    // Reads the record file at path and takes its settings and rows; the
    // document then belongs to path, has a new history and is unchanged.
    // Gives false and sets *error to the reason (and *refusal to its kind)
    // when the file cannot be read; nothing changes then.
    bool load(const QString& path, QString* error = nullptr, RecordRefusal* refusal = nullptr);

    // Writes the animation's record to path; the document then belongs to
    // path and is unchanged. Gives false and sets *error to the reason when
    // the file cannot be written; the document keeps its changes and its
    // file then, and any earlier file at path is left as it was.
    bool save(const QString& path, QString* error = nullptr);

    // The document becomes the file at `filePath` as it was last saved (an
    // empty animation when `filePath` is "" or cannot be read), belongs to
    // that file and has a new history: where a recovery of unsaved changes
    // starts (recoverAnimation).
    void reopenAsSaved(const QString& filePath);

    // New Animation: every row removed and the folders, width and height
    // emptied (the loop text stays); the document belongs to no file, has a
    // new history and is unchanged.
    void newAnimation();

    // The record file the document was last loaded from or saved to; ""
    // when none.
    QString filePath() const { return m_filePath; }
    // The folder of that file, from which the folder settings are taken;
    // "" when none.
    QString baseFolder() const;

signals:
    void filePathChanged(const QString& path);
    // Whether the document holds unsaved changes, when that changes.
    void modifiedChanged(bool modified);

private:
    friend class HistoryStep;

    void setFilePath(const QString& path);
    // An empty history whose one state, the animation as it is now, is
    // clean.
    void startHistory();
    // Drops the oldest steps while the steps hold more than the byte limit.
    void keepWithinBytes();

    QString m_filePath;
    HistoryLimits m_limits;
    quint64 m_typingRun = 0;
    bool m_rebuilding = false;
    // What the steps hold: each step counts itself in it once pushed
    // (HistoryStep::countIn). Declared before the stack, which deletes
    // them, so that it outlives them.
    qint64 m_historyBytes = 0;
    std::unique_ptr<QUndoStack> m_undoStack;
};

} // namespace corvanta
