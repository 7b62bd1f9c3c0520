// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "locations/locations.h"

#include "model/characterreferences.h"
#include "values/values.h"
#include "webpage/webtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <deque>

namespace corvanta {

namespace {

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Whether a name stands for a file on this computer.
bool namesLocalFile(const QString& name)
{
    return !name.isEmpty() && name != kNull && !isWebAddress(name);
}

// Whether a folder setting says where files are on this computer when taken
// from the record's folder; a web address or an absolute path may not.
bool settingIsRelative(const QString& setting)
{
    const QString trimmed = setting.trimmed();
    return urlScheme(trimmed).isEmpty() && !QDir::isAbsolutePath(trimmed);
}

QStringList candidates(const QString& name, const QString& location, const QString& setting,
                       const QString& baseFolder)
{
    // Names and settings mean what they mean in the applet's HTML.
    const QString file = readCharacterReferences(name);
    if (!namesLocalFile(file))
        return {};
    QStringList places;
    if (!location.isEmpty())
        places << location;
    const QString folderSetting = readCharacterReferences(setting);
    const QString folder = settingFolder(folderSetting, baseFolder);
    if (!folder.isEmpty())
        places << QDir::cleanPath(QDir(folder).absoluteFilePath(file));
    if (!settingIsRelative(folderSetting) && !baseFolder.isEmpty())
        places << QDir::cleanPath(QDir(baseFolder).absoluteFilePath(file));
    places.removeDuplicates();
    return places;
}

QString firstFile(const QStringList& places)
{
    for (const QString& place : places) {
        if (isFile(place))
            return place;
    }
    return places.value(0);
}

} // namespace

bool isWebAddress(const QString& name)
{
    const QString scheme = urlScheme(name);
    return scheme == u"http" || scheme == u"https";
}

QString settingFolder(const QString& setting, const QString& baseFolder)
{
    const QString trimmed = setting.trimmed();
    const QString scheme = urlScheme(trimmed);
    if (scheme == u"file")
        return QUrl(trimmed).toLocalFile();
    if (!scheme.isEmpty() && scheme.size() > 1) // "c:" is a drive, not a scheme
        return {};
    if (QDir::isAbsolutePath(trimmed))
        return QDir::cleanPath(trimmed);
    if (baseFolder.isEmpty())
        return {};
    return QDir::cleanPath(QDir(baseFolder).absoluteFilePath(trimmed));
}

bool isWebFolder(const QString& setting)
{
    const QString scheme = urlScheme(readCharacterReferences(setting).trimmed());
    return scheme.size() > 1 && scheme != u"file";
}

QStringList pictureCandidates(const ImageEntry& row, const AnimationSettings& settings,
                              const QString& baseFolder)
{
    return candidates(row.frame, row.frameLocation, settings.frameDir, baseFolder);
}

QStringList soundCandidates(const ImageEntry& row, const AnimationSettings& settings,
                            const QString& baseFolder)
{
    return candidates(row.sound, row.soundLocation, settings.soundDir, baseFolder);
}

QString picturePath(const ImageEntry& row, const AnimationSettings& settings,
                    const QString& baseFolder)
{
    return firstFile(pictureCandidates(row, settings, baseFolder));
}

QString soundPath(const ImageEntry& row, const AnimationSettings& settings,
                  const QString& baseFolder)
{
    return firstFile(soundCandidates(row, settings, baseFolder));
}

QVector<MissingPicture> missingPictures(const Animation& animation, const QString& baseFolder)
{
    QVector<MissingPicture> missing;
    const QVector<ImageEntry>& rows = animation.images();
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList places = pictureCandidates(rows[i], animation.settings, baseFolder);
        if (places.isEmpty())
            continue;
        const QString found = firstFile(places);
        if (!isFile(found))
            missing.append({i, rows[i].frame, found});
    }
    return missing;
}

QString missingPictureList(const QVector<MissingPicture>& missing)
{
    constexpr int shown = 10;
    QStringList lines;
    for (int i = 0; i < missing.size() && i < shown; ++i)
        lines << QDir::toNativeSeparators(missing[i].looked);
    if (missing.size() > shown)
        lines << QCoreApplication::translate("Locations", "...and %1 more.")
                     .arg(missing.size() - shown);
    return lines.join(u'\n');
}

QStringList picturesNotBeside(const Animation& animation, const QString& pageFolder)
{
    QStringList names;
    const QString setting = readCharacterReferences(animation.settings.frameDir);
    if (pageFolder.isEmpty() || !settingIsRelative(setting))
        return names;
    const QDir folder(settingFolder(setting, pageFolder));
    for (const ImageEntry& row : animation.images()) {
        const QString name = readCharacterReferences(row.frame);
        if (!namesLocalFile(name) || names.contains(row.frame))
            continue;
        if (!QFileInfo::exists(folder.absoluteFilePath(name)))
            names << row.frame;
    }
    return names;
}

QString storedLocation(const QString& path, const QString& recordFolder)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (recordFolder.isEmpty())
        return clean;
    const QString relative = QDir(recordFolder).relativeFilePath(clean);
    if (relative.startsWith(QLatin1String("../")) || relative == u".." ||
        QDir::isAbsolutePath(relative))
        return clean;
    return relative;
}

QString resolvedLocation(const QString& stored, const QString& recordFolder)
{
    if (stored.isEmpty())
        return {};
    const QString path = QDir::fromNativeSeparators(stored);
    if (QDir::isAbsolutePath(path) || recordFolder.isEmpty())
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(recordFolder).absoluteFilePath(path));
}

void preferFoundFiles(QVector<ImageEntry>& rows, const AnimationSettings& settings,
                      const QString& baseFolder)
{
    for (ImageEntry& row : rows) {
        if (!row.frameLocation.isEmpty() && !isFile(row.frameLocation)) {
            ImageEntry withoutLocation = row;
            withoutLocation.frameLocation.clear();
            if (isFile(picturePath(withoutLocation, settings, baseFolder)))
                row.frameLocation.clear();
        }
        if (!row.soundLocation.isEmpty() && !isFile(row.soundLocation)) {
            ImageEntry withoutLocation = row;
            withoutLocation.soundLocation.clear();
            if (isFile(soundPath(withoutLocation, settings, baseFolder)))
                row.soundLocation.clear();
        }
    }
}

QHash<QString, QString> findFilesByName(const QString& folder, const QSet<QString>& names,
                                        int limit, const std::atomic_bool* stop)
{
    QHash<QString, QString> found;
    if (names.isEmpty() || folder.isEmpty())
        return found;
    // Breadth first, so that a picture in the folder itself wins over a
    // copy further down.
    std::deque<QString> folders{QDir::cleanPath(folder)};
    int looked = 0;
    while (!folders.empty() && looked < limit && found.size() < names.size()) {
        if (stop && stop->load())
            break;
        const QString current = folders.front();
        folders.pop_front();
        ++looked;
        const QDir dir(current);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                              QDir::Name | QDir::DirsLast);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                if (!entry.isSymLink())
                    folders.push_back(entry.absoluteFilePath());
            } else if (entry.isFile() && names.contains(entry.fileName()) &&
                       !found.contains(entry.fileName())) {
                found.insert(entry.fileName(), entry.absoluteFilePath());
            }
        }
    }
    return found;
}

} // namespace corvanta
