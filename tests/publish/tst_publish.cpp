#include "fulldisk.h"
#include "publish/publish.h"
#include "publishfixture.h"
#include "../webpage/chromiumrun.h"

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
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

// Names in the folder's manifest.
QStringList manifest(const QString& folder)
{
    QStringList lines = QString::fromUtf8(readAll(folder + QStringLiteral("/.corvanta-publish")))
                            .split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

// The picture files the manifest lists for a source named `stem` (the page
// copy first).
QStringList publishedFor(const QString& folder, const QString& stem)
{
    QStringList names;
    for (const QString& name : manifest(folder)) {
        if (name.startsWith(stem + u'.') || name.startsWith(stem + QStringLiteral("@")))
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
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
    void unreadablePictureIsCopiedWithALine();
    void animatedGifStaysAnimated();
    void picturesWithoutWordsAreListed();
    void pipesAndKernelFilesAreRefused_data();
    void pipesAndKernelFilesAreRefused();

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
    const QStringList names{QStringLiteral("a photo.jpg"), QStringLiteral("b#1.jpg"),
                            QStringLiteral("50%.png"), QStringLiteral("Ünïcödé ö.jpg"),
                            QStringLiteral("small.png"), QStringLiteral("anim.gif")};
    picture(names[0], {1600, 1200}, 1);
    picture(names[1], {900, 600}, 2);
    picture(names[2], {700, 500}, 3);
    picture(names[3], {1200, 1200}, 4);
    picture(names[4], {100, 80}, 5);
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/pics/anim.gif")),
                       corvanta::test::animatedGif()));
    const Animation named = animationOf(names);
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/sounds/ding ding.au")), "sound"));
    QVector<ImageEntry> rows = named.images();
    rows[1].sound = QStringLiteral("ding ding.au");
    const Animation animation(named.settings, rows);
    const PublishReport report = publish(animation, m_out);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(report.pictures, names.size());

    // The folder alone, somewhere else, with the sources gone.
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copied"));
    QDir().mkpath(copy);
    for (const QString& name : QDir(m_out).entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::copy(m_out + u'/' + name, copy + u'/' + name));
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("source"))).removeRecursively());
    QVERIFY(QDir(m_out).removeRecursively());

    // Nothing the page loads lies outside the folder.
    QString page = QString::fromUtf8(readAll(copy + QStringLiteral("/index.html")));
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
    page.replace(QLatin1String("</main>"), probe + QStringLiteral("</main>"));
    QVERIFY(writeBytes(copy + QStringLiteral("/index.html"), page.toUtf8()));

    corvanta::test::ChromiumRun chromium(elsewhere.path());
    QString error;
    const QString dom = chromium.dumpDom(
        QUrl::fromLocalFile(copy + QStringLiteral("/index.html")).toString(), 8000, &error);
    QVERIFY2(!dom.isEmpty(), qPrintable(error));
    const QRegularExpression probeText(QStringLiteral("<pre id=\"probe\">([^<]*)</pre>"));
    const QString seen = probeText.match(dom).captured(1);
    QSet<QString> loaded;
    for (const QString& line : seen.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        const QString file = QUrl(line.mid(space + 1)).fileName();
        QVERIFY2(line.left(space).toInt() > 0, qPrintable(QStringLiteral("not loaded: ") + line));
        loaded.insert(file);
    }
    // Every picture the folder holds was shown or offered, and loaded.
    for (const QString& name : manifest(copy)) {
        if (name == u"index.html" || name == u"ding ding.au")
            continue;
        QVERIFY2(loaded.contains(name), qPrintable(name + QStringLiteral(" was not loaded; seen:\n") + seen));
    }
    QVERIFY(QFile::exists(copy + QStringLiteral("/ding ding.au")));
    QVERIFY(page.contains(QLatin1String("ding%20ding.au")));
}

