// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "corvantaversion.h"
#include "documentedits.h"
#include "folders/drives.h"
#include "scripteddesktop.h"
#include "snippets/typewritersnippet.h"
#include "uitest.h"
#include "values/values.h"
#include "window/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeView>
#include <QWindow>
#include <memory>

using namespace corvanta;
using corvanta::test::answerModal;
using corvanta::test::ScriptedDesktop;

// Registers DriveError with Qt's meta-type system so that driveFailure_data can make a QTest
// column of it and driveFailure can QFETCH it; the data-driven test cannot use the type without
// this.
Q_DECLARE_METATYPE(corvanta::DriveError)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before all tests, and init and cleanup around each test
    // function and each data row, so every test and row starts on a new desktop and a new window.
    void initTestCase();
    void init();
    void cleanup();

    void startUpState();
    void foldersAreReadAfterTheFirstFrame();
    void animatorTabOrder();
    void noticePages();
    void fileListShowsImagesOnly();
    void addPlacesRows();
    void clickInPauseColumnSelectsAllFive();
    void imagePropertiesOpenForSelectedRow_data();
    void imagePropertiesOpenForSelectedRow();
    void pictureButtons();
    void pictureButtonsWithoutSelection();
    void positiveSizeChecks_data();
    void positiveSizeChecks();
    void driveFailure_data();
    void driveFailure();
    void driveChangeShowsItsFolders();
    void treeKeepsStartFolderInSight();
    void aboutWindow();
    void helpMenuOpensManual();

private:
    // Finds a named descendant of the current window through test::find; it can only be used
    // between init and cleanup, while m_window exists.
    template <typename T> T* child(const char* name)
    {
        return test::find<T>(m_window.get(), QLatin1String(name));
    }
    // The frame names of the document's rows, in row order, so a test can check where Add, Cut and
    // Paste put their rows.
    QStringList frames() const;
    QString shownFolder();
    QStringList shownFiles();
    void chooseFolder(const QString& path);
    QModelIndex fileIndex(const QString& name);

    // Made once for the whole test object under the program's folder; QTemporaryDir replaces the
    // XXXXXX with characters of its own. initTestCase fills it, every test reads it, and it is
    // removed when the test object is destroyed.
    QTemporaryDir m_images{QCoreApplication::applicationDirPath() + "/images-XXXXXX"};
    // Where the window starts (it shows the folder it was started in), the
    // same wherever the test itself was started.
    QTemporaryDir m_start{QCoreApplication::applicationDirPath() + "/start-XXXXXX"};
    // The window is given a reference to this desktop. cleanup resets the window before the
    // desktop, and the members are declared in an order that destroys the window first as well.
    std::unique_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<VizuZedoDizid> m_window;
};

