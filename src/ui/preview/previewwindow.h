// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "previewcontent.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace corvanta {

class PreviewEngine;
class PreviewSurface;

// What the fragment in a preview shows, as its player publishes it on its
// container: the image (animations) or the characters typed (typewriter
// texts), the pass and the state.
struct PreviewState
{
    int frame = -1;
    int typed = -1;
    int round = 0;
    QString state;

    bool operator==(const PreviewState& other) const
    {
        return frame == other.frame && typed == other.typed && round == other.round &&
               state == other.state;
    }
    bool operator!=(const PreviewState& other) const { return !(*this == other); }
};

// The live preview window: plays a fragment in the browser engine and
// replaces it in place when it changes (the page is loaded once; the player
// of the old fragment is ended and the new fragment put in its place, on the
// image the old one showed). Buttons play and pause, step one image (or one
// character) back and on, and restart.
//
// The window shows at once with "Starting the preview..."; the engine starts
// after that has been drawn. Esc and Ctrl+W close it.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    PreviewWindow(PreviewEngine& engine, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Shows `content`: the fragment plays, or the problem is shown in its
    // place. Content equal to what is shown changes nothing.
    void setContent(const PreviewContent& content);
    const PreviewContent& content() const { return m_content; }

    // Sends a control to the player ("play", "pause", "toggle", "previous",
    // "next", "restart", "show" with `frame`).
    void control(const QString& action, int frame = -1);

    // The player's state as last published.
    const PreviewState& state() const { return m_state; }

    // Reads the state attributes of the fragment's container in the page
    // now; `done` gets them (data-frame, data-typed, data-round, data-state
    // as strings; no entries when nothing plays).
    void readState(std::function<void(const QVariantMap&)> done);

    // Runs `script` in the page, for tests and checks.
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});

    // True once the page around the fragments has loaded.
    bool isReady() const { return m_ready; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void stateChanged(const PreviewState& state);
    // Open in Browser, offered where the engine cannot run.
    void openInBrowserRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startEngine();
    // Loads the player's page; again after the process that played it
    // stopped.
    void loadPlayer();
    void playerStopped();
    void pageLoaded(bool ok);
    void push();
    // Ends what plays and closes its folders.
    void clearPage();
    void consoleMessage(const QString& message);
    void showState();

    PreviewEngine& m_engine;
    bool m_engineStarted = false;
    PreviewSurface* m_surface = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_problemPage = nullptr;
    QLabel* m_problemLabel = nullptr;
    QPushButton* m_openInBrowserButton = nullptr;
    bool m_stopped = false;
    QLabel* m_statusLabel = nullptr;
    QToolButton* m_restartButton = nullptr;
    QToolButton* m_previousButton = nullptr;
    QToolButton* m_playPauseButton = nullptr;
    QToolButton* m_nextButton = nullptr;

    bool m_ready = false;
    PreviewContent m_content;
    // The content the page plays; differs from m_content until pushed.
    PreviewContent m_played;
    PreviewState m_state;
};

} // namespace corvanta
