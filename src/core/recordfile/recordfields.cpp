// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record's fields: their names, cutting a line into them, and what they cannot hold.
#include "recordfile/recordfields.h"

#include "values/values.h"

#include <QCoreApplication>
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

FieldArray<QByteArrayView> splitFields(QByteArrayView line)
{
    FieldArray<QByteArrayView> fields;
    const qsizetype end = line.size();
    qsizetype pos = 0;
    for (int f = 0; f < kKnownFieldCount && pos < end; ++f) {
        QByteArrayView& field = fields[RecordField(f)];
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

QString joinFields(const FieldArray<QString>& fields, int count)
{
    qsizetype length = 3 * count + kLineEnd.size();
    for (const QString& field : fields)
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
    line += kLineEnd;
    return line;
}

QString escapedAlt(const QString& text)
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
        else
            out += c;
    }
    return out;
}

QString unescapedAlt(const QString& item)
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
        // holds as for any field.
        const QString what = unstorable(escapedAlt(row.alt), true);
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
