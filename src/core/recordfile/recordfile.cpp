#include "recordfile/recordfile.h"

#include "filesave/atomicsave.h"
#include "model/imagecolumns.h"
#include "model/textvalues.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace corvanta {

namespace {

// The ten fields every record holds, and the eleventh, the pictures' text
// alternatives, which is written only when some picture has one. A reader
// that knows ten fields ignores whatever follows the tenth.
constexpr int kFieldCount = 10;
constexpr int kAltField = kFieldCount;
constexpr int kReadFieldCount = kFieldCount + 1;

// Characters of the Windows-1252 bytes 0x80 to 0x9F; the other bytes are the
// characters of the same number. The code page leaves 0x81, 0x8D, 0x8F, 0x90
// and 0x9D undefined: they read as the C1 control of the same number and
// write back as that byte, so that every byte survives a load and save.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Windows-1252 byte of c, or -1 when the code page has no such character.
int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// Whether the bytes are well-formed UTF-8 holding at least one multi-byte
// sequence. Overlong forms, encoded surrogates and code points past U+10FFFF
// are not well-formed.
bool isMultiByteUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    bool multiByte = false;
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, most of a record, go eight bytes at a time.
        std::uint64_t eight;
        if (n - i >= qsizetype(sizeof eight)) {
            std::memcpy(&eight, p + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const uchar lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length;
        char32_t code;
        char32_t least;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            const uchar next = p[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

// Windows-1252 when every character has a byte there and those bytes will
// be read back as Windows-1252; UTF-8 otherwise. The second condition
// matters for text such as "Ã©", whose Windows-1252 bytes are the UTF-8 of
// "é" and would load as that.
QByteArray encodeLine(const QString& line)
{
    QByteArray bytes(line.size(), Qt::Uninitialized);
    bool allAscii = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const int b = cp1252Byte(line[i].unicode());
        if (b < 0)
            return line.toUtf8();
        allAscii = allAscii && b < 0x80;
        bytes[i] = char(b);
    }
    if (!allAscii && isMultiByteUtf8(bytes))
        return line.toUtf8();
    return bytes;
}

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// The character of every Windows-1252 byte.
constexpr std::array<char16_t, 256> makeCp1252Table()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char16_t(b);
    return table;
}
constexpr std::array<char16_t, 256> kCp1252 = makeCp1252Table();

// How the lines of a file are told apart: byte by byte, or, in UTF-16 and
// UTF-32, code unit by code unit after the byte-order mark, so that a byte
// 0x0A or 0x0D inside another character does not end the line.
struct LineCoding
{
    std::optional<QStringConverter::Encoding> wide; // none: one byte a unit
    int unit = 1;
    int start = 0; // the byte-order mark's length
    bool bigEndian = false;
};

// UTF-32 when the file starts with its byte-order mark, else UTF-16 when it
// starts with that one; bytes otherwise. UTF-32 LE is tested first: its mark
// begins with the mark of UTF-16 LE.
LineCoding lineCodingOf(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return {QStringConverter::Utf32LE, 4, 4, false};
    if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return {QStringConverter::Utf32BE, 4, 4, true};
    if (bytes.startsWith(QByteArrayView("\xFF\xFE", 2)))
        return {QStringConverter::Utf16LE, 2, 2, false};
    if (bytes.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return {QStringConverter::Utf16BE, 2, 2, true};
    return {};
}

// The value of the code unit that starts at p.
char32_t unitAt(const uchar* p, const LineCoding& coding)
{
    const int u = coding.unit;
    char32_t value = 0;
    for (int b = 0; b < u; ++b)
        value |= char32_t(p[coding.bigEndian ? b : u - 1 - b]) << (8 * (u - 1 - b));
    return value;
}

// Where the first line of the bytes ends (at CR, LF or CR LF), searching
// from `from` on; the size of the bytes when it does not end in them.
qsizetype lineEnd(QByteArrayView bytes, qsizetype from, const LineCoding& coding)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    // Nothing left to search (an empty file has no data at all).
    if (from >= n)
        return n;
    if (coding.unit == 1) {
        // memchr runs many bytes at a time, which counts in a line of many
        // megabytes: the line feed first, then a carriage return before it.
        const auto* lf = static_cast<const uchar*>(std::memchr(p + from, '\n', size_t(n - from)));
        const qsizetype before = lf ? lf - p : n;
        const auto* cr =
            static_cast<const uchar*>(std::memchr(p + from, '\r', size_t(before - from)));
        return cr ? cr - p : before;
    }
    const int u = coding.unit;
    qsizetype i = std::max<qsizetype>(from, coding.start);
    i = coding.start + (i - coding.start) / u * u; // back to a unit's start
    for (; i + u <= n; i += u) {
        const char32_t value = unitAt(p + i, coding);
        if (value == u'\r' || value == u'\n')
            return i;
    }
    return n;
}

// The text of UTF-32 units after the byte-order mark. A unit that is no
// character (a surrogate, or above U+10FFFF) becomes U+FFFD, and an
// incomplete unit at the end is left out. (Qt's own decoder makes two
// made-up UTF-16 units of such a unit, which may even be a line feed.)
QString utf32Text(QByteArrayView bytes, const LineCoding& coding)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    QString text;
    text.reserve((bytes.size() - coding.start) / coding.unit);
    for (qsizetype i = coding.start; i + coding.unit <= bytes.size(); i += coding.unit) {
        const char32_t value = unitAt(p + i, coding);
        if (value > QChar::LastValidCodePoint || QChar::isSurrogate(value))
            text += QChar::ReplacementCharacter;
        else
            text.append(QChar::fromUcs4(value));
    }
    return text;
}

// The number with a comma between each group of three digits: 1,000,000.
QString groupedNumber(qsizetype number)
{
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// Turns bytes of the record into text. The line is read either all as
// UTF-8 or all as Windows-1252; in both, the bytes below 0x80 are the ASCII
// characters and never part of another character, so the line can be cut
// into fields and items at its ASCII quotes, commas and bars before any
// decoding, and each piece decoded alone gives what decoding the whole line
// and then cutting it would.
class TextDecoder
{
public:
    explicit TextDecoder(bool utf8) : m_utf8(utf8) {}

    QString operator()(QByteArrayView bytes) const
    {
        if (bytes.isEmpty())
            return {};
        if (m_utf8) {
            // QString::fromUtf8 drops a byte-order mark that starts its
            // input, but one inside the line is a character of the text.
            if (bytes.startsWith(kByteOrderMark)) {
                QStringDecoder keepMark(QStringDecoder::Utf8,
                                        QStringDecoder::Flag::ConvertInitialBom);
                return keepMark(bytes);
            }
            return QString::fromUtf8(bytes);
        }
        QString text(bytes.size(), Qt::Uninitialized);
        auto* out = reinterpret_cast<char16_t*>(text.data());
        const auto* in = reinterpret_cast<const uchar*>(bytes.data());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = kCp1252[in[i]];
        return text;
    }

private:
    bool m_utf8;
};

// The items of one bar-joined column, one after the other, as text. Equal
// items share one string: besides the image names, a column mostly repeats
// a few values ("100", "null", the same pause or sound), and sharing spares
// an allocation for each of them.
class ColumnReader
{
public:
    ColumnReader(QByteArrayView column, const TextDecoder& decode)
        : m_rest(column.data()), m_end(column.data() + column.size()), m_decode(decode)
    {
    }

    // The next item; "" once the items have run out.
    QString next()
    {
        if (!m_rest)
            return {};
        const auto* bar =
            static_cast<const char*>(std::memchr(m_rest, '|', size_t(m_end - m_rest)));
        const QByteArrayView item(m_rest, (bar ? bar : m_end) - m_rest);
        m_rest = bar ? bar + 1 : nullptr;
        return text(item);
    }

private:
    QString text(QByteArrayView item)
    {
        if (item.isEmpty())
            return {};
        for (const Recent& r : m_recent) {
            // Names of one list tend to share their length and start, so the
            // last byte tells them apart soonest.
            if (r.bytes.size() == item.size() && r.bytes.back() == item.back() &&
                std::memcmp(r.bytes.data(), item.data(), size_t(item.size())) == 0)
                return r.text;
        }
        Recent& slot = m_recent[m_nextSlot];
        m_nextSlot = (m_nextSlot + 1) % m_recent.size();
        slot.bytes = item;
        slot.text = m_decode(item);
        return slot.text;
    }

    struct Recent
    {
        QByteArrayView bytes;
        QString text;
    };

    const char* m_rest; // start of the next item, or null past the last one
    const char* m_end;
    const TextDecoder& m_decode;
    std::array<Recent, 4> m_recent;
    std::size_t m_nextSlot = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The eleven fields of a record line. A field that starts (after blanks) with a
// double quote runs to the next double quote; whatever stands between that
// quote and the next comma is skipped along with the comma. Any other field
// runs from its first non-blank character to the next comma. Fields past the
// end of the line are empty.
std::array<QByteArrayView, kReadFieldCount> splitFields(QByteArrayView line)
{
    std::array<QByteArrayView, kReadFieldCount> fields;
    const qsizetype end = line.size();
    qsizetype pos = 0;
    for (int f = 0; f < kReadFieldCount && pos < end; ++f) {
        while (pos < end && isBlank(line[pos]))
            ++pos;
        qsizetype comma;
        if (pos < end && line[pos] == '"') {
            const qsizetype close = line.indexOf('"', pos + 1);
            if (close < 0) {
                fields[f] = line.sliced(pos + 1);
                break;
            }
            fields[f] = line.sliced(pos + 1, close - pos - 1);
            comma = line.indexOf(',', close + 1);
        } else {
            comma = line.indexOf(',', pos);
            fields[f] = line.sliced(pos, (comma < 0 ? end : comma) - pos);
        }
        if (comma < 0)
            break;
        pos = comma + 1;
    }
    return fields;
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

// A text alternative as an item of the eleventh field. Unlike a file name,
// such a text may well hold a double quote or a bar, so those are written as
// %22 and %7C, and "%" itself as %25; nothing else is changed.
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

// The text of an item of the eleventh field: %22, %7C and %25 (in either
// case) back to their characters; any other "%" stays as it is.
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

QString refusal(const QString& where, const QString& what)
{
    //: %1 names the field ("The width", "Row 3: the pause"), %2 what it holds ("a line break").
    return QCoreApplication::translate("RecordFile",
                                       "%1 holds %2, which an animation file cannot store.")
        .arg(where, what);
}

// The reason the animation cannot be written, or "" when it can.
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
            return refusal(QCoreApplication::translate("RecordFile", "Row %1: %2")
                               .arg(r + 1)
                               .arg(QCoreApplication::translate("RecordFile",
                                                                "the picture's description")),
                           what);
    }
    return {};
}

// The record of one line of bytes (without its end) in UTF-8 or
// Windows-1252; nothing when it holds a NUL byte or more rows than can be
// loaded.
std::optional<AnimationRecord> decodeLine(QByteArrayView line, QString* error, const QString& name,
                                          RecordRefusal* refusal)
{
    const QString who = name.isEmpty()
                            ? QCoreApplication::translate("RecordFile", "The record")
                            : QCoreApplication::translate("RecordFile", "\"%1\"").arg(name);
    const auto refuse = [&](RecordRefusal why, const QString& text) {
        if (error)
            *error = text;
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // A file full of zeros (a sparse file, or one whose bytes never
    // reached the disk before a crash) would otherwise load as a width of
    // millions of invisible characters.
    if (!line.isEmpty() && std::memchr(line.data(), 0, size_t(line.size())))
        return refuse(RecordRefusal::NotText,
                      QCoreApplication::translate(
                          "RecordFile", "%1 is not an animation file (it holds NUL bytes, which no "
                                        "text holds); it was not loaded.")
                          .arg(who));

    const bool utf8 = isMultiByteUtf8(line);
    if (utf8) {
        // A byte-order mark from an editor is no part of the first field,
        // nor is a second one right after it.
        for (int mark = 0; mark < 2 && line.startsWith(kByteOrderMark); ++mark)
            line = line.sliced(kByteOrderMark.size());
    }
    const TextDecoder decode(utf8);
    const std::array<QByteArrayView, kReadFieldCount> fields = splitFields(line);

    // The frames column sets the number of rows; the other columns fill
    // what they have and drop any items past it. The count is known before
    // a single row is built, so a file of bars cannot take all the memory.
    const qsizetype rowCount = std::count(fields[5].begin(), fields[5].end(), '|') + 1;
    if (rowCount > kMaxRecordRows)
        return refuse(RecordRefusal::TooManyRows,
                      QCoreApplication::translate("RecordFile",
                                                  "%1 holds %2 images; at most %3 can be loaded.")
                          .arg(who, groupedNumber(rowCount), groupedNumber(kMaxRecordRows)));

    AnimationRecord record;
    record.settings.width = decode(fields[0]);
    record.settings.height = decode(fields[1]);
    record.settings.frameDir = decode(fields[2]);
    record.settings.soundDir = decode(fields[3]);
    record.settings.loop = decode(fields[4]);

    ColumnReader frames(fields[5], decode);
    ColumnReader pauses(fields[6], decode);
    ColumnReader sounds(fields[7], decode);
    ColumnReader transitions(fields[8], decode);
    ColumnReader urls(fields[9], decode);
    ColumnReader alts(fields[kAltField], decode);
    record.rows.reserve(rowCount);
    for (qsizetype k = 0; k < rowCount; ++k) {
        ImageEntry row;
        row.frame = frames.next();
        row.pause = pauses.next();
        row.sound = sounds.next();
        row.transition = transitions.next();
        row.url = urls.next();
        row.alt = unescapedAlt(alts.next());
        record.rows.append(std::move(row));
    }
    return record;
}

bool saveFailed(QString* error, const QString& path, const QString& why)
{
    if (error)
        *error = QCoreApplication::translate("RecordFile",
                                             "The animation could not be saved to \"%1\": %2")
                     .arg(QDir::toNativeSeparators(path), why);
    return false;
}

} // namespace

std::optional<QByteArray> encodeAnimationRecord(const Animation& animation, QString* error)
{
    const QString reason = refusalFor(animation);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    const AnimationSettings& s = animation.settings;
    const QVector<ImageEntry>& rows = animation.images();
    const bool withAlt = std::any_of(rows.begin(), rows.end(),
                                     [](const ImageEntry& row) { return !row.alt.isEmpty(); });
    QString alts;
    if (withAlt) {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (r > 0)
                alts += u'|';
            alts += escapedAlt(rows[r].alt);
        }
    }
    const int fieldCount = withAlt ? kReadFieldCount : kFieldCount;
    const QString fields[kReadFieldCount] = {
        s.width,
        s.height,
        s.frameDir,
        s.soundDir,
        s.loop,
        joinColumn(animation, ImageColumn::Frames),
        joinColumn(animation, ImageColumn::Pauses),
        joinColumn(animation, ImageColumn::Sounds),
        joinColumn(animation, ImageColumn::Transitions),
        joinColumn(animation, ImageColumn::Urls),
        alts,
    };
    qsizetype length = 3 * fieldCount + kLineEnd.size();
    for (const QString& field : fields)
        length += field.size();
    QString line;
    line.reserve(length);
    for (int f = 0; f < fieldCount; ++f) {
        if (f > 0)
            line += u',';
        line += u'"';
        line += fields[f];
        line += u'"';
    }
    line += kLineEnd;
    return encodeLine(line);
}

std::optional<AnimationRecord> decodeAnimationRecord(const QByteArray& bytes, QString* error,
                                                     const QString& name, RecordRefusal* refusal)
{
    const LineCoding coding = lineCodingOf(bytes);
    const QByteArrayView line = QByteArrayView(bytes).first(lineEnd(bytes, 0, coding));
    if (!coding.wide)
        return decodeLine(line, error, name, refusal);
    // UTF-16 or UTF-32: the text of the first line, without its byte-order
    // mark, read by the same rules as UTF-8 bytes of it.
    QString text;
    if (coding.unit == 4) {
        text = utf32Text(line, coding);
    } else {
        QStringDecoder toText(*coding.wide);
        text = toText(line);
    }
    return decodeLine(text.toUtf8(), error, name, refusal);
}

bool writeAnimationRecord(const QString& path, const Animation& animation, QString* error)
{
    const std::optional<QByteArray> bytes = encodeAnimationRecord(animation, error);
    if (!bytes)
        return false;
    QString why;
    if (!saveAtomically(path, *bytes, &why))
        return saveFailed(error, path, why);
    return true;
}

std::optional<AnimationRecord> readAnimationRecord(const QString& path, QString* error,
                                                   RecordRefusal* refusal)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto refused = [&](RecordRefusal why, const QString& text) -> std::optional<AnimationRecord> {
        if (error)
            *error = text;
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    auto failed = [&](const QString& why) {
        return refused(RecordRefusal::Unreadable,
                       QCoreApplication::translate(
                           "RecordFile", "The animation could not be read from \"%1\": %2")
                           .arg(shown, why));
    };
    // Only regular files: a device or a pipe might never reach a line end.
    const QString kind = nonRegularFileKind(path);
    if (!kind.isEmpty())
        return failed(
            QCoreApplication::translate("RecordFile", "it is %1, not a regular file.").arg(kind));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());

    // Only the first line counts, so reading stops at its end, or at the
    // byte past the limit. The size a file claims only sizes the buffer: a
    // file of /proc says 0 and may never end.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, kMaxRecordBytes + 1)));
    LineCoding coding;
    qsizetype end = 0;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 room = kMaxRecordBytes + 1 - bytes.size();
        const qint64 got = file.read(chunk, std::min<qint64>(sizeof chunk, room));
        if (got < 0)
            return failed(file.errorString());
        if (got == 0)
            break;
        const qsizetype searched = bytes.size();
        bytes.append(chunk, got);
        if (searched < 4) // a byte-order mark is whole once 4 bytes are in
            coding = lineCodingOf(bytes);
        end = lineEnd(bytes, searched, coding);
        if (end < bytes.size())
            break;
        if (bytes.size() > kMaxRecordBytes)
            return refused(RecordRefusal::TooLarge,
                           QCoreApplication::translate(
                               "RecordFile", "\"%1\" is larger than any animation (%2 MB); "
                                             "it was not loaded.")
                               .arg(shown)
                               .arg(kMaxRecordBytes >> 20));
    }
    bytes.truncate(end);
    return decodeAnimationRecord(bytes, error, shown, refusal);
}

} // namespace corvanta
