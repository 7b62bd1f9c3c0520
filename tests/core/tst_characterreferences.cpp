// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Character references in a PARAM value, read the way a browser reads an
// attribute value: what the applet gets, and what the HTML5 fragments start
// from. Chromium's own reading of the same values is checked in
// tst_appletparse.

#include "model/characterreferences.h"

#include <QtTest>

using namespace corvanta;

// Data-driven test: read_data fills one row per case with the text as written in the attribute and
// the text a reader must get, and read runs readCharacterReferences on each row.
class TestCharacterReferences : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void TestCharacterReferences::read_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");

    QTest::newRow("no reference") << "a.cgi?x=1 & y"
                                  << "a.cgi?x=1 & y";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ampersand in a query") << "page.php?a=1&amp;b=2"
                                          << "page.php?a=1&b=2";
    QTest::newRow("named") << "&copy; &lt;b&gt; &quot;x&quot; &apos;"
                           << QString::fromUtf8("\xc2\xa9 <b> \"x\" '");
    QTest::newRow("long name") << "&CounterClockwiseContourIntegral;"
                               << QString::fromUtf8("\xe2\x88\xb3");
    QTest::newRow("two characters")
        << "&NotEqualTilde;" << QString::fromUtf8("\xe2\x89\x82\xcc\xb8");
    QTest::newRow("astral") << "&Afr;" << QString::fromUtf8("\xf0\x9d\x94\x84");
    // Names match only in their exact case: "&Amp;" stays as typed, while "&AMP;" and "&COPY;" are
    // read because those spellings are names of their own.
    QTest::newRow("names are case-sensitive")
        << "&Amp; &AMP; &COPY;" << QString::fromUtf8("&Amp; & \xc2\xa9");
    QTest::newRow("unknown name") << "&foo; &;"
                                  << "&foo; &;";
    // A few older names are read even without their semicolon, as "&copy" and "&eacute" show here.
    QTest::newRow("old name without semicolon")
        << "&copy 2024 &eacute" << QString::fromUtf8("\xc2\xa9 2024 \xc3\xa9");
    // Inside an attribute value, a name without a semicolon that is followed by "=" or by a letter
    // or digit stays as typed, so query strings like "&copy=2" and "&amp=3" come through
    // unchanged.
    QTest::newRow("old name before = or a letter or digit") << "?a=1&copy=2&amp=3&copyright&not1"
                                                            << "?a=1&copy=2&amp=3&copyright&not1";
    QTest::newRow("old name before other characters") << "&amp-&lt.&gt/"
                                                      << "&-<.>/";
    // The longest matching name wins: "&notin;" is read whole, "&notit;" matches no full name and
    // stays, and in "&not;it" only "&not;" is read.
    QTest::newRow("longest name") << "&notin; &notit; &not;it"
                                  << QString::fromUtf8("\xe2\x88\x89 &notit; \xc2\xacit");
    QTest::newRow("semicolon name needs its semicolon") << "&hellip x"
                                                        << "&hellip x";
    QTest::newRow("decimal") << "&#65;&#066&#0000067;"
                             << "ABC";
    QTest::newRow("hexadecimal") << "&#x41;&#X42&#x0043;&#xa9;" << QString::fromUtf8("ABC\xc2\xa9");
    QTest::newRow("no digits") << "&#; &#x; &#xg; &# &#a"
                               << "&#; &#x; &#xg; &# &#a";
    // Zero, surrogates and numbers above 0x10FFFF all become U+FFFD.
    QTest::newRow("zero") << "&#0;" << QString(QChar(0xFFFD));
    QTest::newRow("surrogate") << "&#xD800;" << QString(QChar(0xFFFD));
    // The twenty-digit decimal must also give one U+FFFD, not some value wrapped around from the
    // overflow.
    QTest::newRow("beyond Unicode")
        << "&#x110000;&#99999999999999999999;" << QString(2, QChar(0xFFFD));
    QTest::newRow("largest") << "&#x10FFFF;" << QString::fromUcs4(U"\U0010FFFF");
    // Numbers 128 to 159 are mapped through the Windows-1252 table, except its undefined slots,
    // which are kept as the control characters themselves.
    QTest::newRow("Windows-1252 range")
        << "&#128;&#x92;&#159;" << QString::fromUtf8("\xe2\x82\xac\xe2\x80\x99\xc5\xb8");
    QTest::newRow("Windows-1252 gaps stay") << "&#129;&#x9D;" << QString(QChar(0x81)) + QChar(0x9D);
    QTest::newRow("line breaks stay") << "a\r\nb&#10;"
                                      << "a\r\nb\n";
    // Reading is a single pass: the "&" that comes out of "&amp;" is not read again, so
    // "&amp;amp;" gives "&amp;".
    QTest::newRow("read once") << "&amp;amp; &amp;#65;"
                               << "&amp; &#65;";
}

void TestCharacterReferences::read()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    QCOMPARE(readCharacterReferences(written), read);
}

QTEST_APPLESS_MAIN(TestCharacterReferences)
#include "tst_characterreferences.moc"
