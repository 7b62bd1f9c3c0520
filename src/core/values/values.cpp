// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "values/values.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace corvanta {

namespace {

// Walks a text the way numericValue reads it: blanks, tabs and line feeds
// are skipped wherever they stand, and anything outside ASCII reads as a
// character that no number contains.
class NumberCursor
{
public:
    explicit NumberCursor(QStringView text) : m_text(text) {}

    // The next significant character, or '\0' at the end of the text.
    char peek()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return '\0';
        const char16_t c = m_text.at(m_pos).unicode();
        return (c > 0 && c < 0x80) ? char(c) : '\x7f';
    }
    void next()
    {
        skipBlanks();
        ++m_pos;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size()) {
            const char16_t c = m_text.at(m_pos).unicode();
            if (c != u' ' && c != u'\t' && c != u'\n')
                break;
            ++m_pos;
        }
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isDigitOfBase(char c, int base)
{
    if (base == 8)
        return c >= '0' && c <= '7';
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An octal or hexadecimal digit string as a non-negative double, correctly
// rounded; too large for a double gives infinity.
double integerOfBase(const std::string& digits, int base)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    std::string hex;
    if (base == 16) {
        hex = digits.substr(first);
    } else {
        // Regroup the octal digits' three bits each into hex digits of four,
        // from the right, so that from_chars does the rounding.
        const std::size_t count = digits.size() - first;
        hex.resize((count * 3 + 3) / 4);
        unsigned bits = 0;
        int bitCount = 0;
        std::size_t out = hex.size();
        for (std::size_t i = digits.size(); i-- > first;) {
            bits |= unsigned(digits[i] - '0') << bitCount;
            bitCount += 3;
            while (bitCount >= 4) {
                hex[--out] = "0123456789abcdef"[bits & 0xf];
                bits >>= 4;
                bitCount -= 4;
            }
        }
        if (out > 0)
            hex[--out] = "0123456789abcdef"[bits & 0xf];
    }
    double value = 0;
    const auto result =
        std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (result.ec == std::errc::result_out_of_range)
        return kInfinity;
    return result.ec == std::errc() ? value : 0;
}

// Adds a to b, holding the sum inside +/- limit so that no exponent, however
// long, can overflow.
std::int64_t clampedAdd(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t limit = std::int64_t(1) << 60;
    const std::int64_t sum = a + b; // both within 2^61, so no overflow here
    return sum > limit ? limit : (sum < -limit ? -limit : sum);
}

} // namespace

double numericValue(const QString& text)
{
    return numericValue(QStringView(text));
}

double numericValue(QStringView text)
{
    NumberCursor in(text);

    if (in.peek() == '&') {
        in.next();
        int base = 0;
        const char marker = in.peek();
        if (marker == 'H' || marker == 'h')
            base = 16;
        else if (marker == 'O' || marker == 'o')
            base = 8;
        else
            return 0;
        in.next();
        std::string digits;
        while (isDigitOfBase(in.peek(), base)) {
            digits.push_back(in.peek());
            in.next();
        }
        return integerOfBase(digits, base);
    }

    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.next();
    }

    // The significant digits of the mantissa, without leading zeros, and the
    // power of ten that the last of them stands for.
    std::string digits;
    std::int64_t scale = 0;
    bool anyDigit = false;
    while (isDecimalDigit(in.peek())) {
        anyDigit = true;
        if (!digits.empty() || in.peek() != '0')
            digits.push_back(in.peek());
        in.next();
    }
    if (in.peek() == '.') {
        in.next();
        while (isDecimalDigit(in.peek())) {
            anyDigit = true;
            if (!digits.empty() || in.peek() != '0')
                digits.push_back(in.peek());
            scale = clampedAdd(scale, -1);
            in.next();
        }
    }
    if (!anyDigit)
        return 0;

    const char letter = in.peek();
    if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
        in.next();
        bool negativeExponent = false;
        if (in.peek() == '+' || in.peek() == '-') {
            negativeExponent = in.peek() == '-';
            in.next();
        }
        // An exponent letter without digits is not part of the number.
        // Past 10^15 the value is infinity or zero anyway, so more digits
        // only need to be read over.
        std::int64_t exponent = 0;
        while (isDecimalDigit(in.peek())) {
            if (exponent < 1'000'000'000'000'000)
                exponent = exponent * 10 + (in.peek() - '0');
            in.next();
        }
        scale = clampedAdd(scale, negativeExponent ? -exponent : exponent);
    }

    // Trailing zeros carry no information; fold them into the scale.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        scale = clampedAdd(scale, 1);
    }
    if (digits.empty())
        return 0;

    // Decimal exponent of the leading digit. Beyond these bounds a double
    // can only hold infinity or zero (its range is about 4.9e-324 to 1.8e308).
    const std::int64_t magnitude = clampedAdd(scale, std::int64_t(digits.size()) - 1);
    double value = 0;
    if (magnitude > 310) {
        value = kInfinity;
    } else if (magnitude < -330) {
        value = 0;
    } else {
        digits += 'e';
        digits += std::to_string(scale);
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::scientific);
        if (result.ec == std::errc::result_out_of_range)
            value = magnitude > 0 ? kInfinity : 0;
        else if (result.ec != std::errc())
            value = 0;
    }
    if (value == 0)
        return 0; // never -0
    return negative ? -value : value;
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

