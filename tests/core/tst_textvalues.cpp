// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "bigrecords.h"
#include "values/values.h"

#include <QtTest>
#include <clocale>
#include <cmath>
#include <limits>

using namespace corvanta;

namespace {

// Positive infinity, expected for rows whose value overflows a double, such as `1e999999999999` or
// ten thousand digits; `sameDouble` matches it with plain `==`, because infinities of the same
// sign compare equal.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Exact comparison: the reader rounds correctly, and 0 is never -0.
bool sameDouble(double actual, double expected)
{
    // Expected zero takes a stricter path: `==` alone would accept -0.0, so `std::signbit` also
    // requires a positive sign. That is how the `-0` and `-1e-99999` rows prove the sign is
    // dropped.
    if (expected == 0)
        return actual == 0 && !std::signbit(actual);
    // A NaN result never equals any expected value, so a reader that returns NaN fails every row
    // here.
    return actual == expected;
}

// Builds the long inputs for the long-text rows. For example, `repeated("0", 3)` gives "000",
// which after a leading "1" reads as 1000.
QString repeated(const char* piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

} // namespace

// QtTest runs each private slot as a test. A slot named `x_data` fills a table of named columns
// and rows, and `x` runs once per row, reading the row through `QFETCH`.
class TestTextValues : public QObject
{
    Q_OBJECT

private slots:
    void numericValue_data();
    void numericValue();
    void numericValueLongTexts_data();
    // Has no body of its own: it calls `numericValue()`, whose `QFETCH` reads the current row of
    // `numericValueLongTexts_data`. That works only while both tables keep the same column names
    // and types.
    void numericValueLongTexts();
    void numericValueIsLinear();
    void numericValueIgnoresLocale();
    void loopCount_data();
    void loopCount();
    void loopChoices();
    void trimBlanks_data();
    void trimBlanks();
};

// Rows give the value `numericValue` must return for each text. Leading blanks, tabs and line
// feeds are skipped, and they are also skipped between the pieces of a number. Reading stops at
// the first character that cannot continue the number. Text with no number at its start gives 0.
void TestTextValues::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // No number at the start.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("plus alone") << "+" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("minus point") << "-." << 0.0;
    QTest::newRow("point exponent") << ".e5" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("mixed signs") << "+-5" << 0.0;
    // A carriage return is not skipped like a blank, so it ends reading before any digit and the
    // value is 0.
    QTest::newRow("carriage return first") << "\r12" << 0.0;
    QTest::newRow("Infinity word") << "Infinity" << 0.0;
    QTest::newRow("inf word") << "inf" << 0.0;
    QTest::newRow("nan word") << "nan" << 0.0;
    // Only ASCII digits count; other Unicode digit characters, such as fullwidth or Arabic-Indic
    // ones, give 0.
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF13") << 0.0;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663") << 0.0;
    QTest::newRow("nul char") << QString(QChar(0)) + "5" << 0.0;

    // Plain numbers.
    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("zero") << "0" << 0.0;
    // `sameDouble` requires +0 here, so a negative sign on a zero result must be dropped: "-0" and
    // "-0.0e5" read as +0.
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("minus zero point zero") << "-0.0e5" << 0.0;
    QTest::newRow("leading zeros") << "000123" << 123.0;
    QTest::newRow("zero fraction") << "0.000" << 0.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("negative") << "-12.5" << -12.5;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("minus fraction only") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("one tenth") << "0.1" << 0.1;
    QTest::newRow("pause") << "250" << 250.0;
    QTest::newRow("special pause") << "-2" << -2.0;

    // Blanks, tabs and line feeds anywhere.
    QTest::newRow("sign blank digit") << "- 5" << -5.0;
    // Blanks between digits are removed rather than ending the number: " 3 4" reads as 34, and " 1
    // . 5 e 2 " as 1.5 × 10² = 150.
    QTest::newRow("blank digit blank digit") << " 3 4" << 34.0;
    QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
    QTest::newRow("blanks everywhere") << " 1 . 5 e 2 " << 150.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    // A non-breaking space is not a blank and ends the number after the 1.
    QTest::newRow("non-breaking space stops") << QStringLiteral("1\u00A02") << 1.0;

    // The rest is ignored.
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    // Reading stops at the second point, so "1.2.3" gives 1.2. In the same way the comma, the
    // underscore, the `x` of "0x1F" and a trailing sign each end the number.
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("comma") << "1,5" << 1.0;
    QTest::newRow("underscore") << "1_000" << 1.0;
    QTest::newRow("C hex prefix") << "0x1F" << 0.0;
    QTest::newRow("trailing sign") << "5-" << 5.0;

    // Exponents, with E or D.
    QTest::newRow("e") << "1e3" << 1000.0;
    QTest::newRow("E") << "1E3" << 1000.0;
    // D works as an exponent letter in either case, just like E.
    QTest::newRow("d") << "1d3" << 1000.0;
    QTest::newRow("D negative") << "1D-2" << 0.01;
    QTest::newRow("plus exponent") << "1e+2" << 100.0;
    QTest::newRow("fraction exponent") << "2.5E-3" << 0.0025;
    QTest::newRow("scaled down") << "123e-2" << 1.23;
    // An exponent letter, with or without a sign, that has no digits after it is ignored, and the
    // mantissa stands: "12e-" gives 12.
    QTest::newRow("letter without digits") << "12e" << 12.0;
    QTest::newRow("letter and plus") << "12e+" << 12.0;
    QTest::newRow("letter and minus") << "12e-" << 12.0;
    QTest::newRow("letter then letters") << "12ex" << 12.0;
    // The second `e` ends the exponent before any digit, so the exponent is dropped and "1ee3"
    // reads as 1.
    QTest::newRow("two letters") << "1ee3" << 1.0;
    // Exponent digits stop at a point: "1e2.5" is 1 × 10² = 100, and ".5" is not read.
    QTest::newRow("exponent point") << "1e2.5" << 100.0;

    // Range limits.
    QTest::newRow("huge exponent") << "1e999999999999" << kInf;
    QTest::newRow("huge exponent negative") << "-1e999999999999" << -kInf;
    QTest::newRow("tiny exponent") << "1e-99999" << 0.0;
    QTest::newRow("negative tiny") << "-1e-99999" << 0.0;
    // Zero with a huge exponent stays 0; it must not become NaN from multiplying 0 by an infinite
    // scale.
    QTest::newRow("zero huge exponent") << "0e999999999" << 0.0;
    QTest::newRow("exponent of 40 digits") << "1e9999999999999999999999999999999999999999" << kInf;
    QTest::newRow("largest double")
        << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("past largest") << "1.8e308" << kInf;
    QTest::newRow("smallest denormal") << "4.9e-324" << std::numeric_limits<double>::denorm_min();
    // Rounding goes to the nearest double. denorm_min is about 4.94e-324, so half of it is about
    // 2.47e-324; 3e-324 lies above that half and rounds up to denorm_min, while 2e-325 lies below
    // it and rounds to 0.
    QTest::newRow("rounds up to denormal") << "3e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("below denormal") << "2e-325" << 0.0;
    QTest::newRow("smallest normal")
        << "2.2250738585072014e-308" << std::numeric_limits<double>::min();

    // Hexadecimal and octal.
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex lower") << "&h1f" << 31.0;
    QTest::newRow("hex FFFF") << "&HFFFF" << 65535.0;
    QTest::newRow("hex with blanks") << "& H 1 F" << 31.0;
    // G is not a hex digit, so only the 1 is read.
    QTest::newRow("hex rest ignored") << "&H1G" << 1.0;
    QTest::newRow("hex no digits") << "&H" << 0.0;
    QTest::newRow("hex no digits then text") << "&Hxyz" << 0.0;
    // Thirteen hex digits give 2^53 − 1, the largest odd integer a double still holds exactly.
    QTest::newRow("hex 53 bits") << "&H1FFFFFFFFFFFFF" << 9007199254740991.0;
    // Sixteen F digits are 2^64 − 1. This reads as the unsigned magnitude, rounded to the nearest
    // double, 2^64; it does not wrap to a negative value.
    QTest::newRow("hex 64 bits") << "&HFFFFFFFFFFFFFFFF" << 18446744073709551616.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal lower") << "&o17" << 15.0;
    // 8 is not an octal digit, so "&O18" stops after the 1.
    QTest::newRow("octal stops at 8") << "&O18" << 1.0;
    QTest::newRow("octal no digits") << "&O" << 0.0;
    QTest::newRow("octal 30 bits") << "&O7777777777" << 1073741823.0;
    // Twenty octal sevens are 60 one-bits, 2^60 − 1, which rounds to 2^60 as a double.
    QTest::newRow("octal 60 bits rounds") << "&O77777777777777777777" << 1152921504606846976.0;
    QTest::newRow("octal leading zeros") << "&O0000017" << 15.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("ampersand other") << "&X1" << 0.0;
    // An ampersand is only a prefix when H or O follows it directly; anything else gives 0.
    QTest::newRow("ampersand digits") << "&17" << 0.0;
    // A sign before the ampersand gives 0: prefixed numbers take no sign.
    QTest::newRow("sign before hex") << "-&H1F" << 0.0;
}

