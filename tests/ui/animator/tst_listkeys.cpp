// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "documentedits.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace corvanta;
using namespace corvanta::test;

class TestListKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editKeysActAsThePictureButtons_data();
    void editKeysActAsThePictureButtons();
    void enterOnARowOpensItsProperties();
    void enterInTheFileListAddsTheFile();

private:
    QStringList frames();

    QTemporaryDir m_pictures;
    QString m_startFolder;
    WindowDriver m_driver;
};

// Runs once for the whole fixture. It creates two empty pictures and makes their folder the
// current one, so that the file list starts there and shows exactly these two entries.
void TestListKeys::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_pictures.isValid());
    for (const char* name : {"a.gif", "b.jpg"}) {
        QFile file(m_pictures.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The file list starts in the folder the program was started in.
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_pictures.path()));
}

// Each test gets a fresh scripted desktop and window, holding rows a.gif, b.gif and c.gif in that
// order.
void TestListKeys::init()
{
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    for (const char* name : {"a.gif", "b.gif", "c.gif"})
        corvanta::test::addImage(m_driver.document(), QLatin1String(name));
    QCOMPARE(frames(), (QStringList{"a.gif", "b.gif", "c.gif"}));
}

void TestListKeys::cleanup()
{
    m_driver.window.reset();
}

// Frame names of the document's rows, in row order, so a check sees both which rows exist and
// where they sit.
QStringList TestListKeys::frames()
{
    QStringList names;
    for (const ImageEntry& row : m_driver.document().animation().images())
        names << row.frame;
    return names;
}

// Row 1 (b.gif) is selected before each key. The desktop clipboard starts as "p.gif", so Delete
// and Paste leave it unchanged, while Cut and Copy replace it with "b.gif". Paste inserts p.gif at
// index 1, ahead of b.gif.
void TestListKeys::editKeysActAsThePictureButtons_data()
{
    QTest::addColumn<QString>("column"); // the column that has the focus
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("clipboard");

    const QString pasted = QStringLiteral("p.gif");
    QTest::newRow("Delete in the names")
        << "List1" << QKeySequence(Qt::Key_Delete) << QStringList{"a.gif", "c.gif"} << pasted;
    QTest::newRow("Ctrl+X in the pauses")
        << "List3" << QKeySequence(QKeySequence::Cut) << QStringList{"a.gif", "c.gif"} << "b.gif";
    QTest::newRow("Ctrl+C in the sounds") << "List6" << QKeySequence(QKeySequence::Copy)
                                          << QStringList{"a.gif", "b.gif", "c.gif"} << "b.gif";
    QTest::newRow("Ctrl+V in the URLs")
        << "List5" << QKeySequence(QKeySequence::Paste)
        << QStringList{"a.gif", "p.gif", "b.gif", "c.gif"} << pasted;
}

void TestListKeys::editKeysActAsThePictureButtons()
{
    QFETCH(QString, column);
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, rows);
    QFETCH(QString, clipboard);

    // Resets the clipboard for every data row, so each row's expected clipboard value depends only
    // on its own key.
    m_driver.desktop.clipboard = QStringLiteral("p.gif");
    m_driver.clickRow(1);
    auto* view = m_driver.child<QListView>(qPrintable(column));
    QVERIFY(view);
    view->setFocus();
    QTest::keySequence(view, keys);
    QCOMPARE(frames(), rows);
    QCOMPARE(m_driver.desktop.clipboard, clipboard);
}

void TestListKeys::enterOnARowOpensItsProperties()
{
    m_driver.clickRow(2);
    QString opened;
    // Queued before the key press because the modal dialog runs its own event loop and keyClick
    // does not return until it closes. The queued call runs inside that loop, records the title
    // and presses Command2.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        opened = dialog->windowTitle();
        auto* cancel = dialog->findChild<QAbstractButton*>("Command2");
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    auto* view = m_driver.child<QListView>("List4");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_COMPARE(opened, QStringLiteral("Image Properties"));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Closing the dialog keeps the row that was selected when Return was pressed.
    QCOMPARE(m_driver.document().selection(), 2);
}

void TestListKeys::enterInTheFileListAddsTheFile()
{
    auto* files = m_driver.child<QListView>("File1");
    QVERIFY(files);
    // The file list fills asynchronously, so the check waits for both files. Row 1 is b.jpg, and
    // the click selects it before Return appends it as a fourth row.
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 2);
    const QModelIndex b = files->model()->index(1, 0, files->rootIndex());
    QCOMPARE(b.data().toString(), QStringLiteral("b.jpg"));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(b).center());
    QTest::keyClick(files, Qt::Key_Return);
    QCOMPARE(frames(), (QStringList{"a.gif", "b.gif", "c.gif", "b.jpg"}));
}

QTEST_MAIN(TestListKeys)
#include "tst_listkeys.moc"
