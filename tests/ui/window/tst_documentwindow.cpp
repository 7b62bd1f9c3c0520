// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/animationdocument.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kCaption = QStringLiteral("Halvent Corvanta");

// The caption as the desktop shows it: the title with its "[*]" turned into
// the platform's mark of unsaved changes, or taken out.
QString shownCaption(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->title() : QStringLiteral("<no window>");
}

// The messages Qt printed while a QtMessages lived.
class QtMessages
{
public:
    QtMessages() { s_previous = qInstallMessageHandler(&QtMessages::keep); }
    ~QtMessages() { qInstallMessageHandler(s_previous); }
    QStringList all() const { return s_kept; }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        s_kept << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_kept;
};

} // namespace

class TestDocumentWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionFollowsTheFile();
    void startsWithoutCaptionWarning();
    void saveDialogsStartOnTheFile_data();
    void saveDialogsStartOnTheFile();
    void typedNameGetsTheExtension_data();
    void typedNameGetsTheExtension();
    void unreadableFileChangesNothing();
    void firstRunStartsAsDesigned();
    void foldersAndRecentFilesAreKept();
    void typewriterFieldsSurviveClosing();

private:
    // A window on a desktop that keeps its settings in this test's own file.
    void openWithStore();
    // Saves the animation through Save Animation to `name` in the folder;
    // false (and a reported failure) when a control could not be used.
    bool saveAs(const QString& name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<QSettings> m_store;
    WindowDriver m_driver;
};

void TestDocumentWindow::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestDocumentWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_shared<QSettings>(m_dir->filePath(QStringLiteral("settings.ini")),
                                          QSettings::IniFormat);
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
}

void TestDocumentWindow::cleanup()
{
    m_driver.window.reset();
    m_store.reset();
    m_dir.reset();
}

void TestDocumentWindow::openWithStore()
{
    m_driver.window.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.desktop.store = m_store;
    m_driver.open();
}

bool TestDocumentWindow::saveAs(const QString& name)
{
    m_driver.desktop.clipboard = QStringLiteral("a.gif");
    if (m_driver.document().rowCount() == 0 && !m_driver.click("SSCommand3"))
        return false;
    if (!m_driver.type("Text20", QStringLiteral("320")) ||
        !m_driver.type("Text21", QStringLiteral("200")))
        return false;
    m_driver.desktop.fileNames.enqueue(m_dir->filePath(name));
    return m_driver.click("Command8");
}

// No file: exactly the program's caption. A loaded or saved file: its name,
// with the unsaved mark while there are changes.
void TestDocumentWindow::captionFollowsTheFile()
{
    VizuZedoDizid& window = *m_driver.window;
    QCOMPARE(shownCaption(window), kCaption);
    QVERIFY(m_driver.type("Text1", QStringLiteral("images")));
    // Changes, but still no file.
    QVERIFY(window.isWindowModified());
    QCOMPARE(shownCaption(window), kCaption + u'*');

    QVERIFY(saveAs(QStringLiteral("holiday.kva")));
    QCOMPARE(window.windowTitle(), QStringLiteral("holiday.kva[*] - ") + kCaption);
    QCOMPARE(shownCaption(window), QStringLiteral("holiday.kva - ") + kCaption);
    QVERIFY(!window.isWindowModified());
    QVERIFY(m_driver.type("Text14", QStringLiteral("sounds")));
    QVERIFY(window.isWindowModified());
    QCOMPARE(shownCaption(window), QStringLiteral("holiday.kva* - ") + kCaption);

    // New, answered No: no file again.
    m_driver.desktop.answers.enqueue(Desktop::Answer::No);
    QVERIFY(m_driver.click("Command17"));
    QCOMPARE(shownCaption(window), kCaption);
    QVERIFY(!window.isWindowModified());

    m_driver.desktop.fileNames.enqueue(m_dir->filePath(QStringLiteral("holiday.kva")));
    QVERIFY(m_driver.click("Command4"));
    QCOMPARE(shownCaption(window), QStringLiteral("holiday.kva - ") + kCaption);
    QVERIFY(!window.isWindowModified());
    // The questions keep the program's caption as their title.
    QVERIFY(m_driver.type("Text1", QStringLiteral("other")));
    m_driver.desktop.answers.enqueue(Desktop::Answer::Cancel);
    QVERIFY(m_driver.click("Command17"));
    QCOMPARE(m_driver.desktop.questions.constLast().title, kCaption);
}

// Starting, and the first change of a new animation, print nothing: the
// caption has its place for the mark of unsaved changes.
void TestDocumentWindow::startsWithoutCaptionWarning()
{
    m_driver.window.reset();
    const QtMessages messages;
    m_driver.open();
    QVERIFY(m_driver.type("Text20", QStringLiteral("320")));
    QCOMPARE(shownCaption(*m_driver.window), kCaption + u'*');
    m_driver.desktop.answers.enqueue(Desktop::Answer::No);
    QVERIFY(m_driver.click("Command17"));
    QCOMPARE(shownCaption(*m_driver.window), kCaption);
    QCOMPARE(messages.all().filter(QStringLiteral("setWindowModified")), QStringList());
}

void TestDocumentWindow::saveDialogsStartOnTheFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Save Animation") << "Command8";
    QTest::newRow("New Animation, Yes") << "Command17";
    QTest::newRow("Load Animation, Yes") << "Command4";
    QTest::newRow("Exit, Yes") << "Command2";
}

