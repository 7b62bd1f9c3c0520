// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace corvanta {

class HelpWindow;

// F1 opens the manual at the part about the control that has the focus, in
// the main window `window` and in every window it owns: its dialogs, the
// live preview and the help window itself. An F1 sent to the main window
// (as the Help menu does) opens the part about its focused control too.
// The key is taken where it is pressed, before the focused control sees it,
// so that no control can keep it from opening the help. The help window is
// made at the first F1.
class HelpKey : public QObject
{
    Q_OBJECT

public:
    explicit HelpKey(QWidget* window);
    ~HelpKey() override;

    // The help window, once made.
    HelpWindow* helpWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOwned(const QWidget* widget) const;
    void showHelp(const QWidget* focus);

    QWidget* m_window;
    QPointer<HelpWindow> m_help;
};

} // namespace corvanta
