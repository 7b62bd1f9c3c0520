// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The keys every editor has, pressed on the focused control of the real
// window: Ctrl+S saves the animation's own file at once, Ctrl+Shift+S under
// a new name, and Ctrl+O, Ctrl+N and Ctrl+Q do what Load Animation, New
// Animation and Exit do, from any page and whatever has the focus.

#include "desktop/keptstate.h"
#include "documentedits.h"
#include "recordfile/recordfile.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

using namespace corvanta;
using namespace corvanta::test;
using Answer = Desktop::Answer;

namespace {

const QString kCaption = QStringLiteral("Halvent Corvanta");
const QString kSaveFilter = QStringLiteral("All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva");
const QString kNotSaved = QStringLiteral("The animation was not saved.\r\n\r\n");

// Where a key is pressed: the page shown and the control with the focus.
enum class Place { ImageList, WidthBox, LoopBox, FolderTree, TypewriterText };

// The caption as the desktop shows it, "*" where there are unsaved changes.
QString shownCaption(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->title() : QStringLiteral("<no window>");
}

// What one command asked and did, to set a key's run beside its button's.
struct Trace
{
    QStringList questions;
    QStringList messages;
    QVector<Desktop::FileRequest> opens;
    QVector<Desktop::FileRequest> saves;
    int clipboardWrites = 0;
    AnimationSettings settings;
    QVector<ImageEntry> rows;
    QString filePath;
    bool modified = false;
    bool windowOpen = false;
};

QString describe(const Desktop::FileRequest& r)
{
    return QStringList{r.title,        r.filter,    QString::number(r.selectedFilter),
                       r.initialName,  r.directory, r.history.join(u','),
                       r.defaultSuffix}
        .join(QLatin1String(" | "));
}

// The text a box shows; "" for a control that is no box.
QString shownText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    return {};
}

QStringList describe(const QVector<Desktop::FileRequest>& requests)
{
    QStringList all;
    for (const Desktop::FileRequest& r : requests)
        all << describe(r);
    return all;
}

} // namespace

class TestFileKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveKeyWritesTheOwnFileAtOnce_data();
    void saveKeyWritesTheOwnFileAtOnce();
    void saveKeyOnANewAnimationAsksForAName();
    void failedSaveKeepsTheChanges();
    void saveAsKeyAsksForANewName();
    void keysDoWhatTheButtonsDo_data();
    void keysDoWhatTheButtonsDo();
    void saveAnimationButtonKeepsItsSteps();

private:
    void openWindow();
    // Shows the place's page and gives its control the focus; the control.
    QWidget* focus(Place place);
    // Presses the key on the control that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // One row and the image folder typed: unsaved changes, but no applet
    // size, so Save Animation would refuse to go on.
    void makeUnfinishedAnimation();
    Trace trace() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<QSettings> m_store;
    WindowDriver m_driver;
};

void TestFileKeys::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestFileKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_shared<QSettings>(m_dir->filePath(QStringLiteral("settings.ini")),
                                          QSettings::IniFormat);
    openWindow();
}

void TestFileKeys::cleanup()
{
    m_driver.window.reset();
    m_store.reset();
    m_dir.reset();
}

void TestFileKeys::openWindow()
{
    m_driver.window.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.desktop.store = m_store;
    m_driver.open();
    // Keys that are shortcuts reach only the active window.
    m_driver.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_driver.window.get()));
}

QWidget* TestFileKeys::focus(Place place)
{
    auto* tabs = m_driver.child<QTabWidget>("pageTabs");
    corvanta::test::showPage(tabs, place == Place::TypewriterText ? 3 : 0);
    QWidget* target = nullptr;
    switch (place) {
    case Place::ImageList:
        target = m_driver.child<QWidget>("List1");
        break;
    case Place::WidthBox:
        target = m_driver.child<QWidget>("Text20");
        break;
    case Place::LoopBox:
        target = m_driver.child<QComboBox>("Combo3")->lineEdit();
        break;
    case Place::FolderTree:
        target = m_driver.child<QWidget>("Dir1");
        break;
    case Place::TypewriterText:
        target = m_driver.child<QWidget>("Text16");
        break;
    }
    target->setFocus();
    if (!QTest::qWaitFor([target] { return target->hasFocus(); }))
        QTest::qFail("the control did not take the focus", __FILE__, __LINE__);
    return target;
}

