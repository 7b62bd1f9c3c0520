// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "typewriter/typewriterpage.h"

#include "desktop/desktop.h"
#include "dialogs/webpagedialog.h"
#include "document/typewriterdocument.h"
#include "model/outputproblems.h"
#include "preview/livepreview.h"
#include "snippets/typewritersnippet.h"
#include "typewriter/choosers.h"
#include "typewriter/helpline.h"
#include "typewriter/textbox.h"
#include "values/values.h"
#include "webpage/typewriterfragment.h"
#include "widgets/widgethelpers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace corvanta {

namespace {

// The background image's Browse dialog opens on its second filter, which
// shows the GIF files.
constexpr int kImageFilterShown = 1;

} // namespace

// Builds the Typewriter page's controls, fills them from the document's settings, and only then
// wires them up, so that filling the boxes writes nothing back and runs no checks. After that,
// each box writes its text into the TypewriterDocument as it changes, and the document's changed
// signal refreshes the live preview, which rebuilds its page from the current settings. Save and
// HTML5 first ask for a problem with the settings and stop with a message when there is one.
// m_backgroundFolder, set only by browseImage, is shared by the preview and the web page dialog as
// the place to look for the background image.
TypewriterPage::TypewriterPage(TypewriterDocument& document, Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_document(document), m_desktop(desktop)
{
    buildControls();
    liftLengthLimits(this);
    // Runs before connectControls: the values set here reach no document setter and no
    // positive-value check, so a stored negative width raises no message when the page opens.
    showValues();
    connectControls();
    arrangeTabOrder();
    addHelpTexts();
}

TypewriterPage::~TypewriterPage() = default;

void TypewriterPage::buildControls()
{
    m_textFrame = new QGroupBox(tr("Text Properties"), this);
    m_textFrame->setObjectName(QStringLiteral("textPropertiesFrame"));
    m_textBox = new TypewriterTextBox(m_desktop, m_textFrame);
    m_textBox->setObjectName(QStringLiteral("Text16"));
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves focus along the order set in arrangeTabOrder instead of typing a tab character
    // into the text.
    m_textBox->setTabChangesFocus(true);
    m_fontNameEdit = makeLineEdit("Text15", m_textFrame);
    m_browseFontButton = new QPushButton(tr("&Browse..."), m_textFrame);
    m_browseFontButton->setObjectName(QStringLiteral("Command11"));
    m_fontSizeEdit = makeLineEdit("Text19", m_textFrame);
    m_textColourLabel = makeLabel(tr("Text Color:"), m_textFrame, "Label31");
    m_textColourBox = new ChoiceBox("Combo6", colourChoices(), m_textFrame);

    auto* textGrid = new QGridLayout(m_textFrame);
    textGrid->addWidget(makeLabel(tr("Input the text you wish to scroll:"), m_textFrame), 0, 0, 1,
                        3);
    textGrid->addWidget(m_textBox, 1, 0, 1, 3);
    textGrid->addWidget(makeLabel(tr("Font:"), m_textFrame), 2, 0);
    textGrid->addWidget(m_fontNameEdit, 2, 1);
    textGrid->addWidget(m_browseFontButton, 2, 2);
    textGrid->addWidget(makeLabel(tr("Font Size:"), m_textFrame), 3, 0);
    textGrid->addWidget(m_fontSizeEdit, 3, 1);
    textGrid->addWidget(m_textColourLabel, 4, 0);
    textGrid->addWidget(m_textColourBox, 4, 1, 1, 2);
    // Row 1 holds the text box, so extra height goes to it; column 1 holds the edits, so extra
    // width widens them rather than the labels or the Browse button.
    textGrid->setRowStretch(1, 1);
    textGrid->setColumnStretch(1, 1);

    m_appletFrame = new QGroupBox(tr("Applet Properties"), this);
    m_appletFrame->setObjectName(QStringLiteral("appletPropertiesFrame"));
    m_backgroundImageEdit = makeLineEdit("Text17", m_appletFrame);
    m_browseImageButton = new QPushButton(tr("&Browse..."), m_appletFrame);
    m_browseImageButton->setObjectName(QStringLiteral("Command12"));
    m_backgroundColourLabel = makeLabel(tr("Backgroud Color:"), m_appletFrame, "Label28");
    m_backgroundColourBox = new ChoiceBox("Combo4", colourChoices(), m_appletFrame);
    m_loopLabel = makeLabel(tr("Loop the animation:"), m_appletFrame, "Label33");
    m_loopBox = new ChoiceBox("Combo7", loopChoices(), m_appletFrame);
    m_widthEdit = makeLineEdit("Text13", m_appletFrame);
    m_heightEdit = makeLineEdit("Text12", m_appletFrame);
    m_speedEdit = makeLineEdit("Text18", m_appletFrame);

    auto* appletGrid = new QGridLayout(m_appletFrame);
    appletGrid->addWidget(makeLabel(tr("Backgroud Image:"), m_appletFrame), 0, 0);
    appletGrid->addWidget(m_backgroundImageEdit, 0, 1);
    appletGrid->addWidget(m_browseImageButton, 0, 2);
    appletGrid->addWidget(m_backgroundColourLabel, 1, 0);
    appletGrid->addWidget(m_backgroundColourBox, 1, 1, 1, 2);
    appletGrid->addWidget(m_loopLabel, 2, 0);
    appletGrid->addWidget(m_loopBox, 2, 1, 1, 2);
    // Width and height share a row, with room for four digits each.
    for (QLineEdit* box : {m_widthEdit, m_heightEdit})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // Width and height each have stretch 1, so they share the row's spare width equally after the
    // "Applet Height:" label.
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(m_widthEdit, 1);
    sizes->addSpacing(6);
    sizes->addWidget(makeLabel(tr("Applet Height:"), m_appletFrame));
    sizes->addWidget(m_heightEdit, 1);
    appletGrid->addWidget(makeLabel(tr("Applet Width:"), m_appletFrame), 3, 0);
    appletGrid->addLayout(sizes, 3, 1, 1, 2);
    appletGrid->addWidget(makeLabel(tr("Speed of Typing:"), m_appletFrame), 4, 0);
    appletGrid->addWidget(m_speedEdit, 4, 1);
    // Row 5 is left empty; its stretch takes the spare height and keeps the applet rows packed at
    // the top of the frame.
    appletGrid->setRowStretch(5, 1);
    appletGrid->setColumnStretch(1, 1);

    m_helpFrame = new QGroupBox(tr("Help"), this);
    m_helpFrame->setObjectName(QStringLiteral("helpFrame"));
    m_helpLine = new HelpLine(m_helpFrame);
    m_helpLine->setObjectName(QStringLiteral("Label34"));
    auto* helpBox = new QVBoxLayout(m_helpFrame);
    helpBox->addWidget(m_helpLine);

    m_saveButton = new QPushButton(tr("&Save"), this);
    m_saveButton->setObjectName(QStringLiteral("Command13"));
    m_webPageButton = new QPushButton(tr("HTML&5..."), this);
    m_webPageButton->setObjectName(QStringLiteral("WebPageButton"));
    m_webPageButton->setToolTip(tr("The typewriter text as an HTML5 web page fragment"));
    // The lambda reads the settings and m_backgroundFolder each time it is called, so every
    // preview shows the document as it is then, and a later Browse changes where the image is
    // looked for.
    m_preview = new LivePreview(this, m_desktop, [this] {
        const TypewriterSettings& settings = m_document.settings();
        return typewriterPreview(settings, {genericFamilyOf(settings.fontName)},
                                 m_backgroundFolder);
    });

    // Room beyond the least goes to the text box.
    auto* frames = new QHBoxLayout;
    frames->addWidget(m_textFrame, 1);
    frames->addWidget(m_appletFrame);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_helpFrame, 1);
    // The stretches above and below centre the three buttons vertically beside the help frame,
    // which takes all the row's spare width.
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_webPageButton);
    buttons->addWidget(m_preview->button());
    buttons->addStretch();
    bottom->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    // Only the frames row stretches; the bottom row keeps the height the help line asks for
    // through heightForWidth.
    page->addLayout(frames, 1);
    page->addLayout(bottom);
}

