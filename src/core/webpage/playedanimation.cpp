// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "webpage/playedanimation.h"

#include "model/characterreferences.h"
#include "model/transitions.h"
#include "values/values.h"
#include "webpage/webtext.h"

#include <QDir>
#include <QUrl>
#include <algorithm>

namespace corvanta {

namespace {

// The transition the player runs for a stored code: one of its kinds with a
// direction 1-8 or r. "Random" and random(...) choose among seven kinds as
// the applet does; "", "null" and any unknown text replace the image at once.
void readTransition(const QString& code, PlayedRow& row)
{
    row.transitionKind = QStringLiteral("overwrite");
    row.direction = u'r';
    if (code == u"Random") {
        row.transitionKind = QStringLiteral("random");
        return;
    }
    const auto parsed = parseTransitionCode(code);
    if (!parsed || !transitionKinds().contains(parsed->kind))
        return;
    row.transitionKind = parsed->kind;
    const QChar direction = parsed->direction.value_or(u'r');
    if (direction >= u'1' && direction <= u'8')
        row.direction = direction;
}

// Where a row's image or sound is found: in the preview, a file URL in the
// row's own folder when one is given; otherwise the name as a URL path for
// the folder setting, which the player puts in front.
PlayedAddress rowAddress(const QString& name, const QString& folderSetting,
                         const QStringList& previewFolders, int row,
                         const AnimationFragmentOptions& options)
{
    if (name.isEmpty() || name == kNull)
        return {};
    const QString scheme = urlScheme(name);
    if (scheme == u"http" || scheme == u"https")
        return {resourceAddress(QString(), name), false};
    if (row < previewFolders.size() && !previewFolders.at(row).isEmpty()) {
        const QString path = QDir(previewFolders.at(row)).absoluteFilePath(name);
        if (options.previewAddress)
            return {options.previewAddress(path), false};
        return {QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()), false};
    }
    if (resourceAddress(folderSetting, name).isEmpty())
        return {};
    return {urlPath(name), true};
}

// A folder setting as the player puts it in front of each name: a URL
// prefix ending in "/" (urlFolder), or "" when there is none.
QString folderPrefix(const QString& folderSetting)
{
    const QString folder = urlFolder(folderSetting);
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString PlayedAnimation::imageSource(int row) const
{
    const PlayedAddress& image = rows.at(row).image;
    return image.prefixed ? framePrefix + image.text : image.text;
}

PlayedAnimation playedAnimation(const Animation& typed, const AnimationFragmentOptions& options)
{
    const Animation animation = readCharacterReferences(typed);
    const AnimationSettings& settings = animation.settings;

    PlayedAnimation played;
    played.width = cssLength(settings.width);
    played.height = cssLength(settings.height);
    played.loops = loopTimes(settings.loop);
    played.framePrefix = folderPrefix(settings.frameDir);
    played.soundPrefix = folderPrefix(settings.soundDir);

    const QVector<ImageEntry>& rows = animation.images();
    played.rows.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const ImageEntry& entry = rows[i];
        PlayedRow row;
        row.name = entry.frame;
        row.alt = entry.alt;
        row.image =
            rowAddress(entry.frame, settings.frameDir, options.previewImageFolders, i, options);
        row.sound =
            rowAddress(entry.sound, settings.soundDir, options.previewSoundFolders, i, options);
        const QString link = urlAsWritten(entry.url);
        if (isLinkUrl(link))
            row.link = link;
        row.pauseMilliseconds = pauseMilliseconds(entry.pause);
        readTransition(entry.transition, row);
        played.rows.append(std::move(row));
    }
    return played;
}

} // namespace corvanta
