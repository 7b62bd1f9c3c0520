// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/typewriterdocument.h"
#include "scripteddesktop.h"
#include "snippets/typewritersnippet.h"
#include "typewriter/typewriterpage.h"
#include "uitest.h"
#include "values/values.h"
#include "window/mainwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using corvanta::TypewriterDocument;
using corvanta::TypewriterPage;
using corvanta::TypewriterSettings;
using corvanta::test::ScriptedDesktop;

namespace {

// The messages the page is expected to show, compared word for word against what the scripted
// desktop records.
const QString kPositive = QStringLiteral("This must be a positive value.");
const QString kNoText = QStringLiteral("You must type something in the text box.");
const QString kCut = QStringLiteral(
    "The text box holds at most 10,000 characters; the rest of the text was left out.");
// The most characters the text box holds (a line break counts as one).
constexpr int kLongest = 10'000;
const QString kCopied =
    QStringLiteral("A copy of the applet HTML code has been copied to the Windows Clipboard.   "
                   "Paste it into any HTML document.");

// Pairs an object name with the help text that control is expected to put into the help line; the
// table drives the helpLine rows and the fitting check in fitsTheTabPage.
struct HelpText
{
    const char* control;
    const char* text;
};

// Label28 shows its text on a click; every other one on hover.
const HelpText kHelpTexts[] = {
    {"Text16", "This is the text that will be typewritten in the applet."},
    {"Text15", "This sets the font of the typewritten text in the applet."},
    {"Command11", "This allows you to browse for an available font to be used in your applet."},
    {"Text19", "This sets the size of the typewritten text in the applet."},
    {"Label31", "This sets the color of the typewritten text."},
    {"Text17", "This sets the background image of the applet.  The typewriter text will type "
               "over this image."},
    {"Command12", "This allows you to browse for a background image for your applet."},
    {"Label28", "This sets the color of the applet background behind the typewritten text."},
    {"Label33", "This controls how many times the applet will loop.  A value of zero will loop "
                "the applet indefinitely."},
    {"Text13", "This sets the width of the applet in pixels."},
    {"Text12", "This sets the height of the applet in pixels."},
    {"Text18", "This sets the speed of the of typing.  A low number (like 20) is a faster speed, "
               "while a higher number (like 2000) is slower.  The default speed is 100."},
};

// Looks a control's help text up in kHelpTexts by exact name; a name not in the table gives an
// empty string.
QString helpTextOf(const char* control)
{
    for (const HelpText& h : kHelpTexts)
        if (qstrcmp(h.control, control) == 0)
            return QString::fromLatin1(h.text);
    return {};
}

// Joins snippet lines with CR LF and ends the last one with CR LF too; {"a", "b"} gives
// "a\r\nb\r\n", the form the clipboard text is compared in.
QString snippet(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The URL parameter line with kTypewriterUrl filled in, as it appears in each expected snippet.
QString urlLine()
{
    return QStringLiteral("<PARAM NAME=URL VALUE=\"%1\">").arg(corvanta::kTypewriterUrl);
}

// A point of `area` that none of its children covers.
QPoint barePoint(QWidget* area)
{
    // Scans from three pixels inside the bottom-right corner toward the top-left in steps of two
    // pixels, row by row, and returns the first point that childAt finds uncovered; in a 100 x 50
    // area the first point tried is (97, 47). When every point is covered it returns (-1, -1),
    // which the callers' rect().contains() checks reject.
    for (int y = area->height() - 3; y > 0; y -= 2)
        for (int x = area->width() - 3; x > 0; x -= 2)
            if (!area->childAt(x, y))
                return {x, y};
    return {-1, -1};
}

// One page over its own document and a scripted desktop, as the main window
// holds it.
struct Fixture
{
    // Members are built in declaration order, so the document exists before the page that is built
    // over it; settings is read after each action to see what the page wrote into the document.
    ScriptedDesktop desktop;
    TypewriterDocument document;
    const TypewriterSettings& settings = document.settings();
    TypewriterPage page{document, desktop};

    // The name "page" returns the page itself, which no child search could find; the const_cast is
    // needed because find is a const member. Any other name is searched among the page's children.
    template <class T = QWidget> T* find(const QString& name) const
    {
        if (name == QLatin1String("page"))
            return qobject_cast<T*>(const_cast<TypewriterPage*>(&page));
        return corvanta::test::find<T>(&page, name);
    }

    // The fixed size gives the page a known area for the layout and hover checks; the result
    // reports whether the page was exposed, so callers can QVERIFY it before moving the mouse.
    bool show()
    {
        page.resize(641, 395);
        page.show();
        return QTest::qWaitForWindowExposed(&page);
    }
};

// Types into a box from an empty start; '\b' is Backspace, '\n' is Enter.
void typeInto(QWidget* box, const QString& keys)
{
    // An editable combo box is cleared first, so the keys replace the current choice instead of
    // being added to it; an empty keys string then just empties it.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->clearEditText();
    // Each newline becomes an Enter between pieces: "Hello\nWorld\n" sends "Hello", Enter,
    // "World", Enter and an empty last piece.
    const QStringList lines = keys.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines.at(i));
    }
}

} // namespace

// Most slots build a Fixture of their own, so no page, document or message list is shared between
// slots.
class TstTypewriterPage : public QObject
{
    Q_OBJECT

private slots:
    void startsWithChoicesAndSettings();
    void boxesWriteTheirSettings_data();
    void boxesWriteTheirSettings();
    void choosingColourFromTheList();
    void textKeepsCrLfLineEnds();

    void helpLine_data();
    void helpLine();
    void tabControlEmptiesHelp();

    void inputChecks_data();
    void inputChecks();

    void fontDialog_data();
    void fontDialog();
    void fontDialogCancelled();
    void imageDialog();
    void imageDialogCancelled();

    void saveWithoutText();
    void save_data();
    void save();

    void tabOrder();
    void fitsTheTabPage();