void TypewriterPage::showValues()
{
    // A text kept from an earlier run, or set by hand in the settings, may
    // be longer than the box holds; it is cut once, and the user told.
    const TypewriterSettings& settings = m_document.settings();
    // The length is measured after CR LF becomes one "\n", as the box counts it: a stored
    // "ab\r\ncd" is 6 characters but 5 in the box.
    const QString text = typewriterTextForBox(settings.text);
    if (text.size() > kLongestTypewriterText) {
        // When the cut would split a surrogate pair, the high surrogate is dropped too, so the
        // text kept may be 9,999 characters.
        const QString cut = leadingCharacters(text, kLongestTypewriterText);
        // The box's textChanged is not connected yet, so the cut text is written into the document
        // here; otherwise the document would keep the long text.
        m_document.setText(typewriterTextFromBox(cut));
        m_textBox->setText(cut);
        m_desktop.message(this, TypewriterTextBox::cutMessage());
    } else {
        // The document is left untouched here, so a stored text keeps its own line ends until the
        // user first edits the box.
        m_textBox->setText(text);
    }
    m_fontNameEdit->setText(settings.fontName);
    m_fontSizeEdit->setText(settings.fontSize);
    // A colour that is none of the choices still shows, as the box's edit text.
    m_textColourBox->showValue(settings.textColour);
    m_backgroundImageEdit->setText(settings.backgroundImage);
    m_backgroundColourBox->showValue(settings.backgroundColour);
    m_loopBox->showValue(settings.loop);
    m_widthEdit->setText(settings.width);
    m_heightEdit->setText(settings.height);
    m_speedEdit->setText(settings.speed);
}

