// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "documentedits.h"
#include "model/rowmime.h"
#include "recordfile/recordfile.h"
#include "recordpictures.h"
#include "windowdriver.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// One change made through the window, as a user makes it.
enum class Edit {
    // Each value is one edit: prepare() selects the row it works on, perform() makes the change
    // with the mouse or keyboard, and everyEditIsOneStep_data pairs each with the frame names
    // expected afterwards.
    AddButton,
    PasteKey,
    CutKey,
    DeleteKey,
    DeleteButton,
    ClearAll,
    PropertiesOk,
    TypeWidth,
    TypeLoop,
};

// Everything undo must put back: the rows with their properties, the
// settings and the selected row.
struct State
{
    // Compared with rowDifference in differs(), so every property of each row counts, not only the
    // file name.
    QVector<ImageEntry> rows;
    AnimationSettings settings;
    // Animation::NoSelection until a row is chosen; undo must restore the selection as well as the
    // rows.
    int selection = Animation::NoSelection;
};

} // namespace

// Lets QTest::addColumn<Edit> and QFETCH carry the enum through the data tables.
Q_DECLARE_METATYPE(Edit)

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditIsOneStep_data();
    void everyEditIsOneStep();
    void typingIsOneStepUntilTheFocusLeaves();
    void undoToTheSavedStateStopsThePrompts();
    void loadAndNewStartANewHistory();
    void contextMenuUndoesAndEdits();

    void cutAndPasteKeepTheWholeRow_data();
    void cutAndPasteKeepTheWholeRow();
    void otherClipboardTextPastesAsText_data();
    void otherClipboardTextPastesAsText();
    void realClipboardCarriesTextAndRow();

    void addTakesEveryChosenFile_data();
    void addTakesEveryChosenFile();

private:
    // Loads rows b.gif (with properties), c.gif and d.gif from a file, so
    // that the animation starts unchanged with an empty history.
    void loadStart();
    // A snapshot of the document taken by copying its rows, settings and selection, so it can
    // later be compared with the document after an edit or undo.
    State state();
    // Returns an empty string when the two states match, otherwise a description of the first
    // mismatch.
    QString differs(const State& actual, const State& expected);
    QUndoStack* stack();
    // Looks up a list view of the window by its object name, such as "File1" or "List3".
    QListView* column(const char* name) { return m_driver.child<QListView>(name); }
    // Sends a key sequence to the named widget after focusing it, so shortcuts are tried from that
    // place on the page.
    void press(const char* column, QKeySequence keys);
    // Selects what the edit works on; then performs it.
    void prepare(Edit edit);
    void perform(Edit edit);
    void make(Edit edit)
    {
        prepare(edit);
        perform(edit);
    }
    // Chooses the named entries in the file list, adding to the selection one by one.
    void chooseFiles(const QStringList& names);

    // Lives for the whole test case: it holds the three empty picture files and the start record
    // that every test loads.
    QTemporaryDir m_dir;
    QString m_startFolder;
    // Kept across tests; init() gives it a fresh desktop and window, cleanup() destroys the
    // window.
    WindowDriver m_driver;
};