    void longKeptTextIsCut_data();
    void longKeptTextIsCut();
    void keptTextIsCutOnce();
    void pasteIsCut_data();
    void pasteIsCut();
    void typingIntoFullBox();
    void textWraps_data();
    void textWraps();

    void colourListShowsEntriesWhole();
    void closedColourBoxShowsName_data();
    void closedColourBoxShowsName();

    void imageDialogListsPictures();
};

void TstTypewriterPage::startsWithChoicesAndSettings()
{
    Fixture f;
    // Both colour boxes must be editable, list exactly the colour choices and start with no text.
    for (const char* name : {"Combo6", "Combo4"}) {
        auto* box = f.find<QComboBox>(QLatin1String(name));
        QVERIFY2(box, name);
        QVERIFY(box->isEditable());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, corvanta::colourChoices());
        QCOMPARE(box->currentText(), QString());
    }
    auto* loop = f.find<QComboBox>(QStringLiteral("Combo7"));
    QVERIFY(loop);
    QVERIFY(loop->isEditable());
    // The loop box lists every loop choice and shows the first one from the start.
    QCOMPARE(loop->count(), corvanta::loopChoices().size());
    QCOMPARE(loop->itemText(0), QStringLiteral("0 - Infinite"));
    QCOMPARE(loop->currentText(), QStringLiteral("0 - Infinite"));
    // Building the page writes nothing into the settings and asks nothing.
    QCOMPARE(f.settings, TypewriterSettings{});
    QVERIFY(f.desktop.messages.isEmpty());
}

// Each row types keys into one box and names the single settings field, by its place in kFields,
// that must then hold the stored text; the "blanks kept" row shows that leading and trailing
// blanks are not trimmed.
void TstTypewriterPage::boxesWriteTheirSettings_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("field"); // index into kFields below
    QTest::addColumn<QString>("stored");

    QTest::newRow("text") << "Text16"
                          << "Hello there" << 0 << "Hello there";
    QTest::newRow("font") << "Text15"
                          << "Courier New" << 1 << "Courier New";
    QTest::newRow("font size") << "Text19"
                               << "14" << 2 << "14";
    QTest::newRow("text colour typed") << "Combo6"
                                       << "12,34,56" << 3 << "12,34,56";
    QTest::newRow("background image") << "Text17"
                                      << "sky.gif" << 4 << "sky.gif";
    QTest::newRow("background colour") << "Combo4"
                                       << "Orange - 255,128,0" << 5 << "Orange - 255,128,0";
    QTest::newRow("loop typed") << "Combo7"
                                << "125" << 6 << "125";
    QTest::newRow("loop emptied") << "Combo7"
                                  << "" << 6 << "";
    QTest::newRow("width") << "Text13"
                           << "400" << 7 << "400";
    QTest::newRow("height") << "Text12"
                            << "60" << 8 << "60";
    QTest::newRow("speed") << "Text18"
                           << "20" << 9 << "20";
    QTest::newRow("blanks kept") << "Text15"
                                 << "  Arial " << 1 << "  Arial ";
}

void TstTypewriterPage::boxesWriteTheirSettings()
{
    // Pointers to members let a row name the field a box writes; the order here is the field index
    // used by the data rows, so a new field is appended here and the rows numbered to match.
    static QString TypewriterSettings::*const kFields[] = {
        &TypewriterSettings::text,
        &TypewriterSettings::fontName,
        &TypewriterSettings::fontSize,
        &TypewriterSettings::textColour,
        &TypewriterSettings::backgroundImage,
        &TypewriterSettings::backgroundColour,
        &TypewriterSettings::loop,
        &TypewriterSettings::width,
        &TypewriterSettings::height,
        &TypewriterSettings::speed,
    };
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(int, field);
    QFETCH(QString, stored);

    Fixture f;
    QWidget* control = f.find(box);
    QVERIFY(control);
    typeInto(control, keys);

    TypewriterSettings expected;
    // Only the named field is set on a default object and the whole struct is compared, so a box
    // that also wrote any other field fails; for field 2 and "14" only fontSize is "14".
    expected.*kFields[field] = stored;
    QCOMPARE(f.settings, expected);
    // Typing a valid value must not raise a message.
    QVERIFY(f.desktop.messages.isEmpty());
}

void TstTypewriterPage::choosingColourFromTheList()
{
    Fixture f;
    auto* textColour = f.find<QComboBox>(QStringLiteral("Combo6"));
    auto* background = f.find<QComboBox>(QStringLiteral("Combo4"));
    QVERIFY(textColour && background);

    // Down steps from the empty text to the first choice, then on.
    QTest::keyClick(textColour, Qt::Key_Down);
    QCOMPARE(f.settings.textColour, QStringLiteral("Black  -               0,0,0"));
    QTest::keyClick(background, Qt::Key_Down);
    QTest::keyClick(background, Qt::Key_Down);
    QCOMPARE(f.settings.backgroundColour, QStringLiteral("Blue  -                0,0,255"));
    // The text colour keeps its value, so each colour box writes only its own field.
    QCOMPARE(f.settings.textColour, QStringLiteral("Black  -               0,0,0"));
}

