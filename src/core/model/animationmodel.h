// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"
#include "model/imagecolumns.h"

#include <QAbstractTableModel>

namespace corvanta {

// Proves that a caller may change the animation: only the animation
// document and the commands of its undo history can make one, so that every
// change of the rows or settings is a step of that history.
class AnimationEditKey
{
    friend class AnimationDocument;
    friend class AnimationCommand;
    // User-provided, so that no one else can make a key with {}.
    AnimationEditKey() {}
};

// The one item model over the Animation: every view of the image list (the
// five columns of the Animator page) shows this model, and every change goes
// through it so that views and selection follow. Rows are inserted and
// removed with begin/endInsertRows and begin/endRemoveRows for just those
// rows, so long lists stay cheap to edit.
//
// Anyone may read it and choose the selected row; changing rows or settings
// takes an AnimationEditKey.
class AnimationModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The model's columns are the image list's, numbered as ImageColumn.
    // The five animation settings, as their boxes name them.
    enum class Setting { FrameDir, SoundDir, Loop, Width, Height };

    explicit AnimationModel(QObject* parent = nullptr);

    const Animation& animation() const { return m_animation; }
    const AnimationSettings& settings() const { return m_animation.settings; }
    const QString& setting(Setting which) const;
    int selection() const { return m_animation.selection(); }

    // Checks the row and column directly, without the virtual rowCount and
    // columnCount calls of the default: views ask for indexes very often.
    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Every row can be dragged, to move it within the list or to copy it to
    // another window.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The selection is no change of the animation: it is never undone and
    // never leaves anything unsaved. select() with a row outside the list
    // clears it.
    void select(int row);
    void deselect();

    // Whole rows in and out, and rows moved, as Animation does them. False,
    // and nothing changes, when there is nothing to do or the rows named
    // are not in the list (a move onto the rows' own place moves nothing).
    bool insertEntries(AnimationEditKey, int at, const QVector<ImageEntry>& rows);
    bool removeEntries(AnimationEditKey, int at, int count);
    bool moveEntries(AnimationEditKey, int first, int count, int destination);
    // Whether moving rows [first, first + count) in front of row
    // `destination` (an index before the move) would move anything.
    bool movesRows(int first, int count, int destination) const;
    // The properties of `properties` (pause, transition, URL, sound with its
    // location, and text alternative) into row `row` (its name and picture
    // location stay); a row outside the list is left alone.
    void setProperties(AnimationEditKey, int row, const ImageEntry& properties);
    void setSetting(AnimationEditKey, Setting which, const QString& text);
    // Where the pictures of the rows named are on this computer (absolute
    // paths, one per row); rows outside the list are passed over.
    void setFrameLocations(AnimationEditKey, const QVector<int>& rows,
                           const QStringList& locations);
    // New Animation: every row removed and the folders, width and height
    // emptied; the loop text stays.
    void reset(AnimationEditKey);
    // Load Animation: the settings and rows of a record; no selection.
    void replaceAll(AnimationEditKey, const AnimationSettings& settings, QVector<ImageEntry> rows);

signals:
    // The selected row changed; -1 when none is selected.
    void selectionChanged(int row);
    // One or more settings changed (by setSetting, reset or replaceAll).
    void settingsChanged();

private:
    void emitSelectionIfChanged(int before);
    void removeAllRows();

    Animation m_animation;
};

} // namespace corvanta
