#include "vizuzedodizid.h"

#include "desktop.h"

namespace corvanta {

VizuZedoDizid::VizuZedoDizid(Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), m_desktop(desktop)
{
    setWindowTitle(QStringLiteral("Halvent Corvanta"));
}

VizuZedoDizid::~VizuZedoDizid() = default;

} // namespace corvanta
