// The preview engine module: the live preview's web view on Qt WebEngine
// (Chromium). Built apart from the program and loaded at the first preview,
// so that the program neither needs Qt WebEngine to start nor pays for
// loading it when no preview is opened.

#include "preview/previewengine.h"

#include <QCoreApplication>
#include <QObject>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

// Qt's global share context (exported by Qt Gui, declared in its private
// headers only). Qt WebEngine draws with a context that shares with it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace corvanta {

namespace {

// Qt WebEngine wants the global share context of an application started with
// Qt::AA_ShareOpenGLContexts. The program does not start that way (the
// context costs time at every start, and most runs never preview), so the
// context is made here, before the first view, as the attribute would have.
void makeShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

// Hands the page's console messages to the preview instead of the terminal.
class ConsolePage : public QWebEnginePage
{
public:
    ConsolePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

    std::function<void(const QString&)> handler;
    // The next navigation is the page the preview loads; every other one
    // (a link in an animation followed, a script that goes elsewhere) is
    // refused, so that the preview's page stays.
    bool loading = false;

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || std::exchange(loading, false);
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override
    {
        if (handler)
            handler(message);
    }
};

class WebEngineSurface : public QWebEngineView, public PreviewSurface
{
public:
    explicit WebEngineSurface(QWidget* parent) : QWebEngineView(parent)
    {
        // An off-the-record profile of its own: the preview keeps no cache,
        // cookies or history on disk.
        m_page = new ConsolePage(new QWebEngineProfile(this), this);
        QWebEngineSettings* settings = m_page->settings();
        // The pictures are files on this computer; the page never goes to the
        // network by itself, but a picture given as a web address may.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
        setPage(m_page);
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            // The page's own load may not pass through the navigation check.
            m_page->loading = false;
            // Moved out first: the callback may load again.
            auto loaded = std::exchange(m_loaded, {});
            if (loaded)
                loaded(ok);
        });
    }

    ~WebEngineSurface() override
    {
        // The page goes before its profile.
        delete m_page;
    }

    QWidget* widget() override { return this; }

    void setHtml(const QString& html, const QUrl& baseUrl,
                 std::function<void(bool)> loaded) override
    {
        m_loaded = std::move(loaded);
        m_page->loading = true;
        m_page->setHtml(html, baseUrl);
    }

    void runScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        if (done)
            m_page->runJavaScript(script, [done](const QVariant& value) { done(value); });
        else
            m_page->runJavaScript(script);
    }

    void setConsoleHandler(std::function<void(const QString&)> handler) override
    {
        m_page->handler = std::move(handler);
    }

private:
    ConsolePage* m_page = nullptr;
    std::function<void(bool)> m_loaded;
};

} // namespace

class WebEnginePreview : public QObject, public PreviewEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CorvantaPreviewEngine_iid)
    Q_INTERFACES(corvanta::PreviewEngine)

public:
    PreviewSurface* createSurface(QWidget* parent) override
    {
        makeShareContext();
        return new WebEngineSurface(parent);
    }

    QString description() const override
    {
        return QStringLiteral("Qt WebEngine %1 (Chromium %2)")
            .arg(QStringLiteral(QT_VERSION_STR), qWebEngineChromiumVersion());
    }
};

} // namespace corvanta

#include "webengineplugin.moc"