void TestPublish::addressesAreRelativePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("space") << QStringLiteral("my photo.gif") << QStringLiteral("my%20photo.gif");
    QTest::newRow("hash") << QStringLiteral("dir#2.gif") << QStringLiteral("dir%232.gif");
    QTest::newRow("percent") << QStringLiteral("50%.gif") << QStringLiteral("50%25.gif");
    QTest::newRow("escape-like percent")
        << QStringLiteral("a%20b.gif") << QStringLiteral("a%2520b.gif");
    QTest::newRow("non-ASCII") << QStringLiteral("café ñ.gif")
                               << QStringLiteral("caf%C3%A9%20%C3%B1.gif");
    QTest::newRow("ampersand") << QStringLiteral("rock&roll.gif")
                               << QStringLiteral("rock%26roll.gif");
    QTest::newRow("reference-like") << QStringLiteral("a&copy.gif")
                                    << QStringLiteral("a%26copy.gif");
}

void TestPublish::addressesAreRelativePaths()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    // An animated GIF is copied as it is, so it keeps its name.
    const QString source = m_dir->filePath(QStringLiteral("source/pics/") + name);
    QVERIFY(writeBytes(source, corvanta::test::animatedGif()));
    // The record writes an "&" as the applet's HTML reads it.
    Animation animation = animationOf({QString(name).replace(u'&', QLatin1String("&amp;"))});
    const PublishReport report = publish(animation, m_out);
    QVERIFY2(report.ok, qPrintable(report.error));
    const QString page = QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")));
    QVERIFY2(page.contains(QStringLiteral("src=\"") + address + u'"'), qPrintable(page.left(3000)));
    QCOMPARE(manifest(m_out), (QStringList{QStringLiteral("index.html"), name}));
    QCOMPARE(readAll(m_out + u'/' + name), readAll(source));
}

void TestPublish::picturesAreScaledDownNeverUp_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("doubleDensity");
    QTest::newRow("camera picture") << QSize(2000, 1500) << "320" << "200" << QSize(267, 200) << true;
    QTest::newRow("wide picture") << QSize(1600, 400) << "320" << "200" << QSize(320, 80) << true;
    QTest::newRow("smaller than the box")
        << QSize(200, 100) << "320" << "200" << QSize(200, 100) << false;
    QTest::newRow("larger, but not twice")
        << QSize(480, 300) << "320" << "200" << QSize(320, 200) << false;
    QTest::newRow("exactly twice") << QSize(640, 400) << "320" << "200" << QSize(320, 200) << true;
    QTest::newRow("percent width: height alone")
        << QSize(1000, 1000) << "50%" << "250" << QSize(250, 250) << true;
    QTest::newRow("no size") << QSize(700, 500) << "" << "" << QSize(700, 500) << false;
}

void TestPublish::picturesAreScaledDownNeverUp()
{
    QFETCH(QSize, source);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, shown);
    QFETCH(bool, doubleDensity);
    picture(QStringLiteral("photo.jpg"), source);
    const PublishReport report = publish(animationOf({QStringLiteral("photo.jpg")}, width, height), m_out);
    QVERIFY2(report.ok, qPrintable(report.error));
    const QStringList files = publishedFor(m_out, QStringLiteral("photo"));
    QCOMPARE(files.size(), doubleDensity ? 2 : 1);
    QCOMPARE(QImageReader(m_out + u'/' + files.first()).size(), shown);
    if (doubleDensity) {
        QVERIFY(files[0].startsWith(QLatin1String("photo@1x.")));
        QCOMPARE(QImageReader(m_out + u'/' + files[1]).size(), shown * 2);
        const QString page = QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")));
        QVERIFY(page.contains(QStringLiteral("srcset=\"%1 2x\"").arg(QString(files[1]).replace(u'@', QLatin1String("%40")))));
    }
    // Made for the page: never more bytes than the source.
    QVERIFY(QFileInfo(m_out + u'/' + files.first()).size() <=
            QFileInfo(m_dir->filePath(QStringLiteral("source/pics/photo.jpg"))).size());
}

