// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// One step of a document's history that counts the memory it holds.

#include <QUndoCommand>

namespace corvanta {

// One step of a document's history that counts the memory it holds in its
// document's total, so that the history can keep within a byte limit, and
// that can hand what it holds to a new step, for a history that drops its
// oldest steps and puts the others back. The document that takes the step
// lets it count in its total (countIn) before pushing it.
class HistoryStep : public QUndoCommand
{
public:
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;
    ~HistoryStep() override
    {
        if (m_total)
            *m_total -= m_charged;
    }

    // Memory the step holds, in bytes, as last charged.
    qint64 charged() const { return m_charged; }

    // From now on the step's bytes count in `total`, which must outlive it.
    void countIn(qint64& total)
    {
        m_total = &total;
        total += m_charged;
    }

    // A new step that makes the same change, holding what this one held;
    // this one is left empty, to be deleted.
    virtual HistoryStep* takeOver() = 0;

protected:
    explicit HistoryStep(const QString& text) : QUndoCommand(text) {}

    // The step now holds `bytes`: the total follows.
    void chargeBytes(qint64 bytes)
    {
        if (m_total)
            *m_total += bytes - m_charged;
        m_charged = bytes;
    }

private:
    qint64* m_total = nullptr;
    qint64 m_charged = 0;
};

} // namespace corvanta
