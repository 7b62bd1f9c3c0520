// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "livepreview.h"

#include "desktop/desktop.h"
#include "dialogs/webpagedialog.h"
#include "previewengine.h"
#include "previewloader.h"
#include "previewwindow.h"

#include <QPushButton>
#include <QShortcut>
#include <utility>

namespace corvanta {

LivePreview::LivePreview(QWidget* page, Desktop& desktop, Source source)
    : QObject(page), m_page(page), m_desktop(desktop), m_source(std::move(source))
{
    setObjectName(QStringLiteral("LivePreview"));
    m_previewButton = new QPushButton(tr("Pre&view"), m_page);
    m_previewButton->setObjectName(QStringLiteral("PreviewButton"));
    m_previewButton->setToolTip(
        tr("Plays the HTML5 fragment as a browser shows it, following your changes (F5)"));
    connect(m_previewButton, &QPushButton::clicked, this, &LivePreview::open);

    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), m_page);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &LivePreview::open);

    m_follow.setSingleShot(true);
    m_follow.setInterval(kFollowMilliseconds);
    connect(&m_follow, &QTimer::timeout, this, &LivePreview::follow);
}

LivePreview::~LivePreview()
{
    delete m_previewWindow;
}

void LivePreview::open()
{
    if (!m_previewWindow) {
        QString whyNot;
        PreviewEngine* engine = loadPreviewEngine(&whyNot);
        if (!engine) {
            qInfo("corvanta: no live preview, the page opens in the browser instead:\n%s",
                  qPrintable(whyNot));
            openInBrowser();
            return;
        }
        m_previewWindow = new PreviewWindow(*engine, m_page);
        connect(m_previewWindow, &PreviewWindow::stateChanged, this, &LivePreview::stateChanged);
        connect(m_previewWindow, &PreviewWindow::openInBrowserRequested, this,
                &LivePreview::openInBrowser);
    }
    m_follow.stop();
    m_pendingFrame = -1;
    const PreviewContent content = m_source();
    m_previewWindow->setWindowTitle(tr("Preview - %1").arg(content.title));
    m_previewWindow->setContent(content);
    m_previewWindow->show();
    m_previewWindow->raise();
    m_previewWindow->activateWindow();
}

void LivePreview::contentChanged()
{
    // The first change starts the wait; later ones join it, so that steady
    // typing still shows within the wait.
    if (m_previewWindow && m_previewWindow->isVisible() && !m_follow.isActive())
        m_follow.start();
}

void LivePreview::follow()
{
    if (!m_previewWindow || !m_previewWindow->isVisible())
        return;
    m_previewWindow->setContent(m_source());
    // A row picked while the change waited (a row just added, say) is shown
    // in the new fragment.
    if (m_pendingFrame >= 0)
        m_previewWindow->control(QStringLiteral("show"), std::exchange(m_pendingFrame, -1));
}

void LivePreview::showFrame(int frame)
{
    // A row selected because the preview moved on is no request to move.
    if (m_reporting || frame < 0 || !m_previewWindow || !m_previewWindow->isVisible())
        return;
    // The user picked the row: the preview holds still on its image (so the
    // selection stays where the user put it). Where the list has changed
    // and the preview has yet to follow, the image is shown once it has.
    if (m_follow.isActive())
        m_pendingFrame = frame;
    else
        m_previewWindow->control(QStringLiteral("show"), frame);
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

} // namespace corvanta