void TestUndo::initTestCase()
{
    // Tests close and destroy the window; without this the application could quit when its last
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
    // Empty files are enough for the file list to show them; chooseFiles() waits for exactly these
    // three entries.
    for (const char* name : {"a.gif", "b.jpg", "c.gif"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The file list starts in the folder the program was started in.
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestUndo::init()
{
    // A fresh scripted desktop, so answers, questions, messages and clipboard left by the previous
    // test cannot leak into this one.
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    // The undo keys are shortcuts, which only an active window receives.
    m_driver.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_driver.window.get()));
    // Every test starts from the same loaded animation with an empty undo history.
    loadStart();
}

void TestUndo::cleanup()
{
    // Destroys the window so that init() builds a new one for the next test.
    m_driver.window.reset();
}

void TestUndo::loadStart()
{
    // Width "320" and frame folder "images" are the values typingIsOneStepUntilTheFocusLeaves
    // expects undo and retyping to bring back.
    AnimationSettings settings;
    settings.width = QStringLiteral("320");
    settings.frameDir = QStringLiteral("images");
    // Row b.gif carries all four properties (delay, transition, link, sound), so the clipboard
    // tests can tell a whole row from a bare file name; c.gif and d.gif have none.
    const Animation start(
        settings, {{QStringLiteral("b.gif"), QStringLiteral("250"), QStringLiteral("slidein(3)"),
                    QStringLiteral("http://example.org/"), QStringLiteral("ding.au")},
                   {QStringLiteral("c.gif"), {}, {}, {}, {}},
                   {QStringLiteral("d.gif"), {}, {}, {}, {}}});
    const QString path = m_dir.filePath(QStringLiteral("start.kva"));
    QVERIFY(writeAnimationRecord(path, start));
    QVERIFY(corvanta::test::placePictures(path, start));
    // Opening from a file, rather than adding rows through the window, leaves the document
    // unmodified and the history empty.
    m_driver.window->openAnimation(path);
    QCOMPARE(m_driver.document().rowCount(), 3);
    QVERIFY(!m_driver.document().isModified());
    QVERIFY(stack());
    // Zero is the baseline every test counts undo steps from.
    QCOMPARE(stack()->count(), 0);
}

State TestUndo::state()
{
    const AnimationDocument& model = m_driver.document();
    return State{model.animation().images(), model.settings(), model.selection()};
}

// Checks rows first, then settings, then selection, and stops at the first mismatch; for example
// equal rows and settings with selections 1 and 2 give "row 1 selected, expected 2".
QString TestUndo::differs(const State& actual, const State& expected)
{
    QString difference = rowDifference(actual.rows, expected.rows);
    if (!difference.isEmpty())
        return difference;
    if (actual.settings != expected.settings)
        return QStringLiteral("settings (%1), expected (%2)")
            .arg(describe(actual.settings), describe(expected.settings));
    if (actual.selection != expected.selection)
        return QStringLiteral("row %1 selected, expected %2")
            .arg(actual.selection)
            .arg(expected.selection);
    return {};
}

// Looked up on each call rather than kept, so tests see whatever stack the document holds after
// New or Load.
QUndoStack* TestUndo::stack()
{
    return m_driver.document().undoStack();
}

void TestUndo::press(const char* name, QKeySequence keys)
{
    QWidget* target = m_driver.child<QWidget>(name);
    // A failed QVERIFY here returns only from press(); the calling test carries on unless it
    // checks for failure.
    QVERIFY(target);
    // A modal dialog, or hiding and showing again, leaves the window
    // inactive, and shortcuts reach only the active window.
    if (!m_driver.window->isActiveWindow()) {
        m_driver.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_driver.window.get()));
    }
    // Focus decides which widget the key sequence reaches, which is how the tests show that undo
    // works from any part of the page.
    target->setFocus();
    QTest::keySequence(target, keys);
}

void TestUndo::chooseFiles(const QStringList& names)
{
    auto* files = column("File1");
    // The file list may fill after the window opens, so this waits until it shows the three files
    // made in initTestCase().
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 3);
    // Starts from no chosen file, so only the names given end up chosen.
    files->selectionModel()->clearSelection();
    for (const QString& name : names) {
        // Searches the list's entries from the first one for an exact display-name match,
        // returning at most one hit.
        const QModelIndexList found =
            files->model()->match(files->model()->index(0, 0, files->rootIndex()), Qt::DisplayRole,
                                  name, 1, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        // Ctrl+click adds each file to those chosen, as a user picks them.
        files->scrollTo(found.first());
        QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          files->visualRect(found.first()).center());
    }
}

