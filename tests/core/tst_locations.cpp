// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Where an animation's pictures are on this computer: the folder a setting
// names, the places a row is looked for, the missing ones, how a record keeps
// a location, and the search of Find Missing Pictures.

#include "locations/locations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

namespace {

// Creates a one-byte file, making any missing parent folders first; a failed QVERIFY records the
// failure and returns from touch only, so the calling test goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Builds a row with only the frame name and, optionally, a kept frame location; the other braced
// fields are left empty.
ImageEntry row(const QString& frame, const QString& location = {})
{
    ImageEntry entry{frame, {}, {}, {}, {}};
    entry.frameLocation = location;
    return entry;
}

} // namespace

// The first two tests check path strings only; the last three create real files inside a
// QTemporaryDir, which is deleted when the test ends.
class TestLocations : public QObject
{
    Q_OBJECT

private slots:
    void settingFolder_data();
    void settingFolder();
    void storedLocation_data();
    void storedLocation();
    void keptLocationFirstThenSettings();
    void missingPicturesAreNamedTenAtMost();
    void findFilesByNameNearestFirst();
};

// Each row holds a folder setting, the folder it is relative to, and the expected absolute folder;
// an empty expectation means the setting names no folder on this computer.
void TestLocations::settingFolder_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");

    const QString base = QStringLiteral("/home/u/site");
    QTest::newRow("relative folder") << "images" << base << "/home/u/site/images";
    // Results are normalised: ".." is resolved and the trailing slash is dropped.
    QTest::newRow("folder above") << "../pics/" << base << "/home/u/pics";
    QTest::newRow("this folder") << "." << base << "/home/u/site";
    QTest::newRow("empty setting") << "" << base << "/home/u/site";
    // Blanks around the setting are ignored.
    QTest::newRow("blanks around") << "  images " << base << "/home/u/site/images";
    QTest::newRow("absolute path") << "/srv/www/img" << base << "/srv/www/img";
    // A file address is turned into a local path, while a web address gives an empty result, since
    // there is nothing to look in on disk.
    QTest::newRow("file address") << "file:///srv/img" << base << "/srv/img";
    QTest::newRow("web address") << "http://example.com/img" << base << "";
    // A relative setting with no base to resolve against also gives an empty result.
    QTest::newRow("relative without a base") << "images"
                                             << ""
                                             << "";
}

void TestLocations::settingFolder()
{
    QFETCH(QString, setting);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::settingFolder(setting, base), expected);
}

void TestLocations::storedLocation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("recordFolder");
    QTest::addColumn<QString>("stored");

    // A path inside the record's folder, at any depth, is stored relative to that folder; any
    // other path is stored absolute.
    QTest::newRow("inside the record's folder") << "/home/u/project/pics/a.jpg"
                                                << "/home/u/project"
                                                << "pics/a.jpg";
    QTest::newRow("beside the record") << "/home/u/project/a.jpg"
                                       << "/home/u/project"
                                       << "a.jpg";
    QTest::newRow("folders below the record") << "/home/u/Pictures/Holiday 2024/Zug nach Hause.jpg"
                                              << "/home/u"
                                              << "Pictures/Holiday 2024/Zug nach Hause.jpg";
    QTest::newRow("a sibling folder: absolute") << "/home/u/Pictures/a.jpg"
                                                << "/home/u/Documents"
                                                << "/home/u/Pictures/a.jpg";
    QTest::newRow("no record folder: absolute") << "/home/u/a.jpg"
                                                << ""
                                                << "/home/u/a.jpg";
    // "/home/u/project2" begins with the text "/home/u/project" but is not inside it, so
    // containment has to be judged by whole folder names, not by a string prefix.
    QTest::newRow("a folder named like the record's") << "/home/u/project2/a.jpg"
                                                      << "/home/u/project"
                                                      << "/home/u/project2/a.jpg";
}

void TestLocations::storedLocation()
{
    QFETCH(QString, path);
    QFETCH(QString, recordFolder);
    QFETCH(QString, stored);
    // The stored form is then resolved back, so each row also checks that storedLocation and
    // resolvedLocation undo each other for that record folder.
    QCOMPARE(corvanta::storedLocation(path, recordFolder), stored);
    // What is stored comes back as the path, wherever the record's folder
    // is read from.
    QCOMPARE(resolvedLocation(stored, recordFolder), path);
}

