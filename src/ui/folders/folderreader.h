// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>

namespace corvanta {

// Reads folders for the file list on a thread of its own: lists the files
// whose names match the patterns (such as "*.jpg"; letter case does not
// matter) and sorts them as a file browser does, numbers by their value. A
// reading that is no longer wanted (another folder was chosen) stops at the
// next file.
class FolderReader : public QObject
{
    Q_OBJECT

public:
    // How many files a new folder shows before the rest have been read.
    static constexpr int kFirstFound = 100;

    explicit FolderReader(const QStringList& patterns);

    // The reading whose results count; any other stops. Safe from any thread.
    void want(quint64 reading);

    // Lists folder as `reading`; with showFirstFound, the first kFirstFound
    // names found are listed, sorted, before the rest have been read.
    void read(quint64 reading, const QString& folder, bool showFirstFound);

signals:
    // The matching names of folder, sorted; all of them when complete,
    // otherwise the first ones found.
    void listed(quint64 reading, const QString& folder, const QStringList& names, bool complete);

private:
    bool matches(const QString& name) const;

    QStringList m_suffixes;
    QList<QRegularExpression> m_others;
    std::atomic<quint64> m_wanted{0};
};

} // namespace corvanta
