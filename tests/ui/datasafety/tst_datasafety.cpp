// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Every way of leaving an animation (Exit, the close box, New Animation,
// Load Animation), with and without unsaved changes, against every answer
// the user can give to the save question. In each cell the work is saved,
// still on screen, or the user said No; it is never lost silently.

#include "documentedits.h"
#include "fulldisk.h"
#include "windowdriver.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;
using Answer = Desktop::Answer;

namespace {

enum class Way { Exit, CloseBox, New, Load };

// What the user does when asked whether to save first.
enum class Reply {
    SaveSucceeds,         // Yes, and a path where the record can be written
    SaveToFolder,         // Yes, and a path that is a folder
    SaveToMissingFolder,  // Yes, and a path in a folder that does not exist
    SaveToReadOnlyFolder, // Yes, and a file in a folder nobody may write to
    SaveToFullDisk,       // Yes, and an existing file on a disk with no room left
    SaveDialogCancelled,  // Yes, then Cancel in the file dialog
    No,
    Cancel,
};

enum class Outcome {
    SavedThenGoesOn, // the record is written, then the command goes on
    KeptOnScreen,    // the command stops; everything stays as it was
    GoesOn,          // nothing to save, or the user said No
};

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Reply)
Q_DECLARE_METATYPE(Outcome)

namespace {

const QString kCaption = QStringLiteral("Halvent Corvanta");
const QString kLoadFilter = QStringLiteral("All Files (*.*)|*.*|Vessany Animation (*.kva)|*.kva");
const QString kNotSaved = QStringLiteral("The animation was not saved.\r\n\r\n");

// The animation on screen once saved, and again after the changes made
// since that save.
const QByteArray kKeptRecord = "\"320\",\"200\",\"images\",\"sounds\",\"3 times\",\"a.gif|b.gif\","
                               "\"250|100\",\"ding.au|null\",\"slidein(3)|null\","
                               "\"http://example.com/|null\"\r\n";
const QByteArray kChangedRecord =
    "\"320\",\"240\",\"images\",\"sounds\",\"3 times\",\"a.gif|b.gif|c.gif\",\"250|100|100\","
    "\"ding.au|null|null\",\"slidein(3)|null|null\",\"http://example.com/|null|null\"\r\n";
// The file Load Animation is given when it goes on.
const QByteArray kOtherRecord = "\"100\",\"50\",\"pics\",\"snds\",\"2 times\",\"x.gif|y.gif\","
                                "\"10|20\",\"null|beep.au\",\"shutter|null\",\"null|null\"\r\n";
const QByteArray kPreviousRecord = "\"1\",\"1\",\"\",\"\",\"1 time\",\"old.gif\",\"100\","
                                   "\"null\",\"null\",\"null\"\r\n";

QString question(Way way)
{
    switch (way) {
    case Way::New:
        return QStringLiteral("Do you want to save this animation before starting a new one?");
    case Way::Load:
        return QStringLiteral("Do you want to save this animation before loading another one?");
    default:
        return QStringLiteral("Do you want to save this animation before exiting?");
    }
}

bool savesFirst(Reply reply)
{
    return reply != Reply::No && reply != Reply::Cancel;
}

bool saveFails(Reply reply)
{
    return reply == Reply::SaveToFolder || reply == Reply::SaveToMissingFolder ||
           reply == Reply::SaveToReadOnlyFolder || reply == Reply::SaveToFullDisk;
}

// Counts the close requests the window receives, whether or not it accepts
// them.
class CloseCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

// While alive, the process's effective user and group are nobody's, so
// file permissions hold again when the tests run as root. Root keeps its
// saved user id, so the destructor can switch back. Supplementary groups
// stay; the folder these tests lock denies writing to everyone.
class RunAsNobody
{
public:
    RunAsNobody()
    {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        if (setegid(gid) != 0) {
            m_failure = QStringLiteral("setegid(%1) failed: %2").arg(gid).arg(strerror(errno));
            return;
        }
        m_groupSwitched = true;
        if (seteuid(uid) != 0) {
            m_failure = QStringLiteral("seteuid(%1) failed: %2").arg(uid).arg(strerror(errno));
            return;
        }
        m_userSwitched = true;
    }