const QStringList& loopChoices()
{
    static const QStringList choices = [] {
        QStringList list{kDefaultLoopText, QStringLiteral("1 time")};
        for (int i = 2; i <= 10; ++i)
            list << QStringLiteral("%1 times").arg(i);
        return list;
    }();
    return choices;
}

namespace {

// A number of milliseconds for a browser's timer: rounded, at least
// `minimum`, at most 2^31 - 1 (browsers run longer timeouts at once).
qint64 timeoutMilliseconds(double value, qint64 minimum)
{
    constexpr double longest = 2147483647.0;
    if (!(value >= double(minimum))) // also NaN
        return minimum;
    return qint64(std::llround(std::min(value, longest)));
}

// A typed size as the web page reads it: a number, optionally followed by
// "%", with blanks around. nullopt for any other text.
struct TypedSize
{
    double value = 0;
    bool percent = false;
};

std::optional<TypedSize> readSize(const QString& typed)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\s*(%?)\\s*$"));
    const QRegularExpressionMatch match = form.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    return TypedSize{match.captured(1).toDouble(), !match.captured(2).isEmpty()};
}

// Up to two decimals, without trailing zeros: "12.5", "50".
QString shortNumber(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString loopCount(const QString& loopText)
{
    // Two characters, not two UTF-16 units: never split a surrogate pair.
    qsizetype units = 0;
    for (int taken = 0; taken < 2 && units < loopText.size(); ++taken) {
        const bool pair = loopText.at(units).isHighSurrogate() && units + 1 < loopText.size() &&
                          loopText.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return trimBlanks(loopText.left(units));
}

int loopTimes(const QString& loopText)
{
    const double times = numericValue(loopCount(loopText));
    // loopCount gives at most two characters, so this is at most 99.
    return times >= 1 ? int(std::floor(std::min(times, 99.0))) : 0;
}

qint64 pauseMilliseconds(const QString& pause)
{
    const double value = numericValue(pauseOrDefault(pause));
    if (value == kPauseUntilClick || value == kPauseUntilPointer)
        return qint64(value);
    return timeoutMilliseconds(value, 0);
}

qint64 typingDelayMilliseconds(const QString& speed)
{
    return speed.isEmpty() ? 100 : timeoutMilliseconds(numericValue(speed), 1);
}

QString cssLength(const QString& typed)
{
    const std::optional<TypedSize> size = readSize(typed);
    if (size && size->percent) {
        const QString percent = shortNumber(std::min(size->value, 1000.0));
        return percent == u"0" ? QString() : percent + u'%';
    }
    const double value = numericValue(typed);
    const long pixels = std::lround(std::min(value, 100000.0));
    if (!(value > 0) || pixels <= 0)
        return {};
    return QStringLiteral("%1px").arg(pixels);
}

QString webSizeProblem(const QString& width, const QString& height)
{
    const auto problem = [](const QString& typed, const char* what) -> QString {
        if (typed.isEmpty() || readSize(typed))
            return {};
        //: %1 is "Width" or "Height", %2 the text typed for it.
        return QCoreApplication::translate("Values",
                                           "The Applet %1 \"%2\" is neither a number of pixels "
                                           "(such as 320) nor a percentage (such as 50%).")
            .arg(QCoreApplication::translate("Values", what), typed);
    };
    QString message = problem(width, QT_TRANSLATE_NOOP("Values", "Width"));
    if (message.isEmpty())
        message = problem(height, QT_TRANSLATE_NOOP("Values", "Height"));
    return message;
}

QString cssFontSize(const QString& typed)
{
    const double size = numericValue(typed);
    if (!(size > 0))
        return {};
    const QString text = shortNumber(std::min(size, 1000.0));
    return text == u"0" ? QString() : text + QStringLiteral("px");
}

QString colourValue(const QString& text)
{
    // Eleven characters, not UTF-16 units: never split a surrogate pair.
    qsizetype begin = text.size();
    for (int taken = 0; taken < 11 && begin > 0; ++taken) {
        const bool pair = begin >= 2 && text.at(begin - 1).isLowSurrogate() &&
                          text.at(begin - 2).isHighSurrogate();
        begin -= pair ? 2 : 1;
    }
    return trimBlanks(text.mid(begin));
}

QString cssColour(const QString& colourText)
{
    const QStringList parts = colourValue(colourText).split(u',');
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

} // namespace corvanta
