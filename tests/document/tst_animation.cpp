// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/animationdocument.h"
#include "document/commands/addimagescommand.h"
#include "document/commands/clearimagescommand.h"
#include "document/commands/insertrowscommand.h"
#include "document/commands/moverowscommand.h"
#include "document/commands/pasterowcommand.h"
#include "document/commands/removerowscommand.h"
#include "document/commands/setpropertiescommand.h"
#include "document/commands/setsettingcommand.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>
#include <type_traits>

using namespace corvanta;

namespace {

// The settings and rows of a record taken whole, as Load takes them: the
// one change the history has no step of its own for.
class TakeRecord : public AnimationCommand
{
public:
    TakeRecord(AnimationDocument& document, const AnimationSettings& settings,
               QVector<ImageEntry> rows)
        : AnimationCommand(document, QStringLiteral("Load")), m_settings(settings),
          m_rows(std::move(rows))
    {
        // Runs after both members hold their values; this command reports zero bytes through
        // bytes().
        charge();
    }
    // Hands the stored settings and rows to the model in one call, passing the command's own key,
    // which the model requires for any change.
    void redo() override { model().replaceAll(key(), m_settings, m_rows); }
    // Does nothing: Edited::replaceAll clears the history right after the push, so this step
    // cannot be taken back.
    void undo() override {}
    AnimationCommand* takeOver() override { return nullptr; }

protected:
    qint64 bytes() const override { return 0; }

private:
    // Kept so that redo() can hand the same record to the model each time it runs.
    AnimationSettings m_settings;
    QVector<ImageEntry> m_rows;
};

// An animation document edited as the Animator page edits it: each
// operation below pushes the command the page pushes, with the page's rule
// for when there is nothing to do (no step then).
class Edited : public AnimationDocument
{
public:
    // Rows named by the letters of `frames`, with row `selected` selected
    // (or none), and an empty, clean history.
    explicit Edited(const QString& frames = {}, int selected = Animation::NoSelection)
    {
        // Each character becomes a one-letter row. No row is selected yet, so each add appends and
        // "ABC" gives rows A, B, C in that order.
        for (QChar c : frames)
            add(QString(c));
        // Selecting after the rows exist lets an index such as 1 refer to a real row; the default
        // NoSelection leaves none selected.
        select(selected);
        // The rows added above leave no undo step, so each test starts from an empty history with
        // nothing to undo.
        undoStack()->clear();
    }

    const QVector<ImageEntry>& images() const { return animation().images(); }
    const ImageListTotals& totals() const { return animation().totals(); }

