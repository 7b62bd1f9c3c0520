// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "fuzzchecks.h"

#include "model/animation.h"
#include "model/rowmime.h"
#include "model/transitions.h"
#include "recordfile/recordfile.h"
#include "snippets/animationsnippet.h"
#include "snippets/paramline.h"
#include "values/values.h"

#include <QStringEncoder>
#include <cmath>
#include <cstring>
#include <functional>

namespace corvanta::fuzz {

namespace {

// Text for a failure message: short, and with control characters visible.
QString shown(const QString& text)
{
    QString out;
    for (const QChar c : text.left(80)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return u'"' + out + (text.size() > 80 ? QStringLiteral("\"...") : QStringLiteral("\""));
}

QString shownNumber(double value)
{
    return QString::number(value, 'g', 17);
}

// The input's bytes as UTF-16 code units, so that lone surrogates and every
// other unit a QString can hold reach the code under test.
QString asUtf16(const QByteArray& input)
{
    QString text(input.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), input.constData(), size_t(text.size()) * 2);
    return text;
}

bool containsLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// --- record file ------------------------------------------------------------

QString describeDifference(const AnimationRecord& a, const AnimationRecord& b)
{
    const AnimationSettings& s = a.settings;
    const AnimationSettings& t = b.settings;
    const std::pair<const QString&, const QString&> settings[] = {
        {s.width, t.width},       {s.height, t.height}, {s.frameDir, t.frameDir},
        {s.soundDir, t.soundDir}, {s.loop, t.loop},
    };
    const char* names[] = {"width", "height", "image directory", "sound directory", "loop"};
    for (int i = 0; i < 5; ++i) {
        if (settings[i].first != settings[i].second)
            return QStringLiteral("the %1 differs: %2 against %3")
                .arg(QLatin1String(names[i]), shown(settings[i].first), shown(settings[i].second));
    }
    if (s.keptFields != t.keptFields)
        return QStringLiteral("the kept fields differ: %1 against %2")
            .arg(shown(s.keptFields.join(u',')), shown(t.keptFields.join(u',')));
    if (a.rows.size() != b.rows.size())
        return QStringLiteral("%1 rows against %2").arg(a.rows.size()).arg(b.rows.size());
    for (qsizetype r = 0; r < a.rows.size(); ++r) {
        const ImageEntry& x = a.rows[r];
        const ImageEntry& y = b.rows[r];
        if (x != y) {
            const auto items = [](const ImageEntry& e) {
                return QStringList{
                    shown(e.frame), shown(e.pause), shown(e.transition),    shown(e.url),
                    shown(e.sound), shown(e.alt),   shown(e.frameLocation), shown(e.soundLocation)}
                    .join(u' ');
            };
            return QStringLiteral("row %1 differs: ").arg(r + 1) + items(x) +
                   QStringLiteral(" against ") + items(y);
        }
    }
    return {};
}

bool sameRecord(const AnimationRecord& a, const AnimationRecord& b)
{
    return a.settings == b.settings && a.rows == b.rows;
}

// Saving writes "100" for an empty pause and "null" for an empty sound,
// transition or URL; nothing else may change between what was read and what
// reads back after a save.
AnimationRecord normalisedBySave(AnimationRecord record)
{
    for (ImageEntry& row : record.rows) {
        if (row.pause.isEmpty())
            row.pause = QStringLiteral("100");
        for (QString* item : {&row.sound, &row.transition, &row.url}) {
            if (item->isEmpty())
                *item = QStringLiteral("null");
        }
    }
    return record;
}

std::optional<QByteArray> encodeRecord(const AnimationRecord& record, QString* error)
{
    Animation animation(record.settings, record.rows);
    return encodeAnimationRecord(animation, error);
}

// The encoding that a record's byte-order mark names, when it is UTF-16 or
// UTF-32; the UTF-32 LE mark starts with the UTF-16 LE one.
std::optional<QStringConverter::Encoding> wideEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return QStringConverter::Utf32LE;
    if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return QStringConverter::Utf32BE;
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Reading fails only with its reasons and never reads past the first line;
// what it gives holds no line break, and no image-list item holds a bar.
QString checkRecordDecode(const QByteArray& input)
{
    QString error;
    const std::optional<AnimationRecord> read = decodeAnimationRecord(input, &error);
    if (!read) {
        // Only a record of more rows than can be loaded is refused, and one
        // holding a NUL byte, which no text does.
        if (!error.endsWith(QStringLiteral(" images; at most 1,000,000 can be loaded.")) &&
            error != QStringLiteral("The record is not an animation file (it holds NUL bytes, "
                                    "which no text holds); it was not loaded."))
            return QStringLiteral("refused without the reason of too many rows or NUL bytes: ") +
                   error;
        return {};
    }
    const AnimationRecord& record = *read;
    if (record.rows.isEmpty())
        return QStringLiteral("no rows: every record has at least one");
    const AnimationSettings& s = record.settings;
    for (const QString* text : {&s.width, &s.height, &s.frameDir, &s.soundDir, &s.loop}) {
        if (containsLineBreak(*text))
            return QStringLiteral("a setting holds a line break: %1").arg(shown(*text));
    }
    for (const ImageEntry& row : record.rows) {
        for (const QString* item :
             {&row.frame, &row.pause, &row.transition, &row.url, &row.sound}) {
            if (containsLineBreak(*item) || item->contains(u'|'))
                return QStringLiteral("an item holds a line break or a bar: %1").arg(shown(*item));
        }
    }

    // A second line, however odd, changes nothing. In a file of UTF-16 or
    // UTF-32 the line is written in that encoding, in whole code units.
    QByteArray twoLines = input;
    const std::optional<QStringConverter::Encoding> wide = wideEncoding(input);
    if (wide) {
        const int unit =
            *wide == QStringConverter::Utf16LE || *wide == QStringConverter::Utf16BE ? 2 : 4;
        if (input.size() % unit != 0)
            return {};
        QStringEncoder encode(*wide);
        twoLines += encode(QStringLiteral("\r\n\"9\",\"9\",\u00ff\u00fe,\"x|y\"\r\n"));
    } else {
        twoLines += "\r\n\"9\",\"9\",\xff\xfe,\"x|y\"\r\n";
    }
    const std::optional<AnimationRecord> again = decodeAnimationRecord(twoLines);
    if (!again)
        return QStringLiteral("a second line made the record unreadable");
    if (!sameRecord(record, *again))
        return QStringLiteral("a second line changed what was read: ") +
               describeDifference(record, *again);
    return {};
}

// decode -> encode -> decode -> encode -> decode: the first save may only
// put "100" and "null" in place of empty items; after it, a save and a load
// change nothing, down to the bytes.
QString checkRecordRoundTrip(const QByteArray& input)
{
    const std::optional<AnimationRecord> decoded = decodeAnimationRecord(input);
    if (!decoded)
        return {}; // too many rows; checkRecordDecode checks the refusal
    const AnimationRecord& read = *decoded;
    QString error;
    const std::optional<QByteArray> firstBytes = encodeRecord(read, &error);
    if (!firstBytes) {
        // Refusing is allowed (a double quote in an unquoted field, say),
        // but never without a reason.
        return error.isEmpty() ? QStringLiteral("the save was refused without a reason")
                               : QString();
    }
    if (!firstBytes->endsWith("\r\n") || firstBytes->count('\r') != 1 ||
        firstBytes->count('\n') != 1)
        return QStringLiteral("the saved record is not one line ending CR LF");

    const std::optional<AnimationRecord> firstRead = decodeAnimationRecord(*firstBytes);
    if (!firstRead)
        return QStringLiteral("a saved record could not be read back");
    const AnimationRecord& first = *firstRead;
    const QString changed = describeDifference(normalisedBySave(read), first);
    if (!changed.isEmpty())
        return QStringLiteral("the first save and load lost data: ") + changed;

    const std::optional<QByteArray> secondBytes = encodeRecord(first, &error);
    if (!secondBytes)
        return QStringLiteral("a record read from a saved file could not be saved again: ") + error;
    if (*secondBytes != *firstBytes)
        return QStringLiteral("the second save wrote other bytes: %1 against %2")
            .arg(QString::fromLatin1(firstBytes->left(120).toHex()),
                 QString::fromLatin1(secondBytes->left(120).toHex()));
    const std::optional<AnimationRecord> secondRead = decodeAnimationRecord(*secondBytes);
    if (!secondRead)
        return QStringLiteral("a record saved twice could not be read back");
    const AnimationRecord& second = *secondRead;
    const QString drift = describeDifference(first, second);
    if (!drift.isEmpty())
        return QStringLiteral("the second save and load changed the animation: ") + drift;
    return {};
}

// The named fields after the eleventh: the input is what follows a record of
// two rows and an empty eleventh field. Every field kept has a name and no
// quote, and comes back as it was; every location is no longer than a path
// and holds no NUL; rows get a location from the first locations field
// alone; and a save and a load give back the same fields, locations and
// bytes.
QString checkRecordNamedFields(const QByteArray& input)
{
    QByteArray line = "\"1\",\"1\",\"\",\"\",\"0\",\"a|b\",\"1|2\",\"null|null\",\"null|null\","
                      "\"null|null\",\"\",";
    line += input;
    const std::optional<AnimationRecord> read = decodeAnimationRecord(line);
    if (!read)
        return {}; // a NUL byte; checkRecordDecode checks the refusal
    if (read->rows.size() != 2)
        return QStringLiteral("the named fields changed the rows: %1").arg(read->rows.size());
    for (const QString& field : read->settings.keptFields) {
        const qsizetype equals = field.indexOf(u'=');
        if (equals < 1 || field.contains(u'"') || containsLineBreak(field))
            return QStringLiteral("a kept field without a name, or one that cannot be "
                                  "written back: %1")
                .arg(shown(field));
        const QString name = field.left(equals);
        if (name == u"locations" || name == u"sound-locations")
            return QStringLiteral("a field of a known name was kept: %1").arg(shown(field));
    }
    for (const ImageEntry& row : read->rows) {
        for (const QString* location : {&row.frameLocation, &row.soundLocation}) {
            if (location->size() > 4096 || location->contains(QChar(0)))
                return QStringLiteral("a location past its limits: %1").arg(shown(*location));
        }
    }
    QString error;
    const std::optional<QByteArray> bytes = encodeRecord(*read, &error);
    if (!bytes)
        return QStringLiteral("a record with named fields could not be saved: ") + error;
    const std::optional<AnimationRecord> again = decodeAnimationRecord(*bytes);
    if (!again)
        return QStringLiteral("a saved record with named fields could not be read back");
    const QString changed = describeDifference(normalisedBySave(*read), *again);
    if (!changed.isEmpty())
        return QStringLiteral("a save and a load changed the named fields: ") + changed;
    const std::optional<QByteArray> twice = encodeRecord(*again, &error);
    if (!twice || *twice != *bytes)
        return QStringLiteral("the second save wrote other bytes");
    return {};
}

// --- text helpers -----------------------------------------------------------

bool isNumberBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

QString checkNumericValueOf(const QString& text)
{
    const double value = numericValue(text);
    if (std::isnan(value))
        return QStringLiteral("NaN for %1").arg(shown(text));

    // Blanks, tabs and line feeds count nowhere.
    QString bare;
    for (const QChar c : text) {
        if (!isNumberBlank(c))
            bare += c;
    }
    QString spread = text;
    spread.insert(text.size() / 2, QStringLiteral(" \t"));
    spread.prepend(u'\n');
    for (const QString& variant : {bare, spread}) {
        const double other = numericValue(variant);
        if (other != value)
            return QStringLiteral("%1 gives %2 but %3 gives %4")
                .arg(shown(text), shownNumber(value), shown(variant), shownNumber(other));
    }

    // A character that no number holds ends the number, so adding one at the
    // end changes nothing.
    const double ended = numericValue(text + u'x');
    if (ended != value)
        return QStringLiteral("%1 gives %2 but with an \"x\" after it %3")
            .arg(shown(text), shownNumber(value), shownNumber(ended));

    // A minus in front of an unsigned decimal number negates it.
    const QChar lead = bare.isEmpty() ? QChar() : bare.at(0);
    if ((lead >= u'0' && lead <= u'9') || lead == u'.') {
        const double negated = numericValue(u'-' + text);
        if (negated != -value)
            return QStringLiteral("%1 gives %2 but with a minus in front %3")
                .arg(shown(text), shownNumber(value), shownNumber(negated));
    }
    return {};
}

QString checkNumericValue(const QByteArray& input)
{
    const QString failure = checkNumericValueOf(QString::fromUtf8(input));
    return failure.isEmpty() ? checkNumericValueOf(asUtf16(input)) : failure;
}

bool isDirectionCode(QChar c)
{
    return (c >= u'1' && c <= u'8') || c == u'r';
}

QString checkParse(const QString& code)
{
    const std::optional<ParsedTransition> parsed = parseTransitionCode(code);
    if (code.isEmpty())
        return parsed ? QStringLiteral("the empty code split into something") : QString();
    if (!parsed)
        return QStringLiteral("%1 split into nothing").arg(shown(code));
    const qsizetype n = code.size();
    if (parsed->direction) {
        if (n < 3 || !code.endsWith(u')') || parsed->kind != code.left(n - 3) ||
            *parsed->direction != code.at(n - 2))
            return QStringLiteral("%1 split into kind %2 and a direction that is not its own")
                .arg(shown(code), shown(parsed->kind));
        // A code the dialog composed comes back unchanged from its parts.
        if (code.at(n - 3) == u'(' && isDirectionCode(*parsed->direction)) {
            const QString again = formatTransitionCode(parsed->kind, QString(*parsed->direction));
            if (again != code)
                return QStringLiteral("%1 split and composed again gives %2")
                    .arg(shown(code), shown(again));
        }
    } else if (parsed->kind != code) {
        return QStringLiteral("%1 split into the kind %2 alone")
            .arg(shown(code), shown(parsed->kind));
    }
    return {};
}

QString checkFormat(const QString& kind, const QString& direction)
{
    const QString code = formatTransitionCode(kind, direction);
    const QString where = QStringLiteral("kind %1 with direction %2 gives %3")
                              .arg(shown(kind), shown(direction), shown(code));
    if (!code.startsWith(kind))
        return where + QStringLiteral(", which does not start with the kind");
    const QString suffix = code.mid(kind.size());
    const bool directionChosen = directionLabels().contains(direction) ||
                                 (direction.size() == 1 && isDirectionCode(direction.at(0)));
    if (suffix.isEmpty()) {
        if (directionChosen || !(kind.isEmpty() || kind == u"overwrite" || kind == u"shutter"))
            return where + QStringLiteral(", without a direction");
        return {};
    }
    if (suffix.size() != 3 || suffix.at(0) != u'(' || suffix.at(2) != u')' ||
        !isDirectionCode(suffix.at(1)))
        return where + QStringLiteral(", whose direction is not (1) to (8) or (r)");
    if (directionChosen && suffix.at(1) != direction.at(0))
        return where + QStringLiteral(", not the chosen direction");
    if (!directionChosen && suffix != u"(r)")
        return where + QStringLiteral(", though no direction was chosen");
    const std::optional<ParsedTransition> parsed = parseTransitionCode(code);
    if (!parsed || parsed->kind != kind || parsed->direction != suffix.at(1))
        return where + QStringLiteral(", which does not split back into its parts");
    return {};
}

QString checkKindSetup(const QString& kind)
{
    const KindSetup setup = kindSetup(kind);
    const bool known = transitionKinds().contains(kind);
    if (known == (setup.action == DirectionBoxAction::Untouched))
        return QStringLiteral("the kind box setup of %1 is wrong").arg(shown(kind));
    for (const QString& label : setup.directionLabels) {
        if (!directionLabels().contains(label))
            return QStringLiteral("%1 offers the unknown direction %2")
                .arg(shown(kind), shown(label));
    }
    return {};
}

// The text up to the first line feed is the kind box, the rest the direction
// box; the whole text is also tried as a stored code.
QString checkTransitionsOf(const QString& text)
{
    const qsizetype lf = text.indexOf(u'\n');
    const QString kind = lf < 0 ? text : text.left(lf);
    const QString direction = lf < 0 ? QString() : text.mid(lf + 1);
    QString failure = checkParse(text);
    if (failure.isEmpty())
        failure = checkFormat(kind, direction);
    if (failure.isEmpty())
        failure = checkKindSetup(kind);
    return failure;
}

QString checkTransitionCode(const QByteArray& input)
{
    const QString failure = checkTransitionsOf(QString::fromUtf8(input));
    return failure.isEmpty() ? checkTransitionsOf(asUtf16(input)) : failure;
}

// --- applet snippet -----------------------------------------------------------

// The animation the input describes: its text (UTF-8) cut at line feeds
// into the five settings and then five fields a row (name, pause,
// transition, URL, sound), built through add and setProperties as the
// windows build it. A field given as "-" stays "", so that the defaults
// written for empty items are tried too.
Animation animationFromText(const QByteArray& input)
{
    const QStringList parts = QString::fromUtf8(input).split(u'\n');
    auto part = [&](qsizetype i) {
        const QString text = i < parts.size() ? parts.at(i) : QString();
        return text == u"-" ? QString() : text;
    };
    Animation animation;
    animation.settings = {part(0), part(1), part(2), part(3), part(4)};
    QVector<ImageEntry> rows;
    for (qsizetype i = 5; i < parts.size(); i += 5)
        rows.append(ImageEntry{part(i), part(i + 1), part(i + 2), part(i + 3), part(i + 4)});
    return Animation(animation.settings, rows);
}

// The animation snippet written the plain way: each line appended in turn,
// each column joined by a loop over the rows, every value escaped by
// escapeAttributeValue. Slow, and plainly the text the snippet must be.
QString plainAnimationSnippet(const Animation& animation)
{
    const AnimationSettings& s = animation.settings;
    const QString end = QStringLiteral("\r\n");
    auto size = [](const QString& name, const QString& value) {
        return isPlainNumber(value)
                   ? u' ' + name + u'=' + value
                   : u' ' + name + QStringLiteral("=\"") + escapeAttributeValue(value) + u'"';
    };
    auto param = [](const QString& name, const QString& value) {
        return QStringLiteral("<PARAM NAME=") + name + QStringLiteral(" VALUE=\"") +
               escapeAttributeValue(value) + QStringLiteral("\">");
    };
    auto column = [&](auto item) {
        QStringList items;
        for (const ImageEntry& row : animation.images())
            items << item(row);
        return items.join(u'|');
    };
    auto orText = [](const QString& text, const char* fallback) {
        return text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    bool anyRandom = false;
    for (const ImageEntry& row : animation.images())
        anyRandom = anyRandom || row.transition == u"Random";

    QString out = QStringLiteral("<APPLET CODE=AnimatePLUS25") +
                  size(QStringLiteral("WIDTH"), s.width) +
                  size(QStringLiteral("HEIGHT"), s.height) + u'>' + end;
    out += param(QStringLiteral("COPYRIGHT"), kAnimationCopyright) + end;
    out += param(QStringLiteral("DOCUMENTATION"),
                 QStringLiteral("Documentation found at: ") + kAnimationDocumentationUrl) +
           end;
    out += param(QStringLiteral("SOUNDACTIVATIONS"), QStringLiteral("auto")) + end;
    if (!s.frameDir.isEmpty())
        out += param(QStringLiteral("FRAMEDIR"), s.frameDir) + end;
    out +=
        param(QStringLiteral("FRAMES"), column([](const ImageEntry& r) { return r.frame; })) + end;
    out += param(QStringLiteral("PAUSES"),
                 column([&](const ImageEntry& r) { return orText(r.pause, "100"); })) +
           end;
    if (!s.soundDir.isEmpty())
        out += param(QStringLiteral("SOUNDDIR"), s.soundDir) + end;
    out += param(QStringLiteral("SOUNDS"),
                 column([&](const ImageEntry& r) { return orText(r.sound, "null"); })) +
           end;
    if (anyRandom)
        out += param(QStringLiteral("TRANSITIONLIST"),
                     QStringLiteral("shutter|slidein(r)|slideout(r)|scroll(r)|expand(r)|overwrite|"
                                    "shrink(r)"));
    out += param(QStringLiteral("TRANSITIONS"),
                 column([&](const ImageEntry& r) { return orText(r.transition, "null"); })) +
           end;
    out += param(QStringLiteral("URLS"),
                 column([&](const ImageEntry& r) { return orText(r.url, "null"); })) +
           end;
    if (!s.loop.isEmpty())
        out += param(QStringLiteral("CYCLES"), loopCount(s.loop)) + end;
    out += QStringLiteral("</APPLET>") + end;
    return out;
}

// makeAnimationSnippet, which measures the snippet first and copies each
// row's items straight into their columns, writes exactly what the plain
// writer writes.
QString checkSnippetFastPath(const QByteArray& input)
{
    const Animation animation = animationFromText(input);
    if (animation.rowCount() == 0)
        return {}; // the snippet expects a row; Save Animation checks first
    const QString fast = makeAnimationSnippet(animation);
    const QString plain = plainAnimationSnippet(animation);
    if (fast == plain)
        return {};
    qsizetype at = 0;
    while (at < fast.size() && at < plain.size() && fast[at] == plain[at])
        ++at;
    return QStringLiteral("the snippet differs from the plain writer's at %1: %2 against %3")
        .arg(at)
        .arg(shown(fast.mid(std::max<qsizetype>(0, at - 20), 60)),
             shown(plain.mid(std::max<qsizetype>(0, at - 20), 60)));
}

// Rows from the clipboard or a drag may come from any program: decoding
// them never fails but by refusing, and what it takes is exactly what
// encoding those rows gives.
QString checkRowData(const QByteArray& input)
{
    const std::optional<QVector<ImageEntry>> rows = decodeImageRows(input);
    if (!rows)
        return {};
    const QByteArray again = encodeImageRows(*rows);
    if (again != input)
        return QStringLiteral("%1 rows decoded from %2 bytes encode to %3 other bytes")
            .arg(rows->size())
            .arg(input.size())
            .arg(again.size());
    return {};
}

QString describeRefusal(RowsRefusal refusal)
{
    return refusal == RowsRefusal::NotRows ? QStringLiteral("not rows")
                                           : QStringLiteral("does not fit");
}

// Decoding rows that one field of the first row, changed by `change`,
// leaves beyond the checks must refuse them as not fitting.
QString checkFieldRefused(const QVector<ImageEntry>& rows, QString ImageEntry::*field,
                          const char* fieldName, const char* how,
                          const std::function<QString(const QString&)>& change)
{
    QVector<ImageEntry> changed = rows;
    ImageEntry& first = changed.first();
    first.*field = change(first.*field);
    RowsRefusal refusal = RowsRefusal::NotRows;
    if (decodeImageRows(encodeImageRows(changed), &refusal))
        return QStringLiteral("rows whose first %1 was %2 were taken: %3")
            .arg(QLatin1String(fieldName), QLatin1String(how), shown(first.*field));
    if (refusal != RowsRefusal::DoesNotFit)
        return QStringLiteral("rows whose first %1 was %2 were refused as %3")
            .arg(QLatin1String(fieldName), QLatin1String(how), describeRefusal(refusal));
    return {};
}

// The checks of rows that come in from the clipboard or a drag, on any
// bytes: data beyond the limit is refused whatever it holds; what is taken
// takes no more room than its bytes and passes fitsRowField field by field;
// and what is taken encodes back to the very bytes. Then, for rows taken,
// each field of the first row made one too long or given a line break is
// refused, as not fitting.
QString checkRowChecks(const QByteArray& input)
{
    RowsRefusal refusal = RowsRefusal::NotRows;
    const std::optional<QVector<ImageEntry>> rows = decodeImageRows(input, &refusal);

    // The input made longer than the limit with bytes that never form rows,
    // since the fuzzer's inputs stay shorter than the limit.
    QByteArray beyond = input;
    beyond.append(
        QByteArray(std::max<qsizetype>(0, kLongestImageRowsData + 1 - input.size()), '\xff'));
    RowsRefusal beyondRefusal = RowsRefusal::NotRows;
    if (decodeImageRows(beyond, &beyondRefusal) || beyondRefusal != RowsRefusal::DoesNotFit)
        return QStringLiteral("%1 bytes, more than the limit of %2, were not refused as too many")
            .arg(beyond.size())
            .arg(kLongestImageRowsData);
    if (!rows)
        return {};
    if (input.size() > kLongestImageRowsData)
        return QStringLiteral("%1 bytes were taken; the limit is %2")
            .arg(input.size())
            .arg(kLongestImageRowsData);

    qsizetype units = 0;
    for (const ImageEntry& row : *rows) {
        for (const QString* field :
             {&row.frame, &row.pause, &row.transition, &row.url, &row.sound, &row.alt}) {
            if (!fitsRowField(*field))
                return QStringLiteral("a field no row may take was taken: %1").arg(shown(*field));
            units += field->size();
        }
    }
    if (2 * units > input.size())
        return QStringLiteral("%1 characters came from %2 bytes").arg(units).arg(input.size());
    const QByteArray again = encodeImageRows(*rows);
    if (again != input)
        return QStringLiteral("%1 rows taken from %2 bytes encode to %3 other bytes")
            .arg(rows->size())
            .arg(input.size())
            .arg(again.size());
    if (rows->isEmpty())
        return {};

    const std::pair<QString ImageEntry::*, const char*> fields[] = {
        {&ImageEntry::frame, "name"},
        {&ImageEntry::pause, "pause"},
        {&ImageEntry::transition, "transition"},
        {&ImageEntry::url, "link"},
        {&ImageEntry::sound, "sound"},
        {&ImageEntry::alt, "text alternative"},
    };
    for (const auto& [field, name] : fields) {
        QString failure = checkFieldRefused(*rows, field, name, "given a line break",
                                            [](const QString& text) { return text + u'\n'; });
        if (failure.isEmpty())
            failure = checkFieldRefused(
                *rows, field, name, "made one byte too long", [](const QString& text) {
                    const qsizetype bytes = text.toUtf8().size();
                    return text +
                           QString(std::max<qsizetype>(1, kLongestRowField + 1 - bytes), u'x');
                });
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace

const std::vector<FuzzCheck>& fuzzChecks()
{
    static const std::vector<FuzzCheck> checks{
        {"record_decode", "record", checkRecordDecode},
        {"record_roundtrip", "record", checkRecordRoundTrip},
        {"record_named_fields", "fields", checkRecordNamedFields},
        {"numeric_value", "text", checkNumericValue},
        {"transition_code", "text", checkTransitionCode},
        {"snippet_fast_path", "snippet", checkSnippetFastPath},
        {"row_data", "rows", checkRowData},
        {"row_checks", "rows", checkRowChecks},
    };
    return checks;
}

const FuzzCheck* findFuzzCheck(const QString& name)
{
    for (const FuzzCheck& check : fuzzChecks()) {
        if (name == QLatin1String(check.name))
            return &check;
    }
    return nullptr;
}

} // namespace corvanta::fuzz