void TestFileKeys::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

void TestFileKeys::makeUnfinishedAnimation()
{
    m_driver.desktop.clipboard = QStringLiteral("a.gif");
    QVERIFY(m_driver.click("SSCommand3"));
    QVERIFY(m_driver.type("Text1", QStringLiteral("images")));
    QVERIFY(m_driver.document().isModified());
    m_driver.forgetRequests();
}

Trace TestFileKeys::trace() const
{
    Trace t;
    for (const ScriptedDesktop::Question& q : m_driver.desktop.questions)
        t.questions << q.title + QStringLiteral(": ") + q.text;
    t.messages = m_driver.desktop.messages;
    t.opens = m_driver.desktop.openRequests;
    t.saves = m_driver.desktop.saveRequests;
    t.clipboardWrites = m_driver.desktop.clipboardWrites;
    AnimationDocument& model = m_driver.window->document();
    t.settings = model.settings();
    t.rows = model.animation().images();
    t.filePath = model.filePath();
    t.modified = model.isModified();
    t.windowOpen = m_driver.window->isVisible();
    return t;
}

void TestFileKeys::saveKeyWritesTheOwnFileAtOnce_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("image list") << int(Place::ImageList);
    QTest::newRow("width box") << int(Place::WidthBox);
    QTest::newRow("loop box") << int(Place::LoopBox);
    QTest::newRow("folder tree") << int(Place::FolderTree);
    QTest::newRow("Typewriter page's text") << int(Place::TypewriterText);
}

// An animation with a file: Ctrl+S writes it there with no dialog, no
// clipboard and no checks (there is no applet size), the caption loses its
// mark, and the control with the focus takes no letter.
void TestFileKeys::saveKeyWritesTheOwnFileAtOnce()
{
    QFETCH(int, place);
    makeUnfinishedAnimation();
    const QString path = m_dir->filePath(QStringLiteral("holiday.kva"));
    m_driver.desktop.fileNames.enqueue(path);
    focus(Place::ImageList);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_driver.document().filePath(), path);
    QVERIFY(m_driver.type("Text14", QStringLiteral("sounds")));
    QCOMPARE(shownCaption(*m_driver.window), QStringLiteral("holiday.kva* - ") + kCaption);
    m_driver.forgetRequests();

    QWidget* target = focus(Place(place));
    QVERIFY(target);
    const QString typedBefore = shownText(target);
    press(Qt::Key_S, Qt::ControlModifier);

    QVERIFY(m_driver.desktop.saveRequests.isEmpty());
    QVERIFY(m_driver.desktop.questions.isEmpty());
    QCOMPARE(m_driver.desktop.messages, QStringList());
    QCOMPARE(m_driver.desktop.clipboardWrites, 0);
    const std::optional<AnimationRecord> written = readAnimationRecord(path);
    QVERIFY(written);
    QCOMPARE(written->settings.soundDir, QStringLiteral("sounds"));
    QCOMPARE(written->settings.width, QString());
    QCOMPARE(written->rows.size(), 1);
    QVERIFY(!m_driver.document().isModified());
    QCOMPARE(shownCaption(*m_driver.window), QStringLiteral("holiday.kva - ") + kCaption);
    QVERIFY(target->hasFocus());
    QCOMPARE(shownText(target), typedBefore);
}

