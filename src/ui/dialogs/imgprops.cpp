// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/imgprops.h"

#include "desktop/desktop.h"
#include "dialogs/imgpropsicons.h"
#include "dialogs/rowpicture.h"
#include "model/rowfields.h"
#include "model/transitions.h"
#include "values/values.h"
#include "widgets/widgethelpers.h"
#include "widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <algorithm>

namespace corvanta {

/* TRANSLATOR corvanta::ImgProps

   The Image Properties dialog: the pause, transition, link and sound of one picture of the image
   list.
*/

namespace {

// The client area the dialog is laid out for at the default font, 470 by 324
// pixels: room for the frames beside the buttons and the picture. It
// grows with the font and where the texts need more room.
constexpr QSize kClientSize(470, 324);

QString pauseWarning()
{
    return ImgProps::tr("Enter a number greater than -3 for Pauses.") + kLineEnd +
           ImgProps::tr("Use -1 to pause until user clicks mouse on animation.") + kLineEnd +
           ImgProps::tr("Use -2 to pause until user moves mouse over animation.");
}

// Takes only a text that can name a file (fitsRowField): anything else typed,
// pasted or dropped into a box is undone at once, before the box lays it
// out. A text set by the program (a row's own sound) is shown as it is.
class FileNameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        Q_UNUSED(position);
        return fitsRowField(input) ? Acceptable : Invalid;
    }
};

// The description under the transition boxes. It asks for the height of the
// longest description at any width, so that the dialog keeps its size and
// no description is cut off whichever kind is chosen.
class DescriptionLabel : public QLabel
{
public:
    DescriptionLabel()
    {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // QLabel reports a height for a width only while it holds text; this
    // label must do so while still empty, when the dialog takes its size.
    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        const QRect room(0, 0, std::max(1, width - m.left() - m.right()), 1 << 16);
        int height = QLabel::heightForWidth(width);
        for (const QString& kind : transitionKinds()) {
            const QString text = kindSetup(kind).description;
            height =
                std::max(height, fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height() +
                                     m.top() + m.bottom());
        }
        return height;
    }
};

QPushButton* plainButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The kind and direction boxes: free text with a list, eight characters wide
// at least.
void makeKindCombo(QComboBox* combo)
{
    makeFreeTextCombo(combo);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
}

} // namespace