void TestPublish::republishingReplacesOnlyWhatItWrote()
{
    picture(QStringLiteral("a.jpg"), {800, 600}, 1);
    picture(QStringLiteral("b.jpg"), {800, 600}, 2);
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}), m_out).ok);
    QVERIFY(!publishedFor(m_out, QStringLiteral("b")).isEmpty());

    // The user's own files, one of them with the name the next picture
    // would get.
    QVERIFY(writeBytes(m_out + QStringLiteral("/notes.txt"), "mine"));
    QVERIFY(QDir(m_out).mkpath(QStringLiteral("extra")));
    QVERIFY(writeBytes(m_out + QStringLiteral("/extra/x.txt"), "also mine"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/c@1x.webp"), "my own picture"));
    QVERIFY(writeBytes(m_out + QStringLiteral("/c.webp"), "my other picture"));
    picture(QStringLiteral("c.jpg"), {800, 600}, 3);
    const PublishReport report =
        publish(animationOf({QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}), m_out);
    QVERIFY2(report.ok, qPrintable(report.error));

    QCOMPARE(readAll(m_out + QStringLiteral("/notes.txt")), QByteArray("mine"));
    QCOMPARE(readAll(m_out + QStringLiteral("/extra/x.txt")), QByteArray("also mine"));
    QCOMPARE(readAll(m_out + QStringLiteral("/c@1x.webp")), QByteArray("my own picture"));
    QCOMPARE(readAll(m_out + QStringLiteral("/c.webp")), QByteArray("my other picture"));
    // The picture no longer used is gone; the new one has a name of its own.
    QVERIFY(publishedFor(m_out, QStringLiteral("b")).isEmpty());
    QVERIFY(!QFile::exists(m_out + QStringLiteral("/b@1x.webp")));
    QVERIFY(!publishedFor(m_out, QStringLiteral("c-2")).isEmpty());
    QVERIFY(!manifest(m_out).contains(QStringLiteral("notes.txt")));
    // No building folder is left beside it.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("site")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("holiday")});
}

void TestPublish::foreignIndexPageIsNeverReplaced()
{
    picture(QStringLiteral("a.jpg"), {80, 60});
    QVERIFY(QDir().mkpath(m_out));
    QVERIFY(writeBytes(m_out + QStringLiteral("/index.html"), "<p>my site</p>"));
    const auto before = snapshot(m_out);
    const PublishReport report = publish(animationOf({QStringLiteral("a.jpg")}), m_out);
    QVERIFY(!report.ok);
    QVERIFY(report.error.contains(QLatin1String("index.html")));
    QCOMPARE(snapshot(m_out), before);
}

void TestPublish::cancelLeavesTheOldFolder()
{
    QStringList frames;
    for (int i = 0; i < 12; ++i) {
        frames << QStringLiteral("p%1.jpg").arg(i);
        picture(frames.last(), {900, 700}, quint32(i));
    }
    QVERIFY(publish(animationOf(frames.mid(0, 3)), m_out).ok);
    QVERIFY(writeBytes(m_out + QStringLiteral("/notes.txt"), "mine"));
    const auto before = snapshot(m_out);

    std::atomic_bool cancel{false};
    std::atomic_int calls{0};
    PublishProgress progress;
    progress.cancel = &cancel;
    progress.progress = [&](int done, int total) {
        ++calls;
        QCOMPARE(total, 12);
        if (done >= 3)
            cancel = true;
    };
    const PublishReport report = publish(animationOf(frames), m_out, progress);
    QVERIFY(report.cancelled);
    QVERIFY(!report.ok);
    QVERIFY(calls < 12);
    QCOMPARE(snapshot(m_out), before);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("site")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("holiday")});
}

void TestPublish::fullDiskLeavesTheOldFolder()
{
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
    const PublishReport report = publish(animationOf(frames, QString(), QString()), folder);
    QVERIFY(!report.ok);
    QVERIFY(!report.cancelled);
    QVERIFY(!report.error.isEmpty());
    QCOMPARE(snapshot(folder), before);
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("site")});
}

void TestPublish::unreadablePictureIsCopiedWithALine()
{
    const QByteArray garbage("\xff\xd8\xff this is no JPEG after all");
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/pics/broken.jpg")), garbage));
    const PublishReport report = publish(animationOf({QStringLiteral("broken.jpg")}), m_out);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(readAll(m_out + QStringLiteral("/broken.jpg")), garbage);
    QVERIFY2(report.lines.filter(QStringLiteral("broken.jpg")).size() == 1,
             qPrintable(report.lines.join(u'\n')));
    QVERIFY(QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")))
                .contains(QLatin1String("src=\"broken.jpg\"")));
}

