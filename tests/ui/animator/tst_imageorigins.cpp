// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Where the previews look for an animation's pictures and sounds on this
// computer: the folder a file was picked from, else the folder settings seen
// from the animation's file, else the folder the file list shows.

#include "animator/imageorigins.h"
#include "document/animationdocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

class TestImageOrigins : public QObject
{
    Q_OBJECT

private slots:
    void localFolder_data();
    void localFolder();
    void pickedFolderWinsOverSetting();
};

void TestImageOrigins::localFolder_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    const QString file = QStringLiteral("/home/u/site/show.kva");
    QTest::newRow("relative folder") << "images" << file << "/home/u/site/images";
    QTest::newRow("folder above") << "../pics/" << file << "/home/u/pics";
    QTest::newRow("this folder") << "." << file << "/home/u/site";
    QTest::newRow("empty setting") << "" << file << "/home/u/site";
    QTest::newRow("absolute path") << "/srv/www/img" << file << "/home/u/site";
    QTest::newRow("web address") << "http://example.com/img" << file << "/home/u/site";
    QTest::newRow("drive letter") << "C:\\img" << file << "/home/u/site";
    QTest::newRow("no file") << "images"
                             << ""
                             << "/shown";
}

void TestImageOrigins::localFolder()
{
    QFETCH(QString, setting);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::localFolder(setting, file, QStringLiteral("/shown")), expected);
}

void TestImageOrigins::pickedFolderWinsOverSetting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("show.kva"));
    QFile record(path);
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write("\"320\",\"200\",\"pics\",\"tunes\",\"0 - Infinite\",\"a.gif|b.gif|\","
                 "\"100|100|100\",\"null|null|null\",\"null|null|null\",\"null|null|null\"\r\n");
    record.close();
    AnimationDocument document;
    QVERIFY(document.load(path));

    int asked = 0;
    ImageOrigins origins(document, [&asked] {
        ++asked;
        return QStringLiteral("/shown");
    });
    // The last folder a name was picked from counts; an empty name is no
    // file and is not noted (the third row's name is empty).
    origins.picked({QStringLiteral("b.gif"), QString()}, QStringLiteral("/first"));
    origins.picked({QStringLiteral("b.gif")}, QStringLiteral("/second"));

    const AnimationFragmentOptions options = origins.previewFolders();
    const QString pics = QDir(dir.path()).filePath(QStringLiteral("pics"));
    QCOMPARE(options.previewImageFolders, QStringList({pics, QStringLiteral("/second"), pics}));
    const QString tunes = QDir(dir.path()).filePath(QStringLiteral("tunes"));
    QCOMPARE(options.previewSoundFolders, QStringList({tunes, tunes, tunes}));
    // An animation with a file never looks at the file list.
    QCOMPARE(asked, 0);
}

QTEST_GUILESS_MAIN(TestImageOrigins)
#include "tst_imageorigins.moc"