void TstTypewriterPage::textKeepsCrLfLineEnds()
{
    Fixture f;
    auto* text = f.find<QPlainTextEdit>(QStringLiteral("Text16"));
    QVERIFY(text);
    typeInto(text, QStringLiteral("Hello\nWorld\n"));
    // The settings keep CR LF line ends while the box shows plain newlines: "Hello\nWorld\n" typed
    // is stored as "Hello\r\nWorld\r\n".
    QCOMPARE(f.settings.text, QStringLiteral("Hello\r\nWorld\r\n"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Hello\nWorld\n"));

    // Settings that already hold a text show it line for line.
    ScriptedDesktop desktop;
    TypewriterSettings settings;
    settings.text = QStringLiteral("one\r\ntwo");
    TypewriterDocument document(settings);
    TypewriterPage page(document, desktop);
    QCOMPARE(page.findChild<QPlainTextEdit*>(QStringLiteral("Text16"))->toPlainText(),
             QStringLiteral("one\ntwo"));
    // Building the page over existing text leaves the stored CR LF text as it was.
    QCOMPARE(document.settings().text, QStringLiteral("one\r\ntwo"));
}

// Rows come in three groups: one per help table entry, reached from the help line itself and
// clicked only for Label28; rows where the help line must keep the "previous" text because the
// target shows no help for that kind of event; and rows over a bare spot of a frame or the page,
// which must empty the help line.
void TstTypewriterPage::helpLine_data()
{
    QTest::addColumn<QString>("from");   // where the pointer rests first
    QTest::addColumn<QString>("target"); // frames and the page: a bare spot of them
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("expected");

    const QString unchanged = QStringLiteral("previous");
    for (const HelpText& h : kHelpTexts) {
        const bool click = qstrcmp(h.control, "Label28") == 0;
        QTest::addRow("%s %s", click ? "click" : "hover", h.control)
            << "Label34" << h.control << click << QString::fromLatin1(h.text);
    }
    // Label28 shows its help only on a click, so hovering leaves the text alone; likewise a click
    // on Text13, which shows its help only on hover.
    QTest::newRow("hover Label28") << "Text13"
                                   << "Label28" << false << unchanged;
    QTest::newRow("hover text colour box") << "Text13"
                                           << "Combo6" << false << unchanged;
    QTest::newRow("hover background colour box") << "Text13"
                                                 << "Combo4" << false << unchanged;
    QTest::newRow("hover loop box") << "Text13"
                                    << "Combo7" << false << unchanged;
    QTest::newRow("hover Save") << "Text13"
                                << "Command13" << false << unchanged;
    QTest::newRow("hover help line") << "Text13"
                                     << "Label34" << false << unchanged;
    QTest::newRow("click Text13") << "Label34"
                                  << "Text13" << true << unchanged;

    // A frame empties the help line whether the pointer comes from outside it or from one of its
    // own controls.
    QTest::newRow("text frame from outside") << "Command13"
                                             << "textPropertiesFrame" << false << QString();
    QTest::newRow("text frame from its text box") << "Text16"
                                                  << "textPropertiesFrame" << false << QString();
    QTest::newRow("applet frame from its width box")
        << "Text13"
        << "appletPropertiesFrame" << false << QString();
    QTest::newRow("help frame from the help line") << "Label34"
                                                   << "helpFrame" << false << QString();
    QTest::newRow("page outside the frames") << "Command13"
                                             << "page" << false << QString();
}

void TstTypewriterPage::helpLine()
{
    QFETCH(QString, from);
    QFETCH(QString, target);
    QFETCH(bool, click);
    QFETCH(QString, expected);

    Fixture f;
    QVERIFY(f.show());
    auto* help = f.find<QLabel>(QStringLiteral("Label34"));
    QWidget* start = f.find(from);
    QWidget* widget = f.find(target);
    QVERIFY(help && start && widget);

    // The pointer first rests on the start widget, then the help line is overwritten with
    // "previous", so whatever the start widget wrote is gone and any change seen afterwards comes
    // from the target alone.
    QTest::mouseMove(start);
    help->setText(QStringLiteral("previous"));
    // Frames and the page are mostly covered by their children, so the pointer goes to a spot that
    // barePoint finds uncovered; any other widget is hit at its centre.
    const bool area = qobject_cast<QGroupBox*>(widget) || widget == &f.page;
    const QPoint at = area ? barePoint(widget) : widget->rect().center();
    // Rejects the (-1, -1) that barePoint gives when no bare spot exists.
    QVERIFY(widget->rect().contains(at));
    if (click)
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    else
        QTest::mouseMove(widget, at);
    QCOMPARE(help->text(), expected);
}

// The page is put into a tab widget behind three empty pages, so it sits at index 3, and the tab
// widget and its bar are both registered for clearing the help line on hover.
void TstTypewriterPage::tabControlEmptiesHelp()
{
    ScriptedDesktop desktop;
    TypewriterDocument document;
    QTabWidget tabs;
    tabs.resize(641, 417);
    for (const char* caption : {"&Animator", "&Dynamic Button", "S&wirly Text"})
        tabs.addTab(new QWidget, QString::fromLatin1(caption));
    auto* page = new TypewriterPage(document, desktop);
    tabs.addTab(page, QStringLiteral("&Typewriter Text"));
    tabs.setCurrentWidget(page);
    page->clearHelpOnHover(&tabs);
    page->clearHelpOnHover(tabs.tabBar());
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    auto* help = page->findChild<QLabel*>(QStringLiteral("Label34"));
    auto* width = page->findChild<QWidget*>(QStringLiteral("Text13"));
    QVERIFY(help && width);

    // Hovering the width box fills the help line first, so the clearing that follows can be seen;
    // the same is done again before the second clear.
    QTest::mouseMove(width);
    QCOMPARE(help->text(), helpTextOf("Text13"));
    // Tab 1 is not the current tab, so the pointer rests on the bar over a tab other than the
    // Typewriter page's.
    QTest::mouseMove(tabs.tabBar(), tabs.tabBar()->tabRect(1).center());
    QCOMPARE(help->text(), QString());

    QTest::mouseMove(width);
    QCOMPARE(help->text(), helpTextOf("Text13"));
    // A spot of the tab widget itself, outside both the tab bar and the page area.
    const QPoint besideTabs = barePoint(&tabs);
    QVERIFY(tabs.rect().contains(besideTabs));
    QTest::mouseMove(&tabs, besideTabs);
    QCOMPARE(help->text(), QString());
}

// messages is how many times the positive-value message appears, and left is the text that must
// remain both in the box and in the settings field.
void TstTypewriterPage::inputChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys"); // '\b' is Backspace
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("left");

    // A value typed as negative is refused once and the box emptied, while "5-" stays as typed
    // with no message and an emptied width box is taken silently.
    QTest::newRow("width -5") << "Text13"
                              << "-5" << 1 << "";
    QTest::newRow("width 0") << "Text13"
                             << "0" << 0 << "0";
    QTest::newRow("width 5-") << "Text13"
                              << "5-" << 0 << "5-";
    QTest::newRow("width emptied") << "Text13"
                                   << "7\b" << 0 << "";
    QTest::newRow("height -1") << "Text12"
                               << "-1" << 1 << "";
    QTest::newRow("height 200") << "Text12"
                                << "200" << 0 << "200";
    QTest::newRow("speed -7") << "Text18"
                              << "-7" << 1 << "";
    QTest::newRow("speed 2000") << "Text18"
                                << "2000" << 0 << "2000";

    // Font Size refuses 0 too, and an empty box counts as 0: emptying the
    // refused box shows the message a second time.
    QTest::newRow("font size 0") << "Text19"
                                 << "0" << 2 << "";
    QTest::newRow("font size 12") << "Text19"
                                  << "12" << 0 << "12";
    QTest::newRow("font size 10.5") << "Text19"
                                    << "10.5" << 0 << "10.5";
    // Deleting "12" one key at a time passes through "1" without complaint; the empty box left by
    // the second Backspace counts as 0 and is refused once.
    QTest::newRow("font size emptied by hand") << "Text19"
                                               << "12\b\b" << 1 << "";
    // A letter is refused, and the box it leaves empty is refused again, giving two messages.
    QTest::newRow("font size x") << "Text19"
                                 << "x" << 2 << "";
    // The lone '-' is refused before the digit comes.
    QTest::newRow("font size -3") << "Text19"
                                  << "-3" << 2 << "3";
}

void TstTypewriterPage::inputChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(int, messages);
    QFETCH(QString, left);

    Fixture f;
    auto* edit = f.find<QLineEdit>(box);
    QVERIFY(edit);
    QTest::keyClicks(edit, keys);

    // QList(messages, kPositive) builds that many copies of the message, so count and text are
    // checked together; zero gives an empty list.
    QCOMPARE(f.desktop.messages, QStringList(QList<QString>(messages, kPositive)));
    QCOMPARE(edit->text(), left);
    const TypewriterSettings& s = f.settings;
    // Picks the settings field that belongs to the box; any box not named here falls to fontSize,
    // which serves the Text19 rows.
    const QString stored = box == QLatin1String("Text13")   ? s.width
                           : box == QLatin1String("Text12") ? s.height
                           : box == QLatin1String("Text18") ? s.speed
                                                            : s.fontSize;
    QCOMPARE(stored, left);
}

