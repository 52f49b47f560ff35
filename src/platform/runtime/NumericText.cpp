/*
 * Reads text into a Decimal in two ways built on the same scanners. parseNumber is strict: sign,
 * "$", parentheses and blanks are allowed around the number, but anything left over rejects the
 * text. leadingNumber takes what it can from the front and ignores the rest. Each scanner moves
 * the shared position past what it accepts, so the calls must follow the order of the parts in the
 * text. A radix number that is too large throws from both.
 */
#include "NumericText.h"

#include "Error.h"

#include <QString>

#include <cstdint>

namespace rt::detail {

namespace {

constexpr int ExponentLimit = 100000; // far past any double, small enough for int arithmetic

// ASCII digits alone, since scanMantissa narrows them to char.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

int radixDigit(QChar c, int radix)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    // Also turns away digits too big for the radix: "&O18" stops after the 1.
    return v < radix ? v : -1;
}

void skipBlanks(QStringView s, qsizetype& pos)
{
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
}

// Digits (with "," grouping when allowed) and an optional "." with more digits.
// False when no digit was read.
bool scanMantissa(QStringView s, qsizetype& pos, bool grouping, Decimal& d)
{
    bool any = false;
    for (; pos < s.size(); ++pos) {
        if (isDigit(s[pos])) {
            d.digits.push_back(static_cast<char>(s[pos].unicode()));
            // The point counts the digits before the ".": "12.5" leaves digits "125" and point 2,
            // that is 0.125 times 10 to the 2nd.
            ++d.point;
            // A comma needs a digit before it, but group sizes are not checked: "1,2,3" reads as
            // 123.
            any = true;
        } else if (!(grouping && any && s[pos] == u',')) {
            break;
        }
    }
    if (pos < s.size() && s[pos] == u'.') {
        for (++pos; pos < s.size() && isDigit(s[pos]); ++pos) {
            d.digits.push_back(static_cast<char>(s[pos].unicode()));
            any = true;
        }
    }
    return any;
}

enum class Exponent { None, Read, Broken };

// "E" or "D", an optional sign and digits. A marker without digits is Broken and
// leaves pos on the marker.
Exponent scanExponent(QStringView s, qsizetype& pos, int& exponent)
{
    if (pos >= s.size() || !QStringView(u"eEdD").contains(s[pos]))
        return Exponent::None;
    qsizetype p = pos + 1;
    bool negative = false;
    if (p < s.size() && (s[p] == u'+' || s[p] == u'-'))
        negative = s[p++] == u'-';
    if (p >= s.size() || !isDigit(s[p]))
        return Exponent::Broken;
    int value = 0;
    // Capped at each digit, so value * 10 + 9 fits an int however long the exponent is.
    for (; p < s.size() && isDigit(s[p]); ++p)
        value = std::min(ExponentLimit, value * 10 + (s[p].unicode() - u'0'));
    exponent = negative ? -value : value;
    pos = p;
    return Exponent::Read;
}

bool atRadixPrefix(QStringView s, qsizetype pos)
{
    return pos + 1 < s.size() && s[pos] == u'&' && QStringView(u"hHoO").contains(s[pos + 1]);
}

// "&H" hex or "&O" octal digits after the prefix. Typed by size as the original:
// up to &HFFFF a 16-bit value, up to &HFFFFFFFF a 32-bit one; more overflows.
Decimal scanRadix(QStringView s, qsizetype& pos, bool& anyDigit)
{
    const int radix = (s[pos + 1] == u'h' || s[pos + 1] == u'H') ? 16 : 8;
    pos += 2;
    std::uint64_t value = 0;
    anyDigit = false;
    for (int digit; pos < s.size() && (digit = radixDigit(s[pos], radix)) >= 0; ++pos) {
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        // Checked after each digit, so the 64-bit value cannot wrap before the test sees it.
        if (value > 0xFFFFFFFFu)
            throw Error::overflow();
        anyDigit = true;
    }
    // The sign comes from the size: &HFFFF is -1, &H10000 is 65536 and &HFFFFFFFF is -1 again.
    const std::int64_t typed = value <= 0xFFFFu ? std::int64_t{static_cast<std::int16_t>(value)}
                                                : std::int64_t{static_cast<std::int32_t>(value)};
    return decimalOf(typed);
}

// Leading "+"/"-" and "$" in either order, blanks after each.
bool scanPrefix(QStringView s, qsizetype& pos, bool& hasSign, bool& negative)
{
    bool dollar = false;
    // Two rounds allow one sign and one "$", as in "-$5" or "$-5". A second sign is not consumed,
    // and parseBody then finds no digit there.
    for (int round = 0; round < 2; ++round) {
        skipBlanks(s, pos);
        if (pos >= s.size())
            return true;
        const QChar c = s[pos];
        if ((c == u'+' || c == u'-') && !hasSign) {
            hasSign = true;
            negative = c == u'-';
            ++pos;
        } else if (c == u'$' && !dollar) {
            dollar = true;
            ++pos;
        }
    }
    skipBlanks(s, pos);
    return true;
}

std::optional<Decimal> parseBody(QStringView s, qsizetype& pos)
{
    if (atRadixPrefix(s, pos)) {
        bool any = false;
        Decimal d = scanRadix(s, pos, any);
        // A bare "&H" is no number, though scanRadix returns a zero for it.
        return any ? std::optional<Decimal>(d) : std::nullopt;
    }
    Decimal d;
    if (!scanMantissa(s, pos, true, d))
        return std::nullopt;
    int exponent = 0;
    switch (scanExponent(s, pos, exponent)) {
    case Exponent::Broken:
        return std::nullopt;
    case Exponent::Read:
        d.point += exponent;
        break;
    case Exponent::None:
        break;
    }
    normalize(d);
    return d;
}

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

} // namespace

