// The live preview on the real browser engine (offscreen, software
// rendering): it plays the page's fragment, its controls move the player,
// the image list's selection and the image shown follow each other, and
// edits show without reloading the page. What the preview shows is read back
// from the state attributes the player keeps on the fragment's container.

#include "animatorpage.h"
#include "mainwindow.h"
#include "model/animationmodel.h"
#include "preview/livepreview.h"
#include "previewsteps.h"
#include "scripteddesktop.h"
#include "uitest.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace corvanta;
using corvanta::test::ScriptedDesktop;

namespace {

// The engine starts its own processes; the first page may take a while.
constexpr int kEngineTimeout = 60000;

// Runs `script` in the preview's page and waits for its value.
QVariant evaluate(PreviewWindow* window, const QString& script)
{
    QVariant result;
    bool done = false;
    window->runScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kEngineTimeout))
        qWarning("the page did not answer");
    return result;
}

// The container's state attributes, read from the page now.
QVariantMap attributes(PreviewWindow* window)
{
    QVariantMap result;
    bool done = false;
    window->readState([&](const QVariantMap& map) {
        result = map;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kEngineTimeout))
        qWarning("the page did not answer");
    return result;
}

QString attribute(PreviewWindow* window, const char* name)
{
    return attributes(window).value(QLatin1String(name)).toString();
}

bool pressControl(PreviewWindow* window, const char* name)
{
    auto* button = window->findChild<QToolButton*>(QLatin1String(name));
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Writes a small picture of `colour` (PNG data; browsers go by the content).
bool writePicture(const QString& path, Qt::GlobalColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

} // namespace

class TestLivePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void animationPlaysWithPictures();
    void controlsAndSelectionFollowEachOther();
    void editsShowWithoutReload();
    void problemShowsUntilTheAnimationCanPlay();
    void typewriterFollowsTheText();

private:
    // Opens the animation in the temporary folder in `window` and its
    // preview; nullptr when the preview did not open.
    PreviewWindow* openAnimationPreview(VizuZedoDizid& window);

    QTemporaryDir m_folder;
    QString m_animationFile;
};

void TestLivePreview::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(writePicture(m_folder.filePath(QStringLiteral("red.gif")), Qt::red));
    QVERIFY(writePicture(m_folder.filePath(QStringLiteral("green.gif")), Qt::green));
    QVERIFY(writePicture(m_folder.filePath(QStringLiteral("blue.gif")), Qt::blue));
    // Long pauses: the images change only when the test says so.
    m_animationFile = m_folder.filePath(QStringLiteral("three.kva"));
    QFile file(m_animationFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"40\",\"30\",\"\",\"\",\"3 times\",\"red.gif|green.gif|blue.gif\","
               "\"600000|600000|600000\",\"null|null|null\",\"null|null|null\","
               "\"null|null|null\"\r\n");
}

PreviewWindow* TestLivePreview::openAnimationPreview(VizuZedoDizid& window)
{
    auto* page = window.findChild<AnimatorPage*>();
    if (!page)
        return nullptr;
    page->openAnimation(m_animationFile);
    if (window.animationModel().rowCount() != 3)
        return nullptr;
    auto* button = page->findChild<QPushButton*>(QStringLiteral("PreviewButton"));
    if (!corvanta::test::click(button))
        return nullptr;
    auto* preview = page->findChild<LivePreview*>()->window();
    if (!preview || !preview->isVisible())
        return nullptr;
    if (!QTest::qWaitFor([&] { return preview->state().frame == 0; }, kEngineTimeout))
        return nullptr;
    return preview;
}

void TestLivePreview::animationPlaysWithPictures()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    QCOMPARE(attribute(preview, "data-frame"), QStringLiteral("0"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("playing"));
    // The picture came from the folder of the animation file and loaded.
    const QString shown =
        QStringLiteral("(function(){var c=document.getElementById('stage').firstElementChild;"
                       "var i=c.shadowRoot.querySelector('.frame.on img');"
                       "return i.complete+' '+i.naturalWidth+' '+decodeURIComponent(i.src);})()");
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(preview, shown).toString(),
                              QStringLiteral("true 40 ") +
                                  QUrl::fromLocalFile(m_folder.filePath("red.gif")).toString(),
                              10000);
    QVERIFY(desktop.messages.isEmpty());
}

