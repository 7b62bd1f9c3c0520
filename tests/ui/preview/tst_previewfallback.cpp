// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The live preview without its engine (switched off for this test, as on a
// computer without Qt WebEngine, or a module that does not load): the
// Preview button does what "Open in Browser" does, and the program works on.

#include "animator/animatorpage.h"
#include "model/animationmodel.h"
#include "preview/livepreview.h"
#include "preview/previewloader.h"
#include "previewsteps.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using corvanta::test::ScriptedDesktop;

namespace {

// Reads a whole file as UTF-8 text; a file that cannot be opened yields an empty string, so the
// contains() checks that follow fail with a message instead of stopping the run.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// QTest runs every private slot as one test; a slot with a _data twin runs once for each row that
// twin adds.
class TestPreviewFallback : public QObject
{
    Q_OBJECT

private slots:
    void loaderSaysWhy_data();
    void loaderSaysWhy();
    void animationOpensInBrowser();
    void typewriterOpensInBrowserByShortcut();
    void problemIsShownAsMessage();
    void buttonStandsUnderHtml5_data();
    void buttonStandsUnderHtml5();
};

// Each row gives a value for the CORVANTA_PREVIEW_ENGINE variable and a piece of text the loader's
// reason must contain; the last row uses this test's own source, found through QFINDTESTDATA, and
// expects only its file name because the full path depends on where the source tree lies.
void TestPreviewFallback::loaderSaysWhy_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason");
    QTest::newRow("switched off") << "none"
                                  << "The preview engine is switched off.";
    QTest::newRow("missing") << "/nonexistent/corvanta-previewengine.so"
                             << "/nonexistent/corvanta-previewengine.so: not found";
    // A file that is no loadable module (a test program without the engine
    // is one of them).
    QTest::newRow("not a module") << QString(QFINDTESTDATA("tst_previewfallback.cpp"))
                                  << "tst_previewfallback.cpp";
}

void TestPreviewFallback::loaderSaysWhy()
{
    QFETCH(QString, module);
    QFETCH(QString, reason);
    // The old value is put back before any check runs, since a failing QCOMPARE returns from the
    // slot at once and would otherwise leave the test value set for the later slots.
    const QByteArray kept = qgetenv("CORVANTA_PREVIEW_ENGINE");
    qputenv("CORVANTA_PREVIEW_ENGINE", module.toLocal8Bit());
    QString whyNot;
    // Every row expects the loader to give no engine and to write its reason into whyNot.
    PreviewEngine* engine = loadPreviewEngine(&whyNot);
    qputenv("CORVANTA_PREVIEW_ENGINE", kept);
    QCOMPARE(engine, nullptr);
    // The actual reason is printed on a failure, so a change of wording shows up in the log.
    QVERIFY2(whyNot.contains(reason), qPrintable(whyNot));
}

void TestPreviewFallback::animationOpensInBrowser()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("one.kva"));
    QFile record(file);
    QVERIFY(record.open(QIODevice::WriteOnly));
    // One record ended by CR LF, with quoted fields; among them are the folder "pics/" and the
    // picture "red.gif" that the generated page must point to, resolved against the record's own
    // folder.
    record.write("\"40\",\"30\",\"pics/\",\"\",\"3 times\",\"red.gif\",\"250\",\"null\",\"null\","
                 "\"null\"\r\n");
    record.close();

    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* page = window.findChild<AnimatorPage*>();
    window.openAnimation(file);
    auto* preview = page->findChild<LivePreview*>();
    QVERIFY(preview);
    QList<QUrl> opened;
    // The opener records each URL and reports success, so no browser is launched and the page
    // written to disk can be read back.
    preview->setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QVERIFY(corvanta::test::click(page, QStringLiteral("PreviewButton")));
    // With no engine loaded, the preview reports no window of its own; the single recorded URL
    // shows the click took the "Open in Browser" path.
    QCOMPARE(preview->window(), nullptr);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().isLocalFile());
    // The page of "Open in Browser": titled with the animation file's name,
    // and the picture from the folder its setting names beside the file.
    const QString page5 = readText(opened.first().toLocalFile());
    QVERIFY(page5.contains(QStringLiteral("<title>one</title>")));
    // The picture is expected as a fully encoded file URL, so blanks or other special characters
    // in the temporary folder's path are compared in encoded form; a failure prints the first 2000
    // characters of the page.
    QVERIFY2(page5.contains(
                 QUrl::fromLocalFile(folder.filePath("pics/red.gif")).toString(QUrl::FullyEncoded)),
             qPrintable(page5.left(2000)));
    // The fallback opens the page without any message to the user.
    QVERIFY(desktop.messages.isEmpty());
}

