// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The "HTML&5..." buttons of both pages: they run the same checks as the
// pages' Save commands and otherwise open the web page dialog on the
// fragment of what the page holds.

#include "dialogs/webpagedialog.h"
#include "documentedits.h"
#include "recordfile/recordfile.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using corvanta::test::ScriptedDesktop;

namespace {

// What the window's boxes and one row "a.gif" at 320 by 200 pixels give,
// written out: the fragment's opening tag, which carries the box's size,
// and the picture shown before the script runs with the data block of the
// rows. (The player's script between them is the generator's own.)
const QString kOpeningTag = QStringLiteral(
    "<div class=\"corvanta-animation\" role=\"group\" aria-label=\"Animation\" tabindex=\"0\" "
    "data-frame=\"0\" data-round=\"1\" data-state=\"static\" "
    "style=\"all:initial!important;position:relative!important;display:inline-grid!important;"
    "grid-template:minmax(0,1fr)/minmax(0,1fr)!important;overflow:hidden!important;"
    "vertical-align:top!important;box-sizing:content-box!important;direction:ltr!important;"
    "unicode-bidi:isolate!important;width:320px!important;height:200px!important\">");
const QString kStillAndRows = QStringLiteral(
    "<div class=\"frame on still\" aria-hidden=\"true\" style=\"all:initial!important\">"
    "<img src=\"a.gif\" alt=\"\" style=\"all:initial!important;display:block!important\"></div>\n"
    "<script type=\"text/plain\">{\"loops\":0,\"frameDir\":\"\",\"soundDir\":\"\","
    "\"looks\":[{}]}\n0a.gif\n</script>\n");

// Whether `text` is the fragment of that animation, with line ends `end`.
bool isOneRowFragment(const QString& text, const QString& end)
{
    QString still = kStillAndRows;
    still.replace(QStringLiteral("\n"), end);
    return text.startsWith(kOpeningTag + end) && text.contains(end + still) &&
           text.endsWith(QStringLiteral("</div>") + end) &&
           (end == QLatin1String("\r\n") || !text.contains(QLatin1Char('\r')));
}

} // namespace

namespace {

QPushButton* webPageButton(QWidget* page)
{
    auto* button = page->findChild<QPushButton*>(QStringLiteral("WebPageButton"));
    return button && button->isEnabled() ? button : nullptr;
}

QPushButton* animatorWebPageButton(QWidget& window)
{
    return webPageButton(window.findChild<QWidget*>(QStringLiteral("Command8"))->parentWidget());
}

// Gives the window's animation `rows` rows and types the width and height
// into their boxes, as the user does before pressing HTML5...; returns that
// button.
QPushButton* fillAnimation(VizuZedoDizid& window, int rows = 1,
                           const QString& width = QStringLiteral("320"),
                           const QString& height = QStringLiteral("200"))
{
    for (int i = 0; i < rows; ++i)
        corvanta::test::addImage(window.document(), QStringLiteral("a.gif"));
    corvanta::test::type(&window, QStringLiteral("Text20"), width);
    corvanta::test::type(&window, QStringLiteral("Text21"), height);
    return animatorWebPageButton(window);
}

// Clicks `button` and gives back the text the modal dialog it opened showed,
// or nothing when no dialog opened.
std::optional<QString> clickAndReadDialog(QPushButton* button)
{
    std::optional<QString> shown;
    const auto answer = corvanta::test::answerModal([&](QWidget* modal) {
        if (modal->objectName() != QLatin1String("WebPageDialog"))
            return;
        shown = modal->findChild<QPlainTextEdit*>(QStringLiteral("FragmentText"))->toPlainText();
        modal->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // When no dialog blocked the click, the answer is withdrawn.
    return shown;
}

} // namespace

class TestWebPageButtons : public QObject
{
    Q_OBJECT

private slots:
    void animationChecksFirst_data();
    void animationChecksFirst();
    void animationOpensDialogOnFragment();
    void animationPreviewFindsThePictures();
    void animationPageIsNamedAfterItsFile_data();
    void animationPageIsNamedAfterItsFile();
    void copySaysSoAndBrowserFailureIsReported();
    void typewriterChecksText();
    void typewriterOpensDialogOnFragment();
};

void TestWebPageButtons::animationChecksFirst_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << 0 << "320"
                             << "200"
                             << "You must enter an image into the Animation Image List.";
    QTest::newRow("no height") << 1 << "320"
                               << ""
                               << "Applet width and height properties are required.  Please "
                                  "enter them.";
}

void TestWebPageButtons::animationChecksFirst()
{
    QFETCH(int, rows);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, message);
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QPushButton* button = fillAnimation(window, rows, width, height);
    QVERIFY(button);
    QCOMPARE(clickAndReadDialog(button), std::nullopt);
    QCOMPARE(desktop.messages, QStringList{message});
    QCOMPARE(desktop.clipboardWrites, 0);
}

