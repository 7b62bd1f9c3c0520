// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "typewriter/helpline.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <algorithm>

namespace corvanta {

HelpLine::HelpLine(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void HelpLine::explainOnHover(QWidget* control, const QString& text)
{
    m_hoverTexts.insert(control, text);
    control->installEventFilter(this);
}

void HelpLine::explainOnClick(QWidget* control, const QString& text)
{
    m_clickTexts.insert(control, text);
    control->installEventFilter(this);
}

void HelpLine::clearOnHover(QWidget* area)
{
    if (!area)
        return;
    m_clearAreas.insert(area);
    // Moving from a child back onto the bare area brings no Enter event, only
    // mouse moves, and those reach the area only when it tracks the mouse.
    area->setMouseTracking(true);
    area->installEventFilter(this);
    // An area may go before the line does (the main window's tab control
    // when the window closes).
    connect(area, &QObject::destroyed, this, [this](QObject* gone) { m_clearAreas.remove(gone); });
}

void HelpLine::clearIfBare(QWidget* area, const QPoint& pos)
{
    // Events that a child passed on to its parent arrive here too; only the
    // area's own surface empties the line.
    if (area->rect().contains(pos) && !area->childAt(pos))
        clear();
}

bool HelpLine::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (const auto help = m_hoverTexts.constFind(watched); help != m_hoverTexts.constEnd())
            setText(*help);
        else if (m_clearAreas.contains(watched))
            clearIfBare(static_cast<QWidget*>(watched),
                        static_cast<QEnterEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseMove:
        if (m_clearAreas.contains(watched))
            clearIfBare(static_cast<QWidget*>(watched),
                        static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (const auto help = m_clickTexts.constFind(watched); help != m_clickTexts.constEnd()) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton &&
                static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint()))
                setText(*help);
        }
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

int HelpLine::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const QRect room(0, 0, std::max(1, width - m.left() - m.right() - 2 * margin()), 1 << 16);
    int height = std::max(QLabel::heightForWidth(width), twoLines());
    for (const auto* texts : {&m_hoverTexts, &m_clickTexts}) {
        for (const QString& text : *texts) {
            height =
                std::max(height, fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height() +
                                     verticalMargins());
        }
    }
    return height;
}

QSize HelpLine::minimumSizeHint() const
{
    return QSize(QLabel::minimumSizeHint().width(), twoLines());
}

QSize HelpLine::sizeHint() const
{
    return QSize(QLabel::sizeHint().width(), minimumSizeHint().height());
}

int HelpLine::verticalMargins() const
{
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

int HelpLine::twoLines() const
{
    return 2 * fontMetrics().lineSpacing() + verticalMargins();
}

} // namespace corvanta
