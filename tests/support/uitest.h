// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// What every UI test does with the widgets on screen: find a control by its
// object name, press it, type into it, click a row of a list, and answer a
// modal dialog that a click opens.
//
// The helpers report a fault through QTest and return false (or nullptr).
// A check inside a helper returns only from the helper, so a caller wraps
// the call in QVERIFY where the rest of the test depends on it, or tests
// QTest::currentTestFailed() afterwards.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

namespace corvanta::test {

// The control called `name` under root, of type T; a failure when there is
// none.
template <class T = QWidget> T* find(const QObject* root, const QString& name)
{
    T* found = root ? root->findChild<T*>(name) : nullptr;
    if (!found) {
        QTest::qFail(
            qPrintable(QStringLiteral("no control \"%1\" of the kind asked for").arg(name)),
            __FILE__, __LINE__);
    }
    return found;
}

// The main window lists the drives and reads its start folder once its first
// frame is on the screen; waits until the drive list ("Drive1") is filled.
// The window must be shown.
inline bool waitForFolders(const QObject* window)
{
    auto* drives = find<QComboBox>(window, QStringLiteral("Drive1"));
    if (!drives)
        return false;
    if (!QTest::qWaitFor([drives] { return drives->count() > 0; })) {
        QTest::qFail("the drive list was not filled after the window was shown", __FILE__,
                     __LINE__);
        return false;
    }
    return true;
}

// Presses a button the way a user can: it must be shown and enabled.
inline bool click(QAbstractButton* button)
{
    if (!button) {
        QTest::qFail("no button to click", __FILE__, __LINE__);
        return false;
    }
    if (!button->isVisible() || !button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("button \"%1\" is %2")
                                    .arg(button->objectName(), button->isVisible()
                                                                   ? QStringLiteral("disabled")
                                                                   : QStringLiteral("hidden"))),
                     __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

inline bool click(const QObject* root, const QString& name)
{
    QAbstractButton* button = find<QAbstractButton>(root, name);
    return button && click(button);
}

// Replaces the text of a line edit, an editable combo box or a plain text
// edit by typing it, as a user does: the box takes the focus, its text is
// selected, and the new text is typed over it ('\n' as Enter). An empty
// text deletes the old one.
inline bool type(QWidget* box, const QString& text)
{
    QWidget* target = box;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        target = combo->lineEdit();
    auto* line = qobject_cast<QLineEdit*>(target);
    auto* plain = qobject_cast<QPlainTextEdit*>(target);
    if (!line && !plain) {
        QTest::qFail(qPrintable(QStringLiteral("\"%1\" is no box to type into")
                                    .arg(box ? box->objectName() : QString())),
                     __FILE__, __LINE__);
        return false;
    }
    if (!target->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("box \"%1\" is disabled").arg(box->objectName())),
                     __FILE__, __LINE__);
        return false;
    }
    target->setFocus();
    if (line)
        line->selectAll();
    else
        plain->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Delete);
        return true;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClicks(target, lines.at(i));
    }
    return true;
}

inline bool type(const QObject* root, const QString& name, const QString& text)
{
    QWidget* box = find(root, name);
    return box && type(box, text);
}

// Clicks the item at `index` of an enabled view, scrolling to it first (a
// tree opens the folders above it, as a user does to reach it); `twice`
// adds a double click, which is how an item is opened.
inline bool clickItem(QAbstractItemView* view, const QModelIndex& index, bool twice = false)
{
    if (!view || !view->isVisible() || !view->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("view \"%1\" is missing, hidden or disabled")
                                    .arg(view ? view->objectName() : QString())),
                     __FILE__, __LINE__);
        return false;
    }
    if (!index.isValid() || index.model() != view->model()) {
        QTest::qFail(
            qPrintable(QStringLiteral("view \"%1\" has no such item").arg(view->objectName())),
            __FILE__, __LINE__);
        return false;
    }
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Clicks row `row` of an enabled list (its model column); see clickItem.
inline bool clickRow(QAbstractItemView* view, int row, bool twice = false)
{
    if (!view) {
        QTest::qFail("no list to click", __FILE__, __LINE__);
        return false;
    }
    int column = 0;
    if (auto* list = qobject_cast<QListView*>(view))
        column = list->modelColumn();
    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
    if (!index.isValid()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("list \"%1\" has no row %2").arg(view->objectName()).arg(row)),
            __FILE__, __LINE__);
        return false;
    }
    return clickItem(view, index, twice);
}

inline bool clickRow(const QObject* root, const QString& name, int row, bool twice = false)
{
    QAbstractItemView* view = find<QAbstractItemView>(root, name);
    return view && clickRow(view, row, twice);
}

// Where a click opens a combo box's list: the middle of its arrow (an
// editable box opens it there only), else the middle of the box.
inline QPoint comboArrow(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    return arrow.isValid() ? arrow.center() : box->rect().center();
}