    // Returns where the new row lands. With B selected in A, B, C it returns 1 and B moves to 2;
    // with C, the last row, selected, the row goes behind it at 3 and the selection stays 2.
    int add(const QString& frame)
    {
        // The index is read before the push, because the command moves rows and the selection.
        const int at = animation().addIndex();
        push(new AddImagesCommand(*this, {frame}));
        return at;
    }
    // Returns where the pasted row lands. With no selection this is the end, for example 2 for A,
    // B, and the first row becomes selected. With a selection it is the selected index, in front
    // of that row.
    int paste(const QString& text)
    {
        const int at = animation().pasteIndex();
        push(new PasteRowCommand(*this, text));
        return at;
    }
    // Only reads the selected row's name; it makes no command and changes neither the rows nor the
    // selection.
    std::optional<QString> copySelected() const
    {
        if (selection() == Animation::NoSelection)
            return std::nullopt;
        return images().at(selection()).frame;
    }
    std::optional<QString> cutSelected()
    {
        // Taken before the cut, while the selected row still exists.
        const std::optional<QString> frame = copySelected();
        // The factory gives no command when nothing is selected, and then nothing is pushed.
        if (RemoveRowsCommand* cut = RemoveRowsCommand::cutSelected(*this))
            push(cut);
        return frame;
    }
    // Returns true only when a removal command was made and pushed.
    bool removeSelected()
    {
        RemoveRowsCommand* removal = RemoveRowsCommand::deleteSelected(*this);
        if (removal)
            push(removal);
        return removal != nullptr;
    }
    bool deselectRow()
    {
        // Reports whether a row was selected before, because deselect() itself returns nothing and
        // pushes no step.
        const bool selected = selection() != Animation::NoSelection;
        deselect();
        return selected;
    }
    void clearImages()
    {
        // An empty list has nothing to clear, so no step is taken and only the selection is
        // dropped.
        if (rowCount() == 0)
            deselect();
        else
            push(new ClearImagesCommand(*this));
    }
    // New properties for row i; the selection stays.
    void setProperties(int i, const QString& pause, const QString& transition, const QString& url,
                       const QString& sound)
    {
        // Saved here and put back by select() below, so the call leaves the selection where it was
        // whatever the command does to it.
        const int selected = selection();
        const ImageEntry& now = images().at(i);
        // The new entry keeps the row's own frame, so only property changes count; if nothing
        // differs, no step is pushed. The command gets an empty frame, and the setProperties test
        // shows the row keeps its name.
        if (ImageEntry{now.frame, pause, transition, url, sound} != now)
            push(new SetPropertiesCommand(*this, i, {{}, pause, transition, url, sound}));
        select(selected);
    }
    void setSetting(Setting which, const QString& text)
    {
        // The same text as now gives no step; modelSettings checks that no signal fires then.
        // Merging keystrokes into one step happens in the command and the history, not here.
        if (setting(which) != text)
            push(new SetSettingCommand(*this, which, text));
    }
    bool insertEntries(int at, const QVector<ImageEntry>& rows)
    {
        // at may equal rowCount() to append after the last row. An empty list of rows or a
        // position outside 0..rowCount() is refused with no step.
        if (rows.isEmpty() || at < 0 || at > rowCount())
            return false;
        push(new InsertRowsCommand(*this, at, rows, QStringLiteral("Insert")));
        return true;
    }
    bool removeEntries(int at, int count)
    {
        // The span at..at+count-1 must lie inside the rows. With 4 rows, at 1 with count 3 is
        // accepted, while at 2 with count 3 needs a fifth row and is refused.
        if (count <= 0 || at < 0 || at + count > rowCount())
            return false;
        push(new RemoveRowsCommand(*this, at, count, QStringLiteral("Remove")));
        return true;
    }
    bool moveEntries(int first, int count, int destination)
    {
        // movesRows() decides whether the move changes anything. Moving row 1 of A, B, C to
        // destination 2 leaves the order as it was, so no step is pushed.
        if (!movesRows(first, count, destination))
            return false;
        push(new MoveRowsCommand(*this, first, count, destination));
        return true;
    }
    // Load: the record's settings and rows, with a new history.
    void replaceAll(const AnimationSettings& settings, QVector<ImageEntry> rows)
    {
        // push() runs the command's redo() at once, and clear() then deletes the step and leaves
        // the history clean, so a load has nothing to undo and counts as unmodified.
        undoStack()->push(new TakeRecord(*this, settings, std::move(rows)));
        undoStack()->clear();
    }
    // Marks the current point in the history as clean; modelRowsAndSignals shows that this emits
    // modifiedChanged(false).
    void markSaved() { undoStack()->setClean(); }
};

// The row names as one string, "A,x,B".
QString names(const QVector<ImageEntry>& rows)
{
    // Frames are joined with commas, so an empty list gives an empty string, as "remove every row"
    // expects.
    QStringList list;
    for (const ImageEntry& row : rows)
        list << row.frame;
    return list.join(u',');
}

// Properties default to empty, so entry("B") equals a freshly added or pasted row named B.
ImageEntry entry(const QString& frame, const QString& pause = {}, const QString& transition = {},
                 const QString& url = {}, const QString& sound = {})
{
    return ImageEntry{frame, pause, transition, url, sound};
}

} // namespace

// Only the document and its commands can make the key that changes the
// model; a key anyone could make with {} would open every change to all.
static_assert(!std::is_default_constructible_v<AnimationEditKey>);

// QtTest runs the private slots in order, and each slot named with _data supplies the rows for the
// test of the same name.
class TestAnimation : public QObject
{
    Q_OBJECT

private slots:
    // Animation
    void startState();
    void add_data();
    void add();
    void addKeepsPropertiesEmpty();
    void paste_data();
    void paste();
    void cutSelected();
    void copySelected();
    void nothingSelectedChangesNothing();
    void removeSelected();
    void clearImagesKeepsSettings();
    void select();
    void setProperties();
    void reset();
    void replaceAll();
    void totalsFollowEveryChange();
    void typingIsOneStepPerRun();
    void wholeRows_data();
    void wholeRows();

    // AnimationModel
    void modelUnderTester();
    void modelRowsAndSignals();
    void modelCutRemoveClear();
    void modelSettings();
    void modelReplaceAllAndReset();
    void modelData();
};

void TestAnimation::startState()
{
    const Edited a;
    QCOMPARE(a.rowCount(), 0);
    QCOMPARE(a.selection(), Animation::NoSelection);
    QCOMPARE(a.settings().frameDir, QString());
    QCOMPARE(a.settings().soundDir, QString());
    QCOMPARE(a.settings().width, QString());
    QCOMPARE(a.settings().height, QString());
    // The loop setting starts with this text while every other setting starts empty.
    QCOMPARE(a.settings().loop, QStringLiteral("0 - Infinite"));
}

void TestAnimation::add_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("added"); // one letter per add, in order
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedSelection");

    const int none = Animation::NoSelection;
    // On an empty list the one add lands at 0 and still leaves nothing selected.
    QTest::newRow("empty list") << "" << none << "x"
                                << "x" << none;
    QTest::newRow("no selection appends") << "ABC" << none << "xy"
                                          << "A,B,C,x,y" << none;
    // x goes in front of the selected B at index 1, so B moves to 2 and the selection follows it.
    QTest::newRow("before selected B") << "ABC" << 1 << "x"
                                       << "A,x,B,C" << 2;
    QTest::newRow("two before selected B keep order") << "ABC" << 1 << "xy"
                                                      << "A,x,y,B,C" << 3;
    QTest::newRow("before selected first") << "ABC" << 0 << "x"
                                           << "x,A,B,C" << 1;
    // A selected last row is the one case where the add goes behind the selection, so C keeps
    // index 2.
    QTest::newRow("after selected last") << "ABC" << 2 << "x"
                                         << "A,B,C,x" << 2;
    // After the first add behind the selected last row, that row is no
    // longer last, so the second add goes in front of it.
    QTest::newRow("selected last twice") << "ABC" << 2 << "xy"
                                         << "A,B,y,C,x" << 3;
    // The only row is also the last row, so x goes behind it and the selection stays 0.
    QTest::newRow("only row selected") << "A" << 0 << "x"
                                       << "A,x" << 0;
}

