#include "animator/animatorpage.h"

#include "animator/animationhistory.h"
#include "desktop.h"
#include "document/animationdocument.h"
#include "animator/drawnicons.h"
#include "folders/folderbrowser.h"
#include "animator/imagecolumnview.h"
#include "animator/imagelistdrops.h"
#include "animator/publishcommand.h"
#include "dialogs/imgprops.h"
#include "keptstate.h"
#include "model/outputproblems.h"
#include "model/rowmime.h"
#include "model/textvalues.h"
#include "preview/livepreview.h"
#include "animator/savefilename.h"
#include "snippets/animationsnippet.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "dialogs/webpagedialog.h"
#include "widgethelpers.h"
#include "windowplacement.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace corvanta {

namespace {

const QString kSaveFilter = QStringLiteral("All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva");
// Load Animation and the saves offered before Load, New and Exit.
const QString kLoadFilter = QStringLiteral("All Files (*.*)|*.*|Vessany Animation (*.kva)|*.kva");
// Asked before Load Animation and before opening an animation dropped on the
// image list.
const QString kSaveBeforeLoading =
    QStringLiteral("Do you want to save this animation before loading another one?");

} // namespace

// The one selection of the five image-list columns. A view's request to
// select a row goes to the document, and the document's selectionChanged
// comes back through show(); so the columns show exactly the document's
// selected row. Requests that would select nothing (a click below the last
// row, a Ctrl+click on the selected row) are ignored, as a list box does.
class RowSelectionModel : public QItemSelectionModel
{
public:
    explicit RowSelectionModel(AnimationModel* model, QObject* parent)
        : QItemSelectionModel(model, parent), m_animation(model)
    {
    }

    using QItemSelectionModel::select;

    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if (m_showing) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        if (selection.isEmpty() || !(command & (Select | Toggle)))
            return;
        m_animation->select(selection.first().top());
    }

    void show(int row)
    {
        m_showing = true;
        if (row < 0) {
            clearSelection();
        } else {
            const int column = currentIndex().isValid() ? currentIndex().column() : 0;
            setCurrentIndex(m_animation->index(row, column), ClearAndSelect | Rows);
        }
        m_showing = false;
    }

private:
    AnimationModel* m_animation;
    bool m_showing = false;
};

AnimatorPage::AnimatorPage(AnimationDocument& document, Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_document(document), m_desktop(desktop)
{
    setObjectName(QStringLiteral("AnimatorPage"));
    m_history = new AnimationHistory(m_document, this);
    buildImageList();
    m_addButton =
        named(new QPushButton(QStringLiteral("<---  &Add to Image List"), this), "Command1");
    m_browser = new FolderBrowser(m_desktop, this);
    connect(m_addButton, &QPushButton::clicked, this, &AnimatorPage::addChosenFile);
    connect(m_browser, &FolderBrowser::filesActivated, this, &AnimatorPage::addFiles);
    buildEditFrame();
    buildInfoFrame();
    buildCommands();
    arrangeLayout();
    setTabOrder();
    liftLengthLimits(this);
    addEditing();
    addLivePreview();
    // Publish... stands last, after the preview.
    new PublishCommand(m_document, m_desktop, findChild<LivePreview*>()->button(),
                       [this] { return m_browser->currentFolder(); }, this);
}

AnimatorPage::~AnimatorPage() = default;

void AnimatorPage::buildImageList()
{
    // The five columns of the image list, over the one document.
    m_rowSelection = new RowSelectionModel(&m_document, this);
    static const char* const columnNames[AnimationModel::ColumnCount] = {"List1", "List3", "List4",
                                                                         "List5", "List6"};
    for (int c = 0; c < AnimationModel::ColumnCount; ++c) {
        auto* view = named(new ImageColumnView(this), columnNames[c]);
        view->setModel(&m_document);
        view->setModelColumn(c);
        view->setSelectionModel(m_rowSelection);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // One scroll bar, at the right of the last column, moves all five.
        if (c != AnimationModel::SoundColumn)
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setMinimumWidth(20);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &AnimatorPage::scrollColumnsTo);
        connect(view, &QListView::doubleClicked, this, &AnimatorPage::openImageProperties);
        addRowKeys(view);
        m_columns[c] = view;
    }
    connect(&m_document, &AnimationModel::selectionChanged, this, &AnimatorPage::rowSelected);
}

