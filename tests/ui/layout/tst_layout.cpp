// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Every page and dialog laid out at the system fonts users have (9, 11 and
// 13 points) and, per run of this program, at the scale factor in
// QT_SCALE_FACTOR: no caption may need more room than it got, and no control
// may stand outside its parent. The main window is checked at its least size,
// where room is tightest, and at a large size, where the room must go to the
// lists and the text box.

#include "dialogs/about.h"
#include "dialogs/imgprops.h"
#include "dialogs/webpagedialog.h"
#include "document/animationdocument.h"
#include "model/animationmodel.h"
#include "model/transitions.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "widgets/windowplacement.h"
#include "window/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <cmath>
#include <memory>

using namespace corvanta;
using corvanta::test::ScriptedDesktop;

namespace {

QString describe(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty()) {
        if (auto* label = qobject_cast<const QLabel*>(widget))
            name = u'"' + label->text().left(40) + u'"';
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            name = u'"' + button->text() + u'"';
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            name = u'"' + box->title() + u'"';
    }
    return QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()), name);
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The room a label's text needs: its text drawn in its font, plus the
// label's margin on each side.
void checkLabel(const QLabel* label, QStringList& faults)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        // A wrapped text needs the height its lines take at the width given.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            faults << QStringLiteral("%1 needs %2 px of height, has %3")
                          .arg(describe(label))
                          .arg(needed)
                          .arg(label->height());
        return;
    }
    const QSize text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
    if (text.width() > room.width() || text.height() > room.height())
        faults << QStringLiteral("%1 needs %2 for its text, has %3")
                      .arg(describe(label), sizeText(text), sizeText(room.size()));
}

// A push button's text with its icon, in the style's bevel and margins.
QSize pushButtonNeeds(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    QSize contents = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull())
        contents.rwidth() += button->iconSize().width() + 4;
    contents.setHeight(
        std::max(contents.height(), button->icon().isNull() ? 0 : button->iconSize().height()));
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, button);
}

void checkButton(const QAbstractButton* button, QStringList& faults)
{
    QSize needed;
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        needed = pushButtonNeeds(push);
    } else if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        // The picture buttons: the picture within the button's frame.
        if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull())
            needed = tool->sizeHint();
        else
            needed = tool->iconSize() + QSize(4, 4);
    } else {
        // Check boxes and radio buttons: the indicator, the spacing and the
        // text, as the style measures them.
        needed = button->sizeHint();
    }
    if (needed.width() > button->width() || needed.height() > button->height())
        faults << QStringLiteral("%1 needs %2, has %3")
                      .arg(describe(button), sizeText(needed), sizeText(button->size()));
}

void checkGroupBox(const QGroupBox* box, QStringList& faults)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = box->fontMetrics().size(Qt::TextShowMnemonic, box->title()).width();
    if (label.width() < needed || !box->rect().contains(label))
        faults << QStringLiteral("%1 has its title in %2 wide at %3, needs %4")
                      .arg(describe(box))
                      .arg(label.width())
                      .arg(label.x())
                      .arg(needed);
}

void checkTabBar(const QTabBar* bar, QStringList& faults)
{
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        const int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width();
        if (!bar->rect().contains(tab) || tab.width() < needed)
            faults << QStringLiteral("tab \"%1\" is %2 px at %3 in a bar %4 px wide, needs %5")
                          .arg(bar->tabText(i))
                          .arg(tab.width())
                          .arg(tab.x())
                          .arg(bar->width())
                          .arg(needed);
    }
}

void checkMenuBar(const QMenuBar* bar, QStringList& faults)
{
    for (QAction* action : bar->actions()) {
        if (!bar->rect().contains(bar->actionGeometry(action)))
            faults << QStringLiteral("menu \"%1\" lies outside the menu bar").arg(action->text());
    }
}

