// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/folderbrowser.h"

#include "desktop/desktop.h"
#include "desktop/keptstate.h"
#include "folders/imagefolder.h"
#include "folders/quickfileicons.h"
#include "widgets/filenamedelegate.h"
#include "widgets/widgethelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace corvanta {

namespace {

// JPEG files go by both of their usual extensions; letter case does not
// matter ("IMG_0001.JPG").
const QString kImagePattern = QStringLiteral("*.jpg;*.jpeg;*.gif");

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

FolderBrowser::FolderBrowser(Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_desktop(desktop), m_openDrive(openDriveRoot)
{
    // The views come first and their models with the folders, once the
    // window is on the screen (startUp).
    m_fileList = named(new QListView(this), "File1");
    // Several files can be chosen (Shift and Ctrl) and added at once.
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fileList->setUniformItemSizes(true);
    // A name too long for the list keeps the number and the extension of
    // "frame 001.gif" that tell the frames apart; the tooltip shows it
    // whole.
    m_fileList->setItemDelegate(new FileNameDelegate(m_fileList));
    letFilesBeDragged();
    m_fileList->setMinimumWidth(20);

    m_folderTree = named(new QTreeView(this), "Dir1");
    m_folderTree->setHeaderHidden(true);
    m_folderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_folderTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_folderTree->setIndentation(12);
    // Every folder row has the same font and picture, so the tree measures
    // one row instead of each of them whenever folders come in or it lays
    // itself out (a drive can hold thousands of folders).
    m_folderTree->setUniformRowHeights(true);
    m_folderTree->setMinimumWidth(20);

    m_driveList = named(new QComboBox(this), "Drive1");
    m_driveList->setMinimumContentsLength(6);
    m_driveList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);
    layout->addWidget(heading(tr("GIF or JPEG Files:"), this, m_fileList), 0, 0);
    layout->addWidget(heading(tr("Directories:"), this, m_folderTree), 0, 1);
    layout->addWidget(m_fileList, 1, 0, 2, 1);
    layout->addWidget(m_folderTree, 1, 1);
    layout->addWidget(m_driveList, 2, 1);
    // The tree takes more of any extra room than the file list: its names
    // stand indented by their depth.
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(1, 1);

    connect(m_fileList, &QListView::doubleClicked, this, &FolderBrowser::fileDoubleClicked);
    // Enter in the file list adds the chosen file, as a double-click does.
    m_fileList->installEventFilter(this);
}

bool FolderBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fileList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const QStringList names = chosenFileNames();
            if (!names.isEmpty())
                emit filesActivated(names);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FolderBrowser::setDriveOpener(DriveOpener opener)
{
    m_openDrive = std::move(opener);
}

void FolderBrowser::makeModels()
{
    // The folder is read and sorted away from the window's thread: a folder
    // of thousands of files shows its first ones at once and never makes
    // the window wait.
    m_fileModel = new ImageFolderModel(kImagePattern.split(QLatin1Char(';')), this);
    m_fileList->setModel(m_fileModel);
    showThumbnails();

    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_folderModel->setReadOnly(true);
    // Made after the two models, so that it outlives them.
    auto* icons = new QuickFileIcons(this);
    m_fileModel->setIconProvider(icons);
    m_folderModel->setIconProvider(icons);
    auto* driveFolders = new DriveFolders(this);
    driveFolders->setSourceModel(m_folderModel);
    m_folderTree->setModel(driveFolders);
    connect(m_folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderBrowser::folderChosen);
    // The folders load in the background; the tree keeps the shown folder in
    // sight while those around it come in.
    m_followFolder = new CurrentFolderFollower(m_folderTree);
}

void FolderBrowser::startUp()
{
    if (m_fileModel)
        return;
    makeModels();
    const QStringList roots = mountedDrives();
    for (const QString& root : roots)
        m_driveList->addItem(root, root);
    QString own;
    // The folder the file list showed when the program last ended, when it
    // is still there; else the drive of the program's own folder.
    const QString kept = KeptState(m_desktop.settings()).imageFolder();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        own = driveOf(kept, roots);
    if (!own.isEmpty()) {
        m_driveFolders.insert(own, kept);
    } else {
        own = driveOf(QCoreApplication::applicationDirPath(), roots);
        if (own.isEmpty())
            own = roots.constFirst();
        // The drive shows the folder the program was started in when that
        // lies on it, as a drive's current folder.
        const QString current = QDir::currentPath();
        if (driveOf(current, roots) == own)
            m_driveFolders.insert(own, current);
    }
    const int ownIndex = m_driveList->findData(own);
    m_driveList->setCurrentIndex(ownIndex);
    driveChosen(ownIndex);
    connect(m_driveList, &QComboBox::currentIndexChanged, this, &FolderBrowser::driveChosen);
}

QString FolderBrowser::chosenFileName() const
{
    if (!m_fileModel)
        return {};
    const QModelIndex current = m_fileList->currentIndex();
    const bool chosen = current.isValid() && current.parent() == m_fileList->rootIndex() &&
                        m_fileList->selectionModel()->isSelected(current);
    return chosen ? m_fileModel->fileName(current) : QString();
}

// Each file of the list shows a small picture of itself, read away from the
// window's thread, so that pictures can be picked by sight.
void FolderBrowser::showThumbnails()
{
    constexpr int kThumbnailSide = 32;
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int side = qRound(kThumbnailSide * ratio);
    m_fileModel->setThumbnailSize(QSize(side, side));
    m_fileList->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
}

// The chosen files can be dragged to the image list (or out of the program)
// as a file manager's files are.
void FolderBrowser::letFilesBeDragged()
{
    m_fileList->setDragEnabled(true);
    m_fileList->setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList FolderBrowser::chosenFileNames() const
{
    if (!m_fileModel)
        return {};
    QModelIndexList chosen = m_fileList->selectionModel()->selectedIndexes();
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex& index : chosen) {
        if (index.parent() == m_fileList->rootIndex())
            names << m_fileModel->fileName(index);
    }
    return names;
}

void FolderBrowser::fileDoubleClicked(const QModelIndex& index)
{
    // The double-click chose the file it was on, alone or among others.
    QStringList names = chosenFileNames();
    if (names.isEmpty())
        names << m_fileModel->fileName(index);
    emit filesActivated(names);
}

QString FolderBrowser::currentFolder() const
{
    return m_fileModel ? m_fileModel->rootPath() : QString();
}

void FolderBrowser::driveChosen(int index)
{
    const QString root = m_driveList->itemData(index).toString();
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

void FolderBrowser::showDrive(const QString& root)
{
    QString folder = m_driveFolders.value(root, root);
    if (!QFileInfo(folder).isDir())
        folder = root;
    // While the tree changes drives, the folders of the last drive leave it,
    // and with them, often, its current item: the tree then makes a
    // neighbour current on its own. That is no choice of the user's; the
    // file list and the drive's kept folder ignore it, and follow below.
    m_showingDrive = true;
    m_shownDrive = root;
    auto* driveFolders = static_cast<DriveFolders*>(m_folderTree->model());
    m_folderModel->setRootPath(root);
    driveFolders->setDrive(root);
    const QModelIndex top = driveFolders->mapFromSource(m_folderModel->index(root));
    m_folderTree->setRootIndex(top.parent());
    m_folderTree->expand(top);
    m_folderTree->setCurrentIndex(driveFolders->mapFromSource(m_folderModel->index(folder)));
    m_showingDrive = false;
    m_followFolder->follow();
    showFolder(folder);
}

void FolderBrowser::folderChosen(const QModelIndex& index)
{
    if (!index.isValid() || m_showingDrive)
        return;
    const auto* driveFolders = static_cast<QSortFilterProxyModel*>(m_folderTree->model());
    showFolder(m_folderModel->filePath(driveFolders->mapToSource(index)));
}

void FolderBrowser::showFolder(const QString& path)
{
    m_driveFolders.insert(m_shownDrive, path);
    KeptState(m_desktop.settings()).setImageFolder(path);
    m_fileList->selectionModel()->clear();
    m_fileList->setRootIndex(m_fileModel->setRootPath(path));
}

} // namespace corvanta
