// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/characterreferences.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace corvanta {

namespace {

// The table must be sorted by std::strcmp order of names, because findName searches it with
// lower_bound.
struct NamedReference
{
    const char* name; // without "&"; ends in ";" unless also read without
    char32_t first;
    char32_t second; // 0 for a reference of one character
};

constexpr NamedReference kNamedReferences[] = {
#include "model/namedreferences.inc"
};

constexpr qsizetype kLongestName = 32; // "CounterClockwiseContourIntegral;"

// What 128 to 159 stand for in a numeric reference (Windows-1252); 0 where
// the number stays the character it is.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Only ASCII digits count, never other Unicode digits.
bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Gives the value 0 to 15 of a hex digit in either case, or -1 for anything else.
int hexDigit(char16_t c)
{
    if (isAsciiDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Binary search followed by an exact strcmp check. nullptr means no entry has exactly this name,
// including its ';' if any.
const NamedReference* findName(const char* name)
{
    const auto less = [](const NamedReference& r, const char* n) {
        return std::strcmp(r.name, n) < 0;
    };
    const auto* it =
        std::lower_bound(std::begin(kNamedReferences), std::end(kNamedReferences), name, less);
    return it != std::end(kNamedReferences) && std::strcmp(it->name, name) == 0 ? it : nullptr;
}

void appendCodePoint(QString& out, char32_t c)
{
    // Code points above 0xFFFF need a UTF-16 surrogate pair. For example, 0x1F600 becomes two
    // units.
    if (c > 0xFFFF) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// Reads a numeric reference whose "&#" is at `at`; gives the number of
// units it takes (0 when there is no digit, and it is no reference).
qsizetype readNumeric(const QString& value, qsizetype at, QString& out)
{
    const qsizetype n = value.size();
    // Skips the "&#". For example, "&#x41;" reads hex 41 = 65, takes 6 units and appends 'A';
    // "&#65" takes 4.
    qsizetype i = at + 2;
    const bool hex = i < n && (value[i] == u'x' || value[i] == u'X');
    if (hex)
        ++i;
    const qsizetype digitsStart = i;
    char32_t number = 0;
    bool tooLarge = false;
    for (; i < n; ++i) {
        const int digit = hex ? hexDigit(value[i].unicode())
                              : (isAsciiDigit(value[i].unicode()) ? value[i].unicode() - u'0' : -1);
        if (digit < 0)
            break;
        number = number * (hex ? 16 : 10) + char32_t(digit);
        // Holding the value just past the Unicode maximum keeps char32_t from overflowing on a
        // long run of digits.
        if (number > 0x10FFFF)
            tooLarge = true, number = 0x110000; // held there, however many digits follow
    }
    // "&#;" or "&#x" has no digit, so the caller keeps the '&' as plain text.
    if (i == digitsStart)
        return 0;
    if (i < n && value[i] == u';')
        ++i;
    // Zero, surrogate code points and values above the maximum all become U+FFFD. Values 128 to
    // 159 take the table's character where it has one.
    if (tooLarge || number == 0 || (number >= 0xD800 && number <= 0xDFFF))
        number = 0xFFFD;
    else if (number >= 0x80 && number <= 0x9F && kWindows1252[number - 0x80] != 0)
        number = kWindows1252[number - 0x80];
    appendCodePoint(out, number);
    return i - at;
}

// Reads a named reference whose "&" is at `at`; gives the number of units
// it takes (0 when it is no reference here).
qsizetype readNamed(const QString& value, qsizetype at, QString& out)
{
    const qsizetype n = value.size();
    qsizetype end = at + 1;
    // The run of ASCII letters and digits is capped at kLongestName, so it fits in `name`.
    while (end < n && end - at - 1 < kLongestName && isAsciiAlnum(value[end].unicode()))
        ++end;
    const qsizetype run = end - at - 1;
    if (run == 0)
        return 0;
    // Two extra bytes leave room for the ';' and the terminating zero.
    char name[kLongestName + 2] = {};
    for (qsizetype k = 0; k < run; ++k)
        name[k] = char(value[at + 1 + k].unicode());
    // The whole run closed by ";" is the longest name it can be.
    if (end < n && value[end] == u';' && run < kLongestName) {
        // The full run plus ';' takes run + 2 units. For example, "&abc;" takes 5.
        name[run] = ';';
        if (const NamedReference* found = findName(name)) {
            appendCodePoint(out, found->first);
            if (found->second)
                appendCodePoint(out, found->second);
            return run + 2;
        }
        // If the lookup fails, the ';' is dropped again before trying prefixes without it.
        name[run] = '\0';
    }
    // Otherwise the longest start of it that a browser reads without ";".
    for (qsizetype length = std::min<qsizetype>(run, 6); length > 0; --length) {
        name[length] = '\0';
        const NamedReference* found = findName(name);
        if (!found)
            continue;
        const qsizetype next = at + 1 + length;
        // When the matched prefix is followed by '=' or a letter or digit, the whole '&' is kept
        // as text. No shorter prefix is tried.
        if (next < n && (value[next] == u'=' || isAsciiAlnum(value[next].unicode())))
            return 0; // inside a value, such a name is left as it is
        appendCodePoint(out, found->first);
        if (found->second)
            appendCodePoint(out, found->second);
        return length + 1;
    }
    return 0;
}

} // namespace

QString readCharacterReferences(const QString& value)
{
    // Text without '&' is returned as it is, with no copy made.
    qsizetype first = value.indexOf(u'&');
    if (first < 0)
        return value;
    // Everything before the first '&' is copied in one step; only the rest is scanned.
    QString out = value.left(first);
    out.reserve(value.size());
    for (qsizetype i = first; i < value.size();) {
        if (value[i] != u'&') {
            out += value[i++];
            continue;
        }
        const bool numeric = i + 1 < value.size() && value[i + 1] == u'#';
        // Whichever reader runs appends its characters to `out` itself. This loop only advances
        // past the units it reports.
        const qsizetype taken = numeric ? readNumeric(value, i, out) : readNamed(value, i, out);
        // When nothing is read, the '&' alone is copied and the scan resumes at the next unit.
        if (taken == 0)
            out += value[i++];
        else
            i += taken;
    }
    return out;
}

Animation readCharacterReferences(const Animation& animation)
{
    const auto hasReference = [](const QString& text) { return text.contains(u'&'); };
    const AnimationSettings& typed = animation.settings;
    const QVector<ImageEntry>& rows = animation.images();
    // One pass finds whether any field holds '&'. Without one, the animation is returned whole,
    // selection included.
    const bool any =
        hasReference(typed.width) || hasReference(typed.height) || hasReference(typed.frameDir) ||
        hasReference(typed.soundDir) || hasReference(typed.loop) ||
        std::any_of(rows.begin(), rows.end(), [&](const ImageEntry& row) {
            return hasReference(row.frame) || hasReference(row.pause) ||
                   hasReference(row.transition) || hasReference(row.url) || hasReference(row.sound);
        });
    if (!any)
        return animation;
    // Only the five settings and the five text columns of each row are decoded. keptFields, alt
    // and both locations are copied unchanged.
    AnimationSettings settings = typed;
    settings.width = readCharacterReferences(typed.width);
    settings.height = readCharacterReferences(typed.height);
    settings.frameDir = readCharacterReferences(typed.frameDir);
    settings.soundDir = readCharacterReferences(typed.soundDir);
    settings.loop = readCharacterReferences(typed.loop);
    QVector<ImageEntry> read;
    read.reserve(rows.size());
    for (const ImageEntry& row : rows) {
        ImageEntry entry = row;
        entry.frame = readCharacterReferences(row.frame);
        entry.pause = readCharacterReferences(row.pause);
        entry.transition = readCharacterReferences(row.transition);
        entry.url = readCharacterReferences(row.url);
        entry.sound = readCharacterReferences(row.sound);
        read.append(std::move(entry));
    }
    // The rebuilt Animation has no selected row, because its constructor goes through replaceAll.
    return Animation(settings, std::move(read));
}

} // namespace corvanta
