// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class ChoiceBox;
class Desktop;
class HelpLine;
class LivePreview;
class TypewriterDocument;
class TypewriterTextBox;

// The "&Typewriter Text" page: edits the main window's typewriter document
// and puts the typewriter applet's HTML on the clipboard. Every box writes
// its text into the document as it changes; a help line at the bottom
// explains the control under the mouse pointer.
class TypewriterPage : public QWidget
{
    Q_OBJECT

public:
    TypewriterPage(TypewriterDocument& document, Desktop& desktop, QWidget* parent = nullptr);
    ~TypewriterPage() override;

    // Moving the pointer over `widget` (the tab control and its tab strip)
    // empties the help line, as moving over the page's frames does. Only the
    // widget's own area counts, not the children that cover it.
    void clearHelpOnHover(QWidget* widget);

private:
    void buildControls();
    void showValues();
    void connectControls();
    void arrangeTabOrder();
    void addHelpTexts();

    // The Typewriter page's rule for width, height and speed: a text that
    // reads below 0 gets a message and the box is emptied.
    void emptyIfNegative(QLineEdit* box);
    void checkFontSize();
    void browseFont();
    void browseImage();
    void save();
    void showWebPage();

    TypewriterDocument& m_document;
    Desktop& m_desktop;

    QGroupBox* m_textFrame = nullptr;
    QGroupBox* m_appletFrame = nullptr;
    QGroupBox* m_helpFrame = nullptr;

    TypewriterTextBox* m_textBox = nullptr;
    QLineEdit* m_fontNameEdit = nullptr;
    QPushButton* m_browseFontButton = nullptr;
    QLineEdit* m_fontSizeEdit = nullptr;
    QLabel* m_textColourLabel = nullptr;
    ChoiceBox* m_textColourBox = nullptr;
    QLineEdit* m_backgroundImageEdit = nullptr;
    QPushButton* m_browseImageButton = nullptr;
    QLabel* m_backgroundColourLabel = nullptr;
    ChoiceBox* m_backgroundColourBox = nullptr;
    QLabel* m_loopLabel = nullptr;
    ChoiceBox* m_loopBox = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_speedEdit = nullptr;
    HelpLine* m_helpLine = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_webPageButton = nullptr;
    LivePreview* m_preview = nullptr;
    // The folder of the last background image chosen with Browse, where the
    // browser preview looks for it.
    QString m_backgroundFolder;
};

} // namespace corvanta