// The keys users expect in a list, beside the design's buttons: Delete,
// Ctrl+X, Ctrl+C and Ctrl+V act as the picture buttons, and Enter on a row
// opens its properties as a double-click does. They are read from the key
// presses the column itself receives, so that they never reach past it.
void AnimatorPage::addRowKeys(QListView* view)
{
    view->installEventFilter(this);
}

bool AnimatorPage::eventFilter(QObject* watched, QEvent* event)
{
    if (settingBoxEvent(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress ||
        std::find(std::begin(m_columns), std::end(m_columns), watched) == std::end(m_columns))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Cut))
        cutRow();
    else if (key->matches(QKeySequence::Copy))
        copyRow();
    else if (key->matches(QKeySequence::Paste))
        pasteRow();
    else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        deleteRow();
    else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
             (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        openImageProperties();
    else
        return QWidget::eventFilter(watched, event);
    return true;
}

void AnimatorPage::buildEditFrame()
{
    // "Edit Image List".
    auto* editFrame = named(new QGroupBox(QStringLiteral("Edit Image List"), this), "Frame1");
    m_editFrame = editFrame;
    // The buttons carry the program's own pictures, drawn at the size and
    // pixel density they are shown at and in the palette's colours. Asking
    // the desktop's icon theme instead would load the theme's index and its
    // icon plugins before the window can first be painted. The pictures and
    // their buttons grow with the font from 16 and 24 pixels.
    const int pictureSide = qRound(16 * fontGrowth(editFrame));
    const auto pictureButton = [editFrame, pictureSide](const char* name, EditPicture picture,
                                                        const QString& tip) {
        auto* button = named(new QToolButton(editFrame), name);
        button->setIcon(drawnIcon(picture, button));
        button->setIconSize(QSize(pictureSide, pictureSide));
        button->setFixedSize(pictureSide + 8, pictureSide + 8);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_cutButton = pictureButton("SSCommand1", EditPicture::Cut, QStringLiteral("Cut"));
    m_copyButton = pictureButton("SSCommand2", EditPicture::Copy, QStringLiteral("Copy"));
    m_pasteButton = pictureButton("SSCommand3", EditPicture::Paste, QStringLiteral("Paste"));
    m_deleteButton = pictureButton("SSCommand4", EditPicture::Delete, QStringLiteral("Delete"));
    m_deselectButton = named(new QPushButton(QStringLiteral("&Deselect"), editFrame), "Command3");
    m_clearButton = named(new QPushButton(QStringLiteral("C&lear All"), editFrame), "Command7");
    m_setPropsButton =
        named(new QPushButton(QStringLiteral("Set &Properties"), editFrame), "SetPropsButton");
    QFont bold = m_setPropsButton->font();
    bold.setBold(true);
    m_setPropsButton->setFont(bold);
    m_setPropsButton->setEnabled(false);

    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(3);
    for (QToolButton* button : {m_cutButton, m_copyButton, m_pasteButton, m_deleteButton})
        pictures->addWidget(button);
    pictures->addStretch();
    auto* editLayout = new QGridLayout(editFrame);
    editLayout->setContentsMargins(6, 2, 6, 6);
    editLayout->setSpacing(4);
    editLayout->addLayout(pictures, 0, 0, 1, 2);
    editLayout->addWidget(m_deselectButton, 1, 0);
    editLayout->addWidget(m_clearButton, 1, 1);
    editLayout->addWidget(m_setPropsButton, 2, 0, 1, 2);

    connect(m_cutButton, &QToolButton::clicked, this, &AnimatorPage::cutRow);
    connect(m_copyButton, &QToolButton::clicked, this, &AnimatorPage::copyRow);
    connect(m_pasteButton, &QToolButton::clicked, this, &AnimatorPage::pasteRow);
    connect(m_deleteButton, &QToolButton::clicked, this, &AnimatorPage::deleteRow);
    connect(m_deselectButton, &QPushButton::clicked, this, [this] { m_document.deselect(); });
    connect(m_clearButton, &QPushButton::clicked, this, &AnimatorPage::clearRows);
    connect(m_setPropsButton, &QPushButton::clicked, this, &AnimatorPage::openImageProperties);
}

void AnimatorPage::buildInfoFrame()
{
    // "Animation info".
    auto* infoFrame = named(new QGroupBox(QStringLiteral("Animation info"), this), "Frame2");
    m_infoFrame = infoFrame;
    m_frameDir = named(new QLineEdit(infoFrame), "Text1");
    m_soundDir = named(new QLineEdit(infoFrame), "Text14");
    m_loop = named(new QComboBox(infoFrame), "Combo3");
    makeFreeTextCombo(m_loop);
    m_loop->setMinimumContentsLength(8);
    m_loop->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_width = named(new QLineEdit(infoFrame), "Text20");
    m_height = named(new QLineEdit(infoFrame), "Text21");
    for (QLineEdit* box : {m_width, m_height})
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 12);

    auto* infoLayout = new QGridLayout(infoFrame);
    infoLayout->setContentsMargins(6, 2, 6, 6);
    infoLayout->setHorizontalSpacing(4);
    infoLayout->setVerticalSpacing(3);
    infoLayout->addWidget(
        heading(QStringLiteral("Directory where images will reside:"), infoFrame, m_frameDir), 0, 0,
        1, 2);
    infoLayout->addWidget(m_frameDir, 0, 2, 1, 3);
    infoLayout->addWidget(
        heading(QStringLiteral("Directory where sounds will reside:"), infoFrame, m_soundDir), 1, 0,
        1, 2);
    infoLayout->addWidget(m_soundDir, 1, 2, 1, 3);
    infoLayout->addWidget(heading(QStringLiteral("Loop the animation:"), infoFrame, m_loop), 2, 0);
    infoLayout->addWidget(m_loop, 2, 1, 1, 2);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(4);
    sizes->addWidget(heading(QStringLiteral("Applet Width:"), infoFrame, m_width));
    sizes->addWidget(m_width);
    sizes->addSpacing(8);
    sizes->addWidget(heading(QStringLiteral("Applet Height:"), infoFrame, m_height));
    sizes->addWidget(m_height);
    sizes->addStretch();
    infoLayout->addLayout(sizes, 3, 0, 1, 5);
    infoLayout->setColumnStretch(4, 1);

    connect(m_frameDir, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_history->setSetting(AnimationHistory::Setting::FrameDir, text);
    });
    connect(m_soundDir, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_history->setSetting(AnimationHistory::Setting::SoundDir, text);
    });
    connect(m_width, &QLineEdit::textChanged, this, &AnimatorPage::widthEdited);
    connect(m_height, &QLineEdit::textChanged, this, &AnimatorPage::heightEdited);
    connect(&m_document, &AnimationModel::settingsChanged, this, &AnimatorPage::showSettings);
}

