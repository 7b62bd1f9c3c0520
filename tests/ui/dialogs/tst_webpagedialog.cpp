// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The "Web Page (HTML5)" dialog, driven through its buttons with a scripted
// desktop and a recording URL opener.

#include "dialogs/webpagedialog.h"
#include "fulldisk.h"
#include "scripteddesktop.h"
#include "webpage/htmlpage.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/time.h>

using namespace corvanta;
using corvanta::test::ScriptedDesktop;

namespace {

// A fragment with the CR LF line ends and the characters that matter.
const QString kFragment = QStringLiteral("<div class=\"x\">\r\n<script>\r\nvar s = \"\\u003c\";"
                                         "\r\n</script>\r\n</div>\r\n");

// Returns the named push button only while it is enabled and visible within the dialog, and null
// otherwise, so a test that reaches for a disabled or hidden button gets no widget to click.
QPushButton* button(QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<QPushButton*>(QLatin1String(name));
    // isVisibleTo asks whether the button would be visible once the dialog is, so the check holds
    // even though these tests never show the dialog.
    if (found && !(found->isEnabled() && found->isVisibleTo(&dialog)))
        return nullptr;
    return found;
}

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file
// compares unequal to any non-empty expected page.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test builds its own WebPageDialog on the scripted desktop, queues the file names that
// answer its save requests, clicks buttons, and then checks what the desktop recorded (save
// requests, messages, clipboard, opened URLs) and what landed on disk.
class TestWebPageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsFragmentReadOnly();
    void copyPutsFragmentOnClipboard();
    void savePage_data();
    void savePage();
    void saveCancelledWritesNothing();
    void saveFailureIsReported();
    void saveOnFullDiskKeepsTheOldPage();
    void openInBrowser();
    void openInBrowserReportsFailure();
    void previewsShareOneFolderPerRun();
    void stalePreviewFoldersAreRemoved();

private:
    QString inFolder(const QString& name) const { return m_folder->filePath(name); }

    ScriptedDesktop m_desktop;
    std::unique_ptr<QTemporaryDir> m_folder; // a fresh one for each test
    QTemporaryDir m_temp;                    // the temporary folder (TMPDIR) of the whole run
};

void TestWebPageDialog::initTestCase()
{
    // Previews go to the temporary folder; this test's own, so that the
    // folders it finds there are the ones it made.
    QVERIFY(m_temp.isValid());
    // QDir::tempPath reads TMPDIR on Unix, so setting it before any dialog exists sends every
    // preview into m_temp; the QCOMPARE confirms the redirect took effect.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    QCOMPARE(QDir::tempPath(), m_temp.path());
}

