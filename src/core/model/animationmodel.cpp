// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/animationmodel.h"

namespace corvanta {

AnimationModel::AnimationModel(QObject* parent) : QAbstractTableModel(parent) {}

// Any index with a valid parent, or outside the rows or the columns, is the invalid QModelIndex.
// This keeps the model a flat table.
QModelIndex AnimationModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= m_animation.rowCount() || column < 0 ||
        column >= int(kImageColumnCount))
        return {};
    return createIndex(row, column);
}

int AnimationModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_animation.rowCount();
}

int AnimationModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kImageColumnCount);
}

Qt::ItemFlags AnimationModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only valid cells get the drag flag; the root index keeps the base flags.
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QVariant AnimationModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Tooltips show the same text as the cell. alt and the two locations appear in no column.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const ImageEntry& row = m_animation.images().at(index.row());
    switch (index.column()) {
    case columnNumber(ImageColumn::Frames):
        return row.frame;
    case columnNumber(ImageColumn::Pauses):
        return row.pause;
    case columnNumber(ImageColumn::Transitions):
        return row.transition;
    case columnNumber(ImageColumn::Urls):
        return row.url;
    case columnNumber(ImageColumn::Sounds):
        return row.sound;
    }
    return {};
}

// Vertical headers and other roles fall back to the base class.
QVariant AnimationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case columnNumber(ImageColumn::Frames):
        return tr("Animation Image List:");
    case columnNumber(ImageColumn::Pauses):
        return tr("Pause:");
    case columnNumber(ImageColumn::Transitions):
        return tr("Transistion:");
    case columnNumber(ImageColumn::Urls):
        return tr("URL:");
    case columnNumber(ImageColumn::Sounds):
        return tr("Sound:");
    }
    return {};
}

void AnimationModel::emitSelectionIfChanged(int before)
{
    // Callers capture the selection before an edit. The signal fires only when the Animation's row
    // adjustment actually changed it.
    if (m_animation.selection() != before)
        emit selectionChanged(m_animation.selection());
}

namespace {

// Returns a pointer to member, so setting() and setSetting() share one mapping. Height, and any
// value outside the enum, falls through to the height field.
QString AnimationSettings::*settingField(AnimationModel::Setting which)
{
    switch (which) {
    case AnimationModel::Setting::FrameDir:
        return &AnimationSettings::frameDir;
    case AnimationModel::Setting::SoundDir:
        return &AnimationSettings::soundDir;
    case AnimationModel::Setting::Loop:
        return &AnimationSettings::loop;
    case AnimationModel::Setting::Width:
        return &AnimationSettings::width;
    case AnimationModel::Setting::Height:
        break;
    }
    return &AnimationSettings::height;
}

} // namespace

const QString& AnimationModel::setting(Setting which) const
{
    return m_animation.settings.*settingField(which);
}

bool AnimationModel::insertEntries(AnimationEditKey, int at, const QVector<ImageEntry>& rows)
{
    // An insert at rowCount() appends. An empty list or an out-of-range `at` changes nothing and
    // returns false.
    if (rows.isEmpty() || at < 0 || at > m_animation.rowCount())
        return false;
    const int before = m_animation.selection();
    // The last new index is at + size - 1. For example, 3 rows at 4 announce rows 4 to 6.
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_animation.insertRows(at, rows);
    endInsertRows();
    emitSelectionIfChanged(before);
    return true;
}

bool AnimationModel::removeEntries(AnimationEditKey, int at, int count)
{
    // The whole range [at, at + count) must lie inside the list.
    if (count <= 0 || at < 0 || at + count > m_animation.rowCount())
        return false;
    const int before = m_animation.selection();
    beginRemoveRows({}, at, at + count - 1);
    m_animation.removeRows(at, count);
    endRemoveRows();
    emitSelectionIfChanged(before);
    return true;
}