void AnimatorPage::buildCommands()
{
    // The four commands.
    m_loadButton = named(new QPushButton(QStringLiteral("Load Animation"), this), "Command4");
    m_newButton = named(new QPushButton(QStringLiteral("&New Animation"), this), "Command17");
    m_saveButton = named(new QPushButton(QStringLiteral("&Save Animation"), this), "Command8");
    m_exitButton = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    m_webPageButton = named(new QPushButton(QStringLiteral("HTML&5..."), this), "WebPageButton");
    m_webPageButton->setToolTip(QStringLiteral("The animation as an HTML5 web page fragment"));
    // The window's keys for the same commands (Save Animation's key saves
    // the file alone).
    m_loadButton->setToolTip(QStringLiteral("Load an animation file (Ctrl+O)"));
    m_newButton->setToolTip(QStringLiteral("Start a new animation (Ctrl+N)"));
    m_saveButton->setToolTip(QStringLiteral(
        "Copy the applet HTML and save the animation (Ctrl+S saves the file alone)"));
    m_exitButton->setToolTip(QStringLiteral("Exit the program (Ctrl+Q)"));
    connect(m_webPageButton, &QPushButton::clicked, this, &AnimatorPage::showWebPage);
    connect(m_saveButton, &QPushButton::clicked, this, &AnimatorPage::saveAnimation);
    connect(m_loadButton, &QPushButton::clicked, this, &AnimatorPage::loadAnimation);
    connect(m_newButton, &QPushButton::clicked, this, &AnimatorPage::newAnimation);
    // Exit closes the main window, which asks about unsaved changes first.
    connect(m_exitButton, &QPushButton::clicked, this, [this] { window()->close(); });
}

