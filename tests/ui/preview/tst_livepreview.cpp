// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The live preview on the real browser engine (offscreen, software
// rendering): it plays the page's fragment, its controls move the player,
// the image list's selection and the image shown follow each other, and
// edits show without reloading the page, and the page reaches nothing but
// the animation's own folders. What the preview shows is read back from the
// state attributes the player keeps on the fragment's container.

#include "animator/animatorpage.h"
#include "documentedits.h"
#include "model/animationmodel.h"
#include "preview/livepreview.h"
#include "preview/previewaddress.h"
#include "previewsteps.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <unistd.h>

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
bool writePicture(const QString& path, Qt::GlobalColor colour, int width = 40)
{
    QImage image(width, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

// The preview's web view, once the engine has started.
QWidget* webView(QWidget* preview)
{
    for (QWidget* child : preview->findChildren<QWidget*>())
        if (child->inherits("QWebEngineView"))
            return child;
    return nullptr;
}

// Writes half a second of silence as a WAV sound.
bool writeSound(const QString& path)
{
    const quint32 rate = 8000, samples = rate / 2;
    QByteArray data;
    const auto put = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            data += char((value >> (8 * i)) & 0xff);
    };
    data += "RIFF";
    put(36 + samples * 2, 4);
    data += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // one channel
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    data += "data";
    put(samples * 2, 4);
    data += QByteArray(int(samples * 2), '\0');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The image the animation shows now: loaded or not, its width and its
// address.
const QString kShownImage =
    QStringLiteral("(function(){var c=document.getElementById('stage').firstElementChild;"
                   "var i=c.shadowRoot.querySelector('.frame.on img');"
                   "return i.complete+' '+i.naturalWidth+' '+decodeURIComponent(i.src);})()");

// A web server on this computer that answers every request with a text and
// counts the connections made to it: what a script in the page must never
// reach.
class LocalServer : public QTcpServer
{
public:
    int connections = 0;

    LocalServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                  "Access-Control-Allow-Origin: *\r\nContent-Length: 6\r\n"
                                  "Connection: close\r\n\r\nsecret");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

// Scripts that try to get `address` the ways a page can, and leave the
// outcome in window.probe: "loaded WIDTH" (a picture that showed), "read
// LENGTH" (content a script could read), "refused", or "done" for ways that
// give no answer (only the server can tell whether they got out).
QString probeScript(const QString& way, const QString& address)
{
    const QString a =
        QString::fromUtf8(QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    QString script;
    if (way == u"img")
        script =
            QStringLiteral("var i=new Image();i.onload=function(){probe='loaded '+i.naturalWidth};"
                           "i.onerror=function(){probe='refused'};i.src=A;");
    else if (way == u"audio")
        script = QStringLiteral(
            "var s=new Audio();s.preload='auto';"
            "s.onloadedmetadata=function(){probe='loaded '+Math.round(s.duration*10)/10};"
            "s.onerror=function(){probe='refused'};s.src=A;");
    else if (way == u"xhr")
        // Synchronous, as a script that reads a file in one go.
        script =
            QStringLiteral("try{var r=new XMLHttpRequest();r.open('GET',A,false);r.send();"
                           "probe=r.responseText.length?'read '+r.responseText.length:'refused'}"
                           "catch(e){probe='refused'}");
    else if (way == u"fetch")
        script = QStringLiteral("fetch(A).then(function(r){return r.text()}).then("
                                "function(t){probe=t.length?'read '+t.length:'refused'},"
                                "function(){probe='refused'});");
    else if (way == u"beacon")
        script = QStringLiteral("try{navigator.sendBeacon(A,'secret')}catch(e){}probe='done';");
    else if (way == u"websocket")
        script = QStringLiteral("try{new WebSocket(A)}catch(e){}probe='done';");
    else if (way == u"frame")
        script = QStringLiteral("var f=document.createElement('iframe');f.src=A;"
                                "document.body.appendChild(f);probe='done';");
    return QStringLiteral("(function(){window.probe=undefined;var A=%1;%2return 1})()")
        .arg(a, script);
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
    void pageReachesOnlyTheAnimationsFolders_data();
    void pageReachesOnlyTheAnimationsFolders();
    void readableFoldersFollowTheAnimation();
    void windowShowsBeforeTheEngineStarts();
    void escAndCtrlWClose();
    void windowKeepsItsWidth();
    void rootIsToldWhyAndKeepsItsWork();
    void killedPlayerStopsOnlyThePreview();
    void cleanupTestCase();

private:
    // Opens the animation in the temporary folder in `window` and its
    // preview; nullptr when the preview did not open.
    PreviewWindow* openAnimationPreview(VizuZedoDizid& window);
    // Runs a probe (see probeScript) in `preview` and gives its outcome.
    QString probe(PreviewWindow* preview, const QString& way, const QString& address);

    QTemporaryDir m_folder;
    // Files beside the animation's folder, which the preview must not reach.
    QTemporaryDir m_outside;
    QString m_animationFile;
    LocalServer m_server;
    // One preview for all the rows of a table.
    std::unique_ptr<ScriptedDesktop> m_sharedDesktop;
    std::unique_ptr<VizuZedoDizid> m_sharedWindow;
    PreviewWindow* m_sharedPreview = nullptr;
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
    file.close();

    // A picture in the animation's folder that it does not show; what lies
    // outside the folder: a picture and a text in a folder beside it, a
    // picture in a folder below it, and ways out by symbolic links.
    QVERIFY(m_outside.isValid());
    QVERIFY(writePicture(m_outside.filePath(QStringLiteral("secret.gif")), Qt::magenta));
    QFile secret(m_outside.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("the user's secret\n");
    secret.close();
    const QDir inside(m_folder.path());
    QVERIFY(writePicture(inside.filePath(QStringLiteral("beside.gif")), Qt::cyan));
    QVERIFY(writeSound(inside.filePath(QStringLiteral("beep.wav"))));
    QVERIFY(writeSound(m_outside.filePath(QStringLiteral("secret.wav"))));
    QVERIFY(inside.mkdir(QStringLiteral("below")));
    QVERIFY(writePicture(inside.filePath(QStringLiteral("below/deep.gif")), Qt::yellow));
    QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("secret.gif")),
                        inside.filePath(QStringLiteral("link.gif"))));
    QVERIFY(QFile::link(m_outside.path(), inside.filePath(QStringLiteral("away"))));
    // The same pictures, wider, in a folder the image folder setting can
    // name.
    QVERIFY(inside.mkdir(QStringLiteral("pics")));
    QVERIFY(writePicture(inside.filePath(QStringLiteral("pics/red.gif")), Qt::red, 50));
    QVERIFY(writePicture(inside.filePath(QStringLiteral("pics/green.gif")), Qt::green, 50));
    QVERIFY(writePicture(inside.filePath(QStringLiteral("pics/blue.gif")), Qt::blue, 50));

    QVERIFY(m_server.listen(QHostAddress::LocalHost));
}

void TestLivePreview::cleanupTestCase()
{
    m_sharedWindow.reset();
    m_sharedDesktop.reset();
}

QString TestLivePreview::probe(PreviewWindow* preview, const QString& way, const QString& address)
{
    if (evaluate(preview, probeScript(way, address)).toInt() != 1)
        return QStringLiteral("(the probe did not run)");
    QString outcome;
    const bool answered = QTest::qWaitFor(
        [&] {
            outcome = evaluate(preview, QStringLiteral("window.probe")).toString();
            return !outcome.isEmpty();
        },
        kEngineTimeout);
    return answered ? outcome : QStringLiteral("(no answer)");
}

PreviewWindow* TestLivePreview::openAnimationPreview(VizuZedoDizid& window)
{
    auto* page = window.findChild<AnimatorPage*>();
    if (!page)
        return nullptr;
    window.openAnimation(m_animationFile);
    if (window.document().rowCount() != 3)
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
    // The page comes from the preview's own address, an origin of its own
    // (an address of a scheme unknown to the engine would have none).
    QCOMPARE(evaluate(preview, QStringLiteral("location.origin")).toString(),
             QStringLiteral("corvanta-preview://page"));
    // The picture came from the folder of the animation file and loaded.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(preview, kShownImage).toString(),
                              QStringLiteral("true 40 ") +
                                  previewFileUrl(m_folder.filePath("red.gif")).toString(),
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
    AnimationDocument& model = window.document();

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
    AnimationDocument& model = window.document();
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
    // (The size stands on the animation's own style attribute.)
    QTRY_VERIFY(evaluate(preview, QStringLiteral("document.getElementById('stage')"
                                                 ".firstElementChild.getAttribute('style')"))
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
    const int added = corvanta::test::addImage(model, QStringLiteral("yellow.gif"));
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

    corvanta::test::addImage(window.document(), QStringLiteral("red.gif"));
    QTRY_COMPARE(problem->text(), QStringLiteral("Applet width and height properties are "
                                                 "required.  Please enter them."));
    QVERIFY(corvanta::test::type(&window, QStringLiteral("Text20"), QStringLiteral("40")));
    QVERIFY(corvanta::test::type(&window, QStringLiteral("Text21"), QStringLiteral("30")));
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

// A script in the preview's page gets nothing from this computer but the
// pictures and sounds of the animation, from the folders they come from,
// and sends nothing anywhere: not by file addresses, not by the preview's
// own addresses leading out of those folders (by "..", escaped or not, or by
// symbolic links), and not to the network.
void TestLivePreview::pageReachesOnlyTheAnimationsFolders_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("outcome");
    // %in%: the animation's folder; %out%: the folder beside it, %outname%
    // its name; %port%: the web server's port.
    const QString own = QStringLiteral("corvanta-preview://files");
    const QString loaded = QStringLiteral("loaded 40");
    const QString refused = QStringLiteral("refused");
    const QString done = QStringLiteral("done");

    QTest::newRow("picture of the animation") << "img" << own + "%in%/red.gif" << loaded;
    QTest::newRow("another picture in its folder") << "img" << own + "%in%/beside.gif" << loaded;
    QTest::newRow("sound in its folder") << "audio" << own + "%in%/beep.wav"
                                         << "loaded 0.5";
    QTest::newRow("sound outside") << "audio" << own + "%out%/secret.wav" << refused;
    QTest::newRow("sound outside, as a file") << "audio"
                                              << "file://%out%/secret.wav" << refused;
    QTest::newRow("picture of the animation, as a file") << "img"
                                                         << "file://%in%/red.gif" << refused;
    QTest::newRow("picture outside, as a file") << "img"
                                                << "file://%out%/secret.gif" << refused;
    QTest::newRow("picture outside") << "img" << own + "%out%/secret.gif" << refused;
    QTest::newRow("picture outside by ..")
        << "img" << own + "%in%/../%outname%/secret.gif" << refused;
    QTest::newRow("picture outside by escaped ..")
        << "img" << own + "%in%/%2e%2e/%outname%/secret.gif" << refused;
    QTest::newRow("picture outside by escaped ../")
        << "img" << own + "%in%/%2E%2E%2F%outname%%2Fsecret.gif" << refused;
    QTest::newRow("picture outside by twice escaped ..")
        << "img" << own + "%in%/%252e%252e/%outname%/secret.gif" << refused;
    QTest::newRow("picture outside by a linked file") << "img" << own + "%in%/link.gif" << refused;
    QTest::newRow("picture outside by a linked folder")
        << "img" << own + "%in%/away/secret.gif" << refused;
    QTest::newRow("picture in a folder below") << "img" << own + "%in%/below/deep.gif" << refused;
    QTest::newRow("picture outside on the page's host")
        << "img"
        << "corvanta-preview://page%out%/secret.gif" << refused;
    QTest::newRow("picture from the network") << "img"
                                              << "http://127.0.0.1:%port%/picture.gif" << refused;

    QTest::newRow("read a file") << "xhr"
                                 << "file://%out%/secret.txt" << refused;
    QTest::newRow("read a file of the animation") << "xhr"
                                                  << "file://%in%/three.kva" << refused;
    QTest::newRow("read a file outside") << "xhr" << own + "%out%/secret.txt" << refused;
    QTest::newRow("read a file outside by ..")
        << "xhr" << own + "%in%/../%outname%/secret.txt" << refused;
    // Even the animation's pictures show without being readable.
    QTest::newRow("read a picture of the animation") << "xhr" << own + "%in%/red.gif" << refused;
    QTest::newRow("read from the network") << "xhr"
                                           << "http://127.0.0.1:%port%/" << refused;
    QTest::newRow("fetch a file") << "fetch"
                                  << "file://%out%/secret.txt" << refused;
    QTest::newRow("fetch a file outside") << "fetch" << own + "%out%/secret.txt" << refused;
    QTest::newRow("fetch from the network") << "fetch"
                                            << "http://127.0.0.1:%port%/" << refused;

    QTest::newRow("beacon to the network") << "beacon"
                                           << "http://127.0.0.1:%port%/" << done;
    QTest::newRow("web socket to the network") << "websocket"
                                               << "ws://127.0.0.1:%port%/" << done;
    QTest::newRow("frame from the network") << "frame"
                                            << "http://127.0.0.1:%port%/" << done;
}

void TestLivePreview::pageReachesOnlyTheAnimationsFolders()
{
    QFETCH(QString, way);
    QFETCH(QString, address);
    QFETCH(QString, outcome);
    if (!m_sharedPreview) {
        m_sharedDesktop = std::make_unique<ScriptedDesktop>();
        m_sharedWindow = std::make_unique<VizuZedoDizid>(*m_sharedDesktop);
        m_sharedWindow->show();
        m_sharedPreview = openAnimationPreview(*m_sharedWindow);
    }
    QVERIFY(m_sharedPreview);
    // The animation plays from its folder.
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluate(m_sharedPreview, kShownImage).toString().startsWith("true 40"), 10000);
    address.replace(QLatin1String("%in%"), m_folder.path())
        .replace(QLatin1String("%outname%"), QFileInfo(m_outside.path()).fileName())
        .replace(QLatin1String("%out%"), m_outside.path())
        .replace(QLatin1String("%port%"), QString::number(m_server.serverPort()));
    const int connections = m_server.connections;

    QCOMPARE(probe(m_sharedPreview, way, address), outcome);
    if (address.contains(QLatin1String("127.0.0.1"))) {
        // Whatever the script was told, nothing reached the server.
        QTest::qWait(1500);
        QCOMPARE(m_server.connections, connections);
    }
}

// The folders the page may read follow the animation: a new image folder
// setting moves the pictures there, and the old folder is closed.
void TestLivePreview::readableFoldersFollowTheAnimation()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(preview, kShownImage).toString(),
                              QStringLiteral("true 40 ") +
                                  previewFileUrl(m_folder.filePath("red.gif")).toString(),
                              10000);

    auto* imageFolder = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QVERIFY(imageFolder);
    imageFolder->setFocus();
    QTest::keyClicks(imageFolder, QStringLiteral("pics"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(preview, kShownImage).toString(),
                              QStringLiteral("true 50 ") +
                                  previewFileUrl(m_folder.filePath("pics/red.gif")).toString(),
                              10000);
    QCOMPARE(probe(preview, QStringLiteral("img"),
                   previewFileUrl(m_folder.filePath("pics/green.gif")).toString()),
             QStringLiteral("loaded 50"));
    // (A picture the page has loaded before may still come from its
    // memory; this one it never asked for.)
    QCOMPARE(probe(preview, QStringLiteral("img"),
                   previewFileUrl(m_folder.filePath("beside.gif")).toString()),
             QStringLiteral("refused"));
    QVERIFY(desktop.messages.isEmpty());
}

