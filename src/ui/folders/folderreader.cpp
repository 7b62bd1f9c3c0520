// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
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

namespace {

// Names in the order a file manager gives them where the collator cannot
// (the C locale's compares code points, numbers and all): runs of digits by
// their value ("frame2" before "frame10"), the rest without regard to case.
int naturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // The value: fewer digits without leading zeros is smaller.
            qsizetype startA = i, startB = j;
            while (startA + 1 < endA && a.at(startA) == u'0')
                ++startA;
            while (startB + 1 < endB && b.at(startB) == u'0')
                ++startB;
            if (endA - startA != endB - startB)
                return endA - startA < endB - startB ? -1 : 1;
            const int digits = QStringView(a)
                                   .mid(startA, endA - startA)
                                   .compare(QStringView(b).mid(startB, endB - startB));
            if (digits != 0)
                return digits;
            i = endA;
            j = endB;
            continue;
        }
        const int letter =
            QStringView(a).mid(i, 1).compare(QStringView(b).mid(j, 1), Qt::CaseInsensitive);
        if (letter != 0)
            return letter;
        ++i;
        ++j;
    }
    return int(a.size() - i) - int(b.size() - j);
}

} // namespace

void FolderReader::read(quint64 reading, const QString& folder, bool showFirstFound)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Some collators (the C locale's) ignore the numeric mode.
    const bool byValue = collator.compare(QStringLiteral("2"), QStringLiteral("10")) < 0;
    // Names the collator calls equal ("a.gif", "A.GIF") keep a fixed
    // order, so that every sorting of a folder agrees with the last.
    const auto before = [&collator, byValue](const QString& a, const QString& b) {
        const int order = byValue ? collator.compare(a, b) : naturalCompare(a, b);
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
