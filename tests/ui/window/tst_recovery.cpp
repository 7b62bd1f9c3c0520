// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The window's recovery of unsaved work, in one process: written a moment
// after the changes and when the window loses the focus, gone once nothing
// is unsaved (a save, New), offered at the next start with Recover, Discard
// and Not now; a full disk never costs the animation's own file.
#include "document/recoverystore.h"
#include "documentedits.h"
#include "fulldisk.h"
#include "recordfile/recordfile.h"
#include "window/recoverykeeper.h"
#include "windowdriver.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using corvanta::test::WindowDriver;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The recovery files under `root`, wherever they are.
QStringList recoveryFiles(const QString& root)
{
    QStringList files;
    for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& name : QDir(root + u'/' + folder).entryList(QDir::Files))
            if (name != u"lock")
                files << folder + u'/' + name;
    }
    return files;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keptWhileUnsavedAndGoneOnceSaved();
    void keptWhenTheWindowLosesTheFocus();
    void offeredAtTheNextStart_data();
    void offeredAtTheNextStart();
    void fullDiskLeavesTheFileAndSaysSoOnce();

private:
    // A window that keeps its recovery under m_root.
    void openWindow();
    // What a window that died left: an animation changed from `m_file`.
    void leaveRecovery(const QString& typewriterText = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WindowDriver> m_driver;
    QString m_root;
    QString m_file;
};

void TestRecovery::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->filePath(QStringLiteral("recovery"));
    m_file = m_dir->filePath(QStringLiteral("holiday.kva"));
    QVERIFY(writeAnimationRecord(m_file, test::animationOf({QStringLiteral("a.gif")})));
}

void TestRecovery::cleanup()
{
    m_driver.reset();
}

void TestRecovery::openWindow()
{
    m_driver = std::make_unique<WindowDriver>();
    m_driver->open();
    m_driver->window->keepRecovery(m_root);
    QVERIFY(m_driver->window->recoveryKeeper());
}

void TestRecovery::leaveRecovery(const QString& typewriterText)
{
    RecoverySlot slot(m_root);
    QString error;
    QVERIFY2(slot.open(&error), qPrintable(error));
    RecoveryAbout about;
    about.filePath = m_file;
    about.changed = QDateTime(QDate::currentDate(), QTime(14, 32));
    about.animationModified = true;
    if (!typewriterText.isEmpty()) {
        TypewriterSettings typewriter;
        typewriter.text = typewriterText;
        about.typewriter = typewriter;
    }
    const Animation changed = test::animationOf(
        {QStringLiteral("a.gif"), QStringLiteral("b & c.gif"), QStringLiteral("ünï.jpg")});
    QVERIFY(slot.write(changed, about, &error));
    // The slot goes without remove(): as when its program dies.
}

