// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imagecolumnview.h"
#include "documentedits.h"
#include "model/rowmime.h"
#include "recordfile/recordfile.h"
#include "recordpictures.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const char* const kColumns[] = {"List1", "List3", "List4", "List5", "List6"};

QStringList framesOf(const AnimationDocument& model)
{
    QStringList names;
    for (const ImageEntry& row : model.animation().images())
        names << row.frame;
    return names;
}

// What a drag over a list and its drop came to.
struct DropResult
{
    bool entered = false;
    Qt::DropAction action = Qt::IgnoreAction;
    // The line each column showed while the data hovered.
    QVector<int> shownRows;
};

} // namespace

Q_DECLARE_METATYPE(corvanta::ImageEntry)
Q_DECLARE_METATYPE(QVector<corvanta::Desktop::Answer>)

class TestDragDrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filesAreAddedWhereDropped_data();
    void filesAreAddedWhereDropped();
    void rowDraggedWithinTheListMoves_data();
    void rowDraggedWithinTheListMoves();
    void rowDraggedToAnotherWindowIsCopied();
    void filesDraggedFromTheFileList();
    void otherDataIsRefused();
    void rowDraggedWithTheMouseMoves_data();
    void rowDraggedWithTheMouseMoves();
    void escapeEndsTheDragWithoutAMove();
    void animationFileDroppedOpensIt_data();
    void animationFileDroppedOpensIt();
    void animationFileDroppedOnTheWindowOpensIt_data();
    void animationFileDroppedOnTheWindowOpensIt();
    void rowsThatCannotComeInAreRefused_data();
    void rowsThatCannotComeInAreRefused();
    void fileNameWithALineBreakIsRefused();

private:
    ImageColumnView* column(WindowDriver& driver, const char* name)
    {
        return driver.child<ImageColumnView>(name);
    }
    // Drags data over the list `name` to the place in front of row `row`
    // and drops it there, as the window system delivers a drag: enter,
    // move, drop.
    DropResult dragAndDrop(WindowDriver& driver, const char* name, const QMimeData& data, int row);
    // The same with the data delivered at a point of the list's viewport.
    DropResult dragAndDropAt(WindowDriver& driver, const char* name, const QMimeData& data,
                             QPoint at);
    // Presses the mouse on `item` of `view` and moves it beyond the drag
    // distance, as a user starts a drag; gives the drag the view started, or
    // nullptr.
    static QDrag* dragWithTheMouse(QAbstractItemView* view, const QModelIndex& item);
    // The same on row `row` of the image list column `name`.
    QDrag* dragWithTheMouse(const char* name, int row);
    QUrl fileUrl(const QString& name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }

    QTemporaryDir m_dir;
    WindowDriver m_driver;
    QVector<ImageEntry> m_start;
};

void TestDragDrop::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
    for (const char* name : {"a.gif", "B.JPG", "photo.jpeg", "notes.txt", "gif"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("pics.gif")));
}

void TestDragDrop::init()
{
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
    const Animation start(
        {}, {{QStringLiteral("b.gif"), QStringLiteral("250"), QStringLiteral("slidein(3)"),
              QStringLiteral("http://example.org/"), QStringLiteral("ding.au")},
             {QStringLiteral("c.gif"), {}, {}, {}, {}},
             {QStringLiteral("d.gif"), QStringLiteral("-1"), QStringLiteral("fade"), QString(),
              QStringLiteral("end.au")}});
    // The records and their pictures stand in a folder of their own, away
    // from the files the tests drop.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("records")));
    const QString path = m_dir.filePath(QStringLiteral("records/start.kva"));
    QVERIFY(writeAnimationRecord(path, start));
    QVERIFY(corvanta::test::placePictures(path, start));
    m_driver.window->openAnimation(path);
    m_start = m_driver.document().animation().images();
    QCOMPARE(m_start.size(), 3);
}

void TestDragDrop::cleanup()
{
    m_driver.window.reset();
}

