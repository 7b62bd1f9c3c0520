// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// A web author's photos stay found: picked from ~/Pictures, saved in the
// home folder, reopened by a new window, moved with their folder; a picture
// deleted is marked and nothing is published around it; a renamed folder
// is found again in one step.

#include "animator/imageorigins.h"
#include "document/animationdocument.h"
#include "locations/locations.h"
#include "preview/previewcontent.h"
#include "uitest.h"
#include "windowdriver.h"

#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QUndoStack>

using namespace corvanta;
using corvanta::test::WindowDriver;

namespace {

// A photo-like JPEG: bands of colour, so that it is not one flat block.
bool writeJpeg(const QString& path, const QSize& size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int band = 0; band < 8; ++band)
        painter.fillRect(0, band * size.height() / 8, size.width(), size.height() / 8 + 1,
                         QColor::fromHsv((seed * 37 + band * 40) % 360, 160, 200));
    painter.end();
    return image.save(path, "JPEG", 85);
}

} // namespace

class TestMissingPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pickedSavedElsewhereAndReopened();
    void deletedPictureIsMarkedAndNotPublished();
    void renamedFolderIsFoundInOneStep();

private:
    // Picks the holiday folder in the folder tree and adds every photo.
    void addEveryPhoto(WindowDriver& driver);
    // Saves the animation as home/holiday.kva with Ctrl+S.
    void saveInTheHomeFolder(WindowDriver& driver);
    // In a window of its own: every photo added, 800 x 600, saved in the
    // home folder; gives the save dialog's request.
    Desktop::FileRequest saveHolidayAnimation();
    // A new window that loads home/holiday.kva with Load Animation.
    void reopen(WindowDriver& driver, const QString& record);
    QString missingNotice(WindowDriver& driver) const;

    std::unique_ptr<QTemporaryDir> m_home;
    QString m_pictures;
    QString m_record;
    QStringList m_names;
};

void TestMissingPictures::init()
{
    // Under the program's folder, like the folder tree's other tests, so
    // that the tree reaches it quickly.
    m_home = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/home-XXXXXX"));
    QVERIFY(m_home->isValid());
    m_pictures = m_home->filePath(QStringLiteral("Pictures/Holiday 2024"));
    QVERIFY(QDir().mkpath(m_pictures));
    m_names.clear();
    // One camera-sized photo among 29 smaller ones.
    for (int i = 1; i <= 30; ++i) {
        m_names << QStringLiteral("Zug nach Hause %1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(writeJpeg(QDir(m_pictures).filePath(m_names.last()),
                          i == 1 ? QSize(4000, 3000) : QSize(640, 480), i));
    }
    m_record = m_home->filePath(QStringLiteral("holiday.kva"));
}

void TestMissingPictures::cleanup()
{
    m_home.reset();
}

void TestMissingPictures::addEveryPhoto(WindowDriver& driver)
{
    auto* tree = driver.child<QTreeView>("Dir1");
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* folders = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    QVERIFY(test::clickItem(tree, proxy->mapFromSource(folders->index(m_pictures))));
    auto* files = driver.child<QListView>("File1");
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 30);
    // The first photo clicked, the last shift-clicked, then Add.
    const auto centre = [files](int row) {
        return files->visualRect(files->model()->index(row, 0, files->rootIndex())).center();
    };
    QVERIFY(test::clickItem(files, files->model()->index(0, 0, files->rootIndex())));
    files->scrollTo(files->model()->index(29, 0, files->rootIndex()));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(29));
    QVERIFY(driver.click("Command1"));
    QCOMPARE(driver.document().rowCount(), 30);
}

void TestMissingPictures::saveInTheHomeFolder(WindowDriver& driver)
{
    driver.desktop.fileNames.enqueue(m_record);
    driver.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(driver.window.get()));
    QTest::keyClick(driver.window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(driver.document().filePath(), m_record);
}

Desktop::FileRequest TestMissingPictures::saveHolidayAnimation()
{
    WindowDriver first;
    first.open();
    addEveryPhoto(first);
    test::type(first.window.get(), "Text20", QStringLiteral("800"));
    test::type(first.window.get(), "Text21", QStringLiteral("600"));
    saveInTheHomeFolder(first);
    return first.desktop.saveRequests.value(first.desktop.saveRequests.size() - 1);
}

void TestMissingPictures::reopen(WindowDriver& driver, const QString& record)
{
    driver.open();
    driver.desktop.fileNames.enqueue(record);
    QVERIFY(driver.click("Command4"));
    QCOMPARE(driver.document().filePath(), record);
}

QString TestMissingPictures::missingNotice(WindowDriver& driver) const
{
    auto* notice = driver.child<QWidget>("MissingNotice");
    return notice->isVisible() ? driver.child<QLabel>("MissingNoticeText")->text() : QString();
}