void AnimatorPage::arrangeLayout()
{
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(2);
    columns->setVerticalSpacing(1);
    // The names take most of the list's room; a pause or a transition code
    // is short.
    static const int columnStretch[AnimationModel::ColumnCount] = {46, 11, 17, 13, 13};
    for (int c = 0; c < AnimationModel::ColumnCount; ++c) {
        columns->addWidget(
            heading(m_document.headerData(c, Qt::Horizontal).toString(), this, m_columns[c]), 0, c);
        columns->addWidget(m_columns[c], 1, c);
        columns->setColumnStretch(c, columnStretch[c]);
    }

    // The Add button stands above the file list.
    auto* browser = new QVBoxLayout;
    browser->setSpacing(1);
    browser->addWidget(m_addButton);
    browser->addWidget(m_browser, 1);

    auto* commands = new QVBoxLayout;
    commands->setSpacing(4);
    commands->addStretch();
    for (QPushButton* button :
         {m_loadButton, m_newButton, m_saveButton, m_exitButton, m_webPageButton})
        commands->addWidget(button);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // The file list takes two fifths of the browser's share, so the two
    // sides share the width about evenly: in a window of 1280 pixels both
    // the file list and the image list's names are some 250 pixels wide.
    top->addLayout(columns, 47);
    top->addLayout(browser, 53);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(m_editFrame);
    bottom->addWidget(m_infoFrame, 1);
    bottom->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
}

void AnimatorPage::setTabOrder()
{
    const QList<QWidget*> order = {
        m_browser->driveList(),
        m_browser->folderTree(),
        m_browser->fileList(),
        m_addButton,
        m_columns[0],
        m_columns[1],
        m_columns[2],
        m_columns[3],
        m_columns[4],
        m_cutButton,
        m_copyButton,
        m_pasteButton,
        m_deleteButton,
        m_deselectButton,
        m_clearButton,
        m_setPropsButton,
        m_frameDir,
        m_soundDir,
        m_loop,
        m_width,
        m_height,
        m_loadButton,
        m_newButton,
        m_saveButton,
        m_exitButton,
        m_webPageButton,
    };
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void AnimatorPage::startUp()
{
    m_browser->startUp();

    m_loop->addItems(loopChoices());
    m_loop->setEditText(m_document.settings().loop);
    connect(m_loop, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_history->setSetting(AnimationHistory::Setting::Loop, text);
    });

    m_browser->driveList()->setFocus();
}

void AnimatorPage::setDriveOpener(DriveOpener opener)
{
    m_browser->setDriveOpener(std::move(opener));
}

void AnimatorPage::addChosenFile()
{
    // With no file chosen, Add adds a row with an empty name.
    const QStringList names = m_browser->chosenFileNames();
    addFiles(names.isEmpty() ? QStringList{QString()} : names);
}

void AnimatorPage::addFiles(const QStringList& names)
{
    const QString folder = m_browser->currentFolder();
    for (const QString& name : names) {
        if (!name.isEmpty())
            m_pickedFrom.insert(name, folder);
    }
    m_history->add(names);
}

void AnimatorPage::rowSelected(int row)
{
    m_rowSelection->show(row);
    if (row < 0)
        return;
    m_setPropsButton->setEnabled(true);
    for (int c = 0; c < AnimationModel::ColumnCount; ++c)
        m_columns[c]->scrollTo(m_document.index(row, c));
}