DropResult TestDragDrop::dragAndDrop(WindowDriver& driver, const char* name, const QMimeData& data,
                                     int row)
{
    DropResult result;
    ImageColumnView* view = column(driver, name);
    if (!view)
        return result;
    const int rows = view->model()->rowCount();
    // A point just below the top of row `row`, or just above the bottom of
    // the last row: either is nearest the boundary in front of `row`.
    QPoint at;
    if (row < rows) {
        at = view->visualRect(view->model()->index(row, view->modelColumn())).topLeft() +
             QPoint(5, 1);
    } else {
        at = view->visualRect(view->model()->index(rows - 1, view->modelColumn())).bottomLeft() +
             QPoint(5, -1);
    }
    return dragAndDropAt(driver, name, data, at);
}

DropResult TestDragDrop::dragAndDropAt(WindowDriver& driver, const char* name,
                                       const QMimeData& data, QPoint at)
{
    DropResult result;
    ImageColumnView* view = column(driver, name);
    if (!view)
        return result;
    QWidget* viewport = view->viewport();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    result.entered = enter.isAccepted();
    if (!result.entered)
        return result;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    for (const char* c : kColumns)
        result.shownRows << column(driver, c)->dropRow();
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    result.action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    for (const char* c : kColumns) {
        if (column(driver, c)->dropRow() != -1)
            QTest::qFail("a column still shows the drop line", __FILE__, __LINE__);
    }
    return result;
}

void TestDragDrop::filesAreAddedWhereDropped_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("remote"); // one more file, on a web server
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("leftOut");

    QTest::newRow("images among others, in front of row 1 of the pauses")
        << "List3" << QStringList{"a.gif", "notes.txt", "B.JPG", "pics.gif", "photo.jpeg"} << true
        << 1 << QStringList{"b.gif", "a.gif", "B.JPG", "photo.jpeg", "c.gif", "d.gif"}
        << QStringList{"notes.txt", "pics.gif", "http://example.org/x.gif"};
    QTest::newRow("one image at the end of the names")
        << "List1" << QStringList{"a.gif"} << false << 3
        << QStringList{"b.gif", "c.gif", "d.gif", "a.gif"} << QStringList{};
    QTest::newRow("at the top of the sounds")
        << "List6" << QStringList{"photo.jpeg", "a.gif"} << false << 0
        << QStringList{"photo.jpeg", "a.gif", "b.gif", "c.gif", "d.gif"} << QStringList{};
    QTest::newRow("no image at all")
        << "List4" << QStringList{"notes.txt", "gif"} << false << 2
        << QStringList{"b.gif", "c.gif", "d.gif"} << QStringList{"notes.txt", "gif"};
}

void TestDragDrop::filesAreAddedWhereDropped()
{
    QFETCH(QString, list);
    QFETCH(QStringList, files);
    QFETCH(bool, remote);
    QFETCH(int, row);
    QFETCH(QStringList, frames);
    QFETCH(QStringList, leftOut);

    QList<QUrl> urls;
    for (const QString& file : files)
        urls << fileUrl(file);
    if (remote)
        urls << QUrl(QStringLiteral("http://example.org/x.gif"));
    QMimeData data;
    data.setUrls(urls);

    const DropResult result = dragAndDrop(m_driver, qPrintable(list), data, row);
    QVERIFY(result.entered);
    QCOMPARE(result.action, Qt::CopyAction);
    // The five columns show the line at one place.
    QCOMPARE(result.shownRows, QVector<int>(5, row));
    QCOMPARE(framesOf(m_driver.document()), frames);
    // The rows kept their properties and the new ones have none, but the
    // place their picture was dropped from.
    for (const ImageEntry& entry : m_driver.document().animation().images()) {
        if (m_start.contains(entry))
            continue;
        ImageEntry expected{entry.frame, {}, {}, {}, {}};
        expected.frameLocation = QDir(m_dir.path()).filePath(entry.frame);
        QVERIFY(entry == expected);
    }

    if (leftOut.isEmpty()) {
        QVERIFY(m_driver.desktop.messages.isEmpty());
    } else {
        QCOMPARE(m_driver.desktop.messages.size(), 1);
        const QStringList lines = m_driver.desktop.messages.first().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("Only GIF and JPEG files can be added to the image "
                                               "list. These were left out:"));
        QCOMPARE(lines.mid(1), leftOut);
    }

    auto* stack = m_driver.document().undoStack();
    const bool added = frames.size() > m_start.size();
    QCOMPARE(stack->count(), added ? 1 : 0);
    QCOMPARE(m_driver.document().isModified(), added);
    if (added) {
        stack->undo();
        QVERIFY(m_driver.document().animation().images() == m_start);
        QVERIFY(!m_driver.document().isModified());
    }
}

