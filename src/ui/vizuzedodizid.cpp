#include "vizuzedodizid.h"

#include "about.h"
#include "desktop.h"
#include "imagecolumnview.h"
#include "imagefolder.h"
#include "imgprops.h"
#include "lazypage.h"
#include "model/textvalues.h"
#include "recordfile/recordfile.h"
#include "snippets/animationsnippet.h"
#include "typewriterpage.h"
#include "webpage/animationpage.h"
#include "webpagedialog.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMutex>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <optional>

// The icons live in the static UI library; naming their initialiser keeps the
// linker from dropping them. Q_INIT_RESOURCE must stand outside a namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace corvanta {

namespace {

const QString kCaption = QStringLiteral("Halvent Corvanta");
const QString kImagePattern = QStringLiteral("*.jpg;*.gif");
const QString kSaveFilter = QStringLiteral("All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva");
// Load Animation and the saves offered before Load, New and Exit.
const QString kLoadFilter = QStringLiteral("All Files (*.*)|*.*|Vessany Animation (*.kva)|*.kva");

// The tab control's design size, 9615 x 6255 twips.
constexpr int kTabWidth = 641;
constexpr int kTabHeight = 417;

bool isSameOrInside(const QString& path, const QString& folder)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The folder tree of one drive: the drive's top folder as the tree's one top
// item, everything inside it below, and none of the folders beside it.
class DriveFolders : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setDrive(const QString& root)
    {
        m_root = root;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // Every folder lies on the drive "/": no need to build its path.
        if (m_root == QLatin1String("/"))
            return true;
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QString path = files->filePath(files->index(row, 0, parent));
        // The folders above the drive's top stay, so that the tree can hang
        // the drive's top folder under them.
        return isSameOrInside(path, m_root) || isSameOrInside(m_root, path);
    }

    // Only the folder names: the size, type and date columns are left out
    // of the tree's model rather than hidden in its header afterwards, which
    // would lay the tree out again for each of them.
    bool filterAcceptsColumn(int column, const QModelIndex&) const override { return column == 0; }

private:
    QString m_root = QStringLiteral("/");
};

// Icons for the folder tree and the file list that never look into a file.
// The stock provider picks a file's icon by its content type, which means
// opening the file, and the folder tree's model asks for the icon of every
// entry of a folder it reads, on the window's thread. Here a file's icon
// follows its extension, and only the two kinds the file list shows get
// icons of their own. The desktop's icon theme is asked only when the
// desktop names one: searching the bare fallback theme for a folder icon
// that it does not have costs more than anything else the window does
// before it first appears, and ends with the style's own pictures anyway.
// Each icon is made once.
class QuickFileIcons : public QObject, public QFileIconProvider
{
public:
    using QObject::QObject;

    QIcon icon(IconType type) const override
    {
        QMutexLocker lock(&m_mutex);
        return typeIcon(type);
    }

