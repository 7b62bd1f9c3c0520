// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "documentedits.h"
#include "recordfile/recordfile.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "values/values.h"
#include "window/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace corvanta;
using corvanta::test::answerModal;
using corvanta::test::ScriptedDesktop;
using Answer = corvanta::Desktop::Answer;

namespace {

// Title the window gives its save questions; questions() leaves it out, so a question with this
// title compares as bare text.
const QString kCaption = QStringLiteral("Halvent Corvanta");
// Filters the Save dialog should receive, as label and pattern pairs joined by '|'. The load
// filter differs only in the label of its second pair.
const QString kSaveFilter = QStringLiteral("All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva");
const QString kLoadFilter = QStringLiteral("All Files (*.*)|*.*|Vessany Animation (*.kva)|*.kva");
// Reported after a Save that passed its checks. The snippet is copied and this message shown even
// when no file is then written, as saveCancelledInDialog expects.
const QString kClipboardMessage =
    QStringLiteral("A copy of the applet HTML code has been copied to the Windows Clipboard.   "
                   "Paste it into any HTML document.");
// The three save-first questions, one for each command that would drop unsaved work: Exit or the
// close box, New, and Load.
const QString kAskExit = QStringLiteral("Do you want to save this animation before exiting?");
const QString kAskNew =
    QStringLiteral("Do you want to save this animation before starting a new one?");
const QString kAskLoad =
    QStringLiteral("Do you want to save this animation before loading another one?");

// Reads a whole file. A file that can't be opened gives an empty array, so a missing file never
// matches non-empty expected bytes.
QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only when the file opened and every byte was written. failedSave uses it to plant a file
// whose bytes must survive a failed save.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Drives the main window through a scripted desktop. Each test queues answers and file names
// before a click. It then compares the questions, messages, file requests and clipboard writes
// that the desktop recorded.
class TestAnimationFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void untouchedAnimationClosesWithoutQuestion();
    void saveStopsAtChecks_data();
    void saveStopsAtChecks();
    void saveCancelledInDialog();
    void saveThenChangeAsksAgain();
    void failedSave_data();
    void failedSave();
    void loadCancelChangesNothing();
    void loadAsksFirst_data();
    void loadAsksFirst();
    void loadReplacesAnimation();
    void newAnimation_data();
    void newAnimation();
    void exitAndCloseBox_data();
    void exitAndCloseBox();
    void emptyListSavedByNewLoadsAsOneEmptyRow();
    void typicalAnimation();
    void loopBoxKeepsWhatIsTyped_data();
    void loopBoxKeepsWhatIsTyped();

private:
    // Finds a widget of the main window by its object name.
    template <typename T> T* child(const char* name)
    {
        return test::find<T>(m_window.get(), QLatin1String(name));
    }
    // Two rows and the four boxes filled, as typed: unsaved changes.
    void fillAnimation();
    // Saves the animation to a file of its own, leaving it with no unsaved
    // changes, as Save does for the user.
    void markSaved();
    // The frame name of each row of the document, in list order.
    QStringList frames() const;
    // Text of each question asked, in order. A question whose title differs from kCaption gets a
    // '(title ...)' prefix, so a wrong title fails the comparison instead of passing.
    QStringList questions() const;

    // One folder for the whole run. cleanup() empties it after each test, so file-existence checks
    // start from nothing.
    QTemporaryDir m_dir;
    // Declared before m_window and reset after it in cleanup(), so the window never outlives the
    // desktop it was built on.
    std::unique_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<VizuZedoDizid> m_window;
};

