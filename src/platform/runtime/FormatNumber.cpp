#include "FormatParts.h"

#include <array>
#include <string>
#include <vector>

namespace rt::detail {

namespace {

// A number section compiled: its items in order and what they ask of the value.
struct NumberPattern {
    enum Kind { IntDigit, FracDigit, Point, Literal, ExpMarker, ExpDigit };
    struct Item {
        Kind kind;
        QChar placeholder; // '0' or '#'; for ExpMarker the sign rule '+' or '-'
        QString text;      // literals
    };
    std::vector<Item> items;
    int intDigits = 0;
    int fracDigits = 0;
    int expZeros = 0;
    int percents = 0;
    int scaleThousands = 0;
    bool grouping = false;
    bool scientific = false;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

void addLiteral(NumberPattern& p, const QString& text)
{
    if (!p.items.empty() && p.items.back().kind == NumberPattern::Literal)
        p.items.back().text += text;
    else
        p.items.push_back({NumberPattern::Literal, QChar(), text});
}

// Commas between integer placeholders group; commas after the last one scale by 1000.
void resolveCommas(NumberPattern& p, const std::vector<int>& commaPositions)
{
    for (int pos : commaPositions) {
        if (pos > 0 && pos < p.intDigits)
            p.grouping = true;
        else if (pos > 0 && pos == p.intDigits)
            ++p.scaleThousands;
    }
}

bool startsExponent(const QString& s, qsizetype i)
{
    return (s[i] == u'E' || s[i] == u'e') && i + 2 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-') &&
           isPlaceholder(s[i + 2]);
}

NumberPattern compile(const QString& s)
{
    NumberPattern p;
    p.items.reserve(static_cast<std::size_t>(s.size()));
    std::vector<int> commas;
    bool afterPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            addLiteral(p, takeQuoted(s, i));
        } else if (c == u'\\' && i + 1 < s.size()) {
            addLiteral(p, s[++i]);
        } else if (isPlaceholder(c) && p.scientific) {
            p.items.push_back({NumberPattern::ExpDigit, c, {}});
            p.expZeros += c == u'0';
        } else if (isPlaceholder(c)) {
            p.items.push_back({afterPoint ? NumberPattern::FracDigit : NumberPattern::IntDigit, c, {}});
            ++(afterPoint ? p.fracDigits : p.intDigits);
        } else if (c == u'.' && !afterPoint && !p.scientific) {
            afterPoint = true;
            p.items.push_back({NumberPattern::Point, c, {}});
        } else if (c == u',' && !p.scientific) {
            if (!afterPoint)
                commas.push_back(p.intDigits);
        } else if (!p.scientific && startsExponent(s, i)) {
            p.scientific = true;
            p.items.push_back({NumberPattern::ExpMarker, s[i + 1], QString(s[i])});
            ++i;
        } else {
            p.percents += c == u'%';
            addLiteral(p, c);
        }
    }
    resolveCommas(p, commas);
    return p;
}

// Renders the items with the digits of an already rounded value.
class Renderer {
public:
    Renderer(const NumberPattern& p, const Decimal& d, int exponent) : m_p(p), m_d(d), m_exponent(exponent)
    {
        if (d.point > 0)
            for (int i = 0; i < d.point; ++i)
                m_whole.push_back(digitAt(d, i));
        m_lastFraction = lastShownFraction();
    }

