// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/rowpicture.h"
#include "folders/imagefolder.h"
#include "itemtexts.h"
#include "picturefixtures.h"
#include "pictures/limitedpicture.h"
#include "widgets/filenamedelegate.h"
#include "windowdriver.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// A picture of one colour, twice as wide as high, saved as JPEG.
bool saveJpeg(const QString& path, QColor colour)
{
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "JPEG", 95);
}

// A GIF of one green pixel (Qt reads GIF but does not write it).
const QByteArray kGreenGif = QByteArray::fromHex(
    "4749463839610100010080000000ff0000000021f90400000000002c00000000010001000002024401003b");

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The colour in the middle of an icon's picture at side by side pixels.
QColor middleOf(const QIcon& icon, int side)
{
    const QImage image = icon.pixmap(side, side).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40 && a.alpha() == 255;
}

// Whether any pixel of the icon's picture is of about that colour.
bool shows(const QIcon& icon, int side, QColor colour)
{
    const QImage image = icon.pixmap(side, side).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), colour))
                return true;
        }
    }
    return false;
}

// Whether the window's event loop turns: a queued call posted now runs,
// while `stillPending` holds all along (checked once the call has run).
// A picture read on the window's thread would hold the loop until the read
// is done, so the call would run only after it.
bool loopTurnsWhile(const std::function<bool()>& stillPending)
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    if (!QTest::qWaitFor([&ran] { return ran; }))
        return false;
    return stillPending();
}

} // namespace

class TestThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modelReadsPicturesAwayFromItsThread();
    void fileListShowsThePictures();
    void imagePropertiesShowsTheRowsPicture_data();
    void imagePropertiesShowsTheRowsPicture();
    void fileListShowsSizeOfPictureTooSlowToRead();
    void pictureReadingStopsWhenTold();
    void fileListShowsEveryPictureByItsWholeName();
    void shortenedNamesKeepTheirNumber_data();
    void shortenedNamesKeepTheirNumber();

private:
    QTemporaryDir m_dir;
    // Pictures too big or too slow to show, and one that is not.
    QTemporaryDir m_bigDir;
};

void TestThumbnails::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
    QVERIFY(saveJpeg(m_dir.filePath(QStringLiteral("red.jpg")), Qt::red));
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("green.gif")), kGreenGif));
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("broken.gif")), QByteArray("GIF89a no more")));
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("empty.jpg")), QByteArray()));
    QVERIFY(m_bigDir.isValid());
    QVERIFY(writeManyScanJpeg(m_bigDir.filePath(QStringLiteral("slow.jpg"))));
    QVERIFY(writeHugePng(m_bigDir.filePath(QStringLiteral("huge.png")), 8000, 8000));
    QVERIFY(saveJpeg(m_bigDir.filePath(QStringLiteral("red.jpg")), Qt::red));
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestThumbnails::modelReadsPicturesAwayFromItsThread()
{
    ImageFolderModel model({QStringLiteral("*.gif"), QStringLiteral("*.jpg")});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setThumbnailSize(QSize(32, 32));
    const QModelIndex root = model.setRootPath(m_dir.path());
    QTRY_COMPARE(model.rowCount(root), 4);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QHash<QString, QModelIndex> rows;
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = model.index(row, 0, root);
        rows.insert(model.fileName(index), index);
        // Nothing is read while the view waits: the first answer is the
        // file's icon (none here, as no icon provider was given).
        QVERIFY(model.data(index, Qt::DecorationRole).value<QIcon>().isNull());
    }
    // Every file is answered once, pictures or not.
    QTRY_COMPARE(changed.size(), 4);
    for (const QList<QVariant>& signal : changed)
        QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{Qt::DecorationRole});

    const QIcon red = model.data(rows.value("red.jpg"), Qt::DecorationRole).value<QIcon>();
    QVERIFY(near(middleOf(red, 32), Qt::red));
    // Scaled to 32 by 16 and centred on a clear square.
    const QImage square = red.pixmap(32, 32).toImage();
    QCOMPARE(square.size(), QSize(32, 32));
    QCOMPARE(square.pixelColor(16, 2).alpha(), 0);
    const QIcon green = model.data(rows.value("green.gif"), Qt::DecorationRole).value<QIcon>();
    // One pixel, not enlarged.
    QVERIFY(shows(green, 32, QColor(0, 255, 0)));
    for (const char* unreadable : {"broken.gif", "empty.jpg"})
        QVERIFY(model.data(rows.value(unreadable), Qt::DecorationRole).value<QIcon>().isNull());

    // Asked again, the pictures come from the cache: nothing more is read.
    for (const QModelIndex& index : rows)
        model.data(index, Qt::DecorationRole);
    QTest::qWait(50);
    QCOMPARE(changed.size(), 4);
}

