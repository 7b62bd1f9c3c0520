// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/textchange.h"

#include <algorithm>
#include <cstring>

namespace corvanta {

namespace {

QString joined(QStringView first, QStringView middle, QStringView last)
{
    QString text;
    text.reserve(first.size() + middle.size() + last.size());
    text.append(first).append(middle).append(last);
    return text;
}

// The letters `a` and `b` have in common at their beginning, and at their
// end (counting no further than `most`). Blocks compare as memory first, so
// that a long text costs little more than copying it once.
constexpr qsizetype kBlock = 256;

qsizetype commonHead(QStringView a, QStringView b)
{
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n + kBlock <= most &&
           std::memcmp(a.data() + n, b.data() + n, kBlock * sizeof(QChar)) == 0)
        n += kBlock;
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

qsizetype commonTail(QStringView a, QStringView b, qsizetype most)
{
    const QChar* aEnd = a.data() + a.size();
    const QChar* bEnd = b.data() + b.size();
    qsizetype n = 0;
    while (n + kBlock <= most &&
           std::memcmp(aEnd - n - kBlock, bEnd - n - kBlock, kBlock * sizeof(QChar)) == 0)
        n += kBlock;
    while (n < most && aEnd[-1 - n] == bEnd[-1 - n])
        ++n;
    return n;
}

// Narrows the change to where `removed` and `inserted` differ.
void narrow(TextChange& change)
{
    const QString& r = change.removed;
    const QString& i = change.inserted;
    const qsizetype head = commonHead(r, i);
    const qsizetype tail = commonTail(r, i, std::min(r.size(), i.size()) - head);
    if (head == 0 && tail == 0)
        return;
    change.at += head;
    change.removed = r.mid(head, r.size() - head - tail);
    change.inserted = i.mid(head, i.size() - head - tail);
}

} // namespace

TextChange TextChange::between(const QString& before, const QString& after)
{
    const qsizetype head = commonHead(before, after);
    const qsizetype tail = commonTail(before, after, std::min(before.size(), after.size()) - head);
    return {head, before.mid(head, before.size() - head - tail),
            after.mid(head, after.size() - head - tail)};
}

QString TextChange::redone(const QString& before) const
{
    return joined(QStringView(before).left(at), inserted,
                  QStringView(before).mid(at + removed.size()));
}

QString TextChange::undone(const QString& after) const
{
    return joined(QStringView(after).left(at), removed,
                  QStringView(after).mid(at + inserted.size()));
}

void TextChange::followBy(const TextChange& next, const QString& after)
{
    const qsizetype end = at + inserted.size();
    // Typing on where the last letter went in, and taking back letters
    // typed in this change: the usual runs of typing, at the cost of the
    // letters alone.
    if (next.removed.isEmpty() && next.at == end) {
        inserted += next.inserted;
        return;
    }
    if (next.inserted.isEmpty() && next.at + next.removed.size() == end &&
        next.removed.size() <= inserted.size()) {
        inserted.chop(next.removed.size());
        return;
    }
    // Otherwise the part of the text that either change touched, [low,
    // high) in the text between the two, is taken from the text after both
    // (with the second change undone in it) and set against the text before
    // both.
    const qsizetype low = std::min(at, next.at);
    const qsizetype high = std::max(end, next.at + next.removed.size());
    const QStringView last(after);
    const QString between =
        joined(last.mid(low, next.at - low), next.removed,
               last.mid(next.at + next.inserted.size(), high - next.at - next.removed.size()));
    const QString before = joined(QStringView(between).left(at - low), removed,
                                  QStringView(between).mid(at - low + inserted.size()));
    at = low;
    removed = before;
    inserted = last.mid(low, high - low - next.removed.size() + next.inserted.size()).toString();
    narrow(*this);
}

qint64 TextChange::bytes() const
{
    return 2 * qint64(removed.capacity() + inserted.capacity());
}

} // namespace corvanta
