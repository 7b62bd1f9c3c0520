// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The manual in its help window: F1 on a focused control of the real main
// window (and of the Image Properties dialog over it) opens the part about
// that control, Help... opens the part about the focus too, and the search
// box finds words, forwards, backwards and round the end.
#include "documentedits.h"
#include "help/helptopics.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>
#include <memory>

using namespace corvanta;
using corvanta::test::answerModal;
using corvanta::test::ScriptedDesktop;

namespace {

// The text of the line at the top of the help text's viewport: the part the
// reader sees first.
QString topLine(QTextBrowser* text)
{
    const QTextCursor at = text->cursorForPosition(QPoint(6, 6));
    return at.block().text();
}

// Every anchor name and every link target ("#name") of the document.
void anchorsOf(const QTextDocument* document, QStringList* names, QStringList* links)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            *names << format.anchorNames();
            const QString href = format.anchorHref();
            if (href.startsWith(u'#'))
                *links << href.mid(1);
        }
    }
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f1OpensPartAboutFocus_data();
    void f1OpensPartAboutFocus();
    void f1InImagePropertiesOpensItsPart();
    void searchFindsWords();
    void everyTopicAndLinkIsInTheManual();

private:
    QWidget* helpWindow() const
    {
        return m_window->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    }
    QTextBrowser* helpText() const
    {
        return test::find<QTextBrowser>(helpWindow(), QStringLiteral("HelpText"));
    }
    // Opens the help window as the user does: F1 on the main window's
    // focused control.
    bool openHelp();

    std::unique_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<VizuZedoDizid> m_window;
};

void TestHelp::init()
{
    m_desktop = std::make_unique<ScriptedDesktop>();
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QApplication::setActiveWindow(m_window.get());
}

void TestHelp::cleanup()
{
    m_window.reset();
    m_desktop.reset();
}

bool TestHelp::openHelp()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, Qt::Key_F1);
    return helpWindow() && helpWindow()->isVisible();
}

void TestHelp::f1OpensPartAboutFocus_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("part");

    QTest::newRow("width") << 0 << "Text20"
                           << "Applet Width:";
    QTest::newRow("height") << 0 << "Text21"
                            << "Applet Height:";
    QTest::newRow("loop box, in its line edit") << 0 << "Combo3"
                                                << "Loop the animation:";
    QTest::newRow("transition column") << 0 << "List4"
                                       << "The image list";
    QTest::newRow("folders") << 0 << "Dir1"
                             << "Directories:";
    QTest::newRow("picture button") << 0 << "SSCommand3"
                                    << "Edit Image List";
    QTest::newRow("save") << 0 << "Command8"
                          << "Save Animation";
    QTest::newRow("typewriter speed") << 3 << "Text18"
                                      << "Speed of Typing:";
    QTest::newRow("typewriter text") << 3 << "Text16"
                                     << "Input the text you wish to scroll:";
    QTest::newRow("typewriter text colour") << 3 << "Combo6"
                                            << "Text Color:";
    QTest::newRow("notice page, focus on the tabs") << 1 << ""
                                                    << "Dynamic Button and Swirly Text";
}

void TestHelp::f1OpensPartAboutFocus()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, part);

    // The window and its manual are made at the first F1, not at start-up.
    QVERIFY(!helpWindow());
    auto* tabs = test::find<QTabWidget>(m_window.get(), QStringLiteral("pageTabs"));
    QVERIFY(tabs);
    corvanta::test::showPage(tabs, page);
    if (control.isEmpty()) {
        tabs->tabBar()->setFocus();
    } else {
        QWidget* box = test::find(m_window.get(), control);
        QVERIFY(box);
        box->setFocus();
        // An editable combo box hands the keys to its line edit.
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            combo->lineEdit()->setFocus();
    }
    QTRY_VERIFY(QApplication::focusWidget());
    const QString before = qobject_cast<QLineEdit*>(QApplication::focusWidget())
                               ? qobject_cast<QLineEdit*>(QApplication::focusWidget())->text()
                               : QString();

    QVERIFY(openHelp());
    QTextBrowser* text = helpText();
    QVERIFY(text);
    QTRY_COMPARE(topLine(text), part);
    // The key went to the help, not into the box.
    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        QCOMPARE(line->text(), before);
    QVERIFY(m_desktop->messages.isEmpty());

    // A second F1 elsewhere brings the same window to the new part.
    corvanta::test::showPage(tabs, 0);
    QWidget* width = test::find(m_window.get(), QStringLiteral("Text20"));
    width->activateWindow();
    QApplication::setActiveWindow(m_window.get());
    width->setFocus();
    QTest::keyClick(width, Qt::Key_F1);
    QTRY_COMPARE(topLine(text), QStringLiteral("Applet Width:"));
    QCOMPARE(m_window->findChildren<QTextBrowser*>().size(), 1);
}

