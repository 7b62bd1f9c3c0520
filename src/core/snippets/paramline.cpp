#include "snippets/paramline.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace corvanta {

namespace {

constexpr QStringView kQuoteEntity = u"&quot;";
constexpr QStringView kAmpersandEntity = u"&amp;";

// The character references an HTML parser also reads without a closing
// ";" (its "legacy" names), sorted for a binary search.
constexpr const char* kNamesWithoutSemicolon[] = {
    "AElig",  "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",
    "Ccedil", "ETH",    "Eacute", "Ecirc",  "Egrave", "Euml",   "GT",     "Iacute", "Icirc",
    "Igrave", "Iuml",   "LT",     "Ntilde", "Oacute", "Ocirc",  "Ograve", "Oslash", "Otilde",
    "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",  "Ugrave", "Uuml",   "Yacute",
    "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde", "auml",
    "brvbar", "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute",
    "ecirc",  "egrave", "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute",
    "icirc",  "iexcl",  "igrave", "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",
    "middot", "nbsp",   "not",    "ntilde", "oacute", "ocirc",  "ograve", "ordf",   "ordm",
    "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",   "raquo",  "reg",
    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
    "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml",
};

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isNameWithoutSemicolon(QStringView name)
{
    if (name.size() > 6)
        return false;
    char latin[8] = {};
    for (qsizetype i = 0; i < name.size(); ++i)
        latin[i] = char(name[i].unicode());
    return std::binary_search(std::begin(kNamesWithoutSemicolon), std::end(kNamesWithoutSemicolon),
                              latin,
                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Whether an HTML parser would read the ampersand at value[at] as the start
// of a character reference inside an attribute value.
bool startsReference(QStringView value, qsizetype at)
{
    const qsizetype n = value.size();
    auto unit = [&](qsizetype i) { return i < n ? value[i].unicode() : char16_t(0); };
    qsizetype i = at + 1;
    if (unit(i) == u'#') {
        const char16_t next = unit(i + 1);
        return isAsciiDigit(next) || ((next == u'x' || next == u'X') && isHexDigit(unit(i + 2)));
    }
    const qsizetype nameStart = i;
    while (i < n && isAsciiAlnum(value[i].unicode()))
        ++i;
    if (i == nameStart)
        return false;
    // Any name closed by ";": most of the parser's names need it. Names it
    // does not know come back unchanged either way; escaping them too
    // keeps this rule short.
    if (unit(i) == u';')
        return true;
    // A name known without ";" counts unless "=" follows it (a rule kept
    // for query strings such as "?a=1&copy=2"); a longer run of letters
    // and digits is no reference at all.
    return unit(i) != u'=' && isNameWithoutSemicolon(value.sliced(nameStart, i - nameStart));
}

} // namespace

qsizetype escapedAttributeLength(QStringView value)
{
    qsizetype length = value.size();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c == u'"')
            length += kQuoteEntity.size() - 1;
        else if (c == u'&' && startsReference(value, i))
            length += kAmpersandEntity.size() - 1;
    }
    return length;
}

char16_t* writeEscapedAttribute(char16_t* to, QStringView value)
{
    auto put = [&to](QStringView text) {
        std::memcpy(to, text.utf16(), size_t(text.size()) * sizeof(char16_t));
        to += text.size();
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c == u'"')
            put(kQuoteEntity);
        else if (c == u'&' && startsReference(value, i))
            put(kAmpersandEntity);
        else
            *to++ = c;
    }
    return to;
}

QString escapeAttributeValue(QStringView value)
{
    QString out(escapedAttributeLength(value), Qt::Uninitialized);
    writeEscapedAttribute(reinterpret_cast<char16_t*>(out.data()), value);
    return out;
}

bool isPlainNumber(QStringView text)
{
    if (text.endsWith(u'%'))
        text.chop(1);
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return isAsciiDigit(c.unicode()); });
}

QString sizeAttribute(QStringView name, QStringView value)
{
    if (isPlainNumber(value))
        return u' ' + name.toString() + u'=' + value.toString();
    return u' ' + name.toString() + QLatin1String("=\"") + escapeAttributeValue(value) + u'"';
}

QString paramLine(const QString& name, const QString& value)
{
    return QLatin1String("<PARAM NAME=") + name + QLatin1String(" VALUE=\"") +
           escapeAttributeValue(value) + QLatin1String("\">");
}

} // namespace corvanta