void TstTypewriterPage::fontDialog_data()
{
    // The chosen point size is shown without trailing zeros: 12.0 becomes "12", while 10.5 and
    // 8.25 keep their fractions.
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("shown");

    QTest::newRow("10.5") << 10.5 << "10.5";
    QTest::newRow("12") << 12.0 << "12";
    QTest::newRow("10") << 10.0 << "10";
    QTest::newRow("8.25") << 8.25 << "8.25";
    QTest::newRow("72") << 72.0 << "72";
}

void TstTypewriterPage::fontDialog()
{
    QFETCH(double, size);
    QFETCH(QString, shown);

    Fixture f;
    auto* browse = f.find<QPushButton>(QStringLiteral("Command11"));
    QVERIFY(browse);
    // The answer is queued before the click, since the dialog request is served from the scripted
    // desktop's queue while the click is handled.
    f.desktop.fonts.enqueue(ScriptedDesktop::FontChoice{QStringLiteral("Courier New"), size});
    QTest::mouseClick(browse, Qt::LeftButton);

    // Exactly one font dialog was asked for, and its font name and size reach both the boxes and
    // the settings.
    QCOMPARE(f.desktop.fontRequests, 1);
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text15"))->text(), QStringLiteral("Courier New"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text19"))->text(), shown);
    QCOMPARE(f.settings.fontName, QStringLiteral("Courier New"));
    QCOMPARE(f.settings.fontSize, shown);
    QVERIFY(f.desktop.messages.isEmpty());
}

void TstTypewriterPage::fontDialogCancelled()
{
    Fixture f;
    auto* font = f.find<QLineEdit>(QStringLiteral("Text15"));
    auto* size = f.find<QLineEdit>(QStringLiteral("Text19"));
    QVERIFY(font && size);
    QTest::keyClicks(font, QStringLiteral("Arial"));
    QTest::keyClicks(size, QStringLiteral("9"));
    const TypewriterSettings before = f.settings;

    // No font choice is queued, so the dialog ends without one and the typed font, size and
    // settings must stay as they were.
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command11")), Qt::LeftButton);

    QCOMPARE(f.desktop.fontRequests, 1);
    QCOMPARE(font->text(), QStringLiteral("Arial"));
    QCOMPARE(size->text(), QStringLiteral("9"));
    QCOMPARE(f.settings, before);
    QVERIFY(f.desktop.messages.isEmpty());
}

void TstTypewriterPage::imageDialog()
{
    Fixture f;
    auto* browse = f.find<QPushButton>(QStringLiteral("Command12"));
    QVERIFY(browse);
    // A path with blanks and capitals; the page keeps only the file name.
    f.desktop.fileNames.enqueue(QStringLiteral("/home/ann/Web Pics/Sky Blue.GIF"));
    QTest::mouseClick(browse, Qt::LeftButton);

    QCOMPARE(f.desktop.openRequests.size(), 1);
    const ScriptedDesktop::FileRequest& request = f.desktop.openRequests.constFirst();
    QCOMPARE(request.title, QStringLiteral("Browse..."));
    // The filter is written as label|pattern pairs; a selected filter of 1, counted from 0, names
    // the GIF pair.
    QCOMPARE(request.filter, QStringLiteral("All Files (*.*)|*.*|GIF Files (*.gif)|*.gif|"
                                            "JPG Files (*.jpg)|*.jpg;*.jpeg"));
    QCOMPARE(request.selectedFilter, 1);
    // Only the file name is kept, lowered: "Sky Blue.GIF" becomes "sky blue.gif" in the box and in
    // the settings.
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text17"))->text(), QStringLiteral("sky blue.gif"));
    QCOMPARE(f.settings.backgroundImage, QStringLiteral("sky blue.gif"));
}

