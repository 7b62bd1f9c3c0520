// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "previewwindow.h"

#include "previewaddress.h"
#include "previewengine.h"
#include "previewloader.h"
#include "previewstatewords.h"
#include "webpage/playerfiles.h"

#include <QBoxLayout>
#include <QDir>
#include <QHideEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <utility>

namespace corvanta {

namespace {

// The page the preview loads once (player/preview.html in the core
// library's resources). The fragments go into #stage through
// window.corvantaPreview.replace(): the old player is ended, the new
// fragment put in its place (its scripts made anew, since markup put in with
// innerHTML never runs its scripts) and, for an animation, moved on to the
// image the old one showed. Every change of the container's state attributes
// is written to the console, with this prefix, where the preview reads it.
//
// The page loads nothing but pictures and sounds from the preview's file
// addresses, which the engine answers only for the folders of what plays;
// its own policy says so too, so that the page itself refuses the rest
// (other addresses, frames, connections) before asking.
const char kStatePrefix[] = "corvanta-preview-state ";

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

    m_restartButton = controlButton(tr("&Restart"), QStyle::SP_MediaSkipBackward, "RestartButton",
                                    tr("Starts again from the beginning"), this);
    m_previousButton =
        controlButton(tr("Pre&vious"), QStyle::SP_MediaSeekBackward, "PreviousButton",
                      tr("Shows the image (or character) before, paused"), this);
    m_playPauseButton = controlButton(tr("&Pause"), QStyle::SP_MediaPause, "PlayPauseButton",
                                      tr("Pauses or plays"), this);
    m_nextButton = controlButton(tr("&Next"), QStyle::SP_MediaSeekForward, "NextButton",
                                 tr("Shows the next image (or character), paused"), this);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("PreviewStatus"));
    // The status takes the room left and asks for none, and Play and Pause
    // take the same room, so that the window keeps its width as they change.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_playPauseButton->setText(tr("&Play"));
    const int playWidth = m_playPauseButton->sizeHint().width();
    m_playPauseButton->setText(tr("&Pause"));
    m_playPauseButton->setMinimumWidth(qMax(playWidth, m_playPauseButton->sizeHint().width()));

    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    for (QToolButton* button : {m_restartButton, m_previousButton, m_playPauseButton, m_nextButton})
        controls->addWidget(button);
    controls->addSpacing(8);
    controls->addWidget(m_statusLabel, 1);

    // In place of the page: what keeps it from playing, and, where the
    // engine cannot run, the way on.
    m_problemPage = new QWidget(this);
    m_problemLabel = new QLabel(tr("Starting the preview..."), m_problemPage);
    m_problemLabel->setObjectName(QStringLiteral("PreviewProblem"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setAlignment(Qt::AlignCenter);
    m_problemLabel->setMargin(16);
    m_openInBrowserButton = new QPushButton(tr("&Open in Browser"), m_problemPage);
    m_openInBrowserButton->setObjectName(QStringLiteral("PreviewOpenInBrowser"));
    m_openInBrowserButton->hide();
    connect(m_openInBrowserButton, &QPushButton::clicked, this,
            &PreviewWindow::openInBrowserRequested);
    auto* problemLayout = new QVBoxLayout(m_problemPage);
    problemLayout->addStretch(1);
    problemLayout->addWidget(m_problemLabel);
    problemLayout->addWidget(m_openInBrowserButton, 0, Qt::AlignHCenter);
    problemLayout->addStretch(1);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_problemPage);
    // The engine starts once the window shows this (see eventFilter).
    m_problemLabel->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(controls);
    layout->addWidget(m_stack, 1);
    resize(480, 400);

    connect(m_restartButton, &QToolButton::clicked, this, [this] {
        if (m_stopped)
            loadPlayer();
        else
            control(QStringLiteral("restart"));
    });
    connect(m_previousButton, &QToolButton::clicked, this,
            [this] { control(QStringLiteral("previous")); });
    connect(m_playPauseButton, &QToolButton::clicked, this,
            [this] { control(QStringLiteral("toggle")); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { control(QStringLiteral("next")); });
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
    if (watched == m_problemLabel && event->type() == QEvent::Paint && !m_engineStarted) {
        m_engineStarted = true;
        QMetaObject::invokeMethod(this, &PreviewWindow::startEngine, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::startEngine()
{
    const QString obstacle = previewEngineObstacle();
    m_surface = obstacle.isEmpty() ? m_engine.createSurface(this) : nullptr;
    if (!m_surface) {
        m_problemLabel->setText(obstacle.isEmpty()
                                    ? tr("The preview engine could not be started.")
                                    : tr("The preview engine could not be started.") +
                                          QStringLiteral("\n\n") + obstacle);
        m_openInBrowserButton->show();
        return;
    }
    // Out of sight until the page plays.
    m_stack->addWidget(m_surface->widget());
    QPointer<PreviewWindow> self(this);
    m_surface->setConsoleHandler([self](const QString& message) {
        if (self)
            self->consoleMessage(message);
    });
    m_surface->setStoppedHandler([self] {
        if (self)
            self->playerStopped();
    });
    loadPlayer();
}

void PreviewWindow::loadPlayer()
{
    m_stopped = false;
    m_ready = false;
    QPointer<PreviewWindow> self(this);
    m_surface->loadPage(playerFile(QStringLiteral("preview.html")), [self](bool ok) {
        if (self)
            self->pageLoaded(ok);
    });
}

void PreviewWindow::playerStopped()
{
    // The process that played the page is gone (it crashed, or was
    // killed); the window and the program go on, and Restart starts anew.
    m_stopped = true;
    m_ready = false;
    m_played = PreviewContent();
    m_problemLabel->setText(tr("The preview stopped."));
    m_stack->setCurrentWidget(m_problemPage);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::setContent(const PreviewContent& content)
{
    m_content = content;
    if (!m_content.problem.isEmpty() && !m_stopped) {
        m_problemLabel->setText(m_content.problem);
        m_stack->setCurrentWidget(m_problemPage);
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
        m_problemLabel->setText(tr("The preview page could not be loaded."));
        m_stack->setCurrentWidget(m_problemPage);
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
    m_playPauseButton->setText(moving ? tr("&Pause") : tr("&Play"));
    m_playPauseButton->setIcon(
        style()->standardIcon(moving ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const bool playing = !m_state.state.isEmpty();
    for (QToolButton* button : {m_restartButton, m_previousButton, m_playPauseButton, m_nextButton})
        button->setEnabled(playing);
    QString status;
    if (m_state.frame >= 0)
        status = tr("Image %1, pass %2, %3")
                     .arg(m_state.frame + 1)
                     .arg(m_state.round)
                     .arg(previewStateText(m_state.state));
    else if (m_state.typed >= 0)
        status = tr("Characters: %1, pass %2, %3")
                     .arg(m_state.typed)
                     .arg(m_state.round)
                     .arg(previewStateText(m_state.state));
    m_statusLabel->setText(status);
}

} // namespace corvanta
