// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "minify.h"

#include <vector>

namespace corvanta::minify {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether two characters of code can stand side by side without the blank
// between them and still read as the same tokens. They cannot when both
// belong to names or numbers, when they would make a longer operator ("+ +"
// is not "++", "- -" not "--"), when one is "/" (which could begin a
// comment or make "/=" out of a division), when "1 .x" would become the
// number "1." and when "<!" or "->" would start or end an HTML comment
// inside the <script> element. Every other pair of neighbours in valid
// JavaScript is two tokens either way.
bool scriptJoins(char a, char b)
{
    const auto word = [](char c) { return isIdentifierChar(c) || c == '\\' || c == '#'; };
    if (word(a) && word(b))
        return false;
    if (a == '/' || b == '/')
        return false;
    if ((a == '+' && b == '+') || (a == '-' && b == '-') || (a == '<' && b == '!') ||
        (a == '-' && b == '>'))
        return false;
    return !(a >= '0' && a <= '9' && b == '.');
}

// In CSS a blank can be a descendant combinator or separate the parts of a
// value; it goes only beside these, which separate anything anyway.
bool styleJoins(char a, char b)
{
    const auto separator = [](char c) { return c == '{' || c == '}' || c == ';' || c == ','; };
    return separator(a) || separator(b);
}

// Writes the kept text line by line. A blank is held back until something
// follows it on the same line, and dropped at the start or end of a line or
// where `joins` lets its neighbours touch. A line break is written only
// after a line with something on it, and not even then after a character
// in `lineEnds`, after which a line break cannot matter (see script()),
// when the next line's first character `joins` it.
class Writer
{
public:
    Writer(bool (*joins)(char, char), const char* lineEnds) : m_joins(joins), m_lineEnds(lineEnds)
    {
    }

    // Code, or the inside of a literal.
    void text(char c)
    {
        if (m_break) {
            if (!m_joins(m_out.back(), c))
                m_out += '\n';
        } else if (m_blank && m_lineUsed && !m_joins(m_out.back(), c)) {
            m_out += ' ';
        }
        m_break = false;
        m_blank = false;
        m_out += c;
        m_lineUsed = true;
    }
    // A line break inside a literal, which belongs to it.
    void literalBreak()
    {
        m_out += '\n';
        m_lineUsed = false;
    }
    void blank()
    {
        if (m_lineUsed)
            m_blank = true;
    }
    void lineBreak()
    {
        m_blank = false;
        if (!m_lineUsed)
            return;
        if (std::string(m_lineEnds).find(m_out.back()) != std::string::npos)
            m_break = true;
        else
            m_out += '\n';
        m_lineUsed = false;
    }
    std::string finish()
    {
        if (m_lineUsed || m_break)
            m_out += '\n';
        return m_out;
    }

private:
    bool (*m_joins)(char, char);
    const char* m_lineEnds;
    std::string m_out;
    bool m_blank = false;
    bool m_lineUsed = false;
    bool m_break = false; // a line break held back
};

// Whether a "/" after this code starts a regular expression rather than a
// division: after a value (a name, a number, a literal, ")" or "]") it
// divides, except after a keyword that an expression follows.
bool regexFollows(char previous, const std::string& word)
{
    static const char* const keywords[] = {"return", "typeof", "instanceof", "in",    "of",
                                           "new",    "delete", "void",       "throw", "case",
                                           "do",     "else",   "yield",      "await"};
    if (previous != 0 && isIdentifierChar(previous)) {
        for (const char* keyword : keywords)
            if (word == keyword)
                return true;
        return false;
    }
    return !(previous == ')' || previous == ']' || previous == '"' || previous == '\'' ||
             previous == '`');
}

} // namespace

