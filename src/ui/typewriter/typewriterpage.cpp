#include "typewriter/typewriterpage.h"

#include "desktop.h"
#include "model/outputproblems.h"
#include "model/textvalues.h"
#include "model/typewritersettings.h"
#include "preview/livepreview.h"
#include "snippets/typewritersnippet.h"
#include "webpage/typewriterfragment.h"
#include "webpage/webtext.h"
#include "dialogs/webpagedialog.h"
#include "widgethelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace corvanta {

namespace {

const char* const kPositiveMessage =
    QT_TRANSLATE_NOOP("corvanta::TypewriterPage", "This must be a positive value.");
const char* const kCopiedMessage =
    QT_TRANSLATE_NOOP("corvanta::TypewriterPage",
                      "A copy of the applet HTML code has been copied to the Windows Clipboard.   "
                      "Paste it into any HTML document.");

const char* const kImageDialogTitle = QT_TRANSLATE_NOOP("corvanta::TypewriterPage", "Browse...");
// JPEG files are named .jpeg as often as .jpg; the dialogs match the
// patterns in any case of letters (IMG_0001.JPG).
const char* const kImageFilter =
    QT_TRANSLATE_NOOP("corvanta::TypewriterPage",
                      "All Files (*.*)|*.*|GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg;*.jpeg");
constexpr int kImageFilterShown = 1; // "GIF Files"

// The most characters the text box holds, a line break counting as one. The
// applet types one character every `speed` milliseconds, 100 by default, so
// 10,000 characters take a quarter of an hour to appear: more than any text
// typed out on a web page. The cap also bounds the work of showing the text,
// whatever the settings kept from an earlier run hold.
constexpr qsizetype kLongestText = 10'000;
const char* const kTextCutMessage = QT_TRANSLATE_NOOP("corvanta::TypewriterPage",
    "The text box holds at most 10,000 characters; the rest of the text was left out.");

// The text box shows "\n" between lines; the settings keep CR LF, the line
// end the program writes everywhere, so that a text of several lines reaches
// the snippet with the same line ends as the rest of it.
QString textFromBox(const QString& shown)
{
    QString text = shown;
    return text.replace(QLatin1Char('\n'), kLineEnd);
}

QString textForBox(const QString& stored)
{
    QString text = stored;
    text.replace(kLineEnd, QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The first `count` characters of text, one fewer where the cut would split
// a character outside the Basic Multilingual Plane in two.
QString leading(const QString& text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

// The most characters in a row without a blank that the text box wraps at
// word boundaries; a text with a longer word wraps anywhere (see TextBox).
constexpr qsizetype kLongestWrappedWord = 1'000;

qsizetype longestWord(const QString& text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The text box: holds at most kLongestText characters. What is pasted or
// dropped beyond the room left is left out, and the user is told; a key
// typed into the full box beeps and types nothing.
//
// It wraps its lines at word boundaries, and a word longer than a line
// anywhere. Qt learns that a word is longer than the line only by measuring
// the whole word, again for every line the word fills, so a word of n
// characters takes time growing with n squared (100,000 characters: seconds
// at every layout). A text holding a word longer than kLongestWrappedWord
// therefore wraps anywhere, at a cost in proportion to its length; no real
// word comes near that length.
class TextBox : public QPlainTextEdit
{
public:
    TextBox(Desktop& desktop, QWidget* parent) : QPlainTextEdit(parent), m_desktop(desktop)
    {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Typing or deleting may make or break a long word.
        connect(this, &QPlainTextEdit::textChanged, this,
                [this] { wrapFor(longestWord(toPlainText())); });
    }

    // Shows text, wrapped as it needs from the start.
    void setText(const QString& text)
    {
        wrapFor(longestWord(text));
        setPlainText(text);
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // CR LF and a lone CR become one line break, as when the settings'
        // text is shown; the room is counted in what the box will hold.
        const QString text = textForBox(source->text());
        const qsizetype room = roomLeft();
        QMimeData plain;
        plain.setText(leading(text, room));
        // Before the text goes in, so that a long word is never laid out
        // word by word.
        if (longestWord(plain.text()) > kLongestWrappedWord)
            wrapFor(kLongestWrappedWord + 1);
        QPlainTextEdit::insertFromMimeData(&plain);
        if (text.size() > room)
            m_desktop.message(this, TypewriterPage::tr(kTextCutMessage));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        const qsizetype adds =
            lineBreak ? 1 : (!typed.isEmpty() && typed.at(0).isPrint() ? typed.size() : 0);
        if (!shortcut && adds > roomLeft()) {
            m_desktop.beep();
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    void wrapFor(qsizetype longestWord)
    {
        setWordWrapMode(longestWord > kLongestWrappedWord
                            ? QTextOption::WrapAnywhere
                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Characters that can still go in where the cursor is, its selection
    // being replaced.
    qsizetype roomLeft() const
    {
        const QTextCursor cursor = textCursor();
        const qsizetype held = document()->characterCount() - 1;
        return kLongestText - held + (cursor.selectionEnd() - cursor.selectionStart());
    }

    Desktop& m_desktop;
};

// An editable box of fixed choices. Its open list is as wide as its
// longest choice, and a closed box shows the start of its text, where a
// colour choice has its name, rather than the end its cursor was left at.
class ChoiceBox : public QComboBox
{
public:
    explicit ChoiceBox(QWidget* parent) : QComboBox(parent)
    {
        makeFreeTextCombo(this);
        connect(this, &QComboBox::currentIndexChanged, this, [this] {
            if (!lineEdit()->hasFocus())
                lineEdit()->home(false);
        });
        lineEdit()->installEventFilter(this);
    }

    void showPopup() override
    {
        QAbstractItemView* list = view();
        int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
        if (count() > maxVisibleItems())
            width += list->verticalScrollBar()->sizeHint().width();
        list->setMinimumWidth(width);
        QComboBox::showPopup();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == lineEdit() && event->type() == QEvent::FocusOut)
            lineEdit()->home(false);
        return QComboBox::eventFilter(watched, event);
    }
};

QLineEdit* makeLineEdit(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox* makeComboBox(const char* name, const QStringList& choices, QWidget* parent)
{
    auto* box = new ChoiceBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(choices);
    // As wide as a short item at least; the list shows the long ones whole.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

// The generic family a browser falls back to for a font: monospace for a
// font whose letters all have one width, serif for the serif families, else
// sans-serif. The font database says which fonts are fixed-pitch; whether a
// face has serifs it does not say, so that is read from the family's name.
GenericFontFamily genericFamilyOf(const QString& family)
{
    if (family.trimmed().isEmpty())
        return GenericFontFamily::SansSerif;
    if (QFontDatabase::isFixedPitch(family.trimmed()))
        return GenericFontFamily::Monospace;
    const QString name = family.toLower();
    if (name.contains(QLatin1String("sans")))
        return GenericFontFamily::SansSerif;
    static const char* const serifWords[] = {
        "serif",    "times",        "roman",   "georgia",          "garamond",
        "palatino", "book antiqua", "cambria", "bodoni",           "baskerville",
        "century",  "caslon",       "didot",   "minion",           "charter",
        "cochin",   "constantia",   "gentium", "liberation serif", "bitstream charter"};
    for (const char* word : serifWords) {
        if (name.contains(QLatin1String(word)))
            return GenericFontFamily::Serif;
    }
    return GenericFontFamily::SansSerif;
}

// Shows `value` in `box`, selecting the matching choice when there is one.
void showInComboBox(QComboBox* box, const QString& value)
{
    const int index = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(value);
}

// The help line: two lines high at least, and as many more as the longest
// help text needs at the width it gets, so that no help text is cut off
// whatever the font and the window's size.
class HelpLine : public QLabel
{
public:
    explicit HelpLine(const QHash<const QObject*, QString>& texts, QWidget* parent)
        : QLabel(parent), m_texts(texts)
    {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // A wrapped QLabel answers for a width only while it holds text; the
    // line is empty until the pointer first rests on a control.
    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        const QRect room(0, 0, std::max(1, width - m.left() - m.right() - 2 * margin()), 1 << 16);
        int height = std::max(QLabel::heightForWidth(width), twoLines());
        for (const QString& text : m_texts) {
            height =
                std::max(height, fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height() +
                                     verticalMargins());
        }
        return height;
    }

    // Two lines; the layouts ask heightForWidth() for more at the width
    // they give.
    QSize minimumSizeHint() const override
    {
        return QSize(QLabel::minimumSizeHint().width(), twoLines());
    }

    QSize sizeHint() const override
    {
        return QSize(QLabel::sizeHint().width(), minimumSizeHint().height());
    }

private:
    int verticalMargins() const
    {
        const QMargins m = contentsMargins();
        return m.top() + m.bottom() + 2 * margin();
    }
    int twoLines() const { return 2 * fontMetrics().lineSpacing() + verticalMargins(); }

    const QHash<const QObject*, QString>& m_texts;
};

QLabel* makeLabel(const QString& caption, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TypewriterPage::TypewriterPage(TypewriterSettings& settings, Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_desktop(desktop)
{
    buildControls();
    liftLengthLimits(this);
    showValues();
    connectControls();
    arrangeTabOrder();

    setHoverHelp(m_text,
                 tr("This is the text that will be typewritten in the applet."));
    setHoverHelp(m_fontName,
                 tr("This sets the font of the typewritten text in the applet."));
    setHoverHelp(m_browseFont, tr("This allows you to browse for an available font "
                                              "to be used in your applet."));
    setHoverHelp(m_fontSize,
                 tr("This sets the size of the typewritten text in the applet."));
    setHoverHelp(m_textColourLabel, tr("This sets the color of the typewritten text."));
    setHoverHelp(m_backgroundImage,
                 tr("This sets the background image of the applet.  The typewriter "
                                "text will type over this image."));
    setHoverHelp(m_browseImage,
                 tr("This allows you to browse for a background image for your "
                                "applet."));
    setHoverHelp(m_loopLabel, tr("This controls how many times the applet will "
                                             "loop.  A value of zero will loop the applet "
                                             "indefinitely."));
    setHoverHelp(m_width, tr("This sets the width of the applet in pixels."));
    setHoverHelp(m_height, tr("This sets the height of the applet in pixels."));
    setHoverHelp(m_speed, tr("This sets the speed of the of typing.  A low number "
                                         "(like 20) is a faster speed, while a higher number "
                                         "(like 2000) is slower.  The default speed is 100."));
    // The background colour label explains itself on a click, not on hover.
    m_backgroundColourLabel->installEventFilter(this);

    clearHelpOnHover(this);
    clearHelpOnHover(m_textFrame);
    clearHelpOnHover(m_appletFrame);
    clearHelpOnHover(m_helpFrame);

    // The live preview beside HTML&5...: it plays what "Open in Browser"
    // would and follows every box of the page.
    new LivePreview(this, m_webPage, m_desktop, [this] {
        return typewriterPreview(m_settings, {genericFamilyOf(m_settings.fontName)},
                                 m_backgroundFolder);
    });
}

TypewriterPage::~TypewriterPage() = default;

void TypewriterPage::buildControls()
{
    m_textFrame = new QGroupBox(tr("Text Properties"), this);
    m_textFrame->setObjectName(QStringLiteral("textPropertiesFrame"));
    m_text = new TextBox(m_desktop, m_textFrame);
    m_text->setObjectName(QStringLiteral("Text16"));
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setTabChangesFocus(true);
    m_fontName = makeLineEdit("Text15", m_textFrame);
    m_browseFont = new QPushButton(tr("&Browse..."), m_textFrame);
    m_browseFont->setObjectName(QStringLiteral("Command11"));
    m_fontSize = makeLineEdit("Text19", m_textFrame);
    m_textColourLabel = makeLabel(tr("Text Color:"), m_textFrame, "Label31");
    m_textColour = makeComboBox("Combo6", colourChoices(), m_textFrame);

    auto* textGrid = new QGridLayout(m_textFrame);
    textGrid->addWidget(
        makeLabel(tr("Input the text you wish to scroll:"), m_textFrame), 0, 0, 1, 3);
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
    m_backgroundColourLabel =
        makeLabel(tr("Backgroud Color:"), m_appletFrame, "Label28");
    m_backgroundColour = makeComboBox("Combo4", colourChoices(), m_appletFrame);
    m_loopLabel = makeLabel(tr("Loop the animation:"), m_appletFrame, "Label33");
    m_loop = makeComboBox("Combo7", loopChoices(), m_appletFrame);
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
    m_help = new HelpLine(m_hoverHelp, m_helpFrame);
    m_help->setObjectName(QStringLiteral("Label34"));
    auto* helpBox = new QVBoxLayout(m_helpFrame);
    helpBox->addWidget(m_help);

    m_save = new QPushButton(tr("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command13"));
    m_webPage = new QPushButton(tr("HTML&5..."), this);
    m_webPage->setObjectName(QStringLiteral("WebPageButton"));
    m_webPage->setToolTip(tr("The typewriter text as an HTML5 web page fragment"));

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
    const QString text = textForBox(m_settings.text);
    if (text.size() > kLongestText) {
        const QString cut = leading(text, kLongestText);
        m_settings.text = textFromBox(cut);
        static_cast<TextBox*>(m_text)->setText(cut);
        m_desktop.message(this, TypewriterPage::tr(kTextCutMessage));
    } else {
        static_cast<TextBox*>(m_text)->setText(text);
    }
    m_fontName->setText(m_settings.fontName);
    m_fontSize->setText(m_settings.fontSize);
    showInComboBox(m_textColour, m_settings.textColour);
    m_backgroundImage->setText(m_settings.backgroundImage);
    showInComboBox(m_backgroundColour, m_settings.backgroundColour);
    showInComboBox(m_loop, m_settings.loop);
    m_width->setText(m_settings.width);
    m_height->setText(m_settings.height);
    m_speed->setText(m_settings.speed);
}

void TypewriterPage::connectControls()
{
    connect(m_text, &QPlainTextEdit::textChanged, this,
            [this] { m_settings.text = textFromBox(m_text->toPlainText()); });

    const auto keep = [this](QLineEdit* box, QString TypewriterSettings::*field) {
        connect(box, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { m_settings.*field = text; });
    };
    keep(m_fontName, &TypewriterSettings::fontName);
    keep(m_fontSize, &TypewriterSettings::fontSize);
    keep(m_backgroundImage, &TypewriterSettings::backgroundImage);
    keep(m_width, &TypewriterSettings::width);
    keep(m_height, &TypewriterSettings::height);
    keep(m_speed, &TypewriterSettings::speed);

    const auto keepChoice = [this](QComboBox* box, QString TypewriterSettings::*field) {
        connect(box, &QComboBox::editTextChanged, this,
                [this, field](const QString& text) { m_settings.*field = text; });
    };
    keepChoice(m_textColour, &TypewriterSettings::textColour);
    keepChoice(m_backgroundColour, &TypewriterSettings::backgroundColour);
    keepChoice(m_loop, &TypewriterSettings::loop);

    // The checks run after the setting has taken the new text, so a box
    // emptied by a check leaves its setting empty too.
    for (QLineEdit* box : {m_width, m_height, m_speed})
        connect(box, &QLineEdit::textChanged, this, [this, box] { emptyIfNegative(box); });
    connect(m_fontSize, &QLineEdit::textChanged, this, &TypewriterPage::checkFontSize);

    connect(m_browseFont, &QPushButton::clicked, this, &TypewriterPage::browseFont);
    connect(m_browseImage, &QPushButton::clicked, this, &TypewriterPage::browseImage);
    connect(m_save, &QPushButton::clicked, this, &TypewriterPage::save);
    connect(m_webPage, &QPushButton::clicked, this, &TypewriterPage::showWebPage);
}

void TypewriterPage::arrangeTabOrder()
{
    QWidget* const order[] = {m_text,     m_fontName,        m_browseFont,  m_textColour,
                              m_fontSize, m_backgroundImage, m_browseImage, m_backgroundColour,
                              m_loop,     m_width,           m_height,      m_speed,
                              m_save,     m_webPage};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TypewriterPage::setHoverHelp(QWidget* control, const QString& text)
{
    m_hoverHelp.insert(control, text);
    control->installEventFilter(this);
}

void TypewriterPage::clearHelpOnHover(QWidget* widget)
{
    if (!widget)
        return;
    m_clearAreas.insert(widget);
    // Moving from a child back onto the bare area brings no Enter event, only
    // mouse moves, and those reach the area only when it tracks the mouse.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // The page's own widgets are destroyed after its members, so only outside
    // widgets are forgotten when they go.
    if (widget != this && !isAncestorOf(widget))
        connect(widget, &QObject::destroyed, this,
                [this](QObject* gone) { m_clearAreas.remove(gone); });
}

void TypewriterPage::clearHelpIfBare(QWidget* area, const QPoint& pos)
{
    // Events that a child passed on to its parent arrive here too; only the
    // area's own surface empties the help line.
    if (area->rect().contains(pos) && !area->childAt(pos))
        m_help->clear();
}

bool TypewriterPage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (const auto help = m_hoverHelp.constFind(watched); help != m_hoverHelp.constEnd())
            m_help->setText(*help);
        else if (m_clearAreas.contains(watched))
            clearHelpIfBare(static_cast<QWidget*>(watched),
                            static_cast<QEnterEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseMove:
        if (m_clearAreas.contains(watched))
            clearHelpIfBare(static_cast<QWidget*>(watched),
                            static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_backgroundColourLabel) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton &&
                m_backgroundColourLabel->rect().contains(release->position().toPoint()))
                m_help->setText(tr("This sets the color of the applet background "
                                               "behind the typewritten text."));
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TypewriterPage::emptyIfNegative(QLineEdit* box)
{
    if (numericValue(box->text()) < 0) {
        m_desktop.message(this, tr(kPositiveMessage));
        box->clear();
    }
}

void TypewriterPage::checkFontSize()
{
    if (numericValue(m_fontSize->text()) <= 0) {
        m_desktop.message(this, tr(kPositiveMessage));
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
    request.title = tr(kImageDialogTitle);
    request.filter = tr(kImageFilter);
    request.selectedFilter = kImageFilterShown;
    const std::optional<QString> path = m_desktop.openFileName(this, request);
    if (!path)
        return;
    m_backgroundFolder = QFileInfo(*path).absolutePath();
    m_backgroundImage->setText(QFileInfo(*path).fileName().toLower());
}

void TypewriterPage::save()
{
    if (const QString problem = typewriterOutputProblem(m_settings); !problem.isEmpty()) {
        m_desktop.message(this, problem);
        return;
    }
    m_desktop.setClipboardText(makeTypewriterSnippet(m_settings));
    m_desktop.message(this, tr(kCopiedMessage));
}

void TypewriterPage::showWebPage()
{
    if (const QString problem = typewriterWebProblem(m_settings); !problem.isEmpty()) {
        m_desktop.message(this, problem);
        return;
    }
    const TypewriterFragmentOptions options{genericFamilyOf(m_settings.fontName)};
    WebPageDialog dialog(makeTypewriterFragment(m_settings, options),
                         QStringLiteral("Typewriter Text"), m_backgroundFolder, m_desktop, this);
    dialog.exec();
}

} // namespace corvanta
