// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "webpage/animationfragment.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvanta {

class AnimationDocument;

// The folder on this computer that a folder setting ("Directory where images
// will reside:") points to for an animation saved at animationFile: the
// setting taken from the file's folder. A setting that is empty, a web
// address or an absolute path says nothing about this computer and gives the
// file's folder. An animation with no file ("") gives shownFolder.
QString localFolder(const QString& setting, const QString& animationFile,
                    const QString& shownFolder);

// Where the animation's pictures and sounds are on this computer, as the
// previews and Image Properties need them, rather than the folders they
// will reside in on the web server. A picture is found in the folder it was
// last picked from in this session; else, for an animation that has a file,
// in the image folder setting taken from that file's folder; else in the
// folder the file list shows. Sounds likewise, with the sound folder
// setting.
class ImageOrigins
{
public:
    // shownFolder gives the folder the file list shows at the time asked.
    ImageOrigins(const AnimationDocument& document, std::function<QString()> shownFolder);

    // Notes that the files named (no folder) were picked from folder; an
    // empty name is passed over.
    void picked(const QStringList& names, const QString& folder);

    // For each row of the animation, the folder its picture and its sound
    // are in.
    AnimationFragmentOptions previewFolders() const;

private:
    const AnimationDocument& m_document;
    std::function<QString()> m_shownFolder;
    // The folder each image name was last picked from in this session.
    QHash<QString, QString> m_pickedFrom;
};

} // namespace corvanta