// Runs once: it makes the folder the window starts in current, and puts three empty image files
// and one empty sub folder in m_images. Only their names matter to the tests.
void TestMainWindow::initTestCase()
{
    QVERIFY(m_images.isValid());
    // The current folder must be set before any window is made, because the window shows the
    // folder it was started in and startUpState compares that with QDir::currentPath().
    QVERIFY(m_start.isValid() && QDir::setCurrent(m_start.path()));
    // Opening each QFile for writing creates an empty file, which is closed when the QFile goes
    // out of scope at the end of each pass.
    for (const char* name : {"a.gif", "B.JPG", "c.png"}) {
        QFile file(m_images.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The empty "sub" folder is where addPlacesRows and driveChangeShowsItsFolders go when they
    // need a folder with no image files.
    QVERIFY(QDir(m_images.path()).mkdir(QStringLiteral("sub")));
}

void TestMainWindow::init()
{
    // A new scripted desktop for each test, so messages, beeps, the clipboard and the clipboard
    // writes start from nothing.
    m_desktop = std::make_unique<ScriptedDesktop>();
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Waits until the drives and the start folder have been read, since the window reads them only
    // after its first frame.
    QVERIFY(test::waitForFolders(m_window.get()));
}

void TestMainWindow::cleanup()
{
    // A window with unsaved rows would ask on close; these tests leave by
    // destroying it.
    m_window.reset();
    m_desktop.reset();
}

QStringList TestMainWindow::frames() const
{
    QStringList names;
    for (const ImageEntry& row : m_window->document().animation().images())
        names << row.frame;
    return names;
}

QString TestMainWindow::shownFolder()
{
    // The tree's current index belongs to a QSortFilterProxyModel; it is mapped to the source
    // QFileSystemModel to get its path. This relies on the tree's model being built that way.
    auto* tree = child<QTreeView>("Dir1");
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* folders = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    return folders->filePath(proxy->mapToSource(tree->currentIndex()));
}

QStringList TestMainWindow::shownFiles()
{
    // Reads the rows under the list's root index, the folder being shown, and sorts them so the
    // result does not depend on the model's order. The sort is by character code and so
    // case-sensitive: "B.JPG" (B is 66) comes before "a.gif" (a is 97).
    auto* list = child<QListView>("File1");
    QStringList names;
    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
        names << list->model()->index(r, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}

void TestMainWindow::chooseFolder(const QString& path)
{
    auto* tree = child<QTreeView>("Dir1");
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* folders = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    // The index is invalid while the folder has not been loaded into the model, or while the proxy
    // leaves it out; the check names the path when that happens.
    const QModelIndex index = proxy->mapFromSource(folders->index(path));
    QVERIFY2(index.isValid(), qPrintable(path));
    QVERIFY(test::clickItem(tree, index));
    QCOMPARE(tree->currentIndex(), index);
}

QModelIndex TestMainWindow::fileIndex(const QString& name)
{
    auto* list = child<QListView>("File1");
    // A linear search by the shown name; it returns an invalid index when no row has that name.
    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
        const QModelIndex index = list->model()->index(r, 0, list->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

void TestMainWindow::startUpState()
{
    QCOMPARE(m_window->windowHandle()->title(), QStringLiteral("Halvent Corvanta"));
    QVERIFY(!m_window->windowIcon().isNull());

    auto* tabs = m_window->findChild<QTabWidget*>();
    QVERIFY(tabs);
    // The pages' base size, 641 x 417 pixels, is the least at the default
    // font.
    QVERIFY(tabs->width() >= 641 && tabs->height() >= 417);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions,
             (QStringList{"&Animator", "&Dynamic Button", "S&wirly Text", "&Typewriter Text"}));
    QCOMPARE(tabs->currentIndex(), 0);

    // The tab control follows the frame.
    m_window->resize(900, 700);
    // The resize is applied through events, so the width is polled. The tabs take the whole window
    // except the menu bar: with a 21-pixel bar, for example, the height is 700 - 21 = 679.
    QTRY_COMPARE(tabs->width(), 900);
    QCOMPARE(tabs->height(), 700 - m_window->menuBar()->height());

    auto* drive = child<QComboBox>("Drive1");
    QVERIFY(drive);
    // At start-up the focus is on the drive list, and it may arrive only after a few events.
    QTRY_COMPARE(QApplication::focusWidget(), drive);
    const QStringList roots = mountedDrives();
    // driveOf chooses which of the mounted roots holds the program's folder; the drive list shows
    // that one.
    QCOMPARE(drive->currentText(), driveOf(QCoreApplication::applicationDirPath(), roots));
    // The program's own drive shows the folder it was started in.
    QCOMPARE(shownFolder(), QDir::currentPath());

    auto* loop = child<QComboBox>("Combo3");
    QCOMPARE(loop->currentText(), QStringLiteral("0 - Infinite"));
    QStringList items;
    for (int i = 0; i < loop->count(); ++i)
        items << loop->itemText(i);
    QCOMPARE(items, loopChoices());
    QVERIFY(m_window->isVisible());
    // The Typewriter Text page is made when it is first shown.
    QVERIFY(!m_window->findChild<QComboBox*>("Combo6"));
    corvanta::test::showPage(tabs, 3);
    // Whole at once, before any further event: laid out over the page.
    QCOMPARE(child<QWidget>("TypewriterPage")->size(), tabs->currentWidget()->size());
    for (const char* name : {"Combo6", "Combo4"}) {
        auto* colours = child<QComboBox>(name);
        QVERIFY2(colours, name);
        // Both colour boxes hold every colour choice, but neither has one chosen.
        QCOMPARE(colours->count(), colourChoices().size());
        QCOMPARE(colours->currentText(), QString());
    }
    QCOMPARE(child<QComboBox>("Combo7")->currentText(), QStringLiteral("0 - Infinite"));
    QVERIFY(child<QComboBox>("Combo7")->isVisible());
    corvanta::test::showPage(tabs, 0);

    // Set Properties stays disabled until a row is selected; clickInPauseColumnSelectsAllFive
    // shows it being enabled.
    QVERIFY(!child<QPushButton>("SetPropsButton")->isEnabled());
    QVERIFY(child<QPushButton>("SetPropsButton")->font().bold());
    // Dialogs are made when they are needed, not before.
    QVERIFY(m_window->findChildren<QDialog*>().isEmpty());
    QVERIFY(!m_window->document().isModified());
}

// The window appears without waiting for the file system: its first frame
// shows the drive list and the folder views empty, and the drives and the
// start folder are read right after that frame.
void TestMainWindow::foldersAreReadAfterTheFirstFrame()
{
    // A window of its own that is not shown yet, so its first paint can be watched. desktop is
    // declared before window, so the window is destroyed first.
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    auto* drives = test::find<QComboBox>(&window, QStringLiteral("Drive1"));
    auto* tree = test::find<QTreeView>(&window, QStringLiteral("Dir1"));
    auto* files = test::find<QListView>(&window, QStringLiteral("File1"));
    QVERIFY(drives && tree && files);
    // Before show() nothing has been read, so the drive list is empty.
    QCOMPARE(drives->count(), 0);

    // An event filter that records the drive count and the tree's top-level row count at the first
    // Paint event only (paints++ == 0 holds only once). It returns false, so painting goes on as
    // normal.
    struct FirstPaint : QObject
    {
        QComboBox* drives;
        QTreeView* tree;
        int paints = 0;
        int drivesAtPaint = -1;
        int foldersAtPaint = -1;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && paints++ == 0) {
                drivesAtPaint = drives->count();
                // Before the folders are read the tree may have no model at all; that counts as
                // zero rows.
                foldersAtPaint = tree->model() ? tree->model()->rowCount(tree->rootIndex()) : 0;
            }
            return false;
        }
    } firstPaint;
    firstPaint.drives = drives;
    firstPaint.tree = tree;
    // Installed before show() so the first Paint event sent to the window is not missed.
    window.installEventFilter(&firstPaint);
    window.show();
    QVERIFY(test::waitForFolders(&window));
    QVERIFY(firstPaint.paints > 0);
    QCOMPARE(firstPaint.drivesAtPaint, 0);
    QCOMPARE(firstPaint.foldersAtPaint, 0);

    // After the wait every mounted drive is listed and the tree has rows, so both were read after
    // the first frame.
    QCOMPARE(drives->count(), mountedDrives().size());
    QVERIFY(tree->model()->rowCount(tree->rootIndex()) > 0);
    // Removed while both objects exist; firstPaint is declared after the window and is destroyed
    // before it.
    window.removeEventFilter(&firstPaint);
}

void TestMainWindow::animatorTabOrder()
{
    const QStringList expected = {
        "Drive1",         "Dir1",       "File1",      "Command1", "List1",
        "List3",          "List4",      "List5",      "List6",    "SSCommand1",
        "SSCommand2",     "SSCommand3", "SSCommand4", "Command3", "Command7",
        "SetPropsButton", "Text1",      "Text14",     "Combo3",   "Text20",
        "Text21",         "Command4",   "Command17",  "Command8", "Command2",
    };
    QStringList order;
    QWidget* widget = child<QWidget>("Drive1");
    // Walks the focus chain from Drive1 and keeps the first time each expected name appears, in
    // that order. Other widgets in the chain and repeats are skipped. The walk stops when all
    // names are found, the chain ends, or it comes back to Drive1.
    do {
        if (expected.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget && order.size() < expected.size() && widget != child<QWidget>("Drive1"));
    QCOMPARE(order, expected);
}

void TestMainWindow::noticePages()
{
    auto* tabs = m_window->findChild<QTabWidget*>();
    for (int page : {1, 2}) {
        corvanta::test::showPage(tabs, page);
        const QList<QLabel*> labels = tabs->widget(page)->findChildren<QLabel*>();
        // Each notice page holds exactly one label, which is the notice.
        QCOMPARE(labels.size(), 1);
        QLabel* notice = labels.constFirst();
        QCOMPARE(notice->text(), QStringLiteral("This is included in an upcoming update!!"));
        QCOMPARE(notice->font().pointSize(), 18);
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(notice->isVisible());
    }
    corvanta::test::showPage(tabs, 0);
}

void TestMainWindow::fileListShowsImagesOnly()
{
    chooseFolder(m_images.path());
    // c.png and the sub folder are left out, while B.JPG shows even though its extension is upper
    // case. The list fills asynchronously, so it is polled.
    QTRY_COMPARE(shownFiles(), (QStringList{"B.JPG", "a.gif"}));
    QCOMPARE(shownFolder(), m_images.path());
}

void TestMainWindow::addPlacesRows()
{
    chooseFolder(m_images.path());
    // The file list fills asynchronously; waiting for its two files makes fileIndex below find
    // them.
    QTRY_COMPARE(shownFiles().size(), 2);
    auto* files = child<QListView>("File1");

    // Nothing chosen in the file list: a row with an empty name.
    QVERIFY(test::click(m_window.get(), "Command1"));
    QCOMPARE(frames(), QStringList{""});

    const QPoint jpeg = files->visualRect(fileIndex("B.JPG")).center();
    // A double-click starts with a press, as the mouse sends it.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, jpeg);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, jpeg);
    QCOMPARE(frames(), (QStringList{"", "B.JPG"}));

    // With the first row selected, Add puts the file in front of it and the
    // same row stays selected.
    QVERIFY(test::clickRow(m_window.get(), "List1", 0));
    const QModelIndex gif = fileIndex("a.gif");
    // A single click only chooses a.gif in the file list; the Add button then inserts it.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(gif).center());
    QVERIFY(test::click(m_window.get(), "Command1"));
    QCOMPARE(frames(), (QStringList{"a.gif", "", "B.JPG"}));
    // The row that was selected moves from 0 to 1 when the new row goes in front of it, and the
    // selection goes with it.
    QCOMPARE(m_window->document().selection(), 1);
    QVERIFY(child<QListView>("List1")->selectionModel()->isRowSelected(1, {}));

    // With the last row selected, Add appends.
    QVERIFY(test::clickRow(m_window.get(), "List1", 2));
    QVERIFY(test::click(m_window.get(), "Command1"));
    QCOMPARE(frames(), (QStringList{"a.gif", "", "B.JPG", "a.gif"}));
    // Row 2 was the last one, so the new row goes after it and the selection stays on row 2.
    QCOMPARE(m_window->document().selection(), 2);

    // Choosing another folder forgets the chosen file.
    chooseFolder(m_images.filePath("sub"));
    // Waits until the file list shows the sub folder; only then has the chosen file been
    // forgotten.
    QTRY_COMPARE(child<QListView>("File1")->rootIndex().data(QFileSystemModel::FilePathRole),
                 QVariant(m_images.filePath("sub")));
    // Deselect first, so that Add appends. With no file chosen, the new last row has an empty
    // name.
    QVERIFY(test::click(m_window.get(), "Command3"));
    QVERIFY(test::click(m_window.get(), "Command1"));
    QCOMPARE(frames().constLast(), QString());
}

void TestMainWindow::clickInPauseColumnSelectsAllFive()
{
    AnimationDocument& model = m_window->document();
    for (const char* name : {"a.gif", "b.gif", "c.gif"})
        corvanta::test::addImage(model, QLatin1String(name));
    QVERIFY(!child<QPushButton>("SetPropsButton")->isEnabled());

    QVERIFY(test::clickRow(m_window.get(), "List3", 1));
    QCOMPARE(model.selection(), 1);
    for (const char* name : {"List1", "List3", "List4", "List5", "List6"}) {
        auto* view = child<QListView>(name);
        QVERIFY2(view->selectionModel()->isRowSelected(1, {}), name);
        // Each view's selection model reports five selected indexes for the one row, which is the
        // test's check that the whole row of five columns is chosen.
        QCOMPARE(view->selectionModel()->selectedIndexes().size(), 5);
    }
    QVERIFY(child<QPushButton>("SetPropsButton")->isEnabled());

    // A click in another column moves the one selection.
    QVERIFY(test::clickRow(m_window.get(), "List6", 2));
    QCOMPARE(model.selection(), 2);
    QVERIFY(!child<QListView>("List1")->selectionModel()->isRowSelected(1, {}));
    QVERIFY(child<QListView>("List1")->selectionModel()->isRowSelected(2, {}));

    // The arrow keys move it too.
    QTest::keyClick(child<QListView>("List6"), Qt::Key_Up);
    QCOMPARE(model.selection(), 1);
    QVERIFY(child<QListView>("List4")->selectionModel()->isRowSelected(1, {}));
    QCOMPARE(child<QListView>("List4")->selectionModel()->selectedIndexes().size(), 5);
    QTest::keyClick(child<QListView>("List6"), Qt::Key_Down);
    QCOMPARE(model.selection(), 2);

    // Deselect clears every column; Set Properties stays enabled and then
    // does nothing.
    QVERIFY(test::click(m_window.get(), "Command3"));
    QCOMPARE(model.selection(), -1);
    QVERIFY(!child<QListView>("List4")->selectionModel()->hasSelection());
    QVERIFY(child<QPushButton>("SetPropsButton")->isEnabled());
    QVERIFY(test::click(m_window.get(), "SetPropsButton"));
    // Set Properties with no row selected makes no dialog.
    QVERIFY(m_window->findChildren<QDialog*>().isEmpty());

    // A click below the last row keeps the list as it is.
    QVERIFY(test::clickRow(m_window.get(), "List3", 0));
    auto* pauses = child<QListView>("List3");
    // A point 3 pixels above the bottom of the viewport, which is below the last of the three rows
    // as long as the viewport is taller than three rows.
    QTest::mouseClick(pauses->viewport(), Qt::LeftButton, {},
                      QPoint(5, pauses->viewport()->height() - 3));
    QCOMPARE(model.selection(), 0);
}

void TestMainWindow::imagePropertiesOpenForSelectedRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click in the transition column") << "List4";
    QTest::newRow("double-click in the name column") << "List1";
    QTest::newRow("Set Properties") << "SetPropsButton";
}

void TestMainWindow::imagePropertiesOpenForSelectedRow()
{
    QFETCH(QString, how);
    AnimationDocument& model = m_window->document();
    for (const char* name : {"a.gif", "b.gif", "c.gif"})
        corvanta::test::addImage(model, QLatin1String(name));

    QString title;
    int rowWhenOpen = -1;
    // Set Properties works on the row selected beforehand; the double-click rows select row 1 with
    // the double-click itself.
    if (how == "SetPropsButton")
        QVERIFY(test::clickRow(m_window.get(), "List3", 1));
    // answerModal runs this on the modal dialog once it is up. It records the title and the
    // document's selection while the dialog is open, then closes it. rowWhenOpen shows that the
    // row was already selected when the dialog appeared.
    const auto answer = answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        rowWhenOpen = model.selection();
        dialog->close();
    });
    if (how == "SetPropsButton")
        QVERIFY(test::click(m_window.get(), "SetPropsButton"));
    else
        QVERIFY(test::clickRow(m_window.get(), how, 1, true));
    QVERIFY(answer.waitClosed());
    QCOMPARE(title, QStringLiteral("Image Properties"));
    QCOMPARE(rowWhenOpen, 1);
    // Closing the dialog leaves no QDialog behind as a child of the window.
    QVERIFY(m_window->findChildren<QDialog*>().isEmpty());
}

