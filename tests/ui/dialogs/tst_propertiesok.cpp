// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// OK in Image Properties on the real Animator page: what the dialog shows of
// a stored row is never written back unless the user changed it. Rows come
// from a loaded animation file, as stored values that the dialog's two
// transition boxes cannot show exactly do; the dialog is opened by
// double-clicking the row or by Set Properties and closed by clicking OK.

#include "documentedits.h"
#include "windowdriver.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace corvanta;
using namespace corvanta::test;

Q_DECLARE_METATYPE(corvanta::ImageEntry)

class TestPropertiesOk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okAtOnceKeepsTheRow_data();
    void okAtOnceKeepsTheRow();
    void changedControlsAreWritten_data();
    void changedControlsAreWritten();

private:
    // Loads rows a.gif, b.gif, c.gif through Load Animation; b.gif holds
    // `transition` with pause 250, URL "null" and sound "ding.au".
    void loadWithTransition(const QString& transition);
    // Opens Image Properties on b.gif by double-clicking it in `column`, or
    // by selecting it and clicking Set Properties when `column` is empty;
    // `step` acts in the dialog and ends by clicking OK.
    void openRow(const QString& column, const std::function<void(QWidget*)>& step);
    QUndoStack* stack() { return m_driver.document().undoStack(); }
    ImageEntry rowB() { return m_driver.document().animation().images().at(1); }

    QTemporaryDir m_dir;
    WindowDriver m_driver;
};

void TestPropertiesOk::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
}

void TestPropertiesOk::init()
{
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
}

void TestPropertiesOk::cleanup()
{
    m_driver.window.reset();
}

void TestPropertiesOk::loadWithTransition(const QString& transition)
{
    // The record as a saved file holds it: ten quoted fields, the columns
    // joined by bars.
    const QString path = m_dir.filePath(QStringLiteral("rows.kva"));
    const QString record =
        QStringLiteral(R"("320","200","","","0 - Infinite","a.gif|b.gif|c.gif","100|250|100",)"
                       R"("null|ding.au|null","null|%1|null","null|null|null")")
            .arg(transition) +
        QStringLiteral("\r\n");
    QVERIFY(writeFileBytes(path, record.toLatin1()));
    m_driver.desktop.fileNames.enqueue(path);
    QVERIFY(m_driver.click("Command4"));
    QCOMPARE(m_driver.document().rowCount(), 3);
    QVERIFY2(rowB() == (ImageEntry{"b.gif", "250", transition, "null", "ding.au"}),
             qPrintable(describe(rowB())));
    QVERIFY(!m_driver.document().isModified());
    QCOMPARE(stack()->count(), 0);
}

void TestPropertiesOk::openRow(const QString& column, const std::function<void(QWidget*)>& step)
{
    auto answer = answerModal([step](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Image Properties"));
        step(dialog);
    });
    if (column.isEmpty()) {
        QVERIFY(m_driver.clickRow(1));
        QVERIFY(m_driver.click("SetPropsButton"));
    } else {
        QVERIFY(clickRow(m_driver.window.get(), column, 1, true));
    }
    QVERIFY(answer.waitClosed());
    QVERIFY(answer.answered());
}

void TestPropertiesOk::okAtOnceKeepsTheRow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opener"); // a column to double-click, or "" for Set Properties
    QTest::addColumn<QString>("kindShown");

    // What the two boxes show of each; OK composed 'Random(r)', 'slidein(r)',
    // 'fade(r)', 'scroll(r)' and 'null(r)' from them.
    QTest::newRow("Random") << "Random"
                            << "List1"
                            << "Random";
    QTest::newRow("slidein") << "slidein"
                             << ""
                             << "slidein";
    QTest::newRow("fade") << "fade"
                          << "List4"
                          << "fade";
    QTest::newRow("scroll(x)") << "scroll(x)"
                               << ""
                               << "scroll";
    QTest::newRow("null") << "null"
                          << "List3"
                          << "null";
    QTest::newRow("shutter") << "shutter"
                             << "List6"
                             << "shutter";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("slidein(3)") << "slidein(3)"
                                << "List5"
                                << "slidein";
    QTest::newRow("random") << "random"
                            << "List4"
                            << "random";
    QTest::newRow("garbage: short with a bracket") << "x)"
                                                   << ""
                                                   << "x)";
    QTest::newRow("garbage: two letters in brackets") << "abc(xy)"
                                                      << "List1"
                                                      << "abc(";
    QTest::newRow("garbage: words and a tab") << "Slide In\t(9)"
                                              << ""
                                              << "Slide In\t";
}