// A new animation has no file: Ctrl+S asks for a name as Save Animation's
// dialog does, and saves the record alone; Cancel saves nothing.
void TestFileKeys::saveKeyOnANewAnimationAsksForAName()
{
    makeUnfinishedAnimation();
    m_driver.desktop.clipboard = QStringLiteral("kept");
    focus(Place::WidthBox);
    press(Qt::Key_S, Qt::ControlModifier); // nothing queued: Cancel
    QCOMPARE(m_driver.desktop.saveRequests.size(), 1);
    QVERIFY(m_driver.document().isModified());
    QCOMPARE(shownCaption(*m_driver.window), kCaption + u'*');

    const QString path = m_dir->filePath(QStringLiteral("holiday"));
    m_driver.desktop.fileNames.enqueue(path);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_driver.desktop.saveRequests.size(), 2);
    const Desktop::FileRequest request = m_driver.desktop.saveRequests.constLast();
    QCOMPARE(request.title, QStringLiteral("Save Animation"));
    QCOMPARE(request.filter, kSaveFilter);
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(request.initialName, QString());
    // The typed name gets the extension, as the button's dialog gives it.
    QCOMPARE(m_driver.document().filePath(), path + QStringLiteral(".kva"));
    QVERIFY(readAnimationRecord(path + QStringLiteral(".kva")));
    QCOMPARE(m_driver.desktop.messages, QStringList());
    QCOMPARE(m_driver.desktop.clipboard, QStringLiteral("kept"));
    QCOMPARE(m_driver.desktop.clipboardWrites, 0);
    QCOMPARE(shownCaption(*m_driver.window), QStringLiteral("holiday.kva - ") + kCaption);
    // It is among the recent animations, where Load starts.
    QCOMPARE(KeptState(m_store.get()).recentAnimations(),
             QStringList{path + QStringLiteral(".kva")});
}

// The own file cannot be written any more (its folder went): Ctrl+S says
// why, and the changes stay unsaved.
void TestFileKeys::failedSaveKeepsTheChanges()
{
    makeUnfinishedAnimation();
    const QString folder = m_dir->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/holiday.kva");
    m_driver.desktop.fileNames.enqueue(path);
    focus(Place::ImageList);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_driver.document().filePath(), path);
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(m_driver.type("Text14", QStringLiteral("sounds")));
    m_driver.forgetRequests();

    focus(Place::WidthBox);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_driver.desktop.messages.size(), 1);
    const QString report = m_driver.desktop.messages.constFirst();
    QVERIFY2(report.startsWith(kNotSaved) && report.size() > kNotSaved.size(), qPrintable(report));
    QVERIFY(m_driver.desktop.saveRequests.isEmpty());
    QVERIFY(m_driver.document().isModified());
    QCOMPARE(m_driver.document().filePath(), path);
    QCOMPARE(shownCaption(*m_driver.window), QStringLiteral("holiday.kva* - ") + kCaption);
    QVERIFY(!QFileInfo::exists(path));
}

// Ctrl+Shift+S always asks, starting on the own file; the animation then
// belongs to the new file, and the old one stays as it was. A name of an
// existing file is asked about before it is replaced.
void TestFileKeys::saveAsKeyAsksForANewName()
{
    makeUnfinishedAnimation();
    const QString first = m_dir->filePath(QStringLiteral("first.kva"));
    m_driver.desktop.fileNames.enqueue(first);
    focus(Place::TypewriterText);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_driver.document().filePath(), first);
    const QByteArray firstBytes = fileBytes(first);
    QVERIFY(!firstBytes.isEmpty());
    QVERIFY(m_driver.type("Text14", QStringLiteral("sounds")));
    m_driver.forgetRequests();

    // Cancel: nothing written, still unsaved.
    focus(Place::WidthBox);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_driver.desktop.saveRequests.size(), 1);
    QCOMPARE(m_driver.desktop.saveRequests.constFirst().initialName, first);
    QCOMPARE(m_driver.desktop.saveRequests.constFirst().filter, kSaveFilter);
    QVERIFY(m_driver.document().isModified());

    // "second" names an existing second.kva: No asks again, then a new name.
    const QString second = m_dir->filePath(QStringLiteral("second.kva"));
    QVERIFY(writeFileBytes(second, "older\r\n"));
    m_driver.desktop.fileNames.enqueue(m_dir->filePath(QStringLiteral("second")));
    m_driver.desktop.answers.enqueue(Answer::No);
    const QString third = m_dir->filePath(QStringLiteral("third.kva"));
    m_driver.desktop.fileNames.enqueue(third);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_driver.desktop.questions.size(), 1);
    QCOMPARE(m_driver.desktop.questions.constFirst().text,
             QStringLiteral("second.kva already exists.\r\nDo you want to replace it?"));
    QCOMPARE(fileBytes(second), QByteArray("older\r\n"));
    QCOMPARE(fileBytes(first), firstBytes);
    QCOMPARE(m_driver.document().filePath(), third);
    QCOMPARE(readAnimationRecord(third)->settings.soundDir, QStringLiteral("sounds"));
    QVERIFY(!m_driver.document().isModified());
    QCOMPARE(m_driver.desktop.clipboardWrites, 0);
    QCOMPARE(m_driver.desktop.messages, QStringList());
    QCOMPARE(shownCaption(*m_driver.window), QStringLiteral("third.kva - ") + kCaption);
}

