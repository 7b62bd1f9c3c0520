// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "previewcontent.h"
#include "previewwindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QPushButton;
class QWidget;

namespace corvanta {

class Desktop;

// The live preview of one page: its "Pre&view" button, which the page puts
// in its own layout, and F5 anywhere on the page open the preview window
// (made at the first press, when the browser engine is loaded). What it
// plays comes from its source, asked again each time it may have changed:
// whatever tells of a change is connected to contentChanged(), and the
// preview then follows within 300 ms, changes in between taken together.
// Where the engine cannot be loaded, the button does what "Open in Browser"
// does instead.
class LivePreview : public QObject
{
    Q_OBJECT

public:
    // What to play now; asked when the preview opens and after changes.
    using Source = std::function<PreviewContent()>;
    using UrlOpener = std::function<bool(const QUrl&)>;

    // `page` owns the preview and its button, takes F5 and is the parent of
    // the window and of any message.
    LivePreview(QWidget* page, Desktop& desktop, Source source);
    ~LivePreview() override;

    QPushButton* button() const { return m_previewButton; }
    // The window, once opened; nullptr before (or where there is no engine).
    PreviewWindow* window() const { return m_previewWindow; }

    // Replaces the browser start of the fallback, so that tests start none.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // How long changes are gathered before the preview follows them.
    static constexpr int kFollowMilliseconds = 300;

public slots:
    // Opens the preview (or, without an engine, the browser).
    void open();
    // What the source gives may have changed.
    void contentChanged();
    // Shows image `frame` (0-based), paused, as selecting its row does.
    void showFrame(int frame);

signals:
    // The preview shows image `frame` (0-based) now.
    void frameShown(int frame);

private:
    void follow();
    void stateChanged(const PreviewState& state);
    void openInBrowser();

    QWidget* m_page;
    Desktop& m_desktop;
    Source m_source;
    UrlOpener m_openUrl;
    QPushButton* m_previewButton = nullptr;
    QPointer<PreviewWindow> m_previewWindow;
    QTimer m_follow;
    int m_frameShown = -1;
    int m_pendingFrame = -1;
    bool m_reporting = false;
};

} // namespace corvanta
