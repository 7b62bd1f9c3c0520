// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record's named fields after the eleventh: where each picture and sound
// is on this computer, and the named fields of later versions, kept and
// written back; a record saved away from its pictures, or moved with them,
// still finds them.

#include "document/animationdocument.h"
#include "locations/locations.h"
#include "recordfile/recordfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

namespace {

// Ten fields that give two rows named a.jpg and b.jpg: width 320, height 200, empty image and
// sound folders, the loop, the names, the pauses, then three columns of null. Every row below
// builds on this line.
const QByteArray kTen = "\"320\",\"200\",\"\",\"\",\"0 - Infinite\",\"a.jpg|b.jpg\",\"100|100\","
                        "\"null|null\",\"null|null\",\"null|null\"";

// Creates any missing parent folders first, so nested picture paths can be made with one call; the
// file holds a single byte, which is all the location lookups need.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Gives an empty array when the file cannot be opened, so the contains checks fail instead of
// stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRecordLocations : public QObject
{
    Q_OBJECT

private slots:
    void namedFields_data();
    void namedFields();
    void savedAwayFromItsPictures();
    void projectFolderMovedWhole();
    void savedBesideItsPicturesKeepsTheOldFormat();
};

void TestRecordLocations::namedFields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("pictures"); // each row's location as read
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QByteArray>("written"); // the line a save writes back

    // With no eleventh field, no row knows a location and nothing is kept; a save writes the same
    // line back with CR LF added.
    QTest::newRow("ten fields") << kTen << QStringList{"", ""} << QStringList{} << kTen + "\r\n";
    QTest::newRow("locations after an empty eleventh")
        << kTen + ",\"\",\"locations=pics/a.jpg|/home/u/b.jpg\""
        << QStringList{"pics/a.jpg", "/home/u/b.jpg"} << QStringList{}
        << kTen + ",\"\",\"locations=pics/a.jpg|/home/u/b.jpg\"\r\n";
    // The eleventh field "Beach|" survives. The locations read as none for the first row and
    // "x|y.jpg" for the second, since %7C stands for the bar. Both unknown named fields are kept
    // in order, and a save writes locations ahead of them.
    QTest::newRow("a later version's field is kept")
        << kTen + ",\"Beach|\",\"fit=fill\",\"locations=|x%7Cy.jpg\",\"colour-space=srgb\""
        << QStringList{"", "x|y.jpg"} << QStringList{"fit=fill", "colour-space=srgb"}
        << kTen + ",\"Beach|\",\"locations=|x%7Cy.jpg\",\"fit=fill\",\"colour-space=srgb\"\r\n";
    // Each of these fields is dropped on reading: text with no equals sign, an upper-case start,
    // an empty name and a leading digit. So the save writes the ten fields alone.
    QTest::newRow("a field without a name is dropped")
        << kTen + ",\"\",\"just text\",\"Upper=1\",\"=1\",\"9a=1\"" << QStringList{"", ""}
        << QStringList{} << kTen + "\r\n";
    // The second locations field is ignored entirely, even when reading and writing it back.
    QTest::newRow("the first of two locations counts")
        << kTen + ",\"\",\"locations=a.jpg|\",\"locations=z.jpg|z.jpg\"" << QStringList{"a.jpg", ""}
        << QStringList{} << kTen + ",\"\",\"locations=a.jpg|\"\r\n";
    // Only as many locations as there are rows are taken, so "c" and "d" are lost on both read and
    // write.
    QTest::newRow("more locations than rows")
        << kTen + ",\"\",\"locations=a|b|c|d\"" << QStringList{"a", "b"} << QStringList{}
        << kTen + ",\"\",\"locations=a|b\"\r\n";
    // The 5000-character location reads as none, and the second row still gets "b".
    QTest::newRow("a location longer than any path is none")
        << kTen + ",\"\",\"locations=" + QByteArray(5000, 'p') + "|b\"" << QStringList{"", "b"}
        << QStringList{} << kTen + ",\"\",\"locations=|b\"\r\n";
    QTest::newRow("a quote inside an unquoted field is dropped")
        << kTen + ",\"\",late=a\"b" << QStringList{"", ""} << QStringList{} << kTen + "\r\n";
}

void TestRecordLocations::namedFields()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, kept);
    QFETCH(QByteArray, written);

    // Decodes the line with CR LF added, then re-encodes an Animation built from the decoded
    // settings and rows. This checks reading and writing together.
    const std::optional<AnimationRecord> record = decodeAnimationRecord(line + "\r\n");
    QVERIFY(record);
    QStringList read;
    for (const ImageEntry& row : record->rows)
        read << row.frameLocation;
    QCOMPARE(read, pictures);
    QCOMPARE(record->settings.keptFields, kept);
    const std::optional<QByteArray> bytes =
        encodeAnimationRecord(Animation(record->settings, record->rows));
    QVERIFY(bytes);
    QCOMPARE(*bytes, written);
}

