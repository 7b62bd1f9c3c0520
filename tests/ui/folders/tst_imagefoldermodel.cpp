// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/imagefolder.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using corvanta::ImageFolderModel;

namespace {

const QStringList kPatterns = {"*.gif", "*.jpg", "*.png", "img?.bmp"};

bool makeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

bool removeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        if (!QFile::remove(QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

// "frame1.png" ... "frame<count>.png", in the order the list shows them.
QStringList numberedFrames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("frame%1.png").arg(i);
    return names;
}

// One model over a folder, checked by QAbstractItemModelTester on every
// change, with a record of the changes that are neither row insertions nor
// removals.
struct Fixture
{
    ImageFolderModel model{kPatterns};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy loaded{&model, &ImageFolderModel::directoryLoaded};
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy resets{&model, &QAbstractItemModel::modelAboutToBeReset};
    QSignalSpy layouts{&model, &QAbstractItemModel::layoutAboutToBeChanged};
    QSignalSpy moves{&model, &QAbstractItemModel::rowsAboutToBeMoved};
    QModelIndex root;

    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(root); ++row)
            names << model.index(row, 0, root).data(QFileSystemModel::FileNameRole).toString();
        return names;
    }

    // Waits for the next complete listing of the folder.
    bool waitLoaded()
    {
        const qsizetype before = loaded.size();
        return QTest::qWaitFor([&] { return loaded.size() > before; }, 10000);
    }

    void forgetChanges()
    {
        inserted.clear();
        removed.clear();
    }
};

} // namespace

class TestImageFolderModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsMatchingFilesSorted_data();
    void listsMatchingFilesSorted();
    void firstRowsShowBeforeTheFullMerge();
    void laterChangesArriveAsRows();
    void anotherFolderReplacesTheRows();
    void numbersByValueInTheCLocale();
};

void TestImageFolderModel::initTestCase()
{
    // The order is that of the user's language; these tests run in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestImageFolderModel::listsMatchingFilesSorted_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("empty folder") << QStringList{} << QStringList{};
    QTest::newRow("numbers by their value")
        << QStringList{"frame10.gif", "frame2.gif", "frame1.gif", "frame3b.gif"}
        << QStringList{"frame1.gif", "frame2.gif", "frame3b.gif", "frame10.gif"};
    QTest::newRow("letter case is ignored in matching and order")
        << QStringList{"b.GIF", "C.png", "a.Jpg", "d.JPG"}
        << QStringList{"a.Jpg", "b.GIF", "C.png", "d.JPG"};
    QTest::newRow("names equal but for case keep a fixed order")
        << QStringList{"a.gif", "A.GIF"} << QStringList{"A.GIF", "a.gif"};
    QTest::newRow("other files are left out")
        << QStringList{"notes.txt", "a.gif", "gif", "a.gif.bak", "img10.bmp", "img1.bmp"}
        << QStringList{"a.gif", "img1.bmp"};
}

void TestImageFolderModel::listsMatchingFilesSorted()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, shown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeFiles(dir.path(), files));
    // A folder whose name matches is no file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.gif")));

    Fixture f;
    f.root = f.model.setRootPath(dir.path());
    QVERIFY(f.root.isValid());
    QCOMPARE(f.root.data(QFileSystemModel::FilePathRole).toString(), QDir::cleanPath(dir.path()));
    QVERIFY(f.waitLoaded());
    QCOMPARE(f.loaded.constLast().constFirst().toString(), QDir::cleanPath(dir.path()));
    QCOMPARE(f.rows(), shown);
    for (int row = 0; row < shown.size(); ++row) {
        const QModelIndex index = f.model.index(row, 0, f.root);
        QCOMPARE(f.model.fileName(index), shown.at(row));
        QCOMPARE(index.data(QFileSystemModel::FilePathRole).toString(),
                 QDir(dir.path()).filePath(shown.at(row)));
    }
    QCOMPARE(f.removed.size(), 0);
    QCOMPARE(f.resets.size(), 0);
    QCOMPARE(f.layouts.size(), 0);
}

// A folder of a few thousand files shows its first files at once, before
// the whole folder is read; then the rest join them in order.
void TestImageFolderModel::firstRowsShowBeforeTheFullMerge()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList frames = numberedFrames(3000);
    QVERIFY(makeFiles(dir.path(), frames));
    QVERIFY(makeFiles(dir.path(), {"readme.txt", "frame.wav"}));

    Fixture f;
    // The rows as they were when the first insertion ended, and whether the
    // folder had been reported complete by then.
    QStringList firstShown;
    bool loadedBeforeFirstRows = false;
    connect(&f.model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex& parent) {
        if (parent.isValid() && firstShown.isEmpty()) {
            firstShown = f.rows();
            loadedBeforeFirstRows = !f.loaded.isEmpty();
        }
    });
    f.root = f.model.setRootPath(dir.path());
    QVERIFY(f.waitLoaded());

    QVERIFY(!loadedBeforeFirstRows);
    QVERIFY2(!firstShown.isEmpty() && firstShown.size() < frames.size(),
             qPrintable(QString::number(firstShown.size())));
    // The first rows are some of the files, already in order.
    int last = 0;
    for (const QString& name : firstShown) {
        const int number = name.mid(5, name.size() - 9).toInt();
        QVERIFY2(number > last && name == frames.at(number - 1), qPrintable(name));
        last = number;
    }
    QCOMPARE(f.rows(), frames);
    QCOMPARE(f.loaded.size(), 1);
    QCOMPARE(f.resets.size(), 0);
    QCOMPARE(f.layouts.size(), 0);
}

