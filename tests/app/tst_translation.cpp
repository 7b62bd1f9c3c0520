// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The program in German: the main window with the translator installed as
// main() installs it, the real program's command line under a German
// locale, and a finished German text for every text the sources hold.
#include "preview/previewstatewords.h"
#include "programrun.h"
#include "recordfile/recordfile.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"
#include "window/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace corvanta;
using corvanta::test::ProgramRun;
using corvanta::test::runProgram;
using corvanta::test::ScriptedDesktop;

namespace {

// One message of a .ts file as lupdate leaves it.
struct TsMessage
{
    // Name of the <context> the message was read in, taken from the last <name> element seen
    // before it.
    QString context;
    QString source;
    // For a plural message, one entry per <numerusform>; otherwise the character text of
    // <translation>, which may be empty.
    QStringList translations; // one, or one per plural form
    // The type attribute of <translation>: "unfinished", "vanished" or "obsolete" are the values
    // the check below tells apart.
    QString type;             // "" when finished, else unfinished, vanished, obsolete
};

// Walks the file's start elements in order. Each <name> sets the context for the messages after
// it, <message> starts a fresh record with that context, <source> fills its text, and
// <translation> ends the record and appends it. A message with no <translation> element is never
// kept. A file that cannot be opened gives an empty list, which the caller's size check turns into
// a failure.
QVector<TsMessage> readTs(const QString& path)
{
    QVector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // readElementText moves the reader on to the matching end element, so the loop continues
        // after it.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Reset so that the source and translations of the previous message do not carry over.
            message = TsMessage{context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Read while the reader still stands on the start element; the inner loop below moves
            // it away, and attributes() describe only the current token.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural forms stand in <numerusform> children.
            QString text;
            // Reads up to the closing </translation>. For an empty <translation/> the first
            // readNext already reaches that end element, leaving text empty. Each <numerusform> is
            // read whole by readElementText, so in a plural message text collects only the
            // whitespace between the forms.
            while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == u"numerusform")
                    message.translations << xml.readElementText();
            }
            // Singular case: the collected characters become the only entry; in the plural case
            // that whitespace is dropped.
            if (message.translations.isEmpty())
                message.translations << text;
            // Appended when <translation> ends, so the <source> read before it belongs to this
            // record.
            messages << message;
        }
    }
    return messages;
}

// The %1 ... %9 and %n markers of a text, sorted.
QStringList placeholders(const QString& text)
{
    QStringList found;
    // Static so that the pattern is compiled once. It takes one digit only: "%10" counts as "%1".
    // Example: "%2 of %1" gives {"%1", "%2"}; sorting lets a translation reorder the markers.
    static const QRegularExpression marker(QStringLiteral("%[1-9n]"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// The accelerator marks of a text: "&" before a character, not "&&".
int acceleratorCount(const QString& text)
{
    // Copied first because remove() changes the string in place. Example: "Save && &Close" becomes
    // "Save  &Close", which counts 1; "&&" alone counts 0.
    return int(QString(text).remove(QStringLiteral("&&")).count(u'&'));
}

// The environment for a run of the real program. LC_ALL, LC_MESSAGES and LANGUAGE are removed
// because any of them would take precedence over LANG, so that only `lang` and an optional
// `language` decide the locale.
QProcessEnvironment environmentIn(const QString& lang, const QString& language)
{
    QProcessEnvironment env = test::environmentWithoutDisplay();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), lang);
    // An empty `language` leaves LANGUAGE unset, so LANG alone decides.
    if (!language.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), language);
    return env;
}

} // namespace

// Its slots run inside the QApplication that main() below sets up with a German locale and the
// translator installed.
class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void languageChosen_data();
    void languageChosen();
    void windowSpeaksGerman();
    void coreMessagesInGerman();
    void qtButtonsInGerman();
    void previewStatesInGerman_data();
    void previewStatesInGerman();
    void commandLineFollowsLocale_data();
    void commandLineFollowsLocale();
    void publishReportInGerman();
    void recordRefusalInGerman();
    void everyTextHasGerman();
};

