// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The typewriter document: what its setters keep and when it says that it
// changed, which is what the live preview follows.

#include "document/typewriterdocument.h"

#include <QSignalSpy>
#include <QTest>

using corvanta::TypewriterDocument;
using corvanta::TypewriterSettings;

namespace {

using Setter = void (TypewriterDocument::*)(const QString&);
using Field = QString TypewriterSettings::*;

} // namespace

Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Field)

class TstTypewriterDocument : public QObject
{
    Q_OBJECT

private slots:
    void setterChangesItsFieldOnly_data();
    void setterChangesItsFieldOnly();
    void settingsTakenAtOnce();
};

void TstTypewriterDocument::setterChangesItsFieldOnly_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<Field>("field");
    QTest::newRow("text") << &TypewriterDocument::setText << &TypewriterSettings::text;
    QTest::newRow("font name") << &TypewriterDocument::setFontName << &TypewriterSettings::fontName;
    QTest::newRow("font size") << &TypewriterDocument::setFontSize << &TypewriterSettings::fontSize;
    QTest::newRow("text colour") << &TypewriterDocument::setTextColour
                                 << &TypewriterSettings::textColour;
    QTest::newRow("background image")
        << &TypewriterDocument::setBackgroundImage << &TypewriterSettings::backgroundImage;
    QTest::newRow("background colour")
        << &TypewriterDocument::setBackgroundColour << &TypewriterSettings::backgroundColour;
    QTest::newRow("loop") << &TypewriterDocument::setLoop << &TypewriterSettings::loop;
    QTest::newRow("width") << &TypewriterDocument::setWidth << &TypewriterSettings::width;
    QTest::newRow("height") << &TypewriterDocument::setHeight << &TypewriterSettings::height;
    QTest::newRow("speed") << &TypewriterDocument::setSpeed << &TypewriterSettings::speed;
}

// Each setter writes its own field and no other, says so once, and says
// nothing when the field already holds the value (the empty text included,
// whether null or not).
void TstTypewriterDocument::setterChangesItsFieldOnly()
{
    QFETCH(Setter, setter);
    QFETCH(Field, field);

    TypewriterDocument document;
    QSignalSpy changed(&document, &TypewriterDocument::changed);
    const QString value = QStringLiteral("25");
    TypewriterSettings expected;
    expected.*field = value;

    (document.*setter)(value);
    QCOMPARE(document.settings(), expected);
    QCOMPARE(changed.count(), 1);
    (document.*setter)(value);
    QCOMPARE(changed.count(), 1);

    (document.*setter)(QString());
    QCOMPARE(document.settings().*field, QString());
    QCOMPARE(changed.count(), 2);
    (document.*setter)(QLatin1String(""));
    QCOMPARE(changed.count(), 2);
}

void TstTypewriterDocument::settingsTakenAtOnce()
{
    TypewriterSettings kept;
    kept.text = QStringLiteral("Hello");
    kept.width = QStringLiteral("200");
    kept.loop = QString();

    TypewriterDocument document;
    QSignalSpy changed(&document, &TypewriterDocument::changed);
    document.setSettings(kept);
    QCOMPARE(document.settings(), kept);
    QCOMPARE(changed.count(), 1);
    document.setSettings(kept);
    QCOMPARE(changed.count(), 1);

    // A document made from settings holds them and has nothing to say.
    TypewriterDocument made(kept);
    QSignalSpy madeChanged(&made, &TypewriterDocument::changed);
    QCOMPARE(made.settings(), kept);
    made.setText(QStringLiteral("Hello"));
    QCOMPARE(madeChanged.count(), 0);
}

QTEST_GUILESS_MAIN(TstTypewriterDocument)
#include "tst_typewriterdocument.moc"
