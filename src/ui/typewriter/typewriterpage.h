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

    TypewriterTextBox* m_text = nullptr;
    QLineEdit* m_fontName = nullptr;
    QPushButton* m_browseFont = nullptr;
    QLineEdit* m_fontSize = nullptr;
    QLabel* m_textColourLabel = nullptr;
    ChoiceBox* m_textColour = nullptr;
    QLineEdit* m_backgroundImage = nullptr;
    QPushButton* m_browseImage = nullptr;
    QLabel* m_backgroundColourLabel = nullptr;
    ChoiceBox* m_backgroundColour = nullptr;
    QLabel* m_loopLabel = nullptr;
    ChoiceBox* m_loop = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_speed = nullptr;
    HelpLine* m_help = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_webPage = nullptr;
    LivePreview* m_preview = nullptr;
    // The folder of the last background image chosen with Browse, where the
    // browser preview looks for it.
    QString m_backgroundFolder;
};

} // namespace corvanta