void TestAnimation::add()
{
    QFETCH(QString, rows);
    QFETCH(int, selected);
    QFETCH(QString, added);
    QFETCH(QString, expected);
    QFETCH(int, expectedSelection);

    Edited a(rows, selected);
    for (QChar c : added)
        a.add(QString(c));
    QCOMPARE(names(a.images()), expected);
    QCOMPARE(a.selection(), expectedSelection);
}

void TestAnimation::addKeepsPropertiesEmpty()
{
    Edited a;
    const int at = a.add(QString());
    QCOMPARE(at, 0);
    QCOMPARE(a.rowCount(), 1);
    QCOMPARE(a.images().at(0), entry(QString()));
    QCOMPARE(a.add(QStringLiteral("b.gif")), 1);
    QCOMPARE(a.images().at(1), entry(QStringLiteral("b.gif")));
}

void TestAnimation::paste_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedSelection");
    QTest::addColumn<int>("expectedIndex");

    const int none = Animation::NoSelection;
    // Without a selection p goes to the end at index 2, and then row 0 is selected.
    QTest::newRow("no selection: end, then first row") << "AB" << none << "A,B,p" << 0 << 2;
    QTest::newRow("empty list") << "" << none << "p" << 0 << 0;
    QTest::newRow("in front of selected B") << "ABC" << 1 << "A,p,B,C" << 2 << 1;
    // Unlike add, paste goes in front of a selected last row: p takes index 2 and C moves to 3.
    QTest::newRow("in front of selected last") << "ABC" << 2 << "A,B,p,C" << 3 << 2;
    QTest::newRow("in front of selected first") << "ABC" << 0 << "p,A,B,C" << 1 << 0;
}

void TestAnimation::paste()
{
    QFETCH(QString, rows);
    QFETCH(int, selected);
    QFETCH(QString, expected);
    QFETCH(int, expectedSelection);
    QFETCH(int, expectedIndex);

    Edited a(rows, selected);
    QCOMPARE(a.paste(QStringLiteral("p")), expectedIndex);
    QCOMPARE(names(a.images()), expected);
    QCOMPARE(a.selection(), expectedSelection);
    QCOMPARE(a.images().at(expectedIndex), entry(QStringLiteral("p")));
}

void TestAnimation::cutSelected()
{
    Edited a(QStringLiteral("ABC"), 1);
    // B gets properties first, so the paste below can show that they are not carried along.
    a.setProperties(1, QStringLiteral("250"), QStringLiteral("shutter"), QString(), QString());
    QCOMPARE(a.cutSelected(), std::optional<QString>(QStringLiteral("B")));
    QCOMPARE(names(a.images()), QStringLiteral("A,C"));
    QCOMPARE(a.selection(), Animation::NoSelection);
    // Pasting gives a row with empty properties: only the name travels.
    a.select(1);
    a.paste(QStringLiteral("B"));
    QCOMPARE(a.images().at(1), entry(QStringLiteral("B")));
}

void TestAnimation::copySelected()
{
    Edited a(QStringLiteral("ABC"), 2);
    QCOMPARE(a.copySelected(), std::optional<QString>(QStringLiteral("C")));
    QCOMPARE(names(a.images()), QStringLiteral("A,B,C"));
    QCOMPARE(a.selection(), 2);
}

void TestAnimation::nothingSelectedChangesNothing()
{
    // No row is selected, so each of the calls below has nothing to act on.
    Edited a(QStringLiteral("ABC"));
    QVERIFY(!a.copySelected().has_value());
    QVERIFY(!a.cutSelected().has_value());
    QVERIFY(!a.removeSelected());
    QVERIFY(!a.deselectRow());
    QCOMPARE(names(a.images()), QStringLiteral("A,B,C"));
    QCOMPARE(a.selection(), Animation::NoSelection);
}

void TestAnimation::removeSelected()
{
    Edited a(QStringLiteral("ABC"), 0);
    QVERIFY(a.removeSelected());
    QCOMPARE(names(a.images()), QStringLiteral("B,C"));
    QCOMPARE(a.selection(), Animation::NoSelection);
    a.select(1);
    QVERIFY(a.deselectRow());
    QCOMPARE(a.selection(), Animation::NoSelection);
    // After deselect the next add appends.
    a.add(QStringLiteral("x"));
    QCOMPARE(names(a.images()), QStringLiteral("B,C,x"));
}

