#include "publish/publish.h"

#include "filesave/atomicsave.h"
#include "model/characterreferences.h"
#include "model/values.h"
#include "publish/publishfolder.h"
#include "publish/publishpictures.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/webtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

// The texts of the publish report, translated under the name "Publish".
class Publish
{
    Q_DECLARE_TR_FUNCTIONS(Publish)
};

namespace corvanta {

namespace {

// Where the files named under a folder setting are on this computer: the
// setting taken relative to the record's folder; "" for a folder that is a
// web address (its files are not copied).
QString localFolder(const QString& setting, const QString& base)
{
    const QString scheme = urlScheme(setting);
    if (scheme == u"file")
        return QUrl(setting.trimmed()).toLocalFile();
    if (!scheme.isEmpty() && scheme.size() > 1) // "c:" is a drive, not a scheme
        return {};
    return QDir(base).filePath(setting.trimmed());
}

bool isWebAddress(const QString& name)
{
    const QString scheme = urlScheme(name);
    return scheme == u"http" || scheme == u"https";
}

// A name for the folder: the last part of the row's name, without the
// characters that cannot stand in one file name or would break a line of
// the manifest.
QString fileNameFor(const QString& name)
{
    QString out = name.section(u'/', -1);
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\')
            c = u'_';
    }
    if (out.isEmpty() || out == u"." || out == u"..")
        out = QStringLiteral("picture");
    return out;
}

// The stem and extension (with its dot) of a file name.
std::pair<QString, QString> splitName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot)};
}

// Names in the folder, kept unique as a case-blind file system (and many a
// web server) sees them.
class Names
{
public:
    bool taken(const QString& name) const { return m_taken.contains(name.toCaseFolded()); }
    void take(const QString& name) { m_taken.insert(name.toCaseFolded()); }

    // A stem for a picture whose every possible name (STEM.webp,
    // STEM@1x.EXT, STEM@2x.EXT, its own STEM.SUFFIX, ...) is free.
    QString pictureStem(const QString& wanted, const QString& suffix)
    {
        QString base = wanted;
        // A name that looks like a double-density pair is not one.
        if (base.endsWith(QLatin1String("@1x"), Qt::CaseInsensitive) ||
            base.endsWith(QLatin1String("@2x"), Qt::CaseInsensitive))
            base += u'_';
        for (int n = 1;; ++n) {
            const QString stem = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
            const QStringList names = candidates(stem, suffix);
            if (std::none_of(names.begin(), names.end(),
                             [this](const QString& name) { return taken(name); })) {
                for (const QString& name : names)
                    take(name);
                return stem;
            }
        }
    }

    // A free name for a file copied as it is.
    QString fileName(const QString& wanted)
    {
        const auto [stem, suffix] = splitName(wanted);
        for (int n = 1;; ++n) {
            const QString name =
                n == 1 ? wanted : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
            if (!taken(name)) {
                take(name);
                return name;
            }
        }
    }

private:
    static QStringList candidates(const QString& stem, const QString& suffix)
    {
        QStringList names{stem + suffix};
        for (const char* extension : {".webp", ".jpg", ".png"}) {
            const QString e = QLatin1String(extension);
            names << stem + e << stem + QStringLiteral("@1x") + e
                  << stem + QStringLiteral("@2x") + e;
        }
        return names;
    }

    QSet<QString> m_taken;
};

int pixels(const QString& typed)
{
    const QString length = cssLength(typed);
    return length.endsWith(QLatin1String("px")) ? length.chopped(2).toInt() : 0;
}

// A file name as a value of the animation: the fragment reads character
// references in every value, so an "&" must be written as one.
QString asValue(const QString& name)
{
    return QString(name).replace(u'&', QLatin1String("&amp;"));
}

