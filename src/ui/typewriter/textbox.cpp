// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "typewriter/textbox.h"

#include "desktop/desktop.h"
#include "values/values.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

namespace corvanta {

namespace {

// The most characters in a row without a blank that the text box wraps at
// word boundaries; a text with a longer word wraps anywhere.
constexpr qsizetype kLongestWrappedWord = 1'000;

qsizetype longestWord(const QString& text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

QString typewriterTextFromBox(const QString& shown)
{
    QString text = shown;
    return text.replace(QLatin1Char('\n'), kLineEnd);
}

QString typewriterTextForBox(const QString& stored)
{
    QString text = stored;
    text.replace(kLineEnd, QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString leadingCharacters(const QString& text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

TypewriterTextBox::TypewriterTextBox(Desktop& desktop, QWidget* parent)
    : QPlainTextEdit(parent), m_desktop(desktop)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Typing or deleting may make or break a long word.
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { wrapFor(longestWord(toPlainText())); });
}

void TypewriterTextBox::setText(const QString& text)
{
    wrapFor(longestWord(text));
    setPlainText(text);
}

QString TypewriterTextBox::cutMessage()
{
    return tr("The text box holds at most 10,000 characters; the rest of the text was left out.");
}

void TypewriterTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // CR LF and a lone CR become one line break, as when the settings' text
    // is shown; the room is counted in what the box will hold.
    const QString text = typewriterTextForBox(source->text());
    const qsizetype room = roomLeft();
    QMimeData plain;
    plain.setText(leadingCharacters(text, room));
    // Before the text goes in, so that a long word is never laid out word by
    // word.
    if (longestWord(plain.text()) > kLongestWrappedWord)
        wrapFor(kLongestWrappedWord + 1);
    QPlainTextEdit::insertFromMimeData(&plain);
    if (text.size() > room)
        m_desktop.message(this, cutMessage());
}

void TypewriterTextBox::keyPressEvent(QKeyEvent* event)
{
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    const qsizetype adds =
        lineBreak ? 1 : (!typed.isEmpty() && typed.at(0).isPrint() ? typed.size() : 0);
    if (!shortcut && adds > roomLeft()) {
        m_desktop.beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TypewriterTextBox::wrapFor(qsizetype longestWord)
{
    setWordWrapMode(longestWord > kLongestWrappedWord ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

qsizetype TypewriterTextBox::roomLeft() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype held = document()->characterCount() - 1;
    return kLongestTypewriterText - held + (cursor.selectionEnd() - cursor.selectionStart());
}

} // namespace corvanta
