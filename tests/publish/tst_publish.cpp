// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "../webpage/chromiumrun.h"
#include "fulldisk.h"
#include "publish/publish.h"
#include "publish/publishwords.h"
#include "publishfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::test::sunAudio;
using corvanta::test::writeBytes;
using corvanta::test::writePhoto;

namespace {

// Every file under `folder` (hidden ones too) with its bytes, by path
// relative to it; folders as entries of their own.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QString name = base.relativeFilePath(path);
        if (it.fileInfo().isDir())
            files.insert(name + u'/', QByteArray());
        else if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names in the folder's list of published files.
QStringList manifest(const QString& folder)
{
    QStringList lines = QString::fromUtf8(readAll(folder + QStringLiteral("/.corvanta-publish")))
                            .split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    for (QString& line : lines)
        line = line.section(u' ', 1);
    return lines;
}

// The files the list names for a source named `stem`, named from their
// content (the page copy first).
QStringList publishedFor(const QString& folder, const QString& stem)
{
    const QRegularExpression pattern(u'^' + QRegularExpression::escape(stem) +
                                     QStringLiteral("-[0-9a-f]{8,64}(@[12]x)?\\.[a-z]+$"));
    QStringList names;
    for (const QString& name : manifest(folder)) {
        if (pattern.match(name).hasMatch())
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every entry of the folder, hidden ones too.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// What can tell that a file or folder was moved, re-created or changed.
struct Identity
{
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    nlink_t links = 0;
    qint64 modifiedNs = 0;
    QByteArray attribute;
    bool operator==(const Identity& other) const
    {
        return inode == other.inode && mode == other.mode && owner == other.owner &&
               links == other.links && modifiedNs == other.modifiedNs &&
               attribute == other.attribute;
    }
};

Identity identityOf(const QString& path)
{
    Identity id;
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return id;
    id.inode = info.st_ino;
    id.mode = info.st_mode;
    id.owner = info.st_uid;
    id.links = info.st_nlink;
    id.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    char value[256];
    const ssize_t length =
        ::lgetxattr(QFile::encodeName(path).constData(), "user.note", value, sizeof value);
    if (length > 0)
        id.attribute = QByteArray(value, int(length));
    return id;
}

// Identities of everything under `folder`, by path relative to it.
QMap<QString, Identity> identities(const QString& folder)
{
    QMap<QString, Identity> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(folder).relativeFilePath(path), identityOf(path));
    }
    return all;
}

mode_t usualFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct Source
{
    QString name;
    QSize size;
};

// An animation of the pictures, in order, in "pics/" beside the record file.
Animation animationOf(const QStringList& frames, const QString& width = QStringLiteral("320"),
                      const QString& height = QStringLiteral("200"))
{
    AnimationSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frameDir = QStringLiteral("pics/");
    settings.soundDir = QStringLiteral("sounds");
    QVector<ImageEntry> rows;
    for (const QString& frame : frames)
        rows.append({frame, QStringLiteral("100"), QString(), QString(), QString()});
    return Animation(settings, rows);
}

} // namespace

class TestPublish : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void folderWorksInABrowserOnItsOwn();
    void addressesAreRelativePaths_data();
    void addressesAreRelativePaths();
    void picturesAreScaledDownNeverUp_data();
    void picturesAreScaledDownNeverUp();
    void republishingReplacesOnlyWhatItWrote();
    void foreignIndexPageIsNeverReplaced();
    void cancelLeavesTheOldFolder();
    void fullDiskLeavesTheOldFolder();
    void animatedGifStaysAnimated();
    void picturesWithoutWordsAreListed();
    void filesThatAreNotPublished_data();
    void filesThatAreNotPublished();
    void missingPictureIsNotGuessed();
    void userFilesAndFoldersAreNeverTouched();
    void mountInsideTheFolderIsLeftAlone();
    void foreignListsDeleteNothing_data();
    void foreignListsDeleteNothing();
    void scanBombStopsAtTheLimit();
    void pictureChangedWhileReadIsNotPublished_data();
    void pictureChangedWhileReadIsNotPublished();
    void leftoversOfAnInterruptedRunAreRemoved();
    void reportWords_data();
    void reportWords();

private:
    // Makes a picture in the sources' "pics" folder.
    QString picture(const QString& name, const QSize& size, quint32 seed = 1);
    PublishReport publish(const Animation& animation, const QString& folder,
                          const PublishProgress& progress = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_record;
    QString m_out;
};

void TestPublish::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir(m_dir->path()).mkpath(QStringLiteral("source/pics"));
    QDir(m_dir->path()).mkpath(QStringLiteral("source/sounds"));
    m_record = m_dir->filePath(QStringLiteral("source/holiday.kva"));
    m_out = m_dir->filePath(QStringLiteral("site/holiday"));
}