ImgProps::ImgProps(const ImageEntry& row, Desktop& desktop, QWidget* parent)
    : KeylessDialog(parent), m_row(row), m_desktop(desktop)
{
    setObjectName(QStringLiteral("ImgProps"));
    setWindowTitle(tr("Image Properties"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    liftLengthLimits(this);
    fixSize();
    loadRow();
}

void ImgProps::showPicture(const QString& path)
{
    m_picture->showFile(path);
}

ImgProps::~ImgProps()
{
    // QDialog's destructor hides the dialog, and the focused line edit then
    // reports editingFinished; by then this object is only a QDialog, so
    // none of its handlers may run any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void ImgProps::buildControls()
{
    const qreal dpr = devicePixelRatioF();

    m_pauseEdit = new QLineEdit;
    m_pauseEdit->setObjectName(QStringLiteral("Text1"));
    m_untilClickCheck = new QCheckBox(tr("Pause until user clicks mouse on image"));
    m_untilClickCheck->setObjectName(QStringLiteral("Check1"));
    // Its box stands at the right of its text.
    m_untilClickCheck->setLayoutDirection(Qt::RightToLeft);

    // Room for a pause of five digits.
    m_pauseEdit->setMinimumWidth(
        m_pauseEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* pauses = new QGroupBox(tr("Pauses"));
    auto* pauseRow = new QHBoxLayout;
    pauseRow->addWidget(new QLabel(tr("Pause after image is loaded (ms):")));
    pauseRow->addWidget(m_pauseEdit, 1);
    pauseRow->addWidget(new QLabel(tr("Default is 100 ms.")));
    auto* pausesLayout = new QVBoxLayout(pauses);
    pausesLayout->setSpacing(2);
    pausesLayout->addLayout(pauseRow);
    pausesLayout->addWidget(m_untilClickCheck, 0, Qt::AlignLeft | Qt::AlignAbsolute);

    // The kind box gets a line edit of our own so that its end-of-edit
    // signal reaches this dialog before QComboBox turns typed text that
    // matches an item into activated(); see kindChosen().
    auto* kindEdit = new QLineEdit;
    connect(kindEdit, &QLineEdit::editingFinished, this, [this] { m_kindEditFinishing = true; });
    m_kindCombo = new QComboBox;
    m_kindCombo->setObjectName(QStringLiteral("Combo3"));
    m_kindCombo->setLineEdit(kindEdit);
    connect(kindEdit, &QLineEdit::editingFinished, this, [this] { m_kindEditFinishing = false; });
    makeKindCombo(m_kindCombo);

    m_directionCaption = new QLabel(tr("Direction:"));
    m_directionCaption->setObjectName(QStringLiteral("Label6"));
    m_directionCombo = new QComboBox;
    m_directionCombo->setObjectName(QStringLiteral("Combo1"));
    makeKindCombo(m_directionCombo);
    m_descriptionLabel = new DescriptionLabel;
    m_descriptionLabel->setObjectName(QStringLiteral("Label5"));

    auto* transitions = new QGroupBox(tr("Transitions"));
    auto* transitionGrid = new QGridLayout;
    transitionGrid->addWidget(new QLabel(tr("Transition to next image:")), 0, 0);
    transitionGrid->addWidget(m_directionCaption, 0, 1);
    transitionGrid->addWidget(m_kindCombo, 1, 0);
    transitionGrid->addWidget(m_directionCombo, 1, 1);
    transitionGrid->addWidget(m_descriptionLabel, 2, 0, 1, 2);
    transitionGrid->setColumnStretch(0, 1);
    transitionGrid->setColumnStretch(1, 1);
    transitionGrid->setVerticalSpacing(2);
    auto* transitionsLayout = new QHBoxLayout(transitions);
    transitionsLayout->addWidget(iconLabel(transitionsIcon(dpr)), 0, Qt::AlignTop);
    transitionsLayout->addLayout(transitionGrid, 1);

    m_urlEdit = new QLineEdit(QStringLiteral("http://"));
    m_urlEdit->setObjectName(QStringLiteral("Text2"));
    auto* url = new QGroupBox(tr("URL"));
    auto* urlLayout = new QHBoxLayout(url);
    urlLayout->addWidget(iconLabel(globeIcon(dpr)));
    urlLayout->addWidget(new QLabel(tr("Type URL to link this image to:")));
    urlLayout->addWidget(m_urlEdit, 1);

    m_soundEdit = new QLineEdit;
    m_soundEdit->setObjectName(QStringLiteral("Text3"));
    m_soundEdit->setValidator(new FileNameValidator(m_soundEdit));
    connect(m_soundEdit, &QLineEdit::inputRejected, this, [this] { m_desktop.beep(); });
    m_browseButton = plainButton(tr("&Browse..."), QStringLiteral("Command3"));
    auto* sounds = new QGroupBox(tr("Sounds"));
    auto* soundGrid = new QGridLayout;
    soundGrid->setVerticalSpacing(2);
    soundGrid->addWidget(new QLabel(tr("Enter sound file to play when image loads:")), 0, 0, 1, 2);
    soundGrid->addWidget(m_soundEdit, 1, 0);
    soundGrid->addWidget(m_browseButton, 1, 1);
    auto* soundsLayout = new QHBoxLayout(sounds);
    soundsLayout->addWidget(iconLabel(speakerIcon(dpr)), 0, Qt::AlignTop);
    soundsLayout->addLayout(soundGrid, 1);

    // The words a web page gives for the picture where it cannot be seen;
    // one line, as the record and the clipboard keep it.
    m_altEdit = new QLineEdit;
    m_altEdit->setObjectName(QStringLiteral("AltText"));
    m_altEdit->setValidator(new FileNameValidator(m_altEdit));
    connect(m_altEdit, &QLineEdit::inputRejected, this, [this] { m_desktop.beep(); });
    auto* altLabel = new QLabel(tr("Describe this picture for people who cannot see it"));
    altLabel->setBuddy(m_altEdit);
    auto* alt = new QVBoxLayout;
    alt->setContentsMargins(6, 2, 6, 0);
    alt->setSpacing(2);
    alt->addWidget(altLabel);
    alt->addWidget(m_altEdit);

    m_okButton = plainButton(tr("&OK"), QStringLiteral("Command1"));
    m_cancelButton = plainButton(tr("&Cancel"), QStringLiteral("Command2"));

    for (QGroupBox* frame : {pauses, transitions, url, sounds})
        frame->layout()->setContentsMargins(6, 2, 6, 4);

    auto* frames = new QVBoxLayout;
    frames->setSpacing(2);
    frames->addWidget(pauses);
    frames->addWidget(transitions, 1);
    frames->addWidget(url);
    frames->addWidget(sounds);
    frames->addLayout(alt);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    buttons->addWidget(m_picture = new RowPicture(this));
    auto* dialogLayout = new QHBoxLayout(this);
    dialogLayout->setContentsMargins(6, 4, 6, 6);
    dialogLayout->addLayout(frames, 1);
    dialogLayout->addLayout(buttons);

    setTabOrder(m_pauseEdit, m_kindCombo);
    setTabOrder(m_kindCombo, m_urlEdit);
    setTabOrder(m_urlEdit, m_soundEdit);
    setTabOrder(m_soundEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_browseButton);
    setTabOrder(m_browseButton, m_directionCombo);
    setTabOrder(m_directionCombo, m_untilClickCheck);
    setTabOrder(m_untilClickCheck, m_altEdit);
    m_pauseEdit->setFocus();

    connect(m_pauseEdit, &QLineEdit::textChanged, this, &ImgProps::checkPause);
    connect(m_kindCombo, &QComboBox::activated, this, &ImgProps::kindChosen);
    connect(m_untilClickCheck, &QCheckBox::toggled, this, &ImgProps::pauseUntilClickToggled);
    connect(m_browseButton, &QPushButton::clicked, this, &ImgProps::browseSound);
    connect(m_okButton, &QPushButton::clicked, this, &ImgProps::commit);
    connect(m_cancelButton, &QPushButton::clicked, this, &ImgProps::reject);
}

void ImgProps::fixSize()
{
    QLayout* l = layout();
    l->activate();
    const QSize base = grownWithFont(kClientSize, this);
    const int width = std::max(base.width(), l->totalMinimumSize().width());
    const int needed =
        l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalMinimumSize().height();
    setFixedSize(width, std::max(base.height(), needed));
}

void ImgProps::loadRow()
{
    centreOnScreen(this);
    m_descriptionLabel->clear();

    m_kindCombo->addItems(transitionKinds());
    // Filling the list must not pick an item: the box shows only the kind
    // of the row, or nothing.
    m_kindCombo->setCurrentIndex(-1);
    m_kindCombo->clearEditText();

    const ImageEntry& entry = m_row;
    m_pauseEdit->setText(entry.pause);
    m_urlEdit->setText(entry.url);
    m_soundEdit->setText(entry.sound);
    m_altEdit->setText(entry.alt);

    std::optional<ParsedTransition> parsed;
    if (!entry.transition.isEmpty()) {
        parsed = parseTransitionCode(entry.transition);
        if (parsed)
            m_kindCombo->setEditText(parsed->kind);
    }

    if (transitionKinds().contains(m_kindCombo->currentText()))
        applyKind(m_kindCombo->currentText(), true);

    if (parsed && parsed->direction)
        m_directionCombo->setEditText(QString(*parsed->direction));

    m_shown = {m_pauseEdit->text(), m_kindCombo->currentText(), m_directionCombo->currentText(),
               m_urlEdit->text(),   m_soundEdit->text(),        m_altEdit->text()};
}

void ImgProps::checkPause()
{
    if (numericValue(m_pauseEdit->text()) < kLowestPause)
        m_desktop.message(this, pauseWarning());
}

// Sets the caption, description and direction box for a kind. On opening,
// "overwrite" leaves the direction box enabled, since the row's own
// direction goes into it next.
void ImgProps::applyKind(const QString& kind, bool opening)
{
    const KindSetup setup = kindSetup(kind);
    if (setup.action == DirectionBoxAction::Untouched)
        return;
    m_directionCaption->setText(setup.caption);
    m_descriptionLabel->setText(setup.description);
    switch (setup.action) {
    case DirectionBoxAction::Refill:
        m_directionCombo->clear();
        m_directionCombo->addItems(setup.directionLabels);
        m_directionCombo->setCurrentIndex(-1);
        m_directionCombo->clearEditText();
        m_directionCombo->setEnabled(true);
        break;
    case DirectionBoxAction::EmptyAndDisable:
        m_directionCombo->clear();
        m_directionCombo->clearEditText();
        m_directionCombo->setEnabled(false);
        break;
    case DirectionBoxAction::Disable:
        if (!opening)
            m_directionCombo->setEnabled(false);
        break;
    case DirectionBoxAction::Untouched:
        break;
    }
}

void ImgProps::kindChosen(int index)
{
    // Typing a kind's name and leaving the box is not a choice from the list.
    if (m_kindEditFinishing || index < 0)
        return;
    m_kindChosen = true;
    m_directionCombo->setEnabled(true);
    m_directionCaption->clear();
    m_descriptionLabel->clear();
    applyKind(m_kindCombo->itemText(index), false);
}

void ImgProps::pauseUntilClickToggled(bool ticked)
{
    if (ticked) {
        m_pauseEdit->setText(QString::number(kPauseUntilClick));
        m_pauseEdit->setEnabled(false);
    } else {
        m_pauseEdit->setEnabled(true);
        m_pauseEdit->clear();
    }
}

void ImgProps::browseSound()
{
    Desktop::FileRequest request;
    request.title = tr("Browse...");
    request.filter = tr("All Files (*.*)|*.*|AU Files (*.au)|*.au");
    request.selectedFilter = 1;
    const std::optional<QString> path = m_desktop.openFileName(this, request);
    if (path) {
        m_soundEdit->setText(QFileInfo(*path).fileName().toLower());
        m_browsedSound = {m_soundEdit->text(), QFileInfo(*path).absoluteFilePath()};
    }
}

// Showing a value must never change it: the boxes cannot show every stored
// value as it is (the two transition boxes compose "Random", "slidein" or
// "scroll(x)" into "Random(r)", "slidein(r)" and "scroll(r)"). So a value is
// written from its boxes only when the user changed it: when what the boxes
// hold differs from what they showed on opening, or, for the transition,
// when a kind was chosen from the kind list (a choice even of the kind shown
// composes its code, "random(r)"). Any other value stays as stored. An empty
// pause box still becomes "100".
void ImgProps::commit()
{
    m_pauseEdit->setText(pauseOrDefault(m_pauseEdit->text()).toString());
    const auto changed = [](const QString& shown, const QString& now, const QString& kept) {
        return now == shown ? kept : now;
    };
    const bool transitionChanged = m_kindChosen || m_kindCombo->currentText() != m_shown.kind ||
                                   m_directionCombo->currentText() != m_shown.direction;
    if (transitionChanged)
        m_row.transition =
            formatTransitionCode(m_kindCombo->currentText(), m_directionCombo->currentText());
    m_row.pause = changed(m_shown.pause, m_pauseEdit->text(), m_row.pause);
    m_row.url = changed(m_shown.url, m_urlEdit->text(), m_row.url);
    const QString sound = changed(m_shown.sound, m_soundEdit->text(), m_row.sound);
    if (sound != m_row.sound) {
        // A sound picked with Browse... is kept where it was picked; a typed
        // one is where the sound folder setting says.
        m_row.soundLocation = sound == m_browsedSound.first ? m_browsedSound.second : QString();
        m_row.sound = sound;
    }
    m_row.alt = changed(m_shown.alt, m_altEdit->text(), m_row.alt);
    accept();
}

} // namespace corvanta