void TestWebPageButtons::animationOpensDialogOnFragment()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QPushButton* button = fillAnimation(window);
    QVERIFY(button);
    const std::optional<QString> shown = clickAndReadDialog(button);
    QVERIFY(shown);
    // The view shows the text with its own line ends.
    QVERIFY2(isOneRowFragment(*shown, QStringLiteral("\n")), qPrintable(shown->left(1000)));
    QVERIFY(desktop.messages.isEmpty());
}

// The page that Open in Browser writes takes each picture from this
// computer's folder, while the fragment shown (to copy and save) names it
// as it will be on the web server.
void TestWebPageButtons::animationPreviewFindsThePictures()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    // The preview looks for the pictures in the folder the file list shows.
    QVERIFY(corvanta::test::waitForFolders(&window));
    QPushButton* button = fillAnimation(window);
    QVERIFY(button);

    QString shown, previewPage;
    QList<QUrl> opened;
    const auto answer = corvanta::test::answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<WebPageDialog*>(modal);
        if (!dialog)
            return;
        shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("FragmentText"))->toPlainText();
        dialog->setUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OpenBrowserButton")),
                          Qt::LeftButton);
        QFile page(dialog->previewPath());
        if (page.open(QIODevice::ReadOnly))
            previewPage = QString::fromUtf8(page.readAll());
        QFile::remove(dialog->previewPath());
        dialog->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(opened.size(), 1);
    QVERIFY(shown.contains(QStringLiteral("<img src=\"a.gif\"")));
    QVERIFY(!shown.contains(QStringLiteral("file:")));
    static const QRegularExpression previewImage(
        QStringLiteral("<img src=\"file://[^\"]*/a\\.gif\""));
    QVERIFY2(previewPage.contains(previewImage), qPrintable(previewPage.left(2000)));
    QVERIFY(desktop.messages.isEmpty());
}

void TestWebPageButtons::animationPageIsNamedAfterItsFile_data()
{
    QTest::addColumn<QString>("file"); // loaded first; "" for a new animation
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("offered");
    QTest::newRow("holiday.kva") << "holiday.kva"
                                 << "holiday"
                                 << "holiday.html";
    QTest::newRow("two dots, capitals and a blank") << "My Trip.2024.kva"
                                                    << "My Trip.2024"
                                                    << "My Trip.2024.html";
    QTest::newRow("new animation") << ""
                                   << "Animation"
                                   << "animation.html";
}

// The page of a loaded animation is titled and headed with the file's name,
// and Save Page As offers that name beside the file; Open in Browser shows
// the same title. A new animation keeps "Animation".
void TestWebPageButtons::animationPageIsNamedAfterItsFile()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, offered);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    if (file.isEmpty()) {
        fillAnimation(window);
    } else {
        Animation stored = corvanta::test::animationOf({QStringLiteral("a.gif")});
        stored.settings.width = QStringLiteral("320");
        stored.settings.height = QStringLiteral("200");
        QVERIFY(writeAnimationRecord(dir.filePath(file), stored));
        desktop.fileNames.enqueue(dir.filePath(file));
        QVERIFY(corvanta::test::click(&window, QStringLiteral("Command4")));
        QCOMPARE(window.document().filePath(), dir.filePath(file));
    }
    const QString page = dir.filePath(QStringLiteral("saved.html"));
    desktop.fileNames.enqueue(page);

    QString previewPage;
    const auto answer = corvanta::test::answerModal([&](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("SavePageButton")),
                          Qt::LeftButton);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("OpenBrowserButton")),
                          Qt::LeftButton);
        if (!desktop.openedUrls.isEmpty()) {
            QFile opened(desktop.openedUrls.constFirst().toLocalFile());
            if (opened.open(QIODevice::ReadOnly))
                previewPage = QString::fromUtf8(opened.readAll());
            opened.remove();
        }
        modal->close();
    });
    QVERIFY(corvanta::test::click(animatorWebPageButton(window)));
    QVERIFY(answer.answered());

    QCOMPARE(desktop.saveRequests.size(), 1);
    QCOMPARE(desktop.saveRequests.constFirst().initialName, offered);
    QCOMPARE(desktop.saveRequests.constFirst().directory, file.isEmpty() ? QString() : dir.path());
    QFile saved(page);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(saved.readAll());
    QVERIFY(written.startsWith(QStringLiteral("<!DOCTYPE html>")));
    const qsizetype fragmentAt = written.indexOf(kOpeningTag);
    QVERIFY2(fragmentAt > 0, qPrintable(written.left(1000)));
    QVERIFY(written.indexOf(kStillAndRows.split(u'\n').first(), fragmentAt) > fragmentAt);
    QVERIFY(written.contains(QStringLiteral("<title>%1</title>").arg(title)));
    QVERIFY(written.contains(QStringLiteral("<h1>%1</h1>").arg(title)));
    QCOMPARE(desktop.openedUrls.size(), 1);
    QVERIFY(previewPage.contains(QStringLiteral("<title>%1</title>").arg(title)));
    // a.gif is not beside the saved page, and the page will not show it.
    QCOMPARE(desktop.messages,
             QStringList{QStringLiteral("The page was saved.\r\n\r\nA page in %1 will not find "
                                        "these pictures beside it: a.gif. Copy them there, or use "
                                        "Publish..., which copies them.")
                             .arg(QDir::toNativeSeparators(dir.path()))});
}

