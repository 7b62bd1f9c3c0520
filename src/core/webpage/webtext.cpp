#include "webpage/webtext.h"

#include "model/textvalues.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <cmath>

namespace corvanta {

namespace {

// Calls visit(codePoint) for each character of the text, with every line
// break as one '\n' and every unpaired surrogate as U+FFFD.
template <typename Visit> void forEachCodePoint(const QString& text, Visit visit)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r') {
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            visit(char32_t(u'\n'));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            visit(char32_t(0xFFFD));
        } else {
            visit(char32_t(c));
        }
    }
}

bool isPrintableAscii(char32_t c)
{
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

QString urlScheme(const QString& url)
{
    // What a browser's URL parser sees: no leading or trailing C0 controls
    // or blanks, and no tab or line break anywhere.
    qsizetype begin = 0;
    qsizetype end = url.size();
    while (begin < end && url.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && url.at(end - 1).unicode() <= 0x20)
        --end;
    QString scheme;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = url.at(i).unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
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
    return {};
}

bool isLinkUrl(const QString& url)
{
    if (url.isEmpty() || url == u"null")
        return false;
    const QString scheme = urlScheme(url);
    return scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

bool isResourceUrl(const QString& url)
{
    if (url.isEmpty() || url == u"null")
        return false;
    const QString scheme = urlScheme(url);
    return scheme.isEmpty() || scheme == u"http" || scheme == u"https";
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

int loopTimes(const QString& loopText)
{
    const double times = numericValue(loopCount(loopText));
    // loopCount gives at most two characters, so this is at most 99.
    return times >= 1 ? int(std::floor(std::min(times, 99.0))) : 0;
}

QString cssPixels(const QString& typed)
{
    const double value = numericValue(typed);
    const long pixels = std::lround(std::min(value, 100000.0));
    if (!(value > 0) || pixels <= 0)
        return {};
    return QStringLiteral("%1px").arg(pixels);
}

QString cssColour(const QString& colourValue)
{
    const QStringList parts = colourValue.split(u',');
    if (parts.size() != 3)
        return {};
    QStringList channels;
    for (const QString& part : parts) {
        bool ok = false;
        const int channel = part.trimmed().toInt(&ok, 10);
        if (!ok || channel < 0 || channel > 255)
            return {};
        channels << QString::number(channel);
    }
    return QStringLiteral("rgb(%1)").arg(channels.join(u','));
}

qint64 timeoutMilliseconds(double value, qint64 minimum)
{
    constexpr double longest = 2147483647.0;
    if (!(value >= double(minimum))) // also NaN
        return minimum;
    return qint64(std::llround(std::min(value, longest)));
}

QString playerFile(const QString& name)
{
    static QHash<QString, QString> cache;
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    auto it = cache.find(name);
    if (it == cache.end()) {
        QFile file(QStringLiteral(":/corvanta/webpage/") + name);
        QString text;
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.readAll());
        it = cache.insert(name, text);
    }
    return *it;
}

QString finishFragment(const QString& fragment)
{
    const QByteArray digest =
        QCryptographicHash::hash(fragment.toUtf8(), QCryptographicHash::Sha256).toHex();
    QString out = fragment;
    out.replace(kScopeMarker, QStringLiteral("cv-") + QString::fromLatin1(digest.left(10)));
    out.replace(QStringLiteral("\n"), kLineEnd);
    return out;
}

} // namespace corvanta