void TestFileKeys::keysDoWhatTheButtonsDo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("place");
    QTest::addColumn<QVector<Answer>>("answers");
    QTest::addColumn<QStringList>("files"); // names in the test's folder; "" cancels

    const auto row = [](const char* name, const char* button, Qt::Key key, Place place,
                        const QVector<Answer>& answers, const QStringList& files) {
        QTest::newRow(name) << QString::fromLatin1(button) << int(key) << int(place) << answers
                            << files;
    };
    row("Ctrl+O, No, then a file", "Command4", Qt::Key_O, Place::WidthBox, {Answer::No},
        {"recent.kva"});
    row("Ctrl+O from the Typewriter page", "Command4", Qt::Key_O, Place::TypewriterText,
        {Answer::No}, {"recent.kva"});
    row("Ctrl+O, Yes, saved, then cancelled", "Command4", Qt::Key_O, Place::ImageList,
        {Answer::Yes}, {"kept.kva", ""});
    row("Ctrl+O, Cancel", "Command4", Qt::Key_O, Place::LoopBox, {Answer::Cancel}, {});
    row("Ctrl+N, No", "Command17", Qt::Key_N, Place::FolderTree, {Answer::No}, {});
    row("Ctrl+N from the Typewriter page, Yes", "Command17", Qt::Key_N, Place::TypewriterText,
        {Answer::Yes}, {"kept.kva"});
    row("Ctrl+N, Yes, cancelled", "Command17", Qt::Key_N, Place::WidthBox, {Answer::Yes}, {""});
    row("Ctrl+Q, Cancel", "Command2", Qt::Key_Q, Place::WidthBox, {Answer::Cancel}, {});
    row("Ctrl+Q from the Typewriter page, No", "Command2", Qt::Key_Q, Place::TypewriterText,
        {Answer::No}, {});
    row("Ctrl+Q, Yes, saved", "Command2", Qt::Key_Q, Place::ImageList, {Answer::Yes}, {"kept.kva"});
}

