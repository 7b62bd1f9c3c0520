// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// What the data-safety tests share: the real main window on a scripted
// desktop, and helpers that press its buttons and read back what it shows.

#include "model/animation.h"
#include "scripteddesktop.h"
#include "uitest.h"
#include "window/mainwindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTest>
#include <memory>

namespace corvanta::test {

// A short, printable stand-in for a text that may be megabytes long or hold
// control characters, for failure messages.
inline QString describe(const QString& text)
{
    QString shown;
    const auto append = [&shown](QStringView part) {
        for (QChar c : part) {
            if (c.unicode() < 0x20 || c == u'\\')
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
    };
    if (text.size() <= 80) {
        append(text);
        return u'"' + shown + u'"';
    }
    append(QStringView(text).left(40));
    shown += QStringLiteral("\"...\"");
    append(QStringView(text).right(20));
    return QStringLiteral("%1 chars: \"%2\"").arg(text.size()).arg(shown);
}

inline QString describe(const AnimationSettings& s)
{
    return QStringList{describe(s.width), describe(s.height), describe(s.frameDir),
                       describe(s.soundDir), describe(s.loop)}
        .join(QLatin1String(", "));
}

inline QString describe(const ImageEntry& row)
{
    return QStringList{describe(row.frame), describe(row.pause), describe(row.transition),
                       describe(row.url), describe(row.sound)}
        .join(QLatin1String(", "));
}

// "" when the rows are equal, else where they first differ.
inline QString rowDifference(const QVector<ImageEntry>& actual, const QVector<ImageEntry>& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i])
            return QStringLiteral("row %1 is (%2), expected (%3)")
                .arg(i)
                .arg(describe(actual[i]), describe(expected[i]));
    }
    if (actual.size() != expected.size())
        return QStringLiteral("%1 rows, expected %2").arg(actual.size()).arg(expected.size());
    return {};
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// One main window on a scripted desktop. Helpers that check something
// report through QTest and return false, so callers wrap them in QVERIFY or
// test QTest::currentTestFailed() after them where it matters.
class WindowDriver
{
public:
    ScriptedDesktop desktop;
    std::unique_ptr<VizuZedoDizid> window;

    void open()
    {
        window = std::make_unique<VizuZedoDizid>(desktop);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(waitForFolders(window.get()));
    }

    AnimationDocument& document() { return window->document(); }

    template <typename T> T* child(const char* name) const
    {
        return test::find<T>(window.get(), QLatin1String(name));
    }

    // Clicks a button the way a user can: it must be shown and enabled.
    bool click(const char* name) { return test::click(window.get(), QLatin1String(name)); }

    // Replaces the text of a line edit, or of an editable combo box, by
    // typing it.
    bool type(const char* name, const QString& text)
    {
        return test::type(window.get(), QLatin1String(name), text);
    }

    // Clicks row `row` of the image list's first column, scrolling to it.
    bool clickRow(int row) { return test::clickRow(window.get(), QStringLiteral("List1"), row); }

    // The five settings as the boxes on screen show them.
    AnimationSettings shownSettings() const
    {
        AnimationSettings shown;
        shown.width = child<QLineEdit>("Text20")->text();
        shown.height = child<QLineEdit>("Text21")->text();
        shown.frameDir = child<QLineEdit>("Text1")->text();
        shown.soundDir = child<QLineEdit>("Text14")->text();
        shown.loop = child<QComboBox>("Combo3")->currentText();
        return shown;
    }

    // The settings and rows, both in the document and on screen (boxes and
    // the row count of all five columns), are exactly these.
    void expectShown(const AnimationSettings& settings, const QVector<ImageEntry>& rows)
    {
        const AnimationSettings held = document().settings();
        QVERIFY2(held == settings, qPrintable(QStringLiteral("settings (%1), expected (%2)")
                                                  .arg(describe(held), describe(settings))));
        const AnimationSettings shown = shownSettings();
        QVERIFY2(shown == settings, qPrintable(QStringLiteral("boxes show (%1), expected (%2)")
                                                   .arg(describe(shown), describe(settings))));
        const QString difference = rowDifference(document().animation().images(), rows);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        for (const char* column : {"List1", "List3", "List4", "List5", "List6"}) {
            auto* view = child<QListView>(column);
            QVERIFY2(view && view->model()->rowCount() == rows.size(), column);
        }
    }

    void forgetRequests()
    {
        desktop.messages.clear();
        desktop.questions.clear();
        desktop.openRequests.clear();
        desktop.saveRequests.clear();
        desktop.folderRequests.clear();
        desktop.clipboardWrites = 0;
        desktop.unscripted = 0;
    }
};

} // namespace corvanta::test
