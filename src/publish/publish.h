// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once
#include "model/animation.h"
#include "publish/publishreport.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
namespace corvanta {

// What to publish and where.
struct PublishRequest
{
    Animation animation; // what to publish (rows, folders, size, loop)
    QString recordPath;  // the .kva it came from ("" when unsaved): base for relative names
    QString folder;      // the folder to write (created if missing)
};

// The steps of a publication, in order, as PublishProgress::stage hears of
// them.
enum class PublishStage {
    Planned,         // the folder is checked and its leftovers removed; nothing written yet
    SoundsWritten,   // the sounds are in the folder under their content names
    PicturesWritten, // so are the pictures
    PageWritten,     // the new page is on the disk under a temporary name
    Switched,        // index.html is the new page
    CleanedUp,       // the previous publication's unused files are gone
};

// Progress reports, the request to stop and the steps; each may be left
// empty.
struct PublishProgress
{
    std::function<void(int done, int total)> progress; // any thread
    const std::atomic_bool* cancel = nullptr;          // set to stop
    std::function<void(PublishStage)> stage;           // the publishing thread
    // A picture or sound file is open and about to be read (any thread);
    // lets a test change the file while it is read.
    std::function<void(const QString& path)> reading;
};

// The name of the list of files a publication wrote, kept in the folder.
inline constexpr char16_t kPublishManifestName[] = u".corvanta-publish";

// Writes the animation to `request.folder` as a folder that works wherever
// it is copied or uploaded: index.html (the page of Save Page As) and beside
// it the pictures and sounds the rows use, addressed relative to the page.
//
// Pictures are made for the page: scaled down (never up) to fit the
// animation's width and height, encoded as WebP unless their own format is
// smaller, with a copy at twice the size for double-density screens where
// the picture has the pixels for it. Animated GIFs are copied as they are.
// Every picture is read under the same limits of pixels and time as the
// file list's; sounds must be of a kind browsers play. A file that is not a
// picture or sound, that is readable by its owner alone, or that changes
// while it is read is not published and gets a note.
//
// The folder is written as a web server's folder is deployed: every picture
// and sound gets a new file named from its content ("beach-3f2a9c1d.webp"),
// files already there under that name and with that content are used as
// they are; then index.html is replaced in one rename, the one step at which
// the page changes; only then are the files the previous publication wrote
// and the new one no longer uses removed. Nothing else in the folder is
// touched: the user's files and folders stay as they are. A failure, a
// cancel or a crash before the rename leaves the old page working; the
// files written for the new one are removed by the next publication.
PublishReport publishAnimation(const PublishRequest& request, const PublishProgress& progress = {});

// The WebP quality (0-100) pictures are encoded at.
inline constexpr int kPublishWebpQuality = 95;
} // namespace corvanta