void TypewriterPage::connectControls()
{
    TypewriterDocument* document = &m_document;
    // The whole text is converted back to CR LF line ends on every change, a line break becoming
    // two characters in the document.
    connect(m_textBox, &QPlainTextEdit::textChanged, this,
            [this] { m_document.setText(typewriterTextFromBox(m_textBox->toPlainText())); });
    connect(m_fontNameEdit, &QLineEdit::textChanged, document, &TypewriterDocument::setFontName);
    connect(m_fontSizeEdit, &QLineEdit::textChanged, document, &TypewriterDocument::setFontSize);
    connect(m_backgroundImageEdit, &QLineEdit::textChanged, document,
            &TypewriterDocument::setBackgroundImage);
    connect(m_widthEdit, &QLineEdit::textChanged, document, &TypewriterDocument::setWidth);
    connect(m_heightEdit, &QLineEdit::textChanged, document, &TypewriterDocument::setHeight);
    connect(m_speedEdit, &QLineEdit::textChanged, document, &TypewriterDocument::setSpeed);
    // editTextChanged, not a change of selection, so a colour or loop count typed in by hand
    // reaches the document as well as one picked from the list.
    connect(m_textColourBox, &QComboBox::editTextChanged, document,
            &TypewriterDocument::setTextColour);
    connect(m_backgroundColourBox, &QComboBox::editTextChanged, document,
            &TypewriterDocument::setBackgroundColour);
    connect(m_loopBox, &QComboBox::editTextChanged, document, &TypewriterDocument::setLoop);

    // The checks run after the document has taken the new text, so a box
    // emptied by a check leaves its setting empty too.
    for (QLineEdit* box : {m_widthEdit, m_heightEdit, m_speedEdit})
        connect(box, &QLineEdit::textChanged, this, [this, box] { emptyIfNegative(box); });
    // The font size check, unlike the one for width, height and speed, refuses zero as well.
    connect(m_fontSizeEdit, &QLineEdit::textChanged, this, &TypewriterPage::checkFontSize);

    connect(m_browseFontButton, &QPushButton::clicked, this, &TypewriterPage::browseFont);
    connect(m_browseImageButton, &QPushButton::clicked, this, &TypewriterPage::browseImage);
    connect(m_saveButton, &QPushButton::clicked, this, &TypewriterPage::save);
    connect(m_webPageButton, &QPushButton::clicked, this, &TypewriterPage::showWebPage);
    // The preview plays what "Open in Browser" would, and follows every
    // change of the document.
    connect(document, &TypewriterDocument::changed, m_preview, &LivePreview::contentChanged);
}

