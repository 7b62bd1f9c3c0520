// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imageorigins.h"

#include "document/animationdocument.h"
#include "locations/locations.h"

#include <QFileInfo>

namespace corvanta {

ImageOrigins::ImageOrigins(const AnimationDocument& document, std::function<QString()> shownFolder)
    : m_document(document), m_shownFolder(std::move(shownFolder))
{
}

QString ImageOrigins::baseFolder() const
{
    const QString base = m_document.baseFolder();
    // With no base folder of its own, the shown folder is asked afresh on each call, so it follows
    // whatever the file list shows now.
    return base.isEmpty() ? m_shownFolder() : base;
}

QString ImageOrigins::picturePath(int row) const
{
    const QVector<ImageEntry>& rows = m_document.animation().images();
    // A row outside the list has no picture path.
    if (row < 0 || row >= rows.size())
        return {};
    return corvanta::picturePath(rows.at(row), m_document.settings(), baseFolder());
}

AnimationFragmentOptions ImageOrigins::previewFolders() const
{
    const AnimationSettings& settings = m_document.settings();
    const QString base = baseFolder();
    // An empty path stays empty rather than becoming a folder. Each row then adds exactly one
    // entry to each list, keeping both lists aligned with the rows.
    const auto folderOf = [](const QString& path) {
        return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    };
    AnimationFragmentOptions options;
    for (const ImageEntry& row : m_document.animation().images()) {
        options.previewImageFolders << folderOf(corvanta::picturePath(row, settings, base));
        options.previewSoundFolders << folderOf(soundPath(row, settings, base));
    }
    return options;
}

} // namespace corvanta