    ~RunAsNobody()
    {
        if (m_userSwitched && seteuid(0) != 0)
            qFatal("cannot switch back to root: %s", strerror(errno));
        if (m_groupSwitched && setegid(0) != 0)
            qFatal("cannot switch back to group root: %s", strerror(errno));
    }

    RunAsNobody(const RunAsNobody&) = delete;
    RunAsNobody& operator=(const RunAsNobody&) = delete;

    // Why the switch failed; "" when it worked or was not needed.
    QString failure() const { return m_failure; }

private:
    QString m_failure;
    bool m_groupSwitched = false;
    bool m_userSwitched = false;
};

// Whether the current effective user may access path in the given mode.
bool mayAccess(const QString& path, int mode)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

} // namespace

class TestDataSafety : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leavingTheAnimation_data();
    void leavingTheAnimation();
    void saveAnimationOnFullDisk();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Rows and settings typed in, then saved through Save Animation.
    void workSavedOnce();
    // Makes the save target the reply asks for, at m_target.
    void prepareTarget(Reply reply);
    void runCommand(Way way);

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowDriver m_driver;
    // Set by prepareTarget() and runCommand().
    QString m_target;
    QString m_lockedFolder;
    std::optional<bool> m_closeAccepted;
    std::unique_ptr<testsupport::FullDisk> m_fullDisk;
};

