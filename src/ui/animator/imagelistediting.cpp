// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imagelistediting.h"

#include "desktop/desktop.h"
#include "document/animationdocument.h"
#include "document/commands/addimagescommand.h"
#include "document/commands/clearimagescommand.h"
#include "document/commands/pasterowcommand.h"
#include "document/commands/removerowscommand.h"
#include "document/commands/setpropertiescommand.h"
#include "document/commands/setsettingcommand.h"
#include "model/rowmime.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QUndoStack>
#include <algorithm>
#include <optional>

namespace corvanta {

ImageListEditing::ImageListEditing(AnimationDocument& document, Desktop& desktop, QWidget* page)
    : QObject(page), m_document(document), m_desktop(desktop), m_page(page)
{
    // The undo actions must exist before the menu is built, because addRowMenu adds m_undoAction
    // and m_redoAction to it.
    addUndoActions();
    addRowMenu();
}

void ImageListEditing::addUndoActions()
{
    QUndoStack* stack = m_document.undoStack();
    // "&Undo" alone, or followed by the step's name: "&Undo Add".
    m_undoAction = stack->createUndoAction(m_page, tr("&Undo"));
    m_undoAction->setObjectName(QStringLiteral("UndoAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = stack->createRedoAction(m_page, tr("&Redo"));
    m_redoAction->setObjectName(QStringLiteral("RedoAction"));
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y; settingBoxEvent checks each of these keys.
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undoAction, m_redoAction}) {
        // The keys work anywhere on the page, and only there.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut works only while its action is on a widget. With WidgetWithChildrenShortcut
        // that widget is the page, so a key pressed in another window does nothing here.
        m_page->addAction(action);
    }
}

void ImageListEditing::addRowMenu()
{
    m_rowMenu = new QMenu(m_page);
    m_rowMenu->setObjectName(QStringLiteral("ImageListMenu"));
    m_rowMenu->addAction(m_undoAction);
    m_rowMenu->addAction(m_redoAction);
    m_rowMenu->addSeparator();
    // The keys are those of the list; the menu only names them.
    const auto item = [this](const char* name, const QString& text, auto slot) {
        QAction* action = m_rowMenu->addAction(text, this, slot);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction* cut = item("CutAction", tr("Cu&t\tCtrl+X"), &ImageListEditing::cutRow);
    QAction* copy = item("CopyAction", tr("&Copy\tCtrl+C"), &ImageListEditing::copyRow);
    // Paste is never disabled, since the clipboard is read only when Paste runs.
    item("PasteAction", tr("&Paste\tCtrl+V"), &ImageListEditing::pasteRow);
    QAction* remove = item("DeleteAction", tr("&Delete\tDel"), &ImageListEditing::deleteRow);
    m_rowMenu->addSeparator();
    QAction* deselect = item("DeselectAction", tr("D&eselect"), &ImageListEditing::deselect);
    QAction* clear = item("ClearAction", tr("C&lear All"), &ImageListEditing::clearRows);
    m_rowMenu->addSeparator();
    QAction* properties =
        item("PropertiesAction", tr("Set P&roperties..."), &ImageListEditing::propertiesRequested);
    // Enabling is worked out each time the menu opens, so it follows the selection and row count
    // at that moment. The lambda copies the action pointers it captures.
    connect(m_rowMenu, &QMenu::aboutToShow, this, [=] {
        const bool selected = m_document.selection() != Animation::NoSelection;
        for (QAction* action : {cut, copy, remove, deselect, properties})
            action->setEnabled(selected);
        // Clear needs at least one row, although clearRows itself also copes with an empty list.
        clear->setEnabled(m_document.rowCount() > 0);
    });
}

void ImageListEditing::setColumns(const QVector<QListView*>& columns)
{
    m_columns = columns;
    for (QListView* column : columns) {
        // The filter is what lets columnKey see the column's key presses before the view does.
        column->installEventFilter(this);
        column->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(column, &QWidget::customContextMenuRequested, this,
                [this, column](const QPoint& at) { showRowMenu(column, at); });
    }
}

void ImageListEditing::setSettingBoxes(const QVector<QWidget*>& boxes)
{
    m_settingBoxes = boxes;
    for (QWidget* box : boxes)
        box->installEventFilter(this);
}

void ImageListEditing::showRowMenu(QListView* column, const QPoint& at)
{
    // For a list view the menu's position comes in viewport coordinates, so it is mapped from the
    // viewport, not from the column.
    m_rowMenu->popup(column->viewport()->mapToGlobal(at));
}

bool ImageListEditing::eventFilter(QObject* watched, QEvent* event)
{
    const auto among = [watched](const auto& widgets) {
        return std::find(widgets.begin(), widgets.end(), watched) != widgets.end();
    };
    // Setting boxes are checked before columns. Events of any other watched object pass through
    // untouched.
    if (among(m_settingBoxes))
        return settingBoxEvent(event);
    if (among(m_columns))
        return columnKey(event);
    return false;
}

// The keys users expect in a list, beside the picture buttons: Delete,
// Ctrl+X, Ctrl+C and Ctrl+V act as the buttons, and Enter on a row opens
// its properties as a double-click does. They are read from the key presses
// the column itself receives, so that they never reach past it.
bool ImageListEditing::columnKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Cut, Copy and Paste follow the platform's key bindings. Delete must come with no modifier,
    // and Enter may carry only the keypad modifier, which the keypad's Enter key sets.
    if (key->matches(QKeySequence::Cut))
        cutRow();
    else if (key->matches(QKeySequence::Copy))
        copyRow();
    else if (key->matches(QKeySequence::Paste))
        pasteRow();
    else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        deleteRow();
    else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
             (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        emit propertiesRequested();
    else
        return false;
    // Consuming the key keeps the list view from also acting on it.
    return true;
}

bool ImageListEditing::settingBoxEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Returning false lets the box still receive its focus-out after the typing run is ended.
        m_document.endTyping();
        return false;
    }
    // Only single-key shortcuts are compared, each against the whole key with its modifiers.
    // Filtering out the override keeps the box from claiming the key for its own undo.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combination = key->keyCombination();
        for (QAction* action : {m_undoAction, m_redoAction}) {
            for (const QKeySequence& shortcut : action->shortcuts()) {
                // Left unaccepted, the key goes on to the page's shortcut.
                if (shortcut.count() == 1 && shortcut[0] == combination)
                    return true;
            }
        }
    }
    return false;
}

