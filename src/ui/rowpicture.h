#pragma once

#include <QLabel>

namespace corvanta {

// The picture of an image-list row in Image Properties: the image file,
// scaled down to a small square, or nothing when the file cannot be found
// or read. It keeps its size either way, so the dialog does not change
// shape from row to row.
class RowPicture : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kSide = 96;

    explicit RowPicture(QWidget* parent = nullptr);

    // Shows the image file at path; "" or a file that cannot be read
    // shows nothing. Gives whether a picture is shown.
    bool showFile(const QString& path);
};

} // namespace corvanta
