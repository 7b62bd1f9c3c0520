// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imagelistediting.h"
#include "dialogs/imgprops.h"
#include "document/commands/clearimagescommand.h"
#include "documentedits.h"
#include "model/animationmodel.h"
#include "model/transitions.h"
#include "scripteddesktop.h"
#include "uitest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace corvanta;
using corvanta::test::ScriptedDesktop;

namespace {

// The exact text the dialog must hand to the desktop's messages for a bad pause. Each recorded
// message is compared with it whole, so its wording and its \r\n line breaks must match too.
const QString kPauseWarning =
    QStringLiteral("Enter a number greater than -3 for Pauses.\r\n"
                   "Use -1 to pause until user clicks mouse on animation.\r\n"
                   "Use -2 to pause until user moves mouse over animation.");

// The nine kinds Combo3 must list, in this order. nothingClippedOrOverlapping walks the kinds in
// this order, and choosingFromThePopup finds the popup row for "slidein" by its index here, so
// reordering the box breaks both.
const QStringList kKinds{"random",  "expand",  "overwrite", "scroll", "shrink",
                         "shutter", "slidein", "slideout",  "squish"};

// The full direction list that kinds such as slidein and expand fill Combo1 with. Its nine entries
// match the directionCount of 9 in choosingKinds_data; scroll gets only the five edge and random
// entries.
const QStringList kAllDirections{"1-Northwest corner", "2-North edge",       "3-Northeast corner",
                                 "4-East edge",        "5-Southeast corner", "6-South edge",
                                 "7-Southwest corner", "8-West edge",        "r-Random location"};

// Collects a combo box's item texts in order, so a whole list can be checked with one QCOMPARE. A
// box with no items gives an empty list, which matches the `none` rows in opensStoredRow_data.
QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Each private slot is one Qt Test case, and a slot with a _data partner runs once per data row.
// init and cleanup run around every case, so no document, desktop, dialog or page carries over
// from one case to the next.
class TestImgProps : public QObject
{
    Q_OBJECT

private slots:
    // Gives each case a fresh, unchanged document and a fresh scripted desktop. The dialog and
    // page stay empty until makeDialog builds them.
    void init();
    // Tears down in dependency order. The dialog goes first, then the page, whose destruction also
    // ends m_editing because the page was passed to its constructor. The desktop and model that
    // both were built from go last.
    void cleanup();

    // One row per named control: its object name, the class it must inherit, and the text it must
    // show on a row with no properties. An empty caption means the box must open empty.
    void controlsAndCaptions_data();
    void controlsAndCaptions();
    void fixedFrameWithoutDefaultButton();
    void nothingClippedOrOverlapping();
    void focusAndTabOrder();

    void newRowOkStoresDefaults();
    void opensStoredRow_data();
    void opensStoredRow();
    void storedPauseCheckedOnOpening_data();
    void storedPauseCheckedOnOpening();

    void choosingKinds_data();
    void choosingKinds();
    void choosingFromThePopup();
    void typingKindAppliesNothing_data();
    void typingKindAppliesNothing();
    void okThenReopenShowsTheTransition();

    void pauseWarning_data();
    void pauseWarning();
    void checkBox_data();
    void checkBox();
    void browse_data();
    void browse();
    void soundBoxTakesOnlyFileNames_data();
    void soundBoxTakesOnlyFileNames();

    void cancelAndCloseChangeNothing_data();
    void cancelAndCloseChangeNothing();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void rowGoneBeforeOk();
    void textAlternative_data();
    void textAlternative();
    void noRowOpensEmpty();

private:
    // Rows "a.gif", "b.gif", "c.gif"; row 1 gets the given properties.
    void fillModel(const QString& pause = QString(), const QString& transition = QString(),
                   const QString& url = QString(), const QString& sound = QString());
    // Builds the dialog for a row without showing it. storedPauseCheckedOnOpening calls this alone
    // so it can see what the dialog does while loading, before any show.
    void makeDialog(int row);
    // Builds a fresh dialog with makeDialog, shows it, and waits until it is the active window.
    // Calling it again replaces the dialog but keeps the same page and editing object.
    void open(int row);
    // Looks up a child of the current dialog by type and object name through the test helper find.
    // A call made before a dialog exists passes it a null parent.
    template <typename T> T* control(const char* name)
    {
        return corvanta::test::find<T>(m_dialog.get(), QLatin1String(name));
    }
    void chooseKind(const QString& kind);
    void chooseDirection(const QString& label);
    // Reads entry i of the document's image list. It uses at(), so i must be a valid row.
    ImageEntry row(int i) const { return m_model->animation().images().at(i); }