void ImageListEditing::push(AnimationCommand* command)
{
    // A null command pushes nothing, so a factory's nullptr result can be passed straight through.
    if (command)
        m_document.push(command);
}

void ImageListEditing::addFiles(const QStringList& names, const QString& folder)
{
    if (names.isEmpty())
        return;
    QStringList locations;
    // The location is empty when either the name or the folder is; for example, "a.gif" in
    // "C:/pics" gives "C:/pics/a.gif".
    for (const QString& name : names)
        locations << (name.isEmpty() || folder.isEmpty() ? QString() : QDir(folder).filePath(name));
    push(new AddImagesCommand(m_document, names, locations));
}

void ImageListEditing::cutRow()
{
    // A row that could not be pasted back (a field loaded from a file that
    // no paste takes) stays where it is.
    const int selected = m_document.selection();
    if (selected == Animation::NoSelection)
        return;
    // The row is copied before the push removes it, so the clipboard gets its contents after the
    // removal.
    const ImageEntry row = m_document.animation().images().at(selected);
    if (!fitsRow(row)) {
        m_desktop.beep();
        return;
    }
    push(RemoveRowsCommand::cutSelected(m_document));
    putOnClipboard(row);
}

void ImageListEditing::copyRow()
{
    const int row = m_document.selection();
    if (row != Animation::NoSelection)
        putOnClipboard(m_document.animation().images().at(row));
}

void ImageListEditing::putOnClipboard(const ImageEntry& row)
{
    m_desktop.setClipboardTextAndData(row.frame, kImageRowsMimeType, encodeImageRows({row}));
}

void ImageListEditing::pasteRow()
{
    const QString text = m_desktop.clipboardText();
    // The row data counts only beside the text it was put there with: a
    // clipboard whose text another program has changed pastes that text.
    const QByteArray data = m_desktop.clipboardData(kImageRowsMimeType);
    if (!data.isEmpty()) {
        RowsRefusal refusal = RowsRefusal::NotRows;
        const std::optional<QVector<ImageEntry>> rows = decodeImageRows(data, &refusal);
        // The rows data is taken only when it holds exactly one row whose name equals the
        // clipboard text. Several rows, or text changed since, fall back to the text.
        if (rows && rows->size() == 1 && rows->constFirst().frame == text) {
            push(new PasteRowCommand(m_document, rows->constFirst()));
            return;
        }
        // Rows that decoded but did not match the text do not beep; only rows refused as not
        // fitting do.
        if (!rows && refusal == RowsRefusal::DoesNotFit) {
            m_desktop.beep();
            return;
        }
    }
    // Pasted text becomes a row's name, so text no field takes, such as text with a line break, is
    // refused.
    if (!fitsRowField(text)) {
        m_desktop.beep();
        return;
    }
    push(new PasteRowCommand(m_document, text));
}

void ImageListEditing::deleteRow()
{
    push(RemoveRowsCommand::deleteSelected(m_document));
}

void ImageListEditing::clearRows()
{
    // An empty list has nothing to clear; only the selection goes.
    if (m_document.rowCount() == 0)
        m_document.deselect();
    else
        push(new ClearImagesCommand(m_document));
}

void ImageListEditing::deselect()
{
    m_document.deselect();
}

void ImageListEditing::setSetting(AnimationModel::Setting which, const QString& text)
{
    // Equal text pushes nothing, so leaving a box unchanged adds no empty undo step.
    if (m_document.setting(which) != text)
        push(new SetSettingCommand(m_document, which, text));
}

void ImageListEditing::setProperties(int row, const ImageEntry& edited)
{
    if (row < 0 || row >= m_document.rowCount())
        return;
    const ImageEntry& now = m_document.animation().images().at(row);
    // The comparison ignores the frame name: the candidate takes the row's current frame. An edit
    // that differs only in the name counts as no change, while a real change pushes `edited` as
    // given.
    ImageEntry candidate = edited;
    candidate.frame = now.frame;
    if (candidate != now)
        push(new SetPropertiesCommand(m_document, row, edited));
    // The row is selected even when nothing was pushed.
    m_document.select(row);
}

} // namespace corvanta
