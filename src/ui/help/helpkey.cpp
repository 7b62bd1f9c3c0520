// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "helpkey.h"

#include "helptopics.h"
#include "helpwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace corvanta {

HelpKey::HelpKey(QWidget* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("HelpKey"));
    qApp->installEventFilter(this);
}

HelpKey::~HelpKey()
{
    qApp->removeEventFilter(this);
}

HelpWindow* HelpKey::helpWindow() const
{
    return m_help;
}

bool HelpKey::isOwned(const QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == m_window)
            return true;
    }
    return false;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift+F1 and the like are left to the controls.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !isOwned(target))
        return false;
    // The key reaches the focused control, or the window it was sent to.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != target->window())
        focus = target;
    showHelp(focus);
    key->accept();
    return true;
}

void HelpKey::showHelp(const QWidget* focus)
{
    const QString topic = helpTopicFor(focus);
    if (!m_help) {
        m_help = new HelpWindow(m_window);
        m_help->placeBeside(m_window);
    }
    // Over an open modal dialog (Image Properties, About) the help window
    // belongs to that dialog: a window the dialog blocks could be read but
    // neither scrolled nor searched. Otherwise it stands by the main window.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal != m_help ? modal : m_window;
    m_help->winId();
    if (QWindow* handle = m_help->windowHandle())
        handle->setTransientParent(owner->windowHandle());
    m_help->showTopic(topic);
}

} // namespace corvanta
