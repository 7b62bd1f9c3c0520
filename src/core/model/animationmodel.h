#pragma once

#include "model/animation.h"

#include <QAbstractTableModel>

namespace corvanta {

// The one item model over the Animation: every view of the image list (the
// five columns of the Animator page) shows this model, and every change goes
// through it so that views, selection and the unsaved-changes state follow.
// Rows are inserted and removed one at a time with begin/endInsertRows and
// begin/endRemoveRows, so long lists stay cheap to edit.
//
// The model tracks whether the animation has unsaved changes: any change to
// a row or to one of the five settings sets it; selection does not. Only the
// document (AnimationDocument) clears it, after a successful save, a load
// and New Animation.
class AnimationModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { FrameColumn, PauseColumn, TransitionColumn, UrlColumn, SoundColumn, ColumnCount };

    explicit AnimationModel(QObject* parent = nullptr);

    const Animation& animation() const { return m_animation; }
    const AnimationSettings& settings() const { return m_animation.settings; }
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

    // The image-list operations of Animation, with the same rules.
    int add(const QString& frame);
    int paste(const QString& text);
    int paste(const ImageEntry& row);
    std::optional<QString> copySelected() const;
    std::optional<QString> cutSelected();
    bool removeSelected();
    void deselect();
    void clearImages();
    void select(int row);
    void setProperties(int row, const QString& pause, const QString& transition, const QString& url,
                       const QString& sound);
    // All the properties of `properties`, the text alternative included;
    // the row's name is kept.
    void setProperties(int row, const ImageEntry& properties);
    void reset();
    void replaceAll(const AnimationSettings& settings, QVector<ImageEntry> rows);
    // Whole rows in and out, and rows moved, as Animation does them; what
    // the undo history and drag and drop use. False, and nothing changes,
    // when there is nothing to do or the rows named are not in the list
    // (a move onto the rows' own place moves nothing).
    bool insertEntries(int at, const QVector<ImageEntry>& rows);
    bool removeEntries(int at, int count);
    bool moveEntries(int first, int count, int destination);

    void setWidth(const QString& text);
    void setHeight(const QString& text);
    void setFrameDir(const QString& text);
    void setSoundDir(const QString& text);
    void setLoop(const QString& text);

    bool isModified() const { return m_modified; }
    // For an undo history: the animation is unchanged exactly when the
    // history stands at the step that was last saved or loaded.
    void followSavedState(bool atSavedState) { setModified(!atSavedState); }

signals:
    // The selected row changed; -1 when none is selected.
    void selectionChanged(int row);
    // One or more settings changed (by a setter, reset or replaceAll).
    void settingsChanged();
    void modifiedChanged(bool modified);

protected:
    void setModified(bool modified);

private:
    void setSetting(QString AnimationSettings::*field, const QString& text);
    void emitSelectionIfChanged(int before);

    Animation m_animation;
    bool m_modified = false;
};

} // namespace corvanta
