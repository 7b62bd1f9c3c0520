// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record's fields: their names, cutting a line into them, and what they cannot hold.
#include "recordfile/recordfields.h"

#include "locations/locations.h"
#include "values/values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringView>
#include <utility>

namespace corvanta::record {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Why the text cannot stand in a record field, or "" when it can. Bars are
// refused only where the text becomes an item of a bar-joined column.
QString unstorable(const QString& text, bool columnItem)
{
    if (text.contains(u'"'))
        return QCoreApplication::translate("RecordFile", "a double quote");
    if (columnItem && text.contains(u'|'))
        return QCoreApplication::translate("RecordFile", "a bar \"|\"");
    // The reader stops at the first line end, so a field cannot span lines.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return QCoreApplication::translate("RecordFile", "a line break");
    if (!QStringView(text).isValidUtf16())
        return QCoreApplication::translate("RecordFile", "a broken character");
    if (text.contains(QChar(0)))
        return QCoreApplication::translate("RecordFile", "a NUL character");
    return {};
}

QString refusal(const QString& where, const QString& what)
{
    //: %1 names the field ("The width", "Row 3: the pause"), %2 what it holds ("a line break").
    return QCoreApplication::translate("RecordFile",
                                       "%1 holds %2, which an animation file cannot store.")
        .arg(where, what);
}

} // namespace

FieldArray<QByteArrayView> splitFields(QByteArrayView line, QVector<QByteArrayView>* rest)
{
    FieldArray<QByteArrayView> fields;
    const qsizetype end = line.size();
    qsizetype pos = 0;
    const int wanted = rest ? kKnownFieldCount + kMaxExtraFields : kKnownFieldCount;
    for (int f = 0; f < wanted && pos < end; ++f) {
        if (f >= kKnownFieldCount)
            rest->append(QByteArrayView());
        QByteArrayView& field = f < kKnownFieldCount ? fields[RecordField(f)] : rest->back();
        while (pos < end && isBlank(line[pos]))
            ++pos;
        qsizetype comma;
        if (pos < end && line[pos] == '"') {
            const qsizetype close = line.indexOf('"', pos + 1);
            if (close < 0) {
                field = line.sliced(pos + 1);
                break;
            }
            field = line.sliced(pos + 1, close - pos - 1);
            comma = line.indexOf(',', close + 1);
        } else {
            comma = line.indexOf(',', pos);
            field = line.sliced(pos, (comma < 0 ? end : comma) - pos);
        }
        if (comma < 0)
            break;
        pos = comma + 1;
    }
    return fields;
}

QString joinFields(const FieldArray<QString>& fields, int count, const QStringList& named)
{
    qsizetype length = 3 * (count + named.size()) + kLineEnd.size();
    for (const QString& field : fields)
        length += field.size();
    for (const QString& field : named)
        length += field.size();
    QString line;
    line.reserve(length);
    for (int f = 0; f < count; ++f) {
        if (f > 0)
            line += u',';
        line += u'"';
        line += fields[RecordField(f)];
        line += u'"';
    }
    for (const QString& field : named) {
        line += QLatin1String(",\"");
        line += field;
        line += u'"';
    }
    line += kLineEnd;
    return line;
}

QString fieldName(const QString& field)
{
    const qsizetype equals = field.indexOf(u'=');
    if (equals < 1 || equals > kMaxFieldNameLength)
        return {};
    const QChar first = field.at(0);
    if (!(first >= u'a' && first <= u'z'))
        return {};
    for (qsizetype i = 1; i < equals; ++i) {
        const QChar c = field.at(i);
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
            return {};
    }
    return field.left(equals);
}

QString fieldValue(const QString& field)
{
    const qsizetype equals = field.indexOf(u'=');
    return equals < 0 ? QString() : field.mid(equals + 1);
}

QString namedField(QLatin1String name, const QString& value)
{
    return name + u'=' + value;
}

QString escapedItem(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%')
            out += QLatin1String("%25");
        else if (c == u'"')
            out += QLatin1String("%22");
        else if (c == u'|')
            out += QLatin1String("%7C");
        else if (c == u'\r')
            out += QLatin1String("%0D");
        else if (c == u'\n')
            out += QLatin1String("%0A");
        else
            out += c;
    }
    return out;
}

