// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imageorigins.h"

#include "document/animationdocument.h"

#include <QDir>
#include <QFileInfo>

namespace corvanta {

QString localFolder(const QString& setting, const QString& animationFile,
                    const QString& shownFolder)
{
    if (animationFile.isEmpty())
        return shownFolder;
    const QDir fileFolder = QFileInfo(animationFile).absoluteDir();
    if (setting.isEmpty() || setting.contains(u':') || QDir::isAbsolutePath(setting))
        return fileFolder.absolutePath();
    return QDir::cleanPath(fileFolder.absoluteFilePath(setting));
}

ImageOrigins::ImageOrigins(const AnimationDocument& document, std::function<QString()> shownFolder)
    : m_document(document), m_shownFolder(std::move(shownFolder))
{
}

void ImageOrigins::picked(const QStringList& names, const QString& folder)
{
    for (const QString& name : names) {
        if (!name.isEmpty())
            m_pickedFrom.insert(name, folder);
    }
}

AnimationFragmentOptions ImageOrigins::previewFolders() const
{
    const AnimationSettings& settings = m_document.settings();
    const QString file = m_document.filePath();
    const QString shown = file.isEmpty() ? m_shownFolder() : QString();
    const QString imageFolder = localFolder(settings.frameDir, file, shown);
    const QString soundFolder = localFolder(settings.soundDir, file, shown);
    AnimationFragmentOptions options;
    for (const ImageEntry& row : m_document.animation().images()) {
        options.previewImageFolders << m_pickedFrom.value(row.frame, imageFolder);
        options.previewSoundFolders << soundFolder;
    }
    return options;
}

} // namespace corvanta
