// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

// One change of a text kept as only the part that changed: at position `at`
// the text `removed` was replaced by `inserted`. An undo history keeps this
// instead of the whole text before and after, so that a letter typed into a
// long text costs a letter, not two copies of the text.
struct TextChange
{
    qsizetype at = 0;
    QString removed;
    QString inserted;

    // The change from `before` to `after`: what lies between their common
    // beginning and their common end.
    static TextChange between(const QString& before, const QString& after);

    // The text after the change, from the text before it, and the other way
    // round. Each expects the text the change was made from or to.
    QString redone(const QString& before) const;
    QString undone(const QString& after) const;

    // This change followed by `next`, as one change; `after` is the text
    // after both. Costs the length of the part the two touch, not of the
    // text: typing on at the end of what was typed only appends.
    void followBy(const TextChange& next, const QString& after);

    // Whether the text is as it was before the change.
    bool isEmpty() const { return removed == inserted; }

    // Memory the change holds, in bytes.
    qint64 bytes() const;

    bool operator==(const TextChange& o) const
    {
        return at == o.at && removed == o.removed && inserted == o.inserted;
    }
};

} // namespace corvanta