// Each row gives the user's UI languages in their order of preference and the shipped language
// expected, "" meaning none. The first listed language that fits wins: "de-AT" falls back to "de",
// "fr-FR" is passed over, while "en-US" listed first gives "".
void TestTranslation::languageChosen_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");

    QTest::newRow("German of Germany") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian German falls back to German") << QStringList{"de-AT"} << "de";
    QTest::newRow("English first wins over German") << QStringList{"en-US", "de"} << "";
    QTest::newRow("an unshipped language is passed over") << QStringList{"fr-FR", "de-DE"} << "de";
    QTest::newRow("nothing shipped fits") << QStringList{"fr-FR", "it"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("no languages") << QStringList{} << "";
}

void TestTranslation::languageChosen()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    // The second argument is the list of shipped languages; only "de" is offered here.
    QCOMPARE(translationLanguage(uiLanguages, {QStringLiteral("de")}), expected);
}

void TestTranslation::windowSpeaksGerman()
{
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* tabs = test::find<QTabWidget>(&window, QStringLiteral("pageTabs"));
    QVERIFY(tabs);
    QStringList titles;
    // Tab texts keep their accelerator marks, so the German "&" positions are checked as well.
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"&Animator", "&Dynamische Schaltfläche", "&Wirbeltext",
                                  "Schreib&maschinentext"}));

    // Object names with the German text expected on each button; converted from UTF-8 because some
    // texts hold umlauts.
    const std::pair<const char*, const char*> buttons[] = {
        {"Command1", "<---  Zur Bilderliste hin&zufügen"},
        {"Command3", "A&uswahl aufheben"},
        {"Command7", "Alle en&tfernen"},
        {"Command4", "Animation laden"},
        {"Command8", "Animation &speichern"},
        {"Command2", "&Beenden"},
        {"SetPropsButton", "Eigenschaften &festlegen"},
    };
    for (const auto& [name, text] : buttons) {
        auto* button = test::find<QAbstractButton>(&window, QLatin1String(name));
        QVERIFY(button);
        QCOMPARE(button->text(), QString::fromUtf8(text));
    }

    // The Typewriter page is made when first shown, after the translator
    // is in place.
    tabs->setCurrentIndex(3);
    // Index 3 is the page titled "Schreib&maschinentext"; its button is looked up only after the
    // page has become current.
    auto* save = test::find<QPushButton>(tabs->currentWidget(), QStringLiteral("Command13"));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("&Speichern"));
}

void TestTranslation::coreMessagesInGerman()
{
    // The core library's texts go through the same translator: Save
    // Animation with an empty image list says so in German.
    ScriptedDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Command8 is the "Animation &speichern" button; with the image list empty, the desktop must
    // have recorded exactly this one German message.
    QVERIFY(test::click(&window, QStringLiteral("Command8")));
    QCOMPARE(desktop.messages,
             QStringList{QString::fromUtf8(
                 "Sie müssen ein Bild in die Bilderliste der Animation aufnehmen.")});
}

void TestTranslation::qtButtonsInGerman()
{
    // Qt's own translation names the standard buttons of the save question.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_de.qm")))
        QSKIP("Qt's German translation is not installed (Debian: qt6-translations-l10n)");
    // The box is built but never shown; the standard button texts must come from the installed Qt
    // translation.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TestTranslation::previewStatesInGerman_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("shown");

    // A state word the table knows is shown in German; an unknown one, as in the last row, is
    // shown unchanged.
    QTest::newRow("animation") << "waiting-click"
                               << "wartet auf Klick";
    QTest::newRow("typewriter") << "resting"
                                << "ruht";
    QTest::newRow("a state of a newer player shows as it is") << "rewinding"
                                                              << "rewinding";
}

void TestTranslation::previewStatesInGerman()
{
    QFETCH(QString, state);
    QFETCH(QString, shown);
    QCOMPARE(previewStateText(state), shown);
}

void TestTranslation::commandLineFollowsLocale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("refusal");

    // Fragments of the --help text and of the refusal of --page without --html5, in both
    // languages.
    const QString germanHelp = QStringLiteral("Eine Animationsdatei (.kva).");
    const QString germanRefusal = QStringLiteral("--page erfordert --html5.");
    const QString englishHelp = QStringLiteral("An animation file (.kva).");
    const QString englishRefusal = QStringLiteral("--page needs --html5.");
    // LANG alone chooses German when LANGUAGE is unset.
    QTest::newRow("LANG German") << "de_DE.UTF-8"
                                 << "" << germanHelp << germanRefusal;
    QTest::newRow("LANGUAGE German") << "de_DE.UTF-8"
                                     << "de" << germanHelp << germanRefusal;
    // LANGUAGE lists English before German, so English wins even under a German LANG.
    QTest::newRow("LANGUAGE English before German") << "de_DE.UTF-8"
                                                    << "en:de" << englishHelp << englishRefusal;
    // Under the C locale LANGUAGE is not consulted, so the program stays in English.
    QTest::newRow("C locale ignores LANGUAGE") << "C.UTF-8"
                                               << "de" << englishHelp << englishRefusal;
    QTest::newRow("a language without translation") << "fr_FR.UTF-8"
                                                    << "" << englishHelp << englishRefusal;
}

