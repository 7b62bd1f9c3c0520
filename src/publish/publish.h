#pragma once
#include "model/animation.h"
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
namespace corvanta {

// What to publish and where.
struct PublishRequest {
    Animation animation;        // what to publish (rows, folders, size, loop)
    QString recordPath;         // the .kva it came from ("" when unsaved): base for relative names
    QString folder;             // the folder to write (created if missing)
};

// How a publication went. The lines and the error are sentences for the
// user, already translated.
struct PublishReport {
    bool ok = false;            // the folder now holds the new publication
    bool cancelled = false;     // stopped on request; the old folder is as it was
    QString error;              // why it failed (a sentence for the user) when !ok && !cancelled
    QStringList lines;          // the report, one line per note, for the user
    QStringList undescribed;    // pictures with no text alternative (file names)
    int pictures = 0;           // pictures written
    qint64 bytesWritten = 0;    // bytes of the published folder's files we wrote
    qint64 sourceBytes = 0;     // bytes of the pictures and sounds read (their files)
};

// Progress reports and the request to stop; both may be left empty.
struct PublishProgress {
    std::function<void(int done, int total)> progress;   // any thread
    const std::atomic_bool* cancel = nullptr;            // set to stop
};

// The name of the list of files a publication wrote, kept in the folder, so
// that the next publication replaces those and nothing else.
inline constexpr char16_t kPublishManifestName[] = u".corvanta-publish";

// Writes the animation to `request.folder` as a folder that works wherever it
// is copied or uploaded: index.html (the page of Save Page As) and beside it
// the pictures and sounds the rows use, addressed relative to the page.
// Pictures are made for the page: scaled down (never up) to fit the
// animation's width and height, encoded as WebP unless their own format is
// smaller, with a copy at twice the size for double-density screens where
// the picture has the pixels for it. Animated GIFs and pictures that cannot
// be read are copied as they are. Works on every core.
//
// A folder published before keeps every file the program did not write;
// files it wrote before and no longer needs go. All or nothing: the new
// folder is built beside the old one and put in its place in one step, so a
// failure (a full disk, an unreadable sound) or a cancel leaves the old
// folder as it was.
PublishReport publishAnimation(const PublishRequest& request, const PublishProgress& progress = {});

// The WebP quality (0-100) pictures are encoded at.
inline constexpr int kPublishWebpQuality = 95;
}
