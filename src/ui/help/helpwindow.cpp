// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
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

    m_manualView = new QTextBrowser(this);
    m_manualView->setObjectName(QStringLiteral("HelpText"));
    m_manualView->setOpenExternalLinks(true);

    auto* back = button(tr("&Back"), "HelpBack", this);
    auto* forward = button(tr("&Forward"), "HelpForward", this);
    auto* contents = button(tr("&Contents"), "HelpContents", this);
    back->setEnabled(false);
    forward->setEnabled(false);

    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("HelpSearch"));
    m_searchEdit->setPlaceholderText(tr("Word or phrase"));
    m_searchEdit->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(tr("F&ind:"), this);
    findLabel->setBuddy(m_searchEdit);
    m_previousButton = button(tr("&Previous"), "HelpFindPrevious", this);
    m_nextButton = button(tr("&Next"), "HelpFindNext", this);
    m_foundLabel = new QLabel(this);
    m_foundLabel->setObjectName(QStringLiteral("HelpFindStatus"));
    // Room for its longest text, so the row does not move as it changes.
    m_foundLabel->setMinimumWidth(m_foundLabel->fontMetrics().horizontalAdvance(tr("Not found.")));

    // The way through the manual above, the search below it, each row with
    // room for its texts at any font.
    auto* moves = new QHBoxLayout;
    moves->addWidget(back);
    moves->addWidget(forward);
    moves->addWidget(contents);
    moves->addStretch(1);
    auto* search = new QHBoxLayout;
    search->addWidget(findLabel);
    search->addWidget(m_searchEdit, 1);
    search->addWidget(m_previousButton);
    search->addWidget(m_nextButton);
    search->addWidget(m_foundLabel);
    m_searchEdit->setMinimumWidth(
        m_searchEdit->fontMetrics().horizontalAdvance(m_searchEdit->placeholderText()) + 40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(moves);
    layout->addLayout(search);
    layout->addWidget(m_manualView, 1);

    connect(back, &QPushButton::clicked, m_manualView, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_manualView, &QTextBrowser::forward);
    connect(m_manualView, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_manualView, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(contents, &QPushButton::clicked, this,
            [this] { showTopic(QStringLiteral("contents")); });
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(m_searchEdit, &QLineEdit::textChanged, m_foundLabel, &QLabel::clear);
    connect(m_nextButton, &QPushButton::clicked, this, [this] { find(false); });
    connect(m_previousButton, &QPushButton::clicked, this, [this] { find(true); });
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Find, [this] {
        m_searchEdit->setFocus(Qt::ShortcutFocusReason);
        m_searchEdit->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { find(false); });
    shortcut(QKeySequence::FindPrevious, [this] { find(true); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });

    m_manualView->setSource(manualUrl());
    resize(grownWithFont(QSize(640, 600), this));
    m_searchEdit->setFocus();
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
    if (m_manualView->source() != manualUrl())
        m_manualView->setSource(manualUrl());
    // The search goes on from the part shown.
    QTextCursor cursor(m_manualView->document());
    cursor.setPosition(std::max(0, anchorPosition(m_manualView->document(), topic)));
    m_manualView->setTextCursor(cursor);
    show();
    if (topic.isEmpty())
        m_manualView->verticalScrollBar()->setValue(0);
    else
        m_manualView->scrollToAnchor(topic);
    raise();
    activateWindow();
}

void HelpWindow::find(bool backwards)
{
    const QString text = m_searchEdit->text();
    if (text.isEmpty()) {
        m_foundLabel->clear();
        return;
    }
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (!m_manualView->find(text, flags)) {
        // Once more from the other end.
        const QTextCursor from = m_manualView->textCursor();
        QTextCursor cursor = from;
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_manualView->setTextCursor(cursor);
        if (!m_manualView->find(text, flags)) {
            m_manualView->setTextCursor(from);
            m_foundLabel->setText(tr("Not found."));
            return;
        }
    }
    m_foundLabel->clear();
}

} // namespace corvanta