void TestDataSafety::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Reachable by the unprivileged user of the read-only case.
    QVERIFY(QFile::setPermissions(
        m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(writeFileBytes(path("other.kva"), kOtherRecord));
    m_target.clear();
    m_lockedFolder.clear();
    m_closeAccepted.reset();
    m_driver.desktop = ScriptedDesktop();
    m_driver.open();
}

void TestDataSafety::cleanup()
{
    m_driver.window.reset();
    m_fullDisk.reset();
    if (!m_lockedFolder.isEmpty())
        QFile::setPermissions(m_lockedFolder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void TestDataSafety::workSavedOnce()
{
    AnimationDocument& model = m_driver.document();
    corvanta::test::addImage(model, QStringLiteral("a.gif"));
    corvanta::test::addImage(model, QStringLiteral("b.gif"));
    corvanta::test::setRowProperties(model, 0, QStringLiteral("250"), QStringLiteral("slidein(3)"),
                                     QStringLiteral("http://example.com/"),
                                     QStringLiteral("ding.au"));
    m_driver.type("Text1", QStringLiteral("images"));
    m_driver.type("Text14", QStringLiteral("sounds"));
    m_driver.type("Text20", QStringLiteral("320"));
    m_driver.type("Text21", QStringLiteral("200"));
    m_driver.type("Combo3", QStringLiteral("3 times"));

    m_driver.desktop.fileNames.enqueue(path("kept.kva"));
    m_driver.click("Command8");
    QCOMPARE(fileBytes(path("kept.kva")), kKeptRecord);
    QVERIFY(!model.isModified());
}

void TestDataSafety::prepareTarget(Reply reply)
{
    QDir dir(m_dir->path());
    switch (reply) {
    case Reply::SaveSucceeds:
        m_target = path("kept.kva");
        break;
    case Reply::SaveToFolder:
        m_target = path("folder.kva");
        QVERIFY(dir.mkdir(QStringLiteral("folder.kva")));
        QVERIFY(writeFileBytes(path("folder.kva/inside.txt"), "inside\n"));
        break;
    case Reply::SaveToMissingFolder:
        m_target = path("missing/a.kva");
        break;
    case Reply::SaveToReadOnlyFolder: {
        m_target = path("locked/previous.kva");
        QVERIFY(dir.mkdir(QStringLiteral("locked")));
        m_lockedFolder = path("locked");
        QVERIFY(writeFileBytes(m_target, kPreviousRecord));
        // The file itself may be written by anyone; only its folder is
        // locked, so a save must not write into the file in place.
        const auto readAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto enterAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const auto writeAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(m_target, readAll | writeAll));
        QVERIFY(QFile::setPermissions(m_lockedFolder, readAll | enterAll));
        break;
    }
    case Reply::SaveToFullDisk:
        // Only where the save is offered: the disk needs mounting.
        m_target = path("not offered.kva");
        if (!m_fullDisk)
            break;
        m_target = m_fullDisk->filePath(QStringLiteral("previous.kva"));
        QVERIFY(m_fullDisk->put(QStringLiteral("previous.kva"), kPreviousRecord));
        QVERIFY(m_fullDisk->fill());
        break;
    case Reply::SaveDialogCancelled:
    case Reply::No:
    case Reply::Cancel:
        break;
    }
}

void TestDataSafety::runCommand(Way way)
{
    switch (way) {
    case Way::Exit:
        m_driver.click("Command2");
        break;
    case Way::CloseBox:
        // The way the window system delivers a click on the frame's close
        // box; true when the window accepted the close.
        m_closeAccepted = m_driver.window->windowHandle()->close();
        break;
    case Way::New:
        m_driver.click("Command17");
        break;
    case Way::Load:
        m_driver.click("Command4");
        break;
    }
}

void TestDataSafety::leavingTheAnimation_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<Outcome>("outcome");

    const struct
    {
        Way way;
        const char* name;
    } ways[] = {
        {Way::Exit, "Exit"},
        {Way::CloseBox, "close box"},
        {Way::New, "New Animation"},
        {Way::Load, "Load Animation"},
    };
    // What each reply gives when there are unsaved changes. Without them
    // nothing is asked, and every command goes on.
    const struct
    {
        Reply reply;
        const char* name;
        Outcome whenUnsaved;
    } replies[] = {
        {Reply::SaveSucceeds, "yes, saved", Outcome::SavedThenGoesOn},
        {Reply::SaveToFolder, "yes, the target is a folder", Outcome::KeptOnScreen},
        {Reply::SaveToMissingFolder, "yes, the folder does not exist", Outcome::KeptOnScreen},
        {Reply::SaveToReadOnlyFolder, "yes, the folder is read-only", Outcome::KeptOnScreen},
        {Reply::SaveToFullDisk, "yes, the disk is full", Outcome::KeptOnScreen},
        {Reply::SaveDialogCancelled, "yes, then Cancel in the file dialog", Outcome::KeptOnScreen},
        {Reply::No, "no", Outcome::GoesOn},
        {Reply::Cancel, "cancel", Outcome::KeptOnScreen},
    };
    for (const auto& way : ways) {
        for (bool unsaved : {false, true}) {
            for (const auto& reply : replies) {
                QTest::addRow("%s, %s, %s", way.name, unsaved ? "unsaved changes" : "all saved",
                              reply.name)
                    << way.way << unsaved << reply.reply
                    << (unsaved ? reply.whenUnsaved : Outcome::GoesOn);
            }
        }
    }
}

void TestDataSafety::leavingTheAnimation()
{
    QFETCH(Way, way);
    QFETCH(bool, unsaved);
    QFETCH(Reply, reply);
    QFETCH(Outcome, outcome);

    workSavedOnce();
    if (QTest::currentTestFailed())
        return;
    AnimationDocument& model = m_driver.document();
    if (unsaved) {
        m_driver.type("Text21", QStringLiteral("240"));
        corvanta::test::addImage(model, QStringLiteral("c.gif"));
        QVERIFY(model.isModified());
    }
    const AnimationSettings settingsBefore = model.settings();
    const QVector<ImageEntry> rowsBefore = model.animation().images();

    if (reply == Reply::SaveToFullDisk && unsaved) {
        m_fullDisk = std::make_unique<testsupport::FullDisk>();
        if (!m_fullDisk->whyNot().isEmpty())
            QSKIP(qPrintable(m_fullDisk->whyNot()));
    }
    prepareTarget(reply);
    if (QTest::currentTestFailed())
        return;
    const QString target = m_target;
    m_driver.forgetRequests();
    m_driver.desktop.answers.enqueue(savesFirst(reply)    ? Answer::Yes
                                     : reply == Reply::No ? Answer::No
                                                          : Answer::Cancel);
    if (unsaved && savesFirst(reply))
        m_driver.desktop.fileNames.enqueue(
            reply == Reply::SaveDialogCancelled ? std::nullopt : std::optional<QString>(target));
    m_driver.desktop.fileNames.enqueue(path("other.kva"));

    CloseCounter closes;
    m_driver.window->installEventFilter(&closes);
    QSignalSpy shown(m_driver.window->windowHandle(), &QWindow::visibleChanged);

    if (reply == Reply::SaveToReadOnlyFolder && unsaved) {
        RunAsNobody nobody;
        if (!nobody.failure().isEmpty())
            QSKIP(qPrintable(QStringLiteral("running as root and cannot become an unprivileged "
                                            "user, so a read-only folder stops nothing: ") +
                             nobody.failure()));
        if (!mayAccess(m_lockedFolder, X_OK) || !mayAccess(target, W_OK))
            QSKIP("the temporary folder is out of the unprivileged user's reach");
        if (mayAccess(m_lockedFolder, W_OK))
            QSKIP("this user may write to a read-only folder (root without a way to drop it)");
        runCommand(way);
    } else {
        runCommand(way);
    }

    // The question, exactly when there is something to lose.
    const QString asked = m_driver.desktop.questions.isEmpty()
                              ? QString()
                              : m_driver.desktop.questions.constFirst().title +
                                    QLatin1String(": ") +
                                    m_driver.desktop.questions.constFirst().text;
    QCOMPARE(m_driver.desktop.questions.size(), unsaved ? 1 : 0);
    if (unsaved)
        QCOMPARE(asked, kCaption + QLatin1String(": ") + question(way));
    else
        QCOMPARE(m_driver.desktop.answers.size(), 1);

    // The save offered first, and what it left on disk.
    const bool offeredSave = unsaved && savesFirst(reply);
    QCOMPARE(m_driver.desktop.saveRequests.size(), offeredSave ? 1 : 0);
    if (offeredSave) {
        QCOMPARE(m_driver.desktop.saveRequests.constFirst().filter, kLoadFilter);
        QCOMPARE(m_driver.desktop.saveRequests.constFirst().selectedFilter, 1);
    }
    QCOMPARE(fileBytes(path("kept.kva")),
             outcome == Outcome::SavedThenGoesOn ? kChangedRecord : kKeptRecord);
    QCOMPARE(m_driver.desktop.clipboardWrites, 0);
    switch (reply) {
    case Reply::SaveToFolder:
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"inside.txt"});
        QCOMPARE(fileBytes(path("folder.kva/inside.txt")), QByteArray("inside\n"));
        break;
    case Reply::SaveToMissingFolder:
        QVERIFY(!QFileInfo::exists(path("missing")));
        break;
    case Reply::SaveToFullDisk:
        if (m_fullDisk) {
            QCOMPARE(fileBytes(target), kPreviousRecord);
            QCOMPARE(
                QDir(m_fullDisk->path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                (QStringList{"filler", "previous.kva"}));
        }
        break;
    case Reply::SaveToReadOnlyFolder:
        QCOMPARE(fileBytes(target), kPreviousRecord);
        QCOMPARE(
            QDir(m_lockedFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"previous.kva"});
        break;
    default:
        break;
    }
    // No temporary file is left behind beside the record.
    QStringList expectedEntries = {"kept.kva", "other.kva"};
    if (reply == Reply::SaveToFolder)
        expectedEntries << "folder.kva";
    if (reply == Reply::SaveToReadOnlyFolder)
        expectedEntries << "locked";
    expectedEntries.sort();
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             expectedEntries);

    // A failed save says so, and why; nothing else shows a message.
    if (unsaved && saveFails(reply)) {
        QCOMPARE(m_driver.desktop.messages.size(), 1);
        const QString report = m_driver.desktop.messages.constFirst();
        QVERIFY2(report.startsWith(kNotSaved), qPrintable(report));
        const QString where =
            QLatin1Char('"') + QDir::toNativeSeparators(target) + QLatin1String("\": ");
        QVERIFY2(report.contains(where), qPrintable(report));
        QVERIFY2(!report.section(where, 1).trimmed().isEmpty(), qPrintable(report));
        if (reply == Reply::SaveToFullDisk)
            QVERIFY2(report.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                     qPrintable(report));
    } else {
        QCOMPARE(m_driver.desktop.messages, QStringList());
    }

    // Where the command went.
    const bool goesOn = outcome != Outcome::KeptOnScreen;
    const bool closing = way == Way::Exit || way == Way::CloseBox;
    QCOMPARE(closes.count, closing ? 1 : 0);
    if (m_closeAccepted)
        QCOMPARE(*m_closeAccepted, goesOn);
    QCOMPARE(m_driver.window->isVisible(), !(closing && goesOn));
    QCOMPARE(shown.count(), closing && goesOn ? 1 : 0);
    if (shown.count() == 1)
        QCOMPARE(shown.constFirst().constFirst().toBool(), false);
    QCOMPARE(m_driver.desktop.openRequests.size(), way == Way::Load && goesOn ? 1 : 0);

    if (!goesOn) {
        m_driver.expectShown(settingsBefore, rowsBefore);
        QVERIFY(model.isModified());
    } else if (way == Way::New) {
        AnimationSettings cleared;
        cleared.loop = QStringLiteral("3 times");
        m_driver.expectShown(cleared, {});
        QVERIFY(!model.isModified());
    } else if (way == Way::Load) {
        const AnimationSettings other = {QStringLiteral("100"), QStringLiteral("50"),
                                         QStringLiteral("pics"), QStringLiteral("snds"),
                                         QStringLiteral("2 times")};
        m_driver.expectShown(other, {{"x.gif", "10", "shutter", "null", "null"},
                                     {"y.gif", "20", "null", "null", "beep.au"}});
        QVERIFY(!model.isModified());
    }
    QCOMPARE(m_driver.desktop.unscripted, 0);
}