void TestAnimationFiles::initTestCase()
{
    // Every test writes into this folder, so stop at once if it couldn't be created.
    QVERIFY(m_dir.isValid());
    // Exit and the close box hide the only window. Without this, Qt would quit the application in
    // the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestAnimationFiles::init()
{
    // A fresh desktop and window for each test, so queued answers, recorded requests and unsaved
    // state never carry over between tests or data rows.
    m_desktop = std::make_unique<ScriptedDesktop>();
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    m_window->show();
    // Input reaches only an exposed window, so fail here rather than at a later click.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(test::waitForFolders(m_window.get()));
}

void TestAnimationFiles::cleanup()
{
    // Window first, then desktop. Files are removed one by one because the folder itself must stay
    // for the following tests.
    m_window.reset();
    m_desktop.reset();
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
}

void TestAnimationFiles::fillAnimation()
{
    AnimationDocument& model = m_window->document();
    corvanta::test::addImage(model, QStringLiteral("a.gif"));
    corvanta::test::addImage(model, QStringLiteral("b.gif"));
    QVERIFY(test::type(m_window.get(), "Text1", QStringLiteral("images")));
    QVERIFY(test::type(m_window.get(), "Text14", QStringLiteral("sounds")));
    QVERIFY(test::type(m_window.get(), "Text20", QStringLiteral("320")));
    QVERIFY(test::type(m_window.get(), "Text21", QStringLiteral("200")));
    // Typing alone must have marked the document modified. Tests that answer the save-first
    // questions depend on this.
    QVERIFY(model.isModified());
}

void TestAnimationFiles::markSaved()
{
    // Saves straight through the document to a fixed name in the temporary folder. The isModified
    // check proves the save cleared the unsaved state.
    QVERIFY(m_window->document().save(m_dir.filePath(QStringLiteral("saved-before.kva"))));
    QVERIFY(!m_window->document().isModified());
}

QStringList TestAnimationFiles::frames() const
{
    QStringList names;
    for (const ImageEntry& row : m_window->document().animation().images())
        names << row.frame;
    return names;
}

QStringList TestAnimationFiles::questions() const
{
    QStringList asked;
    for (const ScriptedDesktop::Question& q : m_desktop->questions) {
        if (q.title != kCaption)
            asked << QStringLiteral("(title %1) ").arg(q.title) + q.text;
        else
            asked << q.text;
    }
    return asked;
}

void TestAnimationFiles::untouchedAnimationClosesWithoutQuestion()
{
    // Save with an empty list stops at its message and saves nothing, but
    // nothing was changed either.
    QVERIFY(test::click(m_window.get(), "Command8"));
    // The empty-list check ends Save before any file dialog: one message, no clipboard write and
    // no save request.
    QCOMPARE(m_desktop->messages,
             QStringList{"You must enter an image into the Animation Image List."});
    QCOMPARE(m_desktop->clipboardWrites, 0);
    QVERIFY(m_desktop->saveRequests.isEmpty());

    // Command2 is Exit. The failed Save changed nothing, so the window closes without the save
    // question.
    QVERIFY(test::click(m_window.get(), "Command2"));
    QVERIFY(m_desktop->questions.isEmpty());
    QVERIFY(!m_window->isVisible());
}

// An empty list with both sizes filled gives the list message. With a row present, a missing
// width, height or both gives the same size message.
void TestAnimationFiles::saveStopsAtChecks_data()
{
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("expected");

    const QString noRows = QStringLiteral("You must enter an image into the Animation Image List.");
    const QString noSize =
        QStringLiteral("Applet width and height properties are required.  Please enter them.");
    QTest::newRow("no rows") << false << "320"
                             << "200" << noRows;
    QTest::newRow("no height") << true << "320"
                               << "" << noSize;
    QTest::newRow("no width") << true << ""
                              << "200" << noSize;
    QTest::newRow("neither") << true << ""
                             << "" << noSize;
}

void TestAnimationFiles::saveStopsAtChecks()
{
    QFETCH(bool, rows);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, expected);

    // Rows are added through the document rather than the file list, so only the boxes need
    // typing.
    if (rows)
        corvanta::test::addImage(m_window->document(), QStringLiteral("a.gif"));
    QVERIFY(test::type(m_window.get(), "Text20", width));
    QVERIFY(test::type(m_window.get(), "Text21", height));
    // With this typing, every data row has unsaved changes, so Exit must ask afterwards.
    QVERIFY(test::type(m_window.get(), "Text1", QStringLiteral("images")));
    // A marker in the clipboard: if it is still there afterwards, a failed check wrote no snippet.
    m_desktop->clipboard = QStringLiteral("kept");

    QVERIFY(test::click(m_window.get(), "Command8"));
    QCOMPARE(m_desktop->messages, QStringList{expected});
    QCOMPARE(m_desktop->clipboard, QStringLiteral("kept"));
    QVERIFY(m_desktop->saveRequests.isEmpty());

    // Nothing was saved, so Exit asks; Cancel keeps the window.
    m_desktop->answers.enqueue(Answer::Cancel);
    QVERIFY(test::click(m_window.get(), "Command2"));
    QCOMPARE(questions(), QStringList{kAskExit});
    QVERIFY(m_window->isVisible());
}