void TestTranslation::commandLineFollowsLocale()
{
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, help);
    QFETCH(QString, refusal);
    const QProcessEnvironment env = environmentIn(lang, language);

    // The help text is expected on standard output, and the run must succeed.
    const ProgramRun helpRun =
        runProgram(QStringLiteral(CORVANTA_PROGRAM), {QStringLiteral("--help")}, env);
    QVERIFY(helpRun.succeeded());
    QVERIFY2(QString::fromUtf8(helpRun.out).contains(help), helpRun.out.constData());

    // The refusal is expected on standard error, and the run must fail.
    const ProgramRun refused = runProgram(QStringLiteral(CORVANTA_PROGRAM),
                                          {QStringLiteral("--page"), QStringLiteral("x.kva")}, env);
    QVERIFY(refused.failed());
    QVERIFY2(QString::fromUtf8(refused.err).contains(refusal), refused.err.constData());
}

// `--publish` under a German locale: every sentence of the report in
// German, sizes with a decimal comma, one unit for both.
void TestTranslation::publishReportInGerman()
{
    QTemporaryDir dir;
    // beach.jpg is a real picture. notes.jpg holds plain text, which gives the "kein lesbares
    // Bild" line and leaves one picture published.
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("beach.jpg"))));
    QFile text(dir.filePath(QStringLiteral("notes.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture") > 0);
    text.close();
    QFile record(dir.filePath(QStringLiteral("trip.kva")));
    QVERIFY(record.open(QIODevice::WriteOnly));
    // One record line of quoted, comma-separated fields ending in CRLF. It names the two pictures
    // separated by "|", and each later field holds one value per picture, also separated by "|".
    record.write("\"320\",\"200\",\"\",\"\",\"0 - Infinite\",\"beach.jpg|notes.jpg\",\"100|100\","
                 "\"null|null\",\"null|null\",\"null|null\"\r\n");
    record.close();
    const ProgramRun run = runProgram(QStringLiteral(CORVANTA_PROGRAM),
                                      {QStringLiteral("--publish"), record.fileName(),
                                       QStringLiteral("-o"), dir.filePath(QStringLiteral("site"))},
                                      environmentIn(QStringLiteral("de_DE.UTF-8"), QString()));
    QVERIFY2(run.succeeded(), run.err.constData());
    const QString out = QString::fromUtf8(run.out);
    for (const char* german :
         {"Die Animation ist im Ordner", "Veröffentlichte Bilder: 1.",
          "notes.jpg ist kein lesbares Bild; die Datei wurde nicht veröffentlicht.",
          "Bilder ohne Textalternative, als Schmuck markiert: 2."})
        QVERIFY2(out.contains(QString::fromUtf8(german)), qPrintable(out));
    // "12,3 KiB geschrieben für 7,9 KiB an Bildern und Klängen."
    const QRegularExpression sizes(QString::fromUtf8(
        "(\\d+(,\\d)?) (KiB|MiB|Byte[s]?) geschrieben für (\\d+(,\\d)?) (KiB|MiB|Byte[s]?) an "
        "Bildern und Klängen\\."));
    QVERIFY2(sizes.match(out).hasMatch(), qPrintable(out));
    // No digit, dot, digit anywhere, so an English decimal point cannot slip into the report.
    QVERIFY2(!QRegularExpression(QStringLiteral("\\d\\.\\d")).match(out).hasMatch(),
             qPrintable(out));
}

