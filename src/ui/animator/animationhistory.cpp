#include "animator/animationhistory.h"

#include "model/animationmodel.h"
#include "animator/textchange.h"

#include <QSignalBlocker>
#include <QUndoStack>
#include <utility>
#include <vector>

namespace corvanta {

// What one step changes in the animation, holding only what its undo and
// redo need. A step's change may be taken over by a new step (see
// AnimationHistory::keepWithinBytes()).
class HistoryChange
{
public:
    virtual ~HistoryChange() = default;
    virtual void apply(AnimationModel& model) = 0;
    virtual void revert(AnimationModel& model) = 0;
    // Memory the change holds, in bytes (an estimate that counts every
    // text it keeps in full).
    virtual qint64 bytes() const = 0;
    // Changes that may take the next one in share an id; -1 for none.
    virtual int mergeId() const { return -1; }
    // Takes `next`, made right after this change, into it; false when they
    // stay two steps.
    virtual bool absorb(const HistoryChange& next, AnimationModel& model)
    {
        Q_UNUSED(next);
        Q_UNUSED(model);
        return false;
    }
    // Whether the change has come back to nothing (typed back to the text
    // it started from).
    virtual bool isEmpty() const { return false; }
};

// A step of the undo stack: one change, with the bytes it holds counted in
// the history's total. The change has already been made when the step is
// pushed: the stack's first call of redo() finds it done, later ones make
// it again.
class HistoryStep : public QUndoCommand
{
public:
    HistoryStep(AnimationModel& model, HistoryLedger& ledger, const QString& text,
                std::unique_ptr<HistoryChange> change)
        : QUndoCommand(text), m_model(model), m_ledger(ledger), m_change(std::move(change))
    {
        charge();
    }
    ~HistoryStep() override { m_ledger.bytes -= m_charged; }

    void redo() override
    {
        if (m_done) {
            m_done = false;
            return;
        }
        m_change->apply(m_model);
    }
    void undo() override { m_change->revert(m_model); }

    int id() const override { return m_ledger.replaying ? -1 : m_change->mergeId(); }

    bool mergeWith(const QUndoCommand* other) override
    {
        // Only steps share an id.
        const auto* next = static_cast<const HistoryStep*>(other);
        if (!m_change->absorb(*next->m_change, m_model))
            return false;
        setObsolete(m_change->isEmpty());
        charge();
        return true;
    }

    qint64 charged() const { return m_charged; }

    // The change, for a new step that takes this one's place; this step is
    // left empty and is deleted next.
    std::unique_ptr<HistoryChange> takeChange() { return std::move(m_change); }

private:
    // What a step itself takes beside its change: this object, the undo
    // command's own data, and the heap's bookkeeping of both.
    static constexpr qint64 kStepBytes = 224;

    void charge()
    {
        const qint64 now = kStepBytes + m_change->bytes();
        m_ledger.bytes += now - m_charged;
        m_charged = now;
    }

    AnimationModel& m_model;
    HistoryLedger& m_ledger;
    std::unique_ptr<HistoryChange> m_change;
    qint64 m_charged = 0;
    bool m_done = true;
};

namespace {

qint64 textBytes(const QString& text)
{
    return 2 * qint64(text.capacity());
}

qint64 rowBytes(const ImageEntry& row)
{
    return qint64(sizeof(ImageEntry)) + textBytes(row.frame) + textBytes(row.pause) +
           textBytes(row.transition) + textBytes(row.url) + textBytes(row.sound) +
           textBytes(row.alt);
}

// Rows that came in (inserted) or went out (removed), with the selection
// before and after, which undo and redo put back.
class RowsChange : public HistoryChange
{
public:
    RowsChange(bool inserted, int at, QVector<ImageEntry> rows, int selectedBefore,
               int selectedAfter)
        : m_rows(std::move(rows)), m_at(at), m_selectedBefore(selectedBefore),
          m_selectedAfter(selectedAfter), m_inserted(inserted)
    {
    }

    void apply(AnimationModel& model) override
    {
        change(model, m_inserted);
        model.select(m_selectedAfter);
    }
    void revert(AnimationModel& model) override
    {
        change(model, !m_inserted);
        model.select(m_selectedBefore);
    }
    qint64 bytes() const override
    {
        qint64 total = sizeof(*this);
        for (const ImageEntry& row : m_rows)
            total += rowBytes(row);
        return total;
    }

private:
    void change(AnimationModel& model, bool insert)
    {
        if (insert)
            model.insertEntries(m_at, m_rows);
        else
            model.removeEntries(m_at, int(m_rows.size()));
    }

    QVector<ImageEntry> m_rows;
    int m_at;
    int m_selectedBefore;
    int m_selectedAfter;
    bool m_inserted;
};

class MoveChange : public HistoryChange
{
public:
    MoveChange(int first, int count, int destination)
        : m_first(first), m_count(count), m_destination(destination)
    {
    }