QString TestPublish::picture(const QString& name, const QSize& size, quint32 seed)
{
    const QString path = m_dir->filePath(QStringLiteral("source/pics/") + name);
    if (!writePhoto(path, size, seed))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

PublishReport TestPublish::publish(const Animation& animation, const QString& folder,
                                   const PublishProgress& progress)
{
    return publishAnimation({animation, m_record, folder}, progress);
}

void TestPublish::folderWorksInABrowserOnItsOwn()
{
    if (corvanta::test::ChromiumRun::executable().isEmpty())
        QSKIP("Chromium is not installed");
    // The names hold a space, a "#", a "%" and non-ASCII letters, each of which must be escaped in
    // an address. small.png is smaller than the 320 by 200 box, and the animated GIF is copied as
    // it is.
    const QStringList names{QStringLiteral("a photo.jpg"), QStringLiteral("b#1.jpg"),
                            QStringLiteral("50%.png"),     QStringLiteral("Ünïcödé ö.jpg"),
                            QStringLiteral("small.png"),   QStringLiteral("anim.gif")};
    picture(names[0], {1600, 1200}, 1);
    picture(names[1], {900, 600}, 2);
    picture(names[2], {700, 500}, 3);
    picture(names[3], {1200, 1200}, 4);
    picture(names[4], {100, 80}, 5);
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/pics/anim.gif")),
                       corvanta::test::animatedGif()));
    const Animation named = animationOf(names);
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/sounds/ding ding.au")), sunAudio()));
    // The rows are copied and edited, and a new Animation is built from them with the same
    // settings. Here the second frame gets a sound whose name also holds a space.
    QVector<ImageEntry> rows = named.images();
    rows[1].sound = QStringLiteral("ding ding.au");
    const Animation animation(named.settings, rows);
    const PublishReport report = publish(animation, m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    // All six pictures count, the GIF among them. Empty notes mean that nothing was skipped or
    // refused.
    QCOMPARE(report.pictures, names.size());
    QCOMPARE(report.sounds, 1);
    QVERIFY2(report.notes.isEmpty(), qPrintable(publishNoteLines(report).join(u'\n')));
    // Published files get the usual permissions of new files.
    for (const QString& name : manifest(m_out)) {
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(m_out + u'/' + name).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, usualFileMode());
    }

    // The folder alone, somewhere else, with the sources gone.
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copied"));
    QDir().mkpath(copy);
    // Only files at the top level are copied, hidden ones too. A published file inside a
    // sub-folder would be left behind, and the browser check would fail.
    for (const QString& name : QDir(m_out).entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::copy(m_out + u'/' + name, copy + u'/' + name));
    // The sources and the first folder are both removed, so an address that reaches back to either
    // can no longer load.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("source"))).removeRecursively());
    QVERIFY(QDir(m_out).removeRecursively());

    // Nothing the page loads lies outside the folder.
    QString page = QString::fromUtf8(readAll(copy + QStringLiteral("/index.html")));
    // Neither file addresses, nor addresses from the root, nor steps up to a parent folder may
    // appear anywhere in the page.
    QVERIFY(!page.contains(QLatin1String("file:")));
    QVERIFY(!page.contains(QLatin1String("src=\"/")));
    QVERIFY(!page.contains(QLatin1String("../")));

    // A probe after the page's own scripts notes every picture as it loads:
    // the first in the markup and those the player makes as it plays, and
    // the double-density copies they offer.
    const QString probe = QStringLiteral(R"(<pre id="probe"></pre><script>
(function () {
  var seen = {}, out = document.getElementById("probe");
  function note(url) {
    if (!url || seen[url] !== undefined) return;
    seen[url] = -1;
    var image = new Image();
    image.onload = function () { seen[url] = image.naturalWidth; show(); };
    image.onerror = function () { seen[url] = 0; show(); };
    image.src = url;
  }
  function show() {
    out.textContent = Object.keys(seen).map(function (u) { return seen[u] + " " + u; }).join("\n");
  }
  function look(node) {
    if (!node.querySelectorAll) return;
    node.querySelectorAll("img").forEach(function (img) {
      note(img.src);
      (img.srcset || "").split(",").forEach(function (c) {
        var url = c.trim().split(" ")[0];
        if (url) note(new URL(url, document.baseURI).href);
      });
    });
  }
  var root = document.querySelector(".corvanta-animation").shadowRoot;
  look(root);
  new MutationObserver(function (changes) {
    changes.forEach(function (c) { c.addedNodes.forEach(look); });
  }).observe(root, {childList: true, subtree: true});
})();
</script>
)");
    // The probe goes just before "</main>" and expects an element of class corvanta-animation with
    // an open shadow root. Without one the script throws, the probe stays empty, and the manifest
    // loop below fails for every picture.
    page.replace(QLatin1String("</main>"), probe + QStringLiteral("</main>"));
    QVERIFY(writeBytes(copy + QStringLiteral("/index.html"), page.toUtf8()));

    corvanta::test::ChromiumRun chromium(elsewhere.path());
    QString error;
    const QString dom = chromium.dumpDom(
        QUrl::fromLocalFile(copy + QStringLiteral("/index.html")).toString(), 8000, &error);
    QVERIFY2(!dom.isEmpty(), qPrintable(error));
    // Only the probe's text is wanted. It holds one "width address" line per picture, where -1
    // means still loading and 0 means it failed to load.
    const QRegularExpression probeText(QStringLiteral("<pre id=\"probe\">([^<]*)</pre>"));
    const QString seen = probeText.match(dom).captured(1);
    QSet<QString> loaded;
    for (const QString& line : seen.split(u'\n', Qt::SkipEmptyParts)) {
        // QUrl::fileName decodes percent escapes, so "my%20photo-….jpg" comes back as "my
        // photo-….jpg" and can be compared with the list's names. A width of 0 or less fails the
        // test with the line shown.
        const qsizetype space = line.indexOf(u' ');
        const QString file = QUrl(line.mid(space + 1)).fileName();
        QVERIFY2(line.left(space).toInt() > 0, qPrintable(QStringLiteral("not loaded: ") + line));
        loaded.insert(file);
    }
    // Every picture the folder holds was shown or offered, and loaded.
    for (const QString& name : manifest(copy)) {
        // The page and the sound are not pictures, so the probe never sees them.
        if (name == u"index.html" || name.startsWith(QLatin1String("ding ding-")))
            continue;
        QVERIFY2(loaded.contains(name),
                 qPrintable(name + QStringLiteral(" was not loaded; seen:\n") + seen));
    }
    const QStringList sounds = publishedFor(copy, QStringLiteral("ding ding"));
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(readAll(copy + u'/' + sounds.first()), sunAudio());
    // The page names the sound with each space written as "%20".
    QVERIFY(page.contains(QString(sounds.first()).replace(u' ', QLatin1String("%20"))));
}

void TestPublish::addressesAreRelativePaths_data()
{
    // Each row gives the expected escaped stem up to the dash that comes before the content hash.
    // "%" becomes "%25", so a name that already holds "%20" becomes "%2520" and decodes back to
    // the literal name. Non-ASCII letters are written as their UTF-8 bytes, and "&" as "%26",
    // never as a character reference.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("space") << QStringLiteral("my photo.gif") << QStringLiteral("my%20photo-");
    QTest::newRow("hash") << QStringLiteral("dir#2.gif") << QStringLiteral("dir%232-");
    QTest::newRow("percent") << QStringLiteral("50%.gif") << QStringLiteral("50%25-");
    QTest::newRow("escape-like percent")
        << QStringLiteral("a%20b.gif") << QStringLiteral("a%2520b-");
    QTest::newRow("non-ASCII") << QStringLiteral("café ñ.gif")
                               << QStringLiteral("caf%C3%A9%20%C3%B1-");
    QTest::newRow("ampersand") << QStringLiteral("rock&roll.gif") << QStringLiteral("rock%26roll-");
    QTest::newRow("reference-like") << QStringLiteral("a&copy.gif") << QStringLiteral("a%26copy-");
}

