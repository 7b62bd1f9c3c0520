// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/noticepage.h"

#include "widgets/drawnicons.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace corvanta {

namespace {

// The notice of the pages still to come, in blue, or in a lighter blue where
// the palette is dark. It keeps that colour in its palette as the palette
// changes, and draws its text in it itself: a style sheet's text colour
// would otherwise win.
class NoticeLabel : public QLabel
{
public:
    explicit NoticeLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
    {
        followPalette();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            followPalette();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(noticeBlue(palette()));
        painter.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
    }

private:
    void followPalette()
    {
        QPalette shown = palette();
        const QColor blue = noticeBlue(shown);
        if (shown.color(QPalette::WindowText) == blue)
            return;
        shown.setColor(QPalette::WindowText, blue);
        setPalette(shown);
    }
};

} // namespace

QWidget* noticePage(const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* notice = new NoticeLabel(
        QCoreApplication::translate("NoticePage", "This is included in an upcoming update!!"),
        page);
    notice->setObjectName(name + QStringLiteral("Notice"));
    // A sans-serif stand-in where Arial is not installed, found without a
    // search through every installed family.
    QFont font(QStringLiteral("Arial"), 18);
    font.setStyleHint(QFont::SansSerif);
    notice->setFont(font);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(notice);
    return page;
}

} // namespace corvanta