void TstTypewriterPage::imageDialogCancelled()
{
    Fixture f;
    auto* image = f.find<QLineEdit>(QStringLiteral("Text17"));
    QVERIFY(image);
    QTest::keyClicks(image, QStringLiteral("old.jpg"));
    // No file name is queued, so the dialog ends without a choice.
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command12")), Qt::LeftButton);

    QCOMPARE(f.desktop.openRequests.size(), 1);
    // The image typed before the dialog is kept in the box and in the settings.
    QCOMPARE(image->text(), QStringLiteral("old.jpg"));
    QCOMPARE(f.settings.backgroundImage, QStringLiteral("old.jpg"));
}

void TstTypewriterPage::saveWithoutText()
{
    Fixture f;
    // A width alone is not enough: with the text box empty, Save shows only the no-text message
    // and writes nothing to the clipboard.
    QTest::keyClicks(f.find(QStringLiteral("Text13")), QStringLiteral("400"));
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command13")), Qt::LeftButton);

    QCOMPARE(f.desktop.messages, QStringList{kNoText});
    QCOMPARE(f.desktop.clipboardWrites, 0);
}

void TstTypewriterPage::save_data()
{
    QTest::addColumn<QString>("text"); // '\n' is Enter
    QTest::addColumn<bool>("emptyLoop");
    QTest::addColumn<QString>("expected");

    // Each row types a text, may empty the loop box, and gives the clipboard text Save must write;
    // the CYCLE parameter appears in the row where the loop box is left at "0 - Infinite" and not
    // where it is emptied.
    QTest::newRow("text only, loop emptied")
        << "Hello" << true
        << snippet({"<APPLET CODE=Typewriter3.class>", "<PARAM NAME=TEXT VALUE=\"Hello\">",
                    urlLine(), "</APPLET>"});
    QTest::newRow("loop left at 0 - Infinite")
        << "Hello" << false
        << snippet({"<APPLET CODE=Typewriter3.class>", "<PARAM NAME=TEXT VALUE=\"Hello\">",
                    urlLine(), "<PARAM NAME=CYCLE VALUE=\"0\">", "</APPLET>"});
    // A line break in the text reaches the snippet as CR LF inside the TEXT value.
    QTest::newRow("two lines") << "Hello\nWorld" << true
                               << snippet({"<APPLET CODE=Typewriter3.class>",
                                           "<PARAM NAME=TEXT VALUE=\"Hello\r\nWorld\">", urlLine(),
                                           "</APPLET>"});
}

void TstTypewriterPage::save()
{
    QFETCH(QString, text);
    QFETCH(bool, emptyLoop);
    QFETCH(QString, expected);

    Fixture f;
    typeInto(f.find(QStringLiteral("Text16")), text);
    // typeInto with an empty string clears the loop box's edit text and types nothing.
    if (emptyLoop)
        typeInto(f.find(QStringLiteral("Combo7")), QString());
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command13")), Qt::LeftButton);

    // Save writes the clipboard exactly once and then confirms with the copied message.
    QCOMPARE(f.desktop.clipboardWrites, 1);
    QCOMPARE(f.desktop.clipboard, expected);
    QCOMPARE(f.desktop.messages, QStringList{kCopied});
}

void TstTypewriterPage::tabOrder()
{
    Fixture f;
    QVERIFY(f.show());
    f.page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.page));
    QWidget* text = f.find(QStringLiteral("Text16"));
    text->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), text);

    // The Tab order expected through the page's controls, from the text box to the Save button.
    const QStringList expected{"Text16", "Text15",    "Command11", "Combo6", "Text19",
                               "Text17", "Command12", "Combo4",    "Combo7", "Text13",
                               "Text12", "Text18",    "Command13"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // An editable combo box hands its focus to its line edit.
        QWidget* focus = QApplication::focusWidget();
        // Climbs to the nearest parent with an object name, so the combo box's own name is the one
        // recorded.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        visited << (focus ? focus->objectName() : QString());
        // Each Tab is sent to whichever widget holds focus at that moment, so the walk follows the
        // real focus chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    // Tab left the text box instead of typing into it.
    QCOMPARE(f.settings.text, QString());
}

