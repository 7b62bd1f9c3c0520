// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The Animator page's "Publish..." button, pressed as a user does, with the
// publishing itself replaced by a stand-in that records what it was asked
// and answers as told: quickly, slowly until cancelled, or with a failure.

#include "animator/publishaction.h"
#include "documentedits.h"
#include "folders/folderbrowser.h"
#include "publishfixture.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "windowdriver.h"

#include <QDir>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

using namespace corvanta;
using corvanta::test::WindowDriver;

Q_DECLARE_METATYPE(corvanta::PublishReport)

namespace {

// What the stand-in saw. Written on the worker thread; the test reads the
// request only once the run has ended, and the flags at any time.
struct Seen
{
    QVector<PublishRequest> requests;
    std::atomic_bool started{false};
    std::atomic_bool sawCancel{false};
    std::atomic_bool ended{false};
};

// Answers every request at once with `report`.
PublishAction::Publisher answering(std::shared_ptr<Seen> seen, PublishReport report)
{
    return [seen, report](const PublishRequest& request, const PublishProgress&) {
        seen->requests << request;
        seen->started = true;
        seen->ended = true;
        return report;
    };
}

// Works through 40 pictures, over and over, until it is cancelled (or a
// minute has passed, so that a fault never hangs the test), and then reports
// that it stopped.
PublishAction::Publisher slowUntilCancelled(std::shared_ptr<Seen> seen)
{
    return [seen](const PublishRequest& request, const PublishProgress& progress) {
        seen->requests << request;
        seen->started = true;
        for (int step = 0; step < 12000 && !progress.cancel->load(); ++step) {
            progress.progress(step % 40, 40);
            QThread::msleep(5);
        }
        seen->sawCancel = progress.cancel->load();
        PublishReport report;
        report.cancelled = seen->sawCancel;
        seen->ended = true;
        return report;
    };
}

// Counts the progress dialogs that were shown while it lived.
class ProgressShows : public QObject
{
public:
    ProgressShows() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched))
            ++count;
        return false;
    }
};

} // namespace

class TestPublishAction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void standsAfterPreview();
    void checksBeforeAskingForFolder_data();
    void checksBeforeAskingForFolder();
    void cancelledFolderPublishesNothing();
    void missingPicturesAreNamedBeforeAnyFolder();
    void publishesAnimationToChosenFolder_data();
    void publishesAnimationToChosenFolder();
    void reportIsShown_data();
    void reportIsShown();
    void slowPublishShowsProgressAndStops_data();
    void slowPublishShowsProgressAndStops();
    void closingWindowStopsPublishing();
    void cancelStopsAPictureBeingRead_data();
    void cancelStopsAPictureBeingRead();

private:
    // An animation of one picture that takes minutes to read, saved beside
    // it, opened in the window.
    void openSlowPicture();
    // Two rows and a size typed into the boxes, as before HTML5...
    void fillAnimation(const QString& width = QStringLiteral("320"),
                       const QString& height = QStringLiteral("200"), int rows = 2);
    PublishAction* command() const
    {
        return m_driver->window->findChild<PublishAction*>(QStringLiteral("PublishAction"));
    }
    QProgressDialog* progress() const
    {
        return m_driver->window->findChild<QProgressDialog*>(QStringLiteral("PublishProgress"));
    }

    std::unique_ptr<WindowDriver> m_driver;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<Seen> m_seen;
};

void TestPublishAction::init()
{
    m_driver = std::make_unique<WindowDriver>();
    m_driver->open();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_seen = std::make_shared<Seen>();
    QVERIFY(command());
}

void TestPublishAction::cleanup()
{
    QCOMPARE(m_driver->desktop.unscripted, 0);
    m_driver.reset();
}

void TestPublishAction::fillAnimation(const QString& width, const QString& height, int rows)
{
    // The pictures are there, picked from a folder of their own.
    for (int i = 0; i < rows; ++i) {
        const QString name =
            i == 0 ? QStringLiteral("a.gif") : QStringLiteral("my photo %1.jpg").arg(i);
        const QString path = m_dir->filePath(QStringLiteral("pictures/") + name);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        corvanta::test::addImage(m_driver->document(), name, path);
    }
    QVERIFY(m_driver->type("Text20", width));
    QVERIFY(m_driver->type("Text21", height));
    m_driver->forgetRequests();
}

void TestPublishAction::standsAfterPreview()
{
    // The page is being rearranged by others: the button must stay where a
    // user finds it, shown and reached by Tab right after Preview.
    auto* publish = m_driver->child<QPushButton>("PublishButton");
    auto* preview = m_driver->child<QPushButton>("PreviewButton");
    QVERIFY(publish && preview);
    QVERIFY(publish->isVisible());
    QCOMPARE(publish->text(), QStringLiteral("Publish..."));
    QCOMPARE(preview->nextInFocusChain(), publish);
    QCOMPARE(publish->parentWidget(), preview->parentWidget());
}