// Once the animation has a file, every Save dialog starts on it, so that
// Enter saves over it.
void TestDocumentWindow::saveDialogsStartOnTheFile()
{
    QFETCH(QString, command);

    QVERIFY(saveAs(QStringLiteral("mine.kva")));
    const QString path = m_dir->filePath(QStringLiteral("mine.kva"));
    QCOMPARE(m_driver.desktop.saveRequests.constLast().initialName, QString());
    QVERIFY(m_driver.type("Text1", QStringLiteral("changed")));
    m_driver.forgetRequests();
    m_driver.desktop.answers.enqueue(Desktop::Answer::Yes);
    QVERIFY(m_driver.click(qPrintable(command)));
    QCOMPARE(m_driver.desktop.saveRequests.size(), 1);
    QCOMPARE(m_driver.desktop.saveRequests.constFirst().initialName, path);
}

void TestDocumentWindow::typedNameGetsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "holiday"
                                  << "holiday.kva";
    QTest::newRow(".kva") << "holiday.kva"
                          << "holiday.kva";
    QTest::newRow("another extension") << "holiday.txt"
                                       << "holiday.txt";
}

void TestDocumentWindow::typedNameGetsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);

    QVERIFY(saveAs(typed));
    QVERIFY(QFileInfo::exists(m_dir->filePath(written)));
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("holiday*")}, QDir::Files),
             QStringList{written});
    QCOMPARE(m_driver.document().filePath(), m_dir->filePath(written));
}

// A file that cannot be read is reported with its reason, and the window
// keeps what it had.
void TestDocumentWindow::unreadableFileChangesNothing()
{
    QVERIFY(saveAs(QStringLiteral("kept.kva")));
    QVERIFY(m_driver.type("Text1", QStringLiteral("unsaved")));
    const AnimationSettings settings = m_driver.document().settings();
    const QVector<ImageEntry> rows = m_driver.document().animation().images();

    m_driver.forgetRequests();
    m_driver.desktop.answers.enqueue(Desktop::Answer::No);
    const QString gone = m_dir->filePath(QStringLiteral("gone.kva"));
    m_driver.desktop.fileNames.enqueue(gone);
    QVERIFY(m_driver.click("Command4"));
    QCOMPARE(m_driver.desktop.messages.size(), 1);
    QVERIFY2(m_driver.desktop.messages.constFirst().startsWith(
                 QStringLiteral("The animation was not loaded.\r\n\r\n")),
             qPrintable(m_driver.desktop.messages.constFirst()));
    QVERIFY(m_driver.desktop.messages.constFirst().contains(QDir::toNativeSeparators(gone)));
    m_driver.expectShown(settings, rows);
    QVERIFY(m_driver.document().isModified());
    QCOMPARE(m_driver.document().filePath(), m_dir->filePath(QStringLiteral("kept.kva")));
}

// With a settings store that holds nothing, the window starts as it always
// did: no file, the folder the program was started in, empty typewriter
// fields.
void TestDocumentWindow::firstRunStartsAsDesigned()
{
    openWithStore();
    QCOMPARE(shownCaption(*m_driver.window), kCaption);
    QCOMPARE(m_driver.window->typewriterSettings(), TypewriterSettings{});
    auto* tree = m_driver.child<QTreeView>("Dir1");
    QTRY_COMPARE(tree->currentIndex().data().toString(), QFileInfo(QDir::currentPath()).fileName());
    QVERIFY(m_driver.click("Command4"));
    QCOMPARE(m_driver.desktop.openRequests.constLast().directory, QString());
    QCOMPARE(m_driver.desktop.openRequests.constLast().history, QStringList());
}

// The file list's folder and the Load and Save dialogs' folder and history
// come back in the next run.
void TestDocumentWindow::foldersAndRecentFilesAreKept()
{
    openWithStore();
    QVERIFY(saveAs(QStringLiteral("first.kva")));
    QVERIFY(saveAs(QStringLiteral("second.kva")));
    const QString pictures = m_dir->filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(pictures));
    m_store->setValue(QStringLiteral("files/imageFolder"), pictures);
    m_driver.window->close();

    openWithStore();
    auto* tree = m_driver.child<QTreeView>("Dir1");
    QVERIFY(tree);
    QTRY_COMPARE(tree->currentIndex().data().toString(), QStringLiteral("pictures"));
    QVERIFY(m_driver.click("Command4"));
    const Desktop::FileRequest load = m_driver.desktop.openRequests.constLast();
    QCOMPARE(load.directory, m_dir->path());
    QCOMPARE(load.history, (QStringList{m_dir->filePath(QStringLiteral("second.kva")),
                                        m_dir->filePath(QStringLiteral("first.kva"))}));
    QCOMPARE(load.initialName, QString());
}

// Nothing on the Typewriter page goes into a file; its fields are kept from
// run to run instead, and New Animation leaves them alone.
void TestDocumentWindow::typewriterFieldsSurviveClosing()
{
    openWithStore();
    auto* tabs = m_driver.child<QTabWidget>("pageTabs");
    corvanta::test::showPage(tabs, 3);
    auto* text = m_driver.child<QPlainTextEdit>("Text16");
    QVERIFY(text);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Hello"));
    QVERIFY(m_driver.type("Text15", QStringLiteral("Courier New")));
    QVERIFY(m_driver.window->close());

    openWithStore();
    QCOMPARE(m_driver.window->typewriterSettings().text, QStringLiteral("Hello"));
    QCOMPARE(m_driver.window->typewriterSettings().fontName, QStringLiteral("Courier New"));
    corvanta::test::showPage(m_driver.child<QTabWidget>("pageTabs"), 3);
    QCOMPARE(m_driver.child<QPlainTextEdit>("Text16")->toPlainText(), QStringLiteral("Hello"));

    corvanta::test::showPage(m_driver.child<QTabWidget>("pageTabs"), 0);
    QVERIFY(m_driver.click("Command17"));
    QCOMPARE(m_driver.window->typewriterSettings().text, QStringLiteral("Hello"));
}

QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
