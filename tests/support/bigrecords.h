// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// Inputs far bigger than any animation holds, which Load Animation must take
// in linear time and memory: for the tests and the benchmark alike.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvanta::test {

// How the big inputs are made, at a size given in bytes or rows:
// RecordThenLines, a record of two rows followed by lines up to `size`
// bytes; TextLine, one line of minified text of `size` bytes; Rows, a record
// of `size` rows.
enum class Big { RecordThenLines, TextLine, Rows };

// The record of two rows that RecordThenLines starts with.
inline const QByteArray kBigRecordStart =
    "\"320\",\"200\",\"images\",\"sounds\",\"2 times\",\"a.gif|b.gif\",\"250|100\","
    "\"ding.au|null\",\"slidein(3)|null\",\"http://example.com/|null\"";

// The name of row i of a Rows record.
inline QString bigRowName(int i)
{
    return QStringLiteral("f%1.gif").arg(i, 6, 10, QLatin1Char('0'));
}

inline QByteArray makeBig(Big kind, int size)
{
    switch (kind) {
    case Big::RecordThenLines: {
        QByteArray bytes = kBigRecordStart + "\r\n";
        const QByteArray line = "\"x\",\"y\",\"z\",\"and so on\"\r\n";
        bytes.reserve(size);
        while (bytes.size() + line.size() <= size)
            bytes += line;
        return bytes;
    }
    case Big::TextLine: {
        // Minified text: many commas and quotes, no line end.
        const QByteArray chunk = "{\"name\":\"x\",\"list\":[1,2,3],\"bar\":\"a|b\"},";
        QByteArray bytes;
        bytes.reserve(size);
        while (bytes.size() + chunk.size() <= size)
            bytes += chunk;
        return bytes;
    }
    case Big::Rows: {
        QByteArray frames, pauses, transitions;
        for (int i = 0; i < size; ++i) {
            const char* bar = i ? "|" : "";
            frames += bar + bigRowName(i).toLatin1();
            pauses += bar + QByteArray::number(i % 500);
            transitions += i % 2 ? "|null" : (i ? "|shutter" : "shutter");
        }
        return "\"320\",\"200\",\"img\",\"snd\",\"0 - Infinite\",\"" + frames + "\",\"" + pauses +
               "\",\"\",\"" + transitions + "\",\"\"\r\n";
    }
    }
    return {};
}

// Texts of a million characters and more in every shape that a number
// reader which rescans its text would take quadratic time on.
inline QStringList longNumberTexts()
{
    const int n = 1'000'000;
    const auto repeated = [n](const char* piece) { return QString::fromLatin1(piece).repeated(n); };
    return {repeated("9"),        "0." + repeated("1"), repeated(" ") + "1",  repeated("1 "),
            "1e" + repeated("1"), "&H" + repeated("f"), "&O" + repeated("7"), "1" + repeated("x")};
}

} // namespace corvanta::test