void TestMainWindow::pictureButtons()
{
    AnimationDocument& model = m_window->document();
    for (const char* name : {"A", "B", "C"})
        corvanta::test::addImage(model, QLatin1String(name));
    const QStringList tips = {"Cut", "Copy", "Paste", "Delete"};
    // SSCommand1 to SSCommand4 are Cut, Copy, Paste and Delete, in that order. Each has a tooltip,
    // an icon and a fixed 24 x 24 size.
    for (int i = 0; i < 4; ++i) {
        auto* button = child<QAbstractButton>(qPrintable(QStringLiteral("SSCommand%1").arg(i + 1)));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), tips.at(i));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->size(), QSize(24, 24));
    }

    QVERIFY(test::clickRow(m_window.get(), "List1", 1));
    // Copy puts the selected frame name, "B", on the clipboard and leaves the rows as they were.
    QVERIFY(test::click(m_window.get(), "SSCommand2"));
    QCOMPARE(m_desktop->clipboard, QStringLiteral("B"));
    QCOMPARE(frames(), (QStringList{"A", "B", "C"}));

    // Cut removes the row, keeps its name on the clipboard and clears the selection.
    QVERIFY(test::click(m_window.get(), "SSCommand1"));
    QCOMPARE(m_desktop->clipboard, QStringLiteral("B"));
    QCOMPARE(frames(), (QStringList{"A", "C"}));
    QCOMPARE(model.selection(), -1);

    // Paste with nothing selected: at the end, then the first row is chosen.
    QVERIFY(test::click(m_window.get(), "SSCommand3"));
    QCOMPARE(frames(), (QStringList{"A", "C", "B"}));
    QCOMPARE(model.selection(), 0);
    QVERIFY(child<QListView>("List5")->selectionModel()->isRowSelected(0, {}));
    QVERIFY(child<QPushButton>("SetPropsButton")->isEnabled());

    // Paste in front of the selected row, which stays selected.
    QVERIFY(test::clickRow(m_window.get(), "List1", 1));
    m_desktop->clipboard = QStringLiteral("p");
    QVERIFY(test::click(m_window.get(), "SSCommand3"));
    // "p" goes in front of row 1, so the row that was selected ("C") moves from 1 to 2 and stays
    // selected.
    QCOMPARE(frames(), (QStringList{"A", "p", "C", "B"}));
    QCOMPARE(model.selection(), 2);

    // Delete removes the selected row, C at index 2, and does not touch the clipboard. It then
    // clears the selection.
    QVERIFY(test::click(m_window.get(), "SSCommand4"));
    QCOMPARE(frames(), (QStringList{"A", "p", "B"}));
    QCOMPARE(model.selection(), -1);

    // Command7 removes every row.
    QVERIFY(test::click(m_window.get(), "Command7"));
    QCOMPARE(model.rowCount(), 0);
}

