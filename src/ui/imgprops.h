#pragma once

#include <QDialog>

namespace corvanta {

class AnimationModel;
class Desktop;

// The Image Properties dialog: edits the pause, transition, link and sound
// of one row of the image list. OK writes them back into the row through the
// model and keeps the row selected; Cancel and the close box change nothing.
class ImgProps : public QDialog
{
    Q_OBJECT

public:
    ImgProps(AnimationModel& model, int row, Desktop& desktop, QWidget* parent = nullptr);
    ~ImgProps() override;

private:
    AnimationModel& m_model;
    int m_row;
    Desktop& m_desktop;
};

} // namespace corvanta
