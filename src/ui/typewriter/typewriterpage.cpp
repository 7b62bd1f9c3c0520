#include "typewriter/typewriterpage.h"

#include "desktop/desktop.h"
#include "dialogs/webpagedialog.h"
#include "document/typewriterdocument.h"
#include "model/outputproblems.h"
#include "model/textvalues.h"
#include "preview/livepreview.h"
#include "snippets/typewritersnippet.h"
#include "typewriter/choosers.h"
#include "typewriter/helpline.h"
#include "typewriter/textbox.h"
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

constexpr int kImageFilterShown = 1; // "GIF Files"

} // namespace

TypewriterPage::TypewriterPage(TypewriterDocument& document, Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_document(document), m_desktop(desktop)
{
    buildControls();
    liftLengthLimits(this);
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
    m_text = new TypewriterTextBox(m_desktop, m_textFrame);
    m_text->setObjectName(QStringLiteral("Text16"));
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setTabChangesFocus(true);
    m_fontName = makeLineEdit("Text15", m_textFrame);
    m_browseFont = new QPushButton(tr("&Browse..."), m_textFrame);
    m_browseFont->setObjectName(QStringLiteral("Command11"));
    m_fontSize = makeLineEdit("Text19", m_textFrame);
    m_textColourLabel = makeLabel(tr("Text Color:"), m_textFrame, "Label31");
    m_textColour = new ChoiceBox("Combo6", colourChoices(), m_textFrame);

    auto* textGrid = new QGridLayout(m_textFrame);
    textGrid->addWidget(makeLabel(tr("Input the text you wish to scroll:"), m_textFrame), 0, 0, 1,
                        3);
    textGrid->addWidget(m_text, 1, 0, 1, 3);
    textGrid->addWidget(makeLabel(tr("Font:"), m_textFrame), 2, 0);
    textGrid->addWidget(m_fontName, 2, 1);
    textGrid->addWidget(m_browseFont, 2, 2);
    textGrid->addWidget(makeLabel(tr("Font Size:"), m_textFrame), 3, 0);
    textGrid->addWidget(m_fontSize, 3, 1);
    textGrid->addWidget(m_textColourLabel, 4, 0);
    textGrid->addWidget(m_textColour, 4, 1, 1, 2);
    textGrid->setRowStretch(1, 1);
    textGrid->setColumnStretch(1, 1);

    m_appletFrame = new QGroupBox(tr("Applet Properties"), this);
    m_appletFrame->setObjectName(QStringLiteral("appletPropertiesFrame"));
    m_backgroundImage = makeLineEdit("Text17", m_appletFrame);
    m_browseImage = new QPushButton(tr("&Browse..."), m_appletFrame);
    m_browseImage->setObjectName(QStringLiteral("Command12"));
    m_backgroundColourLabel = makeLabel(tr("Backgroud Color:"), m_appletFrame, "Label28");
    m_backgroundColour = new ChoiceBox("Combo4", colourChoices(), m_appletFrame);
    m_loopLabel = makeLabel(tr("Loop the animation:"), m_appletFrame, "Label33");
    m_loop = new ChoiceBox("Combo7", loopChoices(), m_appletFrame);
    m_width = makeLineEdit("Text13", m_appletFrame);
    m_height = makeLineEdit("Text12", m_appletFrame);
    m_speed = makeLineEdit("Text18", m_appletFrame);

    auto* appletGrid = new QGridLayout(m_appletFrame);
    appletGrid->addWidget(makeLabel(tr("Backgroud Image:"), m_appletFrame), 0, 0);
    appletGrid->addWidget(m_backgroundImage, 0, 1);
    appletGrid->addWidget(m_browseImage, 0, 2);
    appletGrid->addWidget(m_backgroundColourLabel, 1, 0);
    appletGrid->addWidget(m_backgroundColour, 1, 1, 1, 2);
    appletGrid->addWidget(m_loopLabel, 2, 0);
    appletGrid->addWidget(m_loop, 2, 1, 1, 2);
    // Width and height share a row, with room for four digits each.
    for (QLineEdit* box : {m_width, m_height})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(m_width, 1);
    sizes->addSpacing(6);
    sizes->addWidget(makeLabel(tr("Applet Height:"), m_appletFrame));
    sizes->addWidget(m_height, 1);
    appletGrid->addWidget(makeLabel(tr("Applet Width:"), m_appletFrame), 3, 0);
    appletGrid->addLayout(sizes, 3, 1, 1, 2);
    appletGrid->addWidget(makeLabel(tr("Speed of Typing:"), m_appletFrame), 4, 0);
    appletGrid->addWidget(m_speed, 4, 1);
    appletGrid->setRowStretch(5, 1);
    appletGrid->setColumnStretch(1, 1);

    m_helpFrame = new QGroupBox(tr("Help"), this);
    m_helpFrame->setObjectName(QStringLiteral("helpFrame"));
    m_help = new HelpLine(m_helpFrame);
    m_help->setObjectName(QStringLiteral("Label34"));
    auto* helpBox = new QVBoxLayout(m_helpFrame);
    helpBox->addWidget(m_help);

    m_save = new QPushButton(tr("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command13"));
    m_webPage = new QPushButton(tr("HTML&5..."), this);
    m_webPage->setObjectName(QStringLiteral("WebPageButton"));
    m_webPage->setToolTip(tr("The typewriter text as an HTML5 web page fragment"));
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
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_webPage);
    buttons->addWidget(m_preview->button());
    buttons->addStretch();
    bottom->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(frames, 1);
    page->addLayout(bottom);
}