void TstTypewriterPage::fitsTheTabPage()
{
    ScriptedDesktop desktop;
    TypewriterDocument document;
    QTabWidget tabs;
    // A fixed size leaves the page a set area inside the tab widget; the page's minimum size hint
    // must fit into it.
    tabs.setFixedSize(641, 417);
    for (const char* caption : {"&Animator", "&Dynamic Button", "S&wirly Text"})
        tabs.addTab(new QWidget, QString::fromLatin1(caption));
    auto* page = new TypewriterPage(document, desktop);
    tabs.addTab(page, QStringLiteral("&Typewriter Text"));
    tabs.setCurrentWidget(page);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    // A page whose layout needs more than it gets would squeeze its controls; the failure message
    // gives both sizes.
    QVERIFY2(page->minimumSizeHint().width() <= page->width() &&
                 page->minimumSizeHint().height() <= page->height(),
             qPrintable(QStringLiteral("needs %1 x %2, has %3 x %4")
                            .arg(page->minimumSizeHint().width())
                            .arg(page->minimumSizeHint().height())
                            .arg(page->width())
                            .arg(page->height())));

    // No control is squeezed below its minimum, sticks out of its frame or
    // overlaps a neighbour.
    QList<QWidget*> areas{page};
    // The page's direct children and each frame's direct children are checked, so each control is
    // compared with its siblings in the same parent.
    for (QGroupBox* frame : page->findChildren<QGroupBox*>())
        areas << frame;
    for (QWidget* area : areas) {
        const QList<QWidget*> children = area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            if (!child->isVisible())
                continue;
            // A control with no object name is identified in failures by its text property, such
            // as a label's caption.
            const QString what = child->objectName().isEmpty() ? child->property("text").toString()
                                                               : child->objectName();
            QVERIFY2(area->rect().contains(child->geometry()), qPrintable(what));
            QVERIFY2(child->width() >= child->minimumSizeHint().width() &&
                         child->height() >= child->minimumSizeHint().height(),
                     qPrintable(what));
            // Every visible pair of siblings is compared, each pair twice, and any overlap fails.
            for (QWidget* other : children)
                if (other != child && other->isVisible())
                    QVERIFY2(!child->geometry().intersects(other->geometry()),
                             qPrintable(what + QLatin1String(" overlaps ") + other->objectName() +
                                        other->property("text").toString()));
        }
    }

    // Every help text fits the two lines of the help line.
    auto* help = page->findChild<QLabel*>(QStringLiteral("Label34"));
    QVERIFY(help);
    const QFontMetrics metrics = help->fontMetrics();
    // The help line must have room for at least two lines in its font.
    QVERIFY(help->contentsRect().height() >= 2 * metrics.lineSpacing());
    for (const HelpText& h : kHelpTexts) {
        // With zero height and word wrap, boundingRect returns the height the wrapped text needs
        // at the help line's width.
        const QRect needed = metrics.boundingRect(QRect(0, 0, help->contentsRect().width(), 0),
                                                  Qt::TextWordWrap, QString::fromLatin1(h.text));
        QVERIFY2(needed.height() <= help->contentsRect().height(), h.control);
    }
}

void TstTypewriterPage::longKeptTextIsCut_data()
{
    QTest::addColumn<QString>("kept"); // as the settings hold it, CR LF between lines
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left"); // in the settings afterwards

    const QString most(kLongest, QLatin1Char('x'));
    // A text far over the limit is cut to its first kLongest characters, shown and stored alike.
    QTest::newRow("1,000,000 characters without a blank")
        << QString(1'000'000, QLatin1Char('x')) << most << most;
    QTest::newRow("one character over") << most + QLatin1Char('y') << most << most;
    QTest::newRow("the most") << most << most << most;
    // A line end counts as one character, as the box shows it.
    QTest::newRow("lines") << QStringLiteral("ab\r\n").repeated(3334)
                           << QStringLiteral("ab\n").repeated(3333) + QLatin1Char('a')
                           << QStringLiteral("ab\r\n").repeated(3333) + QLatin1Char('a');
    // A character outside the BMP is not split in two at the cut.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 9,999 characters plus a two-unit pair make 10,001 units; a cut at 10,000 would land inside
    // the pair, so the whole pair goes and 9,999 remain.
    QTest::newRow("pair at the cut")
        << most.left(kLongest - 1) + smile << most.left(kLongest - 1) << most.left(kLongest - 1);
}

// A text kept from the last run is cut to what the box holds when the page
// opens, with one message; the page made again over the cut text says
// nothing.
void TstTypewriterPage::longKeptTextIsCut()
{
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    QFETCH(QString, left);

    ScriptedDesktop desktop;
    TypewriterSettings settings;
    settings.text = kept;
    TypewriterDocument document(settings);
    // A row is a cut exactly when the stored text had to change.
    const bool cut = kept != left;
    {
        // The first page lives in its own block, so it is destroyed before the second page is
        // built over the same document.
        TypewriterPage page(document, desktop);
        QCOMPARE(page.findChild<QPlainTextEdit*>(QStringLiteral("Text16"))->toPlainText(), shown);
        // In the "lines" row, 3,334 lines of "ab" with CR LF hold 13,336 characters; counting a
        // line end as one, 3,333 lines make 9,999 and one more "a" reaches 10,000, so 13,333
        // characters with CR LF are left.
        QCOMPARE(document.settings().text, left);
        QCOMPARE(desktop.messages, cut ? QStringList{kCut} : QStringList{});
    }
    TypewriterPage again(document, desktop);
    QCOMPARE(again.findChild<QPlainTextEdit*>(QStringLiteral("Text16"))->toPlainText(), shown);
    // The count stays where the first page left it: the text is already short enough, so the
    // second page shows no message.
    QCOMPARE(desktop.messages.size(), cut ? 1 : 0);
}

// Across runs of the program: a long text kept in the settings is cut when
// the Typewriter page first shows, with one message, and the cut text is
// what the next run finds.
void TstTypewriterPage::keptTextIsCutOnce()
{
    // Closing the window at the end of a run would otherwise quit the application once no window
    // is left open.
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both runs share this one store, as two starts of the program share their settings file; it
    // starts with 100,000 characters of text.
    auto store = std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")),
                                             QSettings::IniFormat);
    const QString key = QStringLiteral("typewriter/text");
    store->setValue(key, QString(100'000, QLatin1Char('x')));
    const QString most(kLongest, QLatin1Char('x'));

    for (int run = 1; run <= 2; ++run) {
        ScriptedDesktop desktop;
        desktop.store = store;
        corvanta::VizuZedoDizid window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No message yet: the cut happens when the Typewriter page is shown, not when the window
        // starts.
        QVERIFY(desktop.messages.isEmpty());
        corvanta::test::showPage(&window, 3);
        auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Text16"));
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), most);
        QCOMPARE(desktop.messages, run == 1 ? QStringList{kCut} : QStringList{});
        QVERIFY(window.close());
        // After the window closes, the store holds the cut text, which the second run then finds
        // without any message.
        QCOMPARE(store->value(key).toString(), most);
    }
}