void TestMainWindow::pictureButtonsWithoutSelection()
{
    AnimationDocument& model = m_window->document();
    corvanta::test::addImage(model, QStringLiteral("A"));
    corvanta::test::addImage(model, QStringLiteral("B"));
    m_desktop->clipboard = QStringLiteral("kept");
    // With no row selected, Cut, Copy, Delete and Deselect change nothing. The clipboard is never
    // written, so it keeps "kept".
    for (const char* name : {"SSCommand1", "SSCommand2", "SSCommand4", "Command3"})
        QVERIFY(test::click(m_window.get(), name));
    QCOMPARE(frames(), (QStringList{"A", "B"}));
    QCOMPARE(m_desktop->clipboardWrites, 0);
    QCOMPARE(m_desktop->clipboard, QStringLiteral("kept"));
}

void TestMainWindow::positiveSizeChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    const QString width = QStringLiteral("Enter a positive number for Applet Width.");
    const QString height = QStringLiteral("Enter a positive number for Applet Height.");
    QTest::newRow("width '-'") << "Text20"
                               << "-" << QStringList{width};
    QTest::newRow("width 'a'") << "Text20"
                               << "a" << QStringList{width};
    QTest::newRow("width '0'") << "Text20"
                               << "0" << QStringList{width};
    // Every change runs the check again.
    QTest::newRow("width '-5'") << "Text20"
                                << "-5" << QStringList{width, width};
    QTest::newRow("width '320'") << "Text20"
                                 << "320" << QStringList{};
    QTest::newRow("height '-'") << "Text21"
                                << "-" << QStringList{height};
    QTest::newRow("height 'a'") << "Text21"
                                << "a" << QStringList{height};
    QTest::newRow("height '0'") << "Text21"
                                << "0" << QStringList{height};
    QTest::newRow("height '200'") << "Text21"
                                  << "200" << QStringList{};
}

