// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The file a save writes is the file its dialog asked about. A typed name
// without an extension gets ".kva" (".html" for Save Page As) from the
// dialog itself, before the dialog asks whether to replace a file; a dialog
// that gives a name back without it is asked again by the program when the
// name with it exists. Every save into a folder removes the temporary files
// that an unfinished save (a crash) left there, and nothing else.

#include "windowdriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;
using Answer = Desktop::Answer;

namespace {

const QByteArray kPrecious = "\"1\",\"1\",\"precious\",\"\",\"\",\"keep.gif\"\r\n";
const QString kReplace =
    QStringLiteral("precious.kva already exists.\r\nDo you want to replace it?");

// Sets the time a file was last written to `minutesAgo` minutes ago; a link
// itself, not its target.
bool age(const QString& path, int minutesAgo)
{
    const timespec when{::time(nullptr) - minutesAgo * 60, 0};
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

} // namespace

class TestSaveName : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replacingAsksFirst_data();
    void replacingAsksFirst();
    void existingNameWithoutExtensionIsTakenAsIs();
    void savePageAsksBeforeReplacing_data();
    void savePageAsksBeforeReplacing();
    void qtDialogAddsTheExtensionBeforeItAsks();
    void leftoverTemporariesAreRemoved_data();
    void leftoverTemporariesAreRemoved();

private:
    // Rows and sizes typed in, ready for Save Animation.
    bool someWork();
    QString inDir(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowDriver m_driver;
};

void TestSaveName::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestSaveName::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
}

void TestSaveName::cleanup()
{
    m_driver.window.reset();
    m_dir.reset();
}

bool TestSaveName::someWork()
{
    m_driver.desktop.clipboard = QStringLiteral("a.gif");
    return m_driver.click("SSCommand3") && m_driver.type("Text20", QStringLiteral("320")) &&
           m_driver.type("Text21", QStringLiteral("200"));
}

void TestSaveName::replacingAsksFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVector<Answer>>("answers"); // to the save question, then to "replace?"
    QTest::addColumn<QStringList>("names");       // given back by the dialogs, in turn
    QTest::addColumn<QString>("written");         // "" when nothing is written
    QTest::addColumn<bool>("windowStays");

    const QVector<Answer> yes{Answer::Yes};
    const QVector<Answer> no{Answer::No};
    const QVector<Answer> cancel{Answer::Cancel};
    const QStringList precious{QStringLiteral("precious")};
    QTest::newRow("Save Animation, replace")
        << "Command8" << yes << precious << "precious.kva" << true;
    QTest::newRow("Save Animation, cancel") << "Command8" << cancel << precious << "" << true;
    QTest::newRow("Save Animation, another name")
        << "Command8" << no << QStringList{"precious", "other"} << "other.kva" << true;
    QTest::newRow("New Animation, replace")
        << "Command17" << QVector<Answer>{Answer::Yes, Answer::Yes} << precious << "precious.kva"
        << true;
    QTest::newRow("New Animation, cancel")
        << "Command17" << QVector<Answer>{Answer::Yes, Answer::Cancel} << precious << "" << true;
    QTest::newRow("Exit, replace") << "Command2" << QVector<Answer>{Answer::Yes, Answer::Yes}
                                   << precious << "precious.kva" << false;
    QTest::newRow("Exit, cancel") << "Command2" << QVector<Answer>{Answer::Yes, Answer::Cancel}
                                  << precious << "" << true;
}

// "precious" typed where precious.kva exists: the user is asked about
// precious.kva, and only Yes replaces it.
void TestSaveName::replacingAsksFirst()
{
    QFETCH(QString, command);
    QFETCH(QVector<Answer>, answers);
    QFETCH(QStringList, names);
    QFETCH(QString, written);
    QFETCH(bool, windowStays);

    QVERIFY(writeFileBytes(inDir("precious.kva"), kPrecious));
    QVERIFY(someWork());
    const QVector<ImageEntry> rows = m_driver.document().animation().images();
    m_driver.forgetRequests();
    for (Answer answer : answers)
        m_driver.desktop.answers.enqueue(answer);
    for (const QString& name : names)
        m_driver.desktop.fileNames.enqueue(inDir(name));
    QVERIFY(m_driver.click(qPrintable(command)));

    QCOMPARE(m_driver.desktop.unscripted, 0);
    QVERIFY2(!m_driver.desktop.questions.isEmpty(), "nothing was asked");
    const ScriptedDesktop::Question asked = m_driver.desktop.questions.constLast();
    QCOMPARE(asked.text, kReplace);
    QCOMPARE(asked.title, QStringLiteral("Save Animation"));
    QCOMPARE(m_driver.desktop.saveRequests.size(), names.size());
    for (const Desktop::FileRequest& request : m_driver.desktop.saveRequests)
        QCOMPARE(request.defaultSuffix, QStringLiteral("kva"));
    // Asked again, the dialog starts on the name it was asked about.
    if (names.size() > 1)
        QCOMPARE(m_driver.desktop.saveRequests.constLast().initialName, inDir("precious.kva"));

    const QStringList files = written == "other.kva" ? QStringList{"other.kva", "precious.kva"}
                                                     : QStringList{"precious.kva"};
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), files);
    if (written.isEmpty()) {
        QCOMPARE(fileBytes(inDir("precious.kva")), kPrecious);
        QVERIFY(m_driver.document().isModified());
        const QString difference = rowDifference(m_driver.document().animation().images(), rows);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } else {
        QVERIFY(fileBytes(inDir(written)).contains("\"320\",\"200\""));
        if (written != "precious.kva")
            QCOMPARE(fileBytes(inDir("precious.kva")), kPrecious);
    }
    QCOMPARE(m_driver.window->isVisible(), windowStays);
}

