#include "model/animationmodel.h"

namespace corvanta {

AnimationModel::AnimationModel(QObject* parent) : QAbstractTableModel(parent) {}

QModelIndex AnimationModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= m_animation.rowCount() || column < 0 ||
        column >= ColumnCount)
        return {};
    return createIndex(row, column);
}

int AnimationModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_animation.rowCount();
}

int AnimationModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags AnimationModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QVariant AnimationModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const ImageEntry& row = m_animation.images().at(index.row());
    switch (index.column()) {
    case FrameColumn:
        return row.frame;
    case PauseColumn:
        return row.pause;
    case TransitionColumn:
        return row.transition;
    case UrlColumn:
        return row.url;
    case SoundColumn:
        return row.sound;
    }
    return {};
}

QVariant AnimationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FrameColumn:
        return QStringLiteral("Animation Image List:");
    case PauseColumn:
        return QStringLiteral("Pause:");
    case TransitionColumn:
        return QStringLiteral("Transistion:");
    case UrlColumn:
        return QStringLiteral("URL:");
    case SoundColumn:
        return QStringLiteral("Sound:");
    }
    return {};
}

void AnimationModel::emitSelectionIfChanged(int before)
{
    if (m_animation.selection() != before)
        emit selectionChanged(m_animation.selection());
}

int AnimationModel::add(const QString& frame)
{
    const int before = m_animation.selection();
    const int at = m_animation.addIndex();
    beginInsertRows({}, at, at);
    m_animation.add(frame);
    endInsertRows();
    setModified(true);
    emitSelectionIfChanged(before);
    return at;
}

int AnimationModel::paste(const QString& text)
{
    return paste(ImageEntry{text, {}, {}, {}, {}});
}

int AnimationModel::paste(const ImageEntry& row)
{
    const int before = m_animation.selection();
    const int at = m_animation.pasteIndex();
    beginInsertRows({}, at, at);
    m_animation.paste(row);
    endInsertRows();
    setModified(true);
    emitSelectionIfChanged(before);
    return at;
}

bool AnimationModel::insertEntries(int at, const QVector<ImageEntry>& rows)
{
    if (rows.isEmpty() || at < 0 || at > m_animation.rowCount())
        return false;
    const int before = m_animation.selection();
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_animation.insertRows(at, rows);
    endInsertRows();
    setModified(true);
    emitSelectionIfChanged(before);
    return true;
}

bool AnimationModel::removeEntries(int at, int count)
{
    if (count <= 0 || at < 0 || at + count > m_animation.rowCount())
        return false;
    const int before = m_animation.selection();
    beginRemoveRows({}, at, at + count - 1);
    m_animation.removeRows(at, count);
    endRemoveRows();
    setModified(true);
    emitSelectionIfChanged(before);
    return true;
}

bool AnimationModel::moveEntries(int first, int count, int destination)
{
    const int rows = m_animation.rowCount();
    if (count <= 0 || first < 0 || first + count > rows || destination < 0 || destination > rows ||
        (destination >= first && destination <= first + count))
        return false;
    const int before = m_animation.selection();
    beginMoveRows({}, first, first + count - 1, {}, destination);
    m_animation.moveRows(first, count, destination);
    endMoveRows();
    setModified(true);
    emitSelectionIfChanged(before);
    return true;
}

std::optional<QString> AnimationModel::copySelected() const
{
    return m_animation.copySelected();
}

std::optional<QString> AnimationModel::cutSelected()
{
    auto frame = m_animation.copySelected();
    if (frame)
        removeSelected();
    return frame;
}

bool AnimationModel::removeSelected()
{
    const int row = m_animation.selection();
    if (row == Animation::NoSelection)
        return false;
    beginRemoveRows({}, row, row);
    m_animation.removeSelected();
    endRemoveRows();
    setModified(true);
    emit selectionChanged(Animation::NoSelection);
    return true;
}

void AnimationModel::deselect()
{
    if (m_animation.deselect())
        emit selectionChanged(Animation::NoSelection);
}

void AnimationModel::clearImages()
{
    const int before = m_animation.selection();
    if (m_animation.rowCount() > 0) {
        beginRemoveRows({}, 0, m_animation.rowCount() - 1);
        m_animation.clearImages();
        endRemoveRows();
        setModified(true);
    }
    emitSelectionIfChanged(before);
}

void AnimationModel::select(int row)
{
    const int before = m_animation.selection();
    m_animation.select(row);
    emitSelectionIfChanged(before);
}

void AnimationModel::setProperties(int row, const QString& pause, const QString& transition,
                                   const QString& url, const QString& sound)
{
    if (row < 0 || row >= m_animation.rowCount())
        return;
    const ImageEntry old = m_animation.images().at(row);
    m_animation.setProperties(row, pause, transition, url, sound);
    if (m_animation.images().at(row) != old) {
        emit dataChanged(index(row, PauseColumn), index(row, SoundColumn));
        setModified(true);
    }
}

void AnimationModel::setProperties(int row, const ImageEntry& properties)
{
    if (row < 0 || row >= m_animation.rowCount())
        return;
    const ImageEntry old = m_animation.images().at(row);
    m_animation.setProperties(row, properties);
    if (m_animation.images().at(row) != old) {
        emit dataChanged(index(row, PauseColumn), index(row, SoundColumn));
        setModified(true);
    }
}

void AnimationModel::reset()
{
    const AnimationSettings oldSettings = m_animation.settings;
    clearImages();
    m_animation.reset();
    if (m_animation.settings != oldSettings) {
        setModified(true);
        emit settingsChanged();
    }
}

void AnimationModel::replaceAll(const AnimationSettings& settings, QVector<ImageEntry> rows)
{
    clearImages();
    const int count = int(rows.size());
    if (count > 0)
        beginInsertRows({}, 0, count - 1);
    m_animation.replaceAll(settings, std::move(rows));
    if (count > 0)
        endInsertRows();
    setModified(true);
    emit settingsChanged();
}

void AnimationModel::setSetting(QString AnimationSettings::*field, const QString& text)
{
    QString& value = m_animation.settings.*field;
    if (value == text)
        return;
    value = text;
    setModified(true);
    emit settingsChanged();
}

void AnimationModel::setWidth(const QString& text)
{
    setSetting(&AnimationSettings::width, text);
}

void AnimationModel::setHeight(const QString& text)
{
    setSetting(&AnimationSettings::height, text);
}

void AnimationModel::setFrameDir(const QString& text)
{
    setSetting(&AnimationSettings::frameDir, text);
}

void AnimationModel::setSoundDir(const QString& text)
{
    setSetting(&AnimationSettings::soundDir, text);
}

void AnimationModel::setLoop(const QString& text)
{
    setSetting(&AnimationSettings::loop, text);
}

void AnimationModel::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

} // namespace corvanta
