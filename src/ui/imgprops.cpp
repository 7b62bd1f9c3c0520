#include "imgprops.h"

#include "desktop.h"
#include "model/animationmodel.h"

namespace corvanta {

ImgProps::ImgProps(AnimationModel& model, int row, Desktop& desktop, QWidget* parent)
    : QDialog(parent), m_model(model), m_row(row), m_desktop(desktop)
{
    setWindowTitle(QStringLiteral("Image Properties"));
}

ImgProps::~ImgProps() = default;

} // namespace corvanta
