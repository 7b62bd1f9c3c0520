// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The preview engine module: the live preview's web view on Qt WebEngine
// (Chromium). Built apart from the program and loaded at the first preview,
// so that the program neither needs Qt WebEngine to start nor pays for
// loading it when no preview is opened.
//
// The page and its pictures come from the preview's own addresses
// (preview/previewaddress.h), answered here: the page, and the files in the
// folders of what plays. The page has no access to file: addresses or the
// network; every request for another address is refused before it leaves.

#include "preview/previewaddress.h"
#include "preview/previewengine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QObject>
#include <QOpenGLContext>
#include <QSet>
#include <QSurfaceFormat>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <algorithm>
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

// The preview's scheme, made known to Qt WebEngine. Qt WebEngine takes the
// schemes it knows when it starts, at the first profile, and ignores any
// registered later; the program does not start Qt WebEngine before it loads
// this module, so registering here, before the first profile, is in time,
// and the program pays nothing for it at its own start. True when the
// scheme is known (false: Qt WebEngine was started before, by someone else,
// and the preview cannot run safely).
bool registerPreviewScheme()
{
    static const bool registered = [] {
        const QByteArray name(kPreviewScheme);
        if (QWebEngineUrlScheme::schemeByName(name).name().isEmpty()) {
            QWebEngineUrlScheme scheme(name);
            // Addresses with a host, so that the page and the files are
            // different origins. No flags: the scheme gets no powers beyond
            // those of any web address (no local access, no CORS, no fetch).
            scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
            QWebEngineUrlScheme::registerScheme(scheme);
        }
        return QWebEngineUrlScheme::schemeByName(name).name() == name;
    }();
    return registered;
}

// Answers the preview's addresses: the page itself, and the files in the
// readable folders. A file is given only when the path, once "." and ".."
// are resolved and every symbolic link followed, is a regular file right in
// one of those folders (also followed to where they really are). Everything
// else is refused alike, so that a refusal does not tell whether a file
// exists.
class PreviewFiles : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    QByteArray page;

    void setReadableFiles(const QStringList& files)
    {
        m_folders.clear();
        QSet<QString> seen;
        for (const QString& file : files) {
            const QFileInfo info(file);
            const QString folder = info.absolutePath();
            if (!seen.contains(folder)) {
                seen.insert(folder);
                const QString real = QFileInfo(folder).canonicalFilePath();
                if (!real.isEmpty())
                    m_folders.insert(real);
            }
            // A picture that is a link shows from where the link leads.
            if (info.isSymLink()) {
                const QString real = info.canonicalFilePath();
                if (!real.isEmpty())
                    m_folders.insert(QFileInfo(real).absolutePath());
            }
        }
    }

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (url.host() == QLatin1String(kPreviewPageHost) && url.path() == u"/" &&
            !url.hasQuery()) {
            auto* buffer = new QBuffer(job);
            buffer->setData(page);
            buffer->open(QIODevice::ReadOnly);
            job->reply("text/html", buffer);
            return;
        }
        if (url.host() == QLatin1String(kPreviewMissingHost)) {
            auto* buffer = new QBuffer(job);
            buffer->setData(missingPicture(previewMissingName(url)));
            buffer->open(QIODevice::ReadOnly);
            job->reply("image/svg+xml", buffer);
            return;
        }
        const QString file = readableFile(url);
        if (file.isEmpty()) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        auto* device = new QFile(file, job);
        if (!device->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        job->reply(m_types.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toUtf8(),
                   device);
    }

private:
    // A grey picture with a dashed frame that says the picture `name` was
    // not found.
    static QByteArray missingPicture(const QString& name)
    {
        const QString text = QStringLiteral("Not found: ") + name;
        return QStringLiteral(
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"200\" "
                   "viewBox=\"0 0 320 200\"><rect x=\"2\" y=\"2\" width=\"316\" height=\"196\" "
                   "fill=\"#eee\" stroke=\"#888\" stroke-width=\"2\" stroke-dasharray=\"8 6\"/>"
                   "<text x=\"160\" y=\"105\" text-anchor=\"middle\" font-family=\"sans-serif\" "
                   "font-size=\"14\" fill=\"#333\" textLength=\"%1\" "
                   "lengthAdjust=\"spacingAndGlyphs\">%2</text></svg>")
            .arg(std::min(300, int(text.size()) * 8))
            .arg(text.toHtmlEscaped())
            .toUtf8();
    }

    // The real path of the file `url` names, when the page may read it;
    // "" otherwise.
    QString readableFile(const QUrl& url) const
    {
        const QString path = previewFilePath(url);
        if (path.isEmpty() || !QFileInfo(path).isAbsolute())
            return {};
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty())
            return {};
        const QFileInfo info(real);
        // A regular file only: no folder, device or pipe (opening a pipe
        // would wait for a writer).
        if (!info.isFile() || !m_folders.contains(info.absolutePath()))
            return {};
        return real;
    }

    QSet<QString> m_folders;
    QMimeDatabase m_types;
};

// Lets no request leave but those for the preview's own addresses: no file:
// address, nothing on the network, no web socket.
class OwnAddressesOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.requestUrl().scheme() != QLatin1String(kPreviewScheme))
            info.block(true);
    }
};

// Hands the page's console messages to the preview instead of the terminal.
class ConsolePage : public QWebEnginePage
{
public:
    ConsolePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

    std::function<void(const QString&)> handler;
    // The next navigation is the page the preview loads; every other one
    // (a link in an animation followed, a script that goes elsewhere, a
    // frame) is refused, so that the preview's page stays and loads nothing
    // else.
    bool loading = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return isMainFrame && std::exchange(loading, false) && url == previewPageUrl();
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
        // cookies or history on disk, and its page gets only what this view
        // allows.
        auto* profile = new QWebEngineProfile(this);
        m_files = new PreviewFiles(profile);
        profile->installUrlSchemeHandler(QByteArray(kPreviewScheme), m_files);
        profile->setUrlRequestInterceptor(new OwnAddressesOnly(profile));
        m_page = new ConsolePage(profile, this);
        QWebEngineSettings* settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
        setPage(m_page);
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus && m_stopped)
                        m_stopped();
                });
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

    void loadPage(const QString& html, std::function<void(bool)> loaded) override
    {
        m_loaded = std::move(loaded);
        m_files->page = html.toUtf8();
        m_page->loading = true;
        m_page->load(previewPageUrl());
    }

    void setReadableFiles(const QStringList& files) override { m_files->setReadableFiles(files); }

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

    void setStoppedHandler(std::function<void()> handler) override
    {
        m_stopped = std::move(handler);
    }

private:
    ConsolePage* m_page = nullptr;
    PreviewFiles* m_files = nullptr;
    std::function<void(bool)> m_loaded;
    std::function<void()> m_stopped;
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
        if (!registerPreviewScheme())
            return nullptr;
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