bool AnimationModel::movesRows(int first, int count, int destination) const
{
    const int rows = m_animation.rowCount();
    // This uses the same rule as Animation::moveRows: a destination from first to first + count
    // moves nothing. It also matches the range that beginMoveRows refuses.
    return count > 0 && first >= 0 && first + count <= rows && destination >= 0 &&
           destination <= rows && (destination < first || destination > first + count);
}

bool AnimationModel::moveEntries(AnimationEditKey, int first, int count, int destination)
{
    if (!movesRows(first, count, destination))
        return false;
    const int before = m_animation.selection();
    // The destination is an index from before the move, which is the form both beginMoveRows and
    // Animation::moveRows take.
    beginMoveRows({}, first, first + count - 1, {}, destination);
    m_animation.moveRows(first, count, destination);
    endMoveRows();
    // The selection signal comes after endMoveRows, so listeners see the rows in their new order.
    emitSelectionIfChanged(before);
    return true;
}

void AnimationModel::deselect()
{
    select(Animation::NoSelection);
}

void AnimationModel::select(int row)
{
    const int before = m_animation.selection();
    m_animation.select(row);
    emitSelectionIfChanged(before);
}

void AnimationModel::setProperties(AnimationEditKey, int row, const ImageEntry& properties)
{
    if (row < 0 || row >= m_animation.rowCount())
        return;
    // The old row is copied to compare after the change. dataChanged is emitted only when a field
    // really differs, including alt or soundLocation, which no column shows.
    const ImageEntry old = m_animation.images().at(row);
    m_animation.setProperties(row, properties);
    if (m_animation.images().at(row) != old)
        emit dataChanged(index(row, columnNumber(ImageColumn::Pauses)),
                         index(row, columnNumber(ImageColumn::Sounds)));
}

void AnimationModel::setFrameLocations(AnimationEditKey, const QVector<int>& rows,
                                       const QStringList& locations)
{
    // rows[i] pairs with locations[i]; entries past the end of the shorter list are ignored.
    for (int i = 0; i < rows.size() && i < locations.size(); ++i) {
        const int row = rows[i];
        // A row already holding that location is skipped, so no signal is sent.
        if (row < 0 || row >= m_animation.rowCount() ||
            m_animation.images().at(row).frameLocation == locations[i])
            continue;
        m_animation.setFrameLocation(row, locations[i]);
        // Only the name cell is signalled, because the location belongs to the picture that row
        // names.
        const QModelIndex name = index(row, columnNumber(ImageColumn::Frames));
        emit dataChanged(name, name);
    }
}

void AnimationModel::removeAllRows()
{
    const int before = m_animation.selection();
    // An empty list sends no removal signals, since beginRemoveRows needs last >= first.
    if (m_animation.rowCount() > 0) {
        beginRemoveRows({}, 0, m_animation.rowCount() - 1);
        m_animation.clearRows();
        endRemoveRows();
    }
    emitSelectionIfChanged(before);
}

void AnimationModel::reset(AnimationEditKey)
{
    // The settings are copied first so settingsChanged fires only when reset actually emptied
    // something.
    const AnimationSettings oldSettings = m_animation.settings;
    // Rows leave through removeAllRows so views get the removal signals. m_animation.reset() then
    // clears settings on an already empty list.
    removeAllRows();
    m_animation.reset();
    if (m_animation.settings != oldSettings)
        emit settingsChanged();
}

void AnimationModel::replaceAll(AnimationEditKey, const AnimationSettings& settings,
                                QVector<ImageEntry> rows)
{
    removeAllRows();
    // The count is read before `rows` is moved into the animation.
    const int count = int(rows.size());
    if (count > 0)
        beginInsertRows({}, 0, count - 1);
    m_animation.replaceAll(settings, std::move(rows));
    if (count > 0)
        endInsertRows();
    // This is emitted on every load, even when the new settings equal the old ones.
    emit settingsChanged();
}

void AnimationModel::setSetting(AnimationEditKey, Setting which, const QString& text)
{
    QString& value = m_animation.settings.*settingField(which);
    // Setting the same text sends no signal.
    if (value == text)
        return;
    value = text;
    emit settingsChanged();
}

} // namespace corvanta