// Every visible widget under root: its caption has the room it needs, and
// it lies within its parent.
QStringList layoutFaults(QWidget* root)
{
    QStringList faults;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) || (widget->isWindow() && widget != root))
            continue;
        if (widget != root) {
            const QWidget* parent = widget->parentWidget();
            if (!parent->rect().contains(widget->geometry()))
                faults << QStringLiteral("%1 at %2,%3 %4 leaves %5 of %6")
                              .arg(describe(widget))
                              .arg(widget->x())
                              .arg(widget->y())
                              .arg(sizeText(widget->size()), describe(parent),
                                   sizeText(parent->size()));
        }
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label, faults);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            checkButton(button, faults);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            checkGroupBox(box, faults);
        else if (auto* bar = qobject_cast<QTabBar*>(widget))
            checkTabBar(bar, faults);
        else if (auto* menu = qobject_cast<QMenuBar*>(widget))
            checkMenuBar(menu, faults);
    }
    return faults;
}

// Lays out everything under a shown window as it is before its first paint.
void settle(QWidget* window)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    if (window->layout())
        window->layout()->activate();
}

// The contrast ratio of two colours as the web's accessibility guidelines
// measure it, from 1 (same) to 21 (black on white).
qreal contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](qreal v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of a picture's opaque pixels to a background.
qreal inkContrast(const QImage& picture, const QColor& background)
{
    qreal best = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() > 200)
                best = std::max(best, contrast(pixel, background));
        }
    }
    return best;
}

QPalette darkColours()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// The colours a dark GTK theme (Adwaita-dark through Qt's gtk3 platform
// theme) gives the program: boxes darker than the window behind them.
QPalette adwaitaDarkColours()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Button, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Light, QColor(0x4b, 0x4b, 0x4b));
    dark.setColor(QPalette::Midlight, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Dark, QColor(0x21, 0x21, 0x21));
    dark.setColor(QPalette::Shadow, QColor(0x19, 0x19, 0x19));
    dark.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    return dark;
}

// The colour that most pixels of a part of a picture have: the background
// a line or mark is drawn on.
QColor commonColour(const QImage& picture, const QRect& part)
{
    QHash<QRgb, int> counts;
    const QRect inside = part.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return QColor::fromRgb(common);
}

// The strongest contrast of any pixel of a part of a picture to a colour.
qreal strongestContrast(const QImage& picture, const QRect& part, const QColor& background)
{
    qreal best = 1;
    const QRect inside = part.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrast(picture.pixelColor(x, y), background));
    return best;
}

// How well the marks that show a control's shape stand out from what is
// behind them, in a picture of the window: the box of a check box or radio
// button, the arrow of a combo box, and each of the four lines of a frame
// (a group box, a list, a text box). Each finding names the control and the
// weakest contrast of its marks.
QStringList weakMarks(QWidget* window, qreal least)
{
    const qreal ratio = window->devicePixelRatioF();
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto inPicture = [&](const QWidget* widget, const QRect& rect) {
        const QRect mapped(widget->mapTo(window, rect.topLeft()), rect.size());
        return QRectF(QPointF(mapped.topLeft()) * ratio, QSizeF(mapped.size()) * ratio).toRect();
    };
    QStringList weak;
    const auto judge = [&](const QWidget* widget, const QString& mark, qreal found) {
        if (found < least)
            weak << QStringLiteral("%1 %2: %3").arg(describe(widget), mark).arg(found, 0, 'f', 2);
    };
    // A frame's line on each side, against the colour just outside it.
    const auto judgeFrame = [&](const QWidget* widget, const QRect& frame) {
        const QRect r = inPicture(widget, frame);
        const int band = std::max(2, int(std::ceil(2 * ratio)));
        const QColor behind = window->palette().color(QPalette::Window);
        const QRect sides[] = {
            QRect(r.center().x() - 2, r.top(), 5, band),
            QRect(r.center().x() - 2, r.bottom() - band + 1, 5, band),
            QRect(r.left(), r.center().y() - 2, band, 5),
            QRect(r.right() - band + 1, r.center().y() - 2, band, 5),
        };
        const char* const sideNames[] = {"top", "bottom", "left", "right"};
        for (int i = 0; i < 4; ++i)
            judge(widget, QStringLiteral("frame's %1 line").arg(QLatin1String(sideNames[i])),
                  strongestContrast(picture, sides[i], behind));
    };

    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        QStyle* style = widget->style();
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(check);
            const QRect box = inPicture(
                check, style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check));
            judge(check, QStringLiteral("box"),
                  strongestContrast(picture, box, check->palette().color(check->backgroundRole())));
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            const QRect box = inPicture(
                radio, style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio));
            judge(radio, QStringLiteral("circle"),
                  strongestContrast(picture, box, radio->palette().color(radio->backgroundRole())));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const QRect arrow =
                inPicture(combo, style->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo));
            judge(combo, QStringLiteral("arrow"),
                  strongestContrast(picture, arrow, commonColour(picture, arrow)));
            judgeFrame(combo, combo->rect());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.textAlignment = group->alignment();
            if (group->isFlat())
                option.features |= QStyleOptionFrame::Flat;
            judgeFrame(group, style->subControlRect(QStyle::CC_GroupBox, &option,
                                                    QStyle::SC_GroupBoxFrame, group));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->hasFrame() && !qobject_cast<QComboBox*>(edit->parentWidget()))
                judgeFrame(edit, edit->rect());
        } else if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            if (area->frameShape() != QFrame::NoFrame && area->frameWidth() > 0)
                judgeFrame(area, area->rect());
        }
    }
    return weak;
}

