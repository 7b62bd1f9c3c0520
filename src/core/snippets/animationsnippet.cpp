// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "snippets/animationsnippet.h"

#include "model/imagecolumns.h"
#include "snippets/paramline.h"
#include "values/values.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvanta {

namespace {

constexpr std::size_t kColumnCount = kImageColumnCount;

// Copies short runs of UTF-16 units in blocks of 8, 4 or 2 units and notes
// on the way whether any unit was a double quote (the one character a PARAM
// value needs escaped), so that an item is read once.
// The items of an image list are short; copying them block by block, the
// last block overlapping the one before it, beats a call to memcpy and a
// separate search for quotes per item.
class ItemCopier
{
public:
    // Copies n units and returns the end of the copy.
    Q_ALWAYS_INLINE char16_t* put(char16_t* to, const char16_t* from, qsizetype n)
    {
        if (n >= 8) {
            for (qsizetype i = 0; i < n - 8; i += 8)
                block<8>(to + i, from + i);
            block<8>(to + n - 8, from + n - 8);
        } else if (n >= 4) {
            block<4>(to, from);
            block<4>(to + n - 4, from + n - 4);
        } else if (n >= 2) {
            block<2>(to, from);
            block<2>(to + n - 2, from + n - 2);
        } else if (n == 1) {
            to[0] = from[0];
            m_oddSpecial |= from[0] == u'"';
        }
        return to + n;
    }

    bool sawSpecial() const;

private:
    template <int Units> void block(char16_t* to, const char16_t* from);

    bool m_oddSpecial = false;
#if defined(__SSE2__)
    __m128i m_specials = _mm_setzero_si128(); // lanes that held one are all ones
#else
    std::uint64_t m_specials = 0; // nonzero once a block held one
#endif
};

#if defined(__SSE2__)

template <int Units> Q_ALWAYS_INLINE void ItemCopier::block(char16_t* to, const char16_t* from)
{
    __m128i word;
    if constexpr (Units == 8) {
        word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), word);
    } else if constexpr (Units == 4) {
        word = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), word);
    } else {
        static_assert(Units == 2);
        std::uint32_t two;
        std::memcpy(&two, from, sizeof two);
        std::memcpy(to, &two, sizeof two);
        word = _mm_cvtsi32_si128(int(two));
    }
    // Lanes beyond the block are zero and never equal either character.
    m_specials = _mm_or_si128(m_specials, _mm_cmpeq_epi16(word, _mm_set1_epi16(u'"')));
}

inline bool ItemCopier::sawSpecial() const
{
    return m_oddSpecial || _mm_movemask_epi8(m_specials) != 0;
}

#else

template <int Units> Q_ALWAYS_INLINE void ItemCopier::block(char16_t* to, const char16_t* from)
{
    for (int part = 0; part < Units; part += 4) {
        using Word = std::conditional_t<Units == 2, std::uint32_t, std::uint64_t>;
        // The "has a zero lane" test on the word XOR a word of quotes.
        constexpr Word ones = Word(0x0001000100010001u);
        constexpr Word quotes = ones * u'"';
        constexpr Word highs = ones * 0x8000u;
        Word word;
        std::memcpy(&word, from + part, sizeof word);
        std::memcpy(to + part, &word, sizeof word);
        const Word y = word ^ quotes;
        m_specials |= (y - ones) & ~y & highs;
    }
}

inline bool ItemCopier::sawSpecial() const
{
    return m_oddSpecial || m_specials != 0;
}

#endif

Q_ALWAYS_INLINE char16_t* putItem(char16_t* to, const QString& item, ItemCopier& copier)
{
    return copier.put(to, reinterpret_cast<const char16_t*>(item.constData()), item.size());
}

// Copies one of the fixed items above, which hold no quote: a known length
// becomes one or two plain stores.
template <std::size_t N> Q_ALWAYS_INLINE char16_t* putFixed(char16_t* to, const char16_t (&text)[N])
{
    std::memcpy(to, text, (N - 1) * sizeof(char16_t));
    return to + (N - 1);
}

// The item of a pause, sound, transition or URL: the text, or the fixed item
// when the text is empty.
template <std::size_t N>
Q_ALWAYS_INLINE char16_t* putOr(char16_t* to, const QString& text, const char16_t (&fixed)[N],
                                ItemCopier& copier)
{
    return text.isEmpty() ? putFixed(to, fixed) : putItem(to, text, copier);
}

using ColumnSizes = std::array<qsizetype, kColumnCount>;

// The length of each bar-joined column, unescaped, from the animation's
// running totals: no pass over the rows.
ColumnSizes columnSizes(const Animation& animation)
{
    ColumnSizes sizes{};
    for (std::size_t c = 0; c < kColumnCount; ++c)
        sizes[c] = columnLength(animation, kImageColumns[c]);
    return sizes;
}