void TestThumbnails::fileListShowsThePictures()
{
    WindowDriver driver;
    driver.open();
    auto* files = driver.child<QListView>("File1");
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 4);
    QCOMPARE(files->iconSize(), QSize(32, 32));
    const QModelIndexList red = files->model()->match(
        files->model()->index(0, 0, files->rootIndex()), Qt::DisplayRole, "red.jpg");
    QCOMPARE(red.size(), 1);
    // The list asks for the rows it paints; the picture follows.
    QTRY_VERIFY(near(middleOf(red.first().data(Qt::DecorationRole).value<QIcon>(), 32), Qt::red));
}

void TestThumbnails::imagePropertiesShowsTheRowsPicture_data()
{
    QTest::addColumn<bool>("bigFolder");
    QTest::addColumn<QString>("frame");
    // "red" for the red picture, a size for the stand-in of a picture too
    // big or too slow to show, "not found" for the frame that says so, "" for
    // nothing.
    QTest::addColumn<QString>("shows");
    QTest::newRow("a file of the list") << false << "red.jpg"
                                        << "red";
    QTest::newRow("a file that is not there") << false << "missing.jpg"
                                              << "not found";
    QTest::newRow("a file that is no picture") << false << "broken.gif"
                                               << "";
    QTest::newRow("a progressive JPEG of thousands of scans") << true << "slow.jpg"
                                                              << "4096 x 4096";
    QTest::newRow("a PNG of 8000 by 8000 pixels") << true << "huge.png"
                                                  << "8000 x 8000";
}

// The picture is read away from the window's thread: the dialog and the
// window answer at once, whatever the picture costs; one too big or too
// slow to read shows its size.
void TestThumbnails::imagePropertiesShowsTheRowsPicture()
{
    QFETCH(bool, bigFolder);
    QFETCH(QString, frame);
    QFETCH(QString, shows);
    // Reading it takes the longest time a picture may take.
    const bool slow = frame == QLatin1String("slow.jpg");

    QVERIFY(QDir::setCurrent(bigFolder ? m_bigDir.path() : m_dir.path()));
    WindowDriver driver;
    driver.open();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    auto* files = driver.child<QListView>("File1");
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), bigFolder ? 2 : 4);
    driver.desktop.clipboard = frame;
    QVERIFY(test::click(driver.window.get(), QStringLiteral("SSCommand3"))); // paste
    QVERIFY(driver.clickRow(0));

    QColor colour;
    QString text;
    auto answer = answerModal(
        [&](QWidget* dialog) {
            auto* picture = dialog->findChild<QLabel*>(QStringLiteral("RowPicture"));
            QVERIFY(picture);
            if (slow) {
                // The dialog shows before the picture is read, and answers
                // while it is.
                QVERIFY2(loopTurnsWhile([picture] {
                             return picture->text().isEmpty() && picture->pixmap().isNull();
                         }),
                         "the picture was read on the window's thread");
            }
            if (shows == QLatin1String("red")) {
                QTRY_VERIFY(!picture->pixmap().isNull());
                const QImage image = picture->pixmap().toImage();
                colour = image.pixelColor(image.width() / 2, image.height() / 2);
            } else if (shows == QLatin1String("not found")) {
                // Known at once, and said with the place looked at.
                QVERIFY(picture->pixmap().isNull());
                QVERIFY(picture->text().startsWith(QStringLiteral("Not found: ")));
                QCOMPARE(picture->toolTip(), QStringLiteral("Not found: ") +
                                                 QDir::toNativeSeparators(m_dir.filePath(frame)));
            } else if (!shows.isEmpty()) {
                QTRY_VERIFY_WITH_TIMEOUT(!picture->text().isEmpty(), 15000);
                text = picture->text();
                QVERIFY(picture->pixmap().isNull());
                QVERIFY(picture->toolTip().endsWith(shows));
            } else {
                // What cannot be read is known at once.
                QTest::qWait(300);
                QVERIFY(picture->pixmap().isNull());
                QVERIFY(picture->text().isEmpty());
            }
            QVERIFY(test::click(dialog, QStringLiteral("Command2")));
        },
        20000);
    QVERIFY(driver.click("SetPropsButton"));
    QVERIFY(answer.waitClosed(20000));
    if (QTest::currentTestFailed())
        return;
    if (shows == QLatin1String("red"))
        QVERIFY(near(colour, Qt::red));
    else if (!shows.isEmpty() && shows != QLatin1String("not found"))
        QCOMPARE(text, shows);
}

