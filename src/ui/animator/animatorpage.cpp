#include "animator/animatorpage.h"

#include "desktop.h"
#include "document/animationdocument.h"
#include "animator/drawnicons.h"
#include "animator/filecommands.h"
#include "folders/folderbrowser.h"
#include "animator/imagecolumnview.h"
#include "animator/imagelistdrops.h"
#include "animator/imagelistediting.h"
#include "animator/rowselectionmodel.h"
#include "animator/publishcommand.h"
#include "dialogs/imgprops.h"
#include "model/outputproblems.h"
#include "model/textvalues.h"
#include "preview/livepreview.h"
#include "snippets/animationsnippet.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "dialogs/webpagedialog.h"
#include "widgethelpers.h"
#include "windowplacement.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <optional>

namespace corvanta {

AnimatorPage::AnimatorPage(AnimationDocument& document, FileCommands& files, Desktop& desktop,
                           QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_files(files),
      m_desktop(desktop),
      m_origins(document, [this] { return m_browser->currentFolder(); })
{
    setObjectName(QStringLiteral("AnimatorPage"));
    m_editing = new ImageListEditing(m_document, m_desktop, this);
    buildImageList();
    m_addButton =
        named(new QPushButton(tr("<---  &Add to Image List"), this), "Command1");
    m_browser = new FolderBrowser(m_desktop, this);
    connect(m_addButton, &QPushButton::clicked, this, &AnimatorPage::addChosenFile);
    connect(m_browser, &FolderBrowser::filesActivated, this, &AnimatorPage::addFiles);
    buildEditFrame();
    buildInfoFrame();
    buildCommands();
    addLivePreview();
    m_publish = new PublishCommand(m_document, m_desktop,
                                   [this] { return m_browser->currentFolder(); }, this);
    arrangeLayout();
    setTabOrder();
    liftLengthLimits(this);
    addEditing();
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
        m_columns[c] = view;
    }
    connect(&m_document, &AnimationModel::selectionChanged, this, &AnimatorPage::rowSelected);
}

void AnimatorPage::buildEditFrame()
{
    // "Edit Image List".
    auto* editFrame = named(new QGroupBox(tr("Edit Image List"), this), "Frame1");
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
    m_cutButton = pictureButton("SSCommand1", EditPicture::Cut, tr("Cut"));
    m_copyButton = pictureButton("SSCommand2", EditPicture::Copy, tr("Copy"));
    m_pasteButton = pictureButton("SSCommand3", EditPicture::Paste, tr("Paste"));
    m_deleteButton = pictureButton("SSCommand4", EditPicture::Delete, tr("Delete"));
    m_deselectButton = named(new QPushButton(tr("&Deselect"), editFrame), "Command3");
    m_clearButton = named(new QPushButton(tr("C&lear All"), editFrame), "Command7");
    m_setPropsButton =
        named(new QPushButton(tr("Set &Properties"), editFrame), "SetPropsButton");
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

    connect(m_cutButton, &QToolButton::clicked, m_editing, &ImageListEditing::cutRow);
    connect(m_copyButton, &QToolButton::clicked, m_editing, &ImageListEditing::copyRow);
    connect(m_pasteButton, &QToolButton::clicked, m_editing, &ImageListEditing::pasteRow);
    connect(m_deleteButton, &QToolButton::clicked, m_editing, &ImageListEditing::deleteRow);
    connect(m_deselectButton, &QPushButton::clicked, m_editing, &ImageListEditing::deselect);
    connect(m_clearButton, &QPushButton::clicked, m_editing, &ImageListEditing::clearRows);
    connect(m_setPropsButton, &QPushButton::clicked, this, &AnimatorPage::openImageProperties);
}

void AnimatorPage::buildInfoFrame()
{
    // "Animation info".
    auto* infoFrame = named(new QGroupBox(tr("Animation info"), this), "Frame2");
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
        heading(tr("Directory where images will reside:"), infoFrame, m_frameDir), 0, 0,
        1, 2);
    infoLayout->addWidget(m_frameDir, 0, 2, 1, 3);
    infoLayout->addWidget(
        heading(tr("Directory where sounds will reside:"), infoFrame, m_soundDir), 1, 0,
        1, 2);
    infoLayout->addWidget(m_soundDir, 1, 2, 1, 3);
    infoLayout->addWidget(heading(tr("Loop the animation:"), infoFrame, m_loop), 2, 0);
    infoLayout->addWidget(m_loop, 2, 1, 1, 2);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(4);
    sizes->addWidget(heading(tr("Applet Width:"), infoFrame, m_width));
    sizes->addWidget(m_width);
    sizes->addSpacing(8);
    sizes->addWidget(heading(tr("Applet Height:"), infoFrame, m_height));
    sizes->addWidget(m_height);
    sizes->addStretch();
    infoLayout->addLayout(sizes, 3, 0, 1, 5);
    infoLayout->setColumnStretch(4, 1);

    connect(m_frameDir, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_editing->setSetting(AnimationModel::Setting::FrameDir, text);
    });
    connect(m_soundDir, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_editing->setSetting(AnimationModel::Setting::SoundDir, text);
    });
    connect(m_width, &QLineEdit::textChanged, this, &AnimatorPage::widthEdited);
    connect(m_height, &QLineEdit::textChanged, this, &AnimatorPage::heightEdited);
    connect(&m_document, &AnimationModel::settingsChanged, this, &AnimatorPage::showSettings);
}

