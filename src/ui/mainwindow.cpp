#include "mainwindow.h"

#include "about.h"
#include "animatorpage.h"
#include "desktop.h"
#include "keptstate.h"
#include "lazypage.h"
#include "typewriterpage.h"
#include "widgethelpers.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The icons live in the static UI library; naming their initialiser keeps the
// linker from dropping them. Q_INIT_RESOURCE must stand outside a namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace corvanta {

namespace {

// The tab control's design size, 9615 x 6255 twips.
constexpr int kTabWidth = 641;
constexpr int kTabHeight = 417;

} // namespace

VizuZedoDizid::VizuZedoDizid(Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), m_desktop(desktop)
{
    initIconResources();
    setObjectName(QStringLiteral("VizuZedoDizid"));
    showCaption();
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

    KeptState(m_desktop.settings()).restoreTypewriter(m_typewriter);
    connect(&m_animation, &AnimationDocument::filePathChanged, this, &VizuZedoDizid::showCaption);
    connect(&m_animation, &AnimationModel::modifiedChanged, this, &VizuZedoDizid::showCaption);
    m_animator = new AnimatorPage(m_animation, m_desktop);
    m_tabs->addTab(m_animator, QStringLiteral("&Animator"));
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
    resize(kTabWidth, kTabHeight + menuBar()->sizeHint().height());
    centreOnScreen(this);
    m_animator->startUp();
}

VizuZedoDizid::~VizuZedoDizid() = default;

void VizuZedoDizid::setDriveOpener(DriveOpener opener)
{
    m_animator->setDriveOpener(std::move(opener));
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

void VizuZedoDizid::buildMenu()
{
    QAction* about = menuBar()->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &VizuZedoDizid::showAbout);
    QAction* help = menuBar()->addAction(QStringLiteral("&Help..."));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, &VizuZedoDizid::sendHelpKey);
}

void VizuZedoDizid::openAnimation(const QString& path)
{
    m_animator->openAnimation(path);
}

void VizuZedoDizid::closeEvent(QCloseEvent* event)
{
    if (!m_animator->offerToSave(
            QStringLiteral("Do you want to save this animation before exiting?"))) {
        event->ignore();
        return;
    }
    // Nothing on the Typewriter page goes into a file, so its fields are
    // kept for the next run instead of being lost.
    KeptState(m_desktop.settings()).storeTypewriter(m_typewriter);
    event->accept();
}

void VizuZedoDizid::showCaption()
{
    // With no file the caption is the program's own; with a file, its name
    // and the platform's mark while there are unsaved changes.
    const QString path = m_animation.filePath();
    if (path.isEmpty())
        setWindowTitle(kWindowCaption);
    else
        setWindowTitle(QFileInfo(path).fileName() + QStringLiteral("[*] - ") + kWindowCaption);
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