void TestDragDrop::rowDraggedWithinTheListMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("list"); // where it is dropped
    QTest::addColumn<int>("to");       // the row it is dropped in front of
    QTest::addColumn<QStringList>("frames");

    QTest::newRow("first to the end")
        << 0 << "List5" << 3 << QStringList{"c.gif", "d.gif", "b.gif"};
    QTest::newRow("last to the top") << 2 << "List1" << 0 << QStringList{"d.gif", "b.gif", "c.gif"};
    QTest::newRow("first in front of the last")
        << 0 << "List4" << 2 << QStringList{"c.gif", "b.gif", "d.gif"};
    QTest::newRow("onto itself") << 1 << "List3" << 1 << QStringList{"b.gif", "c.gif", "d.gif"};
    QTest::newRow("in front of the next row")
        << 1 << "List6" << 2 << QStringList{"b.gif", "c.gif", "d.gif"};
}

void TestDragDrop::rowDraggedWithinTheListMoves()
{
    QFETCH(int, from);
    QFETCH(QString, list);
    QFETCH(int, to);
    QFETCH(QStringList, frames);

    QVERIFY(m_driver.clickRow(from));
    const ImageEntry moved = m_start.at(from);
    std::unique_ptr<QMimeData> data(column(m_driver, "List1")->rowDragDrop()->dragData(from));
    QVERIFY(data);
    // Other programs get the file name as text.
    QCOMPARE(data->text(), moved.frame);

    const DropResult result = dragAndDrop(m_driver, qPrintable(list), *data, to);
    QCOMPARE(result.action, Qt::MoveAction);
    QCOMPARE(framesOf(m_driver.document()), frames);
    // The row took its properties along and is still the selected one.
    const int at = int(frames.indexOf(moved.frame));
    QVERIFY(m_driver.document().animation().images().at(at) == moved);
    QCOMPARE(m_driver.document().selection(), at);
    for (const char* c : kColumns)
        QCOMPARE(column(m_driver, c)->currentIndex().row(), at);

    auto* stack = m_driver.document().undoStack();
    const bool changed = m_driver.document().animation().images() != m_start;
    QCOMPARE(stack->count(), changed ? 1 : 0);
    if (changed) {
        stack->undo();
        QVERIFY(m_driver.document().animation().images() == m_start);
        QCOMPARE(m_driver.document().selection(), from);
        QVERIFY(!m_driver.document().isModified());
    }
}

void TestDragDrop::rowDraggedToAnotherWindowIsCopied()
{
    WindowDriver other;
    other.open();
    corvanta::test::addImage(other.document(), QStringLiteral("x.gif"));

    std::unique_ptr<QMimeData> data(column(m_driver, "List1")->rowDragDrop()->dragData(2));
    QVERIFY(data);
    const DropResult result = dragAndDrop(other, "List3", *data, 0);
    QCOMPARE(result.action, Qt::CopyAction);
    QCOMPARE(framesOf(other.document()), (QStringList{"d.gif", "x.gif"}));
    QVERIFY(other.document().animation().images().first() == m_start.at(2));
    // The window it came from keeps it.
    QVERIFY(m_driver.document().animation().images() == m_start);
}

void TestDragDrop::filesDraggedFromTheFileList()
{
    // The file list shows the folder the program was started in.
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    WindowDriver other;
    other.open();
    QVERIFY(QDir::setCurrent(startFolder));
    auto* files = other.child<QListView>("File1");
    const QModelIndex root = files->rootIndex();
    QTRY_COMPARE(files->model()->rowCount(root), 3); // a.gif, B.JPG and photo.jpeg
    // Chosen with the mouse, last first (a click, then a Ctrl+click); the
    // drag carries them in the list's order.
    const QModelIndex a = files->model()->index(0, 0, root);
    const QModelIndex b = files->model()->index(1, 0, root);
    QVERIFY(test::clickItem(files, b));
    files->scrollTo(a);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      files->visualRect(a).center());
    QCOMPARE(files->selectionModel()->selectedIndexes().size(), 2);
    QDrag* drag = dragWithTheMouse(files, a);
    QVERIFY2(drag, "the file list started no drag");
    QVERIFY(drag->mimeData());
    const QMimeData* data = drag->mimeData();
    QCOMPARE(data->urls(), (QList<QUrl>{fileUrl("a.gif"), fileUrl("B.JPG")}));

    const DropResult result = dragAndDrop(m_driver, "List1", *data, 1);
    QCOMPARE(result.action, Qt::CopyAction);
    QCOMPARE(framesOf(m_driver.document()),
             (QStringList{"b.gif", "a.gif", "B.JPG", "c.gif", "d.gif"}));
}

