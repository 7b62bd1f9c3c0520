// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "webpage/playerfiles.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace corvanta {

// Reads the named file from the ":/corvanta/webpage/" resources as UTF-8 the first time it is
// asked for and serves later calls from a cache guarded by a mutex; a file that cannot be opened
// is cached as "" and never read again.
QString playerFile(const QString& name)
{
    static QHash<QString, QString> cache;
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    auto it = cache.find(name);
    if (it == cache.end()) {
        QFile file(QStringLiteral(":/corvanta/webpage/") + name);
        QString text;
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.readAll());
        it = cache.insert(name, text);
    }
    return *it;
}

} // namespace corvanta