void TestAnimation::clearImagesKeepsSettings()
{
    Edited a(QStringLiteral("AB"), 1);
    a.setSetting(AnimationModel::Setting::Width, QStringLiteral("320"));
    a.setSetting(AnimationModel::Setting::FrameDir, QStringLiteral("img"));
    a.setSetting(AnimationModel::Setting::Loop, QStringLiteral("3 times"));
    const AnimationSettings before = a.settings();
    a.clearImages();
    QCOMPARE(a.rowCount(), 0);
    QCOMPARE(a.selection(), Animation::NoSelection);
    QVERIFY(a.settings() == before);
    // Undo brings the rows back, and the selected one with them.
    a.undoStack()->undo();
    QCOMPARE(names(a.images()), QStringLiteral("A,B"));
    QCOMPARE(a.selection(), 1);
    QVERIFY(a.settings() == before);
}

void TestAnimation::select()
{
    Edited a(QStringLiteral("ABC"));
    a.select(2);
    QCOMPARE(a.selection(), 2);
    a.select(0);
    QCOMPARE(a.selection(), 0);
    // Index 3 equals rowCount() and lies past the last row, so no row is selected; -5 gives the
    // same result.
    a.select(3);
    QCOMPARE(a.selection(), Animation::NoSelection);
    a.select(-5);
    QCOMPARE(a.selection(), Animation::NoSelection);
}

void TestAnimation::setProperties()
{
    Edited a(QStringLiteral("AB"), 0);
    // Row 1 is changed while row 0 stays selected: row 0 keeps its empty properties and remains
    // the selection.
    a.setProperties(1, QStringLiteral("-1"), QStringLiteral("slidein(3)"),
                    QStringLiteral("http://x/"), QStringLiteral("ding.au"));
    QCOMPARE(a.images().at(1),
             entry(QStringLiteral("B"), QStringLiteral("-1"), QStringLiteral("slidein(3)"),
                   QStringLiteral("http://x/"), QStringLiteral("ding.au")));
    QCOMPARE(a.images().at(0), entry(QStringLiteral("A")));
    QCOMPARE(a.selection(), 0);
}

void TestAnimation::reset()
{
    Edited a(QStringLiteral("AB"), 1);
    // The settings are in the order width, height, frame directory, sound directory, loop, so the
    // loop becomes "3 times".
    a.replaceAll(AnimationSettings{QStringLiteral("320"), QStringLiteral("200"),
                                   QStringLiteral("img"), QStringLiteral("snd"),
                                   QStringLiteral("3 times")},
                 a.images());
    // A change after the load, so that the document is modified before newAnimation().
    a.setSetting(AnimationModel::Setting::Width, QStringLiteral("640"));
    QVERIFY(a.isModified());
    a.newAnimation();
    // A new animation has nothing to undo and nothing unsaved.
    QVERIFY(!a.isModified());
    QVERIFY(!a.undoStack()->canUndo());
    QCOMPARE(a.rowCount(), 0);
    QCOMPARE(a.selection(), Animation::NoSelection);
    QCOMPARE(a.settings().width, QString());
    QCOMPARE(a.settings().height, QString());
    QCOMPARE(a.settings().frameDir, QString());
    QCOMPARE(a.settings().soundDir, QString());
    // newAnimation() empties the sizes and directories but keeps the loop text from before.
    QCOMPARE(a.settings().loop, QStringLiteral("3 times"));
}

void TestAnimation::replaceAll()
{
    Edited a(QStringLiteral("ABC"), 1);
    const AnimationSettings settings{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("f"),
                                     QStringLiteral("s"), QString()};
    // Row x carries pause 5 and y has no properties; the previous selection of 1 does not survive
    // the load.
    a.replaceAll(settings, {entry("x", "5"), entry("y")});
    QVERIFY(a.settings() == settings);
    QCOMPARE(names(a.images()), QStringLiteral("x,y"));
    QCOMPARE(a.images().at(0), entry("x", "5"));
    QCOMPARE(a.selection(), Animation::NoSelection);
}

// --- AnimationModel -------------------------------------------------------

// The running totals that size the snippet must match the rows after any
// sequence of edits; a drift would cut or pad the generated HTML.
void TestAnimation::totalsFollowEveryChange()
{
    Edited a;
    // Compares the running totals with a fresh count of the same rows and names the step when they
    // differ.
    auto check = [&](const char* step) {
        QVERIFY2(a.totals() == Animation::countTotals(a.images()), step);
    };
    a.add(QStringLiteral("a.gif"));
    a.add(QString());
    a.paste(QStringLiteral("p.gif"));
    check("add and paste");
    a.setProperties(0, QStringLiteral("250"), QStringLiteral("Random"), QStringLiteral("u"),
                    QStringLiteral("s.au"));
    // Other columns are left empty, so only a transition is added to the totals.
    a.setProperties(1, {}, QStringLiteral("slidein(3)"), {}, {});
    check("setProperties");
    // Row 0 is changed a second time, so the totals must give up its earlier values as well as
    // take on the new ones.
    a.setProperties(0, QStringLiteral("-1"), QStringLiteral("random(r)"), {}, {});
    check("setProperties again");
    a.select(0);
    QVERIFY(a.cutSelected());
    check("cut");
    a.select(1);
    QVERIFY(a.removeSelected());
    check("remove");
    // Every step taken back and made again keeps them too.
    const QVector<ImageEntry> edited = a.images();
    // The history began empty when the document was made, so undoing every step ends with no rows.
    while (a.undoStack()->canUndo()) {
        a.undoStack()->undo();
        check("undo");
    }
    QCOMPARE(a.rowCount(), 0);
    while (a.undoStack()->canRedo()) {
        a.undoStack()->redo();
        check("redo");
    }
    // Redoing every step must rebuild exactly the rows there were before the undos.
    QCOMPARE(a.images(), edited);
    // A copy of the animation must carry totals that still match its own rows.
    const Animation copy = a.animation();
    QVERIFY(copy.totals() == Animation::countTotals(copy.images()));
    // One row whose transition is "Random" must give a count of 1 in randomTransitions.
    a.replaceAll(AnimationSettings{}, {ImageEntry{"x", "1", "Random", "", "y"}});
    check("replaceAll");
    QCOMPARE(a.totals().randomTransitions, 1);
    a.clearImages();
    check("clearImages");
    a.add(QStringLiteral("b.gif"));
    // A row is added first, so the reset has something to drop.
    a.newAnimation();
    check("reset");
}

