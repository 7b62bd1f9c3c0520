// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "previewcontent.h"

#include "model/animation.h"
#include "model/outputproblems.h"
#include "model/typewritersettings.h"
#include "previewaddress.h"
#include "webpage/webtext.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace corvanta {

namespace {

// The file on this computer that `name` in `folder` is, as the page finds
// it; "" for no name, "null" (none) or a web address.
QString localFile(const QString& folder, const QString& name)
{
    const QString scheme = urlScheme(name);
    if (folder.isEmpty() || name.isEmpty() || name == kNull || scheme == u"http" ||
        scheme == u"https")
        return {};
    return QDir::cleanPath(QDir(folder).absoluteFilePath(name));
}

// Where each row's picture (or sound) is: in the row's preview folder, else
// under the folder setting in the base folder, as the page resolves it.
void addRowFiles(QStringList& files, QSet<QString>& seen, const QStringList& folders, int row,
                 const QString& folderSetting, const QString& baseFolder, const QString& name)
{
    QString file;
    if (row < folders.size() && !folders.at(row).isEmpty())
        file = localFile(folders.at(row), name);
    else if (urlScheme(folderSetting).isEmpty())
        file = localFile(baseFolder, QDir(folderSetting).filePath(name));
    if (!file.isEmpty() && !seen.contains(file)) {
        seen.insert(file);
        files << file;
    }
}

} // namespace

PreviewContent animationPreview(const Animation& animation,
                                const AnimationFragmentOptions& previewFolders,
                                const QString& baseFolder)
{
    PreviewContent content;
    content.title = QStringLiteral("Animation");
    content.problem = animationWebProblem(animation);
    if (content.problem.isEmpty()) {
        AnimationFragmentOptions options = previewFolders;
        // A picture found nowhere shows as a stand-in with its name, not
        // as a broken image.
        options.previewAddress = [](const QString& path) {
            const QUrl url = QFileInfo::exists(path)
                                 ? previewFileUrl(path)
                                 : previewMissingUrl(QFileInfo(path).fileName());
            return QString::fromUtf8(url.toEncoded());
        };
        content.fragment = makeAnimationFragment(animation, options);
        content.browserFragment = [animation, previewFolders] {
            return makeAnimationFragment(animation, previewFolders);
        };
        content.baseFolder = baseFolder;
        QSet<QString> seen;
        const QVector<ImageEntry>& rows = animation.images();
        for (int i = 0; i < rows.size(); ++i) {
            addRowFiles(content.files, seen, options.previewImageFolders, i,
                        animation.settings.frameDir, baseFolder, rows[i].frame);
            addRowFiles(content.files, seen, options.previewSoundFolders, i,
                        animation.settings.soundDir, baseFolder, rows[i].sound);
        }
    }
    return content;
}

PreviewContent typewriterPreview(const TypewriterSettings& settings,
                                 const TypewriterFragmentOptions& options,
                                 const QString& backgroundFolder)
{
    PreviewContent content;
    content.title = QStringLiteral("Typewriter Text");
    content.problem = typewriterWebProblem(settings);
    if (content.problem.isEmpty()) {
        content.fragment = makeTypewriterFragment(settings, options);
        content.baseFolder = backgroundFolder;
        const QString background = localFile(backgroundFolder, settings.backgroundImage);
        if (!background.isEmpty())
            content.files << background;
    }
    return content;
}

} // namespace corvanta
