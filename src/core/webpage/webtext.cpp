// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "webpage/webtext.h"

#include "model/animation.h"
#include "values/values.h"

#include <QByteArray>

namespace corvanta {

namespace {

// Calls visit(codePoint) for each character of the text, with every line
// break as one '\n' and every unpaired surrogate as U+FFFD.
template <typename Visit> void forEachCodePoint(const QString& text, Visit visit)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // A "\r\n" pair and a lone "\r" each become one '\n', and a lone '\n' passes through the
        // last branch, so "a\r\nb" and "a\rb" both visit 'a', '\n', 'b'.
        if (c == u'\r') {
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            visit(char32_t(u'\n'));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            // A high surrogate followed by a low one makes one code point above U+FFFF, so D83D
            // DE00 visits U+1F600, and i also steps past the low half.
            visit(QChar::surrogateToUcs4(c, text.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // Reached for a low surrogate on its own, or a high surrogate not followed by a low
            // one.
            visit(char32_t(0xFFFD));
        } else {
            visit(char32_t(c));
        }
    }
}

bool isPrintableAscii(char32_t c)
{
    // From space (0x20) through '~' (0x7E), so tab, line feed and DEL are not printable here and
    // get escaped by the callers.
    return c >= 0x20 && c < 0x7f;
}

bool isAsciiAlnum(char32_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString escapeMarkup(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t c) {
        // The quotes are escaped only for attributes; in text they break out of the switch and are
        // copied as printable ASCII.
        switch (c) {
        case u'&':
            out += QLatin1String("&amp;");
            return;
        case u'<':
            out += QLatin1String("&lt;");
            return;
        case u'>':
            out += QLatin1String("&gt;");
            return;
        case u'"':
            if (attribute) {
                out += QLatin1String("&quot;");
                return;
            }
            break;
        case u'\'':
            if (attribute) {
                out += QLatin1String("&#39;");
                return;
            }
            break;
        default:
            break;
        }
        // Anything the switch left is copied if printable, else written as a decimal reference: a
        // line feed gives "&#10;", U+00E9 gives "&#233;", U+1F600 gives "&#128512;".
        if (isPrintableAscii(c))
            out += QChar(char16_t(c));
        else if (c == 0)
            out += QLatin1String("&#xFFFD;"); // a reference to NUL is a parse error
        else
            out += QStringLiteral("&#%1;").arg(uint(c));
    });
    return out;
}

QString hex4(char16_t unit)
{
    return QStringLiteral("%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

} // namespace

QString htmlText(const QString& text)
{
    return escapeMarkup(text, false);
}

QString htmlAttribute(const QString& text)
{
    return escapeMarkup(text, true);
}

QString cssString(const QString& text)
{
    QString out = QStringLiteral("\"");
    forEachCodePoint(text, [&](char32_t c) {
        // The space after each escape ends the hex digits, so a following letter or digit is not
        // read as part of the escape: "a-1" gives "a\2d 1", and a line feed gives "\a ".
        if (isAsciiAlnum(c) || c == u' ')
            out += QChar(char16_t(c));
        else // CSS turns an escaped NUL into U+FFFD anyway; say so directly
            out += QStringLiteral("\\%1 ").arg(uint(c == 0 ? 0xFFFD : c), 0, 16);
    });
    out += u'"';
    return out;
}

QString jsString(const QString& text)
{
    QString out = QStringLiteral("\"");
    forEachCodePoint(text, [&](char32_t c) {
        switch (c) {
        case u'"':
            out += QLatin1String("\\\"");
            return;
        case u'\\':
            out += QLatin1String("\\\\");
            return;
        case u'\n':
            out += QLatin1String("\\n");
            return;
        case u'\t':
            out += QLatin1String("\\t");
            return;
        case u'<':
        case u'>':
        case u'&':
            break; // escaped below
        default:
            if (isPrintableAscii(c)) {
                out += QChar(char16_t(c));
                return;
            }
        }
        if (c > 0xFFFF) {
            const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
            out += QLatin1String("\\u") + hex4(pair[0].unicode());
            out += QLatin1String("\\u") + hex4(pair[1].unicode());
        } else {
            out += QLatin1String("\\u") + hex4(char16_t(c));
        }
    });
    out += u'"';
    return out;
}

namespace {

// A URL as a browser's URL parser reads it: without leading or trailing C0
// controls and blanks, and without any tab or line break.
QString urlAsParsed(const QString& url)
{
    qsizetype begin = 0;
    qsizetype end = url.size();
    // Every code unit up to 0x20 counts, so all C0 controls and the space are trimmed from both
    // ends.
    while (begin < end && url.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && url.at(end - 1).unicode() <= 0x20)
        --end;
    QString kept;
    kept.reserve(end - begin);
    // Inside the URL, only tab, LF and CR are removed; inner spaces and other controls stay.
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = url.at(i);
        if (c != u'\t' && c != u'\n' && c != u'\r')
            kept += c;
    }
    return kept;
}

} // namespace

QString urlScheme(const QString& url)
{
    const QString seen = urlAsParsed(url);
    QString scheme;
    // Reads up to the first ':' after dropping what urlAsParsed drops, so " Java\tScript:x" gives
    // "javascript", while "pics/a:b.gif" ('/' first) and "1a:b" (starts with a digit) both give
    // "".
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const char16_t c = seen.at(i).unicode();
        if (c == u':')
            return scheme.toLower();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool schemeChar =
            letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // A scheme starts with a letter and holds only these characters;
        // anything else before the first ":" makes the URL relative.
        if (!(scheme.isEmpty() ? letter : schemeChar))
            return {};
        scheme += QChar(c);
    }
    // No ':' at all: a relative URL.
    return {};
}