void TestTextValues::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = corvanta::numericValue(text);
    // Printing with 17 significant digits shows the exact doubles, so a result one unit in the
    // last place away is visible in the failure message.
    QVERIFY2(sameDouble(actual, expected), qPrintable(QStringLiteral("got %1, expected %2")
                                                          .arg(actual, 0, 'g', 17)
                                                          .arg(expected, 0, 'g', 17)));
}

void TestTextValues::numericValueLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // 1 followed by 9999 zeros is 10^9999, far past the largest double, so the expected result is
    // infinity.
    QTest::newRow("10,000 digits") << "1" + repeated("0", 9999) << kInf;
    QTest::newRow("10,000 nines") << repeated("9", 10000) << kInf;
    QTest::newRow("10,000 digits negative") << "-" + repeated("7", 10000) << -kInf;
    // 10^9999 × 10^-9999 must give exactly 1. The digits and the exponent are combined before any
    // overflow to infinity.
    QTest::newRow("10,000 digits scaled back") << "1" + repeated("0", 9999) + "e-9999" << 1.0;
    QTest::newRow("10,000 thirds") << "0." + repeated("3", 10000) << 1.0 / 3.0;
    // A 1 placed 10001 places after the point is 10^-10001, which is below the smallest denormal,
    // so the result is 0.
    QTest::newRow("10,000 fraction zeros") << "0." + repeated("0", 10000) + "1" << 0.0;
    // 9999 zeros and then 25 after the point give 25 × 10^-10001 = 2.5 × 10^-10000; multiplied by
    // 10^10000 that is 2.5.
    QTest::newRow("10,000 fraction zeros scaled up")
        << "0." + repeated("0", 9999) + "25e10000" << 2.5;
    QTest::newRow("300 digits") << "1" + repeated("0", 300) << 1e300;
    QTest::newRow("10,000 zeros") << repeated("0", 10000) << 0.0;
    QTest::newRow("10,000 blanks then 5") << repeated(" ", 10000) + "5" << 5.0;
    QTest::newRow("exponent of 10,000 digits") << "1e" + repeated("9", 10000) << kInf;
    QTest::newRow("negative exponent of 10,000 digits") << "1e-" + repeated("9", 10000) << 0.0;
    QTest::newRow("hex 300 digits") << "&H" + repeated("F", 300) << kInf;
    // 1 followed by 255 hex zeros is 16^255 = 2^1020.
    QTest::newRow("hex 2^1020") << "&H1" + repeated("0", 255) << std::ldexp(1.0, 1020);
    // Leading zeros add nothing, however many there are, so only the A (10) counts.
    QTest::newRow("hex 10,000 leading zeros") << "&H" + repeated("0", 10000) + "A" << 10.0;
    // 8^341 = 2^1023, the largest power of two a double holds; twice that, in the next row, is
    // 2^1024 and overflows to infinity.
    QTest::newRow("octal 2^1023") << "&O1" + repeated("0", 341) << std::ldexp(1.0, 1023);
    QTest::newRow("octal 2^1024") << "&O2" + repeated("0", 341) << kInf;
    QTest::newRow("octal 10,000 digits") << "&O" + repeated("7", 10000) << kInf;
}

