// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/transitions.h"

#include <QtTest>

using namespace corvanta;

// Registers `DirectionBoxAction` with Qt's metatype system, which `QTest::addColumn` and `QFETCH`
// need in order to store it in a data table.
Q_DECLARE_METATYPE(corvanta::DirectionBoxAction)

class TestTransitions : public QObject
{
    Q_OBJECT

private slots:
    // The expected list has "random" first and the remaining kinds in alphabetical order.
    void kindsInOrder();
    void directionLabels();
    void kindSetup_data();
    void kindSetup();
    void kindSetupOfOtherTexts_data();
    void kindSetupOfOtherTexts();
    void formatTransitionCode_data();
    void formatTransitionCode();
    void parseTransitionCode_data();
    void parseTransitionCode();
    void parseEmptyGivesNothing();
    void formatThenParseRoundTrips();
};

void TestTransitions::kindsInOrder()
{
    const QStringList expected{"random",  "expand",  "overwrite", "scroll", "shrink",
                               "shutter", "slidein", "slideout",  "squish"};
    QCOMPARE(transitionKinds(), expected);
}

// Each label starts with its one-character code, 1 to 8 or r, followed by a hyphen. `kindSetup`
// compares that first character with the codes column.
void TestTransitions::directionLabels()
{
    const QStringList expected{"1-Northwest corner", "2-North edge",       "3-Northeast corner",
                               "4-East edge",        "5-Southeast corner", "6-South edge",
                               "7-Southwest corner", "8-West edge",        "r-Random location"};
    QCOMPARE(corvanta::directionLabels(), expected);
}

// For each kind, the rows give the caption, the codes of the offered direction labels, the action
// for the direction box, and the description text.
void TestTransitions::kindSetup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("codes"); // first characters of the offered labels
    QTest::addColumn<DirectionBoxAction>("action");
    QTest::addColumn<QString>("description");

    using A = DirectionBoxAction;
    QTest::newRow("slidein") << "slidein"
                             << "Slide In from:"
                             << "12345678r" << A::Refill
                             << "Causes the new image to slide in slowly from a particular "
                                "direction and cover the existing image.";
    QTest::newRow("slideout") << "slideout"
                              << "Slide Out to:"
                              << "12345678r" << A::Refill
                              << "Causes the existing image to slide out slowly in a particular "
                                 "direction uncovering the new image.";
    // Scroll offers only the four edges (2, 4, 6, 8) and r, not the corners.
    QTest::newRow("scroll") << "scroll"
                            << "Scroll In from:"
                            << "2468r" << A::Refill
                            << "Causes the new image to slide in slowly from a particular "
                               "direction pushing the existing picture out of the frame.";
    QTest::newRow("expand") << "expand"
                            << "Expand from:"
                            << "12345678r" << A::Refill
                            << "Causes the new image to start at a point and slowly 'grow' so "
                               "that it covers the old frame.";
    QTest::newRow("shrink") << "shrink"
                            << "Shrink down to:"
                            << "12345678r" << A::Refill
                            << "Causes the existing image to collapse to a point, revealing the "
                               "new image.";
    // Squish offers only the north and south edges, and no random location.
    QTest::newRow("squish") << "squish"
                            << "Squish to:"
                            << "26" << A::Refill
                            << "Causes the new image to 'squish' out the old image.";
    // Shutter, random and overwrite offer no labels. Overwrite differs from the other two only in
    // its action, `Disable` instead of `EmptyAndDisable`.
    QTest::newRow("shutter") << "shutter"
                             << "Direction:"
                             << "" << A::EmptyAndDisable
                             << "Causes the border of the image frame to close over the old "
                                "image completely then open up, revealing the next image.";
    QTest::newRow("random") << "random"
                            << "Direction:"
                            << "" << A::EmptyAndDisable
                            << "This causes the applet to randomly pick a transition.";
    QTest::newRow("overwrite") << "overwrite"
                               << "Direction:"
                               << "" << A::Disable
                               << "This is the default transition which simply writes the new "
                                  "image right overtop the old image.";
}