// Chooses `item` in a combo box as a user does: a click on the box's arrow
// opens its list, the arrow keys move to the item and Enter takes it. Fails
// when the box is hidden or disabled, its list does not open, or the box
// does not show the item afterwards.
inline bool choose(QComboBox* box, const QString& item)
{
    if (!box) {
        QTest::qFail("no combo box to choose from", __FILE__, __LINE__);
        return false;
    }
    const int row = box->findText(item, Qt::MatchExactly);
    if (row < 0) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("combo box \"%1\" has no item \"%2\"").arg(box->objectName(), item)),
            __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(box, Qt::LeftButton, {}, comboArrow(box));
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("combo box \"%1\" did not open its list").arg(box->objectName())),
            __FILE__, __LINE__);
        return false;
    }
    const int from = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
    if (from < 0)
        QTest::keyClick(list, Qt::Key_Home);
    for (int i = std::max(from, 0); i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    for (int i = from; i > row; --i)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    if (!QTest::qWaitFor([list] { return !list->isVisible(); }, 2000) ||
        box->currentText() != item) {
        QTest::qFail(qPrintable(QStringLiteral("combo box \"%1\" shows \"%2\", not \"%3\"")
                                    .arg(box->objectName(), box->currentText(), item)),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

inline bool choose(const QObject* root, const QString& name, const QString& item)
{
    auto* box = find<QComboBox>(root, name);
    return box && choose(box, item);
}

// Shows page `page` of a tab widget with a click on its tab.
inline bool showPage(QTabWidget* tabs, int page)
{
    if (!tabs || !tabs->tabBar()->isVisible() || !tabs->isTabEnabled(page)) {
        QTest::qFail(qPrintable(QStringLiteral("tab %1 cannot be clicked").arg(page)), __FILE__,
                     __LINE__);
        return false;
    }
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    if (tabs->currentIndex() != page) {
        QTest::qFail(qPrintable(QStringLiteral("a click on tab %1 shows page %2")
                                    .arg(page)
                                    .arg(tabs->currentIndex())),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

inline bool showPage(const QObject* root, int page)
{
    auto* tabs = find<QTabWidget>(root, QStringLiteral("pageTabs"));
    return tabs && showPage(tabs, page);
}

// Clicks the right mouse button at `at` on `widget`, through its window as
// the window system delivers it, so that the window makes the context menu
// request from it as it does for a real click.
inline bool rightClick(QWidget* widget, QPoint at)
{
    QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    if (!window || !widget->isVisible() || !widget->isEnabled()) {
        QTest::qFail("no shown and enabled widget to right-click", __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(window, Qt::RightButton, {}, widget->mapTo(widget->window(), at));
    return true;
}

// Clicks `action` in an open menu; it must be shown and enabled.
inline bool clickMenuItem(QMenu* menu, QAction* action)
{
    if (!menu || !action || !menu->isVisible() || !menu->actions().contains(action) ||
        !action->isVisible() || !action->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("menu item \"%1\" cannot be clicked")
                                    .arg(action ? action->text() : QString())),
                     __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

// The answer to the next modal dialog, made before the click that opens it
// (that click returns only once the dialog has closed). As soon as a modal
// widget is active, the step runs on it once; the step does what the user
// does there and ends by closing it. A step that leaves the dialog open is a
// failure, and the dialog is then closed, so that a failed check inside the
// step never leaves the test waiting for ever. Destroying the answer
// withdraws it if no dialog came.
class ModalAnswer
{
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalAnswer(Step step, int timeoutMs = 5000)
        : m_state(std::make_shared<State>()), m_timer(std::make_unique<QTimer>())
    {
        m_state->step = std::move(step);
        m_timer->setSingleShot(true);
        // The first look comes with the first pass of the dialog's own
        // event loop, before anything else there happens.
        m_timer->setInterval(0);
        QTimer* timer = m_timer.get();
        QObject::connect(timer, &QTimer::timeout, timer,
                         [state = m_state, timer, left = timeoutMs / 10]() mutable {
                             QWidget* modal = QApplication::activeModalWidget();
                             if (!modal) {
                                 if (left-- > 0) {
                                     timer->setInterval(10);
                                     timer->start();
                                 }
                                 return;
                             }
                             state->ran = true;
                             QPointer<QWidget> shown = modal;
                             state->step(modal);
                             if (shown && shown->isVisible()) {
                                 if (!QTest::currentTestFailed())
                                     QTest::qFail("the step left the modal dialog open", __FILE__,
                                                  __LINE__);
                                 shown->close();
                             }
                         });
        m_timer->start();
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Whether a modal dialog came and the step ran on it.
    bool answered() const { return m_state->ran; }

    // Waits until the step has run and no modal widget is left.
    [[nodiscard]] bool waitClosed(int timeoutMs = 5000) const
    {
        return QTest::qWaitFor(
            [this] { return m_state->ran && QApplication::activeModalWidget() == nullptr; },
            timeoutMs);
    }

private:
    struct State
    {
        Step step;
        bool ran = false;
    };
    std::shared_ptr<State> m_state;
    std::unique_ptr<QTimer> m_timer;
};

// Answers the next modal dialog with `step`; see ModalAnswer.
[[nodiscard]] inline ModalAnswer answerModal(ModalAnswer::Step step, int timeoutMs = 5000)
{
    return ModalAnswer(std::move(step), timeoutMs);
}

} // namespace corvanta::test