void TestPublishAction::checksBeforeAskingForFolder_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << 0 << "320"
                             << "200"
                             << "You must enter an image into the Animation Image List.";
    QTest::newRow("no width") << 2 << ""
                              << "200"
                              << "Applet width and height properties are required.  Please "
                                 "enter them.";
    QTest::newRow("height no page can use")
        << 2 << "320"
        << "tall"
        << "The Applet Height \"tall\" is neither a number of pixels (such as 320) nor a "
           "percentage (such as 50%).";
}

void TestPublishAction::checksBeforeAskingForFolder()
{
    QFETCH(int, rows);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, message);
    fillAnimation(width, height, rows);
    command()->setPublisher(answering(m_seen, {}));

    QVERIFY(m_driver->click("PublishButton"));
    QCOMPARE(m_driver->desktop.messages, QStringList{message});
    QVERIFY(m_driver->desktop.folderRequests.isEmpty());
    QVERIFY(!m_seen->started);
}

void TestPublishAction::missingPicturesAreNamedBeforeAnyFolder()
{
    fillAnimation(QStringLiteral("320"), QStringLiteral("200"), 12);
    for (int i = 1; i <= 11; ++i)
        QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("pictures/my photo %1.jpg").arg(i))));
    command()->setPublisher(answering(m_seen, {}));

    QVERIFY(m_driver->click("PublishButton"));
    QCOMPARE(m_driver->desktop.messages.size(), 1);
    const QStringList lines = m_driver->desktop.messages.first().split(u'\n');
    QVERIFY2(lines.first().contains(QStringLiteral("11 of its pictures cannot be found")),
             qPrintable(lines.first()));
    // Ten places and the rest counted.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(1),
             QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("pictures/my photo 1.jpg"))));
    QCOMPARE(lines.last(), QStringLiteral("...and 1 more."));
    QVERIFY(m_driver->desktop.folderRequests.isEmpty());
    QVERIFY(!m_seen->started);
}

void TestPublishAction::cancelledFolderPublishesNothing()
{
    fillAnimation();
    command()->setPublisher(answering(m_seen, {}));
    m_driver->desktop.folderNames.enqueue(std::nullopt);

    QVERIFY(m_driver->click("PublishButton"));
    QCOMPARE(m_driver->desktop.folderRequests.size(), 1);
    QCOMPARE(m_driver->desktop.folderRequests.at(0).title, QStringLiteral("Publish to Folder"));
    QTest::qWait(50);
    QVERIFY(!m_seen->started);
    QVERIFY(m_driver->desktop.messages.isEmpty());
    QVERIFY(!command()->isRunning());
}

void TestPublishAction::publishesAnimationToChosenFolder_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved animation") << true;
    QTest::newRow("animation without a file") << false;
}

void TestPublishAction::publishesAnimationToChosenFolder()
{
    QFETCH(bool, saved);
    fillAnimation();
    const QString record = m_dir->filePath(QStringLiteral("holiday trip.kva"));
    if (saved)
        QVERIFY(m_driver->document().save(record));
    const QString pictureFolder = m_driver->window->findChild<FolderBrowser*>()->currentFolder();
    const QString expectedRecord =
        saved ? record : QDir(pictureFolder).filePath(QStringLiteral("Animation.kva"));
    const QString expectedStart = saved ? m_dir->path() : pictureFolder;

    const QString first = m_dir->filePath(QStringLiteral("web #1"));
    const QString second = m_dir->filePath(QStringLiteral("web 2"));
    PublishReport done;
    done.ok = true;
    done.pictures = 2;
    done.bytesWritten = 5000;
    command()->setPublisher(answering(m_seen, done));
    ProgressShows shows;

    for (const QString& folder : {first, second}) {
        m_driver->desktop.messages.clear();
        m_driver->desktop.folderNames.enqueue(folder);
        QVERIFY(m_driver->click("PublishButton"));
        QTRY_COMPARE(m_driver->desktop.messages.size(), 1);
        QVERIFY2(m_driver->desktop.messages.at(0).startsWith(
                     QStringLiteral("The animation is published in the folder \"%1\".")
                         .arg(QDir::toNativeSeparators(folder))),
                 qPrintable(m_driver->desktop.messages.at(0)));
    }

    // What the engine was given: the animation as it is, the folder chosen,
    // and where its relative picture names are found.
    QCOMPARE(m_seen->requests.size(), 2);
    const PublishRequest& request = m_seen->requests.at(0);
    QCOMPARE(request.folder, first);
    QCOMPARE(request.recordPath, expectedRecord);
    QCOMPARE(request.animation.settings, m_driver->document().settings());
    const QString difference =
        test::rowDifference(request.animation.images(), m_driver->document().animation().images());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(m_seen->requests.at(1).folder, second);

    // The folder dialog starts beside the animation (or in the pictures'
    // folder), and the second time where the first publication went.
    QCOMPARE(m_driver->desktop.folderRequests.size(), 2);
    QCOMPARE(m_driver->desktop.folderRequests.at(0).directory, expectedStart);
    QCOMPARE(m_driver->desktop.folderRequests.at(1).directory, first);

    // Over at once: no progress bar flashed up, and the button is back.
    QCOMPARE(shows.count, 0);
    QVERIFY(m_driver->child<QPushButton>("PublishButton")->isEnabled());
}