void TestUndo::prepare(Edit edit)
{
    switch (edit) {
    // Row 1 is selected before choosing a.gif, so Add inserts it in front of c.gif: b, a, c, d.
    case Edit::AddButton:
        QVERIFY(m_driver.clickRow(1));
        chooseFiles({QStringLiteral("a.gif")});
        break;
    // Row 2 (d.gif) selected: the paste lands in front of it, and the delete button removes it.
    case Edit::PasteKey:
    case Edit::DeleteButton:
        QVERIFY(m_driver.clickRow(2));
        break;
    // Row 0 selected, so the cut takes b.gif and leaves c, d.
    case Edit::CutKey:
        QVERIFY(m_driver.clickRow(0));
        break;
    case Edit::DeleteKey:
    // Row 1 (c.gif) selected: Delete removes it, Clear All still empties the list, and Set
    // Properties edits that row.
    case Edit::ClearAll:
    case Edit::PropertiesOk:
        QVERIFY(m_driver.clickRow(1));
        break;
    // Typing changes only the settings, so no row needs to be selected.
    case Edit::TypeWidth:
    case Edit::TypeLoop:
        break;
    }
}

void TestUndo::perform(Edit edit)
{
    switch (edit) {
    case Edit::AddButton:
        QVERIFY(m_driver.click("Command1"));
        break;
    case Edit::PasteKey:
        // Only plain text is put on the clipboard, so the paste adds a bare p.gif row.
        m_driver.desktop.clipboard = QStringLiteral("p.gif");
        // Pressed in List4 rather than the file-name column, to show the shortcut works from
        // another column of the image list.
        press("List4", QKeySequence::Paste);
        break;
    case Edit::CutKey:
        press("List1", QKeySequence::Cut);
        break;
    case Edit::DeleteKey:
        press("List5", QKeySequence(Qt::Key_Delete));
        break;
    case Edit::DeleteButton:
        QVERIFY(m_driver.click("SSCommand4"));
        break;
    case Edit::ClearAll:
        QVERIFY(m_driver.click("Command7"));
        break;
    case Edit::PropertiesOk: {
        // The properties dialog is modal and opens inside the click, so its answers are set up
        // before the click: a delay of 500 and a link are typed, then Command1 accepts.
        auto answer = answerModal([](QWidget* dialog) {
            QVERIFY(test::type(dialog, QStringLiteral("Text1"), QStringLiteral("500")));
            QVERIFY(test::type(dialog, QStringLiteral("Text2"), QStringLiteral("http://x.org/")));
            QVERIFY(test::click(dialog, QStringLiteral("Command1")));
        });
        QVERIFY(m_driver.click("SetPropsButton"));
        // Waits for the dialog to close, so the edit has been made before the test looks at the
        // document.
        QVERIFY(answer.waitClosed());
        break;
    }
    case Edit::TypeWidth:
        QVERIFY(m_driver.type("Text20", QStringLiteral("640")));
        break;
    case Edit::TypeLoop:
        // Typed into the loop combo box like any text box; it changes a setting, not a row.
        QVERIFY(m_driver.type("Combo3", QStringLiteral("3 times")));
        break;
    }
}

void TestUndo::everyEditIsOneStep_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("frames"); // after the edit

    // The names of the loaded rows; every expected list below is derived from b, c, d.
    const QString b = QStringLiteral("b.gif"), c = QStringLiteral("c.gif"),
                  d = QStringLiteral("d.gif");
    QTest::newRow("Add") << Edit::AddButton << QStringList{b, QStringLiteral("a.gif"), c, d};
    QTest::newRow("Ctrl+V") << Edit::PasteKey << QStringList{b, c, QStringLiteral("p.gif"), d};
    QTest::newRow("Ctrl+X") << Edit::CutKey << QStringList{c, d};
    QTest::newRow("Delete key") << Edit::DeleteKey << QStringList{b, d};
    QTest::newRow("delete button") << Edit::DeleteButton << QStringList{b, c};
    QTest::newRow("Clear All") << Edit::ClearAll << QStringList{};
    // These three edits keep the frame names; the change is in a row's properties or in the
    // settings, and differs() must still see it.
    QTest::newRow("Image Properties OK") << Edit::PropertiesOk << QStringList{b, c, d};
    QTest::newRow("width typed") << Edit::TypeWidth << QStringList{b, c, d};
    QTest::newRow("loop typed") << Edit::TypeLoop << QStringList{b, c, d};
}