    // The dialog's document: each test starts from an unchanged one.
    std::unique_ptr<AnimationDocument> m_model;
    // Holds the scripted answers the tests queue (file names) and the traces they read back:
    // messages, beeps and open requests.
    std::unique_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<ImgProps> m_dialog;
    // Parent of m_editing. It is created on the first makeDialog of a case and reused by later
    // dialogs in the same case.
    std::unique_ptr<QWidget> m_page;
    // Not owned here; it goes with m_page. It takes the edited row when a dialog is accepted.
    ImageListEditing* m_editing = nullptr;
};

// Only the model and desktop are made here. The page and editing object are built lazily in
// makeDialog, so cases that never open a dialog build none.
void TestImgProps::init()
{
    m_model = std::make_unique<AnimationDocument>();
    m_desktop = std::make_unique<ScriptedDesktop>();
}

void TestImgProps::cleanup()
{
    m_dialog.reset();
    m_page.reset();
    m_editing = nullptr;
    m_desktop.reset();
    m_model.reset();
}

// Builds rows a.gif, b.gif and c.gif, gives row 1 the passed properties, then marks the document
// saved. Rows 0 and 2 and any property left at its default stay empty strings. Because the save
// mark comes last, isModified afterwards shows only what the dialog's OK did.
void TestImgProps::fillModel(const QString& pause, const QString& transition, const QString& url,
                             const QString& sound)
{
    for (const char* name : {"a.gif", "b.gif", "c.gif"})
        corvanta::test::addImage(*m_model, QLatin1String(name));
    corvanta::test::setRowProperties(*m_model, 1, pause, transition, url, sound);
    // Must follow setRowProperties; otherwise the setup itself would count as an unsaved change
    // and every isModified check would be wrong.
    corvanta::test::markSaved(*m_model);
}

// Opens on the given row's entry, or on an empty ImageEntry when the row is out of range. The
// accept handler sends the row number captured here, not the row's current position, so a dialog
// outliving its row still names the old number, as rowGoneBeforeOk relies on.
void TestImgProps::makeDialog(int row)
{
    // With the three rows of fillModel, row -1 or row 3 gives false and the dialog opens on a
    // default entry (noRowOpensEmpty).
    const bool inList = row >= 0 && row < m_model->rowCount();
    m_dialog = std::make_unique<ImgProps>(
        inList ? m_model->animation().images().at(row) : ImageEntry{}, *m_desktop);
    // OK hands the edited row to the image list's editing, as the Animator
    // page does; the row may have gone meanwhile.
    if (!m_page) {
        // Built only once per case so that okThenReopenShowsTheTransition's second dialog writes
        // through the same editing object as the first.
        m_page = std::make_unique<QWidget>();
        m_editing = new ImageListEditing(*m_model, *m_desktop, m_page.get());
    }
    // A new connection is made for each dialog. The old dialog's connection ends when m_dialog
    // replaces and destroys it, so each accept reaches setProperties once. The lambda reads
    // m_dialog->editedRow() at accept time, after the user's edits.
    QObject::connect(m_dialog.get(), &QDialog::accepted, m_editing,
                     [this, row] { m_editing->setProperties(row, m_dialog->editedRow()); });
}

void TestImgProps::open(int row)
{
    makeDialog(row);
    m_dialog->show();
    m_dialog->activateWindow();
    // QVERIFY in a void helper records the failure and returns from the helper only; the calling
    // case continues.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

// Goes through the test helper choose, which these tests treat as a user's choice;
// typingKindAppliesNothing covers typing into the box instead.
void TestImgProps::chooseKind(const QString& kind)
{
    QVERIFY(corvanta::test::choose(control<QComboBox>("Combo3"), kind));
}

// Picks a direction by its list label, e.g. "3-Northeast corner", through the same helper.
void TestImgProps::chooseDirection(const QString& label)
{
    QVERIFY(corvanta::test::choose(control<QComboBox>("Combo1"), label));
}

void TestImgProps::controlsAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");

    // Edit boxes and combos are given an empty caption; the check then requires them to open empty
    // on a row without properties.
    QTest::newRow("Text1") << "Text1"
                           << "QLineEdit"
                           << "";
    QTest::newRow("Check1") << "Check1"
                            << "QCheckBox"
                            << "Pause until user clicks mouse on image";
    QTest::newRow("Combo3") << "Combo3"
                            << "QComboBox"
                            << "";
    QTest::newRow("Label6") << "Label6"
                            << "QLabel"
                            << "Direction:";
    QTest::newRow("Combo1") << "Combo1"
                            << "QComboBox"
                            << "";
    QTest::newRow("Label5") << "Label5"
                            << "QLabel"
                            << "";
    QTest::newRow("Text2") << "Text2"
                           << "QLineEdit"
                           << "";
    QTest::newRow("Text3") << "Text3"
                           << "QLineEdit"
                           << "";
    QTest::newRow("Command3") << "Command3"
                              << "QPushButton"
                              << "&Browse...";
    QTest::newRow("Command1") << "Command1"
                              << "QPushButton"
                              << "&OK";
    QTest::newRow("Command2") << "Command2"
                              << "QPushButton"
                              << "&Cancel";
    QTest::newRow("AltText") << "AltText"
                             << "QLineEdit"
                             << "";
}

// Opens on a row with no properties, so captions come from the dialog itself, not from stored
// values.
void TestImgProps::controlsAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, caption);

    corvanta::test::addImage(*m_model, QStringLiteral("a.gif"));
    open(0);
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Image Properties"));

    auto* widget = m_dialog->findChild<QWidget*>(name);
    QVERIFY(widget);
    // inherits takes the class name as text, so a subclass of the named class also passes.
    QVERIFY(widget->inherits(qPrintable(className)));
    QString text;
    // Reads the visible text by widget type. A combo also has to be editable, because other cases
    // type into the line edit of Combo1 and Combo3.
    if (auto* b = qobject_cast<QAbstractButton*>(widget))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(widget))
        text = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(widget))
        text = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        text = c->currentText();
        QVERIFY(c->isEditable());
    }
    QCOMPARE(text, caption);

    // The frames, top to bottom, and the labels that are not named controls.
    QStringList frames;
    // findChildren gives no on-screen order, so the frames are sorted by their y position before
    // their titles are compared top to bottom.
    QList<QGroupBox*> boxes = m_dialog->findChildren<QGroupBox*>();
    std::sort(boxes.begin(), boxes.end(),
              [](QGroupBox* a, QGroupBox* b) { return a->y() < b->y(); });
    for (QGroupBox* box : boxes)
        frames << box->title();
    QCOMPARE(frames, QStringList({"Pauses", "Transitions", "URL", "Sounds"}));
    // The unnamed labels are checked only by containment, so extra labels or a different order do
    // not fail here.
    QStringList labels;
    for (QLabel* label : m_dialog->findChildren<QLabel*>())
        labels << label->text();
    for (const char* expected :
         {"Pause after image is loaded (ms):", "Default is 100 ms.", "Transition to next image:",
          "Type URL to link this image to:", "Enter sound file to play when image loads:",
          "Describe this picture for people who cannot see it"})
        QVERIFY2(labels.contains(QLatin1String(expected)), expected);

    // The kind list must be present even before anything is chosen.
    QCOMPARE(itemsOf(control<QComboBox>("Combo3")), kKinds);
}