void TestMainWindow::positiveSizeChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    auto* edit = child<QLineEdit>(qPrintable(box));
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus();
    // Each typed character is a change, and each change is checked separately.
    QTest::keyClicks(edit, typed);
    QCOMPARE(m_desktop->messages, expected);
    // The refused text stays, and the document has it.
    QCOMPARE(edit->text(), typed);
    const AnimationSettings& settings = m_window->document().settings();
    // The refused text reaches the document's settings unchanged, for width or height depending on
    // the box.
    QCOMPARE(box == "Text20" ? settings.width : settings.height, typed);

    // Emptying the box shows nothing more.
    m_desktop->messages.clear();
    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    // Backspacing runs the check on each shorter text. From "-5" it passes through "-", which is
    // refused once, and then reaches the empty text, which is not refused. Single characters and
    // "320" ("32", "3", "") give no messages.
    QCOMPARE(m_desktop->messages.size(), typed.size() > 1 && typed.at(0) == '-' ? 1 : 0);
}

void TestMainWindow::driveFailure_data()
{
    QTest::addColumn<DriveError>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("i/o") << DriveError::IoError << "Drive I/O error.";
    QTest::newRow("refused") << DriveError::PermissionDenied << "Permission denied.";
    QTest::newRow("not ready") << DriveError::NotReady << "Drive not ready.";
}