void TestHelp::f1InImagePropertiesOpensItsPart()
{
    corvanta::test::addImage(m_window->document(), QStringLiteral("a.gif"));
    QString pausePart;
    QString transitionPart;
    QString searched;
    const auto answer = answerModal([&](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("ImgProps"));
        // The focus starts in the pause box.
        QApplication::setActiveWindow(modal);
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() == QLatin1String("Text1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QWidget* help = helpWindow();
        QVERIFY(help && help->isVisible());
        QTRY_VERIFY(!topLine(helpText()).isEmpty());
        pausePart = topLine(helpText());

        // The kind box bears the name of the Animator page's loop box; here
        // it is the transition.
        auto* kind = test::find<QComboBox>(modal, QStringLiteral("Combo3"));
        QVERIFY(kind);
        QApplication::setActiveWindow(modal);
        kind->setFocus();
        QTRY_VERIFY(kind->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == kind);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTRY_VERIFY(topLine(helpText()) != pausePart);
        transitionPart = topLine(helpText());

        // The help window takes input while the dialog is open: keys sent
        // through its window reach its search box as a user's would, where
        // a window the dialog blocks would drop them.
        auto* search = test::find<QLineEdit>(help, QStringLiteral("HelpSearch"));
        QVERIFY(search);
        QApplication::setActiveWindow(help);
        search->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search));
        for (const char c : QByteArray("sound"))
            QTest::keyClick(help->windowHandle(), c);
        QTest::keyClick(help->windowHandle(), Qt::Key_Return);
        searched = helpText()->textCursor().selectedText();

        QVERIFY(test::click(modal, QStringLiteral("Command2")));
    });
    QVERIFY(test::clickRow(m_window.get(), QStringLiteral("List1"), 0, true));
    QVERIFY(answer.waitClosed());
    QCOMPARE(pausePart, QStringLiteral("Pauses"));
    QCOMPARE(transitionPart, QStringLiteral("Transitions"));
    QCOMPARE(searched.toLower(), QStringLiteral("sound"));
    // The help window stays when the dialog has gone.
    QVERIFY(helpWindow()->isVisible());
}

void TestHelp::searchFindsWords()
{
    QWidget* width = test::find(m_window.get(), QStringLiteral("Text20"));
    width->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), width);
    QVERIFY(openHelp());
    QWidget* help = helpWindow();
    QTextBrowser* text = helpText();
    auto* search = test::find<QLineEdit>(help, QStringLiteral("HelpSearch"));
    auto* status = test::find<QLabel>(help, QStringLiteral("HelpFindStatus"));
    QVERIFY(search && status);

    // Enter finds the next place after the part shown: "Backgroud" stands
    // only in the parts about the Typewriter page, after the width.
    QVERIFY(test::type(search, QStringLiteral("Backgroud")));
    QTest::keyClick(search, Qt::Key_Return);
    QTextCursor found = text->textCursor();
    QCOMPARE(found.selectedText(), QStringLiteral("Backgroud"));
    const int first = found.selectionStart();
    QVERIFY(status->text().isEmpty());
    // The place found is in sight.
    QVERIFY(text->viewport()->rect().contains(text->cursorRect(found).center()));

    // Next goes on, Previous comes back.
    QVERIFY(test::click(help, QStringLiteral("HelpFindNext")));
    const int second = text->textCursor().selectionStart();
    QVERIFY(second > first);
    QCOMPARE(text->textCursor().selectedText().toLower(), QStringLiteral("backgroud"));
    QVERIFY(test::click(help, QStringLiteral("HelpFindPrevious")));
    QCOMPARE(text->textCursor().selectionStart(), first);

    // Past the last place the search goes round to the first.
    int last = first;
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(search, Qt::Key_Return);
        const int at = text->textCursor().selectionStart();
        if (at < last)
            break;
        last = at;
    }
    QVERIFY(text->textCursor().selectionStart() < last);
    QVERIFY(status->text().isEmpty());

    // A phrase the manual lacks says so and leaves the place as it was.
    const int before = text->textCursor().selectionStart();
    QVERIFY(test::type(search, QStringLiteral("zebra crossing")));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(status->text(), QStringLiteral("Not found."));
    QCOMPARE(text->textCursor().selectionStart(), before);
    // Typing again clears the word.
    QTest::keyClick(search, Qt::Key_Backspace);
    QVERIFY(status->text().isEmpty());
}

void TestHelp::everyTopicAndLinkIsInTheManual()
{
    QWidget* width = test::find(m_window.get(), QStringLiteral("Text20"));
    width->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), width);
    QVERIFY(openHelp());
    QStringList names;
    QStringList links;
    anchorsOf(helpText()->document(), &names, &links);
    QVERIFY(names.size() > 20);
    for (const QString& topic : helpTopics())
        QVERIFY2(names.contains(topic), qPrintable(topic));
    for (const QString& link : links)
        QVERIFY2(names.contains(link), qPrintable(link));
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