void TestPropertiesOk::okAtOnceKeepsTheRow()
{
    QFETCH(QString, stored);
    QFETCH(QString, opener);
    QFETCH(QString, kindShown);

    loadWithTransition(stored);
    const QVector<ImageEntry> before = m_driver.document().animation().images();
    openRow(opener, [&](QWidget* dialog) {
        QCOMPARE(find<QComboBox>(dialog, QStringLiteral("Combo3"))->currentText(), kindShown);
        QVERIFY(click(dialog, QStringLiteral("Command1")));
    });

    const QString difference = rowDifference(m_driver.document().animation().images(), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!m_driver.document().isModified());
    QVERIFY(!m_driver.window->isWindowModified());
    QCOMPARE(m_driver.document().selection(), 1);
}

void TestPropertiesOk::changedControlsAreWritten_data()
{
    QTest::addColumn<QString>("stored");
    // "kind:" chooses a kind from the kind box's list with the mouse,
    // "type NAME:" types into the box NAME, "back NAME" types one letter
    // into NAME and takes it out again, "check" clicks the check box.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ImageEntry>("expected");

    const auto b = [](const char* pause, const char* transition, const char* url) {
        return ImageEntry{"b.gif", pause, transition, url, "ding.au"};
    };
    // A choice from the list is the user's, even of the kind shown.
    QTest::newRow("random chosen over Random")
        << "Random" << QStringList{"kind:random"} << b("250", "random(r)", "null");
    QTest::newRow("slidein chosen over slidein")
        << "slidein" << QStringList{"kind:slidein"} << b("250", "slidein(r)", "null");
    QTest::newRow("a direction typed")
        << "Random" << QStringList{"type Combo1:4"} << b("250", "Random(4)", "null");
    QTest::newRow("a direction typed to null")
        << "null" << QStringList{"type Combo1:r"} << b("250", "null(r)", "null");
    QTest::newRow("another kind typed")
        << "scroll(x)" << QStringList{"type Combo3:expand"} << b("250", "expand(r)", "null");
    // Each control counts on its own: the URL is the user's, the transition
    // stays as stored.
    QTest::newRow("only the URL typed") << "Random" << QStringList{"type Text2:http://x.org/"}
                                        << b("250", "Random", "http://x.org/");
    QTest::newRow("the kind typed as it was")
        << "Random" << QStringList{"type Combo3:Random"} << b("250", "Random", "null");
    QTest::newRow("a direction typed and taken out")
        << "fade" << QStringList{"back Combo1"} << b("250", "fade", "null");
    QTest::newRow("pause ticked and unticked")
        << "Random" << QStringList{"check", "check"} << b("100", "Random", "null");
}

void TestPropertiesOk::changedControlsAreWritten()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(ImageEntry, expected);

    loadWithTransition(stored);
    const ImageEntry before = rowB();
    openRow(QStringLiteral("List4"), [&](QWidget* dialog) {
        for (const QString& step : steps) {
            const QString name = step.section(QLatin1Char(':'), 0, 0).section(u' ', 1);
            const QString value = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("kind:"))) {
                auto* kind = find<QComboBox>(dialog, QStringLiteral("Combo3"));
                kind->setFocus();
                QTest::keyClick(kind, Qt::Key_F4);
                QAbstractItemView* list = kind->view();
                QTRY_VERIFY(list->isVisible());
                const QModelIndex item = list->model()->index(kind->findText(value), 0);
                list->scrollTo(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(item).center());
                QTRY_VERIFY(!list->isVisible());
                QCOMPARE(kind->currentText(), value);
            } else if (step.startsWith(QLatin1String("type "))) {
                QVERIFY(type(dialog, name, value));
            } else if (step.startsWith(QLatin1String("back "))) {
                QWidget* box = find(dialog, name);
                auto* combo = qobject_cast<QComboBox*>(box);
                QWidget* target = combo ? combo->lineEdit() : box;
                target->setFocus();
                QTest::keyClick(target, Qt::Key_End);
                QTest::keyClick(target, Qt::Key_Z);
                QTest::keyClick(target, Qt::Key_Backspace);
            } else {
                auto* check = find<QCheckBox>(dialog, QStringLiteral("Check1"));
                QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
            }
        }
        QVERIFY(click(dialog, QStringLiteral("Command1")));
    });

    QVERIFY2(rowB() == expected, qPrintable(describe(rowB())));
    const bool changed = expected != before;
    QCOMPARE(stack()->count(), changed ? 1 : 0);
    QCOMPARE(m_driver.document().isModified(), changed);
    if (changed) {
        // One step back to the row as it was loaded.
        m_driver.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_driver.window.get()));
        m_driver.child<QWidget>("List1")->setFocus();
        QTest::keySequence(m_driver.child<QWidget>("List1"), QKeySequence::Undo);
        QVERIFY2(rowB() == before, qPrintable(describe(rowB())));
        QVERIFY(!m_driver.document().isModified());
    }
}

QTEST_MAIN(TestPropertiesOk)
#include "tst_propertiesok.moc"