// Save Animation itself onto a full disk: the applet HTML still goes to the
// clipboard, but the record's old file keeps every byte, the failure is
// reported with the system's reason, and the changes stay unsaved, so that a
// following Exit still asks.
void TestDataSafety::saveAnimationOnFullDisk()
{
    testsupport::FullDisk disk;
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    workSavedOnce();
    if (QTest::currentTestFailed())
        return;
    AnimationDocument& model = m_driver.document();
    corvanta::test::addImage(model, QStringLiteral("c.gif"));
    QVERIFY(disk.put(QStringLiteral("previous.kva"), kPreviousRecord));
    QVERIFY(disk.fill());
    const QString target = disk.filePath(QStringLiteral("previous.kva"));

    m_driver.forgetRequests();
    m_driver.desktop.fileNames.enqueue(target);
    m_driver.click("Command8");
    QCOMPARE(fileBytes(target), kPreviousRecord);
    QCOMPARE(QDir(disk.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{"filler", "previous.kva"}));
    QCOMPARE(m_driver.desktop.messages.size(), 2); // the clipboard notice, then the failure
    const QString report = m_driver.desktop.messages.constLast();
    QVERIFY2(report.startsWith(kNotSaved), qPrintable(report));
    QVERIFY2(report.endsWith(QStringLiteral("\"%1\": %2")
                                 .arg(QDir::toNativeSeparators(target),
                                      QString::fromLocal8Bit(std::strerror(ENOSPC)))),
             qPrintable(report));
    QVERIFY(model.isModified());

    // Exit then asks, and a Cancel keeps the window open.
    m_driver.desktop.answers.enqueue(Answer::Cancel);
    m_driver.click("Command2");
    QCOMPARE(m_driver.desktop.questions.size(), 1);
    QVERIFY(m_driver.window->isVisible());
    QCOMPARE(m_driver.desktop.unscripted, 0);
}

QTEST_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
