// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Where the previews look for an animation's pictures and sounds on this
// computer: where a row keeps its picture, else the folder settings seen
// from the animation's file, else, unsaved, the folder the file list shows.

#include "animator/imageorigins.h"
#include "document/animationdocument.h"
#include "document/commands/addimagescommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

class TestImageOrigins : public QObject
{
    Q_OBJECT

private slots:
    void keptLocationWinsOverSetting();
    void unsavedAnimationLooksInTheShownFolder();
};

void TestImageOrigins::keptLocationWinsOverSetting()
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
    // A picture added from another folder is looked for there.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("second"))));
    QFile picked(dir.filePath(QStringLiteral("second/c.gif")));
    QVERIFY(picked.open(QIODevice::WriteOnly));
    picked.close();
    document.push(new AddImagesCommand(document, {QStringLiteral("c.gif")},
                                       {dir.filePath(QStringLiteral("second/c.gif"))}));

    int asked = 0;
    ImageOrigins origins(document, [&asked] {
        ++asked;
        return QStringLiteral("/shown");
    });
    const AnimationFragmentOptions options = origins.previewFolders();
    const QString pics = QDir(dir.path()).filePath(QStringLiteral("pics"));
    // The third row has no name: it is looked for nowhere.
    QCOMPARE(options.previewImageFolders,
             QStringList({pics, pics, QString(), dir.filePath(QStringLiteral("second"))}));
    QCOMPARE(origins.picturePath(3), dir.filePath(QStringLiteral("second/c.gif")));
    QCOMPARE(origins.picturePath(0), QDir(pics).filePath(QStringLiteral("a.gif")));
    // No row has a sound.
    QCOMPARE(options.previewSoundFolders, QStringList({{}, {}, {}, {}}));
    // An animation with a file never looks at the file list.
    QCOMPARE(asked, 0);
}

void TestImageOrigins::unsavedAnimationLooksInTheShownFolder()
{
    AnimationDocument document;
    document.push(new AddImagesCommand(document, {QStringLiteral("a.gif")}));
    ImageOrigins origins(document, [] { return QStringLiteral("/shown"); });
    QCOMPARE(origins.previewFolders().previewImageFolders, QStringList({"/shown"}));
    QCOMPARE(origins.picturePath(0), QStringLiteral("/shown/a.gif"));
}

QTEST_GUILESS_MAIN(TestImageOrigins)
#include "tst_imageorigins.moc"
