// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record file's text: its encodings, its line ends and reading its first line within a limit.
#include "recordfile/recordtext.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace corvanta::record {

namespace {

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

// The character of every Windows-1252 byte.
constexpr std::array<char16_t, 256> makeCp1252Table()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char16_t(b);
    return table;
}
constexpr std::array<char16_t, 256> kCp1252 = makeCp1252Table();

// The value of the code unit that starts at p.
char32_t unitAt(const uchar* p, const LineCoding& coding)
{
    const int u = coding.unit;
    char32_t value = 0;
    for (int b = 0; b < u; ++b)
        value |= char32_t(p[coding.bigEndian ? b : u - 1 - b]) << (8 * (u - 1 - b));
    return value;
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

} // namespace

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

QByteArrayView firstLine(const QByteArray& bytes, QByteArray& converted)
{
    const LineCoding coding = lineCodingOf(bytes);
    const QByteArrayView line = QByteArrayView(bytes).first(lineEnd(bytes, 0, coding));
    if (!coding.wide)
        return line;
    // UTF-16 or UTF-32: the text of the first line, without its byte-order
    // mark, read by the same rules as UTF-8 bytes of it.
    QString text;
    if (coding.unit == 4) {
        text = utf32Text(line, coding);
    } else {
        QStringDecoder toText(*coding.wide);
        text = toText(line);
    }
    converted = text.toUtf8();
    return converted;
}

QString TextDecoder::operator()(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return {};
    if (m_utf8) {
        // QString::fromUtf8 drops a byte-order mark that starts its
        // input, but one inside the line is a character of the text.
        if (bytes.startsWith(kByteOrderMark)) {
            QStringDecoder keepMark(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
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

DecodableLine decodableLine(QByteArrayView line)
{
    const bool utf8 = isMultiByteUtf8(line);
    if (utf8) {
        // A byte-order mark from an editor is no part of the first field,
        // nor is a second one right after it.
        for (int mark = 0; mark < 2 && line.startsWith(kByteOrderMark); ++mark)
            line = line.sliced(kByteOrderMark.size());
    }
    return {line, TextDecoder(utf8)};
}

FirstLineRead readFirstLine(const QString& path, qint64 limit)
{
    FirstLineRead read;
    const auto failed = [&](const QString& why) {
        read.outcome = FirstLineRead::Outcome::Failed;
        read.error = why;
        read.bytes.clear();
        return read;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());

    // Only the first line counts, so reading stops at its end, or at the
    // byte past the limit. The size a file claims only sizes the buffer: a
    // file of /proc says 0 and may never end.
    QByteArray& bytes = read.bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, limit + 1)));
    LineCoding coding;
    qsizetype end = 0;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 room = limit + 1 - bytes.size();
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
        if (bytes.size() > limit) {
            read.outcome = FirstLineRead::Outcome::TooLarge;
            bytes.clear();
            return read;
        }
    }
    bytes.truncate(end);
    return read;
}

} // namespace corvanta::record
