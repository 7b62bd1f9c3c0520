// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// What typed values mean: numbers, pauses, loop counts, speeds, sizes and
// colours; and the texts the program starts with and ends its lines with.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace corvanta {

// The number a text starts with, read the way the input checks read it:
// blanks, tabs and line feeds anywhere are ignored; then an optional sign,
// digits, a decimal point and an exponent (E or D), or a hexadecimal (&H) or
// octal (&O) number, are taken as far as they form a number and the rest is
// ignored. A text that does not start with a number gives 0. Never fails:
// a number too large for a double gives +/-infinity, one too small gives 0,
// and the result is never NaN.
double numericValue(QStringView text);
double numericValue(const QString& text);

// The text without the blanks (spaces; not tabs or line ends) at either end,
// the trimming used for loop counts and colour values.
QString trimBlanks(const QString& text);

// "0 - Infinite", "1 time", "2 times" ... "10 times".
const QStringList& loopChoices();

// The text both loop boxes start with.
inline const QString kDefaultLoopText = QStringLiteral("0 - Infinite");

// Every line the program writes (snippets, record file) ends with CR LF.
inline const QString kLineEnd = QStringLiteral("\r\n");

// What each typed value means, for both outputs: the applet snippets carry
// the text the applet reads, the HTML5 fragments the number, length or
// colour it stands for. Every reader of a typed pause, loop count, typing
// delay, size, font size or colour is here, so that the two outputs read a
// value the same way.

// The pauses that the animation applet treats specially: wait for a click
// on the animation, or for the mouse pointer to move over it. A pause below
// kLowestPause draws a warning when typed (it is kept all the same).
constexpr int kPauseUntilClick = -1;
constexpr int kPauseUntilPointer = -2;
constexpr int kLowestPause = kPauseUntilPointer;

// The pause an empty pause stands for, 100 milliseconds: the applet snippet
// and the record file write it, the players wait it, and the image
// properties put it in an empty pause box. And the word written for an
// empty sound, transition or URL (also what a loaded file shows in their
// place). Arrays, so that their lengths are known where they are copied.
// (Not inline: with UndefinedBehaviorSanitizer, g++ takes the address of an
// inline array for a run-time value and cannot make the views constant.)
constexpr char16_t kDefaultPauseText[] = u"100";
constexpr char16_t kNullText[] = u"null";
constexpr QStringView kDefaultPause = kDefaultPauseText;
constexpr QStringView kNull = kNullText;
// kDefaultPause as a number: the pause the HTML5 player waits when a row's
// look names none.
constexpr qint64 kDefaultPauseMilliseconds = 100;

// The pause a typed pause stands for: the text itself, or kDefaultPause
// when it is "". The view is into `pause` or into kDefaultPause.
constexpr QStringView pauseOrDefault(QStringView pause)
{
    return pause.isEmpty() ? kDefaultPause : pause;
}

// The loop count: the text the applets read from a "Loop the animation:"
// text, its first two characters with blanks trimmed at both ends
// ("10 times" -> "10", "0 - Infinite" -> "0", a typed "125" -> "12").
QString loopCount(const QString& loopText);

// The same count as the HTML5 players read it: how many times to play, the
// loop count read as a number. 0 (also for "", negative or unreadable
// texts) means forever; at most 99.
int loopTimes(const QString& loopText);

// A pause as the animation applet reads it, in milliseconds: "" is 100,
// kPauseUntilClick and kPauseUntilPointer are the waits, any other number
// below 0 is no pause; at most 2^31 - 1 (browsers run longer timeouts at
// once).
qint64 pauseMilliseconds(const QString& pause);

// The typing delay between two characters, in milliseconds: "" is 100, and
// at least 1 and at most 2^31 - 1.
qint64 typingDelayMilliseconds(const QString& speed);

// A CSS length from a typed size: a percentage stays one ("50%" ->
// "50%"), a number is whole pixels ("320" -> "320px", "200.4" -> "200px").
// Any other text counts as the number it starts with, in pixels. "" when the
// size is not above 0. At most 100000 pixels or 1000 percent.
QString cssLength(const QString& typed);

// The message for a width or height that is neither a number nor a
// percentage (blanks around it allowed), naming the first such box; "" when
// both are fine. An empty size is fine here: whether one is required is
// checked elsewhere.
QString webSizeProblem(const QString& width, const QString& height);

// A font size as CSS pixels: the number the text starts with, up to two
// decimals ("10.5" -> "10.5px", "12" -> "12px"); "" when it is not above 0.
// At most 1000 pixels.
QString cssFontSize(const QString& typed);

// The colour value of a colour text as the typewriter applet reads it: its
// last 11 characters (the whole text when shorter), trimmed.
QString colourValue(const QString& text);

// "rgb(r,g,b)" for a colour text whose colour value is three whole numbers
// from 0 to 255 separated by commas (blanks allowed around them); "" for
// anything else.
QString cssColour(const QString& colourText);

} // namespace corvanta
