// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// A file given to the program opens in the window as Load Animation opens
// it, and what the window then makes of it is, byte for byte, what the
// program's exports write without a window.
#include "documentedits.h"
#include "programrun.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace corvanta;
using corvanta::test::ProgramRun;
using corvanta::test::runProgram;
using corvanta::test::ScriptedDesktop;

namespace {

const QString kProgram = QStringLiteral(CORVANTA_PROGRAM);
const QString kFixture = QStringLiteral(CORVANTA_APP_DATA "/threeimages.kva");

// True only when the file opens and every byte is written; a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A failed read returns a marker text instead of empty bytes, so a comparison against an
    // export fails visibly and never matches empty output.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

// The program's export of the fixture, checked to have worked.
QByteArray exported(const QStringList& options)
{
    const ProgramRun run = runProgram(kProgram, options + QStringList{kFixture});
    if (!run.succeeded())
        qWarning("export %s failed: %s", qPrintable(options.join(u' ')), run.err.constData());
    return run.succeeded() ? run.out : QByteArray("<export failed>");
}

} // namespace

class TestOpenAnimation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensRecordIntoWindow();
    void storedSizeChecksShowTheirMessages();
    void replacesWhatWasThere();
    void windowGivesSameBytesAsExport();

private:
    template <typename T> T* child(const char* name)
    {
        return test::find<T>(m_window.get(), QLatin1String(name));
    }
    // Fails with a null dereference if no QLineEdit has that object name.
    QString box(const char* name) { return child<QLineEdit>(name)->text(); }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<VizuZedoDizid> m_window;
};

void TestOpenAnimation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Windows and dialogs close between tests. Without this, closing the last one would quit the
    // application mid-run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestOpenAnimation::init()
{
    // Each test gets a fresh desktop and window, so queued answers, messages and document state do
    // not carry over.
    m_desktop = std::make_unique<ScriptedDesktop>();
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestOpenAnimation::cleanup()
{
    // The window is built with a reference to the desktop, so it is destroyed first.
    m_window.reset();
    m_desktop.reset();
}

void TestOpenAnimation::opensRecordIntoWindow()
{
    m_window->openAnimation(kFixture);

    QCOMPARE(box("Text20"), QStringLiteral("320"));
    QCOMPARE(box("Text21"), QStringLiteral("200"));
    QCOMPARE(box("Text1"), QStringLiteral("images/"));
    QCOMPARE(box("Text14"), QStringLiteral("sounds/"));
    QCOMPARE(child<QComboBox>("Combo3")->currentText(), QStringLiteral("3 times"));
    const QVector<ImageEntry>& rows = m_window->document().animation().images();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].frame, QStringLiteral("caf\u00e9.jpg"));
    QCOMPARE(rows[0].transition, QStringLiteral("slidein(3)"));
    QCOMPARE(rows[1].sound, QStringLiteral("ding.au"));
    QCOMPARE(rows[2].pause, QStringLiteral("-1"));
    // Just opened: nothing to save, nothing asked or said.
    QVERIFY(!m_window->document().isModified());
    // The desktop's counters all stay at zero: opening the fixture shows no message and asks no
    // question.
    QVERIFY(m_desktop->messages.isEmpty());
    QVERIFY(m_desktop->questions.isEmpty());
    QCOMPARE(m_desktop->unscripted, 0);
}

void TestOpenAnimation::storedSizeChecksShowTheirMessages()
{
    const QString path = m_dir.filePath(QStringLiteral("zero.kva"));
    // Stored width "0" and height "-5" fail the positive-number checks. Both messages appear,
    // width first, yet the stored values stay in the boxes unchanged and unmodified.
    QVERIFY(writeBytes(path, "\"0\",\"-5\",\"\",\"\",\"1 time\",\"a.gif\",\"100\",\"null\","
                             "\"null\",\"null\"\r\n"));
    m_window->openAnimation(path);
    QCOMPARE(m_desktop->messages,
             (QStringList{QStringLiteral("Enter a positive number for Applet Width."),
                          QStringLiteral("Enter a positive number for Applet Height.")}));
    QCOMPARE(box("Text20"), QStringLiteral("0"));
    QVERIFY(!m_window->document().isModified());
}

void TestOpenAnimation::replacesWhatWasThere()
{
    AnimationDocument& model = m_window->document();
    corvanta::test::addImage(model, QStringLiteral("old.gif"));
    corvanta::test::setSetting(model, AnimationModel::Setting::Width, QStringLiteral("999"));
    corvanta::test::setSetting(model, AnimationModel::Setting::Loop, QStringLiteral("7 times"));
    m_window->openAnimation(kFixture);
    // Three rows, not four: the earlier image and settings are replaced, not merged. The edits
    // made before opening no longer count as modifications.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.animation().images().first().frame, QStringLiteral("sunrise.gif"));
    QCOMPARE(model.settings().width, QStringLiteral("320"));
    QCOMPARE(model.settings().loop, QStringLiteral("3 times"));
    QVERIFY(!model.isModified());
}

void TestOpenAnimation::windowGivesSameBytesAsExport()
{
    m_window->openAnimation(kFixture);

    // Save Animation puts the applet HTML on the clipboard; the save dialog
    // is then cancelled.
    m_desktop->fileNames.enqueue(std::nullopt);
    QVERIFY(test::click(child<QPushButton>("Command8")));
    QCOMPARE(m_desktop->clipboardWrites, 1);
    QCOMPARE(m_desktop->clipboard.toUtf8(), exported({QStringLiteral("--applet")}));

    // The HTML5 dialog: Copy gives the fragment, Save Page As the page.
    const QString page = m_dir.filePath(QStringLiteral("page.html"));
    m_desktop->fileNames.enqueue(page);
    bool dialogSeen = false;
    // Clicks Copy, then Save Page As, which takes the queued page path, then Close. This is why
    // the clipboard holds the HTML5 fragment afterwards.
    const auto answer = test::answerModal([&](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("WebPageDialog"));
        dialogSeen = true;
        for (const char* button : {"CopyButton", "SavePageButton", "CloseButton"})
            QVERIFY(test::click(modal, QLatin1String(button)));
    });
    QVERIFY(test::click(child<QPushButton>("WebPageButton")));
    QVERIFY(answer.waitClosed());
    QVERIFY(dialogSeen);
    QCOMPARE(m_desktop->clipboard.toUtf8(), exported({QStringLiteral("--html5")}));
    QCOMPARE(contents(page), exported({QStringLiteral("--html5"), QStringLiteral("--page")}));
    // The clipboard notice of Save Animation, and that the page saved away
    // from the fixture's pictures will not find them.
    QCOMPARE(m_desktop->messages.size(), 2);
    QVERIFY(m_desktop->messages.last().startsWith(
        QStringLiteral(
            "The page was saved.\r\n\r\nA page in %1 will not find these pictures beside it: ")
            .arg(QDir::toNativeSeparators(m_dir.path()))));
}

QTEST_MAIN(TestOpenAnimation)
#include "tst_openanimation.moc"