void TestMissingPictures::pickedSavedElsewhereAndReopened()
{
    // The first save offered the photos' folder.
    QCOMPARE(saveHolidayAnimation().directory, m_pictures);

    // The program started again: every photo is found, the preview shows
    // each (no stand-in) and Publish writes all 30.
    WindowDriver again;
    reopen(again, m_record);
    QCOMPARE(missingNotice(again), QString());
    QVERIFY(missingPictures(again.document().animation(), again.document().baseFolder()).isEmpty());
    ImageOrigins origins(again.document(), [] { return QString(); });
    const PreviewContent preview =
        animationPreview(again.document().animation(), origins.previewFolders(), QString());
    const QStringList shownFrom = origins.previewFolders().previewImageFolders;
    QCOMPARE(shownFrom.size(), 30);
    for (int i = 0; i < 30; ++i)
        QVERIFY(QFileInfo(QDir(shownFrom.at(i)).filePath(m_names.at(i))).isFile());
    QVERIFY(!preview.fragment.contains(QStringLiteral("corvanta-preview://missing/")));

    const QString site = m_home->filePath(QStringLiteral("site"));
    again.desktop.folderNames.enqueue(site);
    QVERIFY(again.click("PublishButton"));
    QTRY_COMPARE_WITH_TIMEOUT(again.desktop.messages.size(), 1, 120000);
    QVERIFY2(again.desktop.messages.first().contains(QStringLiteral("Pictures published: 30.")),
             qPrintable(again.desktop.messages.first()));

    // The whole home folder moved (record and photos): still found.
    again.window.reset();
    const QString moved = m_home->path() + QStringLiteral("-moved");
    QVERIFY(QDir().rename(m_home->path(), moved));
    WindowDriver afterMove;
    reopen(afterMove, moved + QStringLiteral("/holiday.kva"));
    QCOMPARE(missingNotice(afterMove), QString());
    QCOMPARE(afterMove.document().animation().images().at(29).frameLocation,
             moved + QStringLiteral("/Pictures/Holiday 2024/") + m_names.at(29));
    afterMove.window.reset();
    QVERIFY(QDir().rename(moved, m_home->path()));
}

void TestMissingPictures::deletedPictureIsMarkedAndNotPublished()
{
    saveHolidayAnimation();
    const QString gone = QDir(m_pictures).filePath(m_names.at(6));
    QVERIFY(QFile::remove(gone));
    WindowDriver driver;
    reopen(driver, m_record);

    // Said above the list, on the image list's row, in Image Properties and
    // in the preview.
    QCOMPARE(missingNotice(driver),
             QStringLiteral("Pictures of this animation are not where they were: 1 of 30."));
    auto* names = driver.child<QListView>("List1");
    // Hovering the names: the tooltip the list shows.
    const auto hover = [names](int row) {
        const QPoint at = names->visualRect(names->model()->index(row, 0)).center();
        QHelpEvent tip(QEvent::ToolTip, at, names->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(names->viewport(), &tip);
        return QToolTip::text();
    };
    QCOMPARE(hover(6), QStringLiteral("Not found: ") + QDir::toNativeSeparators(gone));
    QCOMPARE(hover(5), m_names.at(5));

    const auto answer = test::answerModal([&](QWidget* dialog) {
        auto* picture = dialog->findChild<QLabel*>(QStringLiteral("RowPicture"));
        QVERIFY(picture);
        QCOMPARE(picture->toolTip(),
                 QStringLiteral("Not found: ") + QDir::toNativeSeparators(gone));
        QVERIFY(test::click(dialog, QStringLiteral("Command2")));
    });
    QVERIFY(test::clickRow(driver.window.get(), QStringLiteral("List1"), 6, true));
    QVERIFY(answer.waitClosed());

    ImageOrigins origins(driver.document(), [] { return QString(); });
    const PreviewContent preview =
        animationPreview(driver.document().animation(), origins.previewFolders(), QString());
    // (The rows write each address after what it shares with the row
    // before: "corvanta-preview://" here.)
    QVERIFY(preview.fragment.contains(QStringLiteral("missing/Zug%20nach%20Hause%2007.jpg")));

    // Publish names it, asks for no folder and writes nothing.
    QVERIFY(driver.click("PublishButton"));
    QCOMPARE(driver.desktop.messages.size(), 1);
    QVERIFY(driver.desktop.messages.first().contains(QStringLiteral("1 of its pictures")));
    QVERIFY(driver.desktop.messages.first().contains(QDir::toNativeSeparators(gone)));
    QVERIFY(driver.desktop.folderRequests.isEmpty());
}

void TestMissingPictures::renamedFolderIsFoundInOneStep()
{
    saveHolidayAnimation();
    const QString renamed = m_home->filePath(QStringLiteral("Pictures/Holiday"));
    QVERIFY(QDir().rename(m_pictures, renamed));
    WindowDriver driver;
    reopen(driver, m_record);
    QCOMPARE(missingNotice(driver),
             QStringLiteral("Pictures of this animation are not where they were: 30 of 30."));

    QUndoStack* history = driver.document().undoStack();
    const int steps = history->count();
    driver.desktop.folderNames.enqueue(m_home->filePath(QStringLiteral("Pictures")));
    QVERIFY(driver.click("FindMissingNow"));
    QCOMPARE(driver.desktop.messages,
             QStringList{QStringLiteral("Pictures found in \"%1\": 30 of 30.")
                             .arg(QDir::toNativeSeparators(m_home->filePath("Pictures")))});
    QCOMPARE(missingNotice(driver), QString());
    QVERIFY(
        missingPictures(driver.document().animation(), driver.document().baseFolder()).isEmpty());
    QCOMPARE(driver.document().animation().images().at(0).frameLocation,
             QDir(renamed).filePath(m_names.at(0)));
    // One step, undone at once.
    QCOMPARE(history->count(), steps + 1);
    QCOMPARE(history->undoText(), QStringLiteral("Find Missing Pictures"));
    driver.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(driver.window.get()));
    auto* names = driver.child<QListView>("List1");
    names->setFocus();
    QTest::keySequence(names, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(history->count() - history->index(), 1);
    QCOMPARE(missingPictures(driver.document().animation(), driver.document().baseFolder()).size(),
             30);

    // Loaded again, the notice is back; a new animation has none.
    reopen(driver, m_record);
    QVERIFY(!missingNotice(driver).isEmpty());
    QVERIFY(driver.click("Command17"));
    QCOMPARE(driver.document().rowCount(), 0);
    QCOMPARE(missingNotice(driver), QString());
}

QTEST_MAIN(TestMissingPictures)
#include "tst_missingpictures.moc"