void TestMainWindow::driveFailure()
{
    QFETCH(DriveError, error);
    QFETCH(QString, expected);

    auto* drive = child<QComboBox>("Drive1");
    const QString folderBefore = shownFolder();
    // The temporary folder is added as an extra drive whose text and data are both its path.
    drive->addItem(m_images.path(), m_images.path());
    QString opened;
    // Replaces the drive opening with a lambda that records the root it was asked for and returns
    // this row's error.
    m_window->setDriveOpener([&](const QString& root) {
        opened = root;
        return error;
    });

    QVERIFY(test::choose(drive, drive->itemText(drive->count() - 1)));

    QCOMPARE(opened, m_images.path());
    QCOMPARE(m_desktop->beeps, 1);
    QCOMPARE(m_desktop->messages, QStringList{expected});
    QCOMPARE(drive->currentText(), m_images.path());
    // The failure beeps once and shows the row's message. The drive list keeps the chosen drive,
    // while the tree stays on the folder it showed before.
    QCOMPARE(shownFolder(), folderBefore);
}

void TestMainWindow::driveChangeShowsItsFolders()
{
    // The folder shown on the first drive is none of those above the
    // second one's top, so the tree lets go of it when the drive changes
    // (wherever the test was started).
    QTemporaryDir elsewhere(QCoreApplication::applicationDirPath() + "/elsewhere-XXXXXX");
    QVERIFY(elsewhere.isValid());
    chooseFolder(elsewhere.path());
    auto* drive = child<QComboBox>("Drive1");
    const QString ownDrive = drive->currentText();
    const QString ownFolder = shownFolder();
    QCOMPARE(ownFolder, elsewhere.path());
    drive->addItem(m_images.path(), m_images.path());
    // This opener reports no error, so the drive change goes through.
    m_window->setDriveOpener([](const QString&) { return DriveError::None; });

    QVERIFY(test::choose(drive, drive->itemText(drive->count() - 1)));
    QCOMPARE(m_desktop->messages, QStringList{});
    // The tree holds the drive's top folder alone at the top.
    auto* tree = child<QTreeView>("Dir1");
    QTRY_COMPARE(tree->model()->rowCount(tree->rootIndex()), 1);
    QCOMPARE(tree->model()->index(0, 0, tree->rootIndex()).data(QFileSystemModel::FilePathRole),
             QVariant(m_images.path()));
    // The new drive's top folder is shown at once, with its two image files.
    QTRY_COMPARE(shownFiles(), (QStringList{"B.JPG", "a.gif"}));

    chooseFolder(m_images.filePath("sub"));
    // The sub folder holds no image files.
    QTRY_COMPARE(shownFiles(), QStringList{});

    // Back on the first drive, its folder is the one it had.
    QVERIFY(test::choose(drive, ownDrive));
    QCOMPARE(shownFolder(), ownFolder);
    // And the second drive remembers its folder too.
    QVERIFY(test::choose(drive, drive->itemText(drive->count() - 1)));
    QCOMPARE(shownFolder(), m_images.filePath("sub"));
}