void TestImageFolderModel::laterChangesArriveAsRows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList frames = numberedFrames(2000);
    QVERIFY(makeFiles(dir.path(), frames));

    Fixture f;
    f.root = f.model.setRootPath(dir.path());
    QVERIFY(f.waitLoaded());
    QCOMPARE(f.rows(), frames);
    f.forgetChanges();

    // New files at the start, in the middle, at the end, and one that does
    // not match: rows inserted where they belong, none removed.
    QVERIFY(makeFiles(dir.path(), {"frame0.png", "frame1000a.png", "frame2001.png", "x.txt"}));
    QVERIFY(f.waitLoaded());
    QStringList expected = frames;
    expected.insert(1000, QStringLiteral("frame1000a.png"));
    expected.prepend(QStringLiteral("frame0.png"));
    expected.append(QStringLiteral("frame2001.png"));
    QCOMPARE(f.rows(), expected);
    QCOMPARE(f.removed.size(), 0);
    int insertedRows = 0;
    for (const QList<QVariant>& change : std::as_const(f.inserted)) {
        QCOMPARE(change.at(0).toModelIndex(), f.root);
        insertedRows += change.at(2).toInt() - change.at(1).toInt() + 1;
    }
    QCOMPARE(insertedRows, 3);
    f.forgetChanges();

    // Files removed, among them a run of neighbours: rows removed, none
    // inserted.
    const QStringList gone = {"frame0.png", "frame500.png", "frame501.png", "frame502.png",
                              "frame2000.png"};
    QVERIFY(removeFiles(dir.path(), gone));
    QVERIFY(f.waitLoaded());
    for (const QString& name : gone)
        expected.removeOne(name);
    QCOMPARE(f.rows(), expected);
    QCOMPARE(f.inserted.size(), 0);
    int removedRows = 0;
    for (const QList<QVariant>& change : std::as_const(f.removed))
        removedRows += change.at(2).toInt() - change.at(1).toInt() + 1;
    QCOMPARE(removedRows, gone.size());

    QCOMPARE(f.resets.size(), 0);
    QCOMPARE(f.layouts.size(), 0);
    QCOMPARE(f.moves.size(), 0);
}

void TestImageFolderModel::anotherFolderReplacesTheRows()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    QVERIFY(makeFiles(first.path(), {"a.gif", "b.gif"}));
    QVERIFY(makeFiles(second.path(), {"c.jpg"}));

    Fixture f;
    f.root = f.model.setRootPath(first.path());
    QVERIFY(f.waitLoaded());
    QCOMPARE(f.rows(), (QStringList{"a.gif", "b.gif"}));

    // The folder already shown: nothing happens.
    f.forgetChanges();
    QCOMPARE(f.model.setRootPath(first.path() + QStringLiteral("/")), f.root);
    QTest::qWait(50);
    QCOMPARE(f.inserted.size(), 0);
    QCOMPARE(f.removed.size(), 0);

    f.root = f.model.setRootPath(second.path());
    QCOMPARE(f.model.rowCount(), 1);
    QCOMPARE(f.root.data(QFileSystemModel::FilePathRole).toString(),
             QDir::cleanPath(second.path()));
    QVERIFY(f.waitLoaded());
    QCOMPARE(f.loaded.constLast().constFirst().toString(), QDir::cleanPath(second.path()));
    QCOMPARE(f.rows(), QStringList{"c.jpg"});
    QCOMPARE(f.removed.size(), 1);
    QCOMPARE(f.resets.size(), 0);
    QCOMPARE(f.layouts.size(), 0);

    // A change in the folder left behind is not shown.
    f.forgetChanges();
    QVERIFY(makeFiles(first.path(), {"d.gif"}));
    QTest::qWait(400);
    QCOMPARE(f.rows(), QStringList{"c.jpg"});
    QCOMPARE(f.inserted.size(), 0);
}

// Under the "C" locale (LANG=C.UTF-8, as on many build machines and
// containers) Qt's collator compares code points and ignores its numeric
// mode; the file list still puts "frame2" before "frame10", as a file
// manager does, and ignores case.
void TestImageFolderModel::numbersByValueInTheCLocale()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeFiles(dir.path(), {"frame10.gif", "frame2.gif", "Frame1.gif", "frame02b.gif"}));
    QLocale::setDefault(QLocale::c());
    const auto restore =
        qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });

    Fixture f;
    f.root = f.model.setRootPath(dir.path());
    QVERIFY(f.waitLoaded());
    QCOMPARE(f.rows(), (QStringList{"Frame1.gif", "frame2.gif", "frame02b.gif", "frame10.gif"}));
}

QTEST_MAIN(TestImageFolderModel)
#include "tst_imagefoldermodel.moc"
