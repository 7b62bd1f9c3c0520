// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/animation.h"

#include <algorithm>

namespace corvanta {

namespace {

// Adds (sign 1) or takes away (sign -1) one row's share of the totals.
void count(ImageListTotals& t, const ImageEntry& row, int sign)
{
    // Each field adds `sign` times its length, and each empty test adds `sign` times 0 or 1.
    // Calling this with -1 before a change and 1 after keeps every total current. For example, a
    // row with pause "500" and an empty sound adds 3 to pauseChars and 1 to emptySounds.
    t.frameChars += sign * row.frame.size();
    t.pauseChars += sign * row.pause.size();
    t.transitionChars += sign * row.transition.size();
    t.urlChars += sign * row.url.size();
    t.soundChars += sign * row.sound.size();
    t.emptyPauses += sign * row.pause.isEmpty();
    t.emptyTransitions += sign * row.transition.isEmpty();
    t.emptyUrls += sign * row.url.isEmpty();
    t.emptySounds += sign * row.sound.isEmpty();
    t.randomTransitions += sign * (row.transition == u"Random");
}

} // namespace

// Two totals are equal only when all ten sums match.
bool ImageListTotals::operator==(const ImageListTotals& o) const
{
    return frameChars == o.frameChars && pauseChars == o.pauseChars &&
           transitionChars == o.transitionChars && urlChars == o.urlChars &&
           soundChars == o.soundChars && emptyPauses == o.emptyPauses &&
           emptyTransitions == o.emptyTransitions && emptyUrls == o.emptyUrls &&
           emptySounds == o.emptySounds && randomTransitions == o.randomTransitions;
}

// Counts from scratch, row by row. replaceAll uses this; the other edits adjust m_totals one row
// at a time.
ImageListTotals Animation::countTotals(const QVector<ImageEntry>& rows)
{
    ImageListTotals t;
    for (const ImageEntry& row : rows)
        count(t, row, 1);
    return t;
}

int Animation::addIndex() const
{
    // With the last row selected, Add appends after it rather than inserting in front of it. For
    // example, with 4 rows and row 3 selected, this gives 4, not 3.
    if (m_selection == NoSelection || m_selection == rowCount() - 1)
        return rowCount();
    return m_selection;
}

int Animation::pasteIndex() const
{
    return m_selection == NoSelection ? rowCount() : m_selection;
}

Animation::Animation(const AnimationSettings& settings, QVector<ImageEntry> rows)
{
    // Goes through replaceAll, so the totals are counted and no row starts selected.
    replaceAll(settings, std::move(rows));
}

void Animation::clearRows()
{
    m_images.clear();
    // The totals are reset directly instead of subtracting each row, because no rows remain.
    m_totals = ImageListTotals{};
    m_selection = NoSelection;
}

void Animation::select(int i)
{
    m_selection = (i >= 0 && i < rowCount()) ? i : NoSelection;
}

void Animation::setProperties(int i, const ImageEntry& properties)
{
    // Only the fields copied below change, so taking the row's share out first and adding it back
    // after keeps m_totals exact. The frame name and frameLocation stay as they were.
    ImageEntry& row = m_images[i];
    count(m_totals, row, -1);
    row.pause = properties.pause;
    row.transition = properties.transition;
    row.url = properties.url;
    row.sound = properties.sound;
    row.alt = properties.alt;
    row.soundLocation = properties.soundLocation;
    count(m_totals, row, 1);
}

void Animation::insertRows(int at, const QVector<ImageEntry>& rows)
{
    if (rows.isEmpty())
        return;
    for (const ImageEntry& row : rows)
        count(m_totals, row, 1);
    // Default rows are inserted first, then overwritten with a copy of `rows`.
    m_images.insert(at, rows.size(), ImageEntry{});
    std::copy(rows.cbegin(), rows.cend(), m_images.begin() + at);
    // A selection at index `at` or later moves down by the number inserted. For example, with row
    // 2 selected, inserting 3 rows at 1 selects row 5.
    if (m_selection != NoSelection && at <= m_selection)
        m_selection += int(rows.size());
}

void Animation::removeRows(int at, int count)
{
    if (count <= 0)
        return;
    // Removing every row takes the clearRows path, which zeroes the totals without a pass over the
    // list.
    if (at == 0 && count == rowCount()) {
        clearRows();
        return;
    }
    // The parameter `count` hides the helper, so the helper must be named with its namespace.
    for (int i = at; i < at + count; ++i)
        corvanta::count(m_totals, m_images.at(i), -1);
    m_images.remove(at, count);
    if (m_selection >= at + count)
        m_selection -= count;
    else if (m_selection >= at)
        m_selection = NoSelection;
}

void Animation::moveRows(int first, int count, int destination)
{
    // A destination from first to first + count would leave the order unchanged.
    if (count <= 0 || (destination >= first && destination <= first + count))
        return;
    const auto begin = m_images.begin();
    // The moved rows change places with those between them and the
    // destination.
    if (destination < first)
        std::rotate(begin + destination, begin + first, begin + first + count);
    else
        std::rotate(begin + first, begin + first + count, begin + destination);
    // The selected row moves with its image. For example, with first 2, count 2 and destination 5,
    // rows 2,3,4 become 4,2,3: row 2 goes to 3 and row 4 goes to 2.
    if (m_selection == NoSelection)
        return;
    if (m_selection >= first && m_selection < first + count)
        m_selection += destination < first ? destination - first : destination - first - count;
    else if (destination < first && m_selection >= destination && m_selection < first)
        m_selection += count;
    else if (destination > first && m_selection >= first + count && m_selection < destination)
        m_selection -= count;
}

void Animation::reset()
{
    // clearRows leaves settings alone, and the loop text is never cleared, so it survives.
    clearRows();
    settings.frameDir.clear();
    settings.soundDir.clear();
    settings.width.clear();
    settings.height.clear();
    settings.keptFields.clear();
}

void Animation::replaceAll(const AnimationSettings& newSettings, QVector<ImageEntry> rows)
{
    settings = newSettings;
    m_images = std::move(rows);
    // Totals are counted from m_images, because `rows` has been moved from.
    m_totals = countTotals(m_images);
    m_selection = NoSelection;
}

} // namespace corvanta