// Typing in one setting box is one step until the run ends: at endTyping()
// (the focus leaving the box) and at any undo. Typing back to the text the
// run started from leaves no step.
void TestAnimation::typingIsOneStepPerRun()
{
    Edited a;
    QUndoStack& history = *a.undoStack();
    const auto type = [&a](const char* text) {
        a.setSetting(AnimationModel::Setting::Width, QString::fromLatin1(text));
    };
    // Three edits in one run of typing give one step, whose undo text names the setting.
    type("3");
    type("32");
    type("320");
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.undoText(), QStringLiteral("Width"));
    // Ends the run, so "3200" starts a second step.
    a.endTyping();
    type("3200");
    QCOMPARE(history.count(), 2);
    // Undoing also ends the run. Pushing "321" then discards the undone "3200" step and adds its
    // own, so the count stays 2.
    history.undo();
    type("321");
    QCOMPARE(history.count(), 2);
    history.undo();
    QCOMPARE(a.settings().width, QStringLiteral("320"));
    // Back at the start of the history, which is the clean point, so nothing is unsaved.
    history.undo();
    QCOMPARE(a.settings().width, QString());
    QVERIFY(!a.isModified());

    // Another setting in between is a step of its own, in the same run.
    type("6");
    a.setSetting(AnimationModel::Setting::Height, QStringLiteral("4"));
    type("64");
    QCOMPARE(history.count(), 3);

    Edited b;
    // The loop starts as "0 - Infinite". Typing a character and taking it back ends where the run
    // began, so no step remains.
    b.setSetting(AnimationModel::Setting::Loop, QStringLiteral("0 - Infinite!"));
    b.setSetting(AnimationModel::Setting::Loop, QStringLiteral("0 - Infinite"));
    QCOMPARE(b.undoStack()->count(), 0);
    QVERIFY(!b.isModified());
}

// Inserting, removing and moving whole rows: the rows land in place with
// their properties, the selected image stays selected wherever it goes (or
// none is selected once it is removed), the totals follow, and the item
// model announces exactly that change.
void TestAnimation::wholeRows_data()
{
    QTest::addColumn<QString>("frames");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("op"); // insert, remove or move
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count"); // rows inserted, removed or moved
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("selectedAfter");

    // Two rows go in at 1, in front of the selected C at 2, so C moves to 4.
    QTest::newRow("insert in front of the selection")
        << "ABCD" << 2 << "insert" << 1 << 2 << 0 << "A,n0,n1,B,C,D" << 4;
    // A row inserted at the selected index pushes the selected row down, from 2 to 3.
    QTest::newRow("insert at the selection")
        << "ABCD" << 2 << "insert" << 2 << 1 << 0 << "A,B,n0,C,D" << 3;
    QTest::newRow("insert after the selection")
        << "ABCD" << 1 << "insert" << 2 << 1 << 0 << "A,B,n0,C,D" << 1;
    QTest::newRow("insert at the end, none selected")
        << "AB" << -1 << "insert" << 2 << 2 << 0 << "A,B,n0,n1" << -1;
    QTest::newRow("insert into an empty list") << "" << -1 << "insert" << 0 << 1 << 0 << "n0" << -1;
    // Rows 0 and 1 go, so the selected D moves from 3 to 1.
    QTest::newRow("remove before the selection")
        << "ABCD" << 3 << "remove" << 0 << 2 << 0 << "C,D" << 1;
    // Rows 1 and 2 include the selected C, so no row is selected afterwards.
    QTest::newRow("remove the selection") << "ABCD" << 2 << "remove" << 1 << 2 << 0 << "A,D" << -1;
    QTest::newRow("remove after the selection")
        << "ABCD" << 0 << "remove" << 1 << 3 << 0 << "A" << 0;
    QTest::newRow("remove every row") << "ABC" << 1 << "remove" << 0 << 3 << 0 << "" << -1;
    // The destination counts rows before the move: B lands in front of the old row 4, E, which
    // puts it at 3.
    QTest::newRow("move the selection down")
        << "ABCDE" << 1 << "move" << 1 << 1 << 4 << "A,C,D,B,E" << 3;
    QTest::newRow("move the selection to the top")
        << "ABCDE" << 3 << "move" << 3 << 2 << 0 << "D,E,A,B,C" << 0;
    // D moves to the top over the selected B, which shifts B down from 1 to 2.
    QTest::newRow("move rows over the selection up")
        << "ABCDE" << 1 << "move" << 3 << 1 << 0 << "D,A,B,C,E" << 2;
    // A and B move to the end, 5, over the selected D, which shifts up from 3 to 1.
    QTest::newRow("move rows over the selection down")
        << "ABCDE" << 3 << "move" << 0 << 2 << 5 << "C,D,E,A,B" << 1;
    // A lands in front of C; the selected E stays at 4.
    QTest::newRow("move past an unselected row")
        << "ABCDE" << 4 << "move" << 0 << 1 << 2 << "B,A,C,D,E" << 4;
    // Destination 2 is just behind row 1 itself, so the order does not change and no step is
    // taken.
    QTest::newRow("move onto itself") << "ABC" << 1 << "move" << 1 << 1 << 2 << "A,B,C" << 1;
}