void TestPublish::addressesAreRelativePaths()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    // An animated GIF is copied as it is, under a name made from its stem
    // and its content.
    const QString source = m_dir->filePath(QStringLiteral("source/pics/") + name);
    QVERIFY(writeBytes(source, corvanta::test::animatedGif()));
    // The record writes an "&" as the applet's HTML reads it.
    Animation animation = animationOf({QString(name).replace(u'&', QLatin1String("&amp;"))});
    const PublishReport report = publish(animation, m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    const QString page = QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")));
    // Drops ".gif"; every name in the rows has a three-letter extension.
    const QString stem = name.chopped(4);
    const QStringList published = publishedFor(m_out, stem);
    QCOMPARE(published.size(), 1);
    // A GIF gets no double-density copy, so the list holds just the page and this one file.
    QCOMPARE(manifest(m_out), (QStringList{QStringLiteral("index.html"), published.first()}));
    // Takes what follows the dash: "<hash>.gif". For "my photo" the page must hold
    // src="my%20photo-<hash>.gif".
    const QString hashAndExtension = published.first().mid(stem.size() + 1);
    QVERIFY2(page.contains(QStringLiteral("src=\"") + address + hashAndExtension + u'"'),
             qPrintable(page.left(3000)));
    // The published GIF has the very bytes of the source.
    QCOMPARE(readAll(m_out + u'/' + published.first()), readAll(source));
}

void TestPublish::picturesAreScaledDownNeverUp_data()
{
    // shown is the size of the page copy. doubleDensity says whether a second copy at twice that
    // size is made.
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("doubleDensity");
    // 2000x1500 in a 320x200 box scales by min(0.16, 0.133), which gives 267x200. The 534x400 copy
    // still fits inside the source.
    QTest::newRow("camera picture") << QSize(2000, 1500) << "320"
                                    << "200" << QSize(267, 200) << true;
    // 1600x400 scales by min(0.2, 0.5) to 320x80, and the 640x160 copy fits inside the source.
    QTest::newRow("wide picture") << QSize(1600, 400) << "320"
                                  << "200" << QSize(320, 80) << true;
    // Smaller than the box, so it is kept at its own size with no second copy, since pictures are
    // never scaled up.
    QTest::newRow("smaller than the box") << QSize(200, 100) << "320"
                                          << "200" << QSize(200, 100) << false;
    // 480x300 scales to 320x200, but 640x400 would exceed the source, so there is no second copy.
    QTest::newRow("larger, but not twice") << QSize(480, 300) << "320"
                                           << "200" << QSize(320, 200) << false;
    // 640x400 scales to 320x200, and the double copy is exactly the source size, which is still
    // made.
    QTest::newRow("exactly twice") << QSize(640, 400) << "320"
                                   << "200" << QSize(320, 200) << true;
    // A percent width is not a pixel bound, so only the height of 250 limits the picture: 250x250,
    // with 500x500 as the second copy.
    QTest::newRow("percent width: height alone") << QSize(1000, 1000) << "50%"
                                                 << "250" << QSize(250, 250) << true;
    // Empty width and height give no box, so the picture is shown at its source size with no
    // second copy.
    QTest::newRow("no size") << QSize(700, 500) << ""
                             << "" << QSize(700, 500) << false;
}

void TestPublish::picturesAreScaledDownNeverUp()
{
    QFETCH(QSize, source);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, shown);
    QFETCH(bool, doubleDensity);
    picture(QStringLiteral("photo.jpg"), source);
    const PublishReport report =
        publish(animationOf({QStringLiteral("photo.jpg")}, width, height), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    const QStringList files = publishedFor(m_out, QStringLiteral("photo"));
    // With two files, the first is the page copy and the second the double-density one.
    QCOMPARE(files.size(), doubleDensity ? 2 : 1);
    QCOMPARE(QImageReader(m_out + u'/' + files.first()).size(), shown);
    if (doubleDensity) {
        QVERIFY(files[0].contains(QLatin1String("@1x.")));
        QCOMPARE(QImageReader(m_out + u'/' + files[1]).size(), shown * 2);
        const QString page = QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")));
        // The srcset names the second copy with "@" escaped as "%40", followed by " 2x".
        QVERIFY(page.contains(QStringLiteral("srcset=\"%1 2x\"")
                                  .arg(QString(files[1]).replace(u'@', QLatin1String("%40")))));
    }
    // Made for the page: never more bytes than the source.
    QVERIFY(QFileInfo(m_out + u'/' + files.first()).size() <=
            QFileInfo(m_dir->filePath(QStringLiteral("source/pics/photo.jpg"))).size());
}