void TestLivePreview::controlsAndSelectionFollowEachOther()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    AnimationDocument& model = window.animationModel();

    // Next: the next image, paused; the list selects its row.
    QVERIFY(pressControl(preview, "NextButton"));
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("1"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    QTRY_COMPARE(model.selection(), 1);

    // Selecting a row shows its image (and it stays paused).
    model.select(2);
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("2"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));

    // Next after the last image goes round to the first.
    QVERIFY(pressControl(preview, "NextButton"));
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("0"));
    QTRY_COMPARE(model.selection(), 0);
    QVERIFY(pressControl(preview, "PreviousButton"));
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("2"));
    QTRY_COMPARE(model.selection(), 2);

    // Play goes on from the image shown; Pause stops there.
    QVERIFY(pressControl(preview, "PlayPauseButton"));
    QTRY_COMPARE(attribute(preview, "data-state"), QStringLiteral("playing"));
    QCOMPARE(attribute(preview, "data-frame"), QStringLiteral("2"));
    QTRY_COMPARE(preview->findChild<QToolButton*>("PlayPauseButton")->text(),
                 QStringLiteral("&Pause"));
    QVERIFY(pressControl(preview, "PlayPauseButton"));
    QTRY_COMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    QTRY_COMPARE(preview->findChild<QToolButton*>("PlayPauseButton")->text(),
                 QStringLiteral("&Play"));

    // Restart: the first image of the first pass, playing.
    QVERIFY(pressControl(preview, "RestartButton"));
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("0"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("playing"));
    QCOMPARE(attribute(preview, "data-round"), QStringLiteral("1"));
    QTRY_COMPARE(model.selection(), 0);

    // Selecting a row while it plays holds it on that image, so that the
    // selection stays where the user put it.
    model.select(1);
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("1"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    QCOMPARE(model.selection(), 1);
}

void TestLivePreview::editsShowWithoutReload()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    AnimationDocument& model = window.animationModel();
    model.select(1);
    QTRY_COMPARE(attribute(preview, "data-frame"), QStringLiteral("1"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    // A mark in the page, which a reload would lose.
    QCOMPARE(evaluate(preview, QStringLiteral("window.kept = 'yes'")).toString(),
             QStringLiteral("yes"));
    const QString rows =
        QStringLiteral("document.getElementById('stage').firstElementChild"
                       ".querySelector(\"script[type='text/plain']\").textContent");

    // The page stays when something in it tries to go elsewhere (a link
    // in an animation, say).
    evaluate(preview, QStringLiteral("location.href = 'file:///tmp/'; 1"));
    QTest::qWait(1000);
    QCOMPARE(evaluate(preview, QStringLiteral("window.kept")).toString(), QStringLiteral("yes"));

    // Typing a width, one key at a time: the new fragment shows, once the
    // typing has stopped at the latest.
    auto* width = window.findChild<QLineEdit*>(QStringLiteral("Text20"));
    QVERIFY(width);
    width->clear();
    QTest::keyClicks(width, QStringLiteral("123"));
    QTRY_VERIFY(evaluate(preview, QStringLiteral("document.getElementById('stage')"
                                                 ".firstElementChild.shadowRoot.innerHTML"))
                    .toString()
                    .contains(QStringLiteral("width:123px")));
    // The page was not loaded again, and the preview stays on the image it
    // showed, paused.
    QCOMPARE(evaluate(preview, QStringLiteral("window.kept")).toString(), QStringLiteral("yes"));
    QCOMPARE(attribute(preview, "data-frame"), QStringLiteral("1"));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    QCOMPARE(evaluate(preview, QStringLiteral("document.getElementById('stage')"
                                              ".childElementCount"))
                 .toInt(),
             1);

    // A row added to the list shows in the fragment's rows; when the list
    // selects it, the preview shows its image once it has the new row.
    const int added = model.add(QStringLiteral("yellow.gif"));
    model.select(added);
    QTRY_VERIFY(evaluate(preview, rows).toString().contains(QStringLiteral("yellow.gif")));
    QTRY_COMPARE(attribute(preview, "data-frame"), QString::number(added));
    QCOMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    QCOMPARE(evaluate(preview, QStringLiteral("window.kept")).toString(), QStringLiteral("yes"));
}

void TestLivePreview::problemShowsUntilTheAnimationCanPlay()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* page = window.findChild<AnimatorPage*>();
    QVERIFY(corvanta::test::click(page, QStringLiteral("PreviewButton")));
    PreviewWindow* preview = page->findChild<LivePreview*>()->window();
    QVERIFY(preview);
    auto* problem = preview->findChild<QLabel*>(QStringLiteral("PreviewProblem"));
    QCOMPARE(problem->text(), QStringLiteral("You must enter an image into the Animation Image "
                                             "List."));
    QVERIFY(problem->isVisible());
    QVERIFY(desktop.messages.isEmpty());

    window.animationModel().add(QStringLiteral("red.gif"));
    QTRY_COMPARE(problem->text(), QStringLiteral("Applet width and height properties are "
                                                 "required.  Please enter them."));
    window.findChild<QLineEdit*>(QStringLiteral("Text20"))->setText(QStringLiteral("40"));
    window.findChild<QLineEdit*>(QStringLiteral("Text21"))->setText(QStringLiteral("30"));
    QTRY_COMPARE_WITH_TIMEOUT(preview->state().frame, 0, kEngineTimeout);
    QVERIFY(!problem->isVisible());
}