void TestPublish::animatedGifStaysAnimated()
{
    const QByteArray gif = corvanta::test::animatedGif();
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("source/pics/anim.gif")), gif));
    QImageReader source(m_dir->filePath(QStringLiteral("source/pics/anim.gif")));
    QCOMPARE(source.imageCount(), 2);
    const PublishReport report = publish(animationOf({QStringLiteral("anim.gif")}, "1", "1"), m_out);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(readAll(m_out + QStringLiteral("/anim.gif")), gif);
}

// The page reads each picture's text alternative, an empty one as
// decoration; the report names the pictures without one, once each, as the
// image list names them, so the author sees what is missing.
void TestPublish::picturesWithoutWordsAreListed()
{
    const QStringList names{QStringLiteral("kite.jpg"), QStringLiteral("sky.jpg")};
    for (const QString& name : names) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_dir->filePath(QStringLiteral("source/pics/") + name)));
    }
    const Animation named = animationOf(names + QStringList{names.at(1)});
    QVector<ImageEntry> rows = named.images();
    rows[0].alt = QStringLiteral("A red \"kite\" & string");
    rows[2].alt = QStringLiteral("   ");
    const PublishReport report = publish(Animation(named.settings, rows), m_out);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(report.undescribed, QStringList{QStringLiteral("sky.jpg")});
    QVERIFY(report.lines.filter(QStringLiteral("1 picture has no text alternative")).size() == 1);
    const QString page = QString::fromUtf8(readAll(m_out + QStringLiteral("/index.html")));
    QVERIFY2(page.contains(QLatin1String("alt=\"A red &quot;kite&quot; &amp; string\"")),
             qPrintable(page));
    QVERIFY(page.contains(QLatin1String("<link rel=\"icon\" href=\"data:,\">")));
}

void TestPublish::pipesAndKernelFilesAreRefused_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("pipe");
    QTest::newRow("picture that is a pipe") << false << true;
    QTest::newRow("picture that is /proc/self/pagemap") << false << false;
    QTest::newRow("sound that is a pipe") << true << true;
    QTest::newRow("sound that is /proc/self/pagemap") << true << false;
}

// A pipe would keep the publication waiting for a writer: it is never
// opened, and the page names it as a file that is not there. A kernel file
// says it is empty and reads without end: it is not copied, the publication
// stops at once with the reason, and the old folder stays.
void TestPublish::pipesAndKernelFilesAreRefused()
{
    QFETCH(bool, sound);
    QFETCH(bool, pipe);
    picture(QStringLiteral("a.jpg"), {40, 30}, 1);
    QVERIFY(publish(animationOf({QStringLiteral("a.jpg")}), m_out).ok);
    const auto before = snapshot(m_out);

    const QString name = sound ? QStringLiteral("odd.au") : QStringLiteral("odd.jpg");
    const QString path = m_dir->filePath(sound ? QStringLiteral("source/sounds/") + name
                                               : QStringLiteral("source/pics/") + name);
    QDir().mkpath(QFileInfo(path).path());
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), path));
    const Animation named = animationOf({QStringLiteral("a.jpg"), sound ? QStringLiteral("a.jpg") : name});
    QVector<ImageEntry> rows = named.images();
    if (sound)
        rows[1].sound = name;
    const PublishReport report = publish(Animation(named.settings, rows), m_out);
    if (pipe) {
        QVERIFY2(report.ok, qPrintable(report.error));
        QVERIFY(report.lines.filter(name).size() == 1);
        QVERIFY(!QFileInfo::exists(m_out + u'/' + name));
        return;
    }
    QVERIFY(!report.ok);
    QVERIFY2(report.error.contains(QLatin1String("not a regular file")), qPrintable(report.error));
    QCOMPARE(snapshot(m_out), before);
}

QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
