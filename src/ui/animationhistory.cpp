#include "animationhistory.h"

#include "model/animationmodel.h"

#include <QUndoStack>

namespace corvanta {

// A change that has already been made when it is pushed: the stack's first
// call of redo() finds it done, later ones make it again.
class AnimationCommand : public QUndoCommand
{
public:
    AnimationCommand(AnimationModel& model, const QString& text)
        : QUndoCommand(text), m_model(model)
    {
    }

    void redo() final
    {
        if (m_done) {
            m_done = false;
            return;
        }
        apply();
    }
    void undo() final { revert(); }

protected:
    virtual void apply() = 0;
    virtual void revert() = 0;

    AnimationModel& m_model;

private:
    bool m_done = true;
};

namespace {

// Rows that came in (inserted) or went out (removed), with the selection
// before and after, which undo and redo put back.
class RowsCommand : public AnimationCommand
{
public:
    RowsCommand(AnimationModel& model, const QString& text, bool inserted, int at,
                QVector<ImageEntry> rows, int selectedBefore, int selectedAfter)
        : AnimationCommand(model, text), m_rows(std::move(rows)), m_at(at),
          m_selectedBefore(selectedBefore), m_selectedAfter(selectedAfter), m_inserted(inserted)
    {
    }

protected:
    void apply() override
    {
        change(m_inserted);
        m_model.select(m_selectedAfter);
    }
    void revert() override
    {
        change(!m_inserted);
        m_model.select(m_selectedBefore);
    }

private:
    void change(bool insert)
    {
        if (insert)
            m_model.insertEntries(m_at, m_rows);
        else
            m_model.removeEntries(m_at, int(m_rows.size()));
    }

    QVector<ImageEntry> m_rows;
    int m_at;
    int m_selectedBefore;
    int m_selectedAfter;
    bool m_inserted;
};

class MoveCommand : public AnimationCommand
{
public:
    MoveCommand(AnimationModel& model, int first, int count, int destination)
        : AnimationCommand(model, QStringLiteral("Move")), m_first(first), m_count(count),
          m_destination(destination)
    {
    }

protected:
    void apply() override { m_model.moveEntries(m_first, m_count, m_destination); }
    void revert() override
    {
        // Where the rows stand after the move, and the place that puts
        // them back.
        const int movedTo = m_destination > m_first ? m_destination - m_count : m_destination;
        const int back = m_first > movedTo ? m_first + m_count : m_first;
        m_model.moveEntries(movedTo, m_count, back);
    }

private:
    int m_first;
    int m_count;
    int m_destination;
};

class PropertiesCommand : public AnimationCommand
{
public:
    PropertiesCommand(AnimationModel& model, int row, const ImageEntry& before,
                      const ImageEntry& after)
        : AnimationCommand(model, QStringLiteral("Properties")), m_row(row), m_before(before),
          m_after(after)
    {
    }

protected:
    void apply() override { put(m_after); }
    void revert() override { put(m_before); }

private:
    void put(const ImageEntry& e)
    {
        m_model.setProperties(m_row, e.pause, e.transition, e.url, e.sound);
        m_model.select(m_row);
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
    const char* name;
};

const SettingInfo& settingInfo(AnimationHistory::Setting which)
{
    static const SettingInfo infos[] = {
        {&AnimationSettings::frameDir, &AnimationModel::setFrameDir, "Image Directory"},
        {&AnimationSettings::soundDir, &AnimationModel::setSoundDir, "Sound Directory"},
        {&AnimationSettings::loop, &AnimationModel::setLoop, "Loop"},
        {&AnimationSettings::width, &AnimationModel::setWidth, "Width"},
        {&AnimationSettings::height, &AnimationModel::setHeight, "Height"},
    };
    return infos[int(which)];
}

// The typing in one setting box, one run of it: later changes of the same
// box in the same run merge into this step.
class SettingCommand : public AnimationCommand
{
public:
    SettingCommand(AnimationModel& model, AnimationHistory::Setting which, quint64 run,
                   const QString& before, const QString& after)
        : AnimationCommand(model, QLatin1String(settingInfo(which).name)), m_which(which),
          m_run(run), m_before(before), m_after(after)
    {
    }

    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const SettingCommand*>(other);
        if (next->m_which != m_which || next->m_run != m_run)
            return false;
        m_after = next->m_after;
        // Typed back to where it started: the step is dropped.
        setObsolete(m_after == m_before);
        return true;
    }

protected:
    void apply() override { (m_model.*settingInfo(m_which).set)(m_after); }
    void revert() override { (m_model.*settingInfo(m_which).set)(m_before); }

private:
    AnimationHistory::Setting m_which;
    quint64 m_run;
    QString m_before;
    QString m_after;
};

} // namespace

AnimationHistory::AnimationHistory(AnimationModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_stack(new QUndoStack(this))
{
    setObjectName(QStringLiteral("AnimationHistory"));
    m_stack->setObjectName(QStringLiteral("AnimationUndoStack"));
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
}

void AnimationHistory::push(AnimationCommand* command)
{
    m_stack->push(command);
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
        push(new RowsCommand(m_model, what, true, at, rows, before, m_model.selection()));
}

void AnimationHistory::paste(const QString& text)
{
    paste(ImageEntry{text, {}, {}, {}, {}});
}

void AnimationHistory::paste(const ImageEntry& row)
{
    const int before = m_model.selection();
    const int at = m_model.paste(row);
    push(new RowsCommand(m_model, QStringLiteral("Paste"), true, at, {row}, before,
                         m_model.selection()));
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
    push(new RowsCommand(m_model, what, false, row, {entry}, row, m_model.selection()));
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
    push(new RowsCommand(m_model, QStringLiteral("Clear All"), false, 0, rows, before,
                         m_model.selection()));
}

void AnimationHistory::move(int first, int count, int destination)
{
    if (m_model.moveEntries(first, count, destination))
        push(new MoveCommand(m_model, first, count, destination));
}

void AnimationHistory::recordProperties(int row, const ImageEntry& before)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const ImageEntry& after = m_model.animation().images().at(row);
    if (after != before)
        push(new PropertiesCommand(m_model, row, before, after));
}

void AnimationHistory::setSetting(Setting which, const QString& text)
{
    const SettingInfo& info = settingInfo(which);
    const QString before = m_model.settings().*info.field;
    if (before == text)
        return;
    (m_model.*info.set)(text);
    push(new SettingCommand(m_model, which, m_typingRun, before, text));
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
    m_model.followSavedState(true);
}

} // namespace corvanta