    void apply(AnimationModel& model) override
    {
        model.moveEntries(m_first, m_count, m_destination);
    }
    void revert(AnimationModel& model) override
    {
        // Where the rows stand after the move, and the place that puts
        // them back.
        const int movedTo = m_destination > m_first ? m_destination - m_count : m_destination;
        const int back = m_first > movedTo ? m_first + m_count : m_first;
        model.moveEntries(movedTo, m_count, back);
    }
    qint64 bytes() const override { return sizeof(*this); }

private:
    int m_first;
    int m_count;
    int m_destination;
};

class PropertiesChange : public HistoryChange
{
public:
    PropertiesChange(int row, const ImageEntry& before, const ImageEntry& after)
        : m_row(row), m_before(before), m_after(after)
    {
    }

    void apply(AnimationModel& model) override { put(model, m_after); }
    void revert(AnimationModel& model) override { put(model, m_before); }
    qint64 bytes() const override
    {
        return qint64(sizeof(*this)) + rowBytes(m_before) + rowBytes(m_after);
    }

private:
    void put(AnimationModel& model, const ImageEntry& e)
    {
        model.setProperties(m_row, e);
        model.select(m_row);
    }

    int m_row;
    ImageEntry m_before;
    ImageEntry m_after;
};

using Setter = void (AnimationModel::*)(const QString&);

struct SettingInfo
{
    QString AnimationSettings::*field;
    Setter set;
    QString name;
};

const SettingInfo& settingInfo(AnimationHistory::Setting which)
{
    static const SettingInfo infos[] = {
        {&AnimationSettings::frameDir, &AnimationModel::setFrameDir,
         QStringLiteral("Image Directory")},
        {&AnimationSettings::soundDir, &AnimationModel::setSoundDir,
         QStringLiteral("Sound Directory")},
        {&AnimationSettings::loop, &AnimationModel::setLoop, QStringLiteral("Loop")},
        {&AnimationSettings::width, &AnimationModel::setWidth, QStringLiteral("Width")},
        {&AnimationSettings::height, &AnimationModel::setHeight, QStringLiteral("Height")},
    };
    return infos[int(which)];
}

// The typing in one setting box, one run of it: later changes of the same
// box in the same run merge into this step. Only the part of the text that
// changed is kept; undo and redo rebuild the whole from the box's text as it
// stands, which is the text this step left (redo: found before it).
class SettingChange : public HistoryChange
{
public:
    SettingChange(AnimationHistory::Setting which, quint64 run, const QString& before,
                  const QString& after)
        : m_which(which), m_run(run), m_text(TextChange::between(before, after))
    {
    }

    void apply(AnimationModel& model) override { set(model, m_text.redone(current(model))); }
    void revert(AnimationModel& model) override { set(model, m_text.undone(current(model))); }
    qint64 bytes() const override { return qint64(sizeof(*this)) + m_text.bytes(); }

    int mergeId() const override { return 1; }
    bool absorb(const HistoryChange& other, AnimationModel& model) override
    {
        const auto& next = static_cast<const SettingChange&>(other);
        if (next.m_which != m_which || next.m_run != m_run)
            return false;
        // The model holds the text after both.
        m_text.followBy(next.m_text, current(model));
        return true;
    }
    bool isEmpty() const override { return m_text.isEmpty(); }

private:
    const QString& current(const AnimationModel& model) const
    {
        return model.settings().*settingInfo(m_which).field;
    }
    void set(AnimationModel& model, const QString& text) const
    {
        (model.*settingInfo(m_which).set)(text);
    }

