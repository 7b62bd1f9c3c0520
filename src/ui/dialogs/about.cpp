// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/about.h"

#include "corvantaversion.h"
#include "widgets/windowplacement.h"

#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The bulb lives in the static UI library's resources; the About window may
// be made before the main window has named them. Q_INIT_RESOURCE must stand
// outside a namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace corvanta {

/* TRANSLATOR corvanta::About

   The About window.
*/

About::About(QWidget* parent)
    : KeylessDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("About Corvanta"));
    // No icon of its own: a transparent one keeps the application's bulb out
    // of the title bar.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    initIconResources();

    // The program's own bulb above its name.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("lblIcon"));
    QPixmap bulb(QStringLiteral(":/icons/bulb-32.png"));
    icon->setPixmap(bulb);
    icon->setAlignment(Qt::AlignCenter);

    auto* product = new QLabel(QStringLiteral("Corvanta"), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    product->setFont(big);
    product->setAlignment(Qt::AlignCenter);

    auto* edition = new QLabel(
        tr("Applet HTML for web authors\nVersion %1").arg(QStringLiteral(CORVANTA_VERSION)), this);
    edition->setObjectName(QStringLiteral("lblVersion"));
    edition->setAlignment(Qt::AlignCenter);

    // The postal address is the same in every language.
    auto* maker = new QLabel(tr("Made by the Corvanta developers") +
                                 QStringLiteral("\n"
                                                "12 Lantern Row\n"
                                                "Brightwater BW1 4LX\n\n"
                                                "https://www.example.com/corvanta/"),
                             this);
    maker->setObjectName(QStringLiteral("lblMaker"));
    maker->setAlignment(Qt::AlignCenter);
    maker->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* licence = new QLabel(tr("Proprietary software: all rights reserved."), this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setAlignment(Qt::AlignCenter);
    licence->setWordWrap(true);

    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    ok->setDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 20, 16, 14);
    layout->addWidget(icon, 0, 0, 1, 2);
    layout->addWidget(product, 1, 0, 1, 2);
    layout->addWidget(edition, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    layout->addWidget(maker, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);
    layout->addWidget(licence, 6, 0, 1, 2);
    layout->addWidget(ok, 7, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 1);

    // 399 x 340 pixels at the default font, which leaves the texts room
    // around them; grown with the font and to what the texts need.
    layout->activate();
    setFixedSize(grownWithFont(QSize(399, 340), this).expandedTo(layout->totalMinimumSize()));

    ok->setFocus();
}

About::~About() = default;

void About::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(this);
    }
}

} // namespace corvanta