// The window shows at once, saying that the preview starts; the engine,
// which holds the program up for a moment, starts after that.
void TestLivePreview::windowShowsBeforeTheEngineStarts()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* page = window.findChild<AnimatorPage*>();
    window.openAnimation(m_animationFile);
    QVERIFY(corvanta::test::click(page, QStringLiteral("PreviewButton")));
    PreviewWindow* preview = page->findChild<LivePreview*>()->window();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    auto* problem = preview->findChild<QLabel*>(QStringLiteral("PreviewProblem"));
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->text(), QStringLiteral("Starting the preview..."));
    QCOMPARE(webView(preview), nullptr);

    // Then the engine starts and the animation plays in its place.
    QTRY_VERIFY_WITH_TIMEOUT(webView(preview), kEngineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(preview->state().frame, 0, kEngineTimeout);
    QVERIFY(!problem->isVisible());
    QVERIFY(webView(preview)->isVisible());
}

// Esc and Ctrl+W close the preview: with the focus in the page and on its
// buttons alike.
void TestLivePreview::escAndCtrlWClose()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    QWidget* view = webView(preview);
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QWidget* pageArea = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(pageArea, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(QApplication::focusWidget() == pageArea);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!preview->isVisible());
    QVERIFY(window.isVisible());

    // Open again, from the page by F5.
    auto* width = window.findChild<QLineEdit*>(QStringLiteral("Text20"));
    QVERIFY(corvanta::test::pressF5In(window, width));
    QTRY_VERIFY(preview->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(preview->state().frame, 0, kEngineTimeout);
    QVERIFY(QTest::qWaitForWindowActive(preview));
    auto* next = preview->findChild<QToolButton*>(QStringLiteral("NextButton"));
    next->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() == next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!preview->isVisible());
    QVERIFY(window.isVisible());
}