void TestPublish::republishingReplacesOnlyWhatItWrote()
{
    picture(QStringLiteral("a.jpg"), {800, 600}, 1);
    picture(QStringLiteral("b.jpg"), {800, 600}, 2);
    // The first publication, of a and b, makes the files that the second one must replace or keep.
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}), m_out).ok);
    const QStringList aFiles = publishedFor(m_out, QStringLiteral("a"));
    const QStringList bFiles = publishedFor(m_out, QStringLiteral("b"));
    // 800x600 scaled into 320x200 is 267x200, and 534x400 fits inside the source, so b has two
    // files.
    QCOMPARE(bFiles.size(), 2);

    // The user's own files, some with names as the program gives them.
    QVERIFY(writeBytes(m_out + QStringLiteral("/notes.txt"), "mine"));
    QVERIFY(QDir(m_out).mkpath(QStringLiteral("extra")));
    QVERIFY(writeBytes(m_out + QStringLiteral("/extra/x.txt"), "also mine"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/c@1x.webp"), "my own picture"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/c-0123abcd.webp"), "my other picture"));
    picture(QStringLiteral("c.jpg"), {800, 600}, 3);
    const PublishReport report =
        publish(animationOf({QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));

    QCOMPARE(readAll(m_out + QStringLiteral("/notes.txt")), QByteArray("mine"));
    QCOMPARE(readAll(m_out + QStringLiteral("/extra/x.txt")), QByteArray("also mine"));
    QCOMPARE(readAll(m_out + QStringLiteral("/c@1x.webp")), QByteArray("my own picture"));
    QCOMPARE(readAll(m_out + QStringLiteral("/c-0123abcd.webp")), QByteArray("my other picture"));
    // The picture that did not change is the very same file; the one no
    // longer used is gone.
    QCOMPARE(publishedFor(m_out, QStringLiteral("a")), aFiles);
    QVERIFY(publishedFor(m_out, QStringLiteral("b")).isEmpty());
    for (const QString& name : bFiles)
        QVERIFY(!QFile::exists(m_out + u'/' + name));
    QCOMPARE(publishedFor(m_out, QStringLiteral("c")).size(), 2);
    QVERIFY(!manifest(m_out).contains(QStringLiteral("notes.txt")));
    // Nothing is left beside the folder, and no journal in it.
    QCOMPARE(entries(m_dir->filePath(QStringLiteral("site"))),
             QStringList{QStringLiteral("holiday")});
    QVERIFY(!QFile::exists(m_out + QStringLiteral("/.corvanta-publish-pending")));
}

void TestPublish::foreignIndexPageIsNeverReplaced()
{
    picture(QStringLiteral("a.jpg"), {80, 60});
    QVERIFY(QDir().mkpath(m_out));
    // An index.html the program did not write stops the publication before anything is written,
    // the list included.
    QVERIFY(writeBytes(m_out + QStringLiteral("/index.html"), "<p>my site</p>"));
    const auto before = snapshot(m_out);
    const PublishReport report = publish(animationOf({QStringLiteral("a.jpg")}), m_out);
    QVERIFY(!report.ok);
    QCOMPARE(report.failure, PublishReport::Failure::ForeignPage);
    QVERIFY(publishFailureText(report).contains(QLatin1String("index.html")));
    QCOMPARE(snapshot(m_out), before);
    // Nor one changed by hand since it was published.
    QVERIFY(QFile::remove(m_out + QStringLiteral("/index.html")));
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg")}), m_out).ok);
    QVERIFY(writeBytes(m_out + QStringLiteral("/index.html"),
                       readAll(m_out + QStringLiteral("/index.html")) + "<!-- mine -->"));
    const auto edited = snapshot(m_out);
    QCOMPARE(publish(animationOf({QStringLiteral("a.jpg")}), m_out).failure,
             PublishReport::Failure::ForeignPage);
    QCOMPARE(snapshot(m_out), edited);
}

void TestPublish::cancelLeavesTheOldFolder()
{
    QStringList frames;
    // Twelve pictures, each with its own seed, all larger than twice the box.
    for (int i = 0; i < 12; ++i) {
        frames << QStringLiteral("p%1.jpg").arg(i);
        picture(frames.last(), {900, 700}, quint32(i));
    }
    // The old folder holds three of them plus a file of the user's, and the cancelled run must
    // leave all of it as it was.
    QVERIFY(publish(animationOf(frames.mid(0, 3)), m_out).ok);
    QVERIFY(writeBytes(m_out + QStringLiteral("/notes.txt"), "mine"));
    const auto before = snapshot(m_out);

    std::atomic_bool cancel{false};
    std::atomic_int calls{0};
    PublishProgress progress;
    progress.cancel = &cancel;
    // Asks to cancel once three pictures are done. On failure, QCOMPARE returns from the lambda
    // only, but the failure is still recorded for the test.
    progress.progress = [&](int done, int total) {
        ++calls;
        QCOMPARE(total, 12);
        if (done >= 3)
            cancel = true;
    };
    const PublishReport report = publish(animationOf(frames), m_out, progress);
    QVERIFY(report.cancelled);
    QVERIFY(!report.ok);
    // Fewer than twelve calls means the run stopped before its last picture.
    QVERIFY(calls < 12);
    QCOMPARE(snapshot(m_out), before);
    // Nothing is left beside the folder, temporary or otherwise.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("site")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("holiday")});
}

void TestPublish::fullDiskLeavesTheOldFolder()
{
    // Gives a small disk to publish on; whyNot explains why none could be made, and the test is
    // skipped then.
    corvanta::testsupport::FullDisk disk;
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    picture(QStringLiteral("small.png"), {16, 16}, 1);
    const QString folder = disk.filePath(QStringLiteral("site"));
    QVERIFY(publish(animationOf({QStringLiteral("small.png")}), folder).ok);
    const auto before = snapshot(folder);
    // Far more than the 64 KiB the disk holds.
    QStringList frames;
    for (int i = 0; i < 4; ++i) {
        frames << QStringLiteral("big%1.png").arg(i);
        picture(frames.last(), {200, 150}, quint32(i));
    }
    // With no box the pictures keep their source size, so four 200x150 PNGs overflow the disk.
    const PublishReport report = publish(animationOf(frames, QString(), QString()), folder);
    QVERIFY(!report.ok);
    QVERIFY(!report.cancelled);
    // A full disk is a write failure, not a cancel. The old folder and the disk's top level are
    // left as they were.
    QCOMPARE(report.failure, PublishReport::Failure::CannotWrite);
    QVERIFY(!publishFailureText(report).isEmpty());
    QCOMPARE(snapshot(folder), before);
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("site")});
}

