// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace corvanta {

struct AnimationFragmentOptions
{
    // For the preview page only, never for a fragment that is saved or
    // copied: the local folder (absolute) where row i's image, and row i's
    // sound, is found. A row with a folder here gets the file's URL instead
    // of its name after the folder setting; a row without one (index past
    // the end, or "") keeps the name. Names that are http or https
    // addresses stay as they are.
    QStringList previewImageFolders;
    QStringList previewSoundFolders;
    // For the preview page only: the address written for such a file, given
    // its absolute path; the file's URL when not set.
    std::function<QString(const QString& path)> previewAddress;
    // For a published folder, whose pictures may come with a sharper copy
    // for screens of twice the density: a picture named "NAME@1x.EXT" (or
    // "NAME@1x") has one named "NAME@2x.EXT", offered to the browser through
    // srcset, in the first image's markup and, by a small script after the
    // player, in every image the player makes.
    bool doubleDensityCopies = false;
};

// Where the player finds a picture or a sound: a URL path after the folder
// setting (`prefixed`), or a whole address (an http or https name, a file in
// the preview). "" when the row has none.
struct PlayedAddress
{
    QString text;
    bool prefixed = false;
};

// One row as the player plays it.
struct PlayedRow
{
    QString name; // the picture's name, as the list holds it
    PlayedAddress image;
    PlayedAddress sound;
    qint64 pauseMilliseconds = 0;
    // One of the player's transition kinds ("overwrite" replaces the image
    // at once, "random" picks one of seven for each change), and its
    // direction, '1' to '8' or 'r' for a random one.
    QString transitionKind;
    QChar direction;
    QString link; // "" when the row links nowhere
    QString alt;
};

// The animation as the player plays it: every value read once, as the
// applet reads it, into what the page needs. The web fragment is written
// from this alone.
struct PlayedAnimation
{
    QString width; // CSS lengths, "" when not given
    QString height;
    int loops = 0; // 0 plays for ever
    // The folder settings as the player puts them in front of each prefixed
    // name: a URL prefix ending in "/", or "".
    QString framePrefix;
    QString soundPrefix;
    QVector<PlayedRow> rows;

    // Row `row`'s picture as the page addresses it, its folder in front.
    QString imageSource(int row) const;
};

// The browser reads the character references in every value of the
// applet's HTML ("&amp;" is "&"), so each value is read as the applet gets
// it first; the text alternative is no parameter of the applet's and stays
// as typed.
PlayedAnimation playedAnimation(const Animation& animation,
                                const AnimationFragmentOptions& options = {});

} // namespace corvanta