void TestPreviewFallback::typewriterOpensInBrowserByShortcut()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QWidget* page = corvanta::test::showTypewriterPage(window);
    auto* preview = page->findChild<LivePreview*>();
    QVERIFY(preview);
    QList<QUrl> opened;
    preview->setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    auto* text = page->findChild<QPlainTextEdit*>(QStringLiteral("Text16"));
    QTest::keyClicks(text, QStringLiteral("Hello"));
    // F5 is pressed while the text box has focus, so the shortcut has to reach the preview from
    // inside the page.
    QVERIFY(corvanta::test::pressF5In(window, text));
    QCOMPARE(opened.size(), 1);
    const QString page5 = readText(opened.first().toLocalFile());
    QVERIFY(page5.contains(QStringLiteral("<title>Typewriter Text</title>")));
    QVERIFY(page5.contains(QStringLiteral("Hello")));
}

// A fresh window has no animation loaded, so the preview must refuse: nothing is opened and
// exactly one message names the empty image list.
void TestPreviewFallback::problemIsShownAsMessage()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* page = window.findChild<AnimatorPage*>();
    auto* preview = page->findChild<LivePreview*>();
    int opened = 0;
    preview->setUrlOpener([&](const QUrl&) {
        ++opened;
        return true;
    });
    QVERIFY(corvanta::test::click(page, QStringLiteral("PreviewButton")));
    QCOMPARE(opened, 0);
    QCOMPARE(desktop.messages,
             QStringList{"You must enter an image into the Animation Image List."});
}

void TestPreviewFallback::buttonStandsUnderHtml5_data()
{
    // The tab index selects the page; 0 and 3 are the Animator and Typewriter Text pages named by
    // the rows.
    QTest::addColumn<int>("tab");
    QTest::newRow("Animator") << 0;
    QTest::newRow("Typewriter Text") << 3;
}

// Each page puts its Preview button in its own layout: right under HTML&5...,
// as wide, and next after it when Tab moves the focus on.
void TestPreviewFallback::buttonStandsUnderHtml5()
{
    QFETCH(int, tab);
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* tabs = window.findChild<QTabWidget*>();
    corvanta::test::showPage(tabs, tab);
    QWidget* page = tabs->currentWidget();
    // The window is made active first, since keyboard focus and the Tab check below only work in
    // the active window.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto* webPage = corvanta::test::find<QPushButton>(page, QStringLiteral("WebPageButton"));
    auto* preview = corvanta::test::find<QPushButton>(page, QStringLiteral("PreviewButton"));
    QVERIFY(webPage && preview);
    QVERIFY(preview->isVisible());
    // Both rectangles are mapped into the page's own coordinates, since the two buttons can sit in
    // different layouts with different parents.
    const QRect above(webPage->mapTo(page, QPoint(0, 0)), webPage->size());
    const QRect below(preview->mapTo(page, QPoint(0, 0)), preview->size());
    QCOMPARE(below.left(), above.left());
    QCOMPARE(below.width(), above.width());
    // The Preview button must start below the HTML5 button's bottom edge with a gap under half its
    // own height; for a 24-pixel button the gap must be less than 12 pixels.
    QVERIFY2(below.top() > above.bottom() && below.top() - above.bottom() < below.height() / 2,
             qPrintable(QStringLiteral("HTML5 button ends at %1, Preview starts at %2")
                            .arg(above.bottom())
                            .arg(below.top())));

    webPage->setFocus();
    // QTRY_COMPARE retries until the focus change has been processed.
    QTRY_COMPARE(QApplication::focusWidget(), webPage);
    QTest::keyClick(webPage, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), preview);
}

QTEST_MAIN(TestPreviewFallback)
#include "tst_previewfallback.moc"