void TestPublish::animatedGifStaysAnimated()
{
    const QByteArray gif = corvanta::test::animatedGif();
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/pics/anim.gif")), gif));
    QImageReader source(m_dir->filePath(QStringLiteral("source/pics/anim.gif")));
    // The source really has two frames, so an identical copy stays animated.
    QCOMPARE(source.imageCount(), 2);
    // Even a 1x1 box does not scale a GIF; its bytes are published unchanged.
    const PublishReport report =
        publish(animationOf({QStringLiteral("anim.gif")}, "1", "1"), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    const QStringList published = publishedFor(m_out, QStringLiteral("anim"));
    QCOMPARE(published.size(), 1);
    QCOMPARE(readAll(m_out + u'/' + published.first()), gif);
}

// The page reads each picture's text alternative, an empty one as
// decoration; the report names the pictures without one, once each, as the
// image list names them, so the author sees what is missing.
void TestPublish::picturesWithoutWordsAreListed()
{
    const QStringList names{QStringLiteral("kite.jpg"), QStringLiteral("sky.jpg")};
    for (const QString& name : names) {
        // Plain 40x30 pictures, smaller than the box, so each is published once.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_dir->filePath(QStringLiteral("source/pics/") + name)));
    }
    // Three rows: kite, sky, and sky again.
    const Animation named = animationOf(names + QStringList{names.at(1)});
    QVector<ImageEntry> rows = named.images();
    rows[0].alt = QStringLiteral("A red \"kite\" & string");
    // Only spaces count as no text alternative. The second and third rows both name sky.jpg
    // without one, and the report lists it once.
    rows[2].alt = QStringLiteral("   ");
    const PublishReport report = publish(Animation(named.settings, rows), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    QCOMPARE(report.undescribed, QStringList{QStringLiteral("sky.jpg")});
    QCOMPARE(publishUndescribedLine(report),
             QStringLiteral("Pictures without a text alternative, marked decorative: 1."));
    const QString page = QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")));
    // Quotes and "&" in the text alternative are written as "&quot;" and "&amp;".
    QVERIFY2(page.contains(QLatin1String("alt=\"A red &quot;kite&quot; &amp; string\"")),
             qPrintable(page));
    // The icon points at an empty data address, so the page asks for no icon file.
    QVERIFY(page.contains(QLatin1String("<link rel=\"icon\" href=\"data:,\">")));
}

void TestPublish::filesThatAreNotPublished_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("sound");
    // The kind is kept as an int so the column needs no registered type for the enum.
    QTest::addColumn<int>("kind");
    using Kind = PublishNote::Kind;
    QTest::newRow("text named as a picture") << "text" << false << int(Kind::NotAPicture);
    QTest::newRow("text outside the folders (../private.txt)")
        << "outside text" << false << int(Kind::NotAPicture);
    QTest::newRow("broken JPEG") << "broken jpeg" << false << int(Kind::NotAPicture);
    QTest::newRow("picture readable by its owner alone")
        << "private picture" << false << int(Kind::Private);
    QTest::newRow("absolute path to a private file")
        << "absolute private" << false << int(Kind::Private);
    QTest::newRow("link to a private file") << "link to private" << false << int(Kind::Private);
    QTest::newRow("picture that is a FIFO") << "fifo" << false << int(Kind::NotRegular);
    // A device is not a regular file and is refused as NotRegular.
    QTest::newRow("picture that is /dev/zero") << "/dev/zero" << false << int(Kind::NotRegular);
    QTest::newRow("picture that is /proc/self/status")
        << "/proc/self/status" << false << int(Kind::NotAPicture);
    QTest::newRow("picture that is /proc/self/pagemap")
        << "/proc/self/pagemap" << false << int(Kind::Private);
    QTest::newRow("text named as a sound") << "text" << true << int(Kind::NotASound);
    QTest::newRow("sound readable by its owner alone")
        << "private sound" << true << int(Kind::Private);
    QTest::newRow("sound that is a FIFO") << "fifo" << true << int(Kind::NotRegular);
    QTest::newRow("sound that is /proc/self/status")
        << "/proc/self/status" << true << int(Kind::NotASound);
}

// A picture found nowhere is not published around: nothing is written, not
// even the folder, and the report names it. One kept at another place than
// the folder settings say is published from there.
void TestPublish::missingPictureIsNotGuessed()
{
    picture(QStringLiteral("a.jpg"), {40, 30}, 1);
    // gone.jpg is written nowhere.
    const Animation named = animationOf({QStringLiteral("a.jpg"), QStringLiteral("gone.jpg")});
    PublishReport report = publish(named, m_out);
    QVERIFY(!report.ok);
    QCOMPARE(report.failure, PublishReport::Failure::MissingPictures);
    QCOMPARE(report.missing.size(), 1);
    QCOMPARE(report.missing.first().name, QStringLiteral("gone.jpg"));
    QVERIFY(publishFailureText(report).contains(QStringLiteral("1 of its pictures")));
    // A missing picture stops the run before the output folder is even made.
    QVERIFY(!QFileInfo::exists(m_out));

    // Kept elsewhere: found there.
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere/gone.jpg"));
    QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    QVERIFY(writePhoto(elsewhere, {40, 30}, 2));
    QVector<ImageEntry> rows = named.images();
    // An absolute location on the row is where the picture is read from, and then both pictures
    // publish with no notes.
    rows[1].frameLocation = elsewhere;
    report = publish(Animation(named.settings, rows), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    QCOMPARE(report.pictures, 2);
    QVERIFY(report.notes.isEmpty());
}

// A file that is not a picture (or sound), or that its owner keeps to
// themselves, is never copied into the web folder, wherever the record says
// it is; the report names it and the rest is published.
void TestPublish::filesThatAreNotPublished()
{
    QFETCH(QString, what);
    QFETCH(bool, sound);
    QFETCH(int, kind);
    picture(QStringLiteral("a.jpg"), {40, 30}, 1);
    // Text that must never show up in any published file.
    const QString secret = QByteArray("The private words of the user\n");
    const QString folder =
        m_dir->filePath(sound ? QStringLiteral("source/sounds") : QStringLiteral("source/pics"));
    QString name = sound ? QStringLiteral("odd.au") : QStringLiteral("odd.jpg");
    const QString path = folder + u'/' + name;
    // Mode 0600: readable and writable by the owner alone.
    const auto privateFile = [&](const QString& file, const QByteArray& bytes) {
        QVERIFY(writeBytes(file, bytes));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    };
    if (what == u"text") {
        QVERIFY(writeBytes(path, secret.toUtf8()));
    } else if (what == u"outside text") {
        QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/private.txt")), secret.toUtf8()));
        // A path relative to pics that reaches source/private.txt, outside the pictures folder.
        name = QStringLiteral("../private.txt");
    } else if (what == u"broken jpeg") {
        QVERIFY(writeBytes(path, "\xff\xd8\xff this is no JPEG after all"));
    } else if (what == u"private picture") {
        privateFile(path, corvanta::test::animatedGif());
    } else if (what == u"private sound") {
        privateFile(path, sunAudio());
    } else if (what == u"absolute private") {
        // An absolute path to a private file outside the sources.
        name = m_dir->filePath(QStringLiteral("private.gif"));
        privateFile(name, corvanta::test::animatedGif());
    } else if (what == u"link to private") {
        privateFile(m_dir->filePath(QStringLiteral("private.gif")), corvanta::test::animatedGif());
        // A link in pics to a private file kept elsewhere; it is refused like the file itself.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("private.gif")), path));
    } else if (what == u"fifo") {
        // A FIFO named as a picture or sound, with no writer behind it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (what.startsWith(u'/')) {
        // The /dev and /proc rows link odd.jpg or odd.au to the system file.
        QVERIFY(QFile::link(what, path));
    }
    // For a sound both frames are a.jpg and the odd file is the second row's sound; for a picture
    // the odd file is the second frame.
    const Animation named =
        animationOf({QStringLiteral("a.jpg"), sound ? QStringLiteral("a.jpg") : name});
    QVector<ImageEntry> rows = named.images();
    if (sound)
        rows[1].sound = name;
    const PublishReport report = publish(Animation(named.settings, rows), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    // One picture in either case: a.jpg named twice counts once, and a refused file counts not at
    // all.
    QCOMPARE(report.pictures, 1);
    QCOMPARE(report.sounds, 0);
    QCOMPARE(report.notes.size(), 1);
    QCOMPARE(int(report.notes.first().kind), kind);
    QCOMPARE(publishNoteLines(report).size(), 1);
    QVERIFY2(publishNoteLines(report).first().contains(QFileInfo(name).fileName()),
             qPrintable(publishNoteLines(report).first()));
    // Only the page, the list and the one picture: nothing of the file.
    QStringList files = entries(m_out);
    // The page, the list and the single copy of the 40x30 a.jpg.
    QCOMPARE(files.size(), 3);
    for (const QString& file : files)
        QVERIFY(!readAll(m_out + u'/' + file).contains("private words"));
    if (kind == int(PublishNote::Kind::Private)) {
        // A private file is named by its file name alone in the note, not by its path.
        QCOMPARE(publishNoteLines(report).first(),
                 QStringLiteral("%1 is readable by you alone; it was not published.")
                     .arg(QFileInfo(name).fileName()));
    }
}

// The user's files and sub-folders stay as they are, with their modes,
// owner, times and attributes; nothing beside the folder, and no copy or
// link of the user's files, is made while it publishes.
void TestPublish::userFilesAndFoldersAreNeverTouched()
{
    picture(QStringLiteral("a.jpg"), {900, 700}, 1);
    picture(QStringLiteral("b.jpg"), {900, 700}, 2);
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg")}), m_out).ok);
    const QDir out(m_out);
    // Folders with modes a publication must not reset: 0777, and setgid 02775.
    QVERIFY(out.mkpath(QStringLiteral("shared/deep")));
    QVERIFY(out.mkpath(QStringLiteral("group")));
    QCOMPARE(::chmod(QFile::encodeName(m_out + QStringLiteral("/shared")).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_out + QStringLiteral("/group")).constData(), 02775), 0);
    // A folder of a home's size in files, if not in bytes.
    for (int i = 0; i < 400; ++i)
        QVERIFY(writeBytes(m_out + QStringLiteral("/shared/deep/f%1.txt").arg(i), "x"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/group/notes.txt"), "mine"));
    // A relative link to a file of the user's; lstat sees the link itself.
    QVERIFY(QFile::link(QStringLiteral("group/notes.txt"), m_out + QStringLiteral("/link")));
    const QByteArray group = QFile::encodeName(m_out + QStringLiteral("/group"));
    // Some file systems refuse user attributes, so the attribute is only checked when it could be
    // set.
    const bool attributes = ::setxattr(group.constData(), "user.note", "kept", 4, 0) == 0;
    // Sets a fixed time of 1000000000 seconds, so any rewrite of the folder would show in its
    // modified time.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, group.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    QMap<QString, Identity> before = identities(m_out);
    // Keeps only the user's entries. The published files change on purpose, and erase returns the
    // iterator to the next entry.
    for (auto it = before.begin(); it != before.end();) {
        it = it.key().startsWith(u"shared") || it.key().startsWith(u"group") || it.key() == u"link"
                 ? std::next(it)
                 : before.erase(it);
    }

    bool looked = false;
    PublishProgress progress;
    // Checks in the middle of the run, once the pictures are written and before the run finishes.
    // A hard link to a user's file would raise its link count, and a move or copy would change its
    // inode.
    progress.stage = [&](PublishStage stage) {
        if (stage != PublishStage::PicturesWritten)
            return;
        looked = true;
        // No second folder beside it, and no file of the user's linked.
        QCOMPARE(entries(m_dir->filePath(QStringLiteral("site"))),
                 QStringList{QStringLiteral("holiday")});
        const QMap<QString, Identity> now = identities(m_out);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key()));
    };
    const PublishReport report = publish(animationOf({QStringLiteral("b.jpg")}), m_out, progress);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    QVERIFY(looked);
    // The same check after the run, then the modes and the attribute one by one.
    const QMap<QString, Identity> after = identities(m_out);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(identityOf(m_out + QStringLiteral("/shared")).mode & 07777, mode_t(0777));
    QCOMPARE(identityOf(m_out + QStringLiteral("/group")).mode & 07777, mode_t(02775));
    if (attributes)
        QCOMPARE(identityOf(m_out + QStringLiteral("/group")).attribute, QByteArray("kept"));
    QCOMPARE(entries(m_dir->filePath(QStringLiteral("site"))),
             QStringList{QStringLiteral("holiday")});
}

// A file system mounted inside the folder is never looked into, emptied or
// moved.
void TestPublish::mountInsideTheFolderIsLeftAlone()
{
    picture(QStringLiteral("a.jpg"), {400, 300}, 1);
    picture(QStringLiteral("b.jpg"), {400, 300}, 2);
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg")}), m_out).ok);
    const QString mountPoint = m_out + QStringLiteral("/mounted");
    QVERIFY(QDir().mkpath(mountPoint));
    const QByteArray point = QFile::encodeName(mountPoint);
    // Mounting needs privileges, so the test is skipped where tmpfs cannot be mounted.
    if (::mount("corvanta-test", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
        QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    // Detaches the mount on every way out of the test, a failed check included.
    const auto unmount = qScopeGuard([&] { ::umount2(point.constData(), MNT_DETACH); });
    QVERIFY(writeBytes(mountPoint + QStringLiteral("/on the other disk.txt"), "safe"));
    const Identity mounted = identityOf(mountPoint);

    // b first, then a, so the second run removes b's files while the mount sits in the folder.
    for (const QString& frame : {QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}) {
        const PublishReport report = publish(animationOf({frame}), m_out);
        QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    }
    QCOMPARE(readAll(mountPoint + QStringLiteral("/on the other disk.txt")), QByteArray("safe"));
    // The mount point was not moved, re-created or changed.
    QVERIFY(identityOf(mountPoint) == mounted);
    QCOMPARE(entries(m_dir->filePath(QStringLiteral("site"))),
             QStringList{QStringLiteral("holiday")});
}

void TestPublish::foreignListsDeleteNothing_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("alone"); // files the report says were left alone
    // The SHA-256 in hex of the user's file contents, so a list can name the file with its true
    // hash.
    const QByteArray thesisHash =
        QCryptographicHash::hash("my thesis", QCryptographicHash::Sha256).toHex();
    // A version 1 list has no hashes at all.
    QTest::newRow("list of an earlier version")
        << QByteArray("corvanta-publish 1\nindex.html\nthesis.docx\n")
        << QStringList{QStringLiteral("thesis.docx")};
    // Even the true hash does not make thesis.docx a published file.
    QTest::newRow("list with the file's own hash")
        << QByteArray("corvanta-publish 2\n" + thesisHash + " thesis.docx\n")
        << QStringList{QStringLiteral("thesis.docx")};
    // A name shaped like the program's, with a hash that matches nothing.
    QTest::newRow("a name as the program gives them, another hash")
        << QByteArray("corvanta-publish 2\n" + QByteArray(64, 'a') + " thesis-0123abcd.docx\n")
        << QStringList{QStringLiteral("thesis-0123abcd.docx")};
    // A path outside the folder is ignored without a note.
    QTest::newRow("a file outside the folder")
        << QByteArray("corvanta-publish 2\n" + thesisHash + " ../outside.docx\n") << QStringList();
    QTest::newRow("the journal of an unfinished publication")
        << QByteArray("journal\n" + thesisHash + " thesis.docx\n")
        << QStringList{QStringLiteral("thesis.docx")};
}

// A list of published files that came with the folder (unpacked, copied,
// synced) deletes none of the user's files, whatever it names.
void TestPublish::foreignListsDeleteNothing()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, alone);
    picture(QStringLiteral("a.jpg"), {40, 30}, 1);
    QVERIFY(QDir().mkpath(m_out));
    for (const QString& name :
         {QStringLiteral("thesis.docx"), QStringLiteral("thesis-0123abcd.docx")})
        QVERIFY(writeBytes(m_out + u'/' + name, "my thesis"));
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("site/outside.docx")), "my thesis"));
    // For the journal row, "journal\n" (8 characters) gives way to the list's header line, and the
    // result is written as the pending journal.
    if (list.startsWith("journal\n"))
        QVERIFY(writeBytes(m_out + QStringLiteral("/.corvanta-publish-pending"),
                           "corvanta-publish 2\n" + list.mid(8)));
    else
        QVERIFY(writeBytes(m_out + QStringLiteral("/.corvanta-publish"), list));
    const PublishReport report = publish(animationOf({QStringLiteral("a.jpg")}), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    for (const QString& name :
         {QStringLiteral("thesis.docx"), QStringLiteral("thesis-0123abcd.docx")})
        QCOMPARE(readAll(m_out + u'/' + name), QByteArray("my thesis"));
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("site/outside.docx"))),
             QByteArray("my thesis"));
    QStringList leftAlone;
    for (const PublishNote& note : report.notes) {
        // Every note says that a file was left alone, in the order the list names them.
        QCOMPARE(note.kind, PublishNote::Kind::LeftAlone);
        leftAlone << note.path;
    }
    QCOMPARE(leftAlone, alone);
}