void TestWebPageDialog::init()
{
    // A fresh desktop drops the file names, messages and clipboard writes that the previous test
    // left behind.
    m_desktop = ScriptedDesktop();
    // Replacing the pointer deletes the previous test's folder, so the entryList checks below see
    // only files this test made.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestWebPageDialog::showsFragmentReadOnly()
{
    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Web Page (HTML5)"));
    auto* view = dialog.findChild<QPlainTextEdit*>(QStringLiteral("FragmentText"));
    QVERIFY(view);
    QVERIFY(view->isReadOnly());
    // The view shows LF line ends; the copy of kFragment is edited, so kFragment itself keeps its
    // CR LF for the clipboard check below.
    QCOMPARE(view->toPlainText(),
             QString(kFragment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(button(dialog, "CopyButton")->text(), QStringLiteral("&Copy"));
    QCOMPARE(button(dialog, "SavePageButton")->text(), QStringLiteral("&Save Page As..."));
    QCOMPARE(button(dialog, "OpenBrowserButton")->text(), QStringLiteral("&Open in Browser"));
}

void TestWebPageDialog::copyPutsFragmentOnClipboard()
{
    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("StatusLine"));
    QVERIFY(status);
    QCOMPARE(status->text(), QString());
    QTest::mouseClick(button(dialog, "CopyButton"), Qt::LeftButton);
    // The clipboard receives the fragment exactly, CR LF line ends included, not the LF text the
    // view shows.
    QCOMPARE(m_desktop.clipboard, kFragment);
    QCOMPARE(m_desktop.clipboardWrites, 1);
    // Said on the status line, not in a box.
    QVERIFY(m_desktop.messages.isEmpty());
    QCOMPARE(status->text(), QStringLiteral("Copied to the clipboard."));
    // Until another button does something else.
    QTest::mouseClick(button(dialog, "SavePageButton"), Qt::LeftButton); // cancelled
    QCOMPARE(status->text(), QString());
}

void TestWebPageDialog::savePage_data()
{
    // "offered" is the name put forward in the save dialog, derived from the title; "written" is
    // the file that must end up on disk after "chosen" is picked.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("offered");

    QTest::newRow("html") << "Animation"
                          << "a.html"
                          << "a.html"
                          << "animation.html";
    QTest::newRow("other extension kept") << "Typewriter Text"
                                          << "t.htm"
                                          << "t.htm"
                                          << "typewriter-text.html";
    // The rows expect the title lowercased, with each run of non-letters turned into one hyphen
    // and trailing ones dropped: "My  Page!" gives "my-page", and a chosen name with no extension
    // gets ".html".
    QTest::newRow("extension added") << "My  Page!"
                                     << "page"
                                     << "page.html"
                                     << "my-page.html";
    // A title with no letters at all, such as "***", falls back to "page.html".
    QTest::newRow("title without letters") << "***"
                                           << "x.html"
                                           << "x.html"
                                           << "page.html";
}

void TestWebPageDialog::savePage()
{
    QFETCH(QString, title);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, offered);
    WebPageDialog dialog(kFragment, title, QString(), m_desktop);
    m_desktop.fileNames.enqueue(inFolder(chosen));
    QTest::mouseClick(button(dialog, "SavePageButton"), Qt::LeftButton);

    QCOMPARE(m_desktop.saveRequests.size(), 1);
    const Desktop::FileRequest& request = m_desktop.saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("Save Page As"));
    // The filter is pairs of description and pattern joined by bars; selectedFilter 0 picks the
    // HTML entry.
    QCOMPARE(request.filter,
             QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*"));
    QCOMPARE(request.selectedFilter, 0);
    QCOMPARE(request.initialName, offered);
    // The saved page is makeHtmlPage of the shown fragment and title in UTF-8, with no base
    // address.
    QCOMPARE(contents(inFolder(written)), makeHtmlPage(kFragment, title).toUtf8());
    QVERIFY(m_desktop.messages.isEmpty());
    QCOMPARE(m_desktop.clipboardWrites, 0);
}

void TestWebPageDialog::saveCancelledWritesNothing()
{
    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    QTest::mouseClick(button(dialog, "SavePageButton"), Qt::LeftButton); // nothing queued: Cancel
    QCOMPARE(m_desktop.saveRequests.size(), 1);
    QVERIFY(m_desktop.messages.isEmpty());
    // A cancelled save leaves this test's folder without a single file.
    QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
}

void TestWebPageDialog::saveFailureIsReported()
{
    // An existing page in a folder that cannot be written to stays as it was.
    const QString folder = inFolder(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/page.html");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Owner read and execute only, so creating or replacing a file in the folder fails for an
    // ordinary user.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        // Running as root, where permissions do not stop a write: a missing
        // folder has to do.
        m_desktop.fileNames.enqueue(inFolder(QStringLiteral("missing/page.html")));
    } else {
        m_desktop.fileNames.enqueue(path);
    }

    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    QTest::mouseClick(button(dialog, "SavePageButton"), Qt::LeftButton);
    // Write permission is given back straight after the click so the folder and its files can be
    // removed with the temporary folder.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(m_desktop.messages.size(), 1);
    // The prefix is 29 characters, so size > 30 demands at least two characters of reason after
    // it.
    QVERIFY2(
        m_desktop.messages.first().startsWith(QStringLiteral("The page could not be saved: ")) &&
            m_desktop.messages.first().size() > 30,
        qPrintable(m_desktop.messages.first()));
    QCOMPARE(contents(path), QByteArray("old"));
    // A failed save into a missing folder does not create that folder's page.
    QVERIFY(!QFile::exists(inFolder(QStringLiteral("missing/page.html"))));
}

void TestWebPageDialog::saveOnFullDiskKeepsTheOldPage()
{
    testsupport::FullDisk disk;
    // Without a disk that can be filled this test cannot run, and the reason is passed on as the
    // skip message.
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    const QByteArray old = "<!DOCTYPE html>\r\n<title>old page</title>\r\n";
    QVERIFY(disk.put(QStringLiteral("page.html"), old));
    QVERIFY(disk.fill());
    const QString path = disk.filePath(QStringLiteral("page.html"));
    m_desktop.fileNames.enqueue(path);

    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    QTest::mouseClick(button(dialog, "SavePageButton"), Qt::LeftButton);
    // The message is the prefix followed by the system text for ENOSPC in the local 8-bit
    // encoding.
    QCOMPARE(m_desktop.messages, QStringList{QStringLiteral("The page could not be saved: ") +
                                             QString::fromLocal8Bit(std::strerror(ENOSPC))});
    // Running out of space must leave the old page byte for byte as it was.
    QCOMPARE(contents(path), old);
    // Hidden entries are listed too, so a leftover temporary or partial file next to the page
    // would break this comparison.
    QCOMPARE(QDir(disk.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{"filler", "page.html"}));
}

void TestWebPageDialog::openInBrowser()
{
    const QString images = inFolder(QStringLiteral("my pictures"));
    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), images, m_desktop);
    const QString preview = QStringLiteral("<div>preview</div>\r\n");
    // The browser page is built from the preview fragment, not from the fragment shown in the
    // dialog.
    dialog.setPreviewFragment(preview);
    QList<QUrl> opened;
    // The opener replaces the desktop's browser start and records each URL; returning true reports
    // success.
    dialog.setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });

    QTest::mouseClick(button(dialog, "OpenBrowserButton"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().isLocalFile());
    const QString path = opened.first().toLocalFile();
    QCOMPARE(path, dialog.previewPath());
    QVERIFY(path.endsWith(QStringLiteral(".html")));
    // The base address is the file URL of the image folder with a trailing slash, as passed to
    // makeHtmlPage below.
    const QString base = QUrl::fromLocalFile(images + u'/').toString();
    QVERIFY(base.startsWith(QStringLiteral("file:///")) && base.endsWith(u'/'));
    QCOMPARE(contents(path), makeHtmlPage(preview, QStringLiteral("Animation"), base).toUtf8());
    QVERIFY(m_desktop.messages.isEmpty());

    // Opening again rewrites the same page.
    QTest::mouseClick(button(dialog, "OpenBrowserButton"), Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    // One dialog keeps one preview path, so a second click rewrites that page instead of making
    // another.
    QCOMPARE(opened.at(1), opened.at(0));
    QFile::remove(path);

    // Without an image folder the page has no base address.
    WebPageDialog plain(kFragment, QStringLiteral("Typewriter Text"), QString(), m_desktop);
    plain.setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QTest::mouseClick(button(plain, "OpenBrowserButton"), Qt::LeftButton);
    QCOMPARE(opened.size(), 3);
    // This dialog has no preview fragment set, so its page is built from the shown fragment, and
    // with no image folder makeHtmlPage is called without a base.
    QCOMPARE(contents(opened.last().toLocalFile()),
             makeHtmlPage(kFragment, QStringLiteral("Typewriter Text")).toUtf8());
    QFile::remove(opened.last().toLocalFile());
}

void TestWebPageDialog::openInBrowserReportsFailure()
{
    // The browser is started through the desktop, which says it failed.
    m_desktop.browserStarts = false;
    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    QTest::mouseClick(button(dialog, "OpenBrowserButton"), Qt::LeftButton);
    // The desktop was still asked once, for the preview page's file URL, before the failure was
    // reported.
    QCOMPARE(m_desktop.openedUrls, QList<QUrl>{QUrl::fromLocalFile(dialog.previewPath())});
    QCOMPARE(m_desktop.messages,
             QStringList{QStringLiteral("No web browser could be started to show the page.")});
    QFile::remove(dialog.previewPath());
}

// Every page of a run lands in one folder of the temporary folder, whose
// name marks it as the program's own.
void TestWebPageDialog::previewsShareOneFolderPerRun()
{
    QStringList pages;
    for (const char* title : {"Animation", "Typewriter Text", "Animation"}) {
        WebPageDialog dialog(kFragment, QLatin1String(title), QString(), m_desktop);
        dialog.setUrlOpener([](const QUrl&) { return true; });
        QTest::mouseClick(button(dialog, "OpenBrowserButton"), Qt::LeftButton);
        pages << dialog.previewPath();
    }
    QVERIFY(m_desktop.messages.isEmpty());
    const QString folder = QFileInfo(pages.first()).absolutePath();
    // The preview folder sits directly in the temporary folder, not deeper.
    QCOMPARE(QFileInfo(folder).absolutePath(), m_temp.path());
    QVERIFY2(QFileInfo(folder).fileName().startsWith(QStringLiteral("corvanta-preview-")),
             qPrintable(folder));
    for (const QString& page : pages) {
        QCOMPARE(QFileInfo(page).absolutePath(), folder);
        QVERIFY(QFileInfo(page).isFile());
    }
    QCOMPARE(QSet<QString>(pages.begin(), pages.end()).size(), 3);
    // Nothing else lands in the temporary folder itself.
    const QStringList inTemp =
        QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // No page lands in the temporary folder itself, outside the preview folder.
    QCOMPARE(inTemp.filter(QStringLiteral(".html")), QStringList());
}

void TestWebPageDialog::stalePreviewFoldersAreRemoved()
{
    const QDir temp(m_temp.path());
    const qint64 hour = 60 * 60;
    // Gives a file or folder the modification time `age` seconds ago.
    auto age = [](const QString& path, qint64 seconds) {
        // The time is set `seconds` before now for both the access and modification times.
        const time_t when = ::time(nullptr) - time_t(seconds);
        const timeval times[2] = {{when, 0}, {when, 0}};
        // lutimes does not follow symbolic links, so ageing the link below changes the link's own
        // time, not that of "elsewhere".
        return ::lutimes(QFile::encodeName(path).constData(), times) == 0;
    };
    auto folderWithPage = [&](const QString& name, qint64 seconds) {
        const QString folder = temp.filePath(name);
        // The folder is aged after its page is created, because adding the file would otherwise
        // reset the folder's modification time to now.
        return QDir().mkpath(folder) &&
               QFile(folder + QStringLiteral("/page-abc123.html")).open(QIODevice::WriteOnly) &&
               age(folder, seconds);
    };
    // Ages of 49, 25 and 23 hours: the checks below expect the first two removed and the third
    // kept, so the cut-off lies between 23 and 25 hours.
    QVERIFY(folderWithPage(QStringLiteral("corvanta-preview-old111"), 49 * hour));
    QVERIFY(folderWithPage(QStringLiteral("corvanta-preview-day222"), 25 * hour));
    QVERIFY(folderWithPage(QStringLiteral("corvanta-preview-new333"), 23 * hour));
    // Old but without the prefix, so it must survive.
    QVERIFY(folderWithPage(QStringLiteral("someone-else-old"), 49 * hour));
    // Not folders of ours, however old: a file and a link with the prefix.
    QVERIFY(folderWithPage(QStringLiteral("elsewhere"), 49 * hour));
    QVERIFY(
        QFile(temp.filePath(QStringLiteral("corvanta-preview-file"))).open(QIODevice::WriteOnly));
    QVERIFY(age(temp.filePath(QStringLiteral("corvanta-preview-file")), 49 * hour));
    // A link carrying the prefix points at "elsewhere"; that "elsewhere" keeps its page shows
    // removal does not go through the link.
    QVERIFY(QFile::link(temp.filePath(QStringLiteral("elsewhere")),
                        temp.filePath(QStringLiteral("corvanta-preview-link"))));
    QVERIFY(age(temp.filePath(QStringLiteral("corvanta-preview-link")), 49 * hour));

    WebPageDialog dialog(kFragment, QStringLiteral("Animation"), QString(), m_desktop);
    dialog.setUrlOpener([](const QUrl&) { return true; });
    // Opening in the browser is the only action here, so the clean-up of old folders happens on
    // that click.
    QTest::mouseClick(button(dialog, "OpenBrowserButton"), Qt::LeftButton);
    QVERIFY(m_desktop.messages.isEmpty());

    QVERIFY(!temp.exists(QStringLiteral("corvanta-preview-old111")));
    QVERIFY(!temp.exists(QStringLiteral("corvanta-preview-day222")));
    QVERIFY(temp.exists(QStringLiteral("corvanta-preview-new333/page-abc123.html")));
    QVERIFY(temp.exists(QStringLiteral("someone-else-old/page-abc123.html")));
    QVERIFY(temp.exists(QStringLiteral("elsewhere/page-abc123.html")));
    // A plain file with the prefix is kept despite its age; only folders are candidates.
    QVERIFY(QFileInfo(temp.filePath(QStringLiteral("corvanta-preview-file"))).isFile());
    QVERIFY(QFileInfo(temp.filePath(QStringLiteral("corvanta-preview-link"))).isSymLink());
    // This run's own folder stays, and the new page is in it.
    QVERIFY(QFileInfo(dialog.previewPath()).isFile());
    // The folder this run writes into is kept as well, with the new page in it.
    QVERIFY(QFileInfo(QFileInfo(dialog.previewPath()).absolutePath())
                .fileName()
                .startsWith(QStringLiteral("corvanta-preview-")));
}

QTEST_MAIN(TestWebPageDialog)
#include "tst_webpagedialog.moc"
