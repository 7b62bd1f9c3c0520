// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/lazypage.h"

#include <QVBoxLayout>

namespace corvanta {

LazyPage::LazyPage(Builder build, QWidget* parent) : QWidget(parent), m_build(std::move(build))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* LazyPage::content()
{
    if (!m_content) {
        m_content = m_build(this);
        layout()->addWidget(m_content);
        // Laid out and shown at once, so that the page is whole before it
        // is painted: left alone, a child added to a visible page would be
        // placed and shown only some events later.
        if (isVisible()) {
            m_content->show();
            layout()->activate();
        }
    }
    return m_content;
}

void LazyPage::showEvent(QShowEvent* event)
{
    content();
    QWidget::showEvent(event);
}

} // namespace corvanta