void TestPublishAction::reportIsShown_data()
{
    QTest::addColumn<PublishReport>("report");
    QTest::addColumn<QString>("message"); // %1: the folder

    PublishReport plain;
    plain.ok = true;
    plain.pictures = 3;
    plain.bytesWritten = 2048;
    QTest::newRow("published") << plain
                               << "The animation is published in the folder \"%1\".\n"
                                  "Pictures published: 3.\n"
                                  "2.0 KiB written for 0 bytes of pictures and sounds.";

    PublishReport notes = plain;
    notes.notes = {
        PublishNote{PublishNote::Kind::NotAPicture, QStringLiteral("broken.gif"), QString()}};
    notes.undescribed = QStringList{QStringLiteral("a.gif"), QStringLiteral("my photo.jpg")};
    QTest::newRow("notes and undescribed pictures")
        << notes
        << "The animation is published in the folder \"%1\".\n"
           "Pictures published: 3.\n"
           "2.0 KiB written for 0 bytes of pictures and sounds.\n"
           "broken.gif is not a picture that can be read; it was not published.\n"
           "These pictures have no description for people who cannot see them, so the page "
           "treats them as decoration:\n"
           "    a.gif\n"
           "    my photo.jpg";

    // A thousand undescribed pictures must not make a box taller than the
    // screen.
    PublishReport many = plain;
    for (int i = 0; i < 1000; ++i)
        many.undescribed << QStringLiteral("p%1.jpg").arg(i);
    QString manyText = QStringLiteral("The animation is published in the folder \"%1\".\n"
                                      "Pictures published: 3.\n"
                                      "2.0 KiB written for 0 bytes of pictures and sounds.\n"
                                      "These pictures have no description for people who cannot "
                                      "see them, so the page treats them as decoration:\n");
    for (int i = 0; i < 10; ++i)
        manyText += QStringLiteral("    p%1.jpg\n").arg(i);
    manyText += QStringLiteral("    and 990 more");
    QTest::newRow("many undescribed pictures") << many << manyText;

    PublishReport failed;
    failed.failure = PublishReport::Failure::CannotWrite;
    failed.failurePath = QStringLiteral("/site/a-0123abcd.webp");
    failed.failureReason = QStringLiteral("No space left on device");
    failed.undescribed = QStringList{QStringLiteral("a.gif")};
    QTest::newRow("failed") << failed
                            << "The animation could not be published in the folder \"%1\".\n"
                               "/site/a-0123abcd.webp cannot be written: No space left on device";

    QTest::newRow("failed without a reason")
        << PublishReport()
        << "The animation could not be published in the folder \"%1\".\nThe reason is not known.";

    PublishReport stopped;
    stopped.cancelled = true;
    QTest::newRow("stopped")
        << stopped << "Publishing was stopped. The page in the folder \"%1\" is as it was.";

    // Cancel came after the last file was in place: the folder holds the
    // publication, and the report must say so rather than claim it is as
    // it was.
    PublishReport late = plain;
    late.cancelled = true;
    QTest::newRow("stopped too late") << late
                                      << "The animation is published in the folder \"%1\".\n"
                                         "Pictures published: 3.\n"
                                         "2.0 KiB written for 0 bytes of pictures and sounds.";
}

void TestPublishAction::reportIsShown()
{
    QFETCH(PublishReport, report);
    QFETCH(QString, message);
    fillAnimation();
    command()->setPublisher(answering(m_seen, report));
    const QString folder = m_dir->filePath(QStringLiteral("site"));
    m_driver->desktop.folderNames.enqueue(folder);

    QVERIFY(m_driver->click("PublishButton"));
    QTRY_COMPARE(m_driver->desktop.messages.size(), 1);
    QCOMPARE(m_driver->desktop.messages.at(0), message.arg(QDir::toNativeSeparators(folder)));
}