// A picture too slow to read holds the file list's reader no longer than
// the time it may take, and then shows a plain square, with its size as the
// tooltip; the other pictures of the folder still come.
void TestThumbnails::fileListShowsSizeOfPictureTooSlowToRead()
{
    QVERIFY(QDir::setCurrent(m_bigDir.path()));
    WindowDriver driver;
    driver.open();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    auto* files = driver.child<QListView>("File1");
    QAbstractItemModel* model = files->model();
    QTRY_COMPARE(model->rowCount(files->rootIndex()), 2);
    const QModelIndex red = model->index(0, 0, files->rootIndex());
    const QModelIndex slow = model->index(1, 0, files->rootIndex());
    QCOMPARE(slow.data().toString(), QStringLiteral("slow.jpg"));
    // Asked for its picture as the list asks when it paints, the model
    // answers at once, and the window answers while the picture is read.
    slow.data(Qt::DecorationRole);
    QVERIFY2(loopTurnsWhile([slow] {
                 return slow.data(Qt::ToolTipRole).toString() == QLatin1String("slow.jpg");
             }),
             "the picture was read on the window's thread");

    QTRY_COMPARE_WITH_TIMEOUT(slow.data(Qt::ToolTipRole).toString(),
                              QStringLiteral("slow.jpg\n4096 x 4096"), 15000);
    // The stand-in: light grey in the middle, clear at the corners.
    const QImage placeholder =
        slow.data(Qt::DecorationRole).value<QIcon>().pixmap(32, 32).toImage();
    QVERIFY(!placeholder.isNull());
    QVERIFY(near(placeholder.pixelColor(16, 16), QColor(232, 232, 232)));
    QCOMPARE(placeholder.pixelColor(0, 0).alpha(), 0);
    QTRY_VERIFY(near(middleOf(red.data(Qt::DecorationRole).value<QIcon>(), 32), Qt::red));
    QCOMPARE(red.data(Qt::ToolTipRole).toString(), QStringLiteral("red.jpg"));
}

// Told to stop, the reading of a picture that takes seconds ends at the
// next slice of the file it asks for (given a minute here: unstopped, it
// would read on to its end): the stop is asked once a slice, and not again
// once it has said yes.
void TestThumbnails::pictureReadingStopsWhenTold()
{
    int asked = 0;
    LimitedPictureFile file(m_bigDir.filePath(QStringLiteral("slow.jpg")), 60'000,
                            [&asked] { return ++asked > 20; });
    QVERIFY(file.open(QIODevice::ReadOnly));
    QImageReader reader(&file, "jpeg");
    reader.read();
    QVERIFY(file.cut());
    QVERIFY(file.stopped());
    QCOMPARE(asked, 21);
}