void TestAnimation::wholeRows()
{
    QFETCH(QString, frames);
    QFETCH(int, selected);
    QFETCH(QString, op);
    QFETCH(int, at);
    QFETCH(int, count);
    QFETCH(int, destination);
    QFETCH(QString, result);
    QFETCH(int, selectedAfter);

    Edited model;
    // The tester checks the model's signals and data for consistency after each change and fails
    // the test on any mismatch.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Every row carries properties, so that a row that moves is seen to
    // take them along.
    QVector<ImageEntry> rows;
    // Each row gets a pause and a URL built from its letter, so any old row in the result can be
    // checked against its name.
    for (QChar c : frames)
        rows << entry(QString(c), QStringLiteral("%1-pause").arg(c), QStringLiteral("fade"),
                      QStringLiteral("%1-url").arg(c), {});
    // The load and markSaved() below make the start clean, so isModified() then reflects only the
    // operation under test.
    model.replaceAll(AnimationSettings{}, rows);
    model.select(selected);
    model.markSaved();
    QSignalSpy selection(&model, &AnimationModel::selectionChanged);

    bool done = false;
    if (op == QLatin1String("insert")) {
        QVector<ImageEntry> added;
        // Inserted rows are named n0, n1, and so on, and carry pause 7, so the check below skips
        // them by their leading n.
        for (int i = 0; i < count; ++i)
            added << entry(QStringLiteral("n%1").arg(i), QStringLiteral("7"), {}, {},
                           QStringLiteral("n.au"));
        done = model.insertEntries(at, added);
        for (int i = 0; i < count; ++i)
            QVERIFY(model.animation().images().at(at + i) == added.at(i));
    } else if (op == QLatin1String("remove")) {
        done = model.removeEntries(at, count);
    } else {
        done = model.moveEntries(at, count, destination);
    }
    QCOMPARE(names(model.animation().images()), result);
    for (const ImageEntry& row : model.animation().images()) {
        if (!row.frame.startsWith(u'n'))
            QCOMPARE(row.pause, row.frame + QStringLiteral("-pause"));
    }
    QCOMPARE(model.selection(), selectedAfter);
    // selectionChanged fires once only when the selected index changes; inserting after the
    // selection, for example, emits nothing.
    QCOMPARE(selection.size(), selected == selectedAfter ? 0 : 1);
    QVERIFY(model.animation().totals() == Animation::countTotals(model.animation().images()));
    // Every accepted operation here reorders or changes the names, so a changed name list must
    // match both the result and the modified state.
    const bool changed = names(model.animation().images()) != names(rows);
    QCOMPARE(done, changed);
    QCOMPARE(model.isModified(), changed);
    if (!done)
        return;

    // The step taken back restores rows, properties and selection exactly,
    // and leaves nothing unsaved; made again, it gives the same result.
    model.undoStack()->undo();
    QCOMPARE(model.animation().images(), rows);
    QCOMPARE(model.selection(), selected);
    QVERIFY(!model.isModified());
    QVERIFY(model.animation().totals() == Animation::countTotals(rows));
    model.undoStack()->redo();
    QCOMPARE(names(model.animation().images()), result);
    QCOMPARE(model.selection(), selectedAfter);
    QVERIFY(model.isModified());
}

void TestAnimation::modelUnderTester()
{
    Edited model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Every kind of edit runs under the tester, including the cases where nothing happens.
    model.add(QStringLiteral("A"));
    model.add(QStringLiteral("B"));
    model.add(QStringLiteral("C"));
    model.select(1);
    model.add(QStringLiteral("x"));
    model.paste(QStringLiteral("p"));
    model.setProperties(0, QStringLiteral("250"), QStringLiteral("slidein(3)"), QString(),
                        QStringLiteral("ding.au"));
    QCOMPARE(model.cutSelected(), std::optional<QString>(QStringLiteral("B")));
    model.deselect();
    model.paste(QStringLiteral("q"));
    QVERIFY(model.removeSelected());
    model.select(model.rowCount() - 1);
    model.add(QStringLiteral("z"));
    model.clearImages();
    // The list is already empty here, so this call takes no step.
    model.clearImages();
    model.replaceAll(AnimationSettings{}, {entry("r1"), entry("r2"), entry("r3")});
    // A load with no rows removes everything and inserts nothing.
    model.replaceAll(AnimationSettings{}, {});
    model.replaceAll(AnimationSettings{}, {entry("s")});
    model.newAnimation();
    QCOMPARE(model.rowCount(), 0);
}