void TstTypewriterPage::pasteIsCut_data()
{
    // typed goes in first, selectAll selects everything before the paste, shown is the box
    // afterwards and cut tells whether the cut message appears.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("cut");

    const QString abc = QStringLiteral("abc");
    QTest::newRow("30,000 characters into the empty box")
        << QString() << false << QString(30'000, QLatin1Char('x'))
        << QString(kLongest, QLatin1Char('x')) << true;
    // 3 typed plus 9,997 pasted fill the box exactly, so nothing is left out and no message
    // appears; the next row pastes one more and loses one "y".
    QTest::newRow("just the room left") << abc << false << QString(kLongest - 3, QLatin1Char('y'))
                                        << abc + QString(kLongest - 3, QLatin1Char('y')) << false;
    QTest::newRow("one over the room left")
        << abc << false << QString(kLongest - 2, QLatin1Char('y'))
        << abc + QString(kLongest - 3, QLatin1Char('y')) << true;
    // Ctrl+A selects "abc", which the paste replaces, so a full 10,000-character paste fits
    // without a cut.
    QTest::newRow("over a selection") << abc << true << QString(kLongest, QLatin1Char('y'))
                                      << QString(kLongest, QLatin1Char('y')) << false;
    // Lines pasted with CR LF become one line break each in the box.
    QTest::newRow("lines over the room left")
        << QString() << false << QStringLiteral("ab\r\n").repeated(4000)
        << QStringLiteral("ab\n").repeated(3333) + QLatin1Char('a') << true;
}

// Ctrl+V puts no more into the box than it holds, and says so when it
// leaves some out.
void TstTypewriterPage::pasteIsCut()
{
    QFETCH(QString, typed);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, cut);

    Fixture f;
    auto* text = f.find<QPlainTextEdit>(QStringLiteral("Text16"));
    QVERIFY(text);
    text->setFocus();
    QTest::keyClicks(text, typed);
    if (selectAll)
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(text->toPlainText(), shown);
    // The settings hold the shown text with each newline turned into CR LF.
    QCOMPARE(f.settings.text, QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    QCOMPARE(f.desktop.messages, cut ? QStringList{kCut} : QStringList{});
}

// A key typed into the full box is refused with a beep; a line break too.
void TstTypewriterPage::typingIntoFullBox()
{
    Fixture f;
    auto* text = f.find<QPlainTextEdit>(QStringLiteral("Text16"));
    QVERIFY(text);
    text->setFocus();
    const QString full(kLongest, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(full);
    // A paste of exactly kLongest characters fills the box without a cut.
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), full);

    QTest::keyClick(text, Qt::Key_Z);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(text->toPlainText(), full);
    QCOMPARE(f.settings.text, full);
    // Each refused key, the letter and the Enter, counts one beep; the box and the settings stay
    // full.
    QCOMPARE(f.desktop.beeps, 2);

    // With room made, typing goes on.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Z);
    // Backspace frees one place, so the "z" lands as the 10,000th character: 9,999 "x" and a "z".
    QCOMPARE(text->toPlainText(), full.left(kLongest - 1) + QLatin1Char('z'));
    QVERIFY(f.desktop.messages.isEmpty());
}

void TstTypewriterPage::textWraps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("atWords");

    // 20 copies of a 27-character phrase, 540 characters with blanks between the words, must wrap
    // only after blanks.
    QTest::newRow("words") << QStringLiteral("a typewriter text of words ").repeated(20) << true;
    // Words of 900 characters each are longer than a line, so they must break inside the word and
    // the word-boundary check is skipped.
    QTest::newRow("long words") << (QString(900, QLatin1Char('w')) + QLatin1Char(' ')).repeated(5)
                                << false;
    QTest::newRow("10,000 characters without a blank")
        << QString(kLongest, QLatin1Char('x')) << false;
}

// The text box wraps at word boundaries, and a word longer than a line
// anywhere; no line reaches past the box.
void TstTypewriterPage::textWraps()
{
    QFETCH(QString, typed);
    QFETCH(bool, atWords);

    Fixture f;
    QVERIFY(f.show());
    auto* text = f.find<QPlainTextEdit>(QStringLiteral("Text16"));
    QVERIFY(text);
    text->setFocus();
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), typed);

    // With no line breaks the whole text is one block; more than one layout line proves it
    // wrapped.
    const QTextBlock block = text->document()->firstBlock();
    const QTextLayout* layout = block.layout();
    QVERIFY(layout && layout->lineCount() > 1);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // No line's natural width may exceed the visible width of the box.
        QVERIFY2(line.naturalTextWidth() <= text->viewport()->width(),
                 qPrintable(QString::number(i)));
        // Every line but the last must end just after a blank: the character before its end index
        // is checked.
        const int end = line.textStart() + line.textLength();
        if (atWords && end < typed.size())
            QVERIFY2(typed.at(end - 1).isSpace(),
                     qPrintable(QStringLiteral("line %1 ends inside a word").arg(i)));
    }
}

// The open list of a colour box is wide enough for every entry whole.
void TstTypewriterPage::colourListShowsEntriesWhole()
{
    Fixture f;
    QVERIFY(f.show());
    for (const char* name : {"Combo6", "Combo4"}) {
        auto* box = f.find<QComboBox>(QLatin1String(name));
        QVERIFY(box);
        // The option is set up as for an editable box, so the arrow rectangle is where an editable
        // combo draws it and the click opens the list instead of landing in the line edit.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        QAbstractItemView* list = box->view();
        // The list opens after the click is processed, so its visibility is waited for.
        QTRY_VERIFY2(list->isVisible(), name);
        for (int row = 0; row < box->count(); ++row) {
            const QModelIndex index = list->model()->index(row, box->modelColumn());
            // Each row's shown width must be at least its size hint and lie inside the list's
            // viewport, so no entry is cut at the right.
            const int needed = list->sizeHintForIndex(index).width();
            QVERIFY2(list->visualRect(index).width() >= needed,
                     qPrintable(QStringLiteral("%1 row %2: %3 px for %4")
                                    .arg(QLatin1String(name))
                                    .arg(row)
                                    .arg(list->visualRect(index).width())
                                    .arg(needed)));
            QVERIFY(list->viewport()->rect().contains(list->visualRect(index)));
        }
        // Escape closes the list before the next box is tried.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }
}

void TstTypewriterPage::closedColourBoxShowsName_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("downs"); // Down keys from the empty box; 0: kept from the last run
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("choice");

    // Down counts follow the choice order: the first Down gives the first choice, so Blue is two
    // Downs from the empty box.
    QTest::newRow("Blue chosen") << "Combo6" << 2 << "Blue"
                                 << "Blue  -                0,0,255";
    QTest::newRow("Magenta chosen") << "Combo4" << 6 << "Magenta"
                                    << "Magenta  -             255,0,255";
    // Rows with 0 Downs put the choice into the settings before the page is built.
    QTest::newRow("White kept") << "Combo4" << 0 << "White"
                                << "White  -               255,255,255";
    QTest::newRow("Yellow kept") << "Combo6" << 0 << "Yellow"
                                 << "Yellow  -              255,255,0";
}