// The dialog asked about the very file it gives back: an existing "precious"
// (a record saved without extension) is replaced, and a FIFO in the way is
// refused with its reason, rather than a new file beside it being written.
void TestSaveName::existingNameWithoutExtensionIsTakenAsIs()
{
    QVERIFY(writeFileBytes(inDir("precious"), kPrecious));
    QCOMPARE(::mkfifo(QFile::encodeName(inDir("pipe")).constData(), 0600), 0);
    QVERIFY(someWork());
    m_driver.forgetRequests();
    m_driver.desktop.fileNames.enqueue(inDir("precious"));
    QVERIFY(m_driver.click("Command8"));
    QVERIFY(fileBytes(inDir("precious")).contains("\"320\",\"200\""));

    QVERIFY(m_driver.type("Text1", QStringLiteral("changed")));
    m_driver.forgetRequests();
    m_driver.desktop.fileNames.enqueue(inDir("pipe"));
    QVERIFY(m_driver.click("Command8"));
    QCOMPARE(m_driver.desktop.messages.size(), 2); // the clipboard notice, then the refusal
    QVERIFY2(m_driver.desktop.messages.constLast().contains(
                 QStringLiteral("is a FIFO (named pipe), not a regular file")),
             qPrintable(m_driver.desktop.messages.constLast()));
    QCOMPARE(m_driver.desktop.questions.size(), 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"pipe", "precious"}));
    QVERIFY(m_driver.document().isModified());
}

void TestSaveName::savePageAsksBeforeReplacing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("replace") << Answer::Yes << true;
    QTest::newRow("cancel") << Answer::Cancel << false;
}

// Save Page As in the HTML5 dialog, opened by its button on the real window.
void TestSaveName::savePageAsksBeforeReplacing()
{
    QFETCH(Answer, answer);
    QFETCH(bool, replaced);
    const QByteArray old = "<!DOCTYPE html>\r\n<title>precious</title>\r\n";
    QVERIFY(writeFileBytes(inDir("precious.html"), old));
    QVERIFY(someWork());
    m_driver.forgetRequests();
    m_driver.desktop.fileNames.enqueue(inDir("precious"));
    m_driver.desktop.answers.enqueue(answer);
    const ModalAnswer dialog = answerModal([](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("WebPageDialog"));
        QVERIFY(click(modal, QStringLiteral("SavePageButton")));
        QVERIFY(click(modal, QStringLiteral("CloseButton")));
    });
    QVERIFY(m_driver.click("WebPageButton"));
    QVERIFY(dialog.waitClosed());

    QCOMPARE(m_driver.desktop.saveRequests.size(), 1);
    QCOMPARE(m_driver.desktop.saveRequests.constFirst().defaultSuffix, QStringLiteral("html"));
    QCOMPARE(m_driver.desktop.questions.size(), 1);
    QCOMPARE(m_driver.desktop.questions.constFirst().title, QStringLiteral("Save Page As"));
    QCOMPARE(m_driver.desktop.questions.constFirst().text,
             QStringLiteral("precious.html already exists.\r\nDo you want to replace it?"));
    QCOMPARE(fileBytes(inDir("precious.html")) != old, replaced);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"precious.html"});
}