QString kilobytes(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

PublishReport publishAnimation(const PublishRequest& request, const PublishProgress& progress)
{
    PublishReport report;
    const auto cancelled = [&progress] {
        return progress.cancel && progress.cancel->load(std::memory_order_relaxed);
    };
    const auto fail = [&report](const QString& error) {
        report.ok = false;
        report.error = error;
        return report;
    };
    const auto stop = [&report] {
        report.ok = false;
        report.cancelled = true;
        report.lines << Publish::tr("Publishing was cancelled; the folder is as it was.");
        return report;
    };

    PublishStaging staging;
    QString error;
    if (request.folder.isEmpty())
        return fail(Publish::tr("No folder to publish to was given."));
    if (!staging.create(request.folder, &error))
        return fail(Publish::tr("The folder cannot be written: %1").arg(error));

    const QString ourIndex = QStringLiteral("index.html");
    const QString manifestName = QString::fromUtf16(kPublishManifestName);
    const QStringList oldManifest = readPublishManifest(staging.target());
    QSet<QString> ours(oldManifest.begin(), oldManifest.end());
    ours.insert(manifestName);

    Names names;
    names.take(ourIndex);
    names.take(manifestName);
    for (const QString& entry : staging.targetEntries()) {
        if (ours.contains(entry))
            continue;
        if (entry == ourIndex)
            return fail(Publish::tr("The folder holds an index.html that Corvanta did not write; "
                           "publish to another folder or move that file away."));
        names.take(entry);
    }

    // The rows as the page reads them: character references read.
    const Animation& animation = request.animation;
    const QString base = request.recordPath.isEmpty()
                             ? QDir::currentPath()
                             : QFileInfo(request.recordPath).absolutePath();
    const AnimationSettings& settings = animation.settings;
    const QString frameFolder =
        localFolder(readCharacterReferences(settings.frameDir), base);
    const QString soundFolder =
        localFolder(readCharacterReferences(settings.soundDir), base);
    const QString frameWeb = urlScheme(readCharacterReferences(settings.frameDir)).size() > 1
                                 ? readCharacterReferences(settings.frameDir)
                                 : QString();
    const QString soundWeb = urlScheme(readCharacterReferences(settings.soundDir)).size() > 1
                                 ? readCharacterReferences(settings.soundDir)
                                 : QString();
    const QSize box(pixels(settings.width), pixels(settings.height));

    // One job per picture file, however many rows show it.
    std::vector<PictureJob> jobs;
    QHash<QString, int> jobOf;
    QVector<int> rowJob(animation.rowCount(), -1);
    struct Sound
    {
        QString source;
        QString name;
    };
    std::vector<Sound> sounds;
    QHash<QString, int> soundOf;
    QVector<int> rowSound(animation.rowCount(), -1);
    const QVector<ImageEntry>& rows = animation.images();
    for (int i = 0; i < rows.size(); ++i) {
        const QString frame = readCharacterReferences(rows[i].frame);
        if (!frame.isEmpty() && frame != kNull && !isWebAddress(frame) && frameWeb.isEmpty()) {
            const QString source = QDir::cleanPath(QDir(frameFolder).filePath(frame));
            auto found = jobOf.constFind(source);
            if (found == jobOf.constEnd()) {
                const auto [stem, suffix] = splitName(fileNameFor(frame));
                PictureJob job;
                job.source = source;
                job.suffix = suffix;
                job.stem = names.pictureStem(stem, suffix);
                job.box = box;
                job.quality = kPublishWebpQuality;
                found = jobOf.insert(source, int(jobs.size()));
                jobs.push_back(job);
            }
            rowJob[i] = *found;
        }
        const QString sound = readCharacterReferences(rows[i].sound);
        if (!sound.isEmpty() && sound != kNull && !isWebAddress(sound) && soundWeb.isEmpty()) {
            const QString source = QDir::cleanPath(QDir(soundFolder).filePath(sound));
            auto found = soundOf.constFind(source);
            if (found == soundOf.constEnd()) {
                found = soundOf.insert(source, int(sounds.size()));
                sounds.push_back({source, names.fileName(fileNameFor(sound))});
            }
            rowSound[i] = *found;
        }
    }

    // The user's own files first: a folder that cannot take them cannot take
    // the rest either.
    if (!staging.carryOver(ours, &error))
        return fail(Publish::tr("The folder's own files cannot be kept: %1").arg(error));

    const int total = int(jobs.size() + sounds.size());
    std::atomic_int done{0};
    const auto step = [&] {
        const int now = ++done;
        if (progress.progress)
            progress.progress(now, total);
    };
    if (progress.progress)
        progress.progress(0, total);

    // Sounds are copied as they are; a missing one is only noted.
    QStringList written;
    QStringList lines;
    for (Sound& sound : sounds) {
        if (cancelled())
            return stop();
        if (!QFileInfo(sound.source).isFile()) {
            lines << Publish::tr("%1: not found; the page names it all the same.")
                         .arg(QDir::toNativeSeparators(sound.source));
        } else {
            qint64 bytes = 0;
            if (!copyFileSynced(sound.source, staging.path() + u'/' + sound.name, &bytes, &error))
                return fail(Publish::tr("A sound cannot be written: %1").arg(error));
            report.bytesWritten += bytes;
            report.sourceBytes += bytes;
            written << sound.name;
        }
        step();
    }

    // The pictures, on every core: each worker takes the next picture until
    // none is left, a failure or a cancel stops them all.
    std::vector<PictureResult> results(jobs.size());
    std::atomic_size_t next{0};
    std::atomic_bool failed{false};
    const auto work = [&] {
        for (;;) {
            if (failed.load() || cancelled())
                return;
            const size_t index = next++;
            if (index >= jobs.size())
                return;
            results[index] = publishPicture(jobs[index], staging.path());
            if (results[index].kind == PictureResult::Kind::Failed)
                failed = true;
            step();
        }
    };
    const int workers =
        std::max(1, std::min(QThread::idealThreadCount(), int(jobs.size())));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    if (cancelled())
        return stop();
    for (const PictureResult& result : results) {
        if (result.kind == PictureResult::Kind::Failed)
            return fail(Publish::tr("A picture cannot be written: %1").arg(result.error));
    }

    // The animation as published: every file by its name in the folder.
    AnimationSettings publishedSettings = settings;
    if (frameWeb.isEmpty())
        publishedSettings.frameDir.clear();
    if (soundWeb.isEmpty())
        publishedSettings.soundDir.clear();
    QVector<ImageEntry> publishedRows = rows;
    bool doubleDensity = false;
    for (int i = 0; i < rows.size(); ++i) {
        if (rowJob[i] >= 0) {
            const PictureResult& result = results[size_t(rowJob[i])];
            const PictureJob& job = jobs[size_t(rowJob[i])];
            // A missing picture keeps a name in the folder, so the page
            // shows it once the file is put there.
            publishedRows[i].frame = asValue(result.name.isEmpty() ? job.stem + job.suffix
                                                                   : result.name);
            doubleDensity = doubleDensity || result.doubleDensity;
        }
        if (rowSound[i] >= 0)
            publishedRows[i].sound = asValue(sounds[size_t(rowSound[i])].name);
    }
    const Animation published(publishedSettings, std::move(publishedRows));
    AnimationFragmentOptions options;
    options.doubleDensityCopies = doubleDensity;

    for (size_t j = 0; j < jobs.size(); ++j) {
        const PictureResult& result = results[j];
        const QString shown = QDir::toNativeSeparators(jobs[j].source);
        switch (result.kind) {
        case PictureResult::Kind::Missing:
            lines << Publish::tr("%1: not found; the page names it all the same.").arg(shown);
            continue;
        case PictureResult::Kind::Unreadable:
            lines << Publish::tr("%1: cannot be read as a picture; copied unchanged.").arg(shown);
            break;
        case PictureResult::Kind::Animated:
        case PictureResult::Kind::Kept:
        case PictureResult::Kind::Made:
        case PictureResult::Kind::Failed:
            break;
        }
        ++report.pictures;
        report.bytesWritten += result.bytesWritten;
        report.sourceBytes += result.sourceBytes;
        written << result.name;
        if (result.doubleDensity) {
            const auto [stem, suffix] = splitName(result.name);
            written << stem.chopped(3) + QStringLiteral("@2x") + suffix;
        }
    }
    // The pictures shown without a text alternative, each named once as the
    // image list names it: the page marks them decorative, which the author
    // may not have meant.
    for (const ImageEntry& row : rows) {
        if (row.alt.trimmed().isEmpty() && !report.undescribed.contains(row.frame))
            report.undescribed << row.frame;
    }

    const QByteArray page =
        makeHtmlPage(makeAnimationFragment(published, options),
                     animationPageTitle(request.recordPath), QString(), PageIcon::NoIconFile)
            .toUtf8();
    if (!saveAtomically(staging.path() + u'/' + ourIndex, page, &error))
        return fail(Publish::tr("The page cannot be written: %1").arg(error));
    report.bytesWritten += page.size();
    written.prepend(ourIndex);
    const QByteArray manifest = publishManifestText(written);
    if (!saveAtomically(staging.path() + u'/' + manifestName, manifest, &error))
        return fail(Publish::tr("The page cannot be written: %1").arg(error));
    report.bytesWritten += manifest.size();

    if (cancelled())
        return stop();
    if (!staging.commit(&error))
        return fail(Publish::tr("The folder cannot be replaced: %1").arg(error));

    report.ok = true;
    const QString target = QDir::toNativeSeparators(staging.target());
    report.lines << (report.pictures == 1
                         ? Publish::tr("Published 1 picture to %1.").arg(target)
                         : Publish::tr("Published %1 pictures to %2.").arg(report.pictures).arg(target));
    report.lines << Publish::tr("%1 written for %2 of pictures and sounds.")
                        .arg(kilobytes(report.bytesWritten), kilobytes(report.sourceBytes));
    report.lines << lines;
    if (!report.undescribed.isEmpty())
        report.lines << (report.undescribed.size() == 1
                             ? Publish::tr("1 picture has no text alternative and is marked "
                                           "decorative.")
                             : Publish::tr("%1 pictures have no text alternative and are marked "
                                           "decorative.")
                                   .arg(report.undescribed.size()));
    return report;
}

} // namespace corvanta