bool isLinkUrl(const QString& url)
{
    if (url.isEmpty() || url == kNull)
        return false;
    const QString scheme = urlScheme(url);
    // An empty scheme means a relative URL, which counts as a link.
    return scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

bool isResourceUrl(const QString& url)
{
    if (url.isEmpty() || url == kNull)
        return false;
    const QString scheme = urlScheme(url);
    return scheme.isEmpty() || scheme == u"http" || scheme == u"https";
}

QString joinPath(const QString& folder, const QString& name)
{
    // "pics" and "a.gif" give "pics/a.gif"; "pics/" gives the same with no second slash; "" gives
    // "a.gif".
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

namespace {

void percentEncode(QString& out, char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    // Taken as unsigned so that UTF-8 bytes from 0x80 up index the table correctly: 0xC3 gives
    // "%C3".
    const auto b = uchar(byte);
    out += u'%';
    out += QLatin1Char(digits[b >> 4]);
    out += QLatin1Char(digits[b & 15]);
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

QString urlAsWritten(const QString& url)
{
    const QString kept = urlAsParsed(url);
    // Reserved characters (: / ? # [ ] @ ! $ & ' ( ) * + , ; =) and escapes
    // mean what the user wrote them for; only the rest is encoded.
    static const QByteArray allowed = QByteArrayLiteral(":/?#[]@!$&'()*+,;=");
    QString out;
    const QByteArray bytes = kept.toUtf8(); // an unpaired surrogate becomes U+FFFD
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        // Works byte by byte on the UTF-8 form, so "é" gives "%C3%A9". A "%" that starts a valid
        // escape is kept and its two hex digits are copied next as unreserved, so "%41" stays;
        // "%zz" gives "%25zz".
        if (isUnreserved(c) || allowed.contains(c))
            out += QLatin1Char(c);
        else if (c == '%' && i + 2 < bytes.size() && isHexDigit(QLatin1Char(bytes.at(i + 1))) &&
                 isHexDigit(QLatin1Char(bytes.at(i + 2))))
            out += u'%';
        else
            percentEncode(out, c);
    }
    return out;
}

QString urlPath(const QString& name)
{
    QString out;
    const QByteArray bytes = name.toUtf8();
    // Nothing is trimmed, and ':', '#', '?' and '%' are all encoded, so "a b/c.gif" gives
    // "a%20b/c.gif".
    for (const char c : bytes) {
        if (isUnreserved(c) || c == '/')
            out += QLatin1Char(c);
        else
            percentEncode(out, c);
    }
    return out;
}

QString urlFolder(const QString& folder)
{
    if (!urlScheme(folder).isEmpty())
        return urlAsWritten(folder);
    return urlPath(urlAsParsed(folder));
}

QString resourceAddress(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == kNull)
        return {};
    const QString scheme = urlScheme(name);
    const QString address = scheme == u"http" || scheme == u"https"
                                ? urlAsWritten(name)
                                : joinPath(urlFolder(folder), urlPath(name));
    return isResourceUrl(address) ? address : QString();
}

QString finishFragment(const QString& fragment)
{
    QString out = fragment;
    // Every "\n" is replaced in one pass, so the fragment must hold only "\n" line ends; a "\r\n"
    // already in it would gain a second CR.
    out.replace(QStringLiteral("\n"), kLineEnd);
    return out;
}

HostStyle splitHostRule(const QString& css)
{
    const QLatin1String open(":host{");
    const qsizetype close = css.indexOf(u'}');
    // Without ":host{" at the very start, or with no '}' anywhere, the declarations are empty and
    // the whole sheet is the rest.
    if (!css.startsWith(open) || close < 0)
        return {QString(), css};
    // One line feed right after the closing brace is skipped along with it.
    const qsizetype rest =
        close + 1 < css.size() && css.at(close + 1) == u'\n' ? close + 2 : close + 1;
    // ":host{a:b}\nx{}" gives declarations "a:b" (from index 6, three characters up to the '}' at
    // 9) and rest "x{}".
    return {css.mid(open.size(), close - open.size()), css.mid(rest)};
}

} // namespace corvanta