// A picture that would keep its reader busy for minutes is given up after
// the same time the file list gives it; the rest is published.
void TestPublish::scanBombStopsAtTheLimit()
{
    // Each of its many scans makes the decoder warn.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    const QByteArray bomb = corvanta::test::scanBombJpeg({4000, 3000}, 20000);
    // A small file that is slow to decode; bomb.jpg is given up, and good.jpg is published.
    QVERIFY(bomb.size() < 1024 * 1024);
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/pics/bomb.jpg")), bomb));
    picture(QStringLiteral("good.jpg"), {400, 300}, 1);
    const PublishReport report =
        publish(animationOf({QStringLiteral("bomb.jpg"), QStringLiteral("good.jpg")}), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    QCOMPARE(report.pictures, 1);
    QCOMPARE(report.notes.size(), 1);
    QCOMPARE(report.notes.first().kind, PublishNote::Kind::TooSlow);
    QVERIFY(publishedFor(m_out, QStringLiteral("bomb")).isEmpty());
    QCOMPARE(publishedFor(m_out, QStringLiteral("good")).size(), 1);
}

void TestPublish::pictureChangedWhileReadIsNotPublished_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("sound");
    QTest::newRow("picture cut short") << "truncate" << false;
    QTest::newRow("picture written to") << "append" << false;
    QTest::newRow("sound cut short") << "truncate" << true;
}