void TestTextValues::numericValueLongTexts()
{
    numericValue();
}

void TestTextValues::numericValueIsLinear()
{
    // A million characters of each shape: a reader that rescans the text
    // (quadratic) would take hours and fail by the test's time-out; a
    // linear one takes milliseconds (bench_bigrecords prints the figure).
    for (const QString& text : corvanta::test::longNumberTexts()) {
        // The texts come from `corvanta::test::longNumberTexts()`. The only check is that no NaN
        // comes out; the exact values are checked in the tables above.
        const double value = corvanta::numericValue(text);
        QVERIFY(!std::isnan(value));
    }
}

void TestTextValues::numericValueIgnoresLocale()
{
    // Qt applications call setlocale(); a locale with a decimal comma must
    // not change how "1.5" reads.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales) {
        // `setlocale` returns null when the system lacks that locale, and the next name is tried.
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    }
    // With no test locale present, the test is skipped rather than passed.
    if (!chosen)
        QSKIP("no locale with a decimal comma is installed");
    const double value = corvanta::numericValue(QStringLiteral("1.5e1"));
    const double comma = corvanta::numericValue(QStringLiteral("1,5"));
    // The C locale is restored before the checks, because a failing `QCOMPARE` returns from the
    // function and would leave the comma locale set for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(value, 15.0);
    // Even under a comma locale, a comma ends the number, so "1,5" reads as 1.
    QCOMPARE(comma, 1.0);
}

