#include "typewriterpage.h"

#include "desktop.h"
#include "snippets/typewritersnippet.h"

namespace corvanta {

TypewriterPage::TypewriterPage(TypewriterSettings& settings, Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_desktop(desktop)
{
}

TypewriterPage::~TypewriterPage() = default;

void TypewriterPage::clearHelpOnHover(QWidget*) {}

} // namespace corvanta