void TypewriterPage::showValues()
{
    // A text kept from an earlier run, or set by hand in the settings, may
    // be longer than the box holds; it is cut once, and the user told.
    const TypewriterSettings& settings = m_document.settings();
    const QString text = typewriterTextForBox(settings.text);
    if (text.size() > kLongestTypewriterText) {
        const QString cut = leadingCharacters(text, kLongestTypewriterText);
        m_document.setText(typewriterTextFromBox(cut));
        m_text->setText(cut);
        m_desktop.message(this, TypewriterTextBox::cutMessage());
    } else {
        m_text->setText(text);
    }
    m_fontName->setText(settings.fontName);
    m_fontSize->setText(settings.fontSize);
    m_textColour->showValue(settings.textColour);
    m_backgroundImage->setText(settings.backgroundImage);
    m_backgroundColour->showValue(settings.backgroundColour);
    m_loop->showValue(settings.loop);
    m_width->setText(settings.width);
    m_height->setText(settings.height);
    m_speed->setText(settings.speed);
}

void TypewriterPage::connectControls()
{
    TypewriterDocument* document = &m_document;
    connect(m_text, &QPlainTextEdit::textChanged, this,
            [this] { m_document.setText(typewriterTextFromBox(m_text->toPlainText())); });
    connect(m_fontName, &QLineEdit::textChanged, document, &TypewriterDocument::setFontName);
    connect(m_fontSize, &QLineEdit::textChanged, document, &TypewriterDocument::setFontSize);
    connect(m_backgroundImage, &QLineEdit::textChanged, document,
            &TypewriterDocument::setBackgroundImage);
    connect(m_width, &QLineEdit::textChanged, document, &TypewriterDocument::setWidth);
    connect(m_height, &QLineEdit::textChanged, document, &TypewriterDocument::setHeight);
    connect(m_speed, &QLineEdit::textChanged, document, &TypewriterDocument::setSpeed);
    connect(m_textColour, &QComboBox::editTextChanged, document,
            &TypewriterDocument::setTextColour);
    connect(m_backgroundColour, &QComboBox::editTextChanged, document,
            &TypewriterDocument::setBackgroundColour);
    connect(m_loop, &QComboBox::editTextChanged, document, &TypewriterDocument::setLoop);

    // The checks run after the document has taken the new text, so a box
    // emptied by a check leaves its setting empty too.
    for (QLineEdit* box : {m_width, m_height, m_speed})
        connect(box, &QLineEdit::textChanged, this, [this, box] { emptyIfNegative(box); });
    connect(m_fontSize, &QLineEdit::textChanged, this, &TypewriterPage::checkFontSize);

    connect(m_browseFont, &QPushButton::clicked, this, &TypewriterPage::browseFont);
    connect(m_browseImage, &QPushButton::clicked, this, &TypewriterPage::browseImage);
    connect(m_save, &QPushButton::clicked, this, &TypewriterPage::save);
    connect(m_webPage, &QPushButton::clicked, this, &TypewriterPage::showWebPage);
    // The preview plays what "Open in Browser" would, and follows every
    // change of the document.
    connect(document, &TypewriterDocument::changed, m_preview, &LivePreview::contentChanged);
}