// With CORVANTA_LAYOUT_SHOTS naming a folder, each window checked is saved
// there as a picture, to look at.
void keepShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVANTA_LAYOUT_SHOTS");
    if (folder.isEmpty())
        return;
    const QString scale = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
                              ? QStringLiteral("1")
                              : qEnvironmentVariable("QT_SCALE_FACTOR");
    window->grab().save(QStringLiteral("%1/%2-scale%3.png").arg(folder, name, scale));
}

bool scaled()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return !factor.isEmpty() && factor.toDouble() != 1.0;
}

// Brings up every help text of the Typewriter page the way the user does,
// the pointer entering each control in turn and a click on each label,
// and checks the window's layout while each text shows. Gives the texts
// that showed.
QStringList checkHelpTexts(QWidget* window)
{
    QStringList shown;
    auto* page = window->findChild<QWidget*>(QStringLiteral("TypewriterPage"));
    auto* help = window->findChild<QLabel*>(QStringLiteral("Label34"));
    if (!page || !help) {
        QTest::qFail("no Typewriter page with a help line", __FILE__, __LINE__);
        return shown;
    }
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->isVisible() || control == help)
            continue;
        // The pointer enters the control. The Enter event goes to it
        // directly: a scaled window may reach past the screen, where the
        // pointer cannot be moved.
        const QPointF centre = QRectF(control->rect()).center();
        QEnterEvent enter(centre, centre, control->mapToGlobal(centre));
        QCoreApplication::sendEvent(control, &enter);
        if (qobject_cast<QLabel*>(control))
            QTest::mouseClick(control, Qt::LeftButton);
        const QString text = help->text();
        if (text.isEmpty() || shown.contains(text))
            continue;
        shown << text;
        settle(window);
        const QStringList faults = layoutFaults(window);
        if (!faults.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("with the help text \"%1\" at %2:\n")
                                        .arg(text, sizeText(window->size())) +
                                    faults.join(u'\n')),
                         __FILE__, __LINE__);
            return shown;
        }
    }
    return shown;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowPages_data();
    void mainWindowPages();
    void roomGoesToListsAndText_data();
    void roomGoesToListsAndText();
    void namesShowAtUsualSize_data();
    void namesShowAtUsualSize();
    void fitsSmallScreen();
    void keepsItsSize();
    void darkPalette_data();
    void darkPalette();
    void marksStandOut_data();
    void marksStandOut();
    void imageProperties_data();
    void imageProperties();
    void about_data();
    void about();
    void webPageDialog_data();
    void webPageDialog();

private:
    void fontSizes();
    void useFont(int points);
    void openMainWindow(const QSize& size);

    QFont m_startFont;
    std::unique_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<VizuZedoDizid> m_window;
};

void TestLayout::initTestCase()
{
    m_startFont = QApplication::font();
    qInfo("scale factor %s",
          qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData());
}

void TestLayout::init()
{
    m_desktop = std::make_unique<ScriptedDesktop>();
}

void TestLayout::cleanup()
{
    m_window.reset();
    m_desktop.reset();
    QApplication::setFont(m_startFont);
}

void TestLayout::fontSizes()
{
    QTest::addColumn<int>("points");
    for (int points : {9, 11, 13})
        QTest::addRow("%dpt", points) << points;
}

// The system font at the given size, as the desktop sets it before the
// program makes its windows.
void TestLayout::useFont(int points)
{
    QFont font = m_startFont;
    font.setPointSize(points);
    QApplication::setFont(font);
}

