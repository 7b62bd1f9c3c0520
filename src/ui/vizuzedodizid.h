#pragma once

#include "model/animationmodel.h"
#include "snippets/typewritersnippet.h"

#include <QMainWindow>

namespace corvanta {

class Desktop;

// The main window: owns the one animation and the one set of typewriter
// settings and shows them on four tab pages.
class VizuZedoDizid : public QMainWindow
{
    Q_OBJECT

public:
    explicit VizuZedoDizid(Desktop& desktop, QWidget* parent = nullptr);
    ~VizuZedoDizid() override;

    AnimationModel& animationModel() { return m_animation; }
    TypewriterSettings& typewriterSettings() { return m_typewriter; }

private:
    Desktop& m_desktop;
    AnimationModel m_animation;
    TypewriterSettings m_typewriter;
};

} // namespace corvanta
