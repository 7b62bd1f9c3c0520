// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/mainwindow.h"

#include "animator/animatorpage.h"
#include "animator/imagelistdrops.h"
#include "desktop/desktop.h"
#include "desktop/keptstate.h"
#include "dialogs/about.h"
#include "help/helpkey.h"
#include "typewriter/typewriterpage.h"
#include "widgets/lazypage.h"
#include "widgets/readablemarks.h"
#include "widgets/widgethelpers.h"
#include "widgets/windowplacement.h"
#include "window/animationfiles.h"
#include "window/noticepage.h"
#include "window/recoverykeeper.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

// The icons live in the static UI library; naming their initialiser keeps the
// linker from dropping them. Q_INIT_RESOURCE must stand outside a namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace corvanta {

/* TRANSLATOR corvanta::VizuZedoDizid

   The main window: its menus, its title and the messages of the file actions it starts.
*/

namespace {

// The tab control's size at the default font, 641 x 417 pixels: the least
// room the pages' controls are laid out for, so that none of them is cut.
constexpr QSize kBaseTabSize(641, 417);

} // namespace

VizuZedoDizid::VizuZedoDizid(Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), m_desktop(desktop)
{
    // Before any control is made, so that each is drawn by it from the
    // start.
    useReadableMarks();
    initIconResources();
    setObjectName(QStringLiteral("VizuZedoDizid"));
    showCaption();
    QIcon bulb;
    bulb.addFile(QStringLiteral(":/icons/bulb-16.png"), QSize(16, 16));
    bulb.addFile(QStringLiteral(":/icons/bulb-32.png"), QSize(32, 32));
    setWindowIcon(bulb);

    // The tab control fills the window and follows its frame; the pages
    // give any room beyond their least to their lists and text box.
    m_tabs = named(new QTabWidget(this), "pageTabs");
    m_tabs->setUsesScrollButtons(false);
    setCentralWidget(m_tabs);
    setAcceptDrops(true);

    if (QSettings* store = m_desktop.settings())
        m_typewriter.restoreFrom(*store);
    connect(&m_animation, &AnimationDocument::filePathChanged, this, &VizuZedoDizid::showCaption);
    connect(&m_animation, &AnimationDocument::modifiedChanged, this, &VizuZedoDizid::showCaption);
    m_files = new AnimationFiles(m_animation, m_desktop, this);
    m_animator = new AnimatorPage(m_animation, m_desktop);
    connect(m_animator, &AnimatorPage::loadRequested, m_files, &AnimationFiles::loadAnimation);
    connect(m_files, &AnimationFiles::animationOpened, m_animator,
            &AnimatorPage::offerToFindMissingPictures);
    connect(m_animator, &AnimatorPage::newRequested, m_files, &AnimationFiles::newAnimation);
    connect(m_animator, &AnimatorPage::saveUnderNewNameRequested, m_files,
            &AnimationFiles::saveUnderNewName);
    connect(m_animator, &AnimatorPage::animationDropped, m_files,
            &AnimationFiles::openDroppedAnimation);
    m_tabs->addTab(m_animator, tr("&Animator"));
    // The other pages are made when they are first shown.
    m_tabs->addTab(new LazyPage([](QWidget* parent) {
                       return noticePage(QStringLiteral("DynamicButtonPage"), parent);
                   }),
                   tr("&Dynamic Button"));
    m_tabs->addTab(new LazyPage([](QWidget* parent) {
                       return noticePage(QStringLiteral("SwirlyTextPage"), parent);
                   }),
                   tr("S&wirly Text"));
    m_tabs->addTab(new LazyPage([this](QWidget* parent) {
                       auto* page = new TypewriterPage(m_typewriter, m_desktop, parent);
                       page->setObjectName(QStringLiteral("TypewriterPage"));
                       page->clearHelpOnHover(m_tabs);
                       page->clearHelpOnHover(m_tabs->tabBar());
                       return page;
                   }),
                   tr("&Typewriter Text"));
    m_tabs->setCurrentIndex(0);

    buildMenu();
    addFileKeys();
    // F1, and Help..., which sends F1 to this window, open the manual.
    new HelpKey(this);
    keepLeastSize();
    restoreSize();
    centreOnScreen(this);
    // Only now: placing a window ends its maximised state.
    if (KeptState(m_desktop.settings()).windowMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    m_animator->startUp();
}

void VizuZedoDizid::showFolders()
{
    m_animator->showFolders();
}

// The pages hold the animation and the typewriter settings, which are
// members of this window; they go first, so that none of them outlives what
// it shows.
VizuZedoDizid::~VizuZedoDizid()
{
    // The recovery watches the documents and the window: it goes first.
    delete m_recovery;
    m_recovery = nullptr;
    delete centralWidget();
}

void VizuZedoDizid::setDriveOpener(DriveOpener opener)
{
    m_animator->setDriveOpener(std::move(opener));
}

void VizuZedoDizid::keepLeastSize()
{
    // The least size is the pages' base size at the default font, grown
    // with the font, and at least what the pages' own layouts need; it gives way to
    // the screen where the screen is smaller, but never below the pages'
    // needs.
    QLayout* frame = layout();
    const QSize needed = frame->totalMinimumSize();
    QSize least = grownWithFont(kBaseTabSize, this);
    least.rheight() += menuBar()->sizeHint().height();
    least = least.expandedTo(needed);
    const QSize room = roomOnScreen(this);
    if (room.isValid())
        least = least.boundedTo(room).expandedTo(needed);
    setMinimumSize(least);
}

void VizuZedoDizid::restoreSize()
{
    const KeptState kept(m_desktop.settings());
    QSize size = kept.windowSize();
    if (!size.isValid())
        size = minimumSize();
    const QSize room = roomOnScreen(this);
    if (room.isValid())
        size = size.boundedTo(room);
    resize(size.expandedTo(minimumSize()));
}

bool VizuZedoDizid::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // The folders are read once the first frame has been drawn: a timer of
    // no delay runs after the paint has reached the screen.
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &VizuZedoDizid::showFolders);
    }
    // A page made when it is first shown may need more room than the window
    // was given for the others; the window then grows rather than cut it.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const QSize needed = layout()->totalMinimumSize();
        if (needed.width() > minimumWidth() || needed.height() > minimumHeight())
            setMinimumSize(minimumSize().expandedTo(needed));
    }
    return handled;
}