    QIcon icon(const QFileInfo& info) const override
    {
        QMutexLocker lock(&m_mutex);
        if (info.isRoot())
            return typeIcon(Drive);
        if (info.isDir())
            return typeIcon(Folder);
        const QString suffix = info.suffix();
        if (suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
            return cached(m_jpeg, [this] { return imageIcon(QStringLiteral("image-jpeg")); });
        if (suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
            return cached(m_gif, [this] { return imageIcon(QStringLiteral("image-gif")); });
        return typeIcon(File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File")
                                : suffix.toUpper() + QStringLiteral(" File");
    }

private:
    template <typename Make> static QIcon cached(std::optional<QIcon>& slot, Make make)
    {
        if (!slot)
            slot = make();
        return *slot;
    }

    static bool desktopHasIconTheme()
    {
        const QString theme = QIcon::themeName();
        return !theme.isEmpty() && theme != QLatin1String("hicolor");
    }

    // The style's pictures for a folder, a drive and a file, which it shows
    // when no theme has an icon for them.
    static QIcon stylePicture(const char* name)
    {
        QIcon picture;
        for (int size : {16, 32}) {
            picture.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(QLatin1String(name))
                                .arg(size),
                            QSize(size, size));
        }
        return picture;
    }

    QIcon typeIcon(IconType type) const
    {
        const auto make = [this, type](const char* picture) {
            QIcon icon = desktopHasIconTheme() ? QIcon() : stylePicture(picture);
            return icon.isNull() ? QFileIconProvider::icon(type) : icon;
        };
        switch (type) {
        case Drive:
            return cached(m_drive, [&] { return make("harddrive"); });
        case Folder:
            return cached(m_folder, [&] { return make("dirclosed"); });
        case File:
            return cached(m_file, [&] { return make("file"); });
        default:
            return QFileIconProvider::icon(type);
        }
    }

    QIcon imageIcon(const QString& name) const
    {
        if (!desktopHasIconTheme())
            return typeIcon(File);
        QIcon themed = QIcon::fromTheme(name, QIcon::fromTheme(QStringLiteral("image-x-generic")));
        return themed.isNull() ? typeIcon(File) : themed;
    }

    mutable QMutex m_mutex;
    mutable std::optional<QIcon> m_drive, m_folder, m_file, m_jpeg, m_gif;
};

QLabel* heading(const QString& text, QWidget* parent, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Keeps a folder tree's current folder in sight while the folders around it
// come in. The folder model adds and sorts a folder's rows after the tree
// has already scrolled to the current item, which pushes that item out of
// sight again; the tree follows it until the user scrolls, clicks or types
// in the tree.
class CurrentFolderFollower : public QObject
{
public:
    explicit CurrentFolderFollower(QTreeView* tree) : QObject(tree), m_tree(tree)
    {
        m_scroll.setSingleShot(true);
        m_scroll.setInterval(0);
        connect(&m_scroll, &QTimer::timeout, this, &CurrentFolderFollower::scroll);
        const auto changed = [this] {
            if (m_following)
                m_scroll.start();
        };
        connect(tree->model(), &QAbstractItemModel::rowsInserted, this, changed);
        connect(tree->model(), &QAbstractItemModel::layoutChanged, this, changed);
        for (QScrollBar* bar : {tree->verticalScrollBar(), tree->horizontalScrollBar()})
            connect(bar, &QScrollBar::actionTriggered, this, [this] { stop(); });
        tree->installEventFilter(this);
        tree->viewport()->installEventFilter(this);
    }

    // Scrolls to the current folder now and again as rows come in.
    void follow()
    {
        m_following = true;
        scroll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            stop();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Up and down only: the tree keeps its left edge, so that the names of
    // the folders above stay readable.
    void scroll()
    {
        m_tree->scrollTo(m_tree->currentIndex());
        m_tree->horizontalScrollBar()->setValue(0);
    }

    void stop()
    {
        m_following = false;
        m_scroll.stop();
    }

    QTreeView* m_tree;
    QTimer m_scroll;
    bool m_following = false;
};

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

VizuZedoDizid::VizuZedoDizid(Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), m_desktop(desktop), m_openDrive(openDriveRoot)
{
    initIconResources();
    setObjectName(QStringLiteral("VizuZedoDizid"));
    setWindowTitle(kCaption);
    QIcon bulb;
    bulb.addFile(QStringLiteral(":/icons/bulb-16.png"), QSize(16, 16));
    bulb.addFile(QStringLiteral(":/icons/bulb-32.png"), QSize(32, 32));
    setWindowIcon(bulb);

    // The tab control keeps its design size and position whatever the frame
    // does: a larger window shows empty space, a smaller one hides part.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    m_tabs = named(new QTabWidget(client), "pageTabs");
    m_tabs->setGeometry(0, 0, kTabWidth, kTabHeight);
    m_tabs->setUsesScrollButtons(false);

    m_tabs->addTab(buildAnimatorPage(), QStringLiteral("&Animator"));
    // The other pages are made when they are first shown.
    m_tabs->addTab(new LazyPage([](QWidget* parent) {
                       return buildNoticePage(QStringLiteral("DynamicButtonPage"), parent);
                   }),
                   QStringLiteral("&Dynamic Button"));
    m_tabs->addTab(new LazyPage([](QWidget* parent) {
                       return buildNoticePage(QStringLiteral("SwirlyTextPage"), parent);
                   }),
                   QStringLiteral("S&wirly Text"));
    m_tabs->addTab(new LazyPage([this](QWidget* parent) {
                       auto* page = new TypewriterPage(m_typewriter, m_desktop, parent);
                       page->setObjectName(QStringLiteral("TypewriterPage"));
                       page->clearHelpOnHover(m_tabs);
                       page->clearHelpOnHover(m_tabs->tabBar());
                       return page;
                   }),
                   QStringLiteral("&Typewriter Text"));
    m_tabs->setCurrentIndex(0);

    buildMenu();
    setAnimatorTabOrder();
    resize(kTabWidth, kTabHeight + menuBar()->sizeHint().height());
    startUp();
}

VizuZedoDizid::~VizuZedoDizid() = default;

void VizuZedoDizid::setDriveOpener(DriveOpener opener)
{
    m_openDrive = std::move(opener);
}

QWidget* VizuZedoDizid::buildNoticePage(const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* notice = new QLabel(QStringLiteral("This is included in an upcoming update!!"), page);
    notice->setObjectName(name + QStringLiteral("Notice"));
    // A sans-serif stand-in where Arial is not installed, found without a
    // search through every installed family.
    QFont font(QStringLiteral("Arial"), 18);
    font.setStyleHint(QFont::SansSerif);
    notice->setFont(font);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    notice->setPalette(palette);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(notice);
    return page;
}

QWidget* VizuZedoDizid::buildAnimatorPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AnimatorPage"));

    // The five columns of the image list.
    m_rowSelection = new RowSelectionModel(&m_animation, this);
    static const char* const columnNames[AnimationModel::ColumnCount] = {"List1", "List3", "List4",
                                                                         "List5", "List6"};
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(2);
    columns->setVerticalSpacing(1);
    static const int columnStretch[AnimationModel::ColumnCount] = {30, 12, 20, 17, 17};
    for (int c = 0; c < AnimationModel::ColumnCount; ++c) {
        auto* view = named(new ImageColumnView(page), columnNames[c]);
        view->setModel(&m_animation);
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
                &VizuZedoDizid::scrollColumnsTo);
        connect(view, &QListView::doubleClicked, this, &VizuZedoDizid::openImageProperties);
        m_columns[c] = view;
        columns->addWidget(
            heading(m_animation.headerData(c, Qt::Horizontal).toString(), page, view), 0, c);
        columns->addWidget(view, 1, c);
        columns->setColumnStretch(c, columnStretch[c]);
    }
    connect(&m_animation, &AnimationModel::selectionChanged, this, &VizuZedoDizid::rowSelected);

    // Drive list, folder tree and file list.
    m_addButton =
        named(new QPushButton(QStringLiteral("<---  &Add to Image List"), page), "Command1");
    m_files = named(new QListView(page), "File1");
    // The folder is read and sorted away from the window's thread: a folder
    // of thousands of files shows its first ones at once and never makes
    // the window wait.
    m_fileModel = new ImageFolderModel(kImagePattern.split(QLatin1Char(';')), this);
    m_files->setModel(m_fileModel);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->setUniformItemSizes(true);
    m_files->setMinimumWidth(20);

    m_folders = named(new QTreeView(page), "Dir1");
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_folderModel->setReadOnly(true);
    // Made after the two models, so that it outlives them.
    auto* icons = new QuickFileIcons(this);
    m_fileModel->setIconProvider(icons);
    m_folderModel->setIconProvider(icons);
    auto* driveFolders = new DriveFolders(this);
    driveFolders->setSourceModel(m_folderModel);
    m_folders->setModel(driveFolders);
    m_folders->setHeaderHidden(true);
    m_folders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_folders->setSelectionMode(QAbstractItemView::SingleSelection);
    m_folders->setIndentation(12);
    m_folders->setMinimumWidth(20);

    m_drives = named(new QComboBox(page), "Drive1");
    m_drives->setMinimumContentsLength(6);
    m_drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* browser = new QGridLayout;
    browser->setHorizontalSpacing(4);
    browser->setVerticalSpacing(1);
    browser->addWidget(m_addButton, 0, 0, 1, 2);
    browser->addWidget(heading(QStringLiteral("GIF or JPEG Files:"), page, m_files), 1, 0);
    browser->addWidget(heading(QStringLiteral("Directories:"), page, m_folders), 1, 1);
    browser->addWidget(m_files, 2, 0, 2, 1);
    browser->addWidget(m_folders, 2, 1);
    browser->addWidget(m_drives, 3, 1);
    browser->setColumnStretch(0, 1);
    browser->setColumnStretch(1, 1);
    browser->setRowStretch(2, 1);
    browser->setRowMinimumHeight(0, 0);

    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &VizuZedoDizid::folderChosen);
    // The folders load in the background; the tree keeps the shown folder in
    // sight while those around it come in.
    m_followFolder = new CurrentFolderFollower(m_folders);
    connect(m_addButton, &QPushButton::clicked, this, &VizuZedoDizid::addChosenFile);
    connect(m_files, &QListView::doubleClicked, this, &VizuZedoDizid::addFile);

    // "Edit Image List".
    auto* editFrame = named(new QGroupBox(QStringLiteral("Edit Image List"), page), "Frame1");
    // The buttons carry the program's own pictures. Asking the desktop's icon
    // theme first would load the theme's index and its icon plugins before
    // the window can first be painted.
    const auto pictureButton = [editFrame](const char* name, const QString& picture,
                                           const QString& tip) {
        auto* button = named(new QToolButton(editFrame), name);
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(24, 24);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_cutButton =
        pictureButton("SSCommand1", QStringLiteral(":/icons/edit-cut.png"), QStringLiteral("Cut"));
    m_copyButton = pictureButton("SSCommand2", QStringLiteral(":/icons/edit-copy.png"),
                                 QStringLiteral("Copy"));
    m_pasteButton = pictureButton("SSCommand3", QStringLiteral(":/icons/edit-paste.png"),
                                  QStringLiteral("Paste"));
    m_deleteButton = pictureButton("SSCommand4", QStringLiteral(":/icons/edit-delete.png"),
                                   QStringLiteral("Delete"));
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

    connect(m_cutButton, &QToolButton::clicked, this, &VizuZedoDizid::cutRow);
    connect(m_copyButton, &QToolButton::clicked, this, &VizuZedoDizid::copyRow);
    connect(m_pasteButton, &QToolButton::clicked, this, &VizuZedoDizid::pasteRow);
    connect(m_deleteButton, &QToolButton::clicked, this, [this] { m_animation.removeSelected(); });
    connect(m_deselectButton, &QPushButton::clicked, this, [this] { m_animation.deselect(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { m_animation.clearImages(); });
    connect(m_setPropsButton, &QPushButton::clicked, this, &VizuZedoDizid::openImageProperties);

    // "Animation info".
    auto* infoFrame = named(new QGroupBox(QStringLiteral("Animation info"), page), "Frame2");
    m_frameDir = named(new QLineEdit(infoFrame), "Text1");
    m_soundDir = named(new QLineEdit(infoFrame), "Text14");
    m_loop = named(new QComboBox(infoFrame), "Combo3");
    m_loop->setEditable(true);
    m_loop->setInsertPolicy(QComboBox::NoInsert);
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

    connect(m_frameDir, &QLineEdit::textChanged, &m_animation, &AnimationModel::setFrameDir);
    connect(m_soundDir, &QLineEdit::textChanged, &m_animation, &AnimationModel::setSoundDir);
    connect(m_width, &QLineEdit::textChanged, this, &VizuZedoDizid::widthEdited);
    connect(m_height, &QLineEdit::textChanged, this, &VizuZedoDizid::heightEdited);
    connect(&m_animation, &AnimationModel::settingsChanged, this, &VizuZedoDizid::showSettings);

    // The four commands.
    m_loadButton = named(new QPushButton(QStringLiteral("Load Animation"), page), "Command4");
    m_newButton = named(new QPushButton(QStringLiteral("&New Animation"), page), "Command17");
    m_saveButton = named(new QPushButton(QStringLiteral("&Save Animation"), page), "Command8");
    m_exitButton = named(new QPushButton(QStringLiteral("E&xit"), page), "Command2");
    m_webPageButton = named(new QPushButton(QStringLiteral("HTML&5..."), page), "WebPageButton");
    m_webPageButton->setToolTip(QStringLiteral("The animation as an HTML5 web page fragment"));
    auto* commands = new QVBoxLayout;
    commands->setSpacing(4);
    commands->addStretch();
    for (QPushButton* button :
         {m_loadButton, m_newButton, m_saveButton, m_exitButton, m_webPageButton})
        commands->addWidget(button);
    connect(m_webPageButton, &QPushButton::clicked, this, &VizuZedoDizid::showWebPage);
    connect(m_saveButton, &QPushButton::clicked, this, &VizuZedoDizid::saveAnimation);
    connect(m_loadButton, &QPushButton::clicked, this, &VizuZedoDizid::loadAnimation);
    connect(m_newButton, &QPushButton::clicked, this, &VizuZedoDizid::newAnimation);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addLayout(columns, 62);
    top->addLayout(browser, 38);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(editFrame);
    bottom->addWidget(infoFrame, 1);
    bottom->addLayout(commands);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    return page;
}

void VizuZedoDizid::buildMenu()
{
    QAction* about = menuBar()->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &VizuZedoDizid::showAbout);
    QAction* help = menuBar()->addAction(QStringLiteral("&Help..."));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, &VizuZedoDizid::sendHelpKey);
}

void VizuZedoDizid::setAnimatorTabOrder()
{
    const QList<QWidget*> order = {
        m_drives,         m_folders,     m_files,        m_addButton,      m_columns[0],
        m_columns[1],     m_columns[2],  m_columns[3],   m_columns[4],     m_cutButton,
        m_copyButton,     m_pasteButton, m_deleteButton, m_deselectButton, m_clearButton,
        m_setPropsButton, m_frameDir,    m_soundDir,     m_loop,           m_width,
        m_height,         m_loadButton,  m_newButton,    m_saveButton,     m_exitButton,
        m_webPageButton,
    };
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void VizuZedoDizid::startUp()
{
    centreOnScreen(this);

    const QStringList roots = mountedDrives();
    for (const QString& root : roots)
        m_drives->addItem(root, root);
    QString own = driveOf(QCoreApplication::applicationDirPath(), roots);
    if (own.isEmpty())
        own = roots.constFirst();
    // The drive shows the folder the program was started in when that lies
    // on it, as a drive's current folder.
    const QString current = QDir::currentPath();
    if (driveOf(current, roots) == own)
        m_driveFolders.insert(own, current);
    const int ownIndex = m_drives->findData(own);
    m_drives->setCurrentIndex(ownIndex);
    driveChosen(ownIndex);
    connect(m_drives, &QComboBox::currentIndexChanged, this, &VizuZedoDizid::driveChosen);

    m_loop->addItems(loopChoices());
    m_loop->setEditText(m_animation.settings().loop);
    connect(m_loop, &QComboBox::editTextChanged, &m_animation, &AnimationModel::setLoop);

    m_drives->setFocus();
}

void VizuZedoDizid::driveChosen(int index)
{
    const QString root = m_drives->itemData(index).toString();
    if (root.isEmpty())
        return;
    const DriveError error = m_openDrive(root);
    if (error != DriveError::None) {
        // The list goes on showing the chosen drive; the tree keeps the
        // folder it had.
        m_desktop.beep();
        m_desktop.message(this, driveErrorText(error));
        return;
    }
    showDrive(root);
}

void VizuZedoDizid::showDrive(const QString& root)
{
    m_shownDrive = root;
    auto* driveFolders = static_cast<DriveFolders*>(m_folders->model());
    m_folderModel->setRootPath(root);
    driveFolders->setDrive(root);
    const QModelIndex top = driveFolders->mapFromSource(m_folderModel->index(root));
    m_folders->setRootIndex(top.parent());
    m_folders->expand(top);

    QString folder = m_driveFolders.value(root, root);
    if (!QFileInfo(folder).isDir())
        folder = root;
    const QModelIndex shown = driveFolders->mapFromSource(m_folderModel->index(folder));
    // The file list follows below, whether or not the tree's current item
    // changes.
    m_showingDrive = true;
    m_folders->setCurrentIndex(shown);
    m_showingDrive = false;
    m_followFolder->follow();
    showFolder(folder);
}

void VizuZedoDizid::folderChosen(const QModelIndex& index)
{
    if (!index.isValid() || m_showingDrive)
        return;
    const auto* driveFolders = static_cast<QSortFilterProxyModel*>(m_folders->model());
    showFolder(m_folderModel->filePath(driveFolders->mapToSource(index)));
}

void VizuZedoDizid::showFolder(const QString& path)
{
    m_driveFolders.insert(m_shownDrive, path);
    m_files->selectionModel()->clear();
    m_files->setRootIndex(m_fileModel->setRootPath(path));
}

void VizuZedoDizid::addChosenFile()
{
    const QModelIndex current = m_files->currentIndex();
    const bool chosen = current.isValid() && current.parent() == m_files->rootIndex() &&
                        m_files->selectionModel()->isSelected(current);
    m_animation.add(chosen ? m_fileModel->fileName(current) : QString());
}

void VizuZedoDizid::addFile(const QModelIndex& index)
{
    m_animation.add(m_fileModel->fileName(index));
}

void VizuZedoDizid::rowSelected(int row)
{
    m_rowSelection->show(row);
    if (row < 0)
        return;
    m_setPropsButton->setEnabled(true);
    for (int c = 0; c < AnimationModel::ColumnCount; ++c)
        m_columns[c]->scrollTo(m_animation.index(row, c));
}

void VizuZedoDizid::scrollColumnsTo(int value)
{
    if (m_scrollingColumns)
        return;
    m_scrollingColumns = true;
    for (QListView* view : m_columns)
        view->verticalScrollBar()->setValue(value);
    m_scrollingColumns = false;
}

void VizuZedoDizid::openImageProperties()
{
    const int row = m_animation.selection();
    if (row < 0)
        return;
    ImgProps dlg(m_animation, row, m_desktop, this);
    dlg.exec();
}

void VizuZedoDizid::cutRow()
{
    if (const std::optional<QString> frame = m_animation.cutSelected())
        m_desktop.setClipboardText(*frame);
}

void VizuZedoDizid::copyRow()
{
    if (const std::optional<QString> frame = m_animation.copySelected())
        m_desktop.setClipboardText(*frame);
}

void VizuZedoDizid::pasteRow()
{
    m_animation.paste(m_desktop.clipboardText());
}

void VizuZedoDizid::widthEdited(const QString& text)
{
    m_animation.setWidth(text);
    checkPositive(text, QStringLiteral("Width"));
}

void VizuZedoDizid::heightEdited(const QString& text)
{
    m_animation.setHeight(text);
    checkPositive(text, QStringLiteral("Height"));
}

void VizuZedoDizid::checkPositive(const QString& text, const QString& what)
{
    if (!text.isEmpty() && numericValue(text) <= 0)
        m_desktop.message(this, QStringLiteral("Enter a positive number for Applet %1.").arg(what));
}

void VizuZedoDizid::showSettings()
{
    // Only boxes whose text differs are set: setting a box runs its checks,
    // and setting the box being typed in would move its cursor.
    const AnimationSettings& s = m_animation.settings();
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

bool VizuZedoDizid::readyForHtml()
{
    const AnimationSettings& s = m_animation.settings();
    if (m_animation.rowCount() == 0) {
        m_desktop.message(this, QStringLiteral("You must enter an image into the Animation Image "
                                               "List."));
        return false;
    }
    if (s.width.isEmpty() || s.height.isEmpty()) {
        m_desktop.message(this, QStringLiteral("Applet width and height properties are required.  "
                                               "Please enter them."));
        return false;
    }
    return true;
}

void VizuZedoDizid::saveAnimation()
{
    if (!readyForHtml())
        return;
    m_desktop.setClipboardText(makeAnimationSnippet(m_animation.animation()));
    m_desktop.message(this, QStringLiteral("A copy of the applet HTML code has been copied to the "
                                           "Windows Clipboard.   Paste it into any HTML "
                                           "document."));
    saveRecord(kSaveFilter);
}

void VizuZedoDizid::showWebPage()
{
    if (!readyForHtml())
        return;
    const Animation& animation = m_animation.animation();
    WebPageDialog dialog(makeAnimationPage(animation), QStringLiteral("Animation"),
                         m_fileModel->rootPath(), m_desktop, this);
    // The preview takes the images from the folder the file list shows,
    // where the user picked them, rather than from the folder they will
    // reside in on the web server.
    Animation preview = animation;
    preview.settings.frameDir.clear();
    dialog.setPreviewFragment(makeAnimationPage(preview));
    dialog.exec();
}

void VizuZedoDizid::loadAnimation()
{
    if (!offerToSave(QStringLiteral("Do you want to save this animation before loading another "
                                    "one?")))
        return;
    const std::optional<QString> path =
        m_desktop.openFileName(this, {QStringLiteral("Load Animation"), kLoadFilter, 1, {}});
    if (!path)
        return;
    QString error;
    std::optional<AnimationRecord> record = readAnimationRecord(*path, &error);
    if (!record) {
        m_desktop.message(this, QStringLiteral("The animation was not loaded.") + kLineEnd +
                                    kLineEnd + error);
        return;
    }
    // The boxes follow the new settings and run their checks, so a stored
    // width or height of 0 or less is reported here.
    m_animation.replaceAll(record->settings, std::move(record->rows));
    m_animation.setModified(false);
}

void VizuZedoDizid::newAnimation()
{
    if (!offerToSave(QStringLiteral("Do you want to save this animation before starting a new "
                                    "one?")))
        return;
    m_animation.reset();
    m_animation.setModified(false);
}

void VizuZedoDizid::closeEvent(QCloseEvent* event)
{
    if (offerToSave(QStringLiteral("Do you want to save this animation before exiting?")))
        event->accept();
    else
        event->ignore();
}

// Asks whether to save unsaved changes first. True when the caller may go on:
// nothing was unsaved, the user said No, or the save succeeded.
bool VizuZedoDizid::offerToSave(const QString& question)
{
    if (!m_animation.isModified())
        return true;
    switch (m_desktop.ask(this, windowTitle(), question)) {
    case Desktop::Answer::Yes:
        return saveRecord(kLoadFilter);
    case Desktop::Answer::No:
        return true;
    case Desktop::Answer::Cancel:
        break;
    }
    return false;
}

// Asks for a path and writes the record there. False when the user cancelled
// or the write failed (which is reported); the changes then stay unsaved.
bool VizuZedoDizid::saveRecord(const QString& filter)
{
    const std::optional<QString> path =
        m_desktop.saveFileName(this, {QStringLiteral("Save Animation"), filter, 1, {}});
    if (!path)
        return false;
    QString error;
    if (!writeAnimationRecord(*path, m_animation.animation(), &error)) {
        m_desktop.message(this, QStringLiteral("The animation was not saved.") + kLineEnd +
                                    kLineEnd + error);
        return false;
    }
    m_animation.setModified(false);
    return true;
}

void VizuZedoDizid::showAbout()
{
    About about(this);
    about.exec();
}

void VizuZedoDizid::sendHelpKey()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

} // namespace corvanta
