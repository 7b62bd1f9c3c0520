#include "helpwindow.h"

#include "widgets/windowplacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

// The manual lives in the static UI library; naming its initialiser keeps
// the linker from dropping it. Q_INIT_RESOURCE must stand outside a
// namespace.
static void initHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace corvanta {

namespace {

// Where the anchor `name` stands in the document; -1 when it has none.
int anchorPosition(const QTextDocument* document, const QString& name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorNames().contains(name))
                return fragment.position();
        }
    }
    return -1;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false);
    return made;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    initHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Corvanta Help"));

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setOpenExternalLinks(true);

    auto* back = button(tr("&Back"), "HelpBack", this);
    auto* forward = button(tr("&Forward"), "HelpForward", this);
    auto* contents = button(tr("&Contents"), "HelpContents", this);
    back->setEnabled(false);
    forward->setEnabled(false);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(tr("Word or phrase"));
    m_search->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(tr("F&ind:"), this);
    findLabel->setBuddy(m_search);
    m_previous = button(tr("&Previous"), "HelpFindPrevious", this);
    m_next = button(tr("&Next"), "HelpFindNext", this);
    m_found = new QLabel(this);
    m_found->setObjectName(QStringLiteral("HelpFindStatus"));
    // Room for its longest text, so the row does not move as it changes.
    m_found->setMinimumWidth(m_found->fontMetrics().horizontalAdvance(tr("Not found.")));

    // The way through the manual above, the search below it, each row with
    // room for its texts at any font.
    auto* moves = new QHBoxLayout;
    moves->addWidget(back);
    moves->addWidget(forward);
    moves->addWidget(contents);
    moves->addStretch(1);
    auto* search = new QHBoxLayout;
    search->addWidget(findLabel);
    search->addWidget(m_search, 1);
    search->addWidget(m_previous);
    search->addWidget(m_next);
    search->addWidget(m_found);
    m_search->setMinimumWidth(
        m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(moves);
    layout->addLayout(search);
    layout->addWidget(m_text, 1);

    connect(back, &QPushButton::clicked, m_text, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_text, &QTextBrowser::forward);
    connect(m_text, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_text, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(contents, &QPushButton::clicked, this,
            [this] { showTopic(QStringLiteral("contents")); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(m_search, &QLineEdit::textChanged, m_found, &QLabel::clear);
    connect(m_next, &QPushButton::clicked, this, [this] { find(false); });
    connect(m_previous, &QPushButton::clicked, this, [this] { find(true); });
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Find, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { find(false); });
    shortcut(QKeySequence::FindPrevious, [this] { find(true); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });

    m_text->setSource(manualUrl());
    resize(grownWithFont(QSize(640, 600), this));
    m_search->setFocus();
}

HelpWindow::~HelpWindow() = default;

QUrl HelpWindow::manualUrl()
{
    return QUrl(QStringLiteral("qrc:/help/manual.html"));
}

void HelpWindow::placeBeside(const QWidget* window)
{
    // To the right of the window, else to its left, else where it fits.
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QSize most = roomOnScreen(this);
    if (most.isValid())
        resize(size().boundedTo(most));
    const QRect room = screen->availableGeometry();
    const QRect beside = window->frameGeometry();
    const int width = frameGeometry().width();
    int x = beside.right() + 1;
    if (x + width > room.right() + 1)
        x = beside.left() - width;
    if (x < room.left())
        x = room.right() + 1 - width;
    const int y = std::clamp(beside.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - frameGeometry().height()));
    move(std::max(x, room.left()), y);
}

void HelpWindow::showTopic(const QString& topic)
{
    if (m_text->source() != manualUrl())
        m_text->setSource(manualUrl());
    // The search goes on from the part shown.
    QTextCursor cursor(m_text->document());
    cursor.setPosition(std::max(0, anchorPosition(m_text->document(), topic)));
    m_text->setTextCursor(cursor);
    show();
    if (topic.isEmpty())
        m_text->verticalScrollBar()->setValue(0);
    else
        m_text->scrollToAnchor(topic);
    raise();
    activateWindow();
}

void HelpWindow::find(bool backwards)
{
    const QString text = m_search->text();
    if (text.isEmpty()) {
        m_found->clear();
        return;
    }
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (!m_text->find(text, flags)) {
        // Once more from the other end.
        const QTextCursor from = m_text->textCursor();
        QTextCursor cursor = from;
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_text->setTextCursor(cursor);
        if (!m_text->find(text, flags)) {
            m_text->setTextCursor(from);
            m_found->setText(tr("Not found."));
            return;
        }
    }
    m_found->clear();
}

} // namespace corvanta
