#include "folders/folderreader.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <algorithm>

namespace corvanta {

FolderReader::FolderReader(const QStringList& patterns)
{
    // A pattern that is "*" and a plain ending is matched by comparing the
    // ending, which is cheaper than a regular expression for every file.
    for (const QString& pattern : patterns) {
        const QString rest = pattern.mid(1);
        const bool plainSuffix = pattern.startsWith(QLatin1Char('*')) && !rest.isEmpty() &&
                                 !rest.contains(QLatin1Char('*')) &&
                                 !rest.contains(QLatin1Char('?')) &&
                                 !rest.contains(QLatin1Char('['));
        if (plainSuffix) {
            m_suffixes << rest;
        } else {
            m_others << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption);
        }
    }
}

void FolderReader::want(quint64 reading)
{
    m_wanted.store(reading, std::memory_order_relaxed);
}

void FolderReader::read(quint64 reading, const QString& folder, bool showFirstFound)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names the collator calls equal ("a.gif", "A.GIF") keep a fixed
    // order, so that every sorting of a folder agrees with the last.
    const auto before = [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    };

    QStringList names;
    bool shownFirst = !showFirstFound;
    QDirIterator entries(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        if (m_wanted.load(std::memory_order_relaxed) != reading)
            return;
        entries.next();
        const QString name = entries.fileName();
        if (!matches(name))
            continue;
        names << name;
        if (!shownFirst && names.size() == kFirstFound) {
            QStringList first = names;
            std::sort(first.begin(), first.end(), before);
            emit listed(reading, folder, first, false);
            shownFirst = true;
        }
    }
    std::sort(names.begin(), names.end(), before);
    if (m_wanted.load(std::memory_order_relaxed) == reading)
        emit listed(reading, folder, names, true);
}

bool FolderReader::matches(const QString& name) const
{
    for (const QString& suffix : m_suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    for (const QRegularExpression& pattern : m_others) {
        if (pattern.match(name).hasMatch())
            return true;
    }
    return false;
}

} // namespace corvanta
