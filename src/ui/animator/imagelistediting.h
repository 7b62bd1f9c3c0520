// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animationmodel.h"

#include <QObject>
#include <QVector>

class QAction;
class QListView;
class QMenu;
class QPoint;

namespace corvanta {

class AnimationCommand;
class AnimationDocument;
class Desktop;

// The editing of the Animator page's image list and settings: each edit
// becomes a command pushed on the document's history. It owns the Undo and
// Redo actions (keys that work anywhere on the page), the keys of the image
// list's columns (Delete, Ctrl+X, Ctrl+C, Ctrl+V, Enter), the clipboard of
// Cut, Copy and Paste, and the columns' context menu.
class ImageListEditing : public QObject
{
    Q_OBJECT

public:
    // `page` shows the messages and holds the actions.
    ImageListEditing(AnimationDocument& document, Desktop& desktop, QWidget* page);

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }

    // The five columns of the image list, whose keys and menu this serves.
    void setColumns(const QVector<QListView*>& columns);
    // The boxes of the animation settings: leaving one ends its run of
    // typing, and the undo keys pressed in one reach the page's history
    // rather than the box's own.
    void setSettingBoxes(const QVector<QWidget*>& boxes);

    // Adds files by name as one step, where Add puts them, found in folder.
    void addFiles(const QStringList& names, const QString& folder);
    void cutRow();
    void copyRow();
    void pasteRow();
    void deleteRow();
    void clearRows();
    void deselect();
    // A setting box's new text; nothing when the setting already holds it.
    void setSetting(AnimationModel::Setting which, const QString& text);
    // The properties Image Properties gave back for row `row`, as one step
    // when they differ; the row is selected either way. Nothing for a row
    // that is not in the list.
    void setProperties(int row, const ImageEntry& edited);

signals:
    // Enter on a row, or Set Properties in the menu: Image Properties is
    // asked for the selected row.
    void propertiesRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addUndoActions();
    void addRowMenu();
    void showRowMenu(QListView* column, const QPoint& at);
    bool columnKey(QEvent* event);
    bool settingBoxEvent(QEvent* event);
    // The row's file name as the clipboard's text, and the whole row beside
    // it as the program's own data, which Paste prefers.
    void putOnClipboard(const ImageEntry& row);
    void push(AnimationCommand* command);

    AnimationDocument& m_document;
    Desktop& m_desktop;
    QWidget* m_page;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QMenu* m_rowMenu = nullptr;
    QVector<QListView*> m_columns;
    QVector<QWidget*> m_settingBoxes;
};

} // namespace corvanta
