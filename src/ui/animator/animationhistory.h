#pragma once

#include "model/animation.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QUndoStack;

namespace corvanta {

class AnimationModel;
class HistoryChange;

// How much the undo history keeps: at most `steps` steps (0: no limit) and
// about `bytes` bytes of what they hold; past either, the oldest steps are
// dropped first. The newest step always stays, however large.
struct HistoryLimits
{
    int steps = 10000;
    qint64 bytes = qint64(64) << 20;
};

// The bytes the steps of a history hold, which each step keeps current.
struct HistoryLedger
{
    qint64 bytes = 0;
    // While the history puts kept steps back on its stack, none merges.
    bool replaying = false;
};

// The undo history of the animation. Every change the user makes to the
// rows or the settings goes through here and becomes one step of a
// QUndoStack: adding files (however many at once), a paste, a cut, a
// delete, Clear All, a drop, a row moved, one OK of Image Properties, and
// the typing in one setting box until the focus leaves it (or another box
// or another kind of edit comes in between).
//
// Each step keeps only what it changed (of a setting, the part of its text
// that changed), and the history drops its oldest steps past the limits of
// HistoryLimits, so that its memory stays bounded however long a session
// runs.
//
// The history also says whether the animation holds unsaved changes: the
// model is unchanged exactly when the history stands at the step that was
// last saved or loaded, so undoing back to it means nothing is left to
// save. Load and New start a new history (see startOver()).
class AnimationHistory : public QObject
{
    Q_OBJECT

public:
    // The five boxes of the animation settings.
    enum class Setting { FrameDir, SoundDir, Loop, Width, Height };

    explicit AnimationHistory(AnimationModel& model, QObject* parent = nullptr);
    ~AnimationHistory() override;

    QUndoStack* stack() const { return m_stack; }

    const HistoryLimits& limits() const { return m_limits; }
    // The byte limit holds from the next step on; the step limit at once
    // when the history is empty, otherwise from the next startOver().
    void setLimits(const HistoryLimits& limits);
    // The bytes the steps hold now, by the estimate the byte limit uses.
    qint64 bytesHeld() const { return m_ledger.bytes; }

    // Adds a row for each name, in order, where one add would put a row:
    // with no selection or the last row selected at the end, otherwise in
    // front of the selected row, which stays selected.
    void add(const QStringList& names);
    // Inserts whole rows in front of row `at` (a drop); `what` names the
    // step.
    void insert(int at, const QVector<ImageEntry>& rows, const QString& what);
    // Paste of a plain text, or of a whole row that the program itself put
    // on the clipboard.
    void paste(const QString& text);
    void paste(const ImageEntry& row);
    // The selected row, removed; nothing when no row is selected.
    std::optional<ImageEntry> cut();
    bool removeSelected();
    void clearImages();
    // Moves rows [first, first + count) in front of row `destination` (an
    // index before the move).
    void move(int first, int count, int destination);
    // Records the change Image Properties has just made to row `row`,
    // whose properties were `before`.
    void recordProperties(int row, const ImageEntry& before);
    // A setting box's new text. Changes to one box follow each other into
    // one step until endTyping().
    void setSetting(Setting which, const QString& text);
    // The focus left a setting box (or an undo or redo came): the next
    // change of a setting starts a step of its own.
    void endTyping();

    void undo();
    void redo();

    // Load and New: the history is emptied and the animation as it stands
    // now is the saved state.
    void startOver();

private:
    // Adds a change that has already been made, as a step named `what`.
    void push(const QString& what, std::unique_ptr<HistoryChange> change);
    // Drops the oldest steps while the steps hold more than the byte limit.
    void keepWithinBytes();
    // Cut and Delete: the selected row as one step named `what`.
    std::optional<ImageEntry> removeSelectedRow(const QString& what);

    AnimationModel& m_model;
    HistoryLimits m_limits;
    HistoryLedger m_ledger;
    QUndoStack* m_stack = nullptr;
    // Numbers the runs of typing; changes of one run merge into one step.
    quint64 m_typingRun = 0;
};

} // namespace corvanta