void TestAnimation::modelRowsAndSignals()
{
    Edited model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy selection(&model, &AnimationModel::selectionChanged);
    QSignalSpy modified(&model, &AnimationDocument::modifiedChanged);

    QCOMPARE(model.add(QStringLiteral("A")), 0);
    QCOMPARE(model.add(QStringLiteral("B")), 1);
    QCOMPARE(model.add(QStringLiteral("C")), 2);
    QCOMPARE(inserted.size(), 3);
    // rowsInserted carries the parent, the first row and the last row, so 2 and 2 mean a single
    // row at index 2.
    QCOMPARE(inserted.at(2).at(1).toInt(), 2);
    QCOMPARE(inserted.at(2).at(2).toInt(), 2);
    QCOMPARE(selection.size(), 0);
    // The first change marks the animation modified, once.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.at(0).at(0).toBool(), true);
    QVERIFY(model.isModified());

    model.select(1);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.takeLast().at(0).toInt(), 1);
    model.select(1); // no change, no signal
    QCOMPARE(selection.size(), 0);

    // Adding in front of the selected B keeps B selected at its new index.
    inserted.clear();
    // x goes in at 1, in front of the selected B.
    QCOMPARE(model.add(QStringLiteral("x")), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(model.selection(), 2);
    QCOMPARE(selection.takeLast().at(0).toInt(), 2);
    // Column Frames of row 2 reads B, which confirms that the selection followed B.
    QCOMPARE(model.data(model.index(2, columnNumber(ImageColumn::Frames))).toString(),
             QStringLiteral("B"));

    // Paste with no selection: at the end, then the first row is selected.
    model.deselect();
    // Deselecting emits -1; the second deselect below finds nothing selected and emits nothing.
    QCOMPARE(selection.takeLast().at(0).toInt(), -1);
    model.deselect();
    QCOMPARE(selection.size(), 0);
    inserted.clear();
    // The rows are now A, x, B, C, so p goes to the end at 4.
    QCOMPARE(model.paste(QStringLiteral("p")), 4);
    QCOMPARE(inserted.at(0).at(1).toInt(), 4);
    QCOMPARE(model.selection(), 0);
    QCOMPARE(selection.takeLast().at(0).toInt(), 0);

    // Paste with a selection: in front of it, which stays selected.
    model.select(4);
    selection.clear();
    QCOMPARE(model.paste(QStringLiteral("q")), 4);
    QCOMPARE(model.selection(), 5);
    QCOMPARE(selection.takeLast().at(0).toInt(), 5);
    QCOMPARE(names(model.animation().images()), QStringLiteral("A,x,B,C,q,p"));

    // Selection alone never marks the animation modified.
    model.markSaved();
    // The markSaved() above emits modifiedChanged(false).
    QCOMPARE(modified.takeLast().at(0).toBool(), false);
    modified.clear();
    model.select(0);
    model.deselect();
    QVERIFY(!model.isModified());
    QCOMPARE(modified.size(), 0);
    // A real property change marks the document modified again.
    model.setProperties(0, QStringLiteral("1"), {}, {}, {});
    QCOMPARE(modified.takeLast().at(0).toBool(), true);
}

void TestAnimation::modelCutRemoveClear()
{
    Edited model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // No row is selected, so each add appends, giving A, B, C, D.
    for (const char* name : {"A", "B", "C", "D"})
        model.add(QString::fromLatin1(name));
    model.markSaved();

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy selection(&model, &AnimationModel::selectionChanged);
    QSignalSpy modified(&model, &AnimationDocument::modifiedChanged);

    // With no selection, nothing happens at all.
    QVERIFY(!model.cutSelected().has_value());
    QVERIFY(!model.removeSelected());
    QVERIFY(!model.copySelected().has_value());
    QCOMPARE(removed.size(), 0);
    QCOMPARE(modified.size(), 0);
    QCOMPARE(selection.size(), 0);

    model.select(1);
    selection.clear();
    QCOMPARE(model.copySelected(), std::optional<QString>(QStringLiteral("B")));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.cutSelected(), std::optional<QString>(QStringLiteral("B")));
    QCOMPARE(removed.size(), 1);
    // One row, B at index 1, was removed.
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(removed.at(0).at(2).toInt(), 1);
    QCOMPARE(selection.takeLast().at(0).toInt(), -1);
    QCOMPARE(modified.takeLast().at(0).toBool(), true);
    QCOMPARE(names(model.animation().images()), QStringLiteral("A,C,D"));

    // The rows are now A, C, D, so index 2 is D.
    model.select(2);
    QVERIFY(model.removeSelected());
    QCOMPARE(removed.size(), 2);
    QCOMPARE(removed.at(1).at(1).toInt(), 2);
    QCOMPARE(model.selection(), -1);
    QCOMPARE(names(model.animation().images()), QStringLiteral("A,C"));

    model.select(0);
    selection.clear();
    model.markSaved();
    modified.clear();
    model.clearImages();
    QCOMPARE(model.rowCount(), 0);
    // Clearing A and C emits a single rowsRemoved signal for rows 0 to 1.
    QCOMPARE(removed.size(), 3);
    QCOMPARE(removed.at(2).at(1).toInt(), 0);
    QCOMPARE(removed.at(2).at(2).toInt(), 1);
    QCOMPARE(selection.takeLast().at(0).toInt(), -1);
    QCOMPARE(modified.takeLast().at(0).toBool(), true);

    // Clearing an empty list changes nothing.
    model.markSaved();
    modified.clear();
    model.clearImages();
    QCOMPARE(removed.size(), 3);
    QCOMPARE(modified.size(), 0);
    QCOMPARE(selection.size(), 0);
}