void TestMainWindow::treeKeepsStartFolderInSight()
{
    auto* tree = child<QTreeView>("Dir1");
    // True when the tree's current item exists and its centre lies inside the viewport.
    const auto inSight = [tree] {
        const QRect item = tree->visualRect(tree->currentIndex());
        return item.isValid() && tree->viewport()->rect().contains(item.center());
    };
    // The folders around the start folder come in after the window shows,
    // each batch pushing the rows below it down; the tree follows.
    QCOMPARE(shownFolder(), QDir::currentPath());
    QTRY_VERIFY(inSight());
    // Leaves time for late batches of folders to arrive, then checks the start folder is still in
    // sight.
    QTest::qWait(300);
    QVERIFY(inSight());

    // Once the user has scrolled, a folder that appears does not pull the
    // tree back.
    QScrollBar* bar = tree->verticalScrollBar();
    if (bar->maximum() == 0)
        QSKIP("the whole tree fits: nothing to scroll");
    // Home on the scroll bar scrolls to the top, as a user would.
    QTest::keyClick(bar, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    // A new folder beside the start folder, in its parent, which the tree shows once the
    // file-system model notices it.
    QTemporaryDir fresh(QDir::currentPath() + QStringLiteral("/../appears-XXXXXX"));
    QVERIFY(fresh.isValid());
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* folders = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    const QString path = QDir::cleanPath(fresh.path());
    QTRY_VERIFY(proxy->mapFromSource(folders->index(path)).isValid() &&
                folders->fileInfo(folders->index(path)).isDir());
    // Gives any scroll the new folder might cause time to happen before the value is checked.
    QTest::qWait(100);
    QCOMPARE(bar->value(), 0);
}

void TestMainWindow::aboutWindow()
{
    auto* menu = m_window->menuBar();
    QAction* about = m_window->findChild<QAction*>("mnuAbout");
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("&About..."));
    QCOMPARE(m_window->findChild<QAction*>("mnuHelp")->text(), QStringLiteral("&Help..."));
    // About has no submenu, so clicking it in the menu bar runs the command directly.
    QVERIFY(about->menu() == nullptr);

    bool seen = false;
    const auto answer = answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("About Corvanta"));
        // The dialog has a fixed size of 399 x 340.
        QCOMPARE(dialog->size(), QSize(399, 340));
        // The program's icon, its version as the build sets it (the one
        // --version prints), its licence and its web page.
        const auto* icon = dialog->findChild<QLabel*>(QStringLiteral("lblIcon"));
        QVERIFY(icon && !icon->pixmap().isNull());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("lblVersion"))
                    ->text()
                    .endsWith(QStringLiteral("Version " CORVANTA_VERSION)));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("lblLicence"))
                    ->text()
                    .contains(QStringLiteral("all rights reserved")));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("lblMaker"))
                    ->text()
                    .endsWith(QStringLiteral("https://www.example.com/corvanta/")));
        // The dialog has no minimise or maximise buttons.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QPushButton* ok = buttons.constFirst();
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        // OK takes the focus, and it may arrive only after a few events.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ok));
        // Neither Enter nor Esc closes it.
        QTest::keyClick(ok, Qt::Key_Return);
        QTest::keyClick(ok, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        seen = true;
        // Clicking OK is the only way the dialog closes here.
        QVERIFY(test::click(ok));
    });
    // Clicks the About action where it sits in the menu bar.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
    QVERIFY(answer.waitClosed());
    QVERIFY(seen);
    // The window is gone with the command.
    QVERIFY(m_window->findChildren<QDialog*>().isEmpty());
}

void TestMainWindow::helpMenuOpensManual()
{
    // The focus in the height box; Help... opens the manual at the part
    // about it, in a window of its own that leaves the main window usable.
    QWidget* height = child<QWidget>("Text21");
    height->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), height);
    QAction* help = m_window->findChild<QAction*>("mnuHelp");
    QVERIFY(help);
    auto* menu = m_window->menuBar();
    // Clicks Help... in the menu bar while the height box has the focus.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(help).center());

    auto* window = child<QWidget>("HelpWindow");
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    // HelpWindow is found among the main window's descendants, yet it is a top-level window.
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("Corvanta Help"));
    // No modal widget is active, so the main window stays usable.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    auto* text = child<QTextBrowser>("HelpText");
    // The text at the browser's top-left corner is the heading for the height box, so the manual
    // opened at that part. The scroll may happen later, so it is polled.
    QTRY_COMPARE(text->cursorForPosition(QPoint(6, 6)).block().text(),
                 QStringLiteral("Applet Height:"));
    QVERIFY(m_desktop->messages.isEmpty());
}

// QTEST_MAIN creates the QApplication and runs the private slots. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
