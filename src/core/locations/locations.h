// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Where an animation's pictures and sounds are on this computer.
#pragma once

#include "model/animation.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>

namespace corvanta {

// Whether a name is a web address (http or https): such a picture or sound
// is not on this computer.
bool isWebAddress(const QString& name);

// The folder on this computer that a folder setting ("Directory where images
// will reside:") names for an animation whose record is in baseFolder: a
// relative setting taken from baseFolder, an absolute one or a file: address
// as it is, an empty one baseFolder itself. "" for a web address, and for a
// relative setting when there is no baseFolder.
QString settingFolder(const QString& setting, const QString& baseFolder);

// Whether a folder setting is a web address (other than file:): the
// pictures are then on the web server, and the pages only name them.
bool isWebFolder(const QString& setting);

// The places a row's picture (or sound) is looked for, in order: the
// location kept with the row, then the name under the folder setting, then,
// where the setting names no folder on this computer (a web address or an
// absolute path), the name in baseFolder. Empty when the row names no file
// on this computer (no name, "null", a web address).
QStringList pictureCandidates(const ImageEntry& row, const AnimationSettings& settings,
                              const QString& baseFolder);
QStringList soundCandidates(const ImageEntry& row, const AnimationSettings& settings,
                            const QString& baseFolder);

// Where the row's picture is: the first candidate that is a file, else the
// first candidate (the place it was expected), else "".
QString picturePath(const ImageEntry& row, const AnimationSettings& settings,
                    const QString& baseFolder);
QString soundPath(const ImageEntry& row, const AnimationSettings& settings,
                  const QString& baseFolder);

// A picture that is named but not found.
struct MissingPicture
{
    int row = 0;
    QString name;   // as the image list shows it
    QString looked; // the place it was expected (picturePath)
};

// Every row whose picture is on this computer but found in none of its
// places. A row that names no file there is not missing.
QVector<MissingPicture> missingPictures(const Animation& animation, const QString& baseFolder);

// The missing pictures as a person reads them: the names of the first ten,
// one a line, and "...and N more." after them when there are more.
QString missingPictureList(const QVector<MissingPicture>& missing);

// The pictures a web page saved in pageFolder will not find beside it: the
// names of the rows (each once, in row order) whose picture is not at the
// address the page gives it, the name under the image folder setting taken
// from pageFolder. Nothing for a setting that is a web address or an
// absolute path, which the page does not resolve on this computer.
QStringList picturesNotBeside(const Animation& animation, const QString& pageFolder);

// A location as the record keeps it: relative to recordFolder ("pics/a.jpg")
// when the file is inside that folder, so that a project folder moved or
// copied whole keeps its pictures; absolute otherwise, so that a record
// moved alone still finds pictures kept elsewhere. With '/' between folders.
QString storedLocation(const QString& path, const QString& recordFolder);

// The absolute path of a location as the record keeps it.
QString resolvedLocation(const QString& stored, const QString& recordFolder);

// After a load: a row whose kept location is gone, but whose picture (or
// sound) the folder settings find, loses the kept location, so that it is
// found where the settings say (and a save writes no location for it).
void preferFoundFiles(QVector<ImageEntry>& rows, const AnimationSettings& settings,
                      const QString& baseFolder);

// Files named `names` (file names, no folder) in folder or its sub-folders,
// the nearest first: for each name found, its path. Looks at no more than
// `limit` folders, follows no symbolic link to a folder, and stops when
// `stop` is set.
QHash<QString, QString> findFilesByName(const QString& folder, const QSet<QString>& names,
                                        int limit = 20000, const std::atomic_bool* stop = nullptr);

} // namespace corvanta
