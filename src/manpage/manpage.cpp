// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Turns the program's manual (src/ui/help/manual.html, the help window's
// text) into the man page corvanta(1), so that both come from one source.
//
//   corvanta-manpage MANUAL.html OUT.1 VERSION DATE
//
// The manual is well-formed XML using a few HTML elements: headings,
// paragraphs, lists, definition lists, preformatted text and inline marks.
// A heading's data-man attribute names the man page section it becomes;
// those sections go first, in the usual order of a man page (the text
// before the first heading goes into DESCRIPTION), and the other parts
// follow as sections of their own. Elements of class "help-only" (the
// contents list) are left out. Exits with 1 and a message when the manual
// cannot be read or holds an element this does not know.
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Section
{
    QString name; // the man page's name for it, upper case
    bool front;   // a section every man page has, placed first
    QString roff; // its text
};

const QStringList kFrontOrder = {QStringLiteral("SYNOPSIS"),    QStringLiteral("DESCRIPTION"),
                                 QStringLiteral("OPTIONS"),     QStringLiteral("EXIT STATUS"),
                                 QStringLiteral("ENVIRONMENT"), QStringLiteral("FILES")};

class ManPageWriter
{
public:
    bool read(QXmlStreamReader& xml);
    QString page(const QString& version, const QString& date) const;
    QString error() const { return m_error; }

private:
    void element(QXmlStreamReader& xml);
    void children(QXmlStreamReader& xml);
    void text(const QString& text);
    void fontOn(QChar font);
    void fontOff();
    void flush();
    void macro(const QString& line);
    void beginSection(const QString& name, bool front);
    QString headingText(QXmlStreamReader& xml);

    std::vector<Section> m_sections;
    QString m_line;        // the text line being filled
    bool m_pre = false;    // inside <pre>: lines and blanks as they stand
    int m_keepBlanks = 0;  // inside a message: blanks as they stand
    QList<QChar> m_fonts;  // the fonts open, innermost last
    QList<int> m_lists;    // -1 for <ul>, else the next number of an <ol>
    int m_nesting = 0;     // lists and definitions open (indented)
    bool m_resume = false; // text after a nested block continues its item
    QString m_description; // the manual's one-line summary
    QString m_error;
};

QString escaped(const QString& text, bool literal)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-' && literal)
            out += QStringLiteral("\\-");
        else
            out += c;
    }
    return out;
}

bool ManPageWriter::read(QXmlStreamReader& xml)
{
    beginSection(QStringLiteral("DESCRIPTION"), true);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            element(xml);
        if (!m_error.isEmpty())
            return false;
    }
    flush();
    if (xml.hasError())
        m_error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return m_error.isEmpty();
}

void ManPageWriter::children(QXmlStreamReader& xml)
{
    while (!xml.atEnd() && m_error.isEmpty()) {
        xml.readNext();
        if (xml.isEndElement())
            return;
        if (xml.isStartElement())
            element(xml);
        else if (xml.isCharacters() && !xml.isWhitespace())
            text(xml.text().toString());
        else if (xml.isCharacters() && (m_pre || m_keepBlanks > 0 || !m_line.isEmpty()))
            text(xml.text().toString());
    }
}

QString ManPageWriter::headingText(QXmlStreamReader& xml)
{
    // Only the words: anchors and marks inside a heading are dropped.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
}

void ManPageWriter::element(QXmlStreamReader& xml)
{
    const QString name = xml.name().toString();
    const QXmlStreamAttributes attributes = xml.attributes();
    if (attributes.value(QStringLiteral("class")).split(u' ').contains(u"help-only")) {
        xml.skipCurrentElement();
        return;
    }
    if (name == u"html" || name == u"body" || name == u"head") {
        children(xml);
    } else if (name == u"title" || name == u"style" || name == u"h1") {
        xml.skipCurrentElement();
    } else if (name == u"meta") {
        if (attributes.value(QStringLiteral("name")) == u"description")
            m_description = attributes.value(QStringLiteral("content")).toString();
        xml.skipCurrentElement();
    } else if (name == u"h2" || name == u"h3") {
        const QString man = attributes.value(QStringLiteral("data-man")).toString();
        const QString title = headingText(xml);
        if (!man.isEmpty())
            beginSection(man, true);
        else if (name == u"h2")
            beginSection(title.toUpper(), false);
        else
            macro(QStringLiteral(".SS \"%1\"").arg(escaped(title, false)));
    } else if (name == u"p") {
        macro(m_nesting > 0 ? QStringLiteral(".IP") : QStringLiteral(".PP"));
        children(xml);
        flush();
    } else if (name == u"pre") {
        macro(QStringLiteral(".PP"));
        macro(QStringLiteral(".RS 4"));
        macro(QStringLiteral(".nf"));
        m_pre = true;
        children(xml);
        m_pre = false;
        flush();
        macro(QStringLiteral(".fi"));
        macro(QStringLiteral(".RE"));
    } else if (name == u"ul" || name == u"ol" || name == u"dl") {
        flush();
        const bool nested = m_nesting > 0;
        if (nested)
            macro(QStringLiteral(".RS"));
        m_lists.append(name == u"ol" ? 1 : -1);
        ++m_nesting;
        children(xml);
        --m_nesting;
        m_lists.removeLast();
        flush();
        if (nested) {
            macro(QStringLiteral(".RE"));
            m_resume = true;
        }
    } else if (name == u"li") {
        int& number = m_lists.last();
        if (number < 0) {
            macro(QStringLiteral(".IP \\(bu 2"));
        } else {
            macro(QStringLiteral(".IP %1. 4").arg(number));
            ++number;
        }
        children(xml);
        flush();
    } else if (name == u"dt") {
        macro(QStringLiteral(".TP"));
        children(xml);
        flush();
    } else if (name == u"dd") {
        m_resume = false;
        children(xml);
        flush();
    } else if (name == u"code" || name == u"kbd" || name == u"b" || name == u"strong") {
        fontOn(u'B');
        children(xml);
        fontOff();
    } else if (name == u"i" || name == u"em" || name == u"var") {
        fontOn(u'I');
        children(xml);
        fontOff();
    } else if (name == u"a") {
        children(xml);
    } else if (name == u"span") {
        const bool message = attributes.value(QStringLiteral("class")).split(u' ').contains(u"msg");
        m_keepBlanks += message;
        fontOn(u'B');
        children(xml);
        fontOff();
        m_keepBlanks -= message;
    } else if (name == u"br") {
        flush();
        macro(QStringLiteral(".br"));
        xml.skipCurrentElement();
    } else {
        m_error = QStringLiteral("line %1: <%2> has no place in the man page")
                      .arg(xml.lineNumber())
                      .arg(name);
    }
}

