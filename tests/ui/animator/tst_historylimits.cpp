// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The undo history keeps a bounded number of steps and bytes, dropping the
// oldest first, with every edit made in the Animator page's real setting
// boxes (typed, or pasted over with Ctrl+V) and every undo by Ctrl+Z. The
// limits are lowered for the test so that a few dozen edits reach them.

#include "document/animationdocument.h"
#include "windowdriver.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>

using namespace corvanta;
using namespace corvanta::test;

class TestHistoryLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepLimitDropsTheOldest();
    void byteLimitDropsTheOldest();
    void theNewestStepStaysHoweverLarge();
    void typingStepEndsAtAnotherEdit();

private:
    AnimationDocument& document() { return m_driver.document(); }
    QUndoStack* stack() { return document().undoStack(); }
    QAction* undoAction() { return m_driver.child<QAction>("UndoAction"); }
    // Ctrl+Z or Ctrl+Y pressed in the first image-list column.
    void press(const QKeySequence& keys);
    // Replaces the text of a line edit by pasting `text` over all of it.
    void pasteInto(const char* box, const QString& text);
    QStringList folders() const
    {
        return {m_driver.child<QLineEdit>("Text1")->text(),
                m_driver.child<QLineEdit>("Text14")->text()};
    }

    WindowDriver m_driver;
};

void TestHistoryLimits::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestHistoryLimits::init()
{
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    m_driver.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_driver.window.get()));
    QCOMPARE(stack()->count(), 0);
}

void TestHistoryLimits::cleanup()
{
    m_driver.window.reset();
}

void TestHistoryLimits::press(const QKeySequence& keys)
{
    if (!m_driver.window->isActiveWindow()) {
        m_driver.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_driver.window.get()));
    }
    QWidget* list = m_driver.child<QWidget>("List1");
    list->setFocus();
    QTest::keySequence(list, keys);
}

void TestHistoryLimits::pasteInto(const char* name, const QString& text)
{
    auto* box = m_driver.child<QLineEdit>(name);
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), text);
}

void TestHistoryLimits::stepLimitDropsTheOldest()
{
    document().setHistoryLimits({10, HistoryLimits().bytes});
    QCOMPARE(stack()->undoLimit(), 10);
    // 25 runs of typing, in the width and height boxes by turns: each run
    // of three key presses is one step, ended by the other box taking the
    // focus.
    QStringList widths{QString()}, heights{QString()};
    for (int i = 0; i < 25; ++i) {
        const bool width = i % 2 == 0;
        const QString typed = QString::number((width ? 100 : 200) + i);
        QVERIFY(m_driver.type(width ? "Text20" : "Text21", typed));
        widths << (width ? typed : widths.last());
        heights << (width ? heights.last() : typed);
        QCOMPARE(stack()->count(), std::min(i + 1, 10));
    }
    QCOMPARE(stack()->undoText(), QStringLiteral("Width"));

    // Ten steps back: the boxes hold what the fifteenth run left, and
    // nothing older comes back.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(undoAction()->isEnabled());
        press(QKeySequence::Undo);
    }
    QVERIFY(!undoAction()->isEnabled());
    press(QKeySequence::Undo);
    QCOMPARE(m_driver.child<QLineEdit>("Text20")->text(), widths.at(15));
    QCOMPARE(m_driver.child<QLineEdit>("Text21")->text(), heights.at(15));
    // The state the window opened with is out of reach: the changes are
    // still unsaved, and leaving still asks.
    QVERIFY(m_driver.document().isModified());
    QVERIFY(m_driver.window->isWindowModified());

    for (int i = 0; i < 10; ++i)
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(m_driver.child<QLineEdit>("Text20")->text(), widths.last());
    QCOMPARE(m_driver.child<QLineEdit>("Text21")->text(), heights.last());
    QCOMPARE(m_driver.desktop.unscripted, 0);
}