// Rows show that `loopCount` keeps the first two characters and then trims blanks at both ends.
// For example, "10 times" gives "10", "125" gives "12", and " 5 times" gives " 5" and then "5".
void TestTextValues::loopCount_data()
{
    QTest::addColumn<QString>("loopText");
    QTest::addColumn<QString>("expected");

    QTest::newRow("infinite") << "0 - Infinite"
                              << "0";
    QTest::newRow("1 time") << "1 time"
                            << "1";
    QTest::newRow("3 times") << "3 times"
                             << "3";
    QTest::newRow("10 times") << "10 times"
                              << "10";
    QTest::newRow("typed 125") << "125"
                               << "12";
    QTest::newRow("one digit") << "5"
                               << "5";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("leading blank") << " 5 times"
                                   << "5";
    // The first two characters are both blanks, so trimming leaves an empty string and the 7 is
    // never reached.
    QTest::newRow("two blanks") << "  7"
                                << "";
    QTest::newRow("letters") << "abc"
                             << "ab";
    // Only the blank character is trimmed, so a tab stays in the result.
    QTest::newRow("tab is not a blank") << "\t5"
                                        << "\t5";
    // The count is in code points, not UTF-16 units: the emoji takes two units in a QString, yet
    // it counts as one of the two characters kept.
    QTest::newRow("emoji counts as one character")
        << QStringLiteral("\U0001F600x!") << QStringLiteral("\U0001F600x");
    QTest::newRow("emoji second") << QStringLiteral("x\U0001F600!")
                                  << QStringLiteral("x\U0001F600");
}

void TestTextValues::loopCount()
{
    QFETCH(QString, loopText);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::loopCount(loopText), expected);
}

void TestTextValues::loopChoices()
{
    // The eleven choices, in menu order, from "0 - Infinite" up to "10 times".
    const QStringList expected{"0 - Infinite", "1 time",  "2 times", "3 times",
                               "4 times",      "5 times", "6 times", "7 times",
                               "8 times",      "9 times", "10 times"};
    QCOMPARE(corvanta::loopChoices(), expected);
    // The default loop text must be the first choice.
    QCOMPARE(corvanta::kDefaultLoopText, expected.first());
    // Every choice gives the count it names.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(corvanta::loopCount(expected.at(i)), QString::number(i));
}

// Rows show that `trimBlanks` removes only blank characters, and only at the two ends. Inner
// blanks, tabs and line feeds stay.
void TestTextValues::trimBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("both ends") << "  a b  "
                               << "a b";
    QTest::newRow("tabs kept") << "\ta\t"
                               << "\ta\t";
    QTest::newRow("line feed kept") << " a\n "
                                    << "a\n";
}

void TestTextValues::trimBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::trimBlanks(text), expected);
}

// `QTEST_APPLESS_MAIN` builds no QApplication, so no Qt code calls `setlocale` here; the locale
// test sets the locale itself.
QTEST_APPLESS_MAIN(TestTextValues)
#include "tst_textvalues.moc"