void TestDragDrop::otherDataIsRefused()
{
    QMimeData text;
    text.setText(QStringLiteral("a.gif"));
    const DropResult result = dragAndDrop(m_driver, "List1", text, 1);
    QVERIFY(!result.entered);
    QVERIFY(m_driver.document().animation().images() == m_start);

    // Row data that is no rows adds nothing.
    QMimeData broken;
    broken.setData(kImageRowsMimeType, QByteArray("not rows"));
    const DropResult brokenResult = dragAndDrop(m_driver, "List1", broken, 1);
    QVERIFY(brokenResult.entered);
    QVERIFY(m_driver.document().animation().images() == m_start);
}

QDrag* TestDragDrop::dragWithTheMouse(QAbstractItemView* view, const QModelIndex& item)
{
    if (!view || !item.isValid())
        return nullptr;
    QWidget* viewport = view->viewport();
    view->scrollTo(item);
    const QPoint from = view->visualRect(item).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The first move arms the drag, a move beyond the start distance starts
    // it. The offscreen platform's QDrag::exec returns at once, leaving the
    // drag and its data to be delivered here as the window system would.
    QTest::mouseMove(viewport, from + QPoint(1, 0));
    QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 4, 0));
    const QList<QDrag*> drags = view->findChildren<QDrag*>();
    return drags.isEmpty() ? nullptr : drags.constLast();
}

QDrag* TestDragDrop::dragWithTheMouse(const char* name, int row)
{
    ImageColumnView* view = column(m_driver, name);
    return view ? dragWithTheMouse(view, view->model()->index(row, view->modelColumn())) : nullptr;
}

void TestDragDrop::rowDraggedWithTheMouseMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("where"); // "top", "below the last" or "lower half of the last"
    QTest::addColumn<int>("line");      // where the drop line shows
    QTest::addColumn<QStringList>("frames");

    QTest::newRow("first below the last")
        << 0 << "below the last" << 3 << QStringList{"c.gif", "d.gif", "b.gif"};
    QTest::newRow("last above the first")
        << 2 << "top" << 0 << QStringList{"d.gif", "b.gif", "c.gif"};
    QTest::newRow("middle onto the lower half of the last")
        << 1 << "lower half of the last" << 3 << QStringList{"b.gif", "d.gif", "c.gif"};
}

// A row dragged with the mouse moves where it is dropped, with all its
// properties, as one undo step; the drop line shows in every column where
// it will land.
void TestDragDrop::rowDraggedWithTheMouseMoves()
{
    QFETCH(int, from);
    QFETCH(QString, where);
    QFETCH(int, line);
    QFETCH(QStringList, frames);

    QDrag* drag = dragWithTheMouse("List1", from);
    QVERIFY2(drag, "the view started no drag");
    QVERIFY(drag->mimeData());
    QCOMPARE(drag->mimeData()->text(), m_start.at(from).frame);

    ImageColumnView* target = column(m_driver, "List4");
    const QRect last = target->visualRect(target->model()->index(2, target->modelColumn()));
    QPoint at(5, 1);
    if (where == u"below the last")
        at = QPoint(5, last.bottom() + 3 * last.height());
    else if (where == u"lower half of the last")
        at = QPoint(5, last.bottom() - 1);
    QVERIFY(at.y() < target->viewport()->height());
    const DropResult result = dragAndDropAt(m_driver, "List4", *drag->mimeData(), at);
    QCOMPARE(result.shownRows, QVector<int>(5, line));
    QCOMPARE(result.action, Qt::MoveAction);
    QCOMPARE(framesOf(m_driver.document()), frames);
    const int moved = int(frames.indexOf(m_start.at(from).frame));
    QVERIFY(m_driver.document().animation().images().at(moved) == m_start.at(from));

    auto* stack = m_driver.document().undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QVERIFY(m_driver.document().animation().images() == m_start);
}

