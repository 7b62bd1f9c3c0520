// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "snippets/paramline.h"

#include <algorithm>
#include <cstring>

namespace corvanta {

namespace {

constexpr QStringView kQuoteEntity = u"&quot;";

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

qsizetype escapedAttributeLength(QStringView value)
{
    return value.size() + value.count(u'"') * (kQuoteEntity.size() - 1);
}

char16_t* writeEscapedAttribute(char16_t* to, QStringView value)
{
    auto put = [&to](QStringView text) {
        std::memcpy(to, text.utf16(), size_t(text.size()) * sizeof(char16_t));
        to += text.size();
    };
    for (const QChar unit : value) {
        const char16_t c = unit.unicode();
        if (c == u'"')
            put(kQuoteEntity);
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
