#pragma once

#include <QWidget>

namespace corvanta {

class Desktop;
struct TypewriterSettings;

// The "&Typewriter Text" page: edits the main window's TypewriterSettings and
// puts the typewriter applet's HTML on the clipboard.
class TypewriterPage : public QWidget
{
    Q_OBJECT

public:
    TypewriterPage(TypewriterSettings& settings, Desktop& desktop, QWidget* parent = nullptr);
    ~TypewriterPage() override;

    // Moving the pointer over `widget` (the tab control and its tab strip)
    // empties the help line, as moving over the page's frames does.
    void clearHelpOnHover(QWidget* widget);

private:
    TypewriterSettings& m_settings;
    Desktop& m_desktop;
};

} // namespace corvanta