// Where the next item of each column goes.
struct ColumnCursors
{
    explicit ColumnCursors(const std::array<char16_t*, kColumnCount>& at)
        : frames(at[std::size_t(ImageColumn::Frames)]),
          pauses(at[std::size_t(ImageColumn::Pauses)]),
          sounds(at[std::size_t(ImageColumn::Sounds)]),
          transitions(at[std::size_t(ImageColumn::Transitions)]),
          urls(at[std::size_t(ImageColumn::Urls)])
    {
    }

    char16_t* frames;
    char16_t* pauses;
    char16_t* sounds;
    char16_t* transitions;
    char16_t* urls;
    ItemCopier copier;

    Q_ALWAYS_INLINE void putRow(const ImageEntry& row)
    {
        frames = putItem(frames, row.frame, copier);
        pauses = putOr(pauses, row.pause, kDefaultPauseText, copier);
        sounds = putOr(sounds, row.sound, kNullText, copier);
        transitions = putOr(transitions, row.transition, kNullText, copier);
        urls = putOr(urls, row.url, kNullText, copier);
    }
    Q_ALWAYS_INLINE void putBars()
    {
        *frames++ = u'|';
        *pauses++ = u'|';
        *sounds++ = u'|';
        *transitions++ = u'|';
        *urls++ = u'|';
    }
};

// Writes the five columns, row by row, each at its own place. Returns false
// when an item holds a double quote: such a column is escaped, which changes
// its length.
bool fillColumns(const QVector<ImageEntry>& rows, const std::array<char16_t*, kColumnCount>& at)
{
    if (rows.isEmpty())
        return true;
    ColumnCursors to(at);
    // Every row but the last is followed by a bar in each column.
    const qsizetype last = rows.size() - 1;
    for (qsizetype r = 0; r < last; ++r) {
        to.putRow(rows[r]);
        to.putBars();
    }
    to.putRow(rows[last]);
    return !to.copier.sawSpecial();
}

// The snippet is laid out twice by the same steps (layOut below): once by
// Measure to learn its exact length, once by Fill to write it into a string
// of that length, so that it is built without growing or copying.

// Counts the characters the layout writes. A column counts as the length
// given for it (escaped, when it needs it).
class Measure
{
public:
    explicit Measure(const ColumnSizes& columns) : m_columns(columns) {}

    void text(QStringView s) { m_size += s.size(); }
    // A PARAM value, escaped as escapeAttributeValue does.
    void value(QStringView v) { m_size += escapedAttributeLength(v); }
    void column(ImageColumn c) { m_size += m_columns[std::size_t(c)]; }

    qsizetype size() const { return m_size; }

private:
    const ColumnSizes& m_columns;
    qsizetype m_size = 0;
};

// Writes the layout from `to` on. A column is either written from its
// joined text (escaped) or, when no texts are given, left as a gap of its
// length whose start is kept for fillColumns.
class Fill
{
public:
    Fill(char16_t* to, const ColumnSizes& sizes, const std::array<QString, kColumnCount>* texts)
        : m_p(to), m_sizes(sizes), m_texts(texts)
    {
    }

    void text(QStringView s)
    {
        // An empty view may have no data at all, and memcpy takes no null.
        if (!s.isEmpty())
            std::memcpy(m_p, s.utf16(), size_t(s.size()) * sizeof(char16_t));
        m_p += s.size();
    }
    void value(QStringView v) { m_p = writeEscapedAttribute(m_p, v); }
    void column(ImageColumn c)
    {
        const auto i = std::size_t(c);
        if (m_texts) {
            value((*m_texts)[i]);
        } else {
            m_starts[i] = m_p;
            m_p += m_sizes[i];
        }
    }

    char16_t* end() const { return m_p; }
    const std::array<char16_t*, kColumnCount>& columnStarts() const { return m_starts; }

private:
    char16_t* m_p;
    const ColumnSizes& m_sizes;
    const std::array<QString, kColumnCount>* m_texts;
    std::array<char16_t*, kColumnCount> m_starts{};
};

template <typename Sink> void param(Sink& out, QStringView name, QStringView value)
{
    out.text(u"<PARAM NAME=");
    out.text(name);
    out.text(u" VALUE=\"");
    out.value(value);
    out.text(u"\">");
}

// " NAME=value" for a plain number, ' NAME="value"' (escaped) otherwise, as
// sizeAttribute writes it.
template <typename Sink> void sizeAttribute(Sink& out, QStringView name, QStringView value)
{
    out.text(u" ");
    out.text(name);
    if (isPlainNumber(value)) {
        out.text(u"=");
        out.text(value);
    } else {
        out.text(u"=\"");
        out.value(value);
        out.text(u"\"");
    }
}