// Esc gives the drag up: the window system then tells the list the drag
// has left, and nothing moves. (The offscreen platform runs no drag loop to
// press Esc in; the leave it sends is delivered here.)
void TestDragDrop::escapeEndsTheDragWithoutAMove()
{
    QDrag* drag = dragWithTheMouse("List1", 0);
    QVERIFY2(drag, "the view started no drag");
    ImageColumnView* view = column(m_driver, "List1");
    QWidget* viewport = view->viewport();
    const QPoint at = view->visualRect(view->model()->index(2, 0)).topLeft() + QPoint(5, 1);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, offered, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    for (const char* c : kColumns)
        QCOMPARE(column(m_driver, c)->dropRow(), 2);
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    for (const char* c : kColumns)
        QCOMPARE(column(m_driver, c)->dropRow(), -1);
    QVERIFY(m_driver.document().animation().images() == m_start);
    auto* stack = m_driver.document().undoStack();
    QCOMPARE(stack->count(), 0);
}

void TestDragDrop::animationFileDroppedOpensIt_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QVector<Desktop::Answer>>("answers");
    QTest::addColumn<bool>("opened");

    using A = Desktop::Answer;
    QTest::newRow("no unsaved changes") << false << QVector<A>{} << true;
    QTest::newRow("unsaved changes, not saved") << true << QVector<A>{A::No} << true;
    QTest::newRow("unsaved changes, cancelled") << true << QVector<A>{A::Cancel} << false;
}

// An animation file dropped on the list opens, after the question whether
// to save the changes when there are any, as Load Animation does; it is
// not named among files the list cannot take.
void TestDragDrop::animationFileDroppedOpensIt()
{
    QFETCH(bool, unsaved);
    QFETCH(QVector<Desktop::Answer>, answers);
    QFETCH(bool, opened);

    const Animation other(
        {}, {{QStringLiteral("x.gif"), QStringLiteral("7"), {}, {}, QStringLiteral("x.au")}});
    const QString path = m_dir.filePath(QStringLiteral("records/Other.KVA"));
    QVERIFY(writeAnimationRecord(path, other));
    QVERIFY(corvanta::test::placePictures(path, other));
    if (unsaved) {
        m_driver.desktop.clipboard = QStringLiteral("new.gif");
        QVERIFY(m_driver.click("SSCommand3"));
    }
    const QVector<ImageEntry> before = m_driver.document().animation().images();
    for (Desktop::Answer answer : answers)
        m_driver.desktop.answers.enqueue(answer);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const DropResult result = dragAndDrop(m_driver, "List3", data, 1);
    QCOMPARE(result.action, Qt::CopyAction);
    QTRY_COMPARE(m_driver.desktop.questions.size(), answers.size());
    QCoreApplication::processEvents();
    if (!answers.isEmpty())
        QCOMPARE(m_driver.desktop.questions.first().text,
                 QStringLiteral("Do you want to save this animation before loading another one?"));
    QVERIFY2(m_driver.desktop.messages.isEmpty(),
             qPrintable(m_driver.desktop.messages.join(u'\n')));
    if (opened) {
        QTRY_COMPARE(framesOf(m_driver.document()), QStringList{"x.gif"});
        QVERIFY(m_driver.document().animation().images().first() ==
                (ImageEntry{"x.gif", "7", "null", "null", "x.au"}));
        QVERIFY(!m_driver.document().isModified());
    } else {
        QVERIFY(m_driver.document().animation().images() == before);
        QVERIFY(m_driver.document().isModified());
    }
}

void TestDragDrop::animationFileDroppedOnTheWindowOpensIt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::newRow("a frame of the Animator page") << 0 << "Frame2";
    QTest::newRow("folder tree") << 0 << "Dir1";
    QTest::newRow("Typewriter Text page") << 3 << "Label34";
}

