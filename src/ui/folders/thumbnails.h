// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

namespace corvanta {

// What reading a small picture of an image file gave.
struct PictureRead
{
    enum class Outcome {
        Shown,      // `picture` holds it
        Unreadable, // no file, or not a picture
        TooBig,     // too many pixels to decode safely
        TooSlow,    // decoding took longer than it may
    };
    Outcome outcome = Outcome::Unreadable;
    QImage picture;
    // The picture's own size, where the file tells it; also when it was
    // too big or too slow to show.
    QSize fullSize;
};

// A picture's size as it is shown in place of a picture: "8000 x 8000".
QString pictureSizeText(QSize size);

// A plain stand-in of that size for a picture too big or too slow to show:
// a light square with a grey edge.
QImage placeholderPicture(QSize size);

// Reads a picture of the image file at path, scaled down (never up) to fit
// size and centred on a clear square of that size when `square`. Decodes
// only as many pixels as it must (JPEG scales while it decodes; other
// kinds that would decode more than a safe number of pixels are not
// decoded at all), and gives up once `stop` says so or `mostMs`
// milliseconds have passed. Safe on any thread.
PictureRead readScaledImage(const QString& path, QSize size, bool square, int mostMs,
                            const std::function<bool()>& stop = {});

// Reads small pictures of image files away from the window's thread, the
// latest asked for first, and hands each back with ready() on the thread
// that owns the loader. forgetRequests() drops every request not yet
// served and stops the one being read, so that a folder left behind costs
// nothing more.
//
// The loader never holds up its owner's thread for long: when it goes, it
// stops its reading and waits a moment for it; a reading that has not
// stopped by then (a decoder amid a long step, or an image plugin that
// reads the whole file first) is left to finish on its own. What such a
// reading uses is its own, so nothing it touches goes away under it. The
// process joins it as it ends, before the image plugins are unloaded; the
// program instead ends at once, see endProcess().
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    // Pictures scaled to fit size; on a clear square of that size when
    // `square`.
    ThumbnailLoader(QSize size, bool square, QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    void request(const QString& path, const QString& name);
    void forgetRequests();

    // Whether a loader ever left a reading running when it went.
    static bool leftReadingBehind();

signals:
    // The picture of the file `name` asked for at path.
    void ready(const QString& name, const corvanta::PictureRead& read);

private:
    struct Shared;
    static void serve(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

// Ends the program with `status` once main() is done with its windows: as
// usual, unless a picture reading was left running, in which case the
// process ends at once without its exit-time clean-up (everything the user
// made was saved when the windows closed).
int endProcess(int status);

} // namespace corvanta