void TestTransitions::kindSetup()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, codes);
    QFETCH(DirectionBoxAction, action);
    QFETCH(QString, description);

    const KindSetup setup = corvanta::kindSetup(kind);
    QCOMPARE(setup.caption, caption);
    QCOMPARE(setup.description, description);
    QCOMPARE(setup.action, action);
    QStringList labels;
    // Builds the expected labels by taking the codes in their given order and finding each code's
    // label. `setup.directionLabels` must match both the selection and the order.
    for (QChar code : codes) {
        for (const QString& label : corvanta::directionLabels()) {
            if (label.at(0) == code)
                labels << label;
        }
    }
    QCOMPARE(setup.directionLabels, labels);
}

// Kind matching is exact and case-sensitive. Capitals, a trailing blank or a full code such as
// "slidein(3)" count as unknown kinds.
void TestTransitions::kindSetupOfOtherTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << "";
    QTest::newRow("capital Random") << "Random";
    QTest::newRow("capital SlideIn") << "SlideIn";
    QTest::newRow("trailing blank") << "slidein ";
    QTest::newRow("a code") << "slidein(3)";
}

void TestTransitions::kindSetupOfOtherTexts()
{
    QFETCH(QString, kind);
    const KindSetup setup = corvanta::kindSetup(kind);
    QCOMPARE(setup.caption, QString());
    QCOMPARE(setup.description, QString());
    QCOMPARE(setup.directionLabels, QStringList());
    // An unknown kind gives an empty setup whose action is `Untouched`.
    QCOMPARE(setup.action, DirectionBoxAction::Untouched);
}

// Rows show the rule. A direction that is a whole label or a single code character (1 to 8 or r)
// gives kind(code). Any other direction, empty included, gives kind(r), except that exactly
// "overwrite" and "shutter" then stay bare and an empty kind gives "".
void TestTransitions::formatTransitionCode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("expected");

    QTest::newRow("label") << "slidein"
                           << "3-Northeast corner"
                           << "slidein(3)";
    QTest::newRow("code character") << "slidein"
                                    << "3"
                                    << "slidein(3)";
    QTest::newRow("squish no direction") << "squish"
                                         << ""
                                         << "squish(r)";
    QTest::newRow("random no direction") << "random"
                                         << ""
                                         << "random(r)";
    QTest::newRow("random location label") << "scroll"
                                           << "r-Random location"
                                           << "scroll(r)";
    QTest::newRow("overwrite alone") << "overwrite"
                                     << ""
                                     << "overwrite";
    QTest::newRow("shutter alone") << "shutter"
                                   << ""
                                   << "shutter";
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
    // A valid direction is kept even for overwrite, which offers no directions.
    QTest::newRow("direction left in box") << "overwrite"
                                           << "4-East edge"
                                           << "overwrite(4)";
    // A valid code is written even when the kind is empty, giving "(5)".
    QTest::newRow("direction without kind") << ""
                                            << "5"
                                            << "(5)";
    QTest::newRow("shutter with code r") << "shutter"
                                         << "r"
                                         << "shutter(r)";
    QTest::newRow("not a label") << "expand"
                                 << "North"
                                 << "expand(r)";
    QTest::newRow("not a label on overwrite") << "overwrite"
                                              << "North"
                                              << "overwrite";
    QTest::newRow("code 9") << "expand"
                            << "9"
                            << "expand(r)";
    QTest::newRow("code 0") << "expand"
                            << "0"
                            << "expand(r)";
    QTest::newRow("capital R") << "expand"
                               << "R"
                               << "expand(r)";
    // Matching a label is exact: a trailing blank, a different case or a two-character code each
    // count as no direction and give r.
    QTest::newRow("label with blank") << "expand"
                                      << "2-North edge "
                                      << "expand(r)";
    QTest::newRow("label other case") << "expand"
                                      << "2-north edge"
                                      << "expand(r)";
    QTest::newRow("two characters") << "expand"
                                    << "22"
                                    << "expand(r)";
    QTest::newRow("unknown kind kept") << "Zoom"
                                       << ""
                                       << "Zoom(r)";
    QTest::newRow("unknown kind with label") << "Zoom"
                                             << "8-West edge"
                                             << "Zoom(8)";
    // The bare-kind exception is case-sensitive, so "Overwrite" gets "(r)" like any unknown kind.
    QTest::newRow("capital Overwrite gets r") << "Overwrite"
                                              << ""
                                              << "Overwrite(r)";
    QTest::newRow("blank kind gets r") << " "
                                       << ""
                                       << " (r)";
}

