// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/animationdocument.h"

#include "document/historystep.h"
#include "locations/locations.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <QUndoStack>
#include <vector>

namespace corvanta {

AnimationDocument::AnimationDocument(QObject* parent)
    : AnimationModel(parent), m_undoStack(std::make_unique<QUndoStack>())
{
    m_undoStack->setObjectName(QStringLiteral("AnimationUndoStack"));
    m_undoStack->setUndoLimit(m_limits.steps);
    connect(m_undoStack.get(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    // A push leaves no step to redo; a step left to redo means an undo came,
    // which ends any run of typing.
    connect(m_undoStack.get(), &QUndoStack::indexChanged, this, [this](int index) {
        if (index < m_undoStack->count())
            endTyping();
    });
}

AnimationDocument::~AnimationDocument()
{
    // The stack empties itself as it goes and reports that; nothing may
    // hear it from a document that is going.
    m_undoStack->blockSignals(true);
    m_undoStack.reset();
}

bool AnimationDocument::isModified() const
{
    return !m_undoStack->isClean();
}

void AnimationDocument::push(HistoryStep* step)
{
    step->countIn(m_historyBytes);
    m_undoStack->push(step);
    keepWithinBytes();
}

void AnimationDocument::setHistoryLimits(const HistoryLimits& limits)
{
    m_limits = limits;
    if (m_undoStack->count() == 0)
        m_undoStack->setUndoLimit(m_limits.steps);
}

// The stack drops its oldest steps past the step limit itself, but it has no
// way to drop them for their size. So the steps to keep are taken back, each
// hands what it holds to a new command, and the new commands are pushed on
// the emptied stack, each making its change again, with the clean state
// where it was (or none, when it was dropped). The stack's signals stay
// quiet: what it shows (undo possible, the step to undo, nothing to redo,
// saved or not) is the same after. Going down to three quarters of the
// limit makes this rare enough that its cost, a pass over the kept steps,
// counts for little.
void AnimationDocument::keepWithinBytes()
{
    const int count = m_undoStack->count();
    // Right after a push nothing is left to redo.
    if (m_historyBytes <= m_limits.bytes || count < 2 || m_undoStack->index() != count)
        return;
    // The stack hands out its steps as const only; they are ours.
    const auto step = [this](int i) {
        return static_cast<HistoryStep*>(const_cast<QUndoCommand*>(m_undoStack->command(i)));
    };
    // The newest step stays whatever it holds.
    const qint64 room = m_limits.bytes - m_limits.bytes / 4;
    int first = count - 1;
    qint64 kept = step(first)->charged();
    while (first > 0 && kept + step(first - 1)->charged() <= room)
        kept += step(--first)->charged();

    const int clean = m_undoStack->cleanIndex();
    const quint64 run = m_typingRun;
    const QSignalBlocker quiet(m_undoStack.get());
    m_rebuilding = true;
    m_undoStack->setIndex(first);
    std::vector<HistoryStep*> steps;
    steps.reserve(size_t(count - first));
    for (int i = first; i < count; ++i)
        steps.push_back(step(i)->takeOver());
    m_undoStack->clear();
    for (int i = first; i < count; ++i) {
        if (i == clean)
            m_undoStack->setClean();
        HistoryStep* taken = steps[size_t(i - first)];
        taken->countIn(m_historyBytes);
        m_undoStack->push(taken);
    }
    if (clean == count)
        m_undoStack->setClean();
    else if (clean < first)
        m_undoStack->resetClean();
    m_rebuilding = false;
    m_typingRun = run;
}

void AnimationDocument::startHistory()
{
    endTyping();
    m_undoStack->clear();
    // A new step limit waits for an empty stack.
    if (m_undoStack->undoLimit() != m_limits.steps)
        m_undoStack->setUndoLimit(m_limits.steps);
}

bool AnimationDocument::load(const QString& path, QString* error, RecordRefusal* refusal)
{
    std::optional<AnimationRecord> record = readAnimationRecord(path, error, refusal);
    if (!record)
        return false;
    // A picture kept at a place it has left, but found by the folder
    // settings, is taken from there.
    preferFoundFiles(record->rows, record->settings, QFileInfo(path).absolutePath());
    replaceAll(AnimationEditKey(), record->settings, std::move(record->rows));
    setFilePath(path);
    startHistory();
    return true;
}

bool AnimationDocument::save(const QString& path, QString* error)
{
    if (!writeAnimationRecord(path, animation(), error, baseFolder()))
        return false;
    setFilePath(path);
    m_undoStack->setClean();
    return true;
}

void AnimationDocument::reopenAsSaved(const QString& filePath)
{
    std::optional<AnimationRecord> saved;
    if (!filePath.isEmpty())
        saved = readAnimationRecord(filePath);
    if (saved)
        replaceAll(AnimationEditKey(), saved->settings, std::move(saved->rows));
    else
        replaceAll(AnimationEditKey(), AnimationSettings(), {});
    setFilePath(filePath);
    startHistory();
}

QString AnimationDocument::baseFolder() const
{
    return m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).absolutePath();
}

void AnimationDocument::newAnimation()
{
    reset(AnimationEditKey());
    setFilePath({});
    startHistory();
}

void AnimationDocument::setFilePath(const QString& path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit filePathChanged(path);
}

} // namespace corvanta
