#include "imagefolder.h"
#include "rowpicture.h"
#include "windowdriver.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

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

private:
    QTemporaryDir m_dir;
};

void TestThumbnails::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
    QVERIFY(saveJpeg(m_dir.filePath(QStringLiteral("red.jpg")), Qt::red));
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("green.gif")), kGreenGif));
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("broken.gif")), QByteArray("GIF89a no more")));
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("empty.jpg")), QByteArray()));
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
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a file of the list") << "red.jpg" << true;
    QTest::newRow("a file that is not there") << "missing.jpg" << false;
    QTest::newRow("a file that is no picture") << "broken.gif" << false;
}

void TestThumbnails::imagePropertiesShowsTheRowsPicture()
{
    QFETCH(QString, frame);
    QFETCH(bool, shown);

    WindowDriver driver;
    driver.open();
    auto* files = driver.child<QListView>("File1");
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 4);
    driver.desktop.clipboard = frame;
    QVERIFY(test::click(driver.window.get(), QStringLiteral("SSCommand3"))); // paste
    QVERIFY(driver.clickRow(0));

    bool pictured = false;
    QColor colour;
    auto answer = answerModal([&](QWidget* dialog) {
        auto* picture = dialog->findChild<QLabel*>(QStringLiteral("RowPicture"));
        QVERIFY(picture);
        pictured = !picture->pixmap().isNull();
        if (pictured)
            colour = picture->pixmap().toImage().pixelColor(picture->pixmap().width() / 2,
                                                            picture->pixmap().height() / 2);
        QVERIFY(test::click(dialog, QStringLiteral("Command2")));
    });
    QVERIFY(driver.click("SetPropsButton"));
    QVERIFY(answer.waitClosed());
    QCOMPARE(pictured, shown);
    if (shown)
        QVERIFY(near(colour, Qt::red));
}

QTEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