QString unescapedItem(const QString& item)
{
    if (!item.contains(u'%'))
        return item;
    QString out;
    out.reserve(item.size());
    for (qsizetype i = 0; i < item.size(); ++i) {
        if (item.at(i) == u'%' && i + 2 < item.size()) {
            const QString code = item.mid(i + 1, 2).toUpper();
            const QChar c = code == u"22"   ? QChar(u'"')
                            : code == u"7C" ? QChar(u'|')
                            : code == u"25" ? QChar(u'%')
                            : code == u"0D" ? QChar(u'\r')
                            : code == u"0A" ? QChar(u'\n')
                                            : QChar();
            if (!c.isNull()) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += item.at(i);
    }
    return out;
}

QString location(const QString& item)
{
    constexpr qsizetype longestPath = 4096;
    if (item.size() > 3 * longestPath)
        return {};
    const QString text = unescapedItem(item);
    if (text.size() > longestPath || text.contains(QChar(0)))
        return {};
    return text;
}

namespace {

// What the record keeps of one row's file: "" where the folder settings
// find it from the record's folder, else its place (relative or absolute,
// storedLocation).
// The folders a record is written for (RecordFolders in recordfile.h).
struct RecordFoldersView
{
    const QString& record;
    const QString& base;
};

// What the record keeps of one file of a row: "" where the folder settings
// find it from the record's folder anyway, else its place (relative or
// absolute, storedLocation). `find` is picturePath or soundPath; `own` the
// row's own location of that file.
QString keptLocation(const ImageEntry& row, const AnimationSettings& settings,
                     const RecordFoldersView& folders, const QString& own,
                     QString (*find)(const ImageEntry&, const AnimationSettings&, const QString&))
{
    // A row that names no file on this computer has nothing to keep.
    if (find(row, settings, folders.base).isEmpty())
        return {};
    ImageEntry bare = row;
    bare.frameLocation.clear();
    bare.soundLocation.clear();
    // Where the file is now: its own place, else where the settings find it
    // from the current base folder.
    const QString now = own.isEmpty() ? find(bare, settings, folders.base) : own;
    if (own.isEmpty() && !QFileInfo::exists(now))
        return {};
    // Where a reader of the record would find it without a location.
    if (QDir::cleanPath(find(bare, settings, folders.record)) == QDir::cleanPath(now))
        return {};
    return storedLocation(now, folders.record);
}

} // namespace

LocationFields locationFields(const Animation& animation, const QString& recordFolder,
                              const QString& baseFolder)
{
    const RecordFoldersView folders{recordFolder, baseFolder};
    const AnimationSettings& settings = animation.settings;
    const bool haveRecordFolder = !folders.record.isEmpty();
    const QVector<ImageEntry>& rows = animation.images();
    QStringList pictures, sounds;
    bool anyPicture = false, anySound = false;
    const bool sameFolder =
        haveRecordFolder && QDir::cleanPath(folders.record) == QDir::cleanPath(folders.base);
    for (const ImageEntry& row : rows) {
        // A row found by the folder settings alone, saved where it was
        // loaded from, is found as before: no look at the disk needed.
        if (sameFolder && row.frameLocation.isEmpty() && row.soundLocation.isEmpty()) {
            pictures << QString();
            sounds << QString();
            continue;
        }
        // Written for no folder (a copy kept aside): every location as it is.
        if (!haveRecordFolder) {
            anyPicture = anyPicture || !row.frameLocation.isEmpty();
            anySound = anySound || !row.soundLocation.isEmpty();
            pictures << escapedItem(row.frameLocation);
            sounds << escapedItem(row.soundLocation);
            continue;
        }
        const QString picture =
            keptLocation(row, settings, folders, row.frameLocation, &corvanta::picturePath);
        const QString sound =
            keptLocation(row, settings, folders, row.soundLocation, &corvanta::soundPath);
        anyPicture = anyPicture || !picture.isEmpty();
        anySound = anySound || !sound.isEmpty();
        pictures << escapedItem(picture);
        sounds << escapedItem(sound);
    }
    return {anyPicture ? pictures.join(u'|') : QString(), anySound ? sounds.join(u'|') : QString()};
}

QString refusalFor(const Animation& animation)
{
    const AnimationSettings& s = animation.settings;
    const std::pair<const QString&, const char*> settings[] = {
        {s.width, QT_TRANSLATE_NOOP("RecordFile", "The width")},
        {s.height, QT_TRANSLATE_NOOP("RecordFile", "The height")},
        {s.frameDir, QT_TRANSLATE_NOOP("RecordFile", "The image directory")},
        {s.soundDir, QT_TRANSLATE_NOOP("RecordFile", "The sound directory")},
        {s.loop, QT_TRANSLATE_NOOP("RecordFile", "The loop text")},
    };
    for (const auto& [text, name] : settings) {
        const QString what = unstorable(text, false);
        if (!what.isEmpty())
            return refusal(QCoreApplication::translate("RecordFile", name), what);
    }
    const QVector<ImageEntry>& rows = animation.images();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ImageEntry& row = rows[r];
        const std::pair<const QString&, const char*> items[] = {
            {row.frame, QT_TRANSLATE_NOOP("RecordFile", "the image name")},
            {row.pause, QT_TRANSLATE_NOOP("RecordFile", "the pause")},
            {row.transition, QT_TRANSLATE_NOOP("RecordFile", "the transition")},
            {row.url, QT_TRANSLATE_NOOP("RecordFile", "the URL")},
            {row.sound, QT_TRANSLATE_NOOP("RecordFile", "the sound")},
        };
        for (const auto& [text, name] : items) {
            const QString what = unstorable(text, true);
            if (!what.isEmpty())
                return refusal(QCoreApplication::translate("RecordFile", "Row %1: %2")
                                   .arg(r + 1)
                                   .arg(QCoreApplication::translate("RecordFile", name)),
                               what);
        }
        // Quotes and bars are escaped in the text alternative; the rest
        // holds as for any field (a description is one line).
        const QString what = unstorable(QString(row.alt).remove(u'"').remove(u'|'), false);
        if (!what.isEmpty())
            return refusal(
                QCoreApplication::translate("RecordFile", "Row %1: %2")
                    .arg(r + 1)
                    .arg(QCoreApplication::translate("RecordFile", "the picture's description")),
                what);
    }
    return {};
}

} // namespace corvanta::record