void TestLayout::openMainWindow(const QSize& size)
{
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->resize(size.isValid() ? size : m_window->minimumSize());
    settle(m_window.get());
}

void TestLayout::mainWindowPages_data()
{
    fontSizes();
}

void TestLayout::mainWindowPages()
{
    QFETCH(int, points);
    useFont(points);
    openMainWindow(QSize());
    auto* tabs = m_window->findChild<QTabWidget*>();
    QVERIFY(tabs);
    const QSize least = m_window->minimumSize();
    QCOMPARE(m_window->size(), least);
    // Where the screen leaves room for the pages' base size grown with the
    // font, every page fits it; on a smaller screen the least size is what
    // the first page needs, and a page made when first shown may widen the
    // window.
    const bool baseSizeFits = tabs->width() >= grownWithFont(QSize(641, 417), tabs).width() &&
                              tabs->height() >= grownWithFont(QSize(641, 417), tabs).height();
    for (int i = 0; i < tabs->count(); ++i) {
        corvanta::test::showPage(tabs, i);
        settle(m_window.get());
        if (baseSizeFits)
            QCOMPARE(m_window->size(), least);
        if (i == 3) {
            // The help line holds each help text whole; the page explains
            // twelve of its controls.
            const QStringList helpTexts = checkHelpTexts(m_window.get());
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(helpTexts.size(), 12);
        }
        keepShot(m_window.get(), QStringLiteral("page%1-%2pt").arg(i).arg(points));
        const QStringList faults = layoutFaults(m_window.get());
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("page \"%1\" at %2:\n")
                                .arg(tabs->tabText(i), sizeText(m_window->size())) +
                            faults.join(u'\n')));
    }
}

void TestLayout::roomGoesToListsAndText_data()
{
    fontSizes();
}