void AnimatorPage::scrollColumnsTo(int value)
{
    if (m_scrollingColumns)
        return;
    m_scrollingColumns = true;
    for (QListView* view : m_columns)
        view->verticalScrollBar()->setValue(value);
    m_scrollingColumns = false;
}

void AnimatorPage::openImageProperties()
{
    const int row = m_document.selection();
    if (row < 0)
        return;
    const ImageEntry before = m_document.animation().images().at(row);
    ImgProps dlg(m_document, row, m_desktop, this);
    if (!before.frame.isEmpty())
        dlg.showPicture(
            QDir(previewFolders().previewImageFolders.value(row)).filePath(before.frame));
    dlg.exec();
    // One OK is one step back.
    m_history->recordProperties(row, before);
}

void AnimatorPage::cutRow()
{
    // A row that could not be pasted back (a field loaded from a file that
    // no paste takes) stays where it is.
    const int selected = m_document.selection();
    if (selected != Animation::NoSelection &&
        !fitsRow(m_document.animation().images().at(selected))) {
        m_desktop.beep();
        return;
    }
    if (const std::optional<ImageEntry> row = m_history->cut())
        putOnClipboard(*row);
}

void AnimatorPage::copyRow()
{
    const int row = m_document.selection();
    if (row != Animation::NoSelection)
        putOnClipboard(m_document.animation().images().at(row));
}

void AnimatorPage::putOnClipboard(const ImageEntry& row)
{
    m_desktop.setClipboardTextAndData(row.frame, kImageRowsMimeType, encodeImageRows({row}));
}

void AnimatorPage::pasteRow()
{
    const QString text = m_desktop.clipboardText();
    // The row data counts only beside the text it was put there with: a
    // clipboard whose text another program has changed pastes that text.
    const QByteArray data = m_desktop.clipboardData(kImageRowsMimeType);
    if (!data.isEmpty()) {
        RowsRefusal refusal = RowsRefusal::NotRows;
        const std::optional<QVector<ImageEntry>> rows = decodeImageRows(data, &refusal);
        if (rows && rows->size() == 1 && rows->constFirst().frame == text) {
            m_history->paste(rows->constFirst());
            return;
        }
        if (!rows && refusal == RowsRefusal::DoesNotFit) {
            m_desktop.beep();
            return;
        }
    }
    if (!fitsRowField(text)) {
        m_desktop.beep();
        return;
    }
    m_history->paste(text);
}

void AnimatorPage::deleteRow()
{
    m_history->removeSelected();
}

void AnimatorPage::clearRows()
{
    m_history->clearImages();
}

void AnimatorPage::widthEdited(const QString& text)
{
    m_history->setSetting(AnimationHistory::Setting::Width, text);
    warnUnlessPositive(text, QStringLiteral("Width"));
}

void AnimatorPage::heightEdited(const QString& text)
{
    m_history->setSetting(AnimationHistory::Setting::Height, text);
    warnUnlessPositive(text, QStringLiteral("Height"));
}

void AnimatorPage::warnUnlessPositive(const QString& text, const QString& what)
{
    if (!text.isEmpty() && numericValue(text) <= 0)
        m_desktop.message(this, QStringLiteral("Enter a positive number for Applet %1.").arg(what));
}

void AnimatorPage::showSettings()
{
    // Only boxes whose text differs are set: setting a box runs its checks,
    // and setting the box being typed in would move its cursor.
    const AnimationSettings& s = m_document.settings();
    const auto show = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };
    show(m_width, s.width);
    show(m_height, s.height);
    show(m_frameDir, s.frameDir);
    show(m_soundDir, s.soundDir);
    if (m_loop->currentText() != s.loop)
        m_loop->setEditText(s.loop);
}

bool AnimatorPage::readyForHtml(const QString& problem)
{
    if (problem.isEmpty())
        return true;
    m_desktop.message(this, problem);
    return false;
}

