// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "values/values.h"

#include "values/textvalues.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace corvanta {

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
