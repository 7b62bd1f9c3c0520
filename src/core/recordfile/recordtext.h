// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The record file's text: its encodings, its line ends and reading its first line within a limit.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <optional>

namespace corvanta::record {

// The UTF-8 byte-order mark an editor may put in front of a record.
inline constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Whether the bytes are well-formed UTF-8 holding at least one multi-byte
// sequence. Overlong forms, encoded surrogates and code points past U+10FFFF
// are not well-formed.
bool isMultiByteUtf8(QByteArrayView bytes);

// The bytes of a line of the record: Windows-1252 when every character has a
// byte there and those bytes will be read back as Windows-1252; UTF-8
// otherwise.
QByteArray encodeLine(const QString& line);

// How the lines of a file are told apart: byte by byte, or, in UTF-16 and
// UTF-32, code unit by code unit after the byte-order mark, so that a byte
// 0x0A or 0x0D inside another character does not end the line.
struct LineCoding
{
    std::optional<QStringConverter::Encoding> wide; // none: one byte a unit
    int unit = 1;
    int start = 0; // the byte-order mark's length
    bool bigEndian = false;
};

// UTF-32 when the bytes start with its byte-order mark, else UTF-16 when
// they start with that one; bytes otherwise.
LineCoding lineCodingOf(QByteArrayView bytes);

// Where the first line of the bytes ends (at CR, LF or CR LF), searching
// from `from` on; the size of the bytes when it does not end in them.
qsizetype lineEnd(QByteArrayView bytes, qsizetype from, const LineCoding& coding);

// The first line of a record's bytes, without its end, as bytes that
// TextDecoder reads: the bytes themselves, or, after a UTF-16 or UTF-32
// byte-order mark, the line's text (without the mark) in UTF-8, kept in
// `converted`.
QByteArrayView firstLine(const QByteArray& bytes, QByteArray& converted);

// Turns bytes of the record into text. The line is read either all as
// UTF-8 or all as Windows-1252; in both, the bytes below 0x80 are the ASCII
// characters and never part of another character, so the line can be cut
// into fields and items at its ASCII quotes, commas and bars before any
// decoding, and each piece decoded alone gives what decoding the whole line
// and then cutting it would.
class TextDecoder
{
public:
    explicit TextDecoder(bool utf8) : m_utf8(utf8) {}

    QString operator()(QByteArrayView bytes) const;

private:
    bool m_utf8;
};

// A line of the record ready to be cut into fields: its bytes, and how they
// read as text.
struct DecodableLine
{
    QByteArrayView bytes;
    TextDecoder decode;
};

// How the line (a NUL-free line of bytes) reads: as UTF-8 when it is
// well-formed UTF-8 with a multi-byte sequence, without up to two byte-order
// marks in front; as Windows-1252 otherwise.
DecodableLine decodableLine(QByteArrayView line);

// What reading a file's first line gave.
struct FirstLineRead
{
    enum class Outcome {
        Read,     // bytes holds the line
        Failed,   // the file could not be opened or read; error says why
        TooLarge, // the line goes on past the limit
    };
    Outcome outcome = Outcome::Read;
    // The file's bytes up to the end of its first line (a byte-order mark
    // included), without the line end.
    QByteArray bytes;
    QString error;
};

// Reads the file at path up to the end of its first line, never more than
// limit + 1 bytes, whatever size the file claims.
FirstLineRead readFirstLine(const QString& path, qint64 limit);

} // namespace corvanta::record