// The same start (unsaved changes, one recent animation kept from an earlier
// run) and the same answers give the same questions, dialogs and outcome
// through the key as through the button.
void TestFileKeys::keysDoWhatTheButtonsDo()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, place);
    QFETCH(QVector<Answer>, answers);
    QFETCH(QStringList, files);

    const QString recent = m_dir->filePath(QStringLiteral("recent.kva"));
    const QString kept = m_dir->filePath(QStringLiteral("kept.kva"));
    const auto run = [&](bool byKey) {
        QFile::remove(kept);
        m_store->clear();
        Animation stored = corvanta::test::animationOf({QStringLiteral("stored.gif")});
        stored.settings.width = QStringLiteral("64");
        if (!writeAnimationRecord(recent, stored))
            QTest::qFail("could not write the recent animation", __FILE__, __LINE__);
        KeptState(m_store.get()).noteAnimation(recent);
        openWindow();
        makeUnfinishedAnimation();
        for (const Answer answer : answers)
            m_driver.desktop.answers.enqueue(answer);
        for (const QString& file : files) {
            m_driver.desktop.fileNames.enqueue(file.isEmpty() ? std::optional<QString>()
                                                              : m_dir->filePath(file));
        }
        if (byKey) {
            focus(Place(place));
            press(Qt::Key(key), Qt::ControlModifier);
        } else {
            m_driver.click(qPrintable(button));
        }
        const Trace t = trace();
        if (t.windowOpen && byKey) {
            // Load and New show the Animator page; Exit stays where it was.
            const int page = m_driver.child<QTabWidget>("pageTabs")->currentIndex();
            const bool typewriter = Place(place) == Place::TypewriterText && key == Qt::Key_Q;
            if (page != (typewriter ? 3 : 0))
                QTest::qFail(qPrintable(QStringLiteral("page %1 shown").arg(page)), __FILE__,
                             __LINE__);
        }
        return t;
    };
    const Trace byButton = run(false);
    QVERIFY(!QTest::currentTestFailed());
    const QByteArray keptByButton = fileBytes(kept);
    const Trace byKey = run(true);
    QVERIFY(!QTest::currentTestFailed());

    QCOMPARE(byKey.questions, byButton.questions);
    QCOMPARE(byKey.messages, byButton.messages);
    QCOMPARE(describe(byKey.opens), describe(byButton.opens));
    QCOMPARE(describe(byKey.saves), describe(byButton.saves));
    QCOMPARE(byKey.clipboardWrites, byButton.clipboardWrites);
    QCOMPARE(describe(byKey.settings), describe(byButton.settings));
    QCOMPARE(rowDifference(byKey.rows, byButton.rows), QString());
    QCOMPARE(byKey.filePath, byButton.filePath);
    QCOMPARE(byKey.modified, byButton.modified);
    QCOMPARE(byKey.windowOpen, byButton.windowOpen);
    QCOMPARE(fileBytes(kept), keptByButton);

    // Each command asked once, and a Load dialog started in the folder of
    // the recent animation, with it in its history.
    QCOMPARE(byKey.questions.size(), 1);
    for (const Desktop::FileRequest& open : byKey.opens) {
        QCOMPARE(open.directory, m_dir->path());
        QCOMPARE(open.history.constFirst(), byKey.saves.isEmpty() ? recent : kept);
        QVERIFY(open.history.contains(recent));
    }
}

// Save Animation keeps its own steps beside the keys: its checks stop it
// where Ctrl+S saves, and it copies the applet HTML with its message.
void TestFileKeys::saveAnimationButtonKeepsItsSteps()
{
    makeUnfinishedAnimation();
    QVERIFY(m_driver.click("Command8"));
    QCOMPARE(m_driver.desktop.messages,
             QStringList{"Applet width and height properties are required.  Please enter them."});
    QVERIFY(m_driver.desktop.saveRequests.isEmpty());
    QVERIFY(m_driver.document().isModified());

    QVERIFY(m_driver.type("Text20", QStringLiteral("320")));
    QVERIFY(m_driver.type("Text21", QStringLiteral("200")));
    m_driver.forgetRequests();
    const QString path = m_dir->filePath(QStringLiteral("holiday.kva"));
    m_driver.desktop.fileNames.enqueue(path);
    QVERIFY(m_driver.click("Command8"));
    QCOMPARE(m_driver.desktop.clipboardWrites, 1);
    QCOMPARE(m_driver.desktop.messages,
             QStringList{"A copy of the applet HTML code has been copied to the Windows "
                         "Clipboard.   Paste it into any HTML document."});
    QCOMPARE(m_driver.document().filePath(), path);

    // Ctrl+S now writes the same file, and nothing else.
    QVERIFY(m_driver.type("Text14", QStringLiteral("sounds")));
    m_driver.forgetRequests();
    focus(Place::WidthBox);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_driver.desktop.clipboardWrites, 0);
    QCOMPARE(m_driver.desktop.messages, QStringList());
    QCOMPARE(readAnimationRecord(path)->settings.soundDir, QStringLiteral("sounds"));
}

QTEST_MAIN(TestFileKeys)
#include "tst_filekeys.moc"