// A file that changes while it is read (a camera still copying it, a sync
// under way) is not published as it was read.
void TestPublish::pictureChangedWhileReadIsNotPublished()
{
    QFETCH(QString, change);
    QFETCH(bool, sound);
    // The file to change: the sound ding.au, or a 1200x900 photo.
    const QString path = sound ? m_dir->filePath(QStringLiteral("source/sounds/ding.au"))
                               : picture(QStringLiteral("photo.jpg"), {1200, 900}, 3);
    if (sound) {
        QByteArray au = sunAudio();
        au += QByteArray(4000, '\x7f');
        QVERIFY(writeBytes(path, au));
    }
    picture(QStringLiteral("other.jpg"), {400, 300}, 4);
    const Animation named =
        animationOf({QStringLiteral("other.jpg"),
                     sound ? QStringLiteral("other.jpg") : QStringLiteral("photo.jpg")});
    QVector<ImageEntry> rows = named.images();
    if (sound)
        rows[1].sound = QStringLiteral("ding.au");
    PublishProgress progress;
    // Runs as the publisher starts to read a file. Only for the target does it halve the file or
    // append four bytes, while the read is under way.
    progress.reading = [&](const QString& reading) {
        if (QFileInfo(reading) != QFileInfo(path))
            return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (change == u"truncate")
            QVERIFY(file.resize(file.size() / 2));
        else
            QVERIFY(file.seek(file.size()) && file.write("more") == 4);
    };
    const PublishReport report = publish(Animation(named.settings, rows), m_out, progress);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    // The change is noted once, as Changed, and nothing of the file is published.
    QCOMPARE(report.notes.size(), 1);
    QCOMPARE(report.notes.first().kind, PublishNote::Kind::Changed);
    QCOMPARE(report.pictures, sound ? 1 : 1);
    QVERIFY(
        publishedFor(m_out, sound ? QStringLiteral("ding") : QStringLiteral("photo")).isEmpty());
    // What was written of it is gone too.
    QCOMPARE(entries(m_out).size(), 3);
}

