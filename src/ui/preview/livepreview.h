#pragma once

#include "previewcontent.h"
#include "previewwindow.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QPushButton;

namespace corvanta {

class Desktop;

// The live preview of one page: a "Pre&view" button put beside the page's
// HTML&5... button, and F5 anywhere on the page, open the preview window
// (made at the first press, when the browser engine is loaded). The preview
// follows the page's edits: every change of a box on the page, or a call of
// contentChanged(), makes it ask `source` again within 300 ms; changes in
// between are taken together. Where the engine cannot be loaded, the button
// does what "Open in Browser" does instead.
class LivePreview : public QObject
{
    Q_OBJECT

public:
    using Source = std::function<PreviewContent()>;
    using UrlOpener = std::function<bool(const QUrl&)>;

    // The button goes beside `beside` (in its layout); `page` is the page
    // whose boxes the preview follows and where F5 opens it.
    LivePreview(QWidget* page, QPushButton* beside, Desktop& desktop, Source source);
    ~LivePreview() override;

    QPushButton* button() const { return m_button; }
    // The window, once opened; nullptr before (or where there is no engine).
    PreviewWindow* window() const { return m_window; }

    // Replaces the browser start of the fallback, so that tests start none.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // How long changes are gathered before the preview follows them.
    static constexpr int kFollowMilliseconds = 300;

public slots:
    // Opens the preview (or, without an engine, the browser).
    void open();
    // Something the preview shows may have changed.
    void contentChanged();
    // Shows image `frame` (0-based), paused, as selecting its row does.
    void showFrame(int frame);

signals:
    // The preview shows image `frame` (0-based) now.
    void frameShown(int frame);

private:
    void watchEdits(QWidget* page);
    void follow();
    void stateChanged(const PreviewState& state);
    void openInBrowser();

    QWidget* m_page;
    Desktop& m_desktop;
    Source m_source;
    UrlOpener m_openUrl;
    QPushButton* m_button = nullptr;
    QPointer<PreviewWindow> m_window;
    QTimer m_follow;
    int m_frameShown = -1;
    int m_pendingFrame = -1;
    bool m_reporting = false;
};

// Puts `widget` into the layout that holds `anchor`, right after it.
void placeAfter(QWidget* anchor, QWidget* widget);

} // namespace corvanta