void TypewriterPage::arrangeTabOrder()
{
    QWidget* const order[] = {m_text,     m_fontName,        m_browseFont,       m_textColour,
                              m_fontSize, m_backgroundImage, m_browseImage,      m_backgroundColour,
                              m_loop,     m_width,           m_height,           m_speed,
                              m_save,     m_webPage,         m_preview->button()};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TypewriterPage::addHelpTexts()
{
    m_help->explainOnHover(m_text, tr("This is the text that will be typewritten in the applet."));
    m_help->explainOnHover(m_fontName,
                           tr("This sets the font of the typewritten text in the applet."));
    m_help->explainOnHover(m_browseFont, tr("This allows you to browse for an available font to "
                                            "be used in your applet."));
    m_help->explainOnHover(m_fontSize,
                           tr("This sets the size of the typewritten text in the applet."));
    m_help->explainOnHover(m_textColourLabel, tr("This sets the color of the typewritten text."));
    m_help->explainOnHover(m_backgroundImage,
                           tr("This sets the background image of the applet.  The typewriter "
                              "text will type over this image."));
    m_help->explainOnHover(m_browseImage,
                           tr("This allows you to browse for a background image for your "
                              "applet."));
    m_help->explainOnHover(m_loopLabel, tr("This controls how many times the applet will loop.  "
                                           "A value of zero will loop the applet indefinitely."));
    m_help->explainOnHover(m_width, tr("This sets the width of the applet in pixels."));
    m_help->explainOnHover(m_height, tr("This sets the height of the applet in pixels."));
    m_help->explainOnHover(m_speed, tr("This sets the speed of the of typing.  A low number "
                                       "(like 20) is a faster speed, while a higher number "
                                       "(like 2000) is slower.  The default speed is 100."));
    // The background colour label explains itself on a click, not on hover.
    m_help->explainOnClick(m_backgroundColourLabel,
                           tr("This sets the color of the applet background behind the "
                              "typewritten text."));

    clearHelpOnHover(this);
    clearHelpOnHover(m_textFrame);
    clearHelpOnHover(m_appletFrame);
    clearHelpOnHover(m_helpFrame);
}

void TypewriterPage::clearHelpOnHover(QWidget* widget)
{
    m_help->clearOnHover(widget);
}

void TypewriterPage::emptyIfNegative(QLineEdit* box)
{
    if (numericValue(box->text()) < 0) {
        m_desktop.message(this, tr("This must be a positive value."));
        box->clear();
    }
}

void TypewriterPage::checkFontSize()
{
    if (numericValue(m_fontSize->text()) <= 0) {
        m_desktop.message(this, tr("This must be a positive value."));
        // Emptying runs this check once more, which shows the message again;
        // an empty box is left alone so that the second run ends here.
        if (!m_fontSize->text().isEmpty())
            m_fontSize->clear();
    }
}

void TypewriterPage::browseFont()
{
    const std::optional<Desktop::FontChoice> font = m_desktop.chooseFont(this);
    if (!font)
        return;
    m_fontName->setText(font->family);
    // 'g' form with six significant digits: 12 -> "12", 10.5 -> "10.5".
    m_fontSize->setText(QString::number(font->pointSize));
}

void TypewriterPage::browseImage()
{
    Desktop::FileRequest request;
    request.title = tr("Browse...");
    // JPEG files are named .jpeg as often as .jpg; the dialogs match the
    // patterns in any case of letters (IMG_0001.JPG).
    request.filter =
        tr("All Files (*.*)|*.*|GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg;*.jpeg");
    request.selectedFilter = kImageFilterShown;
    const std::optional<QString> path = m_desktop.openFileName(this, request);
    if (!path)
        return;
    m_backgroundFolder = QFileInfo(*path).absolutePath();
    m_backgroundImage->setText(QFileInfo(*path).fileName().toLower());
}

void TypewriterPage::save()
{
    const TypewriterSettings& settings = m_document.settings();
    if (const QString problem = typewriterOutputProblem(settings); !problem.isEmpty()) {
        m_desktop.message(this, problem);
        return;
    }
    m_desktop.setClipboardText(makeTypewriterSnippet(settings));
    m_desktop.message(this, tr("A copy of the applet HTML code has been copied to the Windows "
                               "Clipboard.   Paste it into any HTML document."));
}

void TypewriterPage::showWebPage()
{
    const TypewriterSettings& settings = m_document.settings();
    if (const QString problem = typewriterWebProblem(settings); !problem.isEmpty()) {
        m_desktop.message(this, problem);
        return;
    }
    const TypewriterFragmentOptions options{genericFamilyOf(settings.fontName)};
    WebPageDialog dialog(makeTypewriterFragment(settings, options),
                         QStringLiteral("Typewriter Text"), m_backgroundFolder, m_desktop, this);
    dialog.exec();
}

} // namespace corvanta
