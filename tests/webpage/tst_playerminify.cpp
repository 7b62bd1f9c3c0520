// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The build step that strips the players: what it takes out, and the
// strings, regular expressions, template literals and line breaks it must
// leave alone.

#include "webpage/player/minify.h"

#include <QTest>

class TestPlayerMinify : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void style_data();
    void style();
    void unreadableSources_data();
    void unreadableSources();
};

// Each row pairs a script source with the exact output expected from it, trailing newline
// included.
void TestPlayerMinify::script_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("comments and indentation")
        << QByteArray("// lead\n(function () {\n  /* block */\n  var a = 1; // trailing\n\n"
                      "  /* one\n     two */\n  f(a);\n})();\n")
        << QByteArray("(function(){var a=1;f(a);})();\n");
    // Comment markers inside quoted strings stay, even after an escaped quote as in the third
    // string.
    QTest::newRow("comment markers in strings")
        << QByteArray("var u = \"http://x/*y*/\", v = '// no', w = \"a\\\"//b\";\n")
        << QByteArray("var u=\"http://x/*y*/\",v='// no',w=\"a\\\"//b\";\n");
    QTest::newRow("blanks in strings stay")
        << QByteArray("s = \"a  b\" + ' c ';\n") << QByteArray("s=\"a  b\"+' c ';\n");
    QTest::newRow("regular expressions")
        << QByteArray("x = s.replace(/\\/\\/\"'[/*]/g, \"\"); // c\n"
                      "if (/^a b$/.test(t)) y = a / b / c;\n")
        << QByteArray("x=s.replace(/\\/\\/\"'[/*]/g,\"\");if(/^a b$/.test(t))y=a / b / c;\n");
    // After return a slash opens a regex, so its quote opens no string and the quote in the
    // trailing comment is dropped with it.
    QTest::newRow("regular expression after return")
        << QByteArray("function f() {\n  return /'/.test(s); // '\n}\n")
        << QByteArray("function f(){return /'/.test(s);}\n");
    // Template text keeps its line breaks, blanks and comment markers, while blanks inside the ${
    // } expression are removed.
    QTest::newRow("template literal keeps its lines")
        << QByteArray("var t = `a // b\n    /* c */ ${ {k: 1}.k } d\n  `;\n  e();\n")
        << QByteArray("var t=`a // b\n    /* c */ ${{k:1}.k} d\n  `;e();\n");
    // A line break that automatic semicolon insertion reads stays.
    QTest::newRow("line breaks after values")
        << QByteArray("a = {}\nb = c\n(d)\ne = f\n++g\nh = i\n[0]\n")
        << QByteArray("a={}\nb=c\n(d)\ne=f\n++g\nh=i\n[0]\n");
    // The break after return stays: ASI ends the statement there, so joining the lines would
    // return x instead.
    QTest::newRow("return and break") << QByteArray("function f() {\n  return\n  x;\n}\n")
                                      << QByteArray("function f(){return\nx;}\n");
    // A comment that spans a line break turns into one line break, which keeps the ASI boundary
    // between the two statements.
    QTest::newRow("a comment ending a line is a line break")
        << QByteArray("a = b /* x\n */ c = d\n") << QByteArray("a=b\nc=d\n");
    QTest::newRow("a comment inside a line is a blank")
        << QByteArray("var/* x */a = typeof/**/b;\n") << QByteArray("var a=typeof b;\n");
    // Each kept blank separates tokens that would merge: + +, - -, + ++, 1 . (which would read as
    // a decimal point), < ! and -- >.
    QTest::newRow("tokens that must stay apart")
        << QByteArray("a = b + +c - -d + ++e; f = 1 .toString(); g = h < !i; j = k-- > l;\n")
        << QByteArray("a=b+ +c- -d+ ++e;f=1 .toString();g=h< !i;j=k-- >l;\n");
}

// A clean run leaves the error string empty and returns exactly the expected bytes.
void TestPlayerMinify::script()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);
    std::string error;
    const std::string result = corvanta::minify::script(source.toStdString(), error);
    QCOMPARE(QString::fromStdString(error), QString());
    QCOMPARE(QByteArray::fromStdString(result), expected);
}

void TestPlayerMinify::style_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");

    // The style rows keep the blank after a colon and between descendant selectors, and keep
    // comment markers inside strings.
    QTest::newRow("comments and indentation")
        << QByteArray("/* head */\n.a {\n  color: red; /* note */\n}\n\n.b .c, d::before {\n"
                      "  content: \"/* kept */ ; \";\n  margin: 0 0 1px;\n}\n")
        << QByteArray(
               ".a{color: red;}.b .c,d::before{content: \"/* kept */ ; \";margin: 0 0 1px;}\n");
    // The blank before :hover stays because it marks a descendant, not a pseudo-class on a.
    QTest::newRow("descendant and pseudo-class")
        << QByteArray("a :hover { x: y }\n") << QByteArray("a :hover{x: y}\n");
}

void TestPlayerMinify::style()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);
    std::string error;
    const std::string result = corvanta::minify::style(source.toStdString(), error);
    QCOMPARE(QString::fromStdString(error), QString());
    QCOMPARE(QByteArray::fromStdString(result), expected);
}

// A source the step cannot read to the end stops the build instead of
// shipping a broken player.
void TestPlayerMinify::unreadableSources_data()
{
    QTest::addColumn<bool>("isScript");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("error");

    QTest::newRow("string") << true << QByteArray("a;\nb = \"x\n") << "unclosed string at line 2";
    QTest::newRow("comment") << true << QByteArray("a; /* x\n") << "unclosed comment at line 1";
    QTest::newRow("template") << true << QByteArray("a = `x ${b\n")
                              << "unclosed template literal at line 2";
    // After {} a slash is read as the start of a regex, so this division is reported as an
    // unclosed regex.
    QTest::newRow("division read as regex")
        << true << QByteArray("x = (a) + {} / b;\n") << "unclosed regular expression at line 1";
    QTest::newRow("style string") << false << QByteArray("a{content:\"x}\n")
                                  << "unclosed string at line 1";
}

// On failure the result must be empty and the message must match word for word.
void TestPlayerMinify::unreadableSources()
{
    QFETCH(bool, isScript);
    QFETCH(QByteArray, source);
    QFETCH(QString, error);
    std::string said;
    const std::string result = isScript ? corvanta::minify::script(source.toStdString(), said)
                                        : corvanta::minify::style(source.toStdString(), said);
    QCOMPARE(QString::fromStdString(said), error);
    QVERIFY(result.empty());
}

QTEST_GUILESS_MAIN(TestPlayerMinify)
#include "tst_playerminify.moc"