void TypewriterPage::arrangeTabOrder()
{
    // Tab goes from the font Browse button to the text colour box and only then back to the font
    // size, which is not the order of the grid's rows.
    QWidget* const order[] = {m_textBox,           m_fontNameEdit,        m_browseFontButton,
                              m_textColourBox,     m_fontSizeEdit,        m_backgroundImageEdit,
                              m_browseImageButton, m_backgroundColourBox, m_loopBox,
                              m_widthEdit,         m_heightEdit,          m_speedEdit,
                              m_saveButton,        m_webPageButton,       m_preview->button()};
    // Each widget is chained to the one before it: 15 widgets give 14 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TypewriterPage::addHelpTexts()
{
    m_helpLine->explainOnHover(m_textBox,
                               tr("This is the text that will be typewritten in the applet."));
    m_helpLine->explainOnHover(m_fontNameEdit,
                               tr("This sets the font of the typewritten text in the applet."));
    m_helpLine->explainOnHover(m_browseFontButton,
                               tr("This allows you to browse for an available font to "
                                  "be used in your applet."));
    m_helpLine->explainOnHover(m_fontSizeEdit,
                               tr("This sets the size of the typewritten text in the applet."));
    // The hover text sits on the label; the colour box beside it has no text of its own.
    m_helpLine->explainOnHover(m_textColourLabel,
                               tr("This sets the color of the typewritten text."));
    m_helpLine->explainOnHover(m_backgroundImageEdit,
                               tr("This sets the background image of the applet.  The typewriter "
                                  "text will type over this image."));
    m_helpLine->explainOnHover(m_browseImageButton,
                               tr("This allows you to browse for a background image for your "
                                  "applet."));
    // As with the text colour, the loop count is explained from its label, not from its box.
    m_helpLine->explainOnHover(m_loopLabel,
                               tr("This controls how many times the applet will loop.  "
                                  "A value of zero will loop the applet indefinitely."));
    m_helpLine->explainOnHover(m_widthEdit, tr("This sets the width of the applet in pixels."));
    m_helpLine->explainOnHover(m_heightEdit, tr("This sets the height of the applet in pixels."));
    m_helpLine->explainOnHover(m_speedEdit,
                               tr("This sets the speed of the of typing.  A low number "
                                  "(like 20) is a faster speed, while a higher number "
                                  "(like 2000) is slower.  The default speed is 100."));
    // The background colour label explains itself on a click, not on hover.
    m_helpLine->explainOnClick(m_backgroundColourLabel,
                               tr("This sets the color of the applet background behind the "
                                  "typewritten text."));

    // Each area empties the line only over its bare surface; moving over a child such as a frame's
    // edits, which reaches the area as a passed-on event, leaves the text alone.
    clearHelpOnHover(this);
    clearHelpOnHover(m_textFrame);
    clearHelpOnHover(m_appletFrame);
    clearHelpOnHover(m_helpFrame);
}

void TypewriterPage::clearHelpOnHover(QWidget* widget)
{
    m_helpLine->clearOnHover(widget);
}

void TypewriterPage::emptyIfNegative(QLineEdit* box)
{
    // Zero passes here; only a value read as below zero empties the box, and that emptying reaches
    // the document through its own textChanged first.
    if (numericValue(box->text()) < 0) {
        m_desktop.message(this, tr("This must be a positive value."));
        box->clear();
    }
}

void TypewriterPage::checkFontSize()
{
    // "0" and "-3" both get the message and are cleared.
    if (numericValue(m_fontSizeEdit->text()) <= 0) {
        m_desktop.message(this, tr("This must be a positive value."));
        // Emptying runs this check once more, which shows the message again;
        // an empty box is left alone so that the second run ends here.
        if (!m_fontSizeEdit->text().isEmpty())
            m_fontSizeEdit->clear();
    }
}

void TypewriterPage::browseFont()
{
    // An empty result leaves both boxes as they were.
    const std::optional<Desktop::FontChoice> font = m_desktop.chooseFont(this);
    if (!font)
        return;
    // Setting the two edits fires their textChanged, so the document takes the new font and
    // checkFontSize runs on the size as on a typed one.
    m_fontNameEdit->setText(font->family);
    // 'g' form with six significant digits: 12 -> "12", 10.5 -> "10.5".
    m_fontSizeEdit->setText(QString::number(font->pointSize));
}

void TypewriterPage::browseImage()
{
    Desktop::FileRequest request;
    request.title = tr("Browse...");
    // JPEG files are named .jpeg as often as .jpg; the dialogs match the
    // patterns in any case of letters (IMG_0001.JPG).
    request.filter =
        tr("All Files (*.*)|*.*|GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg;*.jpeg");
    // The filter string pairs a description with its patterns, each part after a "|", so index 1
    // is the GIF entry.
    request.selectedFilter = kImageFilterShown;
    const std::optional<QString> path = m_desktop.openFileName(this, request);
    if (!path)
        return;
    // The edit keeps only the file name; the folder is kept apart so that the preview and the web
    // page dialog can still find the file.
    m_backgroundFolder = QFileInfo(*path).absolutePath();
    // The name is lowercased: IMG_0001.JPG is shown as img_0001.jpg.
    m_backgroundImageEdit->setText(QFileInfo(*path).fileName().toLower());
}

void TypewriterPage::save()
{
    const TypewriterSettings& settings = m_document.settings();
    // An empty problem means the settings can be output; otherwise the first problem is shown and
    // nothing is copied.
    if (const QString problem = typewriterOutputProblem(settings); !problem.isEmpty()) {
        m_desktop.message(this, problem);
        return;
    }
    // The snippet is built from the same settings that were just checked.
    m_desktop.setClipboardText(makeTypewriterSnippet(settings));
    m_desktop.message(this, tr("A copy of the applet HTML code has been copied to the Windows "
                               "Clipboard.   Paste it into any HTML document."));
}

void TypewriterPage::showWebPage()
{
    const TypewriterSettings& settings = m_document.settings();
    // The web page has its own check, apart from the one Save uses for the applet HTML.
    if (const QString problem = typewriterWebProblem(settings); !problem.isEmpty()) {
        m_desktop.message(this, problem);
        return;
    }
    // The same generic family the preview uses, so the dialog's page and the preview fall back to
    // the same kind of font.
    const TypewriterFragmentOptions options{genericFamilyOf(settings.fontName)};
    WebPageDialog dialog(makeTypewriterFragment(settings, options),
                         QStringLiteral("Typewriter Text"), m_backgroundFolder, m_desktop, this);
    // exec() keeps the dialog modal; the page takes no input until it is closed.
    dialog.exec();
}

} // namespace corvanta
