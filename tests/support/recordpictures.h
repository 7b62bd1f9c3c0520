// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// The pictures a test record names, made where the record's image folder
// setting says, so that the window finds every one of them when it loads
// the record (and asks nothing about missing pictures).

#include "locations/locations.h"
#include "model/animation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvanta::test {

// A one-pixel GIF at each place a row of `animation`, recorded at
// recordPath, names; true when every one was written.
inline bool placePictures(const QString& recordPath, const Animation& animation)
{
    static const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b");
    const QString base = QFileInfo(recordPath).absolutePath();
    for (const ImageEntry& row : animation.images()) {
        const QString path = picturePath(row, animation.settings, base);
        if (path.isEmpty() || QFileInfo::exists(path))
            continue;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size())
            return false;
    }
    return true;
}

} // namespace corvanta::test