template <typename Sink> void columnParam(Sink& out, QStringView name, ImageColumn column)
{
    out.text(u"<PARAM NAME=");
    out.text(name);
    out.text(u" VALUE=\"");
    out.column(column);
    out.text(u"\">");
    out.text(kLineEnd);
}

// The snippet's lines in order, each ending CR LF except TRANSITIONLIST.
template <typename Sink>
void layOut(Sink& out, const AnimationSettings& s, const QString& cycles, bool anyRandom)
{
    out.text(u"<APPLET CODE=AnimatePLUS25");
    sizeAttribute(out, u"WIDTH", s.width);
    sizeAttribute(out, u"HEIGHT", s.height);
    out.text(u">");
    out.text(kLineEnd);
    param(out, u"COPYRIGHT", kAnimationCopyright);
    out.text(kLineEnd);
    out.text(u"<PARAM NAME=DOCUMENTATION VALUE=\"");
    out.value(u"Documentation found at: ");
    out.value(kAnimationDocumentationUrl);
    out.text(u"\">");
    out.text(kLineEnd);
    param(out, u"SOUNDACTIVATIONS", u"auto");
    out.text(kLineEnd);
    if (!s.frameDir.isEmpty()) {
        param(out, u"FRAMEDIR", s.frameDir);
        out.text(kLineEnd);
    }
    columnParam(out, u"FRAMES", ImageColumn::Frames);
    columnParam(out, u"PAUSES", ImageColumn::Pauses);
    if (!s.soundDir.isEmpty()) {
        param(out, u"SOUNDDIR", s.soundDir);
        out.text(kLineEnd);
    }
    columnParam(out, u"SOUNDS", ImageColumn::Sounds);
    if (anyRandom) {
        // No line end: the TRANSITIONS line runs on from here on the same
        // line, which is how the applet's pages have always carried it.
        param(out, u"TRANSITIONLIST",
              u"shutter|slidein(r)|slideout(r)|scroll(r)|expand(r)|overwrite|shrink(r)");
    }
    columnParam(out, u"TRANSITIONS", ImageColumn::Transitions);
    columnParam(out, u"URLS", ImageColumn::Urls);
    if (!s.loop.isEmpty()) {
        param(out, u"CYCLES", cycles);
        out.text(kLineEnd);
    }
    out.text(u"</APPLET>");
    out.text(kLineEnd);
}

// The general way, for an image list with a double quote in some item: the
// columns are joined first and then escaped as they are written.
QString snippetWithJoinedColumns(const Animation& animation, const QString& cycles, bool anyRandom)
{
    std::array<QString, kColumnCount> texts;
    ColumnSizes sizes{};
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        texts[c] = joinColumn(animation, kImageColumns[c]);
        sizes[c] = escapedAttributeLength(texts[c]);
    }
    Measure measure(sizes);
    layOut(measure, animation.settings, cycles, anyRandom);
    QString out(measure.size(), Qt::Uninitialized);
    Fill fill(reinterpret_cast<char16_t*>(out.data()), sizes, &texts);
    layOut(fill, animation.settings, cycles, anyRandom);
    Q_ASSERT(fill.end() == reinterpret_cast<char16_t*>(out.data()) + out.size());
    return out;
}

} // namespace

QString makeAnimationSnippet(const Animation& animation)
{
    // The length of everything is known before anything is written: the
    // columns from the animation's running totals, the rest from the layout.
    // So the snippet is written once, into a string of its exact length, and
    // each row is visited once to fill its five items into their columns.
    const QVector<ImageEntry>& rows = animation.images();
    const AnimationSettings& s = animation.settings;
    const QString cycles = s.loop.isEmpty() ? QString() : loopCount(s.loop);
    const bool anyRandom = animation.totals().randomTransitions > 0;
    const ColumnSizes sizes = columnSizes(animation);
    Q_ASSERT(animation.totals() == Animation::countTotals(rows));

    Measure measure(sizes);
    layOut(measure, s, cycles, anyRandom);
    QString out(measure.size(), Qt::Uninitialized);
    Fill fill(reinterpret_cast<char16_t*>(out.data()), sizes, nullptr);
    layOut(fill, s, cycles, anyRandom);
    Q_ASSERT(fill.end() == reinterpret_cast<char16_t*>(out.data()) + out.size());
    if (fillColumns(rows, fill.columnStarts()))
        return out;
    // An item holds a double quote; the gaps left for the columns are too
    // short for its escape.
    return snippetWithJoinedColumns(animation, cycles, anyRandom);
}

} // namespace corvanta