    QString run()
    {
        int intIndex = 0, fracIndex = 0;
        for (const auto& item : m_p.items) {
            switch (item.kind) {
            case NumberPattern::IntDigit:
                intDigit(intIndex++, item.placeholder);
                break;
            case NumberPattern::FracDigit:
                if (fracIndex <= m_lastFraction)
                    m_out.push_back(static_cast<char16_t>(digitAt(m_d, m_d.point + fracIndex)));
                ++fracIndex;
                break;
            case NumberPattern::Point:
                if (m_p.intDigits == 0)
                    wholeDigitsFrom(static_cast<int>(m_whole.size()) - 1);
                m_out.push_back(u'.');
                break;
            case NumberPattern::Literal:
                append(item.text);
                break;
            case NumberPattern::ExpMarker:
                exponent(item);
                break;
            case NumberPattern::ExpDigit:
                break; // written whole by the marker
            }
        }
        return QString(reinterpret_cast<const QChar*>(m_out.data()), static_cast<qsizetype>(m_out.size()));
    }

private:
    // The last fraction placeholder that shows: every "0" does, a "#" only up to the last non-zero digit.
    int lastShownFraction() const
    {
        int last = -1, index = 0;
        for (const auto& item : m_p.items) {
            if (item.kind != NumberPattern::FracDigit)
                continue;
            if (item.placeholder == u'0' || digitAt(m_d, m_d.point + index) != '0')
                last = index;
            ++index;
        }
        return last;
    }

    // Digit r counted from the right of the whole part, with a group comma after it.
    void wholeDigit(int r)
    {
        m_out.push_back(static_cast<char16_t>(r < static_cast<int>(m_whole.size()) ? m_whole[m_whole.size() - 1 - r] : '0'));
        if (m_p.grouping && r > 0 && r % 3 == 0)
            m_out.push_back(u',');
    }

    void wholeDigitsFrom(int r)
    {
        for (; r >= m_p.intDigits; --r)
            wholeDigit(r);
    }

    void intDigit(int index, QChar placeholder)
    {
        const int r = m_p.intDigits - 1 - index;
        if (index == 0)
            wholeDigitsFrom(static_cast<int>(m_whole.size()) - 1); // digits beyond the placeholders
        if (r < static_cast<int>(m_whole.size()) || placeholder == u'0')
            wholeDigit(r);
    }

    void exponent(const NumberPattern::Item& marker)
    {
        append(marker.text);
        if (m_exponent < 0)
            m_out.push_back(u'-');
        else if (marker.placeholder == u'+')
            m_out.push_back(u'+');
        append(QString::number(std::abs(m_exponent)).rightJustified(m_p.expZeros, u'0'));
    }

    void append(const QString& text)
    {
        m_out.append(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    }

    const NumberPattern& m_p;
    const Decimal& m_d;
    int m_exponent;
    std::string m_whole;
    int m_lastFraction = -1;
    // Built in place and made a text once: a column of figures formats thousands.
    std::u16string m_out;
};

// Compiling is pure, and the program formats with a few patterns over and over (a
// column of prices, a report's cells): the last few compiled patterns of a thread are
// kept. Nothing below calls back into formatting, so the reference stays valid.
const NumberPattern& compiled(const QString& section)
{
    struct Entry {
        QString text;
        NumberPattern pattern;
    };
    thread_local std::array<Entry, 8> cache;
    thread_local std::size_t next = 0;
    for (const Entry& entry : cache) {
        if (!entry.text.isNull() && entry.text == section)
            return entry.pattern;
    }
    Entry& slot = cache[next];
    next = (next + 1) % cache.size();
    slot.pattern = compile(section);
    slot.text = section.isNull() ? QStringLiteral("") : section;
    return slot.pattern;
}

} // namespace

NumberResult formatNumberSection(const Decimal& magnitude, const QString& section)
{
    const NumberPattern& p = compiled(section);
    Decimal d = magnitude;
    d.negative = false;
    if (!d.isZero())
        d.point += 2 * p.percents - 3 * p.scaleThousands;
    int exponent = 0;
    if (p.scientific && !d.isZero()) {
        exponent = d.point - p.intDigits;
        d.point = p.intDigits;
        roundAwayFromZero(d, p.fracDigits);
        if (d.point > p.intDigits) { // 9.99 rounded up to 10.0
            ++exponent;
            d.point = p.intDigits;
        }
    } else {
        roundAwayFromZero(d, p.fracDigits);
    }
    return {Renderer(p, d, exponent).run(), d.isZero()};
}

} // namespace rt::detail
