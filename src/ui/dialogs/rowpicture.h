// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QLabel>

namespace corvanta {

class ThumbnailLoader;
struct PictureRead;

// The picture of an image-list row in Image Properties: the image file,
// scaled down to a small square, or nothing when the file cannot be found
// or read. The file is read away from the window's thread; a picture too
// big or too slow to read shows a plain frame with the picture's size
// ("8000 x 8000") instead. It keeps its size either way, so the dialog does
// not change shape from row to row.
class RowPicture : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kSide = 96;

    explicit RowPicture(QWidget* parent = nullptr);

    // Shows the image file at path once it has been read; "" or a file
    // that cannot be read shows nothing, a path where no file is a frame
    // with "Not found: PATH".
    void showFile(const QString& path);

private:
    void pictureRead(const QString& path, const PictureRead& read);
    void showNothing();
    // In place of the picture: a frame with "Not found: PATH".
    void showNotFound(const QString& path);

    ThumbnailLoader* m_loader = nullptr;
    int m_loaderSide = 0;
};

} // namespace corvanta
