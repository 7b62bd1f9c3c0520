#include "livepreview.h"
#include "previewstatewords.h"

#include "desktop.h"
#include "previewaddress.h"
#include "previewengine.h"
#include "previewloader.h"
#include "dialogs/webpagedialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHideEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <utility>

namespace corvanta {

namespace {

// The page the preview loads once. The fragments go into #stage through
// window.corvantaPreview.replace(): the old player is ended, the new
// fragment put in its place (its scripts made anew, since markup put in with
// innerHTML never runs its scripts) and, for an animation, moved on to the
// image the old one showed. Every change of the container's state attributes
// is written to the console, where the preview reads it.
//
// The page loads nothing but pictures and sounds from the preview's file
// addresses, which the engine answers only for the folders of what plays;
// its own policy says so too, so that the page itself refuses the rest
// (other addresses, frames, connections) before asking.
const char kStatePrefix[] = "corvanta-preview-state ";

const QString kPage = QStringLiteral(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src corvanta-preview://files; media-src corvanta-preview://files">
<base href="">
<title>Preview</title>
<style>html,body{margin:0;padding:0}body{padding:8px}</style>
</head>
<body>
<div id="stage"></div>
<script>
(function () {
"use strict";
var stage = document.getElementById("stage");
var base = document.querySelector("base");
var ATTRIBUTES = ["data-frame", "data-typed", "data-round", "data-state"];
function container() { return stage.firstElementChild; }
function state() {
  var c = container(), s = {};
  if (!c) return s;
  ATTRIBUTES.forEach(function (name) {
    if (c.hasAttribute(name)) s[name] = c.getAttribute(name);
  });
  return s;
}
function report() { console.log("corvanta-preview-state " + JSON.stringify(state())); }
new MutationObserver(report).observe(stage,
  {subtree: true, childList: true, attributes: true, attributeFilter: ATTRIBUTES});
function control(action, frame) {
  var c = container();
  if (c) c.dispatchEvent(new CustomEvent("corvanta-control", {detail: {action: action, frame: frame}}));
}
window.corvantaPreview = {
  state: state,
  control: control,
  clear: function () {
    control("end");
    stage.replaceChildren();
  },
  replace: function (html, baseUrl) {
    var before = state();
    control("end");
    base.href = baseUrl;
    var holder = document.createElement("div");
    holder.innerHTML = html;
    holder.querySelectorAll("script").forEach(function (old) {
      if (old.type && old.type !== "text/javascript") return;
      var script = document.createElement("script");
      script.textContent = old.textContent;
      old.replaceWith(script);
    });
    stage.replaceChildren.apply(stage, Array.from(holder.childNodes));
    var after = state();
    if (before["data-frame"] !== undefined && after["data-frame"] !== undefined) {
      control("show", Number(before["data-frame"]));
      if (before["data-state"] === "paused" || before["data-state"] === "stopped")
        control("pause");
    }
  }
};
})();
</script>
</body>
</html>
)");

// A JavaScript string literal of `text`.
QString scriptString(const QString& text)
{
    // A JSON array of one string is a valid script literal once the brackets
    // go; U+2028 and U+2029 are escaped so that older engines accept them.
    QString json =
        QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    json = json.mid(1, json.size() - 2);
    json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return json;
}

// Where relative names resolve: the folder's address, or the page itself
// (which has nothing below it) for none.
QString baseUrlOf(const QString& folder)
{
    if (folder.isEmpty())
        return previewPageUrl().toString(QUrl::FullyEncoded);
    const QString path = QDir(folder).absolutePath();
    return previewFileUrl(path.endsWith(u'/') ? path : path + u'/').toString(QUrl::FullyEncoded);
}

int numberOr(const QVariantMap& map, const char* key, int fallback)
{
    bool ok = false;
    const int value = map.value(QLatin1String(key)).toString().toInt(&ok);
    return ok ? value : fallback;
}

PreviewState stateFrom(const QVariantMap& attributes)
{
    PreviewState state;
    state.frame = numberOr(attributes, "data-frame", -1);
    state.typed = numberOr(attributes, "data-typed", -1);
    state.round = numberOr(attributes, "data-round", 0);
    state.state = attributes.value(QStringLiteral("data-state")).toString();
    return state;
}

bool isMoving(const QString& state)
{
    return state == QLatin1String("playing") || state == QLatin1String("typing") ||
           state == QLatin1String("resting") || state.startsWith(QLatin1String("waiting"));
}

QToolButton* controlButton(const QString& text, QStyle::StandardPixmap icon, const char* name,
                           const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

PreviewWindow::PreviewWindow(PreviewEngine& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), m_engine(engine)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(tr("Preview"));

    m_restart =
        controlButton(tr("&Restart"), QStyle::SP_MediaSkipBackward, "RestartButton",
                      tr("Starts again from the beginning"), this);
    m_previous =
        controlButton(tr("Pre&vious"), QStyle::SP_MediaSeekBackward, "PreviousButton",
                      tr("Shows the image (or character) before, paused"), this);
    m_playPause = controlButton(tr("&Pause"), QStyle::SP_MediaPause, "PlayPauseButton",
                                tr("Pauses or plays"), this);
    m_next = controlButton(tr("&Next"), QStyle::SP_MediaSeekForward, "NextButton",
                           tr("Shows the next image (or character), paused"), this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PreviewStatus"));
    // The status takes the room left and asks for none, and Play and Pause
    // take the same room, so that the window keeps its width as they change.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_playPause->setText(tr("&Play"));
    const int playWidth = m_playPause->sizeHint().width();
    m_playPause->setText(tr("&Pause"));
    m_playPause->setMinimumWidth(qMax(playWidth, m_playPause->sizeHint().width()));

    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    for (QToolButton* button : {m_restart, m_previous, m_playPause, m_next})
        controls->addWidget(button);
    controls->addSpacing(8);
    controls->addWidget(m_status, 1);

    m_problem = new QLabel(tr("Starting the preview..."), this);
    m_problem->setObjectName(QStringLiteral("PreviewProblem"));
    m_problem->setWordWrap(true);
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setMargin(16);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_problem);
    // The engine starts once the window shows this (see eventFilter).
    m_problem->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(controls);
    layout->addWidget(m_stack, 1);
    resize(480, 400);

    connect(m_restart, &QToolButton::clicked, this, [this] { control(QStringLiteral("restart")); });
    connect(m_previous, &QToolButton::clicked, this,
            [this] { control(QStringLiteral("previous")); });
    connect(m_playPause, &QToolButton::clicked, this,
            [this] { control(QStringLiteral("toggle")); });
    connect(m_next, &QToolButton::clicked, this, [this] { control(QStringLiteral("next")); });
    // Esc and Ctrl+W close the preview, wherever the focus is in it.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    showState();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Starting the engine holds the program up for a moment. It starts once
    // the window has shown "Starting the preview..." (painted, and on the
    // screen once this paint is over), rather than before the window shows.
    if (watched == m_problem && event->type() == QEvent::Paint && !m_engineStarted) {
        m_engineStarted = true;
        QMetaObject::invokeMethod(this, &PreviewWindow::startEngine, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::startEngine()
{
    m_surface = m_engine.createSurface(this);
    if (!m_surface) {
        m_problem->setText(tr("The preview engine could not be started."));
        return;
    }
    // Out of sight until the page plays.
    m_stack->addWidget(m_surface->widget());
    QPointer<PreviewWindow> self(this);
    m_surface->setConsoleHandler([self](const QString& message) {
        if (self)
            self->consoleMessage(message);
    });
    m_surface->loadPage(kPage, [self](bool ok) {
        if (self)
            self->pageLoaded(ok);
    });
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::setContent(const PreviewContent& content)
{
    m_content = content;
    if (!m_content.problem.isEmpty()) {
        m_problem->setText(m_content.problem);
        m_stack->setCurrentWidget(m_problem);
    }
    push();
}

void PreviewWindow::push()
{
    if (!m_ready || m_content == m_played)
        return;
    m_played = m_content;
    if (!m_content.problem.isEmpty() || m_content.fragment.isEmpty()) {
        clearPage();
        return;
    }
    m_stack->setCurrentWidget(m_surface->widget());
    // The new fragment's folders are open before it asks for its pictures;
    // the old fragment's close.
    m_surface->setReadableFiles(m_content.files);
    m_surface->runScript(
        QStringLiteral("corvantaPreview.replace(%1, %2)")
            .arg(scriptString(m_content.fragment), scriptString(baseUrlOf(m_content.baseFolder))));
}

void PreviewWindow::pageLoaded(bool ok)
{
    if (!ok) {
        m_problem->setText(tr("The preview page could not be loaded."));
        m_stack->setCurrentWidget(m_problem);
        return;
    }
    m_ready = true;
    push();
}

void PreviewWindow::control(const QString& action, int frame)
{
    if (!m_ready || !m_surface)
        return;
    m_surface->runScript(QStringLiteral("corvantaPreview.control(%1, %2)")
                             .arg(scriptString(action), QString::number(frame)));
}

void PreviewWindow::readState(std::function<void(const QVariantMap&)> done)
{
    if (!m_ready || !m_surface) {
        done({});
        return;
    }
    m_surface->runScript(QStringLiteral("corvantaPreview.state()"),
                         [done](const QVariant& value) { done(value.toMap()); });
}

void PreviewWindow::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (m_surface)
        m_surface->runScript(script, std::move(done));
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    push();
}

void PreviewWindow::hideEvent(QHideEvent* event)
{
    // A closed preview plays nothing (no time and no sound spent on it); it
    // starts again when it shows. One hidden with its window (minimized)
    // keeps its place.
    if (!event->spontaneous() && m_ready && !m_played.fragment.isEmpty()) {
        clearPage();
        m_played = {};
    }
    QWidget::hideEvent(event);
}

void PreviewWindow::clearPage()
{
    m_surface->runScript(QStringLiteral("corvantaPreview.clear()"));
    m_surface->setReadableFiles({});
}

void PreviewWindow::consoleMessage(const QString& message)
{
    if (!message.startsWith(QLatin1String(kStatePrefix)))
        return;
    const QJsonDocument json =
        QJsonDocument::fromJson(message.mid(int(qstrlen(kStatePrefix))).toUtf8());
    const PreviewState state = stateFrom(json.object().toVariantMap());
    if (state == m_state)
        return;
    m_state = state;
    showState();
    emit stateChanged(m_state);
}

void PreviewWindow::showState()
{
    const bool moving = isMoving(m_state.state);
    m_playPause->setText(moving ? tr("&Pause") : tr("&Play"));
    m_playPause->setIcon(
        style()->standardIcon(moving ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const bool playing = !m_state.state.isEmpty();
    for (QToolButton* button : {m_restart, m_previous, m_playPause, m_next})
        button->setEnabled(playing);
    QString status;
    if (m_state.frame >= 0)
        status = tr("Image %1, pass %2, %3")
                     .arg(m_state.frame + 1)
                     .arg(m_state.round)
                     .arg(previewStateText(m_state.state));
    else if (m_state.typed >= 0)
        status = tr("%1 characters, pass %2, %3")
                     .arg(m_state.typed)
                     .arg(m_state.round)
                     .arg(previewStateText(m_state.state));
    m_status->setText(status);
}

LivePreview::LivePreview(QWidget* page, QPushButton* beside, Desktop& desktop, Source source)
    : QObject(page), m_page(page), m_desktop(desktop), m_source(std::move(source))
{
    setObjectName(QStringLiteral("LivePreview"));
    m_button = new QPushButton(tr("Pre&view"), beside->parentWidget());
    m_button->setObjectName(QStringLiteral("PreviewButton"));
    m_button->setToolTip(
        tr("Plays the HTML5 fragment as a browser shows it, following your changes "
                       "(F5)"));
    placeAfter(beside, m_button);
    connect(m_button, &QPushButton::clicked, this, &LivePreview::open);

    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), m_page);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &LivePreview::open);

    m_follow.setSingleShot(true);
    m_follow.setInterval(kFollowMilliseconds);
    connect(&m_follow, &QTimer::timeout, this, &LivePreview::follow);
    watchEdits(m_page);
}

LivePreview::~LivePreview()
{
    delete m_window;
}

void LivePreview::watchEdits(QWidget* page)
{
    for (auto* box : page->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &LivePreview::contentChanged);
    for (auto* box : page->findChildren<QPlainTextEdit*>())
        connect(box, &QPlainTextEdit::textChanged, this, &LivePreview::contentChanged);
    for (auto* box : page->findChildren<QComboBox*>())
        connect(box, &QComboBox::currentTextChanged, this, &LivePreview::contentChanged);
}

void LivePreview::open()
{
    if (!m_window) {
        QString whyNot;
        PreviewEngine* engine = loadPreviewEngine(&whyNot);
        if (!engine) {
            qInfo("corvanta: no live preview, the page opens in the browser instead:\n%s",
                  qPrintable(whyNot));
            openInBrowser();
            return;
        }
        m_window = new PreviewWindow(*engine, m_page);
        connect(m_window, &PreviewWindow::stateChanged, this, &LivePreview::stateChanged);
    }
    m_follow.stop();
    m_pendingFrame = -1;
    const PreviewContent content = m_source();
    m_window->setWindowTitle(tr("Preview - %1").arg(content.title));
    m_window->setContent(content);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void LivePreview::contentChanged()
{
    // The first change starts the wait; later ones join it, so that steady
    // typing still shows within the wait.
    if (m_window && m_window->isVisible() && !m_follow.isActive())
        m_follow.start();
}

void LivePreview::follow()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->setContent(m_source());
    // A row picked while the change waited (a row just added, say) is shown
    // in the new fragment.
    if (m_pendingFrame >= 0)
        m_window->control(QStringLiteral("show"), std::exchange(m_pendingFrame, -1));
}

void LivePreview::showFrame(int frame)
{
    // A row selected because the preview moved on is no request to move.
    if (m_reporting || frame < 0 || !m_window || !m_window->isVisible())
        return;
    // The user picked the row: the preview holds still on its image (so the
    // selection stays where the user put it). Where the list has changed
    // and the preview has yet to follow, the image is shown once it has.
    if (m_follow.isActive())
        m_pendingFrame = frame;
    else
        m_window->control(QStringLiteral("show"), frame);
}

void LivePreview::stateChanged(const PreviewState& state)
{
    if (state.frame < 0 || state.frame == m_frameShown)
        return;
    m_frameShown = state.frame;
    m_reporting = true;
    emit frameShown(state.frame);
    m_reporting = false;
}

void LivePreview::openInBrowser()
{
    const PreviewContent content = m_source();
    if (!content.problem.isEmpty()) {
        m_desktop.message(m_page, content.problem);
        return;
    }
    WebPageDialog dialog(content.browserFragment ? content.browserFragment() : content.fragment,
                         content.title, content.baseFolder, m_desktop, m_page);
    if (m_openUrl)
        dialog.setUrlOpener(m_openUrl);
    dialog.openInBrowser();
}

namespace {

bool insertAfter(QLayout* layout, QWidget* anchor, QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == anchor) {
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                box->insertWidget(i + 1, widget);
                return true;
            }
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                // Below the anchor when that cell is free, else beside it.
                if (!grid->itemAtPosition(row + rows, column))
                    grid->addWidget(widget, row + rows, column);
                else
                    grid->addWidget(widget, row, column + columns);
                return true;
            }
            layout->addWidget(widget);
            return true;
        }
        if (QLayout* inner = item->layout(); inner && insertAfter(inner, anchor, widget))
            return true;
    }
    return false;
}

} // namespace

void placeAfter(QWidget* anchor, QWidget* widget)
{
    QWidget* parent = anchor->parentWidget();
    if (!parent || !parent->layout() || !insertAfter(parent->layout(), anchor, widget))
        widget->setGeometry(anchor->geometry().translated(0, anchor->height() + 4));
    // Tab order: right after the anchor.
    QWidget::setTabOrder(anchor, widget);
}

} // namespace corvanta
