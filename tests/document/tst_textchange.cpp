// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The part of a setting's text that one undo step keeps: a run of edits
// taken into one change must undo to the text before the run and redo to
// the text after it, whatever the edits were, and keep only the part the
// run touched.

#include "document/textchange.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace corvanta;

class TestTextChange : public QObject
{
    Q_OBJECT

private slots:
    void runsOfEditsUndoAndRedo_data();
    void runsOfEditsUndoAndRedo();
    void typingKeepsOnlyTheLetters();
};

void TestTextChange::runsOfEditsUndoAndRedo_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("alphabet");
    // Few letters make the edits meet texts that repeat, where the common
    // beginning and end of two texts overlap.
    QTest::newRow("two letters") << 1u << "ab";
    QTest::newRow("two letters, other edits") << 2u << "ab";
    QTest::newRow("three letters") << 3u << "abc";
    QTest::newRow("many letters") << 4u << "abcdefghijklmnopqrstuvwxyz";
}

void TestTextChange::runsOfEditsUndoAndRedo()
{
    QFETCH(quint32, seed);
    QFETCH(QString, alphabet);
    QRandomGenerator random(seed);
    const auto letters = [&](int most) {
        QString text;
        for (int n = int(random.bounded(most + 1)); n > 0; --n)
            text += alphabet.at(int(random.bounded(int(alphabet.size()))));
        return text;
    };

    for (int run = 0; run < 2000; ++run) {
        const QString start = letters(12);
        QString text = start;
        TextChange change = TextChange::between(start, start);
        QVERIFY(change.isEmpty());
        QStringList seen{text};
        for (int edit = int(random.bounded(1, 8)); edit > 0; --edit) {
            // Typing, deleting and replacing, at the end of the last edit
            // half of the time, as typing goes on.
            qsizetype at = qsizetype(random.bounded(int(text.size()) + 1));
            if (random.bounded(2) && change.at + change.inserted.size() <= text.size())
                at = change.at + change.inserted.size();
            const qsizetype cut = std::min<qsizetype>(random.bounded(3), text.size() - at);
            QString next = text;
            next.replace(at, cut, letters(2));
            const TextChange step = TextChange::between(text, next);
            QCOMPARE(step.redone(text), next);
            QCOMPARE(step.undone(next), text);
            change.followBy(step, next);
            text = next;
            seen << text;

            const QString why = seen.join(QLatin1String(" > "));
            QVERIFY2(change.redone(start) == text, qPrintable(why));
            QVERIFY2(change.undone(text) == start, qPrintable(why));
            QVERIFY2(change.isEmpty() == (text == start), qPrintable(why));
            // What is kept lies within the texts.
            QVERIFY2(change.removed.size() <= start.size() && change.inserted.size() <= text.size(),
                     qPrintable(why));
        }
    }
}

void TestTextChange::typingKeepsOnlyTheLetters()
{
    // A long setting; letters typed into its middle, one taken back, and a
    // few letters just after them replaced: the change holds that stretch,
    // not the text.
    const QString start = QString(50000, u'x') + QString(50000, u'y');
    QString text = start;
    TextChange change = TextChange::between(text, text + QLatin1Char('-'));
    text += QLatin1Char('-');
    const auto edit = [&](qsizetype at, qsizetype cut, const QString& put) {
        QString next = text;
        next.replace(at, cut, put);
        change.followBy(TextChange::between(text, next), next);
        text = next;
    };
    edit(100000, 1, QString());
    QVERIFY(change.isEmpty());
    edit(25000, 0, QStringLiteral("a"));
    for (const char* letter : {"b", "c", "d"})
        edit(change.at + change.inserted.size(), 0, QLatin1String(letter));
    edit(25003, 1, QString());
    edit(25010, 4, QStringLiteral("WORD"));

    QCOMPARE(change.redone(start), text);
    QCOMPARE(change.undone(text), start);
    QCOMPARE(change.at, 25000);
    QVERIFY2(change.removed.size() + change.inserted.size() < 30,
             qPrintable(QString::number(change.removed.size() + change.inserted.size())));

    // Typed at the end of a long text, each letter alone.
    QString end = start;
    TextChange typed = TextChange::between(end, end);
    for (int i = 0; i < 1000; ++i) {
        const QString next = end + QLatin1Char('z');
        typed.followBy(TextChange::between(end, next), next);
        end = next;
    }
    QCOMPARE(typed.at, start.size());
    QVERIFY(typed.removed.isEmpty());
    QCOMPARE(typed.inserted, QString(1000, u'z'));
}

QTEST_APPLESS_MAIN(TestTextChange)
#include "tst_textchange.moc"
