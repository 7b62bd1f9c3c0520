// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace corvanta {

class Desktop;

// The most characters the typewriter's text box holds, a line break counting
// as one. The applet types one character every `speed` milliseconds, 100 by
// default, so 10,000 characters take a quarter of an hour to appear: more
// than any text typed out on a web page. The cap also bounds the work of
// showing the text, whatever the settings kept from an earlier run hold.
constexpr qsizetype kLongestTypewriterText = 10'000;

// The text box shows "\n" between lines; the settings keep CR LF, the line
// end the program writes everywhere, so that a text of several lines reaches
// the snippet with the same line ends as the rest of it.
QString typewriterTextFromBox(const QString& shown);
// The settings' text as the box shows it: CR LF and a lone CR each become
// one "\n".
QString typewriterTextForBox(const QString& stored);

// The first `count` characters of text, one fewer where the cut would split
// a character outside the Basic Multilingual Plane in two.
QString leadingCharacters(const QString& text, qsizetype count);

// The Typewriter page's text box: holds at most kLongestTypewriterText
// characters. What is pasted or dropped beyond the room left is left out,
// and the user is told; a key typed into the full box beeps and types
// nothing.
//
// It wraps its lines at word boundaries, and a word longer than a line
// anywhere. Qt learns that a word is longer than the line only by measuring
// the whole word, again for every line the word fills, so a word of n
// characters takes time growing with n squared (100,000 characters: seconds
// at every layout). A text holding a word longer than a thousand characters
// therefore wraps anywhere, at a cost in proportion to its length; no real
// word comes near that length.
class TypewriterTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    TypewriterTextBox(Desktop& desktop, QWidget* parent);

    // Shows text, wrapped as it needs from the start.
    void setText(const QString& text);

    // Tells the user that a text was cut to what the box holds.
    static QString cutMessage();

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wrapFor(qsizetype longestWord);
    // Characters that can still go in where the cursor is, its selection
    // being replaced.
    qsizetype roomLeft() const;

    Desktop& m_desktop;
};

} // namespace corvanta