void TestRecovery::keptWhileUnsavedAndGoneOnceSaved()
{
    openWindow();
    QSignalSpy written(m_driver->window->recoveryKeeper(), &RecoveryKeeper::written);
    QVERIFY(m_driver->type("Text20", QStringLiteral("320")));
    test::addImage(m_driver->document(), QStringLiteral("beach.jpg"));
    // Not at once: a moment after the last change.
    QVERIFY(recoveryFiles(m_root).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 10000);
    QVERIFY2(written.first().first().toBool(),
             qPrintable(m_driver->window->statusBar()->currentMessage()));
    QCOMPARE(recoveryFiles(m_root).size(), 2);
    // Typing on in the same box (one merged step) is kept too.
    QVERIFY(m_driver->type("Text20", QStringLiteral("3200")));
    QTRY_VERIFY_WITH_TIMEOUT(written.size() >= 2, 10000);
    const QString folder = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
    const auto kept =
        readAnimationRecord(m_root + u'/' + folder + QStringLiteral("/animation.kva"));
    QVERIFY(kept);
    QCOMPARE(kept->settings.width, QStringLiteral("3200"));

    m_driver->desktop.fileNames.enqueue(m_file);
    QTest::keyClick(m_driver->window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_driver->document().isModified());
    QTRY_VERIFY(recoveryFiles(m_root).isEmpty());

    // Changed again, then New with No: nothing left to recover.
    test::addImage(m_driver->document(), QStringLiteral("kite.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(recoveryFiles(m_root).size() == 2, 10000);
    m_driver->desktop.answers.enqueue(Desktop::Answer::No);
    QVERIFY(m_driver->click("Command17"));
    QTRY_VERIFY(recoveryFiles(m_root).isEmpty());
    // The window gone with nothing unsaved: nothing is left of its recovery.
    m_driver.reset();
    QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRecovery::keptWhenTheWindowLosesTheFocus()
{
    openWindow();
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    m_driver->window->activateWindow();
    QTRY_VERIFY(m_driver->window->isActiveWindow());
    test::addImage(m_driver->document(), QStringLiteral("beach.jpg"));
    // The user turns to another window.
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    // Written well before the quiet time after the change is over.
    QTRY_VERIFY_WITH_TIMEOUT(recoveryFiles(m_root).size() == 2, RecoveryKeeper::kQuietMs / 2);
}

void TestRecovery::offeredAtTheNextStart_data()
{
    QTest::addColumn<Desktop::Answer>("answer");
    QTest::newRow("Recover") << Desktop::Answer::Yes;
    QTest::newRow("Discard") << Desktop::Answer::No;
    QTest::newRow("Not now") << Desktop::Answer::Cancel;
}

void TestRecovery::offeredAtTheNextStart()
{
    QFETCH(Desktop::Answer, answer);
    leaveRecovery(QStringLiteral("Hello again"));
    m_driver = std::make_unique<WindowDriver>();
    m_driver->open();
    m_driver->desktop.answers.enqueue(answer);
    const bool recovered = m_driver->window->keepRecovery(m_root);
    QCOMPARE(recovered, answer == Desktop::Answer::Yes);
    QCOMPARE(m_driver->desktop.questions.size(), 1);
    QCOMPARE(m_driver->desktop.questions.first().text,
             QStringLiteral("Corvanta was closed without saving \"holiday.kva\" (changed 14:32). "
                            "Recover the changes?"));
    AnimationDocument& document = m_driver->document();
    if (answer == Desktop::Answer::Yes) {
        QVERIFY(document.isModified());
        QCOMPARE(document.filePath(), m_file);
        QCOMPARE(document.rowCount(), 3);
        QCOMPARE(document.animation().images().at(2).frame, QStringLiteral("ünï.jpg"));
        QCOMPARE(m_driver->window->typewriterDocument().settings().text,
                 QStringLiteral("Hello again"));
        // Undo goes back to the file as it was saved.
        document.undoStack()->undo();
        QCOMPARE(document.rowCount(), 1);
        QVERIFY(!document.isModified());
        document.undoStack()->redo();
    } else {
        QVERIFY(!document.isModified());
        QCOMPARE(document.rowCount(), 0);
    }
    // Asked again next time only when the answer was Not now.
    m_driver.reset();
    m_driver = std::make_unique<WindowDriver>();
    m_driver->open();
    m_driver->window->keepRecovery(m_root);
    QCOMPARE(m_driver->desktop.questions.size(), answer == Desktop::Answer::Cancel ? 1 : 0);
}

void TestRecovery::fullDiskLeavesTheFileAndSaysSoOnce()
{
    corvanta::testsupport::FullDisk disk;
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    // The animation's file and the recoveries on the same full disk.
    m_file = disk.filePath(QStringLiteral("holiday.kva"));
    QVERIFY(writeAnimationRecord(m_file, test::animationOf({QStringLiteral("a.gif")})));
    const QByteArray saved = readAll(m_file);
    m_root = disk.filePath(QStringLiteral("recovery"));
    QVERIFY(QDir().mkpath(m_root));
    openWindow();
    QVERIFY(m_driver->window->recoveryKeeper()->isProtecting());
    QVERIFY(disk.fill());
    m_driver->window->openAnimation(m_file);
    QSignalSpy written(m_driver->window->recoveryKeeper(), &RecoveryKeeper::written);
    for (int i = 0; i < 200; ++i)
        test::addImage(m_driver->document(),
                       QStringLiteral("photo %1 with a long name.jpg").arg(i));
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 10000);
    QCOMPARE(written.first().first().toBool(), false);
    const QString status = m_driver->window->statusBar()->currentMessage();
    QVERIFY2(status.startsWith(QLatin1String("Unsaved work is not protected against a crash")),
             qPrintable(status));
    QCOMPARE(readAll(m_file), saved);
    // Said once: a later failure leaves the status as the user may have
    // cleared it.
    m_driver->window->statusBar()->clearMessage();
    test::addImage(m_driver->document(), QStringLiteral("one more.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(written.size() >= 2, 10000);
    QVERIFY(m_driver->window->statusBar()->currentMessage().isEmpty());
    QCOMPARE(readAll(m_file), saved);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