void TestUndo::everyEditIsOneStep()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, frames);

    // Selecting is no change: the history is still empty.
    prepare(edit);
    // Selecting a row must not have added a step to the history.
    QCOMPARE(stack()->count(), 0);
    const State before = state();
    perform(edit);
    // Failed checks inside prepare() or perform() return only from those helpers, so the test
    // stops here instead of comparing a half-made edit.
    if (QTest::currentTestFailed())
        return;
    const State after = state();
    QStringList names;
    for (const ImageEntry& row : after.rows)
        names << row.frame;
    QCOMPARE(names, frames);
    // Every edit must change something that State records, even where the frame names stay the
    // same.
    QVERIFY(!differs(after, before).isEmpty());
    QCOMPARE(stack()->count(), 1);
    QVERIFY(m_driver.document().isModified());
    // The window's modified mark must follow the document's state.
    QVERIFY(m_driver.window->isWindowModified());

    // Undo from the image list, redo with either key, wherever the focus is
    // on the page.
    press("List1", QKeySequence(Qt::CTRL | Qt::Key_Z));
    QString difference = differs(state(), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(!m_driver.document().isModified());
    QVERIFY(!m_driver.window->isWindowModified());
    // Checks the widgets show the restored rows and settings, not only the document.
    m_driver.expectShown(before.settings, before.rows);

    press("Command3", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    difference = differs(state(), after);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(m_driver.document().isModified());
    m_driver.expectShown(after.settings, after.rows);

    press("Text14", QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(differs(state(), before).isEmpty());
    press("List6", QKeySequence(Qt::CTRL | Qt::Key_Y));
    QVERIFY(differs(state(), after).isEmpty());
    // Undo and redo move through the history without adding to it, so the single step is still the
    // only one.
    QCOMPARE(stack()->count(), 1);
    // No dialog appeared that the test had not scripted.
    QCOMPARE(m_driver.desktop.unscripted, 0);
}

void TestUndo::typingIsOneStepUntilTheFocusLeaves()
{
    // Five key presses in the width box, then three in the height box.
    QVERIFY(m_driver.type("Text20", QStringLiteral("12345")));
    QVERIFY(m_driver.type("Text21", QStringLiteral("200")));
    // Five key presses in one box make a single step, so two boxes typed make two.
    QCOMPARE(stack()->count(), 2);
    // Back to the width box: a new run of typing, a new step.
    QVERIFY(m_driver.type("Text20", QStringLiteral("64")));
    QCOMPARE(stack()->count(), 3);

    // Ctrl+Z in a box undoes the animation's last step, not the box's own
    // typing.
    press("Text20", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The first undo takes back only the "64" run, leaving the width as the first run typed.
    QCOMPARE(m_driver.child<QLineEdit>("Text20")->text(), QStringLiteral("12345"));
    press("Text20", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The second undo takes back the height run; the loaded animation had no height, so the box is
    // empty.
    QCOMPARE(m_driver.child<QLineEdit>("Text21")->text(), QString());
    press("Text20", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The third undo returns to the loaded width of 320, which is the saved state.
    QCOMPARE(m_driver.child<QLineEdit>("Text20")->text(), QStringLiteral("320"));
    QVERIFY(!m_driver.document().isModified());

    // Typing a box back to what it held leaves no step behind.
    QVERIFY(m_driver.type("Text1", QStringLiteral("imagesX")));
    // Backspace removes the typed X, leaving the folder "images" as loaded.
    QTest::keyClick(m_driver.child<QLineEdit>("Text1"), Qt::Key_Backspace);
    QCOMPARE(m_driver.document().settings().frameDir, QStringLiteral("images"));
    QVERIFY(!m_driver.document().isModified());
}

void TestUndo::undoToTheSavedStateStopsThePrompts()
{
    const QString newQuestion =
        QStringLiteral("Do you want to save this animation before starting a new one?");
    make(Edit::PasteKey);
    // Cancel to the save question keeps the animation as it is instead of starting a new one.
    m_driver.desktop.answers.enqueue(Desktop::Answer::Cancel);
    // Command17 is the button that asks newQuestion before starting a new animation.
    QVERIFY(m_driver.click("Command17"));
    QCOMPARE(m_driver.desktop.questions.size(), 1);
    QCOMPARE(m_driver.desktop.questions.first().text, newQuestion);
    // Four rows after the paste show that New did nothing after Cancel.
    QCOMPARE(m_driver.document().rowCount(), 4);

    // Undone back to the loaded state: nothing is left to save.
    press("List1", QKeySequence::Undo);
    QVERIFY(!m_driver.document().isModified());
    // An unmodified animation closes without a question, so the count stays at one.
    m_driver.window->close();
    QVERIFY(!m_driver.window->isVisible());
    QCOMPARE(m_driver.desktop.questions.size(), 1);
    // Shown again for the rest of the test; press() makes it active once more.
    m_driver.window->show();

    // A save makes its own step the saved state, from either side.
    make(Edit::DeleteKey);
    make(Edit::TypeWidth);
    const QString saved = m_dir.filePath(QStringLiteral("undo-saved.kva"));
    m_driver.desktop.answers.enqueue(Desktop::Answer::Yes);
    m_driver.desktop.fileNames.enqueue(saved);
    // Command4 loads; since the animation is modified it asks first, and Yes saves it under the
    // queued file name.
    QVERIFY(m_driver.click("Command4")); // Load asks first; Yes saves
    QCOMPARE(m_driver.desktop.questions.size(), 2);
    QVERIFY(QFile::exists(saved));
    QVERIFY(!m_driver.document().isModified());
    const State atSave = state();
    // Clears what the desktop recorded, so the next question count starts from zero.
    m_driver.forgetRequests();

    // One step back from the save: the document is modified again.
    press("List1", QKeySequence::Undo);
    QVERIFY(m_driver.document().isModified());
    // Cancel at the close question keeps the window open.
    m_driver.desktop.answers.enqueue(Desktop::Answer::Cancel);
    m_driver.window->close();
    QCOMPARE(m_driver.desktop.questions.size(), 1);
    QVERIFY(m_driver.window->isVisible());

    // Redo returns to the step that was saved, which counts as unmodified.
    press("List1", QKeySequence(Qt::CTRL | Qt::Key_Y));
    QVERIFY(differs(state(), atSave).isEmpty());
    QVERIFY(!m_driver.document().isModified());
    // New now starts without asking, and empties the list.
    QVERIFY(m_driver.click("Command17"));
    QCOMPARE(m_driver.desktop.questions.size(), 1); // New asked nothing
    QCOMPARE(m_driver.document().rowCount(), 0);
}

void TestUndo::loadAndNewStartANewHistory()
{
    make(Edit::PasteKey);
    make(Edit::TypeWidth);
    QCOMPARE(stack()->count(), 2);
    // No discards the changes, so New neither saves nor cancels.
    m_driver.desktop.answers.enqueue(Desktop::Answer::No);
    QVERIFY(m_driver.click("Command17"));
    // New starts a history of its own: no steps, nothing to undo.
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!stack()->canUndo());
    QVERIFY(!m_driver.document().isModified());
    // Ctrl+Z has nothing to undo after New.
    press("List1", QKeySequence::Undo);
    QCOMPARE(m_driver.document().rowCount(), 0);

    // One step in the new animation, so the following Load has something to discard.
    make(Edit::TypeWidth);
    QCOMPARE(stack()->count(), 1);
    m_driver.desktop.answers.enqueue(Desktop::Answer::No);
    // No answers the save question; the queued file name is then what Load opens.
    m_driver.desktop.fileNames.enqueue(m_dir.filePath(QStringLiteral("start.kva")));
    QVERIFY(m_driver.click("Command4"));
    QCOMPARE(m_driver.document().rowCount(), 3);
    // Loading also starts a fresh history, and the loaded animation is unmodified.
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!m_driver.document().isModified());
}

void TestUndo::contextMenuUndoesAndEdits()
{
    QVERIFY(m_driver.clickRow(1));
    auto* list = column("List3");
    // A point on row 1 in the second column of the list's model, the place for the right click.
    const QPoint at = list->visualRect(list->model()->index(1, 1)).center();
    QVERIFY(corvanta::test::rightClick(list->viewport(), at));
    auto* menu = m_driver.window->findChild<QMenu*>(QStringLiteral("ImageListMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    const auto action = [menu](const char* name) {
        return menu->findChild<QAction*>(QLatin1String(name));
    };
    QStringList texts;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    QCOMPARE(texts,
             (QStringList{"&Undo", "&Redo", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                          "&Delete\tDel", "D&eselect", "C&lear All", "Set P&roperties..."}));
    // Undo is the menu's first entry and has nothing to undo yet.
    QVERIFY(!menu->actions().at(0)->isEnabled()); // nothing to undo yet
    QVERIFY(action("CutAction")->isEnabled());

    QVERIFY(corvanta::test::clickMenuItem(menu, action("CutAction")));
    QTRY_VERIFY(!menu->isVisible());
    // Row 1 is c.gif, so the cut puts its name on the clipboard and leaves two rows.
    QCOMPARE(m_driver.desktop.clipboard, QStringLiteral("c.gif"));
    QCOMPARE(m_driver.document().rowCount(), 2);

    QVERIFY(corvanta::test::rightClick(list->viewport(), at));
    QTRY_VERIFY(menu->isVisible());
    QAction* undo = menu->actions().at(0);
    // The undo entry names the step it would undo.
    QCOMPARE(undo->text(), QStringLiteral("&Undo Cut"));
    QVERIFY(undo->isEnabled());
    // The right click chose the row it was on, as in a file manager.
    QCOMPARE(m_driver.document().selection(), 1);
    QVERIFY(action("CutAction")->isEnabled());
    QVERIFY(corvanta::test::clickMenuItem(menu, undo));
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(m_driver.document().rowCount(), 3);
    // Undoing the cut restores the row, its selection, and the unmodified state.
    QCOMPARE(m_driver.document().selection(), 1);
    QVERIFY(!m_driver.document().isModified());
}

void TestUndo::cutAndPasteKeepTheWholeRow_data()
{
    QTest::addColumn<QKeySequence>("take");
    QTest::addColumn<int>("rowsLeft");
    // Cut removes the selected row, copy leaves three; either way the whole row goes to the
    // clipboard.
    QTest::newRow("cut") << QKeySequence(QKeySequence::Cut) << 2;
    QTest::newRow("copy") << QKeySequence(QKeySequence::Copy) << 3;
}

void TestUndo::cutAndPasteKeepTheWholeRow()
{
    QFETCH(QKeySequence, take);
    QFETCH(int, rowsLeft);
    const ImageEntry b = m_driver.document().animation().images().at(0);
    // b.gif carries a transition, so a paste that kept only the name would be seen to differ.
    QCOMPARE(b.transition, QStringLiteral("slidein(3)"));

    QVERIFY(m_driver.clickRow(0));
    press("List1", take);
    QCOMPARE(m_driver.document().rowCount(), rowsLeft);
    // The plain text is the file name, as ever; the row rides beside it.
    QCOMPARE(m_driver.desktop.clipboard, QStringLiteral("b.gif"));
    QCOMPARE(m_driver.desktop.clipboardMimeType, kImageRowsMimeType);
    // The row data is read back in the same form the window wrote it, and must hold exactly one
    // row equal to b.
    const auto carried = decodeImageRows(m_driver.desktop.clipboardMimeData);
    QVERIFY(carried);
    QCOMPARE(carried->size(), 1);
    QVERIFY(carried->first() == b);

    // Pasted in front of the last row: all four properties come back.
    QVERIFY(m_driver.clickRow(m_driver.document().rowCount() - 1));
    press("List1", QKeySequence::Paste);
    // The paste goes in front of the selected last row, making it second to last; after a cut,
    // rows c, d with d selected become c, b, d, so b is at 1 and the selection moves to 2.
    const int pasted = m_driver.document().rowCount() - 2;
    QVERIFY2(m_driver.document().animation().images().at(pasted) == b,
             qPrintable(describe(m_driver.document().animation().images().at(pasted))));
    QCOMPARE(m_driver.document().selection(), pasted + 1);
}

void TestUndo::otherClipboardTextPastesAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rowData");
    QTest::addColumn<bool>("pasted");

    // A row with every property set; if its data were used, the pasted row would not be a bare
    // text row.
    const ImageEntry row{QStringLiteral("x.gif"), QStringLiteral("9"), QStringLiteral("fade"),
                         QStringLiteral("u"), QStringLiteral("s.au")};
    QTest::newRow("text alone") << "x.gif" << QByteArray() << true;
    // The text no longer names the row in the data, so the text is pasted alone.
    QTest::newRow("text changed since the row was copied")
        << "y.gif" << encodeImageRows({row}) << true;
    QTest::newRow("row data that is no rows") << "x.gif" << QByteArray("CVR1garbage") << true;
    // The encoded row with its last three bytes cut off.
    QTest::newRow("row data cut short") << "x.gif" << encodeImageRows({row}).chopped(3) << true;
    // Text of two lines is no file name: nothing is pasted and the desktop beeps.
    QTest::newRow("two lines") << "a.gif\nb.gif" << QByteArray() << false;
}

void TestUndo::otherClipboardTextPastesAsText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rowData);
    QFETCH(bool, pasted);

    // Puts text and row data on the clipboard together, as a copy from the window would.
    m_driver.desktop.setClipboardTextAndData(text, kImageRowsMimeType, rowData);
    const State before = state();
    QVERIFY(m_driver.clickRow(1));
    press("List1", QKeySequence::Paste);
    // A rejected paste leaves the rows and the history as they were.
    if (!pasted) {
        QCOMPARE(m_driver.desktop.beeps, 1);
        QCOMPARE(m_driver.document().rowCount(), 3);
        QCOMPARE(stack()->count(), 0);
        return;
    }
    QCOMPARE(m_driver.document().rowCount(), 4);
    // The pasted row goes in front of selected row 1, with the text as its frame and no
    // properties.
    QVERIFY(m_driver.document().animation().images().at(1) == (ImageEntry{text, {}, {}, {}, {}}));
    press("List1", QKeySequence::Undo);
    // Undo restores the rows and settings, and leaves row 1 selected as it was clicked before the
    // paste.
    QVERIFY(differs(state(), State{before.rows, before.settings, 1}).isEmpty());
}

void TestUndo::realClipboardCarriesTextAndRow()
{
    // The desktop that uses the system clipboard, so this test checks the real round trip rather
    // than the scripted one.
    QtDesktop desktop;
    const ImageEntry row{
        QStringLiteral("r.gif"), QStringLiteral("5"), {}, {}, QStringLiteral("a.au")};
    desktop.setClipboardTextAndData(row.frame, kImageRowsMimeType, encodeImageRows({row}));
    const QMimeData* held = QApplication::clipboard()->mimeData();
    QVERIFY(held);
    QCOMPARE(held->text(), QStringLiteral("r.gif"));
    QVERIFY(held->hasFormat(kImageRowsMimeType));
    QCOMPARE(desktop.clipboardText(), QStringLiteral("r.gif"));
    const auto back = decodeImageRows(desktop.clipboardData(kImageRowsMimeType));
    QVERIFY(back && back->size() == 1 && back->first() == row);
    // Another program's text replaces both.
    QApplication::clipboard()->setText(QStringLiteral("other"));
    // Once the text is replaced, the row data no longer comes back.
    QVERIFY(desktop.clipboardData(kImageRowsMimeType).isEmpty());
}

void TestUndo::addTakesEveryChosenFile_data()
{
    QTest::addColumn<int>("selected"); // the image-list row selected first, or -1
    QTest::addColumn<QString>("how");  // "Add", "Enter" or "double-click"
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("selectedAfter");

    // c.gif and a.gif are chosen and added in the list's order, a then c; with no row selected, or
    // the last one, they go after d.gif.
    const QStringList atEnd{"b.gif", "c.gif", "d.gif", "a.gif", "c.gif"};
    QTest::newRow("no row selected, Add") << -1 << "Add" << atEnd << -1;
    QTest::newRow("no row selected, Enter") << -1 << "Enter" << atEnd << -1;
    // Row 1 (c.gif) selected: the files go in front of it, and the selection follows c to index 3.
    QTest::newRow("middle row selected, Add")
        << 1 << "Add" << QStringList{"b.gif", "a.gif", "c.gif", "c.gif", "d.gif"} << 3;
    // The files keep their order after a selected last row.
    QTest::newRow("last row selected, Add") << 2 << "Add" << atEnd << 2;
    // Ctrl+double-click on b.jpg adds it to the two chosen before.
    QTest::newRow("first row selected, double-click")
        << 0 << "double-click" << QStringList{"a.gif", "b.jpg", "c.gif", "b.gif", "c.gif", "d.gif"}
        << 3;
}

void TestUndo::addTakesEveryChosenFile()
{
    QFETCH(int, selected);
    QFETCH(QString, how);
    QFETCH(QStringList, frames);
    QFETCH(int, selectedAfter);

    // A negative value leaves no row selected, so the files are added at the end.
    if (selected >= 0)
        QVERIFY(m_driver.clickRow(selected));
    const State before = state();
    // Chosen last first: the list's order counts, not the order of choosing.
    chooseFiles({QStringLiteral("c.gif"), QStringLiteral("a.gif")});
    auto* files = column("File1");
    if (how == QLatin1String("Add")) {
        QVERIFY(m_driver.click("Command1"));
    } else if (how == QLatin1String("Enter")) {
        files->setFocus();
        // Return in the file list adds the chosen files, as the Add button does.
        QTest::keyClick(files, Qt::Key_Return);
    } else {
        // A double-click starts with a click, as the window system delivers
        // it.
        const QPoint b =
            files->visualRect(files->model()->index(1, 0, files->rootIndex())).center();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier, b);
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier, b);
        // The Ctrl+click added b.jpg to the two chosen before, making three.
        QCOMPARE(files->selectionModel()->selectedIndexes().size(), 3);
    }
    QStringList names;
    for (const ImageEntry& row : m_driver.document().animation().images())
        names << row.frame;
    QCOMPARE(names, frames);
    QCOMPARE(m_driver.document().selection(), selectedAfter);
    // All chosen files are added in a single step, which one undo takes back.
    QCOMPARE(stack()->count(), 1);
    press("List1", QKeySequence::Undo);
    const QString difference = differs(state(), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