void TestAnimationFiles::saveCancelledInDialog()
{
    fillAnimation();
    // The snippet and the clipboard message come before the file dialog, so both are expected even
    // though no file is written.
    QVERIFY(test::click(m_window.get(), "Command8"));

    // Every box of fillAnimation() in its place.
    QCOMPARE(m_desktop->clipboard,
             QStringLiteral("<APPLET CODE=AnimatePLUS25 WIDTH=320 HEIGHT=200>\r\n"
                            "<PARAM NAME=COPYRIGHT VALUE=\"AnimatePLUS applet HTML written by "
                            "Corvanta\">\r\n"
                            "<PARAM NAME=DOCUMENTATION VALUE=\"Documentation found at: "
                            "http://www.example.com/corvanta/animateplus/\">\r\n"
                            "<PARAM NAME=SOUNDACTIVATIONS VALUE=\"auto\">\r\n"
                            "<PARAM NAME=FRAMEDIR VALUE=\"images\">\r\n"
                            "<PARAM NAME=FRAMES VALUE=\"a.gif|b.gif\">\r\n"
                            "<PARAM NAME=PAUSES VALUE=\"100|100\">\r\n"
                            "<PARAM NAME=SOUNDDIR VALUE=\"sounds\">\r\n"
                            "<PARAM NAME=SOUNDS VALUE=\"null|null\">\r\n"
                            "<PARAM NAME=TRANSITIONS VALUE=\"null|null\">\r\n"
                            "<PARAM NAME=URLS VALUE=\"null|null\">\r\n"
                            "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
                            "</APPLET>\r\n"));
    QCOMPARE(m_desktop->messages, QStringList{kClipboardMessage});
    // Exactly one dialog: the save filter, its second entry selected, and no starting name,
    // because the animation has no file yet.
    QCOMPARE(m_desktop->saveRequests.size(), 1);
    const Desktop::FileRequest request = m_desktop->saveRequests.constFirst();
    QCOMPARE(request.filter, kSaveFilter);
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(request.initialName, QString());
    // Nothing on disk and still modified: a save that ends in the dialog keeps the unsaved state.
    QVERIFY(QDir(m_dir.path()).isEmpty());
    QVERIFY(m_window->document().isModified());
}

void TestAnimationFiles::saveThenChangeAsksAgain()
{
    fillAnimation();
    // Queued before the click. The scripted dialog hands this path to the save, which must write
    // it and clear the modified state.
    const QString path = m_dir.filePath("first.kva");
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), "Command8"));
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!m_window->document().isModified());

    // Any change after the save is unsaved again: a setting...
    QVERIFY(test::type(m_window.get(), "Text21", QStringLiteral("201")));
    // Cancel on the exit question keeps the window open, which also shows the question was asked.
    m_desktop->answers.enqueue(Answer::Cancel);
    QVERIFY(test::click(m_window.get(), "Command2"));
    QCOMPARE(questions(), QStringList{kAskExit});
    QVERIFY(m_window->isVisible());

    // ...and a row.
    m_desktop->fileNames.enqueue(path);
    // Saved again to the same path, so the row removal below is the only change.
    QVERIFY(test::click(m_window.get(), "Command8"));
    QVERIFY(!m_window->document().isModified());
    // A click on the first row selects it. After SSCommand4 only b.gif remains.
    auto* names = child<QListView>("List1");
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualRect(names->model()->index(0, 0)).center());
    QVERIFY(test::click(m_window.get(), "SSCommand4"));
    QCOMPARE(frames(), QStringList{"b.gif"});
    QVERIFY(m_window->document().isModified());
}

void TestAnimationFiles::failedSave_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("unstorable");

    // Three commands that can save: Save directly, and New and Exit after a Yes. Each is paired
    // with two failures: a path inside a missing folder, and a URL holding a double quote.
    for (const char* command : {"Command8", "Command17", "Command2"}) {
        QTest::addRow("%s, folder missing", command) << command << false;
        QTest::addRow("%s, quote in a URL", command) << command << true;
    }
}

