// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The applet HTML the program puts on the clipboard outlives the program
// only when Qt can hand it to the desktop's clipboard manager, which it does
// as the application object is destroyed. So every way out must end the
// event loop the ordinary way: the main window closes as the last window,
// the application quits, QApplication::exec() returns, and main() returns
// with the application still on its stack. These tests run the real event
// loop, QApplication::exec() as main() does, and check that each way out
// ends it with 0, and that each way of staying keeps it running.

#include "documentedits.h"
#include "windowdriver.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

using namespace corvanta;
using namespace corvanta::test;
using Answer = Desktop::Answer;

namespace {

enum class Way { Exit, CloseBox };

// What stands on screen, and what the user answers when asked to save.
enum class Case { SavedFirst, Untouched, No, YesSaved, YesSaveFails, YesDialogCancelled, Cancel };

// The code exec() returns when the test, not the program, ended the loop.
constexpr int kStillRunning = 77;

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Case)

class TestOrderlyExit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void waysOut_data();
    void waysOut();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    WindowDriver m_driver;
};

void TestOrderlyExit::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
}

void TestOrderlyExit::cleanup()
{
    m_driver.window.reset();
    m_dir.reset();
}

void TestOrderlyExit::waysOut_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Case>("what");
    QTest::addColumn<bool>("quits");

    const struct
    {
        Case what;
        const char* name;
        bool quits;
    } cases[] = {
        {Case::SavedFirst, "after Save Animation", true},
        {Case::Untouched, "untouched", true},
        {Case::No, "unsaved, no", true},
        {Case::YesSaved, "unsaved, yes, saved", true},
        {Case::YesSaveFails, "unsaved, yes, the save fails", false},
        {Case::YesDialogCancelled, "unsaved, yes, then Cancel in the file dialog", false},
        {Case::Cancel, "unsaved, cancel", false},
    };
    for (Way way : {Way::Exit, Way::CloseBox}) {
        for (const auto& c : cases) {
            QTest::addRow("%s, %s", way == Way::Exit ? "Exit" : "close box", c.name)
                << way << c.what << c.quits;
        }
    }
}

void TestOrderlyExit::waysOut()
{
    QFETCH(Way, way);
    QFETCH(Case, what);
    QFETCH(bool, quits);

    // The program relies on Qt's default: the last window closed quits.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QVERIFY(m_driver.window->testAttribute(Qt::WA_QuitOnClose));

    if (what != Case::Untouched) {
        corvanta::test::addImage(m_driver.document(), QStringLiteral("a.gif"));
        QVERIFY(m_driver.type("Text20", QStringLiteral("320")));
        QVERIFY(m_driver.type("Text21", QStringLiteral("200")));
    }
    if (what == Case::SavedFirst) {
        m_driver.desktop.fileNames.enqueue(m_dir->filePath("first.kva"));
        QVERIFY(m_driver.click("Command8"));
        QVERIFY(!m_driver.desktop.clipboard.isEmpty());
        QVERIFY(!m_driver.document().isModified());
    }
    switch (what) {
    case Case::SavedFirst:
    case Case::Untouched:
        break;
    case Case::No:
        m_driver.desktop.answers.enqueue(Answer::No);
        break;
    case Case::YesSaved:
        m_driver.desktop.answers.enqueue(Answer::Yes);
        m_driver.desktop.fileNames.enqueue(m_dir->filePath("exit.kva"));
        break;
    case Case::YesSaveFails:
        m_driver.desktop.answers.enqueue(Answer::Yes);
        m_driver.desktop.fileNames.enqueue(m_dir->filePath("no such folder/exit.kva"));
        break;
    case Case::YesDialogCancelled:
        m_driver.desktop.answers.enqueue(Answer::Yes);
        m_driver.desktop.fileNames.enqueue(std::nullopt);
        break;
    case Case::Cancel:
        m_driver.desktop.answers.enqueue(Answer::Cancel);
        break;
    }
    m_driver.forgetRequests();

    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    bool shownAfterwards = false;
    // Ends the loop from the test's side once the way out has had every
    // chance to quit: the automatic quit is a posted event, delivered long
    // before this timer fires. A local object, so that it cannot fire in a
    // later loop.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [&] {
        shownAfterwards = m_driver.window->isVisible();
        QCoreApplication::exit(kStillRunning);
    });
    QTimer::singleShot(0, this, [&] {
        if (way == Way::Exit)
            m_driver.click("Command2");
        else
            m_driver.window->windowHandle()->close();
        giveUp.start(200);
    });

    const int returned = QApplication::exec();

    QCOMPARE(m_driver.desktop.questions.size(),
             what == Case::SavedFirst || what == Case::Untouched ? 0 : 1);
    QCOMPARE(m_driver.desktop.unscripted, 0);
    if (quits) {
        QCOMPARE(returned, 0);
        QCOMPARE(lastClosed.count(), 1);
        QVERIFY(!m_driver.window->isVisible());
    } else {
        QCOMPARE(returned, kStillRunning);
        QCOMPARE(lastClosed.count(), 0);
        QVERIFY(shownAfterwards);
    }
}

QTEST_MAIN(TestOrderlyExit)
#include "tst_orderlyexit.moc"