// Copy says on the dialog's status line that it copied, with no box to
// close; a browser that cannot be started is reported, and the status line
// no longer speaks of the copy.
void TestWebPageButtons::copySaysSoAndBrowserFailureIsReported()
{
    ScriptedDesktop desktop;
    desktop.browserStarts = false;
    VizuZedoDizid window(desktop);
    window.show();
    fillAnimation(window);

    QString statusBefore, statusAfterCopy, statusAfterOpen;
    QStringList messagesAfterCopy;
    bool fitsWhole = false, sizeKept = false;
    const auto answer = corvanta::test::answerModal([&](QWidget* modal) {
        auto* status = modal->findChild<QLabel*>(QStringLiteral("StatusLine"));
        if (!status)
            return;
        statusBefore = status->text();
        // At the dialog's least size.
        modal->resize(1, 1);
        QApplication::processEvents();
        const QSize sizeBefore = modal->size();
        auto* copy = modal->findChild<QPushButton*>(QStringLiteral("CopyButton"));
        const QRect copyBefore = copy->geometry();
        QTest::mouseClick(copy, Qt::LeftButton);
        statusAfterCopy = status->isVisible() ? status->text() : QStringLiteral("<hidden>");
        // Whole, and nothing else moved for it.
        QApplication::processEvents();
        fitsWhole = status->width() >= status->fontMetrics().horizontalAdvance(status->text());
        sizeKept = modal->size() == sizeBefore && copy->geometry() == copyBefore;
        messagesAfterCopy = desktop.messages;
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("OpenBrowserButton")),
                          Qt::LeftButton);
        statusAfterOpen = status->text();
        for (const QUrl& url : std::as_const(desktop.openedUrls))
            QFile::remove(url.toLocalFile());
        modal->close();
    });
    QVERIFY(corvanta::test::click(animatorWebPageButton(window)));
    QVERIFY(answer.answered());

    QCOMPARE(statusBefore, QString());
    QCOMPARE(statusAfterCopy, QStringLiteral("Copied to the clipboard."));
    QCOMPARE(messagesAfterCopy, QStringList());
    QVERIFY(fitsWhole);
    QVERIFY(sizeKept);
    QVERIFY2(isOneRowFragment(desktop.clipboard, QStringLiteral("\r\n")),
             qPrintable(desktop.clipboard.left(1000)));
    QCOMPARE(desktop.openedUrls.size(), 1);
    QCOMPARE(desktop.messages,
             QStringList{QStringLiteral("No web browser could be started to show the page.")});
    QCOMPARE(statusAfterOpen, QString());
}

void TestWebPageButtons::typewriterChecksText()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* tabs = window.findChild<QTabWidget*>();
    corvanta::test::showPage(tabs, 3);
    QPushButton* button = webPageButton(tabs->currentWidget());
    QVERIFY(button);
    QCOMPARE(clickAndReadDialog(button), std::nullopt);
    QCOMPARE(desktop.messages, QStringList{"You must type something in the text box."});
}

void TestWebPageButtons::typewriterOpensDialogOnFragment()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* tabs = window.findChild<QTabWidget*>();
    corvanta::test::showPage(tabs, 3);
    auto* text = tabs->currentWidget()->findChild<QPlainTextEdit*>(QStringLiteral("Text16"));
    QTest::keyClicks(text, QStringLiteral("Hello"));

    const std::optional<QString> shown = clickAndReadDialog(webPageButton(tabs->currentWidget()));
    QVERIFY(shown);
    // The typed text, shown before the script runs and in the data block
    // with the page's settings as they start.
    QVERIFY2(shown->contains(
                 QStringLiteral("\n<div class=\"still\" dir=\"auto\" "
                                "style=\"all:unset!important;white-space:pre-wrap!important\">"
                                "Hello</div>\n"
                                "<script type=\"application/json\">{\"speed\":100,\"rest\":1500,"
                                "\"loops\":0,\"text\":\"Hello\"}</script>\n")),
             qPrintable(shown->left(3000)));
    QVERIFY(shown->startsWith(QStringLiteral("<div class=\"corvanta-typewriter\" ")));
    QVERIFY(shown->endsWith(QStringLiteral("</div>\n")));
    QVERIFY(!shown->contains(QLatin1Char('\r')));

    // Its page keeps its own title and name.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    desktop.fileNames.enqueue(dir.filePath(QStringLiteral("t.html")));
    const auto answer = corvanta::test::answerModal([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("SavePageButton")),
                          Qt::LeftButton);
        modal->close();
    });
    QVERIFY(corvanta::test::click(webPageButton(tabs->currentWidget())));
    QCOMPARE(desktop.saveRequests.size(), 1);
    QCOMPARE(desktop.saveRequests.constFirst().initialName, QStringLiteral("typewriter-text.html"));
    QFile saved(dir.filePath(QStringLiteral("t.html")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("<title>Typewriter Text</title>"));
}

QTEST_MAIN(TestWebPageButtons)
#include "tst_webpagebuttons.moc"