void TestAnimationFiles::failedSave()
{
    QFETCH(QString, command);
    QFETCH(bool, unstorable);

    fillAnimation();
    AnimationDocument& model = m_window->document();
    QString path = m_dir.filePath("no-such-folder/a.kva");
    // Record fields are written between double quotes, and this row expects a URL holding one to
    // fail the save. The target already exists with known bytes, so the test can show it was left
    // untouched.
    if (unstorable) {
        corvanta::test::setRowProperties(model, 0, {}, {}, QStringLiteral("say \"hi\""), {});
        path = m_dir.filePath("previous.kva");
        QVERIFY(writeBytes(path, "previous\r\n"));
    }
    const AnimationSettings settingsBefore = model.settings();
    const QStringList framesBefore = frames();

    // Save asks nothing. New and Exit ask first, and Yes sends them into the same save.
    if (command != "Command8")
        m_desktop->answers.enqueue(Answer::Yes);
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), qPrintable(command)));

    // The last message is the failure report. Its prefix ('The animation was not saved.' plus two
    // CRLF pairs) is 32 characters, so size > 32 proves a reason follows.
    QVERIFY(!m_desktop->messages.isEmpty());
    const QString report = m_desktop->messages.constLast();
    QVERIFY2(report.startsWith(QStringLiteral("The animation was not saved.\r\n\r\n")),
             qPrintable(report));
    QVERIFY(report.size() > 32);
    // A failed save keeps the unsaved state and leaves any existing file as it was.
    QVERIFY(model.isModified());
    if (unstorable)
        QCOMPARE(contents(path), QByteArray("previous\r\n"));
    else
        QVERIFY(!QFileInfo::exists(path));
    // The command stops: New clears nothing, Exit keeps the window.
    QCOMPARE(frames(), framesBefore);
    QCOMPARE(model.settings(), settingsBefore);
    QVERIFY(m_window->isVisible());
}

void TestAnimationFiles::loadCancelChangesNothing()
{
    fillAnimation();
    // Saved first, so Load asks no question and goes straight to the open dialog.
    markSaved();
    const AnimationSettings before = m_window->document().settings();

    // Command4 is Load. No file name is queued, and the checks below expect the rows, settings and
    // boxes unchanged.
    QVERIFY(test::click(m_window.get(), "Command4"));
    QVERIFY(m_desktop->questions.isEmpty());
    // One open request: the load filter, its second entry selected, and no starting name.
    QCOMPARE(m_desktop->openRequests.size(), 1);
    const Desktop::FileRequest request = m_desktop->openRequests.constFirst();
    QCOMPARE(request.filter, kLoadFilter);
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(request.initialName, QString());

    QCOMPARE(frames(), (QStringList{"a.gif", "b.gif"}));
    QCOMPARE(m_window->document().settings(), before);
    QCOMPARE(child<QLineEdit>("Text20")->text(), QStringLiteral("320"));
}

// Each row gives the answer to the load question and the file names for the dialogs that follow,
// in order; nullopt is a dialog that returns nothing. It also gives the number of open dialogs and
// whether saved.kva is written. Yes with a cancelled save stops before any open dialog.
void TestAnimationFiles::loadAsksFirst_data()
{
    QTest::addColumn<QVector<Answer>>("answers");
    QTest::addColumn<QVector<std::optional<QString>>>("files");
    QTest::addColumn<int>("openRequests");
    QTest::addColumn<bool>("saved");

    using Files = QVector<std::optional<QString>>;
    QTest::newRow("cancel") << QVector<Answer>{Answer::Cancel} << Files{} << 0 << false;
    QTest::newRow("no, then cancel the file")
        << QVector<Answer>{Answer::No} << Files{std::nullopt} << 1 << false;
    QTest::newRow("yes, then cancel the save")
        << QVector<Answer>{Answer::Yes} << Files{std::nullopt} << 0 << false;
    QTest::newRow("yes, save, then cancel the file")
        << QVector<Answer>{Answer::Yes} << Files{QStringLiteral("saved.kva"), std::nullopt} << 1
        << true;
}

void TestAnimationFiles::loadAsksFirst()
{
    QFETCH(QVector<Answer>, answers);
    QFETCH(QVector<std::optional<QString>>, files);
    QFETCH(int, openRequests);
    QFETCH(bool, saved);

    fillAnimation();
    for (Answer answer : answers)
        m_desktop->answers.enqueue(answer);
    for (const std::optional<QString>& file : files)
        m_desktop->fileNames.enqueue(file ? std::optional<QString>(m_dir.filePath(*file)) : file);

    QVERIFY(test::click(m_window.get(), "Command4"));
    QCOMPARE(questions(), QStringList{kAskLoad});
    QCOMPARE(m_desktop->openRequests.size(), openRequests);
    // A save dialog raised from the load question is expected to carry kLoadFilter.
    if (!m_desktop->saveRequests.isEmpty())
        QCOMPARE(m_desktop->saveRequests.constFirst().filter, kLoadFilter);
    QCOMPARE(QFileInfo::exists(m_dir.filePath("saved.kva")), saved);
    // No file was chosen: the animation is as it was.
    QCOMPARE(frames(), (QStringList{"a.gif", "b.gif"}));
    QCOMPARE(m_window->document().settings().frameDir, QStringLiteral("images"));
    // Only the row that saved clears the modified state. In the others the unsaved work is still
    // there.
    QCOMPARE(m_window->document().isModified(), !saved);
}