void TestImgProps::fixedFrameWithoutDefaultButton()
{
    corvanta::test::addImage(*m_model, QStringLiteral("a.gif"));
    open(0);

    const Qt::WindowFlags flags = m_dialog->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum size means the user cannot resize the frame.
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QVERIFY(m_dialog->width() >= 470);
    QVERIFY(m_dialog->height() >= 324);

    // No button may be default or autoDefault. Otherwise Enter in a box would press one, which
    // enterAndEscapeDoNothing forbids.
    for (QPushButton* button : m_dialog->findChildren<QPushButton*>()) {
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
    }

    // OK and Cancel stand to the right of the frames.
    int framesRight = 0;
    // Takes the right edge of the widest frame. OK must start beyond it, and Cancel must sit below
    // OK.
    for (QGroupBox* box : m_dialog->findChildren<QGroupBox*>())
        framesRight = std::max(framesRight, box->geometry().right());
    QVERIFY(control<QPushButton>("Command1")->x() > framesRight);
    QVERIFY(control<QPushButton>("Command2")->y() > control<QPushButton>("Command1")->y());
}

// The description and caption change with each kind, so the layout is checked once per kind. The
// dialog's size must not change as kinds are chosen.
void TestImgProps::nothingClippedOrOverlapping()
{
    corvanta::test::addImage(*m_model, QStringLiteral("a.gif"));
    open(0);
    const QSize size = m_dialog->size();

    // Every description must fit, so check the layout after each kind.
    for (const QString& kind : kKinds) {
        chooseKind(kind);
        QCOMPARE(m_dialog->size(), size);
        // Delivers posted layout requests so geometries reflect the new texts before they are
        // measured.
        QApplication::sendPostedEvents();
        for (QWidget* w : m_dialog->findChildren<QWidget*>()) {
            // Skips hidden widgets, separate windows such as popups, and the parts inside a combo
            // box, which lie inside their box rather than beside it.
            if (!w->isVisibleTo(m_dialog.get()) || w->isWindow() ||
                w->parentWidget()->inherits("QComboBox"))
                continue;
            const QString what = w->objectName() + QLatin1Char(' ') + w->metaObject()->className();
            // Each widget must lie wholly inside its parent's rectangle, so no part is clipped.
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(what));
            // A word-wrapped label may be narrower than its size hint, so only its height for the
            // given width is checked. Other labels and all buttons must get at least their full
            // size hint.
            if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
                QVERIFY2(w->height() >= label->heightForWidth(w->width()), qPrintable(what));
            } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(what));
                QVERIFY2(w->height() >= w->sizeHint().height(), qPrintable(what));
            }
            // Compares against direct siblings only. Nested widgets sit inside their parent by
            // nature, so only siblings can overlap. Each pair is checked from both sides.
            for (QWidget* other :
                 w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other == w || !other->isVisibleTo(m_dialog.get()) || other->isWindow())
                    continue;
                QVERIFY2(!w->geometry().intersects(other->geometry()),
                         qPrintable(what + QLatin1String(" overlaps ") + other->objectName() +
                                    QLatin1Char(' ') + other->metaObject()->className()));
            }
        }
    }
}

// Text1 must hold focus on opening. Ten Tabs visit the nine other controls and wrap back to Text1,
// so the expected list ends where it started.
void TestImgProps::focusAndTabOrder()
{
    corvanta::test::addImage(*m_model, QStringLiteral("a.gif"));
    open(0);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Text1"));

    // The kind box's focus may sit in its line edit; name the box then.
    auto focusName = [] {
        QWidget* w = QApplication::focusWidget();
        if (w && w->parentWidget() && w->parentWidget()->inherits("QComboBox"))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusName();
    }
    QCOMPARE(order, QStringList({"Combo3", "Text2", "Text3", "Command1", "Command2", "Command3",
                                 "Combo1", "Check1", "AltText", "Text1"}));
}

// Row 1 has no stored properties, so OK must fill the pause with "100" and leave everything else
// empty. The neighbouring rows must stay untouched, and the edited row becomes the selection.
void TestImgProps::newRowOkStoresDefaults()
{
    fillModel();
    open(1);
    QVERIFY(m_desktop->messages.isEmpty());
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString()); // "http://" replaced
    QVERIFY(control<QComboBox>("Combo1")->isEnabled());
    QVERIFY(!control<QCheckBox>("Check1")->isChecked());

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // ImageEntry's fields run name, pause, transition, URL, sound, the same order as fillModel's
    // parameters.
    QCOMPARE(row(1), (ImageEntry{"b.gif", "100", "", "", ""}));
    QCOMPARE(row(0), (ImageEntry{"a.gif", "", "", "", ""}));
    QCOMPARE(row(2), (ImageEntry{"c.gif", "", "", "", ""}));
    QCOMPARE(m_model->selection(), 1);
    QVERIFY(m_model->isModified());
}