// A text alternative the record cannot hold is refused in German, whole.
void TestTranslation::recordRefusalInGerman()
{
    QTemporaryDir dir;
    // Only width and height are set; everything else keeps its defaults.
    AnimationSettings settings;
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("200");
    ImageEntry row{QStringLiteral("a.gif"), QStringLiteral("100"), QString(), QString(), QString()};
    // A newline in the text alternative is what the record cannot store.
    row.alt = QStringLiteral("two\nlines");
    QString error;
    // The write must fail and leave its reason in `error`.
    QVERIFY(!writeAnimationRecord(dir.filePath(QStringLiteral("a.kva")), Animation(settings, {row}),
                                  &error));
    // The reason names the row, counting from 1, and must be entirely German.
    QCOMPARE(error, QString::fromUtf8(
                        "Zeile 1: die Bildbeschreibung enthält einen Zeilenumbruch, was eine "
                        "Animationsdatei nicht speichern kann."));
}

void TestTranslation::everyTextHasGerman()
{
    // lupdate over the sources, into a copy of the German file, finds every
    // text the program has now; each must have a finished translation that
    // keeps the text's markers and at most one accelerator.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = QStringLiteral(CORVANTA_SOURCE_DIR);
    const QString ts = dir.filePath(QStringLiteral("corvanta_de.ts"));
    // lupdate writes into the copy, so the German file in the sources stays untouched. Texts gone
    // from the sources get marked vanished or obsolete, and new ones get marked unfinished.
    QVERIFY(QFile::copy(source + QStringLiteral("/translations/corvanta_de.ts"), ts));
    // "-locations none" keeps source positions out of the comparison, and only .cpp and .h files
    // are scanned.
    QStringList arguments{QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                          QStringLiteral("-locations"), QStringLiteral("none")};
    // A comma-separated list of folders under src/; empty parts are skipped.
    const QStringList folders =
        QStringLiteral(CORVANTA_TRANSLATED_FOLDERS).split(u',', Qt::SkipEmptyParts);
    // Every folder is passed twice: as an include path (-I) and as an input.
    for (const QString& folder : folders)
        arguments << QStringLiteral("-I") << source + QStringLiteral("/src/") + folder;
    for (const QString& folder : folders)
        arguments << source + QStringLiteral("/src/") + folder;
    arguments << QStringLiteral("-ts") << ts;
    const ProgramRun lupdate = runProgram(QStringLiteral(CORVANTA_LUPDATE), arguments);
    QVERIFY2(lupdate.succeeded(), lupdate.err.constData());

    const QVector<TsMessage> messages = readTs(ts);
    // Guards against an empty or unreadable result, which would otherwise pass with no faults at
    // all.
    QVERIFY(messages.size() > 100);
    // Faults are collected so that one run reports every bad text at once.
    QStringList faults;
    for (const TsMessage& m : messages) {
        const QString where = m.context + QStringLiteral(": \"") + m.source + u'"';
        // A message without a text describes its context to the translator.
        if (m.source.isEmpty())
            continue;
        if (m.type == u"vanished" || m.type == u"obsolete") {
            faults << where + QStringLiteral(" is no longer in the program");
            continue;
        }
        // Any other type left, "unfinished" for instance, means the German text is not finished.
        if (!m.type.isEmpty()) {
            faults << where + QStringLiteral(" has no finished German");
            continue;
        }
        // Each plural form is checked on its own against the source.
        for (const QString& translation : m.translations) {
            if (translation.isEmpty())
                faults << where + QStringLiteral(" is translated as nothing");
            // Compares sorted markers, so order may change but no marker may be lost or added.
            if (placeholders(translation) != placeholders(m.source))
                faults << where +
                              QStringLiteral(" loses or adds a marker in \"%1\"").arg(translation);
            // Checked only when the source has at most one accelerator. Example: source "&Save"
            // (1) with translation "Speichern" (0) is a fault.
            if (acceleratorCount(translation) != acceleratorCount(m.source) &&
                acceleratorCount(m.source) <= 1)
                faults << where + QStringLiteral(" has another accelerator count in \"%1\"")
                                      .arg(translation);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

int main(int argc, char* argv[])
{
    // The user's locale is German, whatever the test run's environment says;
    // read by QLocale::system() when the application starts.
    qputenv("LANG", "de_DE.UTF-8");
    // LC_ALL overrides every locale category, and LANGUAGE chooses German for messages. All three
    // are set before QApplication exists, since the locale is read when the application starts.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANGUAGE", "de");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Installed after the application exists and before any test runs, so every window built by
    // the slots is translated.
    installTranslations(app, QStringLiteral(CORVANTA_TRANSLATIONS_BUILD_DIR));
    TestTranslation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