void TestRecordLocations::savedAwayFromItsPictures()
{
    // Photos picked from ~/Pictures/Holiday 2024, saved in the home folder,
    // reopened by a new window.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Thirty picture names with spaces in both folder and file names exercise how locations are
    // quoted and split.
    const QString pictures = home.filePath(QStringLiteral("Pictures/Holiday 2024"));
    QStringList names, locations;
    for (int i = 1; i <= 30; ++i) {
        names << QStringLiteral("Zug nach Hause %1.jpg").arg(i);
        locations << QDir(pictures).filePath(names.last());
        touch(locations.last());
    }
    QVector<ImageEntry> rows;
    for (int i = 0; i < names.size(); ++i) {
        ImageEntry row{names[i], {}, {}, {}, {}};
        row.frameLocation = locations[i];
        rows << row;
    }
    // The record sits in the folder that holds Pictures, so the locations are written relative to
    // it.
    const QString record = home.filePath(QStringLiteral("holiday.kva"));
    QString error;
    QVERIFY2(writeAnimationRecord(record, Animation(AnimationSettings(), rows), &error),
             qPrintable(error));
    // Below the record's folder: kept relative.
    QVERIFY(fileBytes(record).contains(
        "\"locations=Pictures/Holiday 2024/Zug nach Hause 1.jpg|Pictures/Holiday 2024/"));

    // A fresh document has only the record to go on. Row 29 must resolve back to the absolute path
    // of the 30th picture.
    AnimationDocument reopened;
    QVERIFY(reopened.load(record));
    QVERIFY(missingPictures(reopened.animation(), reopened.baseFolder()).isEmpty());
    QCOMPARE(picturePath(reopened.animation().images().at(29), reopened.settings(),
                         reopened.baseFolder()),
             locations.at(29));

    // Saved elsewhere again (a sibling folder): the locations become
    // absolute, and the copy finds every picture too.
    const QString other = home.filePath(QStringLiteral("Documents/holiday.kva"));
    // The Documents folder is created here, so the save does not fail for a lack of folders.
    QVERIFY(QDir().mkpath(QFileInfo(other).absolutePath()));
    QVERIFY(reopened.save(other));
    // From Documents the pictures are not below the record, so the first location is written as a
    // full path.
    QVERIFY(fileBytes(other).contains("\"locations=" + QDir(pictures).filePath(names[0]).toUtf8()));
    AnimationDocument copy;
    QVERIFY(copy.load(other));
    QVERIFY(missingPictures(copy.animation(), copy.baseFolder()).isEmpty());

    // One picture deleted: missing, named with the place it was looked for.
    QVERIFY(QFile::remove(locations.at(4)));
    QVERIFY(copy.load(other));
    const QVector<MissingPicture> missing = missingPictures(copy.animation(), copy.baseFolder());
    QCOMPARE(missing.size(), 1);
    QCOMPARE(missing.first().row, 4);
    QCOMPARE(missing.first().looked, locations.at(4));
}

// The record is written inside project with photos below it, so its locations are relative.
// Renaming the whole folder must leave every picture found.
void TestRecordLocations::projectFolderMovedWhole()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString project = root.filePath(QStringLiteral("project"));
    touch(project + QStringLiteral("/photos/a.jpg"));
    touch(project + QStringLiteral("/photos/b.jpg"));
    AnimationDocument document;
    QVector<ImageEntry> rows;
    for (const char* name : {"a.jpg", "b.jpg"}) {
        ImageEntry row{QString::fromLatin1(name), {}, {}, {}, {}};
        row.frameLocation = project + QStringLiteral("/photos/") + row.frame;
        rows << row;
    }
    QVERIFY(writeAnimationRecord(project + QStringLiteral("/show.kva"),
                                 Animation(AnimationSettings(), rows)));
    QVERIFY(QDir().rename(project, root.filePath(QStringLiteral("moved"))));
    QVERIFY(document.load(root.filePath(QStringLiteral("moved/show.kva"))));
    QVERIFY(missingPictures(document.animation(), document.baseFolder()).isEmpty());
    // After loading, each location is absolute again, rebuilt from the record's new folder.
    QCOMPARE(document.animation().images().at(1).frameLocation,
             root.filePath(QStringLiteral("moved/photos/b.jpg")));
}

void TestRecordLocations::savedBesideItsPicturesKeepsTheOldFormat()
{
    // Pictures where the image folder setting says: the record is the ten
    // fields, byte for byte, whether the rows know their places or not.
    QTemporaryDir site;
    QVERIFY(site.isValid());
    touch(site.filePath(QStringLiteral("images/a.jpg")));
    AnimationSettings settings;
    // The image folder setting and the row's location agree. The row's place is implied, so no
    // locations field is added; width and height stay empty, the pause is 100 and the rest null.
    settings.frameDir = QStringLiteral("images");
    ImageEntry row{QStringLiteral("a.jpg"), {}, {}, {}, {}};
    row.frameLocation = site.filePath(QStringLiteral("images/a.jpg"));
    const QString record = site.filePath(QStringLiteral("show.kva"));
    QVERIFY(writeAnimationRecord(record, Animation(settings, {row})));
    QCOMPARE(fileBytes(record), QByteArray("\"\",\"\",\"images\",\"\",\"0 - Infinite\",\"a.jpg\","
                                           "\"100\",\"null\",\"null\",\"null\"\r\n"));
}

// Runs with a core application only, since nothing here draws.
QTEST_GUILESS_MAIN(TestRecordLocations)
#include "tst_recordlocations.moc"