// Each row stores a transition on row 1 and gives what the dialog must show on opening, plus what
// OK must write back when nothing is touched.
void TestImgProps::opensStoredRow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("directionEnabled");
    QTest::addColumn<QStringList>("directions");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("storedOnOk");

    const QStringList none;
    // "slidein(3)" splits into kind "slidein" and direction "3". The box lists all nine directions
    // but shows only the code "3", and OK writes "slidein(3)" back unchanged.
    QTest::newRow("slidein(3)") << "slidein(3)"
                                << "slidein"
                                << "Slide In from:"
                                << "Causes the new image to slide in slowly from a particular "
                                   "direction and cover the existing image."
                                << true << kAllDirections << "3"
                                << "slidein(3)";
    // Scroll offers only the four edges and random, five items in all.
    QTest::newRow("scroll(r)") << "scroll(r)"
                               << "scroll"
                               << "Scroll In from:"
                               << "Causes the new image to slide in slowly from a particular "
                                  "direction pushing the existing picture out of the frame."
                               << true
                               << QStringList({"2-North edge", "4-East edge", "6-South edge",
                                               "8-West edge", "r-Random location"})
                               << "r"
                               << "scroll(r)";
    // A kind without a bracket leaves the direction box disabled, empty and without items.
    QTest::newRow("shutter") << "shutter"
                             << "shutter"
                             << "Direction:"
                             << "Causes the border of the image frame to close over the old image "
                                "completely then open up, revealing the next image."
                             << false << none << ""
                             << "shutter";
    // Random disables the box with no items, yet its text still shows the stored "r".
    QTest::newRow("random(r)") << "random(r)"
                               << "random"
                               << "Direction:"
                               << "This causes the applet to randomly pick a transition." << false
                               << none << "r"
                               << "random(r)";
    // Opening "overwrite" sets only its texts: the direction box stays enabled.
    QTest::newRow("overwrite(4)") << "overwrite(4)"
                                  << "overwrite"
                                  << "Direction:"
                                  << "This is the default transition which simply writes the new "
                                     "image right overtop the old image."
                                  << true << none << "4"
                                  << "overwrite(4)";
    QTest::newRow("overwrite") << "overwrite"
                               << "overwrite"
                               << "Direction:"
                               << "This is the default transition which simply writes the new "
                                  "image right overtop the old image."
                               << true << none << ""
                               << "overwrite";
    // A value from a loaded file that is no kind: shown, nothing applied;
    // OK with nothing changed keeps it.
    QTest::newRow("null") << "null"
                          << "null"
                          << "Direction:"
                          << "" << true << none << ""
                          << "null";
    // Kinds are matched by case: "Slidein" is no kind, so the description stays empty, but the
    // code "2" is still taken from the bracket.
    QTest::newRow("Slidein(2) is no kind") << "Slidein(2)"
                                           << "Slidein"
                                           << "Direction:"
                                           << "" << true << none << "2"
                                           << "Slidein(2)";
    QTest::newRow("empty") << ""
                           << ""
                           << "Direction:"
                           << "" << true << none << ""
                           << "";
}

// Row 1 is stored with pause 250, URL "null" and sound ding.au around the transition under test.
// This tests how the dialog splits what it loads and that OK leaves the whole row as stored.
void TestImgProps::opensStoredRow()
{
    QFETCH(QString, stored);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, description);
    QFETCH(bool, directionEnabled);
    QFETCH(QStringList, directions);
    QFETCH(QString, direction);
    QFETCH(QString, storedOnOk);

    fillModel("250", stored, "null", "ding.au");
    open(1);

    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("250"));
    QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral("null"));
    QCOMPARE(control<QLineEdit>("Text3")->text(), QStringLiteral("ding.au"));
    QCOMPARE(control<QComboBox>("Combo3")->currentText(), kind);
    QCOMPARE(itemsOf(control<QComboBox>("Combo3")), kKinds);
    QCOMPARE(control<QLabel>("Label6")->text(), caption);
    QCOMPARE(control<QLabel>("Label5")->text(), description);
    auto* directionBox = control<QComboBox>("Combo1");
    QCOMPARE(directionBox->isEnabled(), directionEnabled);
    QCOMPARE(itemsOf(directionBox), directions);
    QCOMPARE(directionBox->currentText(), direction);
    // 250 is a valid pause, so opening must show no message.
    QVERIFY(m_desktop->messages.isEmpty());

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1), (ImageEntry{"b.gif", "250", storedOnOk, "null", "ding.au"}));
}

// The rows mark where a stored pause starts to warn: -3 and -2.5 warn, while -2 and -1 do not.
void TestImgProps::storedPauseCheckedOnOpening_data()
{
    QTest::addColumn<QString>("pause");
    QTest::addColumn<bool>("warns");

    QTest::newRow("-3") << "-3" << true;
    QTest::newRow("-2.5") << "-2.5" << true;
    QTest::newRow("-2") << "-2" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("250") << "250" << false;
}

