// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "publish/publish.h"

#include "filesave/atomicsave.h"
#include "locations/locations.h"
#include "model/characterreferences.h"
#include "publish/publishfolder.h"
#include "publish/publishpictures.h"
#include "values/values.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "webpage/webtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvanta {

namespace {

const QString kIndex = QStringLiteral("index.html");

QString listName()
{
    return QString::fromUtf16(kPublishManifestName);
}

// The setting itself where it is a web address, else "".
QString webFolder(const QString& setting)
{
    return urlScheme(setting).size() > 1 && urlScheme(setting) != u"file" ? setting : QString();
}

// A name for the folder: the last part of the row's name, without the
// characters that cannot stand in one file name or would break a line of
// the list of published files.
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

// An extension as a published file's name ends: lower case, letters and
// digits only; "" when the name's own is not one.
QString plainExtension(const QString& suffix)
{
    const QString lower = suffix.toLower();
    if (lower.size() < 2 || lower.size() > 9)
        return {};
    for (qsizetype i = 1; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (!(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9'))
            return {};
    }
    return lower;
}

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

// Whether the bytes are a page that an earlier version of Corvanta
// published, which kept no hashes in its list.
bool isEarlierPublishedPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray page = file.read(16 * 1024 * 1024);
    return page.startsWith("<!DOCTYPE html>") &&
           page.contains("<link rel=\"icon\" href=\"data:,\">") &&
           page.contains("class=\"corvanta-animation\"");
}

struct SoundJob
{
    QString source;
    QString stem;
    QString extension;
    QString name; // as published
};

// One publication, stage by stage.
class Publication
{
public:
    Publication(const PublishRequest& request, const PublishProgress& progress)
        : m_request(request), m_progress(progress)
    {
        ::clock_gettime(CLOCK_REALTIME, &m_startedAt);
    }

    PublishReport run();

private:
    QString baseFolder() const;
    bool cancelled() const
    {
        return m_progress.cancel && m_progress.cancel->load(std::memory_order_relaxed);
    }
    void stage(PublishStage reached)
    {
        if (m_progress.stage)
            m_progress.stage(reached);
    }
    void step()
    {
        const int now = ++m_done;
        if (m_progress.progress)
            m_progress.progress(now, m_total);
    }
    bool fail(PublishReport::Failure failure, const QString& path, const QString& reason = {})
    {
        m_report.failure = failure;
        m_report.failurePath = path;
        m_report.failureReason = reason;
        return false;
    }
    void note(PublishNote::Kind kind, const QString& path, const QString& detail = {})
    {
        m_report.notes << PublishNote{kind, QDir::toNativeSeparators(path), detail};
    }

    bool openFolder();
    bool readLists();
    // Whether the folder's index.html is missing or a page a publication
    // wrote: named by the list or the journal with the hash of its bytes
    // (for lists of the earlier format, a page as Corvanta wrote it).
    bool indexIsOurs() const;
    void planJobs();
    bool publishSounds();
    bool publishPictures();
    bool switchPage();
    void cleanUp();
    void rollBack();

    const PublishRequest& m_request;
    const PublishProgress& m_progress;
    struct timespec m_startedAt = {};
    PublishReport m_report;
    QString m_folder;
    bool m_madeFolder = false;
    std::unique_ptr<PublishJournal> m_journal;
    QVector<PublishedFile> m_listed;  // what the last publication's list names
    QVector<PublishedFile> m_pending; // what an unfinished publication's journal names

    std::vector<PictureJob> m_pictures;
    std::vector<PictureResult> m_pictureResults;
    QVector<int> m_rowPicture;
    std::vector<SoundJob> m_sounds;
    QVector<int> m_rowSound;
    QVector<PublishedFile> m_published; // the files the new page uses
    QString m_frameWeb, m_soundWeb;
    int m_total = 0;
    std::atomic_int m_done{0};
};

PublishReport Publication::run()
{
    m_report.folder = m_request.folder;
    // Nothing is published from a guess: while a picture is missing, the
    // folder is not even made.
    if (!isWebFolder(m_request.animation.settings.frameDir)) {
        m_report.missing = missingPictures(m_request.animation, baseFolder());
        if (!m_report.missing.isEmpty()) {
            m_report.failure = PublishReport::Failure::MissingPictures;
            return m_report;
        }
    }
    const bool ready = openFolder() && readLists();
    if (!ready)
        return m_report;
    stage(PublishStage::Planned);
    planJobs();
    bool done = publishSounds();
    if (done)
        stage(PublishStage::SoundsWritten);
    done = done && publishPictures();
    if (done)
        stage(PublishStage::PicturesWritten);
    done = done && !cancelled() && switchPage();
    if (!done) {
        m_report.cancelled = m_report.failure == PublishReport::Failure::None;
        rollBack();
        return m_report;
    }
    stage(PublishStage::Switched);
    cleanUp();
    stage(PublishStage::CleanedUp);
    m_report.ok = true;
    return m_report;
}

// The folder as given, made when it is not there; its leftovers removed.
bool Publication::openFolder()
{
    using Failure = PublishReport::Failure;
    if (m_request.folder.isEmpty())
        return fail(Failure::NoFolder, QString());
    m_folder = QDir::cleanPath(QDir(m_request.folder).absolutePath());
    const QByteArray path = QFile::encodeName(m_folder);
    const QString shown = QDir::toNativeSeparators(m_folder);
    struct stat info = {};
    if (::stat(path.constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) {
            const QString kind = nonRegularFileKind(m_folder);
            return fail(Failure::NotAFolder, shown, kind);
        }
    } else if (errno != ENOENT) {
        return fail(Failure::CannotWrite, shown, systemErrorText(errno));
    } else if (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        return fail(Failure::DanglingLink, shown, QFile::symLinkTarget(m_folder));
    } else {
        if (!QDir().mkpath(m_folder))
            return fail(Failure::CannotWrite, shown, systemErrorText(errno ? errno : EACCES));
        m_madeFolder = true;
    }
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return fail(Failure::CannotWrite, shown, systemErrorText(errno));
    // What a publication or save that never finished left behind.
    removeLeftoverTemporaries(m_folder, m_startedAt);
    return true;
}

// The files an earlier publication wrote, and whether index.html is its.
bool Publication::readLists()
{
    m_listed = readPublishList(m_folder + u'/' + listName());
    m_pending = readPublishList(m_folder + u'/' + QLatin1String(kPublishJournalName));
    if (!indexIsOurs())
        return fail(PublishReport::Failure::ForeignPage,
                    QDir::toNativeSeparators(m_folder + u'/' + kIndex));
    m_journal = std::make_unique<PublishJournal>(m_folder);
    QString error;
    if (!m_journal->open(&error))
        return fail(PublishReport::Failure::CannotWrite, QDir::toNativeSeparators(m_folder), error);
    return true;
}

bool Publication::indexIsOurs() const
{
    const QString index = m_folder + u'/' + kIndex;
    struct stat info = {};
    if (::lstat(QFile::encodeName(index).constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode))
        return false;
    const QByteArray hash = fileSha256(index);
    const auto names = [&](const PublishedFile& file) {
        return file.name == kIndex &&
               (file.sha256.isEmpty() ? isEarlierPublishedPage(index) : file.sha256 == hash);
    };
    return std::any_of(m_listed.begin(), m_listed.end(), names) ||
           std::any_of(m_pending.begin(), m_pending.end(), names);
}

// The folder the record's folder settings are taken from.
QString Publication::baseFolder() const
{
    return m_request.recordPath.isEmpty() ? QDir::currentPath()
                                          : QFileInfo(m_request.recordPath).absolutePath();
}

// One job per picture or sound file, however many rows use it.
void Publication::planJobs()
{
    const Animation& animation = m_request.animation;
    const QString base = baseFolder();
    const AnimationSettings& settings = animation.settings;
    const QString frameDir = readCharacterReferences(settings.frameDir);
    const QString soundDir = readCharacterReferences(settings.soundDir);
    m_frameWeb = webFolder(frameDir);
    m_soundWeb = webFolder(soundDir);
    const QSize box(pixels(settings.width), pixels(settings.height));

    QHash<QString, int> pictureOf, soundOf;
    const QVector<ImageEntry>& rows = animation.images();
    m_rowPicture.fill(-1, rows.size());
    m_rowSound.fill(-1, rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString frame = readCharacterReferences(rows[i].frame);
        if (!frame.isEmpty() && frame != kNull && !isWebAddress(frame) && m_frameWeb.isEmpty()) {
            const QString source = picturePath(rows[i], settings, base);
            auto found = pictureOf.constFind(source);
            if (found == pictureOf.constEnd()) {
                const auto [stem, suffix] = splitName(fileNameFor(frame));
                PictureJob job;
                job.source = source;
                job.stem = stem;
                job.suffix = suffix;
                job.box = box;
                job.quality = kPublishWebpQuality;
                found = pictureOf.insert(source, int(m_pictures.size()));
                m_pictures.push_back(job);
            }
            m_rowPicture[i] = *found;
        }
        const QString sound = readCharacterReferences(rows[i].sound);
        if (!sound.isEmpty() && sound != kNull && !isWebAddress(sound) && m_soundWeb.isEmpty()) {
            const QString source = soundPath(rows[i], settings, base);
            auto found = soundOf.constFind(source);
            if (found == soundOf.constEnd()) {
                const auto [stem, suffix] = splitName(fileNameFor(sound));
                found = soundOf.insert(source, int(m_sounds.size()));
                m_sounds.push_back({source, stem, plainExtension(suffix), fileNameFor(sound)});
            }
            m_rowSound[i] = *found;
        }
    }
    m_total = int(m_pictures.size() + m_sounds.size());
    if (m_progress.progress)
        m_progress.progress(0, m_total);
}

// Sounds are copied as they are, under their content's name.
bool Publication::publishSounds()
{
    for (SoundJob& sound : m_sounds) {
        if (cancelled())
            return false;
        const SourceFile source(sound.source);
        if (const std::optional<PublishNote::Kind> why = source.refusal()) {
            note(*why, sound.source, source.detail());
            step();
            continue;
        }
        if (m_progress.reading)
            m_progress.reading(sound.source);
        if (!looksLikeSound(source.head(16))) {
            note(PublishNote::Kind::NotASound, sound.source);
            step();
            continue;
        }
        ContentPart part;
        part.sourceFd = source.fd();
        part.sourceSize = source.size();
        const PlacedContent placed =
            placeContent(m_folder, sound.stem, sound.extension, {part}, *m_journal);
        if (!placed.ok)
            return fail(PublishReport::Failure::CannotWrite, placed.error);
        if (!source.unchanged()) {
            note(PublishNote::Kind::Changed, sound.source);
        } else {
            sound.name = placed.files.first().name;
            m_published << placed.files;
            m_report.bytesWritten += placed.bytesWritten;
            m_report.sourceBytes += source.size();
            ++m_report.sounds;
        }
        step();
    }
    return true;
}

// The pictures, on every core: each worker takes the next picture until
// none is left; a failure or a cancel stops them all.
bool Publication::publishPictures()
{
    m_pictureResults.resize(m_pictures.size());
    std::atomic_size_t next{0};
    std::atomic_bool failed{false};
    const auto stop = [this, &failed] { return failed.load() || cancelled(); };
    const auto work = [&] {
        for (;;) {
            if (stop())
                return;
            const size_t index = next++;
            if (index >= m_pictures.size())
                return;
            PictureResult& result = m_pictureResults[index];
            try {
                result = publishPicture(m_pictures[index], m_folder, *m_journal, stop,
                                        m_progress.reading);
            } catch (const std::bad_alloc&) {
                // Too big for the memory there is: not published, as a
                // picture over the pixel limit is not.
                result = PictureResult();
                result.kind = PictureResult::Kind::Refused;
                result.note = PublishNote::Kind::TooBig;
            }
            if (result.kind == PictureResult::Kind::Failed)
                failed = true;
            step();
        }
    };
    const int workers = std::max(1, std::min(QThread::idealThreadCount(), int(m_pictures.size())));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    if (cancelled())
        return false;
    for (size_t j = 0; j < m_pictures.size(); ++j) {
        const PictureResult& result = m_pictureResults[j];
        const QString& source = m_pictures[j].source;
        switch (result.kind) {
        case PictureResult::Kind::Failed:
            return fail(PublishReport::Failure::CannotWrite, result.error);
        case PictureResult::Kind::Stopped:
            return false;
        case PictureResult::Kind::Refused:
            note(result.note, source, result.detail);
            continue;
        case PictureResult::Kind::Made:
        case PictureResult::Kind::Kept:
        case PictureResult::Kind::Animated:
            break;
        }
        ++m_report.pictures;
        m_report.bytesWritten += result.bytesWritten;
        m_report.sourceBytes += result.sourceBytes;
        m_published << result.files;
    }
    // The pictures shown without a text alternative, each named once as the
    // image list names it: the page marks them decorative, which the author
    // may not have meant.
    for (const ImageEntry& row : m_request.animation.images()) {
        if (row.alt.trimmed().isEmpty() && !m_report.undescribed.contains(row.frame))
            m_report.undescribed << row.frame;
    }
    return true;
}

// Writes the new page and puts it in place of the old one: the one step at
// which the published page changes.
bool Publication::switchPage()
{
    const Animation& animation = m_request.animation;
    AnimationSettings settings = animation.settings;
    if (m_frameWeb.isEmpty())
        settings.frameDir.clear();
    if (m_soundWeb.isEmpty())
        settings.soundDir.clear();
    QVector<ImageEntry> rows = animation.images();
    bool doubleDensity = false;
    for (int i = 0; i < rows.size(); ++i) {
        if (m_rowPicture[i] >= 0) {
            const size_t job = size_t(m_rowPicture[i]);
            const PictureResult& result = m_pictureResults[job];
            // A picture that is not published keeps its name, so the page
            // shows it once a file of that name is put there.
            rows[i].frame =
                asValue(result.name.isEmpty() ? m_pictures[job].stem + m_pictures[job].suffix
                                              : result.name);
            doubleDensity = doubleDensity || result.doubleDensity;
        }
        if (m_rowSound[i] >= 0)
            rows[i].sound = asValue(m_sounds[size_t(m_rowSound[i])].name);
    }
    AnimationFragmentOptions options;
    options.doubleDensityCopies = doubleDensity;
    const QByteArray page =
        makeHtmlPage(makeAnimationFragment(Animation(settings, std::move(rows)), options),
                     animationPageTitle(m_request.recordPath), QString(), PageIcon::NoIconFile)
            .toUtf8();

    QString error;
    NewFile file;
    if (!file.create(m_folder, &error) || !file.write(page, &error))
        return fail(PublishReport::Failure::CannotWrite, QDir::toNativeSeparators(m_folder), error);
    const PublishedFile entry{kIndex, sha256Hex(page)};
    // Known as ours before it takes the name, so that a crash right after
    // leaves a page the next publication recognises.
    m_journal->add(entry);
    // Every picture's name is on the disk before the page that shows it.
    syncFolder(m_folder);
    stage(PublishStage::PageWritten);
    if (cancelled())
        return false;
    // A page put there since the folder was checked is not replaced.
    const QString index = m_folder + u'/' + kIndex;
    if (!indexIsOurs())
        return fail(PublishReport::Failure::ForeignPage, QDir::toNativeSeparators(index));
    if (file.place(kIndex, &error, NewFile::Naming::Replace) != NewFile::Placed::Written)
        return fail(PublishReport::Failure::CannotWrite, QDir::toNativeSeparators(index), error);
    syncFolder(m_folder);
    m_report.bytesWritten += page.size();
    m_published.prepend(entry);
    return true;
}

// The new list, then the previous publication's files that the new page no
// longer uses; files the lists name that are not recognisably ours stay.
void Publication::cleanUp()
{
    QString error;
    NewFile list;
    const bool listed =
        list.create(m_folder, &error) && list.write(publishListText(m_published), &error) &&
        list.place(listName(), &error, NewFile::Naming::Replace) == NewFile::Placed::Written;
    if (!listed) {
        // The journal still names the new page and its files, so the next
        // publication recognises them; the old files wait for it too.
        return;
    }
    QSet<QString> used;
    for (const PublishedFile& file : std::as_const(m_published))
        used.insert(file.name);
    QSet<QString> looked;
    const QVector<PublishedFile> candidates = m_listed + m_pending + m_journal->added();
    for (const PublishedFile& file : candidates) {
        if (used.contains(file.name) || file.name == listName() ||
            file.name == QLatin1String(kPublishJournalName))
            continue;
        if (!removeIfPublished(m_folder, file) && !looked.contains(file.name))
            note(PublishNote::Kind::LeftAlone, file.name);
        looked.insert(file.name);
    }
    m_journal->remove();
}

// After a cancel or a failure: the files written for the new page go, and
// the folder is as it was.
void Publication::rollBack()
{
    if (!m_journal)
        return;
    QSet<QString> kept{kIndex};
    for (const PublishedFile& file : std::as_const(m_listed))
        kept.insert(file.name);
    const QVector<PublishedFile> written = m_pending + m_journal->added();
    for (const PublishedFile& file : written) {
        if (!kept.contains(file.name))
            removeIfPublished(m_folder, file);
    }
    m_journal->remove();
    if (m_madeFolder)
        ::rmdir(QFile::encodeName(m_folder).constData());
}

} // namespace

PublishReport publishAnimation(const PublishRequest& request, const PublishProgress& progress)
{
    return Publication(request, progress).run();
}

} // namespace corvanta