// Both extensions of JPEG files and any letter case are listed; a name too
// long for the list keeps its number and extension, and its tooltip shows
// it whole.
void TestThumbnails::fileListShowsEveryPictureByItsWholeName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pictures{QStringLiteral("IMG_0001.JPG"), QStringLiteral("photo.jpeg"),
                               QStringLiteral("Scan.JPEG"),
                               QStringLiteral("a very long name of an animation frame 001.gif")};
    for (const QString& name : pictures)
        QVERIFY(saveJpeg(dir.filePath(name), Qt::red));
    for (const char* other : {"notes.txt", "picture.png", "frame.gif.bak"})
        QVERIFY(writeBytes(dir.filePath(QLatin1String(other)), QByteArray("x")));
    QVERIFY(QDir::setCurrent(dir.path()));
    WindowDriver driver;
    driver.open();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    auto* files = driver.child<QListView>("File1");
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), int(pictures.size()));
    QStringList listed;
    for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row) {
        const QModelIndex index = files->model()->index(row, 0, files->rootIndex());
        listed << index.data().toString();
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), index.data().toString());
    }
    QStringList expected = pictures;
    expected.sort(Qt::CaseInsensitive);
    listed.sort(Qt::CaseInsensitive);
    QCOMPARE(listed, expected);

    // At the window's least size the long name is drawn shortened, keeping
    // the number and the extension that tell the frames apart.
    ItemTexts texts;
    files->setStyle(&texts);
    files->viewport()->repaint();
    files->setStyle(nullptr);
    const QString longName = pictures.last();
    const auto drawn = std::find_if(texts.drawn.cbegin(), texts.drawn.cend(),
                                    [](const QString& text) { return text.startsWith(u'a'); });
    QVERIFY(drawn != texts.drawn.cend());
    QVERIFY2(drawn->size() < longName.size() && drawn->contains(QChar(0x2026)) &&
                 drawn->endsWith(QLatin1String(" 001.gif").mid(1)),
             qPrintable(*drawn));
}

void TestThumbnails::shortenedNamesKeepTheirNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("roomInChars");
    QTest::addColumn<QString>("kept");
    QTest::addRow("frame") << QStringLiteral("frame 001.gif") << 9 << QStringLiteral("001.gif");
    QTest::addRow("number in the name")
        << QStringLiteral("beach #2.jpg") << 8 << QStringLiteral("2.jpg");
    QTest::addRow("no number") << QStringLiteral("sunset at the harbour.gif") << 10
                               << QStringLiteral(".gif");
    QTest::addRow("no extension") << QStringLiteral("frame 0012") << 7 << QStringLiteral("0012");
    QTest::addRow("fits") << QStringLiteral("a.gif") << 20 << QStringLiteral("a.gif");
}

// Shortened to what its row shows, a file name keeps its end: the digits
// before the extension and the extension; only where even that does not fit
// is it shortened in the middle.
void TestThumbnails::shortenedNamesKeepTheirNumber()
{
    QFETCH(QString, name);
    QFETCH(int, roomInChars);
    QFETCH(QString, kept);
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.horizontalAdvance(QString(roomInChars, u'x'));
    const QString shown = elideFileName(name, metrics, width);
    QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    QVERIFY2(shown.endsWith(kept), qPrintable(shown));
    if (shown != name)
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    // No room even for the end: shortened in the middle, still within the
    // width.
    const QString tiny =
        elideFileName(name, metrics, metrics.horizontalAdvance(QStringLiteral("xx")));
    QVERIFY2(metrics.horizontalAdvance(tiny) <= metrics.horizontalAdvance(QStringLiteral("xx")),
             qPrintable(tiny));
}

QTEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