void TestLivePreview::typewriterFollowsTheText()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QWidget* page = corvanta::test::showTypewriterPage(window);
    auto* text = page->findChild<QPlainTextEdit*>(QStringLiteral("Text16"));
    QTest::keyClicks(text, QStringLiteral("Hello"));
    // F5 on the page opens the preview.
    QVERIFY(corvanta::test::pressF5In(window, text));
    PreviewWindow* preview = page->findChild<LivePreview*>()->window();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(preview->state().typed >= 0, kEngineTimeout);
    const QString shownText = QStringLiteral(
        "(function(){var s=document.getElementById('stage').firstElementChild.shadowRoot;"
        "return s.querySelector('.typed').textContent+'|'+s.querySelector('.rest').textContent;"
        "})()");

    QVERIFY(pressControl(preview, "PlayPauseButton"));
    QTRY_COMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    QVERIFY(pressControl(preview, "RestartButton"));
    QTRY_COMPARE(attribute(preview, "data-round"), QStringLiteral("1"));
    QVERIFY(pressControl(preview, "PlayPauseButton"));
    QTRY_COMPARE(attribute(preview, "data-state"), QStringLiteral("paused"));
    // Next and Previous type and take back one character.
    const int typed = attribute(preview, "data-typed").toInt();
    QVERIFY(pressControl(preview, "NextButton"));
    QTRY_COMPARE(attribute(preview, "data-typed").toInt(), qMin(typed + 1, 5));
    QVERIFY(pressControl(preview, "PreviousButton"));
    QVERIFY(pressControl(preview, "PreviousButton"));
    QTRY_COMPARE(attribute(preview, "data-typed").toInt(), qMax(0, qMin(typed + 1, 5) - 2));
    QCOMPARE(evaluate(preview, shownText).toString().remove(u'|'), QStringLiteral("Hello"));

    // The text typed on shows in the preview, without reloading its page.
    QCOMPARE(evaluate(preview, QStringLiteral("window.kept = 'yes'")).toString(),
             QStringLiteral("yes"));
    QTest::keyClicks(text, QStringLiteral(", world"));
    QTRY_COMPARE(evaluate(preview, shownText).toString().remove(u'|'),
                 QStringLiteral("Hello, world"));
    QCOMPARE(evaluate(preview, QStringLiteral("window.kept")).toString(), QStringLiteral("yes"));
    QVERIFY(desktop.messages.isEmpty());
}

QTEST_MAIN(TestLivePreview)
#include "tst_livepreview.moc"