// The warning is checked right after makeDialog, before any show. open then builds a second
// dialog, whose messages are not rechecked. OK keeps the stored pause even when it warned.
void TestImgProps::storedPauseCheckedOnOpening()
{
    QFETCH(QString, pause);
    QFETCH(bool, warns);

    fillModel(pause);
    // The warning comes as the dialog loads, before it shows.
    makeDialog(1);
    QCOMPARE(m_desktop->messages, warns ? QStringList{kPauseWarning} : QStringList{});
    open(1);

    QCOMPARE(control<QLineEdit>("Text1")->text(), pause);
    QVERIFY(control<QLineEdit>("Text1")->isEnabled());
    QVERIFY(!control<QCheckBox>("Check1")->isChecked()); // even for "-1"
    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1).pause, pause);
}

// Each row starts from a stored transition, runs the steps in order, then checks the direction box
// and what OK stores.
void TestImgProps::choosingKinds_data()
{
    QTest::addColumn<QString>("stored");
    // "kind:" entries are chosen from the kind list, "dir:" entries from the
    // direction list, "type:" text is typed into the direction box.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("directionEnabled");
    QTest::addColumn<int>("directionCount");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("storedOnOk");

    QTest::newRow("slidein, northeast")
        << "" << QStringList{"kind:slidein", "dir:3-Northeast corner"} << "Slide In from:" << true
        << 9 << "3-Northeast corner"
        << "slidein(3)";
    // A code typed into the direction box is used as it stands: "5" gives "slidein(5)".
    QTest::newRow("slidein, typed code")
        << "" << QStringList{"kind:slidein", "type:5"} << "Slide In from:" << true << 9 << "5"
        << "slidein(5)";
    // Random empties and disables the box, yet OK still stores the direction "r".
    QTest::newRow("random") << "" << QStringList{"kind:random"} << "Direction:" << false << 0 << ""
                            << "random(r)";
    // Squish offers two directions. With none chosen, OK stores "r": "squish(r)".
    QTest::newRow("squish without direction")
        << "" << QStringList{"kind:squish"} << "Squish to:" << true << 2 << ""
        << "squish(r)";
    QTest::newRow("scroll") << "" << QStringList{"kind:scroll", "dir:r-Random location"}
                            << "Scroll In from:" << true << 5 << "r-Random location"
                            << "scroll(r)";
    // Overwrite disables the box but keeps the direction chosen for the earlier kind. OK stores
    // "overwrite(4)", while "overwrite alone" stores no bracket.
    QTest::newRow("overwrite keeps the direction")
        << "" << QStringList{"kind:slidein", "dir:4-East edge", "kind:overwrite"}
        << "Direction:" << false << 9 << "4-East edge"
        << "overwrite(4)";
    QTest::newRow("overwrite alone")
        << "" << QStringList{"kind:overwrite"} << "Direction:" << false << 0 << ""
        << "overwrite";
    QTest::newRow("shutter empties the direction")
        << "" << QStringList{"kind:expand", "dir:2-North edge", "kind:shutter"}
        << "Direction:" << false << 0 << ""
        << "shutter";
    // Choosing a new kind drops the stored direction "3", so OK falls back to "r".
    QTest::newRow("a new kind empties the direction")
        << "slidein(3)" << QStringList{"kind:slideout"} << "Slide Out to:" << true << 9 << ""
        << "slideout(r)";
    QTest::newRow("random then slidein enables")
        << "random(r)" << QStringList{"kind:slidein"} << "Slide In from:" << true << 9 << ""
        << "slidein(r)";
    // Choosing overwrite over a stored overwrite clears the items and disables the box, but keeps
    // the text "4", which OK stores again.
    QTest::newRow("overwrite from a stored overwrite disables")
        << "overwrite(4)" << QStringList{"kind:overwrite"} << "Direction:" << false << 0 << "4"
        << "overwrite(4)";
    QTest::newRow("expand after a stored overwrite refills")
        << "overwrite(4)" << QStringList{"kind:expand"} << "Expand from:" << true << 9 << ""
        << "expand(r)";
}

// Replays the steps of a data row through the real controls, then checks against lastKind, the
// last kind chosen.
void TestImgProps::choosingKinds()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, caption);
    QFETCH(bool, directionEnabled);
    QFETCH(int, directionCount);
    QFETCH(QString, direction);
    QFETCH(QString, storedOnOk);

    fillModel("", stored);
    open(1);
    QString lastKind;
    for (const QString& step : steps) {
        // Takes what follows the first colon: "dir:3-Northeast corner" gives "3-Northeast corner",
        // and "type:5" gives "5".
        const QString value = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("kind:"))) {
            chooseKind(value);
            lastKind = value;
        } else if (step.startsWith(QLatin1String("dir:"))) {
            chooseDirection(value);
        } else {
            // Typing goes into Combo1's own line edit after clearing it, so the box holds only the
            // typed code.
            QLineEdit* edit = control<QComboBox>("Combo1")->lineEdit();
            edit->clear();
            QTest::keyClicks(edit, value);
        }
    }

    QCOMPARE(control<QComboBox>("Combo3")->currentText(), lastKind);
    QCOMPARE(control<QLabel>("Label6")->text(), caption);
    // The expected description comes from kindSetup for the last kind rather than a copy of its
    // text, so it follows that table.
    QCOMPARE(control<QLabel>("Label5")->text(), kindSetup(lastKind).description);
    auto* directionBox = control<QComboBox>("Combo1");
    QCOMPARE(directionBox->isEnabled(), directionEnabled);
    QCOMPARE(directionBox->count(), directionCount);
    QCOMPARE(directionBox->currentText(), direction);

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1).transition, storedOnOk);
}