void TestAnimationFiles::loadReplacesAnimation()
{
    // Settings in the order width, height, frame folder, sound folder and loop, then two rows; the
    // second row has only a frame name. The height of 0 makes the load go through the height
    // check, which reports the message expected below.
    const Animation stored({QStringLiteral("320"), QStringLiteral("0"), QStringLiteral("img/"),
                            QStringLiteral("snd/"), QStringLiteral("3 times")},
                           {{QStringLiteral("x.gif"),
                             QStringLiteral("250"),
                             QStringLiteral("slidein(3)"),
                             {},
                             QStringLiteral("ding.au")},
                            {QStringLiteral("y.jpg"), {}, {}, {}, {}}});
    const QString path = m_dir.filePath("stored.kva");
    // Written with writeAnimationRecord and read back by Load below.
    QVERIFY(writeAnimationRecord(path, stored));

    corvanta::test::addImage(m_window->document(), QStringLiteral("old.gif"));
    // A different, saved animation is on screen first, so Load asks nothing and the replacement is
    // visible.
    markSaved();
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), "Command4"));

    QCOMPARE(frames(), (QStringList{"x.gif", "y.jpg"}));
    const ImageEntry first = m_window->document().animation().images().constFirst();
    QCOMPARE(first.pause, QStringLiteral("250"));
    QCOMPARE(first.transition, QStringLiteral("slidein(3)"));
    // The row's one empty field reads back as 'null'.
    QCOMPARE(first.url, QStringLiteral("null"));
    QCOMPARE(first.sound, QStringLiteral("ding.au"));
    QCOMPARE(child<QLineEdit>("Text20")->text(), QStringLiteral("320"));
    QCOMPARE(child<QLineEdit>("Text21")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>("Text1")->text(), QStringLiteral("img/"));
    QCOMPARE(child<QLineEdit>("Text14")->text(), QStringLiteral("snd/"));
    QCOMPARE(child<QComboBox>("Combo3")->currentText(), QStringLiteral("3 times"));
    // The stored height goes through its box and its check.
    QCOMPARE(m_desktop->messages, QStringList{"Enter a positive number for Applet Height."});
    // Both loaded rows appear in List3 as well as in the document.
    QCOMPARE(m_window->findChild<QListView*>("List3")->model()->rowCount(), 2);

    // What was just loaded is not unsaved work.
    QVERIFY(!m_window->document().isModified());
    QVERIFY(test::click(m_window.get(), "Command2"));
    QVERIFY(m_desktop->questions.isEmpty());
    QVERIFY(!m_window->isVisible());
}

void TestAnimationFiles::newAnimation_data()
{
    QTest::addColumn<bool>("touched");
    QTest::addColumn<QVector<Answer>>("answers");
    QTest::addColumn<QVector<std::optional<QString>>>("files");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved");

    using Files = QVector<std::optional<QString>>;
    // Columns: whether there is unsaved work, the answers, the dialog file names, whether New
    // clears the animation, and whether new.kva is written. Cancel, or Yes followed by a dialog
    // that returns nothing, stops New and keeps everything.
    QTest::newRow("no") << true << QVector<Answer>{Answer::No} << Files{} << true << false;
    QTest::newRow("cancel") << true << QVector<Answer>{Answer::Cancel} << Files{} << false << false;
    QTest::newRow("yes, then cancel the file")
        << true << QVector<Answer>{Answer::Yes} << Files{std::nullopt} << false << false;
    QTest::newRow("yes, saved") << true << QVector<Answer>{Answer::Yes}
                                << Files{QStringLiteral("new.kva")} << true << true;
    QTest::newRow("nothing unsaved") << false << QVector<Answer>{} << Files{} << true << false;
}