void TestPublishAction::slowPublishShowsProgressAndStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("window's close box") << "close";
}

void TestPublishAction::slowPublishShowsProgressAndStops()
{
    QFETCH(QString, how);
    fillAnimation();
    command()->setPublisher(slowUntilCancelled(m_seen));
    const QString folder = m_dir->filePath(QStringLiteral("site"));
    m_driver->desktop.folderNames.enqueue(folder);

    // The click returns at once: nothing modal waits in it.
    QVERIFY(m_driver->click("PublishButton"));
    QVERIFY(command()->isRunning());
    QVERIFY(!m_driver->child<QPushButton>("PublishButton")->isEnabled());

    // After a moment the bar shows, over the window, counting pictures.
    QTRY_VERIFY(progress() && progress()->isVisible());
    QProgressDialog* dialog = progress();
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    auto* bar = dialog->findChild<QProgressBar*>();
    QVERIFY(bar);
    QTRY_COMPARE(bar->maximum(), 40);
    QTRY_VERIFY(bar->value() > 0);
    QVERIFY(m_driver->desktop.messages.isEmpty());

    if (how == QLatin1String("button")) {
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
        dialog->close();
    }

    QTRY_COMPARE(
        m_driver->desktop.messages,
        QStringList{
            QStringLiteral("Publishing was stopped. The page in the folder \"%1\" is as it was.")
                .arg(QDir::toNativeSeparators(folder))});
    QVERIFY(m_seen->sawCancel);
    QVERIFY(!command()->isRunning());
    QTRY_VERIFY(!progress());
    QVERIFY(m_driver->child<QPushButton>("PublishButton")->isEnabled());
}

void TestPublishAction::closingWindowStopsPublishing()
{
    fillAnimation();
    command()->setPublisher(slowUntilCancelled(m_seen));
    m_driver->desktop.folderNames.enqueue(m_dir->filePath(QStringLiteral("site")));
    QVERIFY(m_driver->click("PublishButton"));
    QTRY_VERIFY(m_seen->started);

    // The window goes while the worker runs: it is told to stop and waited
    // for, and nothing is reported to a window that is gone.
    m_driver->window.reset();
    QVERIFY(m_seen->ended);
    QVERIFY(m_seen->sawCancel);
    QTest::qWait(50);
    QVERIFY(m_driver->desktop.messages.isEmpty());
}

void TestPublishAction::openSlowPicture()
{
    // Each of its many scans makes the decoder warn.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    QVERIFY(corvanta::test::writeBytes(m_dir->filePath(QStringLiteral("bomb.jpg")),
                                       corvanta::test::scanBombJpeg({4000, 3000}, 20000)));
    corvanta::test::addImage(m_driver->document(), QStringLiteral("bomb.jpg"));
    QVERIFY(m_driver->type("Text20", QStringLiteral("320")));
    QVERIFY(m_driver->type("Text21", QStringLiteral("200")));
    m_driver->desktop.fileNames.enqueue(m_dir->filePath(QStringLiteral("bomb.kva")));
    QVERIFY(m_driver->click("Command8"));
    m_driver->forgetRequests();
    QVERIFY(m_driver->document().filePath().endsWith(QLatin1String("bomb.kva")));
}

void TestPublishAction::cancelStopsAPictureBeingRead_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("Cancel") << false;
    QTest::newRow("closing the window") << true;
}

// The real publishing, stopped while it reads a picture that would keep it
// busy for minutes: the reading stops at once, not when its time is up.
void TestPublishAction::cancelStopsAPictureBeingRead()
{
    QFETCH(bool, closeWindow);
    openSlowPicture();
    const QString folder = m_dir->filePath(QStringLiteral("site"));
    m_driver->desktop.folderNames.enqueue(folder);
    QVERIFY(m_driver->click("PublishButton"));
    QTRY_VERIFY(progress() && progress()->isVisible());
    if (closeWindow) {
        m_driver->window.reset();
        QVERIFY(m_driver->desktop.messages.isEmpty());
    } else {
        QTest::mouseClick(progress()->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY(!m_driver->desktop.messages.isEmpty());
        QCOMPARE(m_driver->desktop.messages,
                 QStringList{QStringLiteral("Publishing was stopped. The page in the folder \"%1\" "
                                            "is as it was.")
                                 .arg(QDir::toNativeSeparators(folder))});
    }
    // How soon the reading stops is bench_pictures' figure; that it stops
    // when told is tst_thumbnails' pictureReadingStopsWhenTold.
    QVERIFY(!QFileInfo::exists(folder) || QDir(folder).isEmpty());
}

QTEST_MAIN(TestPublishAction)
#include "tst_publishaction.moc"