void TestImgProps::choosingFromThePopup()
{
    fillModel();
    open(1);
    // A click on the box opens its list; after a moment (a release at once
    // would count as part of the opening click) a click on an item takes it.
    auto* kind = control<QComboBox>("Combo3");
    // comboArrow gives the point to click so the press opens the box's list.
    QTest::mouseClick(kind, Qt::LeftButton, {}, corvanta::test::comboArrow(kind));
    QAbstractItemView* list = kind->view();
    QTRY_VERIFY(list->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The row is found by slidein's index in kKinds, so the popup must list the kinds in that
    // order.
    const QPoint item =
        list->visualRect(list->model()->index(int(kKinds.indexOf(QStringLiteral("slidein"))), 0))
            .center();
    // Moves the pointer onto the item before clicking so the press and release both land on it.
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    QTRY_VERIFY(!list->isVisible());

    QCOMPARE(kind->currentText(), QStringLiteral("slidein"));
    QCOMPARE(control<QLabel>("Label6")->text(), QStringLiteral("Slide In from:"));
    QCOMPARE(itemsOf(control<QComboBox>("Combo1")), kAllDirections);
}

// Each row types a kind over what was stored. The caption, item count and direction stay those of
// the stored kind, and OK stores the typed text with the old direction.
void TestImgProps::typingKindAppliesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("directionCount");
    QTest::addColumn<QString>("storedOnOk");

    // Example: "slidein(3)" overtyped with "shutter" keeps "Slide In from:" and nine directions,
    // and OK stores "shutter(3)".
    QTest::newRow("shutter over slidein(3)") << "slidein(3)"
                                             << "shutter"
                                             << "Slide In from:" << 9 << "shutter(3)";
    QTest::newRow("a prefix is not completed") << "slidein(3)"
                                               << "slide"
                                               << "Slide In from:" << 9 << "slide(3)";
    QTest::newRow("random on a new row") << ""
                                         << "random"
                                         << "Direction:" << 0 << "random(r)";
    // Typed "overwrite" over "scroll(4)" keeps scroll's five directions and stores "overwrite(4)".
    QTest::newRow("overwrite over scroll(4)") << "scroll(4)"
                                              << "overwrite"
                                              << "Scroll In from:" << 5 << "overwrite(4)";
}

// The description and direction are read before typing, so the case can show that typing changed
// neither.
void TestImgProps::typingKindAppliesNothing()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(int, directionCount);
    QFETCH(QString, storedOnOk);

    fillModel("", stored);
    open(1);
    auto* kind = control<QComboBox>("Combo3");
    const QString description = control<QLabel>("Label5")->text();
    const QString direction = control<QComboBox>("Combo1")->currentText();

    // Selecting all first makes the typed text replace the stored kind instead of joining it.
    kind->setFocus();
    kind->lineEdit()->selectAll();
    QTest::keyClicks(kind->lineEdit(), typed);
    QCOMPARE(kind->currentText(), typed); // no completion rewrites the text
    // Enter and leaving the box end the edit; neither counts as a choice.
    QTest::keyClick(kind->lineEdit(), Qt::Key_Return);
    // Tab must move on to Text2, the next control in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Text2"));

    QCOMPARE(control<QLabel>("Label6")->text(), caption);
    QCOMPARE(control<QLabel>("Label5")->text(), description);
    // Even typed "shutter" or "random" leaves the direction box enabled, since typing applies no
    // kind.
    QVERIFY(control<QComboBox>("Combo1")->isEnabled());
    QCOMPARE(control<QComboBox>("Combo1")->count(), directionCount);
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), direction);
    QCOMPARE(kind->count(), kKinds.size()); // Enter added no item

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1).transition, storedOnOk);
}

// OK writes "slidein(3)". The second open builds a new dialog from the stored row, which shows the
// code "3", not its label, with the full nine-entry list.
void TestImgProps::okThenReopenShowsTheTransition()
{
    fillModel();
    open(1);
    QTest::keyClicks(control<QLineEdit>("Text1"), "250");
    chooseKind("slidein");
    chooseDirection("3-Northeast corner");
    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1), (ImageEntry{"b.gif", "250", "slidein(3)", "", ""}));

    open(1);
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("250"));
    QCOMPARE(control<QComboBox>("Combo3")->currentText(), QStringLiteral("slidein"));
    QCOMPARE(control<QLabel>("Label6")->text(), QStringLiteral("Slide In from:"));
    QCOMPARE(itemsOf(control<QComboBox>("Combo1")), kAllDirections);
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("3"));
}

// The check runs after each keystroke, so a count is the number of prefixes that warn. "-35" warns
// twice, at "-3" and at "-35"; "-5" warns once, since "-" alone is not checked as a number.
void TestImgProps::pauseWarning_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("warnings"); // the check runs on every keystroke

    QTest::newRow("-3") << "-3" << 1;
    QTest::newRow("-2") << "-2" << 0;
    QTest::newRow("-1") << "-1" << 0;
    QTest::newRow("-5") << "-5" << 1;
    QTest::newRow("-35") << "-35" << 2;
    QTest::newRow("- 5") << "- 5" << 1;
    QTest::newRow("-2.5") << "-2.5" << 1;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("-") << "-" << 0;
}

// The typed text stays in the box even after a warning, and OK stores it unchanged.
void TestImgProps::pauseWarning()
{
    QFETCH(QString, typed);
    QFETCH(int, warnings);

    fillModel();
    open(1);
    QTest::keyClicks(control<QLineEdit>("Text1"), typed);
    QCOMPARE(m_desktop->messages.size(), warnings);
    for (const QString& message : qAsConst(m_desktop->messages))
        QCOMPARE(message, kPauseWarning);
    QCOMPARE(control<QLineEdit>("Text1")->text(), typed);

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1).pause, typed);
}