void TestLayout::roomGoesToListsAndText()
{
    QFETCH(int, points);
    useFont(points);
    openMainWindow(QSize());
    auto* tabs = m_window->findChild<QTabWidget*>();
    QVERIFY(tabs);
    corvanta::test::showPage(tabs, 3);
    settle(m_window.get());
    corvanta::test::showPage(tabs, 0);
    settle(m_window.get());

    const auto widthOf = [this](const char* name) {
        QWidget* widget = m_window->findChild<QWidget*>(QLatin1String(name));
        return widget ? widget->width() : -1;
    };
    const auto heightOf = [this](const char* name) {
        QWidget* widget = m_window->findChild<QWidget*>(QLatin1String(name));
        return widget ? widget->height() : -1;
    };
    const char* const growing[] = {"List1", "List3", "List4", "List5", "List6", "File1", "Dir1"};
    QMap<QString, int> before;
    for (const char* name : growing)
        before[QLatin1String(name)] = widthOf(name);
    const int listHeight = heightOf("List1");
    const int pageWidth = tabs->currentWidget()->width();

    const QSize extra(500, 300);
    m_window->resize(m_window->size() + extra);
    settle(m_window.get());
    QCOMPARE(tabs->currentWidget()->width(), pageWidth + extra.width());

    // The lists take most of the added width and the added height.
    int gained = 0;
    for (const char* name : growing) {
        const int now = widthOf(name);
        QVERIFY2(now > before[QLatin1String(name)], name);
        gained += now - before[QLatin1String(name)];
    }
    QVERIFY2(gained >= extra.width() * 3 / 4, qPrintable(QString::number(gained)));
    QVERIFY(heightOf("List1") >= listHeight + extra.height() * 3 / 4);
    QVERIFY(layoutFaults(m_window.get()).isEmpty());

    corvanta::test::showPage(tabs, 3);
    settle(m_window.get());
    auto* text = m_window->findChild<QPlainTextEdit*>(QStringLiteral("Text16"));
    QVERIFY(text);
    const QSize textSize = text->size();
    m_window->resize(m_window->size() + extra);
    settle(m_window.get());
    QVERIFY2(text->width() >= textSize.width() + extra.width() * 3 / 4,
             qPrintable(sizeText(text->size())));
    QVERIFY2(text->height() >= textSize.height() + extra.height() * 3 / 4,
             qPrintable(sizeText(text->size())));
    const QStringList faults = layoutFaults(m_window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLayout::namesShowAtUsualSize_data()
{
    fontSizes();
}

// In a window of an ordinary desktop size the file list and the image list's
// name column are each wide enough for ordinary file names, not cut short.
void TestLayout::namesShowAtUsualSize()
{
    QFETCH(int, points);
    useFont(points);
    const QSize usual(1280, 960);
    openMainWindow(usual);
    auto* tabs = m_window->findChild<QTabWidget*>();
    QVERIFY(tabs);
    corvanta::test::showPage(tabs, 0);
    settle(m_window.get());
    QCOMPARE(m_window->size(), usual.expandedTo(m_window->minimumSize()));
    QString widths;
    bool wideEnough = true;
    for (const char* name : {"File1", "List1"}) {
        auto* list = m_window->findChild<QListView*>(QLatin1String(name));
        QVERIFY2(list, name);
        widths += QStringLiteral(" %1 %2 px").arg(QLatin1String(name)).arg(list->width());
        wideEnough = wideEnough && list->width() >= 250;
    }
    QVERIFY2(
        wideEnough,
        qPrintable(QStringLiteral("in a window of %1:%2").arg(sizeText(m_window->size()), widths)));
    const QStringList faults = layoutFaults(m_window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLayout::fitsSmallScreen()
{
    // At the default font and scale the window, with a frame around it,
    // fits a screen of 1366 by 768 pixels (less a panel of 40).
    if (scaled())
        QSKIP("a fit in device pixels is checked at scale factor 1");
    useFont(9);
    openMainWindow(QSize());
    const QSize least = m_window->minimumSize();
    QVERIFY2(least.width() + 16 <= 1366 && least.height() + 40 <= 768 - 40,
             qPrintable(sizeText(least)));
    // The pages' base size, 641 x 417 pixels, is the least at the default
    // font.
    auto* tabs = m_window->findChild<QTabWidget*>();
    QVERIFY(tabs->width() >= 641 && tabs->height() >= 417);
}

void TestLayout::keepsItsSize()
{
    if (scaled())
        QSKIP("the screen of the offscreen platform is smaller than the window when scaled");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    m_desktop->store =
        std::make_shared<QSettings>(folder.filePath("kept.ini"), QSettings::IniFormat);
    // Nothing kept: the least size.
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    QCOMPARE(m_window->size(), m_window->minimumSize());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QSize chosen = m_window->minimumSize() + QSize(37, 23);
    m_window->resize(chosen);
    QVERIFY(m_window->close());

    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    QCOMPARE(m_window->size(), chosen);
    QVERIFY(!(m_window->windowState() & Qt::WindowMaximized));

    // Maximised, the window keeps the size it had before, and opens
    // maximised again.
    m_window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->isMaximized());
    QVERIFY(m_window->close());
    m_window = std::make_unique<VizuZedoDizid>(*m_desktop);
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    m_window->showNormal();
    QCOMPARE(m_window->size(), chosen);
}

void TestLayout::darkPalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestLayout::darkPalette()
{
    QFETCH(bool, dark);
    const QPalette startPalette = QApplication::palette();
    if (dark)
        QApplication::setPalette(darkColours());
    openMainWindow(QSize());
    const QPalette palette = m_window->palette();

    // The picture buttons' pictures stand out from the button, enabled.
    for (const char* name : {"SSCommand1", "SSCommand2", "SSCommand3", "SSCommand4"}) {
        auto* button = m_window->findChild<QToolButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        const QImage picture = button->icon().pixmap(QSize(32, 32), 1.0).toImage();
        const qreal ratio = inkContrast(picture, button->palette().color(QPalette::Button));
        QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(name).arg(ratio)));
    }

    // The notices keep their own blue on a light palette and a readable
    // blue on a dark one.
    auto* tabs = m_window->findChild<QTabWidget*>();
    for (int page : {1, 2}) {
        corvanta::test::showPage(tabs, page);
        settle(m_window.get());
        const QList<QLabel*> labels = tabs->widget(page)->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        const QColor colour = labels.constFirst()->palette().color(QPalette::WindowText);
        if (!dark)
            QCOMPARE(colour, QColor(Qt::blue));
        QVERIFY(colour.blue() > colour.red() && colour.blue() > colour.green());
        const qreal ratio = contrast(colour, palette.color(QPalette::Window));
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    }
    m_window.reset();
    QApplication::setPalette(startPalette);
}

void TestLayout::marksStandOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addRow("dark") << darkColours();
    QTest::addRow("Adwaita-dark") << adwaitaDarkColours();
}