// What a publication or a save that was killed left in the folder goes with
// the next publication: temporary files, and the files of the unfinished
// publication that its journal names. Files of the user's that look alike
// stay.
void TestPublish::leftoversOfAnInterruptedRunAreRemoved()
{
    picture(QStringLiteral("a.jpg"), {40, 30}, 1);
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg")}), m_out).ok);
    // A temporary file of a killed run, and a file of the user's whose name has the same prefix.
    QVERIFY(writeBytes(m_out + QStringLiteral("/.corvanta-k1ll3d"), "half a save"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/.corvanta-notes"), "mine"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/beach-0123abcd.webp"), "half a publication"));
    const QByteArray hash =
        QCryptographicHash::hash("half a publication", QCryptographicHash::Sha256).toHex();
    // The journal names beach-0123abcd.webp with its true hash and ends in 20 hex digits with no
    // name and no newline.
    QVERIFY(writeBytes(m_out + QStringLiteral("/.corvanta-publish-pending"),
                       "corvanta-publish 2\n" + hash + " beach-0123abcd.webp\n" + hash.left(20)));
    const PublishReport report = publish(animationOf({QStringLiteral("a.jpg")}), m_out);
    QVERIFY2(report.ok, qPrintable(publishFailureText(report)));
    // Leftovers go without a note; the user's look-alike file stays.
    QVERIFY(report.notes.isEmpty());
    QVERIFY(!QFile::exists(m_out + QStringLiteral("/.corvanta-k1ll3d")));
    QVERIFY(!QFile::exists(m_out + QStringLiteral("/beach-0123abcd.webp")));
    QVERIFY(!QFile::exists(m_out + QStringLiteral("/.corvanta-publish-pending")));
    QCOMPARE(readAll(m_out + QStringLiteral("/.corvanta-notes")), QByteArray("mine"));
}

void TestPublish::reportWords_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sizes");
    // 1536 bytes is 1.5 KiB, and 3,000,000 bytes is 2.86 MiB, shown as 2.9. Only the decimal mark
    // differs between the locales.
    QTest::newRow("English") << "en_GB"
                             << "1.5 KiB written for 2.9 MiB of pictures and sounds.";
    QTest::newRow("German") << "de_DE"
                            << "1,5 KiB written for 2,9 MiB of pictures and sounds.";
}

// The sizes of a report in one unit and with the locale's decimal mark; the
// output folder given as a link to nothing, or a pipe, says so.
void TestPublish::reportWords()
{
    QFETCH(QString, locale);
    QFETCH(QString, sizes);
    PublishReport report;
    report.ok = true;
    report.folder = QStringLiteral("/tmp/site");
    report.pictures = 1;
    report.bytesWritten = 1536;
    report.sourceBytes = 3 * 1000 * 1000;
    // The second line counts the pictures and the last gives the sizes.
    const QStringList lines = publishSummaryLines(report, QLocale(locale));
    QCOMPARE(lines.last(), sizes);
    QCOMPARE(lines.at(1), QStringLiteral("Pictures published: 1."));

    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("site"))));
    // The output folder is a link to a path that does not exist.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")), m_out));
    picture(QStringLiteral("a.jpg"), {40, 30}, 1);
    PublishReport dangling = publish(animationOf({QStringLiteral("a.jpg")}), m_out);
    QCOMPARE(dangling.failure, PublishReport::Failure::DanglingLink);
    QCOMPARE(publishFailureText(dangling),
             QStringLiteral("%1 is a link to %2, which does not exist.")
                 .arg(m_out, m_dir->filePath(QStringLiteral("nowhere"))));
    // The publisher does not create the link's target.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("nowhere"))));

    const QString pipe = m_dir->filePath(QStringLiteral("pipe"));
    // A FIFO as the output folder is refused with its own text.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const PublishReport intoPipe = publish(animationOf({QStringLiteral("a.jpg")}), pipe);
    QCOMPARE(publishFailureText(intoPipe),
             QStringLiteral("%1 is a FIFO (named pipe), not a folder.").arg(pipe));
}

// Runs under a QCoreApplication; QImage and QImageReader need no GUI application.
QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