void ManPageWriter::text(const QString& text)
{
    if (m_resume) {
        // Text after a nested list goes on at the indent of its item.
        m_resume = false;
        macro(QStringLiteral(".IP"));
    }
    const bool literal = !m_fonts.isEmpty() && m_fonts.last() == u'B';
    if (m_pre || m_keepBlanks > 0) {
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                flush();
                if (!m_pre)
                    macro(QStringLiteral(".br"));
            }
            m_line += escaped(lines.at(i), literal || m_pre);
        }
        return;
    }
    QString words = text;
    words.replace(QLatin1Char('\n'), QLatin1Char(' '));
    while (words.contains(QStringLiteral("  ")))
        words.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (m_line.isEmpty() || m_line.endsWith(u' '))
        while (words.startsWith(u' '))
            words.remove(0, 1);
    m_line += escaped(words, literal);
}

void ManPageWriter::fontOn(QChar font)
{
    m_fonts.append(font);
    m_line += QStringLiteral("\\f") + font;
}

void ManPageWriter::fontOff()
{
    m_fonts.removeLast();
    m_line += QStringLiteral("\\f") + (m_fonts.isEmpty() ? QChar(u'R') : m_fonts.last());
}

void ManPageWriter::flush()
{
    QString line = m_pre ? m_line : m_line.trimmed();
    m_line.clear();
    if (line.isEmpty() || line == QLatin1String("\\fR"))
        return;
    // A line starting with a dot or an apostrophe would be read as a
    // request.
    if (line.startsWith(u'.') || line.startsWith(u'\''))
        line.prepend(QStringLiteral("\\&"));
    m_sections.back().roff += line + u'\n';
}

void ManPageWriter::macro(const QString& line)
{
    flush();
    m_sections.back().roff += line + u'\n';
}

void ManPageWriter::beginSection(const QString& name, bool front)
{
    if (!m_sections.empty())
        flush();
    m_sections.push_back({name, front, {}});
}

QString ManPageWriter::page(const QString& version, const QString& date) const
{
    QString out;
    out += QStringLiteral(
        ".\\\" The build makes this page from src/ui/help/manual.html; edit that.\n");
    out += QStringLiteral(".TH CORVANTA 1 \"%1\" \"Corvanta %2\" \"User Commands\"\n")
               .arg(date, version);
    // No hyphenation: the messages quoted are the program's very words.
    out += QStringLiteral(".nh\n");
    out += QStringLiteral(".SH NAME\ncorvanta \\- %1\n").arg(escaped(m_description, false));
    std::vector<const Section*> order;
    for (const QString& name : kFrontOrder) {
        for (const Section& section : m_sections) {
            if (section.front && section.name == name)
                order.push_back(&section);
        }
    }
    for (const Section& section : m_sections) {
        if (!section.front)
            order.push_back(&section);
    }
    for (const Section* section : order) {
        out += QStringLiteral(".SH \"%1\"\n").arg(section->name);
        out += section->roff;
    }
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() != 5) {
        std::fputs("usage: corvanta-manpage MANUAL.html OUT.1 VERSION DATE\n", stderr);
        return 1;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(1)), qPrintable(in.errorString()));
        return 1;
    }
    QXmlStreamReader xml(&in);
    ManPageWriter writer;
    if (!writer.read(xml)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(1)), qPrintable(writer.error()));
        return 1;
    }
    QFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(writer.page(args.at(3), args.at(4)).toUtf8()) < 0 || !out.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(2)), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
