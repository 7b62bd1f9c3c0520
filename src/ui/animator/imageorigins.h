// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "webpage/animationfragment.h"

#include <QString>
#include <functional>

namespace corvanta {

class AnimationDocument;

// Where the animation's pictures and sounds are on this computer, as the
// previews and Image Properties need them, rather than the folders they
// will reside in on the web server: each where its row keeps it, else where
// the folder settings say from the animation's file, or, for an animation
// not saved yet, from the folder the file list shows.
class ImageOrigins
{
public:
    // shownFolder gives the folder the file list shows at the time asked.
    ImageOrigins(const AnimationDocument& document, std::function<QString()> shownFolder);

    // The folder the folder settings are taken from.
    QString baseFolder() const;

    // Where row `row`'s picture is, or was expected; "" when it names none
    // on this computer.
    QString picturePath(int row) const;

    // For each row of the animation, the folder its picture and its sound
    // are in.
    AnimationFragmentOptions previewFolders() const;

private:
    const AnimationDocument& m_document;
    std::function<QString()> m_shownFolder;
};

} // namespace corvanta