void AnimatorPage::saveAnimation()
{
    if (!readyForHtml(animationOutputProblem(m_document.animation())))
        return;
    m_desktop.setClipboardText(makeAnimationSnippet(m_document.animation()));
    m_desktop.message(this, QStringLiteral("A copy of the applet HTML code has been copied to the "
                                           "Windows Clipboard.   Paste it into any HTML "
                                           "document."));
    saveRecord(kSaveFilter);
}

void AnimatorPage::showWebPage()
{
    if (!readyForHtml(animationWebProblem(m_document.animation())))
        return;
    const Animation& animation = m_document.animation();
    // The page is named after the animation's file: holiday.kva gives the
    // page "holiday", offered as holiday.html beside it.
    const QString file = m_document.filePath();
    const QString title = animationPageTitle(file);
    WebPageDialog dialog(makeAnimationFragment(animation), title, m_browser->currentFolder(),
                         m_desktop, this);
    if (!file.isEmpty())
        dialog.setSaveName(title + QStringLiteral(".html"), QFileInfo(file).absolutePath());
    dialog.setPreviewFragment(
        [this, &animation] { return makeAnimationFragment(animation, previewFolders()); });
    dialog.exec();
}

// The live preview beside HTML&5...: it plays what "Open in Browser" would,
// follows the image list and the settings, and its image follows the
// selected row and the other way round.
void AnimatorPage::addLivePreview()
{
    auto* preview = new LivePreview(this, m_webPageButton, m_desktop, [this] {
        PreviewContent content =
            animationPreview(m_document.animation(), previewFolders(), m_browser->currentFolder());
        content.title = animationPageTitle(m_document.filePath());
        return content;
    });
    connect(&m_document, &QAbstractItemModel::dataChanged, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::modelReset, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::rowsInserted, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::rowsRemoved, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::rowsMoved, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::layoutChanged, preview, &LivePreview::contentChanged);
    connect(&m_document, &AnimationModel::settingsChanged, preview, &LivePreview::contentChanged);
    connect(&m_document, &AnimationDocument::filePathChanged, preview,
            &LivePreview::contentChanged);
    connect(&m_document, &AnimationModel::selectionChanged, preview, &LivePreview::showFrame);
    connect(preview, &LivePreview::frameShown, &m_document, &AnimationModel::select);
}

// The preview takes each image from where it is on this computer rather than
// from the folder it will reside in on the web server: the folder it was
// picked from in this session, else (for a loaded animation) the image
// folder setting taken from the animation file's folder, else the folder the
// file list shows. Sounds likewise, with the sound folder setting.
AnimationFragmentOptions AnimatorPage::previewFolders() const
{
    const AnimationSettings& settings = m_document.settings();
    const QString filePath = m_document.filePath();
    const auto beside = [&](const QString& setting) {
        if (filePath.isEmpty())
            return m_browser->currentFolder();
        const QDir fileFolder = QFileInfo(filePath).absoluteDir();
        // A folder setting that is a web address or an absolute path says
        // nothing about this computer.
        if (setting.isEmpty() || setting.contains(u':') || QDir::isAbsolutePath(setting))
            return fileFolder.absolutePath();
        return QDir::cleanPath(fileFolder.absoluteFilePath(setting));
    };
    const QString imageFolder = beside(settings.frameDir);
    const QString soundFolder = beside(settings.soundDir);
    AnimationFragmentOptions options;
    for (const ImageEntry& row : m_document.animation().images()) {
        options.previewImageFolders << m_pickedFrom.value(row.frame, imageFolder);
        options.previewSoundFolders << soundFolder;
    }
    return options;
}

void AnimatorPage::loadAnimation()
{
    if (!offerToSave(kSaveBeforeLoading))
        return;
    const KeptState kept(m_desktop.settings());
    Desktop::FileRequest request{QStringLiteral("Load Animation"), kLoadFilter, 1, {}};
    request.directory = kept.animationFolder();
    request.history = kept.recentAnimations();
    const std::optional<QString> path = m_desktop.openFileName(this, request);
    if (path)
        openAnimation(*path);
}