void TestTransitions::formatTransitionCode()
{
    QFETCH(QString, kind);
    QFETCH(QString, direction);
    QFETCH(QString, expected);
    QCOMPARE(corvanta::formatTransitionCode(kind, direction), expected);
}

// Rows show the rule. If the code has at least three characters and ends in ')', the kind is
// everything before the last three characters and the direction is the second-to-last character.
// Otherwise the whole code is the kind and there is no direction. For example, "abcd)" gives kind
// "ab" and direction 'd'.
void TestTransitions::parseTransitionCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("direction"); // "" for none

    QTest::newRow("slideout(7)") << "slideout(7)"
                                 << "slideout"
                                 << "7";
    QTest::newRow("overwrite") << "overwrite"
                               << "overwrite"
                               << "";
    QTest::newRow("random(r)") << "random(r)"
                               << "random"
                               << "r";
    QTest::newRow("direction only") << "(5)"
                                    << ""
                                    << "5";
    QTest::newRow("Random") << "Random"
                            << "Random"
                            << "";
    QTest::newRow("any three before )") << "abcd)"
                                        << "ab"
                                        << "d";
    // The character three from the end is not checked to be '(': "xyz)" splits into "x" and 'z'.
    QTest::newRow("no open parenthesis") << "xyz)"
                                         << "x"
                                         << "z";
    // The trailing blank means the code does not end in ')', so nothing is split off.
    QTest::newRow("parenthesis not last") << "slidein(3) "
                                          << "slidein(3) "
                                          << "";
    // Shorter than three characters: the whole code is the kind.
    QTest::newRow("close alone") << ")"
                                 << ")"
                                 << "";
    QTest::newRow("two characters") << "a)"
                                    << "a)"
                                    << "";
    QTest::newRow("empty parentheses") << "()"
                                       << "()"
                                       << "";
}

void TestTransitions::parseTransitionCode()
{
    QFETCH(QString, code);
    QFETCH(QString, kind);
    QFETCH(QString, direction);

    const auto parsed = corvanta::parseTransitionCode(code);
    QVERIFY(parsed.has_value());
    QCOMPARE(parsed->kind, kind);
    if (direction.isEmpty()) {
        QVERIFY(!parsed->direction.has_value());
    } else {
        QVERIFY(parsed->direction.has_value());
        // The direction is a single QChar, so it is compared with the first character of the
        // table's string.
        QCOMPARE(*parsed->direction, direction.at(0));
    }
}

void TestTransitions::parseEmptyGivesNothing()
{
    // A null string and an empty string both give no result at all. Any non-empty code gives a
    // value.
    QVERIFY(!corvanta::parseTransitionCode(QString()).has_value());
    QVERIFY(!corvanta::parseTransitionCode(QStringLiteral("")).has_value());
}

void TestTransitions::formatThenParseRoundTrips()
{
    // What the dialog composes from any kind and any offered label, it splits
    // back into the same kind and code.
    for (const QString& kind : transitionKinds()) {
        // Only kinds that offer labels enter the inner loop. Shutter, random and overwrite offer
        // none, so for them nothing is checked.
        for (const QString& label : corvanta::kindSetup(kind).directionLabels) {
            const QString code = corvanta::formatTransitionCode(kind, label);
            const auto parsed = corvanta::parseTransitionCode(code);
            QVERIFY(parsed.has_value());
            QCOMPARE(parsed->kind, kind);
            QVERIFY(parsed->direction.has_value());
            // The parsed direction must be the label's own code, its first character.
            QCOMPARE(*parsed->direction, label.at(0));
        }
    }
}

// No QApplication is built; these tests call only the functions from the transitions model.
QTEST_APPLESS_MAIN(TestTransitions)
#include "tst_transitions.moc"