void AnimatorPage::buildCommands()
{
    // The four commands.
    m_loadButton = named(new QPushButton(tr("Load Animation"), this), "Command4");
    m_newButton = named(new QPushButton(tr("&New Animation"), this), "Command17");
    m_saveButton = named(new QPushButton(tr("&Save Animation"), this), "Command8");
    m_exitButton = named(new QPushButton(tr("E&xit"), this), "Command2");
    m_webPageButton = named(new QPushButton(tr("HTML&5..."), this), "WebPageButton");
    m_webPageButton->setToolTip(tr("The animation as an HTML5 web page fragment"));
    // The window's keys for the same commands (Save Animation's key saves
    // the file alone).
    m_loadButton->setToolTip(tr("Load an animation file (Ctrl+O)"));
    m_newButton->setToolTip(tr("Start a new animation (Ctrl+N)"));
    m_saveButton->setToolTip(tr(
        "Copy the applet HTML and save the animation (Ctrl+S saves the file alone)"));
    m_exitButton->setToolTip(tr("Exit the program (Ctrl+Q)"));
    connect(m_webPageButton, &QPushButton::clicked, this, &AnimatorPage::showWebPage);
    connect(m_saveButton, &QPushButton::clicked, this, &AnimatorPage::saveAnimation);
    connect(m_loadButton, &QPushButton::clicked, &m_files, &FileCommands::loadAnimation);
    connect(m_newButton, &QPushButton::clicked, &m_files, &FileCommands::newAnimation);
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
    commands->addWidget(m_preview->button());
    commands->addWidget(m_publish->button());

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
        m_preview->button(),
        m_publish->button(),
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
        m_editing->setSetting(AnimationModel::Setting::Loop, text);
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
    m_origins.picked(names, m_browser->currentFolder());
    m_editing->addFiles(names);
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
    const ImageEntry& entry = m_document.animation().images().at(row);
    ImgProps dlg(entry, m_desktop, this);
    if (!entry.frame.isEmpty())
        dlg.showPicture(
            QDir(previewFolders().previewImageFolders.value(row)).filePath(entry.frame));
    // One OK is one step back.
    if (dlg.exec() == QDialog::Accepted)
        m_editing->setProperties(row, dlg.editedRow());
}

void AnimatorPage::widthEdited(const QString& text)
{
    m_editing->setSetting(AnimationModel::Setting::Width, text);
    warnUnlessPositive(text, tr("Width"));
}

void AnimatorPage::heightEdited(const QString& text)
{
    m_editing->setSetting(AnimationModel::Setting::Height, text);
    warnUnlessPositive(text, tr("Height"));
}

void AnimatorPage::warnUnlessPositive(const QString& text, const QString& what)
{
    if (!text.isEmpty() && numericValue(text) <= 0)
        m_desktop.message(this, tr("Enter a positive number for Applet %1.").arg(what));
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
    m_desktop.message(this, tr("A copy of the applet HTML code has been copied to the "
                                           "Windows Clipboard.   Paste it into any HTML "
                                           "document."));
    m_files.saveUnderNewName();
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

// The live preview, its button below HTML&5...: it plays what "Open in
// Browser" would, follows the image list, the settings and the drive shown
// (pictures picked in no folder are looked for in the file list's folder),
// and its image follows the selected row and the other way round.
void AnimatorPage::addLivePreview()
{
    auto* preview = m_preview = new LivePreview(this, m_desktop, [this] {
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
    connect(m_browser->driveList(), &QComboBox::currentTextChanged, preview,
            &LivePreview::contentChanged);
    connect(&m_document, &AnimationModel::selectionChanged, preview, &LivePreview::showFrame);
    connect(preview, &LivePreview::frameShown, &m_document, &AnimationModel::select);
}

// Where the previews and Image Properties find the pictures and sounds on
// this computer.
AnimationFragmentOptions AnimatorPage::previewFolders() const
{
    return m_origins.previewFolders();
}

void AnimatorPage::addEditing()
{
    QVector<QListView*> views(std::begin(m_columns), std::end(m_columns));
    m_editing->setColumns(views);
    m_editing->setSettingBoxes(
        {m_frameDir, m_soundDir, m_loop, m_loop->lineEdit(), m_width, m_height});
    connect(m_editing, &ImageListEditing::propertiesRequested, this,
            &AnimatorPage::openImageProperties);

    m_drops = std::make_unique<ImageListDrops>(m_document, m_desktop, this);
    QVector<ImageColumnView*> columns;
    for (QListView* view : m_columns)
        columns << static_cast<ImageColumnView*>(view);
    m_drops->setColumns(columns);
    m_drops->setFileAdded(
        [this](const QString& name, const QString& folder) { m_origins.picked({name}, folder); });
    m_drops->setAnimationDropped(
        [this](const QString& path) { m_files.openDroppedAnimation(path); });
    for (ImageColumnView* column : columns)
        column->setRowDragDrop(m_drops.get());
}

} // namespace corvanta