void AnimatorPage::openAnimation(const QString& path)
{
    // The boxes follow the new settings and run their checks, so a stored
    // width or height of 0 or less is reported here.
    QString error;
    RecordRefusal refusal = RecordRefusal::Unreadable;
    if (!m_document.load(path, &error, &refusal)) {
        // The refusals of a file too large or not text say themselves that
        // it was not loaded.
        if (refusal == RecordRefusal::Unreadable || refusal == RecordRefusal::TooManyRows)
            error = QStringLiteral("The animation was not loaded.") + kLineEnd + kLineEnd + error;
        m_desktop.message(this, error);
        return;
    }
    m_history->startOver();
    KeptState(m_desktop.settings()).noteAnimation(path);
}

void AnimatorPage::openDroppedAnimation(const QString& path)
{
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (offerToSave(kSaveBeforeLoading))
                openAnimation(path);
        },
        Qt::QueuedConnection);
}

void AnimatorPage::newAnimation()
{
    if (!offerToSave(QStringLiteral("Do you want to save this animation before starting a new "
                                    "one?")))
        return;
    m_document.newAnimation();
    m_history->startOver();
}

bool AnimatorPage::offerToSave(const QString& question)
{
    if (!m_document.isModified())
        return true;
    switch (m_desktop.ask(this, kWindowCaption, question)) {
    case Desktop::Answer::Yes:
        return saveRecord(kLoadFilter);
    case Desktop::Answer::No:
        return true;
    case Desktop::Answer::Cancel:
        break;
    }
    return false;
}

bool AnimatorPage::saveRecord(const QString& filter)
{
    // The dialog starts on the animation's own file, so that Enter saves
    // over it; an animation with no file starts where the last one was.
    const KeptState kept(m_desktop.settings());
    Desktop::FileRequest request{QStringLiteral("Save Animation"), filter, 1, {}};
    request.initialName = m_document.filePath();
    request.directory = kept.animationFolder();
    request.history = kept.recentAnimations();
    // A name typed without an extension gets the animation's own, so that
    // Load finds the file again.
    request.defaultSuffix = QStringLiteral("kva");
    const std::optional<QString> path = chooseSaveFileName(m_desktop, this, request);
    return path && writeRecord(*path);
}

bool AnimatorPage::writeRecord(const QString& path)
{
    QString error;
    if (!m_document.save(path, &error)) {
        m_desktop.message(this, QStringLiteral("The animation was not saved.") + kLineEnd +
                                    kLineEnd + error);
        return false;
    }
    KeptState(m_desktop.settings()).noteAnimation(path);
    return true;
}

void AnimatorPage::saveToOwnFile()
{
    const QString path = m_document.filePath();
    if (path.isEmpty())
        saveRecord(kSaveFilter);
    else
        writeRecord(path);
}

void AnimatorPage::saveUnderNewName()
{
    saveRecord(kSaveFilter);
}

// The undo history's keys and actions, the image list's context menu, and
// drags and drops on the image list.
void AnimatorPage::addEditing()
{
    addUndoActions();
    addRowMenu();

    m_drops = std::make_unique<ImageListDrops>(m_document, *m_history, m_desktop, this);
    QVector<ImageColumnView*> columns;
    for (QListView* view : m_columns)
        columns << static_cast<ImageColumnView*>(view);
    m_drops->setColumns(columns);
    m_drops->setFileAdded(
        [this](const QString& name, const QString& folder) { m_pickedFrom.insert(name, folder); });
    m_drops->setAnimationDropped([this](const QString& path) { openDroppedAnimation(path); });
    for (ImageColumnView* column : columns)
        column->setRowDragDrop(m_drops.get());

    for (QWidget* box : settingBoxes())
        box->installEventFilter(this);
}

std::array<QWidget*, 6> AnimatorPage::settingBoxes() const
{
    return {m_frameDir, m_soundDir, m_loop, m_loop->lineEdit(), m_width, m_height};
}