// Ticking writes "-1" into Text1 and disables it. Unticking empties and enables it, and OK then
// stores the default "100", as for a new row.
void TestImgProps::checkBox_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("storedOnOk");

    QTest::newRow("ticked") << "250" << 1 << "-1" << false << "-1";
    QTest::newRow("ticked and unticked") << "250" << 2 << "" << true << "100";
    // Three clicks from an empty pause end ticked, so the result depends only on how many clicks
    // there were.
    QTest::newRow("ticked twice over") << "" << 3 << "-1" << false << "-1";
}

void TestImgProps::checkBox()
{
    QFETCH(QString, stored);
    QFETCH(int, clicks);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, storedOnOk);

    fillModel(stored);
    open(1);
    auto* check = control<QCheckBox>("Check1");
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    // An odd number of clicks must leave the box ticked.
    QCOMPARE(check->isChecked(), clicks % 2 == 1);
    QCOMPARE(control<QLineEdit>("Text1")->text(), text);
    QCOMPARE(control<QLineEdit>("Text1")->isEnabled(), enabled);
    // A "-1" set by the check box must raise no pause warning.
    QVERIFY(m_desktop->messages.isEmpty());

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1).pause, storedOnOk);
}

// The queued file name for the open request. An empty optional is a cancelled file dialog, which
// must keep the old sound.
void TestImgProps::browse_data()
{
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<QString>("sound");

    // The chosen file is reduced to its name without folders and lower-cased: "/media/CD/BEEP.Wav"
    // gives "beep.wav".
    QTest::newRow("lower case, no folder")
        << std::optional<QString>("/home/ann/Sounds/Chime.AU") << "chime.au";
    QTest::newRow("any file") << std::optional<QString>("/media/CD/BEEP.Wav") << "beep.wav";
    QTest::newRow("cancelled") << std::optional<QString>() << "old.au";
}

// The answer is queued before Browse is clicked, since the desktop hands out answers in queue
// order.
void TestImgProps::browse()
{
    QFETCH(std::optional<QString>, chosen);
    QFETCH(QString, sound);

    fillModel("", "", "", "old.au");
    open(1);
    m_desktop->fileNames.enqueue(chosen);
    QVERIFY(corvanta::test::click(m_dialog.get(), "Command3"));

    // Exactly one open request must be made. Its title, filter and selected filter are checked as
    // sent.
    QCOMPARE(m_desktop->openRequests.size(), 1);
    const Desktop::FileRequest request = m_desktop->openRequests.first();
    QCOMPARE(request.title, QStringLiteral("Browse..."));
    // The filter is written as description and pattern pairs split by '|'. selectedFilter 1 picks
    // one of those pairs.
    QCOMPARE(request.filter, QStringLiteral("All Files (*.*)|*.*|AU Files (*.au)|*.au"));
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(control<QLineEdit>("Text3")->text(), sound);
    // Browse must leave the dialog open whether a file was chosen or not.
    QVERIFY(m_dialog->isVisible());

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    QCOMPARE(row(1).sound, sound);
}

// The limit lies between 4,096 and 4,097 characters. A line break refuses the text whether pasted
// or dropped.
void TestImgProps::soundBoxTakesOnlyFileNames_data()
{
    QTest::addColumn<QString>("how"); // "paste", "drop", or "paste" then one letter "typed"
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");

    QTest::newRow("a name pasted") << "paste"
                                   << "ding.au" << true;
    QTest::newRow("4,096 bytes pasted") << "paste" << QString(4096, u's') << true;
    QTest::newRow("4,097 bytes pasted") << "paste" << QString(4097, u's') << false;
    QTest::newRow("two lines pasted") << "paste"
                                      << "a.au\nb.au" << false;
    QTest::newRow("20,000,000 characters pasted") << "paste" << QString(20'000'000, u's') << false;
    QTest::newRow("a name dropped") << "drop"
                                    << "ding.au" << true;
    QTest::newRow("two lines dropped") << "drop"
                                       << "a.au\r\nb.au" << false;
    // 4,096 characters are pasted and taken first; the one extra letter typed after them must beep
    // and be refused.
    QTest::newRow("a letter typed past 4,096 bytes") << "typed" << QString(4096, u's') << false;
}

// The sound box is a file name: what is pasted, dropped or typed there goes
// in only when a paste into the image list would take it; anything else
// beeps and leaves the box, and the row after OK, as they were.
void TestImgProps::soundBoxTakesOnlyFileNames()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(bool, taken);

    fillModel("", "", "", "old.au");
    open(1);
    auto* box = control<QLineEdit>("Text3");
    box->setFocus();
    box->selectAll();
    // The drop path sends enter, move and drop events straight to the box. The enter must be
    // accepted, or the box would never receive the drop.
    if (how == u"drop") {
        QMimeData data;
        data.setText(text);
        const QPoint at = box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
    } else {
        // Pasting goes through the system clipboard and the platform's Paste shortcut, the same
        // way a user's paste would.
        QApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
    }
    // A refusal leaves the stored "old.au". The typed and dropped paths override this below.
    QString expected = taken ? text : QStringLiteral("old.au");
    if (how == u"typed") {
        QCOMPARE(box->text(), text);
        QCOMPARE(m_desktop->beeps, 0);
        QTest::keyClick(box, Qt::Key_X);
        // After the extra letter, the box must still hold exactly the pasted 4,096 characters.
        expected = text;
    } else if (how == u"drop" && taken) {
        // A drop goes in where it lands, beside the old text.
        expected = box->text();
        QVERIFY2(expected.contains(text), qPrintable(expected));
    }
    QCOMPARE(box->text(), expected);
    // Each refused text beeps exactly once, and taken text never beeps.
    QCOMPARE(m_desktop->beeps, taken ? 0 : 1);

    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));
    // OK stores whatever the box holds, so a refused text never reaches the row.
    QCOMPARE(row(1).sound, expected);
}

