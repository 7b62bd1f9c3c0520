#include "livepreview.h"

#include "desktop.h"
#include "dialogs/webpagedialog.h"
#include "previewengine.h"
#include "previewloader.h"
#include "previewwindow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <utility>

namespace corvanta {

LivePreview::LivePreview(QWidget* page, QPushButton* beside, Desktop& desktop, Source source)
    : QObject(page), m_page(page), m_desktop(desktop), m_source(std::move(source))
{
    setObjectName(QStringLiteral("LivePreview"));
    m_button = new QPushButton(tr("Pre&view"), beside->parentWidget());
    m_button->setObjectName(QStringLiteral("PreviewButton"));
    m_button->setToolTip(
        tr("Plays the HTML5 fragment as a browser shows it, following your changes (F5)"));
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