std::string script(const std::string& source, std::string& error)
{
    // A line break after "{", "(", "[", "," or ";" never makes a semicolon:
    // one inserted there would be an empty statement or no valid code at
    // all, and the rules that forbid a line break (after "return", before a
    // postfix "++") do not apply after these.
    Writer out(scriptJoins, "{([,;");
    enum class State { Code, Quoted, Template, Regex };
    State state = State::Code;
    char quote = 0;
    bool inClass = false; // inside [...] of a regular expression
    // One entry per open "${" of a template literal: the "{" still open in it.
    std::vector<int> substitutions;
    char previous = 0; // the last code character that was not blank
    std::string word;  // the name or number that ends at `previous`
    bool inWord = false;
    int line = 1;
    const auto fail = [&](const char* what) {
        error = std::string(what) + " at line " + std::to_string(line);
        return std::string();
    };
    const auto code = [&](char c) {
        out.text(c);
        if (isIdentifierChar(c)) {
            if (!inWord)
                word.clear();
            word += c;
            inWord = true;
        } else {
            word.clear();
            inWord = false;
        }
        previous = c;
    };
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = source[i];
        const char after = i + 1 < n ? source[i + 1] : 0;
        switch (state) {
        case State::Code:
            if (c == '\n' || c == '\r') {
                if (c == '\n')
                    ++line;
                out.lineBreak();
                inWord = false;
            } else if (isBlank(c)) {
                out.blank();
                inWord = false;
            } else if (c == '/' && after == '/') {
                while (i + 1 < n && source[i + 1] != '\n' && source[i + 1] != '\r')
                    ++i;
            } else if (c == '/' && after == '*') {
                const std::size_t end = source.find("*/", i + 2);
                if (end == std::string::npos)
                    return fail("unclosed comment");
                const std::string inside = source.substr(i + 2, end - i - 2);
                bool broken = false;
                for (char d : inside) {
                    if (d == '\n')
                        ++line;
                    broken = broken || d == '\n' || d == '\r';
                }
                if (broken)
                    out.lineBreak();
                else
                    out.blank();
                inWord = false;
                i = end + 1;
            } else if (c == '\'' || c == '"' || c == '`') {
                code(c);
                quote = c;
                state = c == '`' ? State::Template : State::Quoted;
            } else if (c == '/' && regexFollows(previous, word)) {
                code(c);
                inClass = false;
                state = State::Regex;
            } else if (c == '{' && !substitutions.empty()) {
                ++substitutions.back();
                code(c);
            } else if (c == '}' && !substitutions.empty()) {
                code(c);
                if (substitutions.back() == 0) {
                    substitutions.pop_back();
                    state = State::Template;
                } else {
                    --substitutions.back();
                }
            } else {
                code(c);
            }
            break;
        case State::Quoted:
            if (c == '\n' || c == '\r')
                return fail("unclosed string");
            out.text(c);
            if (c == '\\' && i + 1 < n) {
                ++i;
                if (source[i] == '\r' && i + 1 < n && source[i + 1] == '\n')
                    ++i;
                if (source[i] == '\n')
                    ++line;
                if (source[i] == '\n' || source[i] == '\r')
                    out.literalBreak(); // a line continuation
                else
                    out.text(source[i]);
            } else if (c == quote) {
                state = State::Code;
                previous = quote;
                word.clear();
            }
            break;
        case State::Template:
            if (c == '\n') {
                ++line;
                out.literalBreak();
            } else if (c == '\\' && i + 1 < n) {
                out.text(c);
                ++i;
                if (source[i] == '\n') {
                    ++line;
                    out.literalBreak();
                } else {
                    out.text(source[i]);
                }
            } else if (c == '$' && after == '{') {
                out.text(c);
                out.text(after);
                ++i;
                substitutions.push_back(0);
                state = State::Code;
                previous = '{';
                word.clear();
            } else {
                out.text(c);
                if (c == '`') {
                    state = State::Code;
                    previous = '`';
                    word.clear();
                }
            }
            break;
        case State::Regex:
            if (c == '\n' || c == '\r')
                return fail("unclosed regular expression");
            out.text(c);
            if (c == '\\' && i + 1 < n) {
                ++i;
                if (source[i] == '\n' || source[i] == '\r')
                    return fail("unclosed regular expression");
                out.text(source[i]);
            } else if (c == '[') {
                inClass = true;
            } else if (c == ']') {
                inClass = false;
            } else if (c == '/' && !inClass) {
                state = State::Code;
                previous = ')'; // flags may follow; a "/" after it divides
                word.clear();
            }
            break;
        }
    }
    if (state == State::Quoted)
        return fail("unclosed string");
    if (state == State::Template || !substitutions.empty())
        return fail("unclosed template literal");
    if (state == State::Regex)
        return fail("unclosed regular expression");
    return out.finish();
}

std::string style(const std::string& source, std::string& error)
{
    Writer out(styleJoins, "{};,");
    char quote = 0;
    int line = 1;
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = source[i];
        if (quote) {
            if (c == '\n' || c == '\r') {
                error = "unclosed string at line " + std::to_string(line);
                return {};
            }
            out.text(c);
            if (c == '\\' && i + 1 < n) {
                ++i;
                if (source[i] == '\n') {
                    ++line;
                    out.literalBreak();
                } else {
                    out.text(source[i]);
                }
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '\n' || c == '\r') {
            if (c == '\n')
                ++line;
            out.lineBreak();
        } else if (isBlank(c)) {
            out.blank();
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            const std::size_t end = source.find("*/", i + 2);
            if (end == std::string::npos) {
                error = "unclosed comment at line " + std::to_string(line);
                return {};
            }
            bool broken = false;
            for (std::size_t j = i + 2; j < end; ++j) {
                if (source[j] == '\n')
                    ++line;
                broken = broken || source[j] == '\n' || source[j] == '\r';
            }
            if (broken)
                out.lineBreak();
            else
                out.blank();
            i = end + 1;
        } else {
            out.text(c);
            if (c == '"' || c == '\'')
                quote = c;
        }
    }
    if (quote) {
        error = "unclosed string at line " + std::to_string(line);
        return {};
    }
    return out.finish();
}

} // namespace corvanta::minify