void TestImgProps::cancelAndCloseChangeNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

// Edits three fields, then leaves by Cancel or by closing. The row must stay as before, nothing
// becomes selected, and the document stays unmodified, unlike OK, which selects the row.
void TestImgProps::cancelAndCloseChangeNothing()
{
    QFETCH(bool, closeBox);

    fillModel("250", "slidein(3)", "http://x.org", "a.au");
    const ImageEntry before = row(1);
    open(1);
    QTest::keyClicks(control<QLineEdit>("Text1"), "0");
    chooseKind("shutter");
    QTest::keyClicks(control<QLineEdit>("Text2"), "/y");
    // close() returning true means the dialog accepted closing. It must then report Rejected like
    // Cancel.
    if (closeBox)
        QVERIFY(m_dialog->close());
    else
        QVERIFY(corvanta::test::click(m_dialog.get(), "Command2"));

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(row(1), before);
    QCOMPARE(m_model->selection(), -1);
    QVERIFY(!m_model->isModified());
}

// A null typed string means the box is left untouched. An empty one means select all and press
// Delete.
void TestImgProps::textAlternative_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // after selecting all of the box
    QTest::addColumn<QString>("expected");

    QTest::newRow("typed into an empty box") << ""
                                             << "A red kite"
                                             << "A red kite";
    QTest::newRow("replaced") << "old"
                              << "new \"words\" | 100%"
                              << "new \"words\" | 100%";
    QTest::newRow("emptied: decorative") << "A kite"
                                         << ""
                                         << "";
    // QString() is null, not empty, so this row leaves the box alone and OK must keep "A kite".
    QTest::newRow("kept when untouched") << "A kite" << QString() << "A kite";
}

// The description box shows the row's text alternative; OK stores what was
// typed, the other properties as they were, and Undo-able as one step.
void TestImgProps::textAlternative()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    fillModel("250", "slidein(3)", "http://x.org", "a.au");
    // Sets the text alternative through an undoable command, then marks the stack clean, so the
    // document counts as saved before the dialog opens.
    ImageEntry withAlt = row(1);
    withAlt.alt = stored;
    m_model->push(new corvanta::SetPropertiesCommand(*m_model, 1, withAlt));
    m_model->undoStack()->setClean();
    open(1);
    auto* box = control<QLineEdit>("AltText");
    QCOMPARE(box->text(), stored);
    if (!typed.isNull()) {
        box->setFocus();
        // Ctrl+A selects the whole box so typing or Delete replaces it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, typed);
    }
    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));

    ImageEntry after = withAlt;
    after.alt = expected;
    QCOMPARE(row(1), after);
    // The document is expected to change only when the text alternative did. OK with an identical
    // row must leave it unmodified.
    QCOMPARE(m_model->isModified(), expected != stored);
}

void TestImgProps::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("pause box") << "Text1";
    QTest::newRow("kind box") << "Combo3";
    QTest::newRow("OK") << "Command1";
    QTest::newRow("Cancel") << "Command2";
}

// Presses Return, Enter and Escape with focus on each control in turn. QDialog's default Escape
// handling would close the dialog, so this requires the dialog to stay open and the row and
// document to stay unchanged.
void TestImgProps::enterAndEscapeDoNothing()
{
    QFETCH(QString, focus);

    fillModel("250");
    open(1);
    control<QWidget>(qPrintable(focus))->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(QApplication::focusWidget(), key);

    QVERIFY(m_dialog->isVisible());
    QCOMPARE(row(1), (ImageEntry{"b.gif", "250", "", "", ""}));
    QVERIFY(!m_model->isModified());
}

// The dialog is opened on row 2. The list is then cleared, given one new image and marked saved,
// so OK arrives for a row that no longer exists. It must change nothing and select nothing.
void TestImgProps::rowGoneBeforeOk()
{
    fillModel("250");
    open(2);
    m_model->push(new ClearImagesCommand(*m_model));
    corvanta::test::addImage(*m_model, QStringLiteral("x.gif"));
    // Marking saved here lets the isModified check below show whether OK touched the document.
    corvanta::test::markSaved(*m_model);
    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(row(0), (ImageEntry{"x.gif", "", "", "", ""}));
    QCOMPARE(m_model->selection(), -1);
    QVERIFY(!m_model->isModified());
}

// Row -1 opens a default entry with every box empty. OK after choosing a kind must not write into
// any existing row or mark the document.
void TestImgProps::noRowOpensEmpty()
{
    fillModel("250", "slidein(3)", "u", "s");
    open(-1);
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(control<QComboBox>("Combo3")->currentText(), QString());
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString());
    QCOMPARE(control<QLineEdit>("Text3")->text(), QString());
    chooseKind("random");
    QVERIFY(corvanta::test::click(m_dialog.get(), "Command1"));

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(row(1), (ImageEntry{"b.gif", "250", "slidein(3)", "u", "s"}));
    QCOMPARE(m_model->selection(), -1);
    QVERIFY(!m_model->isModified());
}

// Expands to a main() that creates the application and runs each private slot as a test.
QTEST_MAIN(TestImgProps)
#include "tst_imgprops.moc"