// Gives nullopt for malformed text, but lets the overflow error of scanRadix through.
std::optional<Decimal> parseNumber(QStringView text)
{
    QStringView s = trimmed(text);
    const bool parenthesized = s.size() >= 2 && s.front() == u'(' && s.back() == u')';
    if (parenthesized)
        s = s.mid(1, s.size() - 2);
    qsizetype pos = 0;
    bool hasSign = false, negative = false;
    scanPrefix(s, pos, hasSign, negative);
    auto d = parseBody(s, pos);
    if (!d)
        return std::nullopt;
    skipBlanks(s, pos);
    // A sign may follow the number when none came before it: "5-" is -5, while "-5-" leaves its
    // last sign unread and is rejected.
    if (!hasSign && pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        hasSign = true;
        negative = s[pos++] == u'-';
        skipBlanks(s, pos);
    }
    // Parentheses already mean negative, so "(5)" is -5 but "(-5)" and "(5-)" are rejected.
    if (pos != s.size() || (parenthesized && hasSign))
        return std::nullopt;
    // Flipped rather than set, because a radix value can be negative already: "-&HFFFF" is 1.
    if (parenthesized || negative)
        d->negative = !d->negative;
    // Keeps "-0" and "(0)" from giving a negative zero.
    if (d->isZero())
        d->negative = false;
    return d;
}

Decimal leadingNumber(QStringView text)
{
    QString s;
    s.reserve(text.size());
    // Blanks go even between digits, so "1 2 3" reads as 123.
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);
    qsizetype pos = 0;
    if (atRadixPrefix(s, pos)) {
        bool any = false;
        return scanRadix(s, pos, any);
    }
    Decimal d;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-'))
        d.negative = s[pos++] == u'-';
    // No grouping here: "1,234" stops at the comma and gives 1.
    if (scanMantissa(s, pos, false, d)) {
        int exponent = 0;
        // A marker without digits is ignored instead of rejected: "12E" gives 12.
        if (scanExponent(s, pos, exponent) == Exponent::Read)
            d.point += exponent;
    }
    normalize(d);
    return d;
}

} // namespace rt::detail