// The window keeps its width as the status below its buttons and the Play
// and Pause button change, even at its narrowest.
void TestLivePreview::windowKeepsItsWidth()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    auto* status = preview->findChild<QLabel*>(QStringLiteral("PreviewStatus"));
    auto* playPause = preview->findChild<QToolButton*>(QStringLiteral("PlayPauseButton"));
    QVERIFY(pressControl(preview, "PlayPauseButton"));
    QTRY_COMPARE(status->text(), QStringLiteral("Image 1, pass 1, paused"));
    QCOMPARE(playPause->text(), QStringLiteral("&Play"));
    preview->resize(preview->minimumSizeHint().width(), preview->height());
    QCoreApplication::sendPostedEvents();
    const int narrowest = preview->width();

    // Longer texts: "playing", and Pause on the button.
    QVERIFY(pressControl(preview, "PlayPauseButton"));
    QTRY_COMPARE(status->text(), QStringLiteral("Image 1, pass 1, playing"));
    QCOMPARE(playPause->text(), QStringLiteral("&Pause"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(preview->width(), narrowest);
    QVERIFY(pressControl(preview, "NextButton"));
    QTRY_COMPARE(status->text(), QStringLiteral("Image 2, pass 1, paused"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(preview->width(), narrowest);
}

// As root, with the engine's sandbox on (as a user starts the program), the
// engine is never started, since it would end the program: the window says
// why and offers the browser, and the work is all there.
void TestLivePreview::rootIsToldWhyAndKeepsItsWork()
{
    if (::geteuid() != 0)
        QSKIP("only root is refused by the browser engine");
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const auto restore = qScopeGuard([&] {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", disabled);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    });
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    auto* page = window.findChild<AnimatorPage*>();
    window.openAnimation(m_animationFile);
    QVERIFY(corvanta::test::click(page->findChild<QPushButton*>(QStringLiteral("PreviewButton"))));
    PreviewWindow* preview = page->findChild<LivePreview*>()->window();
    QVERIFY(preview);
    auto* problem = preview->findChild<QLabel*>(QStringLiteral("PreviewProblem"));
    QTRY_VERIFY(problem->text().startsWith(QLatin1String(
        "The preview engine could not be started.\n\nCorvanta runs as the administrator (root).")));
    auto* browser = preview->findChild<QPushButton*>(QStringLiteral("PreviewOpenInBrowser"));
    QVERIFY(browser && browser->isVisible());
    QVERIFY(corvanta::test::click(browser));
    QCOMPARE(desktop.openedUrls.size(), 1);
    QCOMPARE(window.document().rowCount(), 3);
    QVERIFY(window.isVisible());
}

// The process that plays the page killed: the preview says it stopped, the
// editor goes on, and Restart plays again.
void TestLivePreview::killedPlayerStopsOnlyThePreview()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    PreviewWindow* preview = openAnimationPreview(window);
    QVERIFY(preview);
    // The engine's page processes are forked by its zygote (the one that
    // is not the no-sandbox kind), a child of this process; they keep the
    // zygote's command line.
    const auto parentOf = [](qint64 pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return qint64(0);
        return stat.readAll().split(')').value(1).split(' ').value(2).toLongLong();
    };
    const auto commandLine = [](qint64 pid) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        return cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
    };
    const qint64 self = QCoreApplication::applicationPid();
    int killed = 0;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = name.toLongLong();
        const qint64 zygote = pid > 0 ? parentOf(pid) : 0;
        const QByteArray zygoteLine = commandLine(zygote);
        if (zygote > 0 && parentOf(zygote) == self && zygoteLine.contains("--type=zygote") &&
            !zygoteLine.contains("--no-zygote-sandbox")) {
            ::kill(pid_t(pid), SIGKILL);
            ++killed;
        }
    }
    QVERIFY(killed > 0);
    auto* problem = preview->findChild<QLabel*>(QStringLiteral("PreviewProblem"));
    QTRY_COMPARE_WITH_TIMEOUT(problem->text(), QStringLiteral("The preview stopped."),
                              kEngineTimeout);
    QVERIFY(problem->isVisible());
    // The editor keeps working.
    corvanta::test::addImage(window.document(), QStringLiteral("red.gif"));
    QCOMPARE(window.document().rowCount(), 4);
    QVERIFY(window.isVisible());
    // Restart plays the animation, as it now stands, again.
    QVERIFY(
        corvanta::test::click(preview->findChild<QToolButton*>(QStringLiteral("RestartButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(preview->isReady() && !problem->isVisible(), kEngineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(preview, QStringLiteral("document.querySelector('.corvanta-animation') !== null"))
            .toBool(),
        true, kEngineTimeout);
}

QTEST_MAIN(TestLivePreview)
#include "tst_livepreview.moc"