void TestAnimationFiles::newAnimation()
{
    QFETCH(bool, touched);
    QFETCH(QVector<Answer>, answers);
    QFETCH(QVector<std::optional<QString>>, files);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);

    fillAnimation();
    // A non-default loop text, which the last check expects to remain after New in every row,
    // cleared or not.
    child<QComboBox>("Combo3")->setEditText(QStringLiteral("3 times"));
    // markSaved stores the filled animation, so the 'nothing unsaved' row asks nothing and clears
    // at once.
    if (!touched)
        markSaved();
    for (Answer answer : answers)
        m_desktop->answers.enqueue(answer);
    for (const std::optional<QString>& file : files)
        m_desktop->fileNames.enqueue(file ? std::optional<QString>(m_dir.filePath(*file)) : file);

    QVERIFY(test::click(m_window.get(), "Command17"));
    QCOMPARE(questions(), touched ? QStringList{kAskNew} : QStringList{});
    if (!m_desktop->saveRequests.isEmpty()) {
        QCOMPARE(m_desktop->saveRequests.constFirst().filter, kLoadFilter);
        QCOMPARE(m_desktop->saveRequests.constFirst().selectedFilter, 1);
    }
    // New never writes the clipboard, even when its save runs.
    QCOMPARE(m_desktop->clipboardWrites, 0);
    QCOMPARE(QFileInfo::exists(m_dir.filePath("new.kva")), saved);
    if (saved) {
        // Ten quoted, comma-separated fields ending in CRLF: width, height, frame folder, sound
        // folder and loop. Then frames, pauses, sounds, transitions and URLs, each joined with
        // '|', one entry per row; pauses default to 100 and the others to 'null'.
        QCOMPARE(contents(m_dir.filePath("new.kva")),
                 QByteArray("\"320\",\"200\",\"images\",\"sounds\",\"3 times\",\"a.gif|b.gif\","
                            "\"100|100\",\"null|null\",\"null|null\",\"null|null\"\r\n"));
    }

    const QStringList boxes = {"Text1", "Text14", "Text20", "Text21"};
    // A cleared animation has no rows, empty boxes and no unsaved state. A stopped New keeps both
    // rows and the unsaved state.
    if (cleared) {
        QCOMPARE(frames(), QStringList{});
        for (const QString& box : boxes)
            QCOMPARE(child<QLineEdit>(qPrintable(box))->text(), QString());
        QVERIFY(!m_window->document().isModified());
    } else {
        QCOMPARE(frames(), (QStringList{"a.gif", "b.gif"}));
        QCOMPARE(child<QLineEdit>("Text20")->text(), QStringLiteral("320"));
        QVERIFY(m_window->document().isModified());
    }
    QCOMPARE(child<QComboBox>("Combo3")->currentText(), QStringLiteral("3 times"));
    // None of New's paths, its save included, shows a message here.
    QVERIFY(m_desktop->messages.isEmpty());
}

void TestAnimationFiles::exitAndCloseBox_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QVector<Answer>>("answers");
    QTest::addColumn<QVector<std::optional<QString>>>("files");
    QTest::addColumn<bool>("closes");

    using Files = QVector<std::optional<QString>>;
    // The same four answers for both ways of closing, since Exit and the close box are expected to
    // ask the same question with the same outcomes.
    for (bool closeBox : {false, true}) {
        const char* how = closeBox ? "close box" : "Exit";
        QTest::addRow("%s: no", how) << closeBox << QVector<Answer>{Answer::No} << Files{} << true;
        QTest::addRow("%s: cancel", how)
            << closeBox << QVector<Answer>{Answer::Cancel} << Files{} << false;
        QTest::addRow("%s: yes, then cancel the file", how)
            << closeBox << QVector<Answer>{Answer::Yes} << Files{std::nullopt} << false;
        QTest::addRow("%s: yes, saved", how) << closeBox << QVector<Answer>{Answer::Yes}
                                             << Files{QStringLiteral("exit.kva")} << true;
    }
}

void TestAnimationFiles::exitAndCloseBox()
{
    QFETCH(bool, closeBox);
    QFETCH(QVector<Answer>, answers);
    QFETCH(QVector<std::optional<QString>>, files);
    QFETCH(bool, closes);

    fillAnimation();
    for (Answer answer : answers)
        m_desktop->answers.enqueue(answer);
    for (const std::optional<QString>& file : files)
        m_desktop->fileNames.enqueue(file ? std::optional<QString>(m_dir.filePath(*file)) : file);

    // QWidget::close() sends a close event, the same route the title-bar close box takes.
    if (closeBox)
        m_window->close();
    else
        QVERIFY(test::click(m_window.get(), "Command2"));

    QCOMPARE(questions(), QStringList{kAskExit});
    QCOMPARE(m_window->isVisible(), !closes);
    // exit.kva exists only in the row that queued it. files holds the bare names, so contains()
    // compares against 'exit.kva' itself.
    QCOMPARE(QFileInfo::exists(m_dir.filePath("exit.kva")),
             files.contains(QStringLiteral("exit.kva")));
    if (!closes) {
        QCOMPARE(frames(), (QStringList{"a.gif", "b.gif"}));
        QVERIFY(m_window->document().isModified());
    }
    QCOMPARE(m_desktop->unscripted, 0);
}