void AnimatorPage::addUndoActions()
{
    QUndoStack* stack = m_history->stack();
    m_undoAction = new QAction(QStringLiteral("&Undo"), this);
    m_undoAction->setObjectName(QStringLiteral("UndoAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = new QAction(QStringLiteral("&Redo"), this);
    m_redoAction->setObjectName(QStringLiteral("RedoAction"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undoAction, m_redoAction}) {
        // The keys work anywhere on this page, and only here.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    m_undoAction->setEnabled(stack->canUndo());
    m_redoAction->setEnabled(stack->canRedo());
    connect(stack, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);
    connect(stack, &QUndoStack::undoTextChanged, m_undoAction, [this](const QString& text) {
        m_undoAction->setText(text.isEmpty() ? QStringLiteral("&Undo")
                                             : QStringLiteral("&Undo %1").arg(text));
    });
    connect(stack, &QUndoStack::redoTextChanged, m_redoAction, [this](const QString& text) {
        m_redoAction->setText(text.isEmpty() ? QStringLiteral("&Redo")
                                             : QStringLiteral("&Redo %1").arg(text));
    });
    connect(m_undoAction, &QAction::triggered, m_history, &AnimationHistory::undo);
    connect(m_redoAction, &QAction::triggered, m_history, &AnimationHistory::redo);
}

void AnimatorPage::addRowMenu()
{
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("ImageListMenu"));
    m_rowMenu->addAction(m_undoAction);
    m_rowMenu->addAction(m_redoAction);
    m_rowMenu->addSeparator();
    // The keys are those of the list; the menu only names them.
    const auto item = [this](const char* name, const QString& text, auto slot) {
        QAction* action = m_rowMenu->addAction(text, this, slot);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction* cut = item("CutAction", QStringLiteral("Cu&t\tCtrl+X"), &AnimatorPage::cutRow);
    QAction* copy = item("CopyAction", QStringLiteral("&Copy\tCtrl+C"), &AnimatorPage::copyRow);
    item("PasteAction", QStringLiteral("&Paste\tCtrl+V"), &AnimatorPage::pasteRow);
    QAction* remove =
        item("DeleteAction", QStringLiteral("&Delete\tDel"), &AnimatorPage::deleteRow);
    m_rowMenu->addSeparator();
    QAction* deselect =
        item("DeselectAction", QStringLiteral("D&eselect"), [this] { m_document.deselect(); });
    QAction* clear = item("ClearAction", QStringLiteral("C&lear All"), &AnimatorPage::clearRows);
    m_rowMenu->addSeparator();
    QAction* properties = item("PropertiesAction", QStringLiteral("Set P&roperties..."),
                               &AnimatorPage::openImageProperties);
    connect(m_rowMenu, &QMenu::aboutToShow, this, [=] {
        const bool selected = m_document.selection() != Animation::NoSelection;
        for (QAction* action : {cut, copy, remove, deselect, properties})
            action->setEnabled(selected);
        clear->setEnabled(m_document.rowCount() > 0);
    });
    for (QListView* column : m_columns) {
        column->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(column, &QWidget::customContextMenuRequested, this,
                [this, column](const QPoint& at) { showRowMenu(column, at); });
    }
}

void AnimatorPage::showRowMenu(QListView* column, const QPoint& at)
{
    m_rowMenu->popup(column->viewport()->mapToGlobal(at));
}

bool AnimatorPage::settingBoxEvent(QObject* watched, QEvent* event)
{
    const std::array<QWidget*, 6> boxes = settingBoxes();
    if (std::find(boxes.begin(), boxes.end(), watched) == boxes.end())
        return false;
    if (event->type() == QEvent::FocusOut) {
        m_history->endTyping();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combination = key->keyCombination();
        for (QAction* action : {m_undoAction, m_redoAction}) {
            for (const QKeySequence& shortcut : action->shortcuts()) {
                // Left unaccepted, the key goes on to the page's shortcut.
                if (shortcut.count() == 1 && shortcut[0] == combination)
                    return true;
            }
        }
    }
    return false;
}

} // namespace corvanta