// The real dialog of the desktop (Qt's own on the offscreen platform): typed
// "precious" where precious.kva exists, it asks about precious.kva itself
// and gives that name back.
void TestSaveName::qtDialogAddsTheExtensionBeforeItAsks()
{
    QVERIFY(writeFileBytes(inDir("precious.kva"), kPrecious));
    QtDesktop desktop;
    Desktop::FileRequest request;
    request.title = QStringLiteral("Save Animation");
    request.filter = QStringLiteral("All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva");
    request.selectedFilter = 1;
    request.directory = m_dir->path();
    request.defaultSuffix = QStringLiteral("kva");

    QString suffix;
    QString question;
    // The dialog's own question comes while its Save button is handled,
    // over the dialog, which is modal itself.
    QTimer replace;
    replace.setInterval(10);
    connect(&replace, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        replace.stop();
        question = box->text();
        click(box->button(QMessageBox::Yes));
    });
    const ModalAnswer save = answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, "no file dialog");
        suffix = dialog->defaultSuffix();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(name && buttons);
        // Set rather than typed: the completer would offer precious.kva.
        name->setText(QStringLiteral("precious"));
        replace.start();
        QVERIFY(click(buttons->button(QDialogButtonBox::Save)));
    });
    const std::optional<QString> chosen = desktop.saveFileName(nullptr, request);
    QVERIFY(save.answered());
    QCOMPARE(suffix, QStringLiteral("kva"));
    QVERIFY2(question.contains(QStringLiteral("precious.kva")), qPrintable(question));
    QCOMPARE(chosen, std::optional<QString>(inDir("precious.kva")));
}

void TestSaveName::leftoverTemporariesAreRemoved_data()
{
    // A file beside the target: its name, whether it is left over by a
    // save that never finished (removed), how it is made: "old" last
    // written an hour ago, "fresh" a minute ago (a save killed just
    // before), "locked" old but locked by a save still running, "folder", "link" (to an old file
    // elsewhere), "elsewhere" an old one in another folder, "nobody's" old but another user's.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("removed");
    QTest::newRow("left over") << ".corvanta-a1b2c3"
                               << "old" << true;
    QTest::newRow("a killed save's, a minute ago") << ".corvanta-d4e5f6"
                                                   << "fresh" << true;
    QTest::newRow("a running save's") << ".corvanta-g7h8i9"
                                      << "locked" << false;
    QTest::newRow("upper case") << ".corvanta-A1B2C3"
                                << "old" << false;
    QTest::newRow("five letters") << ".corvanta-a1b2c"
                                  << "old" << false;
    QTest::newRow("seven letters") << ".corvanta-a1b2c3d"
                                   << "old" << false;
    QTest::newRow("no dot") << "corvanta-a1b2c3"
                            << "old" << false;
    QTest::newRow("folder") << ".corvanta-f0lder"
                            << "folder" << false;
    QTest::newRow("link") << ".corvanta-l1nk00"
                          << "link" << false;
    QTest::newRow("in another folder") << ".corvanta-0ther0"
                                       << "elsewhere" << false;
    if (::geteuid() == 0)
        QTest::newRow("another user's") << ".corvanta-n0b0dy"
                                        << "nobody's" << false;
}

// Save Animation through the real button removes what an unfinished save
// left in the folder it saves to, and only that.
void TestSaveName::leftoverTemporariesAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(QString, made);
    QFETCH(bool, removed);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("saves")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("other")));
    const QString path = inDir(made == "elsewhere" ? "other/" + name : "saves/" + name);
    const QString target = inDir(QStringLiteral("other/target"));
    const QByteArray bytes = "\"half a record";
    int lock = -1;
    if (made == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (made == "link") {
        QVERIFY(writeFileBytes(target, bytes));
        QVERIFY(age(target, 60));
        QVERIFY(QFile::link(target, path));
    } else {
        QVERIFY(writeFileBytes(path, bytes));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        if (made == "nobody's")
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        if (made == "locked") {
            lock = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(lock >= 0);
            QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
        }
    }
    QVERIFY(age(path, made == "fresh" ? 1 : 60));

    QVERIFY(someWork());
    m_driver.desktop.fileNames.enqueue(inDir(QStringLiteral("saves/holiday.kva")));
    QVERIFY(m_driver.click("Command8"));
    if (lock >= 0)
        ::close(lock);
    QVERIFY(!m_driver.document().isModified());
    QVERIFY(QFileInfo::exists(inDir(QStringLiteral("saves/holiday.kva"))));

    QCOMPARE(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink(), removed);
    if (made == "link")
        QCOMPARE(fileBytes(target), bytes);
    // Nothing else was touched, and the save left no file of its own.
    QStringList others =
        QDir(inDir(QStringLiteral("saves")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    others.removeAll(name);
    QCOMPARE(others, QStringList{"holiday.kva"});
}

QTEST_MAIN(TestSaveName)
#include "tst_savename.moc"