// On a dark palette every check box, radio button, combo box arrow and frame
// line of the main window's pages and of Image Properties reaches 3:1
// against what is behind it, so no control reads as missing.
void TestLayout::marksStandOut()
{
    QFETCH(QPalette, palette);
    const QPalette startPalette = QApplication::palette();
    QApplication::setPalette(palette);
    openMainWindow(QSize());
    QStringList weak;
    auto* tabs = m_window->findChild<QTabWidget*>();
    QVERIFY(tabs);
    for (int page = 0; page < tabs->count(); ++page) {
        corvanta::test::showPage(tabs, page);
        settle(m_window.get());
        keepShot(m_window.get(),
                 QStringLiteral("page%1-%2").arg(page).arg(QTest::currentDataTag()));
        weak << weakMarks(m_window.get(), 3.0);
    }

    ImgProps dialog(ImageEntry{QStringLiteral("a.gif"), QStringLiteral("250"),
                               QStringLiteral("slidein(3)"), QString(), QString()},
                    *m_desktop);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    settle(&dialog);
    keepShot(&dialog, QStringLiteral("imageproperties-%1").arg(QTest::currentDataTag()));
    weak << weakMarks(&dialog, 3.0);
    dialog.close();
    m_window.reset();
    QApplication::setPalette(startPalette);
    for (const QString& finding : weak)
        qWarning("%s", qPrintable(finding));
    QVERIFY2(weak.isEmpty(), "marks that do not stand out; see the warnings above");
}

void TestLayout::imageProperties_data()
{
    fontSizes();
}

void TestLayout::imageProperties()
{
    QFETCH(int, points);
    useFont(points);
    ImgProps dialog(ImageEntry{QStringLiteral("a-long-file-name-for-an-image.gif"),
                               QStringLiteral("-5"), QStringLiteral("slidein(3)"),
                               QStringLiteral("http://www.example.com/a/long/address.html"),
                               QStringLiteral("sound.au")},
                    *m_desktop);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    settle(&dialog);
    const QSize size = dialog.size();
    keepShot(&dialog, QStringLiteral("imageproperties-%1pt").arg(points));
    QStringList faults = layoutFaults(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // Every kind brings its own direction caption and description; the
    // dialog keeps its size and each of them fits.
    auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("Combo3"));
    QVERIFY(kind);
    for (const QString& name : transitionKinds()) {
        QVERIFY(corvanta::test::choose(kind, name));
        settle(&dialog);
        QCOMPARE(dialog.size(), size);
        faults = layoutFaults(&dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(name + u'\n' + faults.join(u'\n')));
    }
    // Whatever the pause box holds, the check box's text keeps its room.
    auto* untilClick = dialog.findChild<QCheckBox*>(QStringLiteral("Check1"));
    QVERIFY(untilClick);
    QVERIFY(corvanta::test::click(untilClick));
    settle(&dialog);
    faults = layoutFaults(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLayout::about_data()
{
    fontSizes();
}

void TestLayout::about()
{
    QFETCH(int, points);
    useFont(points);
    About about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    settle(&about);
    // The window's base size, 399 x 340 pixels, is the least at the
    // default font.
    QVERIFY(about.width() >= 399 && about.height() >= 340);
    keepShot(&about, QStringLiteral("about-%1pt").arg(points));
    const QStringList faults = layoutFaults(&about);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLayout::webPageDialog_data()
{
    fontSizes();
}

void TestLayout::webPageDialog()
{
    QFETCH(int, points);
    useFont(points);
    WebPageDialog dialog(QStringLiteral("<div>fragment</div>\r\n"), QStringLiteral("Animation"),
                         QString(), *m_desktop);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    settle(&dialog);
    keepShot(&dialog, QStringLiteral("webpage-%1pt").arg(points));
    QStringList faults = layoutFaults(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // At its least size too.
    dialog.resize(1, 1);
    settle(&dialog);
    faults = layoutFaults(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(sizeText(dialog.size()) + u'\n' + faults.join(u'\n')));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