// picturePath looks first at the kept location if the file is there, then in the settings folder
// (frameDir under base), and if neither has the file it returns the kept location, the first place
// looked.
void TestLocations::keptLocationFirstThenSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("site"));
    touch(dir.filePath(QStringLiteral("site/pics/a.gif")));
    touch(dir.filePath(QStringLiteral("elsewhere/a.gif")));
    AnimationSettings settings;
    settings.frameDir = QStringLiteral("pics");

    // The kept location wins while the file is there.
    const QString kept = dir.filePath(QStringLiteral("elsewhere/a.gif"));
    QCOMPARE(picturePath(row(QStringLiteral("a.gif"), kept), settings, base), kept);
    // Gone from there, the folder settings find it.
    const QString gone = dir.filePath(QStringLiteral("gone/a.gif"));
    QCOMPARE(picturePath(row(QStringLiteral("a.gif"), gone), settings, base),
             dir.filePath(QStringLiteral("site/pics/a.gif")));
    // Found nowhere: the first place looked at.
    QCOMPARE(picturePath(row(QStringLiteral("b.gif"), gone), settings, base), gone);
    // No file on this computer: nowhere to look.
    QCOMPARE(picturePath(row(QStringLiteral("http://example.com/a.gif")), settings, base),
             QString());
    // A frame named "null", like a web address or an empty name, gives an empty path, because it
    // names no file on disk.
    QCOMPARE(picturePath(row(QStringLiteral("null")), settings, base), QString());
    QCOMPARE(picturePath(row(QString()), settings, base), QString());

    // A load drops a kept location that is gone where the settings find the
    // picture, and keeps one that is found nowhere (it is what the user knew).
    QVector<ImageEntry> rows{row(QStringLiteral("a.gif"), gone),
                             row(QStringLiteral("b.gif"), gone)};
    // preferFoundFiles edits rows in place: a.gif is found under site/pics, so its kept location
    // is cleared, while b.gif exists nowhere, so its kept location stays.
    preferFoundFiles(rows, settings, base);
    QCOMPARE(rows[0].frameLocation, QString());
    QCOMPARE(rows[1].frameLocation, gone);
}

// Of the 15 rows, the existing file, the "null" row and the web address are not missing, which
// leaves the 12 "goneN" rows.
void TestLocations::missingPicturesAreNamedTenAtMost()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("here.gif")));
    QVector<ImageEntry> rows{row(QStringLiteral("here.gif")), row(QStringLiteral("null")),
                             row(QStringLiteral("https://example.com/a.gif"))};
    for (int i = 1; i <= 12; ++i)
        rows << row(QStringLiteral("gone%1.gif").arg(i));
    const QVector<MissingPicture> missing =
        missingPictures(Animation(AnimationSettings(), rows), dir.path());
    QCOMPARE(missing.size(), 12);
    // gone1.gif is the fourth row, so row numbers count from zero.
    QCOMPARE(missing.first().row, 3);
    QCOMPARE(missing.first().name, QStringLiteral("gone1.gif"));
    QCOMPARE(missing.first().looked, dir.filePath(QStringLiteral("gone1.gif")));
    // The list names the first ten paths, one per line with native separators, then adds a summary
    // for the other two; that makes 11 lines, with index 10 being "...and 2 more.".
    const QStringList lines = missingPictureList(missing).split(u'\n');
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(9), QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone10.gif"))));
    QCOMPARE(lines.at(10), QStringLiteral("...and 2 more."));
}

// a.gif exists at two depths and the one directly under "renamed" must win; "B.JPG.txt" is a
// different name, so b.jpg matches only the exact file, and c.gif, found nowhere, gets no key.
void TestLocations::findFilesByNameNearestFirst()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("renamed/deep/er/a.gif")));
    touch(dir.filePath(QStringLiteral("renamed/a.gif")));
    touch(dir.filePath(QStringLiteral("renamed/sub/b.jpg")));
    touch(dir.filePath(QStringLiteral("renamed/sub/B.JPG.txt")));
    const QHash<QString, QString> found = findFilesByName(
        dir.filePath(QStringLiteral("renamed")),
        {QStringLiteral("a.gif"), QStringLiteral("b.jpg"), QStringLiteral("c.gif")});
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.value(QStringLiteral("a.gif")), dir.filePath(QStringLiteral("renamed/a.gif")));
    QCOMPARE(found.value(QStringLiteral("b.jpg")),
             dir.filePath(QStringLiteral("renamed/sub/b.jpg")));
    // A stop asked for before the search finds nothing.
    std::atomic_bool stop{true};
    // The stop flag is already set before the call, so the result must be empty even though a.gif
    // exists under dir.
    QVERIFY(findFilesByName(dir.path(), {QStringLiteral("a.gif")}, 100, &stop).isEmpty());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