    AnimationHistory::Setting m_which;
    quint64 m_run;
    TextChange m_text;
};

} // namespace

AnimationHistory::AnimationHistory(AnimationModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_stack(new QUndoStack(this))
{
    setObjectName(QStringLiteral("AnimationHistory"));
    m_stack->setObjectName(QStringLiteral("AnimationUndoStack"));
    m_stack->setUndoLimit(m_limits.steps);
    connect(m_stack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { m_model.followSavedState(clean); });
    // A save marks the model unchanged: the step it saved is the clean one.
    connect(&m_model, &AnimationModel::modifiedChanged, this, [this](bool modified) {
        if (!modified && !m_stack->isClean())
            m_stack->setClean();
    });
}

AnimationHistory::~AnimationHistory()
{
    // The stack empties itself as it goes and reports that; by then the
    // window that owns the model and the actions is going too, and nothing
    // may hear it.
    m_stack->blockSignals(true);
    // The steps leave the history's count of bytes as they go.
    delete m_stack;
}

void AnimationHistory::setLimits(const HistoryLimits& limits)
{
    m_limits = limits;
    if (m_stack->count() == 0)
        m_stack->setUndoLimit(m_limits.steps);
}

void AnimationHistory::push(const QString& what, std::unique_ptr<HistoryChange> change)
{
    m_stack->push(new HistoryStep(m_model, m_ledger, what, std::move(change)));
    keepWithinBytes();
}

// The stack drops its oldest steps past the step limit itself, but it has no
// way to drop them for their size: so the steps to keep hand their changes
// to new steps on the emptied stack, with the saved state where it was (or
// none, when it was dropped). The stack's signals stay quiet: what it shows
// (undo possible, the step to undo, nothing to redo, saved or not) is the
// same after. Going down to three quarters of the limit makes this rare
// enough that its cost, a pass over the kept steps, counts for little.
void AnimationHistory::keepWithinBytes()
{
    const int count = m_stack->count();
    // Right after a push nothing is left to redo.
    if (m_ledger.bytes <= m_limits.bytes || count < 2 || m_stack->index() != count)
        return;
    // The stack hands out its steps as const only; they are ours.
    const auto step = [this](int i) {
        return static_cast<HistoryStep*>(const_cast<QUndoCommand*>(m_stack->command(i)));
    };
    // The newest step stays whatever it holds.
    const qint64 room = m_limits.bytes - m_limits.bytes / 4;
    int first = count - 1;
    qint64 kept = step(first)->charged();
    while (first > 0 && kept + step(first - 1)->charged() <= room)
        kept += step(--first)->charged();

    std::vector<std::pair<QString, std::unique_ptr<HistoryChange>>> steps;
    steps.reserve(size_t(count - first));
    for (int i = first; i < count; ++i)
        steps.emplace_back(step(i)->text(), step(i)->takeChange());
    const int clean = m_stack->cleanIndex();
    const QSignalBlocker quiet(m_stack);
    m_ledger.replaying = true;
    m_stack->clear();
    for (int i = first; i < count; ++i) {
        if (i == clean)
            m_stack->setClean();
        auto& [what, change] = steps[size_t(i - first)];
        m_stack->push(new HistoryStep(m_model, m_ledger, what, std::move(change)));
    }
    if (clean == count)
        m_stack->setClean();
    else if (clean < first)
        m_stack->resetClean();
    m_ledger.replaying = false;
}

void AnimationHistory::add(const QStringList& names)
{
    if (names.isEmpty())
        return;
    QVector<ImageEntry> rows;
    rows.reserve(names.size());
    for (const QString& name : names)
        rows.append(ImageEntry{name, {}, {}, {}, {}});
    insert(m_model.animation().addIndex(), rows, QStringLiteral("Add"));
}

void AnimationHistory::insert(int at, const QVector<ImageEntry>& rows, const QString& what)
{
    const int before = m_model.selection();
    if (m_model.insertEntries(at, rows))
        push(what, std::make_unique<RowsChange>(true, at, rows, before, m_model.selection()));
}

void AnimationHistory::paste(const QString& text)
{
    paste(ImageEntry{text, {}, {}, {}, {}});
}

void AnimationHistory::paste(const ImageEntry& row)
{
    const int before = m_model.selection();
    const int at = m_model.paste(row);
    push(QStringLiteral("Paste"), std::make_unique<RowsChange>(true, at, QVector<ImageEntry>{row},
                                                               before, m_model.selection()));
}

std::optional<ImageEntry> AnimationHistory::cut()
{
    return removeSelectedRow(QStringLiteral("Cut"));
}

bool AnimationHistory::removeSelected()
{
    return removeSelectedRow(QStringLiteral("Delete")).has_value();
}

std::optional<ImageEntry> AnimationHistory::removeSelectedRow(const QString& what)
{
    const int row = m_model.selection();
    if (row == Animation::NoSelection)
        return std::nullopt;
    const ImageEntry entry = m_model.animation().images().at(row);
    m_model.removeEntries(row, 1);
    push(what, std::make_unique<RowsChange>(false, row, QVector<ImageEntry>{entry}, row,
                                            m_model.selection()));
    return entry;
}

void AnimationHistory::clearImages()
{
    const int before = m_model.selection();
    if (m_model.rowCount() == 0) {
        m_model.deselect();
        return;
    }
    const QVector<ImageEntry> rows = m_model.animation().images();
    m_model.removeEntries(0, int(rows.size()));
    push(QStringLiteral("Clear All"),
         std::make_unique<RowsChange>(false, 0, rows, before, m_model.selection()));
}

void AnimationHistory::move(int first, int count, int destination)
{
    if (m_model.moveEntries(first, count, destination))
        push(QStringLiteral("Move"), std::make_unique<MoveChange>(first, count, destination));
}

void AnimationHistory::recordProperties(int row, const ImageEntry& before)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const ImageEntry& after = m_model.animation().images().at(row);
    if (after != before)
        push(QStringLiteral("Properties"), std::make_unique<PropertiesChange>(row, before, after));
}

void AnimationHistory::setSetting(Setting which, const QString& text)
{
    const SettingInfo& info = settingInfo(which);
    const QString before = m_model.settings().*info.field;
    if (before == text)
        return;
    (m_model.*info.set)(text);
    push(info.name, std::make_unique<SettingChange>(which, m_typingRun, before, text));
}

void AnimationHistory::endTyping()
{
    ++m_typingRun;
}

void AnimationHistory::undo()
{
    endTyping();
    m_stack->undo();
}

void AnimationHistory::redo()
{
    endTyping();
    m_stack->redo();
}

void AnimationHistory::startOver()
{
    endTyping();
    m_stack->clear();
    // A new step limit waits for an empty stack.
    if (m_stack->undoLimit() != m_limits.steps)
        m_stack->setUndoLimit(m_limits.steps);
    m_model.followSavedState(true);
}

} // namespace corvanta