void VizuZedoDizid::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        keepLeastSize();
}

void VizuZedoDizid::buildMenu()
{
    QAction* about = menuBar()->addAction(tr("&About..."));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &VizuZedoDizid::showAbout);
    QAction* help = menuBar()->addAction(tr("&Help..."));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, &VizuZedoDizid::sendHelpKey);
}

void VizuZedoDizid::addFileKeys()
{
    // The menu bar keeps its two commands, so the keys are actions of the
    // window itself; the command buttons' tips name them. Keys a text box
    // uses itself are not among them, so typing never loses them.
    const auto fileKey = [this](const char* name, const QString& text, const QKeySequence& keys,
                                auto run) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, run);
    };
    // Load and New change what the Animator page shows, so they show it
    // first, and their questions and dialogs come with the animation in
    // view. Saving and leaving stay on the page in use.
    fileKey("SaveKey", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
            [this] { m_files->saveToOwnFile(); });
    fileKey("SaveAsKey", tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            [this] { m_files->saveUnderNewName(); });
    fileKey("LoadKey", tr("&Load Animation..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        m_tabs->setCurrentWidget(m_animator);
        m_files->loadAnimation();
    });
    fileKey("NewKey", tr("&New Animation"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        m_tabs->setCurrentWidget(m_animator);
        m_files->newAnimation();
    });
    // Exit closes the window, which asks about unsaved changes first.
    fileKey("ExitKey", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

void VizuZedoDizid::openAnimation(const QString& path)
{
    m_files->openAnimation(path);
}

void VizuZedoDizid::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedAnimationFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void VizuZedoDizid::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedAnimationFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void VizuZedoDizid::dropEvent(QDropEvent* event)
{
    const QString path = droppedAnimationFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    m_tabs->setCurrentWidget(m_animator);
    m_files->openDroppedAnimation(path);
}

void VizuZedoDizid::closeEvent(QCloseEvent* event)
{
    if (!m_files->mayLeave()) {
        event->ignore();
        return;
    }
    // Nothing on the Typewriter page goes into a file, so its fields are
    // kept for the next run instead of being lost.
    if (QSettings* store = m_desktop.settings())
        m_typewriter.keepIn(*store);
    KeptState(m_desktop.settings())
        .storeWindow(isMaximized() || isFullScreen() ? normalGeometry().size() : size(),
                     isMaximized());
    // Saved, or left unsaved by the user's own answer: nothing to recover.
    if (m_recovery)
        m_recovery->closing();
    event->accept();
}

bool VizuZedoDizid::keepRecovery(const QString& root)
{
    if (m_recovery)
        return false;
    // First, so that what is brought back is kept again as unsaved work;
    // its own folder is locked, so it is never offered.
    m_recovery = new RecoveryKeeper(m_animation, m_typewriter, this, root);
    return offerRecoveries(m_animation, m_typewriter, m_desktop, this, root);
}

void VizuZedoDizid::keepRecoveryForNextStart()
{
    if (m_recovery)
        m_recovery->keepForNextStart();
}

void VizuZedoDizid::showCaption()
{
    // With no file the caption is the program's own; with a file, its name.
    // Both show the platform's mark while there are unsaved changes.
    const QString path = m_animation.filePath();
    if (path.isEmpty())
        setWindowTitle(kWindowCaption + QStringLiteral("[*]"));
    else
        //: %1 is the animation file's name, %2 the program's caption; [*] stands where the
        //: platform shows that there are unsaved changes.
        setWindowTitle(tr("%1[*] - %2").arg(QFileInfo(path).fileName(), kWindowCaption));
    setWindowModified(m_animation.isModified());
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