void TestHistoryLimits::byteLimitDropsTheOldest()
{
    constexpr qint64 kLimit = 64 * 1024;
    document().setHistoryLimits({1000, kLimit});
    // 40 pastes of 1,000 letters over the image and sound folder boxes by
    // turns; each step keeps the text it replaced and the text it put in,
    // about 4 kB.
    QList<QStringList> states{folders()};
    qint64 largest = 0;
    for (int i = 0; i < 40; ++i) {
        const QString text = QString(1000, QChar(u'a' + i % 26)) + QString::number(i);
        pasteInto(i % 2 == 0 ? "Text1" : "Text14", text);
        states << folders();
        QVERIFY2(document().historyBytes() <= kLimit, qPrintable(QString::number(i)));
        largest = std::max(largest, document().historyBytes());
    }
    // The bytes counted are at least the letters the kept steps hold.
    const int kept = stack()->count();
    QVERIFY2(kept >= 8 && kept < 16, qPrintable(QString::number(kept)));
    QVERIFY(document().historyBytes() >= qint64(kept) * 2 * 2000);
    QVERIFY(largest > kLimit * 3 / 4);

    // Back through every kept step, each exactly; then no further.
    for (int back = 1; back <= kept; ++back) {
        QVERIFY(undoAction()->isEnabled());
        press(QKeySequence::Undo);
        QCOMPARE(folders(), states.at(40 - back));
    }
    QVERIFY(!undoAction()->isEnabled());
    QVERIFY(m_driver.document().isModified());
    for (int i = 0; i < kept; ++i)
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(folders(), states.last());
    QCOMPARE(stack()->count(), kept);
}

void TestHistoryLimits::theNewestStepStaysHoweverLarge()
{
    constexpr qint64 kLimit = 64 * 1024;
    document().setHistoryLimits({1000, kLimit});
    QVERIFY(m_driver.type("Text20", QStringLiteral("320")));
    QVERIFY(m_driver.type("Text21", QStringLiteral("200")));
    // A paste of 100,000 letters holds more than the limit alone.
    const QString large(100000, u'q');
    pasteInto("Text1", large);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Image Directory"));
    press(QKeySequence::Undo);
    QCOMPARE(m_driver.child<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(m_driver.child<QLineEdit>("Text21")->text(), QStringLiteral("200"));
    QVERIFY(!undoAction()->isEnabled());
    press(QKeySequence::Redo);
    QCOMPARE(m_driver.child<QLineEdit>("Text1")->text(), large);

    // The next small step drops the large one.
    QVERIFY(m_driver.type("Text20", QStringLiteral("640")));
    QCOMPARE(stack()->count(), 1);
    QVERIFY(document().historyBytes() < 1024);
}

void TestHistoryLimits::typingStepEndsAtAnotherEdit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.gif"));
    QVERIFY(writeFileBytes(file, QByteArray("GIF89a")));

    // Typing in the width box; a file dropped on the image list while the
    // box keeps the focus; typing on in the box.
    auto* width = m_driver.child<QLineEdit>("Text20");
    QVERIFY(m_driver.type("Text20", QStringLiteral("64")));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QWidget* list = m_driver.child<QListView>("List1")->viewport();
    const QPoint at(10, 10);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    QCOMPARE(m_driver.document().rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), width);
    QTest::keyClicks(width, QStringLiteral("0"));
    QCOMPARE(width->text(), QStringLiteral("640"));

    // Three steps: the drop ended the first run of typing.
    QCOMPARE(stack()->count(), 3);
    QCOMPARE(stack()->undoText(), QStringLiteral("Width"));
    press(QKeySequence::Undo);
    QCOMPARE(width->text(), QStringLiteral("64"));
    QCOMPARE(m_driver.document().rowCount(), 1);
    press(QKeySequence::Undo);
    QCOMPARE(m_driver.document().rowCount(), 0);
    QCOMPARE(width->text(), QStringLiteral("64"));
    press(QKeySequence::Undo);
    QCOMPARE(width->text(), QString());
    QVERIFY(!m_driver.document().isModified());
}

QTEST_MAIN(TestHistoryLimits)
#include "tst_historylimits.moc"
