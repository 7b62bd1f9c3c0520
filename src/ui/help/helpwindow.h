// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace corvanta {

// The program's manual in a window of its own, beside the windows it
// explains (it is not modal). The manual is read from the program's
// resources the first time the window is made, not at start-up. A search
// box finds a word or phrase in it, forwards (Enter, F3, Next) or backwards
// (Shift+Enter, Shift+F3, Previous), going round at either end.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows the window with the part of the manual at `topic` (an anchor of
    // the manual) at its top; "" shows the manual's start.
    void showTopic(const QString& topic);

    // Places the window beside `window` on its screen, where it covers
    // none of it if the screen has the room.
    void placeBeside(const QWidget* window);

    // The manual's address within the program.
    static QUrl manualUrl();

private:
    void find(bool backwards);

    QTextBrowser* m_manualView = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QLabel* m_foundLabel = nullptr;
};

} // namespace corvanta