void TestAnimationFiles::emptyListSavedByNewLoadsAsOneEmptyRow()
{
    // Only the width is typed, so the list stays empty. New's Yes then saves anyway, although Save
    // Animation would refuse an empty list.
    QVERIFY(test::type(m_window.get(), "Text20", QStringLiteral("320")));
    const QString path = m_dir.filePath("empty.kva");
    m_desktop->answers.enqueue(Answer::Yes);
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), "Command17"));
    // An empty list gives empty frames, pauses, sounds, transitions and URL fields, and the loop
    // field holds the box's default '0 - Infinite'.
    QCOMPARE(contents(path),
             QByteArray("\"320\",\"\",\"\",\"\",\"0 - Infinite\",\"\",\"\",\"\",\"\",\"\"\r\n"));

    // The save cleared the unsaved state, so Load asks nothing and opens the queued file.
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), "Command4"));
    // Loading that record gives one row with every field at its default, not an empty list.
    QCOMPARE(m_window->document().animation().images(), QVector<ImageEntry>{ImageEntry{}});
}

// The whole way from a picked file to the clipboard and the saved file.
void TestAnimationFiles::typicalAnimation()
{
    // The XXXXXX is replaced to give a unique folder, which is removed when pictures goes out of
    // scope.
    QTemporaryDir pictures(QCoreApplication::applicationDirPath() + "/pictures-XXXXXX");
    QVERIFY(pictures.isValid());
    // Only the GIF signature is written; the test uses just the file's name and presence.
    QVERIFY(writeBytes(pictures.filePath("a.gif"), "GIF89a"));

    // 1. Pick the folder and double-click 'a.gif'.
    auto* tree = child<QTreeView>("Dir1");
    // The tree shows a QFileSystemModel through a sort-filter proxy, so the folder's index is
    // mapped through the proxy before the click.
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* folders = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    QVERIFY(test::clickItem(tree, proxy->mapFromSource(folders->index(pictures.path()))));
    auto* files = child<QListView>("File1");
    // QTRY_COMPARE retries until the list shows the one file, since the folder listing may arrive
    // later.
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 1);
    const QPoint file = files->visualRect(files->model()->index(0, 0, files->rootIndex())).center();
    // A single click selects the item first; the double-click then adds it as a row.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, file);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, file);
    QCOMPARE(frames(), QStringList{"a.gif"});

    // 2. Double-click the row; pause 250, "slidein", "3-Northeast corner", OK.
    bool filled = false;
    // The dialog is modal, so its handler is set up before the click that opens it. 'filled'
    // proves the handler got past its checks before pressing Command1.
    const auto answer = answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Image Properties"));
        QVERIFY(test::type(dialog, "Text1", QStringLiteral("250")));

        QVERIFY(test::choose(dialog, "Combo3", QStringLiteral("slidein")));
        QVERIFY(test::choose(dialog, "Combo1", QStringLiteral("3-Northeast corner")));

        filled = true;
        QVERIFY(test::click(dialog, "Command1"));
    });
    // Opens the row's properties. waitClosed then waits until the handler's Command1 has closed
    // the dialog.
    QVERIFY(test::clickRow(m_window.get(), "List1", 0, true));
    QVERIFY(answer.waitClosed());
    QVERIFY(filled);
    const ImageEntry entry = m_window->document().animation().images().constFirst();
    QCOMPARE(entry.pause, QStringLiteral("250"));
    // The chosen transition and the corner's leading number combine into 'slidein(3)'.
    QCOMPARE(entry.transition, QStringLiteral("slidein(3)"));

    // 3. Width and height, then Save Animation.
    QVERIFY(test::type(m_window.get(), "Text20", QStringLiteral("320")));
    QVERIFY(test::type(m_window.get(), "Text21", QStringLiteral("200")));
    const QString path = m_dir.filePath("typical.kva");
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), "Command8"));

    // Unlike the snippet in saveCancelledInDialog, there are no FRAMEDIR or SOUNDDIR lines,
    // because those boxes were left empty here.
    const QString expectedSnippet =
        QStringLiteral("<APPLET CODE=AnimatePLUS25 WIDTH=320 HEIGHT=200>\r\n"
                       "<PARAM NAME=COPYRIGHT VALUE=\"AnimatePLUS applet HTML written by "
                       "Corvanta\">\r\n"
                       "<PARAM NAME=DOCUMENTATION VALUE=\"Documentation found at: "
                       "http://www.example.com/corvanta/animateplus/\">\r\n"
                       "<PARAM NAME=SOUNDACTIVATIONS VALUE=\"auto\">\r\n"
                       "<PARAM NAME=FRAMES VALUE=\"a.gif\">\r\n"
                       "<PARAM NAME=PAUSES VALUE=\"250\">\r\n"
                       "<PARAM NAME=SOUNDS VALUE=\"null\">\r\n"
                       "<PARAM NAME=TRANSITIONS VALUE=\"slidein(3)\">\r\n"
                       "<PARAM NAME=URLS VALUE=\"null\">\r\n"
                       "<PARAM NAME=CYCLES VALUE=\"0\">\r\n"
                       "</APPLET>\r\n");
    QCOMPARE(m_desktop->clipboard, expectedSnippet);
    QCOMPARE(m_desktop->messages, QStringList{kClipboardMessage});

    // The first save offered the folder the picture came from.
    QCOMPARE(m_desktop->saveRequests.constLast().directory, pictures.path());

    // 4. The record file, saved away from the picture: where it is comes
    // after the ten fields and an empty eleventh.
    QCOMPARE(contents(path), QByteArray("\"320\",\"200\",\"\",\"\",\"0 - Infinite\",\"a.gif\","
                                        "\"250\",\"null\",\"slidein(3)\",\"null\",\"\","
                                        "\"locations=") +
                                 pictures.filePath(QStringLiteral("a.gif")).toUtf8() + "\"\r\n");

    // 5. Exit closes at once.
    QVERIFY(test::click(m_window.get(), "Command2"));
    QVERIFY(m_desktop->questions.isEmpty());
    QVERIFY(!m_window->isVisible());
}