// An animation file dropped on any place of the window that takes no drop
// of its own opens on the Animator page, after the save question, as a
// drop on the image list does. The drag comes to the window as the window
// system delivers it: to the window at a point, which finds the control
// there.
void TestDragDrop::animationFileDroppedOnTheWindowOpensIt()
{
    QFETCH(int, page);
    QFETCH(QString, target);

    const Animation other = corvanta::test::animationOf({QStringLiteral("x.gif")});
    const QString path = m_dir.filePath(QStringLiteral("records/elsewhere.kva"));
    QVERIFY(writeAnimationRecord(path, other));
    QVERIFY(corvanta::test::placePictures(path, other));
    m_driver.desktop.clipboard = QStringLiteral("new.gif");
    QVERIFY(m_driver.click("SSCommand3"));
    m_driver.desktop.answers.enqueue(Desktop::Answer::No);

    auto* tabs = m_driver.window->findChild<QTabWidget*>();
    QVERIFY(tabs);
    corvanta::test::showPage(tabs, page);
    QCoreApplication::processEvents();
    QWidget* over = m_driver.window->findChild<QWidget*>(target);
    QVERIFY(over && over->isVisible());
    QWindow* window = m_driver.window->windowHandle();
    QVERIFY(window);
    const QPoint at = over->mapTo(m_driver.window.get(), QPoint(over->width() / 2, 2));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());

    QTRY_COMPARE(m_driver.desktop.questions.size(), 1);
    QCOMPARE(m_driver.desktop.questions.first().text,
             QStringLiteral("Do you want to save this animation before loading another one?"));
    QTRY_COMPARE(framesOf(m_driver.document()), QStringList{"x.gif"});
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY2(m_driver.desktop.messages.isEmpty(),
             qPrintable(m_driver.desktop.messages.join(u'\n')));
}

void TestDragDrop::rowsThatCannotComeInAreRefused_data()
{
    QTest::addColumn<ImageEntry>("row");
    QTest::addColumn<bool>("dropped");

    const auto named = [](const QString& name) { return ImageEntry{name, {}, {}, {}, {}}; };
    QTest::newRow("name of 4,096 bytes") << named(QString(4096, u'n')) << true;
    QTest::newRow("name of 4,097 bytes") << named(QString(4097, u'n')) << false;
    QTest::newRow("name of 20,000,000 characters") << named(QString(20'000'000, u'n')) << false;
    QTest::newRow("name of two lines") << named(QStringLiteral("a.gif\nb.gif")) << false;
    QTest::newRow("name with a paragraph separator")
        << named(QStringLiteral("a\u2029b.gif")) << false;
    QTest::newRow("sound of two lines")
        << ImageEntry{QStringLiteral("a.gif"), {}, {}, {}, QStringLiteral("a.au\r\nb.au")} << false;
    QTest::newRow("40 MB link beside a short name")
        << ImageEntry{QStringLiteral("a.gif"), {}, {}, QString(20'000'000, u'u'), {}} << false;
}

// A row in the program's own format, from another window or program, comes
// in only when each of its fields could be pasted; otherwise the drop beeps
// and changes nothing.
void TestDragDrop::rowsThatCannotComeInAreRefused()
{
    QFETCH(ImageEntry, row);
    QFETCH(bool, dropped);

    QMimeData data;
    data.setText(row.frame);
    data.setData(kImageRowsMimeType, encodeImageRows({row}));
    const DropResult result = dragAndDrop(m_driver, "List1", data, 1);
    QVERIFY(result.entered);
    auto* stack = m_driver.document().undoStack();
    if (dropped) {
        QCOMPARE(m_driver.desktop.beeps, 0);
        QCOMPARE(m_driver.document().rowCount(), m_start.size() + 1);
        QVERIFY(m_driver.document().animation().images().at(1) == row);
        return;
    }
    QCOMPARE(m_driver.desktop.beeps, 1);
    QVERIFY(m_driver.document().animation().images() == m_start);
    QCOMPARE(stack->count(), 0);
    QVERIFY(!m_driver.document().isModified());
    QVERIFY(m_driver.desktop.messages.isEmpty());
}

// A file whose name holds a line break cannot be a row; the drop it is part
// of beeps and adds nothing, not even its good files.
void TestDragDrop::fileNameWithALineBreakIsRefused()
{
    QFile odd(m_dir.filePath(QStringLiteral("two\nlines.gif")));
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.close();
    QMimeData data;
    data.setUrls({fileUrl("a.gif"), QUrl::fromLocalFile(odd.fileName())});
    const DropResult result = dragAndDrop(m_driver, "List1", data, 1);
    QVERIFY(result.entered);
    QCOMPARE(m_driver.desktop.beeps, 1);
    QVERIFY(m_driver.document().animation().images() == m_start);
    QVERIFY(m_driver.desktop.messages.isEmpty());
}

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