// A closed colour box shows the chosen colour's name, whatever its width,
// while it holds (and the snippet gets) the whole choice.
void TstTypewriterPage::closedColourBoxShowsName()
{
    QFETCH(QString, box);
    QFETCH(int, downs);
    QFETCH(QString, name);
    QFETCH(QString, choice);

    ScriptedDesktop desktop;
    TypewriterSettings settings;
    if (downs == 0)
        (box == QLatin1String("Combo6") ? settings.textColour : settings.backgroundColour) = choice;
    TypewriterDocument document(settings);
    TypewriterPage page(document, desktop);
    page.resize(641, 395);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* combo = corvanta::test::find<QComboBox>(&page, box);
    QVERIFY(combo);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    // Focus moves on, as it does when the user goes to the next box.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);

    QLineEdit* edit = combo->lineEdit();
    // The box and the settings hold the whole choice, blanks and numbers included.
    QCOMPARE(edit->text(), choice);
    QCOMPARE(box == QLatin1String("Combo6") ? document.settings().textColour
                                            : document.settings().backgroundColour,
             choice);
    // Where the text starts: the cursor's place less the width of the text
    // before it.
    const QFontMetrics metrics = edit->fontMetrics();
    // With the cursor rectangle centred at x = 300 and 250 pixels of text before the cursor, the
    // text starts at x = 50.
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() -
                      metrics.horizontalAdvance(edit->text().left(edit->cursorPosition()));
    const QRect room = edit->contentsRect();
    // The name must lie inside the box's contents from that start, with two pixels of slack on the
    // left.
    QVERIFY2(start >= room.left() - 2 && start + metrics.horizontalAdvance(name) <= room.right(),
             qPrintable(QStringLiteral("the name runs from %1 to %2 in %3..%4")
                            .arg(start)
                            .arg(start + metrics.horizontalAdvance(name))
                            .arg(room.left())
                            .arg(room.right())));
}

// The background image Browse opens the desktop's file dialog, whose
// picture filters list GIF and JPEG files in any case of letters.
void TstTypewriterPage::imageDialogListsPictures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Eight empty files with mixed-case names; six are pictures by extension and two are not.
    const QStringList files{"IMG_0001.JPG", "b.jpeg", "c.Gif",     "d.gif",
                            "e.jpg",        "f.JPEG", "notes.txt", "g.png"};
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // This desktop opens a QFileDialog, which the answer below inspects and drives.
    corvanta::QtDesktop desktop;
    TypewriterDocument document;
    TypewriterPage page(document, desktop);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QString firstFilter;
    QMap<QString, QStringList> listed; // filter's label -> files shown
    // The answer runs on the modal dialog once it opens: it reads the first filter, points the
    // dialog at the folder, records what each filter lists and finally accepts a file by typing
    // its name and Enter.
    corvanta::test::ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        firstFilter = dialog->selectedNameFilter();
        dialog->setDirectory(dir.path());
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(view);
        const auto shown = [view] {
            QStringList names;
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view->rootIndex());
                // A file that does not match the filter can be shown greyed out instead of hidden,
                // so only enabled entries count.
                if (model->flags(index) & Qt::ItemIsEnabled)
                    names << index.data().toString();
            }
            // Sorted case-sensitively, so capitals come first: "IMG_0001.JPG" before "b.jpeg".
            names.sort();
            return names;
        };
        for (const QString& filter : dialog->nameFilters()) {
            dialog->selectNameFilter(filter);
            // The folder is read in the background; the "All Files" filter
            // shows every file once it is read.
            QVERIFY(QTest::qWaitFor([&] { return shown().size() >= 2; }, 5000));
            // Every filter here matches at least two files, so two entries show the folder has
            // been read; the short wait lets the remaining entries come in.
            QTest::qWait(50);
            // The filter's label before its parenthesis is the key: a filter reading "GIF Files
            // (*.gif)" is stored under "GIF Files".
            listed[filter.left(filter.indexOf(QLatin1Char('('))).trimmed()] = shown();
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Typing the name with Enter accepts the dialog, ending the modal run that waitClosed
        // waits for.
        corvanta::test::type(name, QStringLiteral("IMG_0001.JPG\n"));
    });
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("Command12")), Qt::LeftButton);
    QVERIFY(answer.waitClosed());

    QVERIFY2(firstFilter.startsWith(QLatin1String("GIF Files")), qPrintable(firstFilter));
    // Matching ignores the case of letters, so "c.Gif" and "f.JPEG" are listed.
    QCOMPARE(listed.value(QStringLiteral("GIF Files")), (QStringList{"c.Gif", "d.gif"}));
    QCOMPARE(listed.value(QStringLiteral("JPG Files")),
             (QStringList{"IMG_0001.JPG", "b.jpeg", "e.jpg", "f.JPEG"}));
    QCOMPARE(listed.value(QStringLiteral("All Files")).size(), files.size());
    // The chosen name is kept in lower case.
    QCOMPARE(document.settings().backgroundImage, QStringLiteral("img_0001.jpg"));
}

QTEST_MAIN(TstTypewriterPage)
#include "tst_typewriterpage.moc"