void TestAnimationFiles::loopBoxKeepsWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen"); // an item chosen from the list after typing, or ""
    QTest::addColumn<QString>("loop");   // the box, the record's fifth field
    QTest::addColumn<QString>("cycles"); // the snippet's CYCLES value

    // Each typed text is the start of an item of the list, which inline
    // completion would finish.
    QTest::newRow("2") << "2"
                       << ""
                       << "2"
                       << "2";
    QTest::newRow("1") << "1"
                       << ""
                       << "1"
                       << "1";
    QTest::newRow("10") << "10"
                        << ""
                        << "10"
                        << "10";
    QTest::newRow("0 -") << "0 -"
                         << ""
                         << "0 -"
                         << "0";
    // '125' stays whole in the box, but CYCLES gets '12'. Across the rows, the expected CYCLES is
    // the box's first two characters without spaces: '0 -' gives '0' and '7 times' gives '7'.
    QTest::newRow("125") << "125"
                         << ""
                         << "125"
                         << "12";
    // Choosing from the list after typing replaces the typed text.
    QTest::newRow("chosen after typing") << "2"
                                         << "7 times"
                                         << "7 times"
                                         << "7";
}

void TestAnimationFiles::loopBoxKeepsWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, loop);
    QFETCH(QString, cycles);

    corvanta::test::addImage(m_window->document(), QStringLiteral("a.gif"));
    QVERIFY(test::type(m_window.get(), "Text20", QStringLiteral("320")));
    QVERIFY(test::type(m_window.get(), "Text21", QStringLiteral("200")));
    auto* box = child<QComboBox>("Combo3");
    // Focus and select-all, so the typed text replaces the box's current text instead of adding to
    // it.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
    // Enter and leaving the box end the edit without adding an item.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Tab goes to whatever has focus after Return and moves focus out of the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (!chosen.isEmpty())
        QVERIFY(test::choose(box, chosen));
    QCOMPARE(box->currentText(), loop);
    // The item count still equals loopChoices(), so nothing typed was added as an item.
    QCOMPARE(box->count(), loopChoices().size());
    // The document holds exactly the box text, so the typed value is what gets saved.
    QCOMPARE(m_window->document().settings().loop, loop);

    const QString path = m_dir.filePath("loop.kva");
    m_desktop->fileNames.enqueue(path);
    QVERIFY(test::click(m_window.get(), "Command8"));
    QVERIFY(m_desktop->clipboard.contains(
        QStringLiteral("<PARAM NAME=CYCLES VALUE=\"%1\">\r\n").arg(cycles)));
    // The record's fifth field holds the loop text unchanged, while CYCLES holds the shortened
    // value.
    QVERIFY(contents(path).startsWith(
        QStringLiteral("\"320\",\"200\",\"\",\"\",\"%1\",\"a.gif\",").arg(loop).toUtf8()));
}

QTEST_MAIN(TestAnimationFiles)
#include "tst_animationfiles.moc"