void TestAnimation::modelSettings()
{
    Edited model;
    QSignalSpy settings(&model, &AnimationModel::settingsChanged);
    QSignalSpy modified(&model, &AnimationDocument::modifiedChanged);

    model.setSetting(AnimationModel::Setting::Width, QStringLiteral("320"));
    model.setSetting(AnimationModel::Setting::Height, QStringLiteral("200"));
    model.setSetting(AnimationModel::Setting::FrameDir, QStringLiteral("img"));
    model.setSetting(AnimationModel::Setting::SoundDir, QStringLiteral("snd"));
    model.setSetting(AnimationModel::Setting::Loop, QStringLiteral("3 times"));
    // Each of the five settings emits settingsChanged once, while modifiedChanged fires only for
    // the first change.
    QCOMPARE(settings.size(), 5);
    QCOMPARE(modified.size(), 1);
    QVERIFY(model.settings() ==
            (AnimationSettings{QStringLiteral("320"), QStringLiteral("200"), QStringLiteral("img"),
                               QStringLiteral("snd"), QStringLiteral("3 times")}));
    // The same text again is no change.
    model.markSaved();
    settings.clear();
    modified.clear();
    model.setSetting(AnimationModel::Setting::Width, QStringLiteral("320"));
    model.setSetting(AnimationModel::Setting::Loop, QStringLiteral("3 times"));
    QCOMPARE(settings.size(), 0);
    QCOMPARE(modified.size(), 0);
}

void TestAnimation::modelReplaceAllAndReset()
{
    Edited model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.add(QStringLiteral("A"));
    model.add(QStringLiteral("B"));
    model.select(1);
    model.markSaved();

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy selection(&model, &AnimationModel::selectionChanged);
    QSignalSpy settings(&model, &AnimationModel::settingsChanged);

    const AnimationSettings loaded{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("f"),
                                   QStringLiteral("s"), QStringLiteral("5 times")};
    model.replaceAll(loaded, {entry("x", "10", "Random"), entry("y"), entry("z")});
    QCOMPARE(model.rowCount(), 3);
    // The load emits one removal for the old rows and one insertion for the three new rows, 0 to
    // 2.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    QCOMPARE(selection.takeLast().at(0).toInt(), -1);
    // All five settings arrive at once with one signal.
    QCOMPARE(settings.size(), 1);
    QVERIFY(model.settings() == loaded);
    QCOMPARE(model.data(model.index(0, columnNumber(ImageColumn::Transitions))).toString(),
             QStringLiteral("Random"));

    model.select(2);
    settings.clear();
    // newAnimation() drops the rows and the selection, empties every setting but the loop, and
    // keeps "5 times".
    model.newAnimation();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.selection(), -1);
    QCOMPARE(settings.size(), 1);
    QCOMPARE(model.settings().width, QString());
    QCOMPARE(model.settings().frameDir, QString());
    QCOMPARE(model.settings().loop, QStringLiteral("5 times"));
}

void TestAnimation::modelData()
{
    Edited model;
    QCOMPARE(model.columnCount(), 5);
    // Header texts are compared character for character as the model returns them.
    const char* headers[] = {"Animation Image List:", "Pause:", "Transistion:", "URL:", "Sound:"};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(headers[c]));
    }
    model.add(QStringLiteral("a.gif"));
    model.setProperties(0, QStringLiteral("250"), QStringLiteral("slidein(3)"),
                        QStringLiteral("http://x/"), QStringLiteral("ding.au"));
    const char* values[] = {"a.gif", "250", "slidein(3)", "http://x/", "ding.au"};
    // Each of the five columns returns one field of the row, in the order frame, pause,
    // transition, URL, sound.
    for (int c = 0; c < 5; ++c)
        QCOMPARE(model.data(model.index(0, c)).toString(), QString::fromLatin1(values[c]));
    // A child index has no rows: the model is a flat table.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

// Builds main() with a non-GUI application object; the moc include below is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAnimation)
#include "tst_animation.moc"
