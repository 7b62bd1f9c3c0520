#include "about.h"

#include "windowplacement.h"

#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace corvanta {

About::About(QWidget* parent)
    : KeylessDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Corvanta"));
    // No icon of its own: a transparent one keeps the application's bulb out
    // of the title bar.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));

    auto* product = new QLabel(QStringLiteral("Corvanta"), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    product->setFont(big);
    product->setAlignment(Qt::AlignCenter);

    auto* edition = new QLabel(QStringLiteral("Applet HTML for web authors\nVersion 1.0"), this);
    edition->setObjectName(QStringLiteral("lblVersion"));
    edition->setAlignment(Qt::AlignCenter);

    auto* maker = new QLabel(QStringLiteral("Made by the Corvanta developers\n"
                                            "12 Lantern Row\n"
                                            "Brightwater BW1 4LX\n\n"
                                            "http://www.example.com/corvanta/"),
                             this);
    maker->setObjectName(QStringLiteral("lblMaker"));
    maker->setAlignment(Qt::AlignCenter);
    maker->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    ok->setDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 20, 16, 14);
    layout->addWidget(product, 0, 0, 1, 2);
    layout->addWidget(edition, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->addWidget(maker, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    layout->addWidget(ok, 5, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 1);

    // 5985 x 5100 twips at the default font, grown with the font and to
    // what the texts need.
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
