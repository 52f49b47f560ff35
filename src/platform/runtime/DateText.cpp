/*
 * Reads dates and times from text and writes them back in the US form. Parsing cuts the text into
 * tokens, lets the time claim its tokens first and marks them used, then collects the numbers and
 * month name left over and decides by their count and size which is year, month and day. A step
 * that cannot make sense of its input returns no result, which ends the parse with nullopt. The
 * functions that write text all go through splitDate, so they agree on the rounding to whole
 * seconds.
 */
#include "DateText.h"

#include "DateNames.h"
#include "DateParts.h"
#include "Error.h"

#include <cmath>
#include <vector>

namespace rt::detail {

namespace {

struct Token {
    enum Kind { Number, Word, Separator };
    Kind kind = Separator;
    QString text; // the word, or the separator character
    int value = 0;
    int digits = 0;
    bool used = false;

    bool isSeparator(char16_t c) const { return kind == Separator && text.front() == c; }
    bool isMeridiem() const
    {
        static const QStringList meridiems = {QStringLiteral("AM"), QStringLiteral("PM"), QStringLiteral("A"),
                                              QStringLiteral("P")};
        return kind == Word && meridiems.contains(text, Qt::CaseInsensitive);
    }
};
using Tokens = std::vector<Token>;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<Tokens> tokenize(QStringView s)
{
    Tokens tokens;
    for (qsizetype i = 0; i < s.size();) {
        Token t;
        const qsizetype start = i;
        if (isAsciiDigit(s[i])) {
            t.kind = Token::Number;
            // Only the first five digits enter the value, which keeps it far from int overflow,
            // while the count goes on so that collectDateFields can reject a number of more than
            // four.
            for (; i < s.size() && isAsciiDigit(s[i]); ++i)
                if (++t.digits <= 5)
                    t.value = t.value * 10 + (s[i].unicode() - u'0');
        } else if (isAsciiLetter(s[i])) {
            t.kind = Token::Word;
            while (i < s.size() && isAsciiLetter(s[i]))
                ++i;
            t.text = s.mid(start, i - start).toString();
        } else if (s[i] == u' ' || s[i] == u'\t') {
            while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
                ++i;
            t.text = QStringLiteral(" ");
        } else if (QStringView(u"/-,.:").contains(s[i])) {
            t.text = s[i++];
        } else {
            return std::nullopt;
        }
        tokens.push_back(t);
    }
    return tokens;
}

// The index of the next token after i that is not a blank, or the end.
std::size_t nextSolid(const Tokens& t, std::size_t i)
{
    ++i;
    while (i < t.size() && t[i].isSeparator(u' '))
        ++i;
    return i;
}

// Without AM or PM after token i the hour may be at most 23; with one, at most 12, and hour % 12
// maps 12 AM to 0, 12 PM to 12 and 3 PM to 15. Then i moves to the marker, so that takeTime marks
// it used as well.
bool applyMeridiem(const Tokens& t, std::size_t& i, int& hour)
{
    const std::size_t m = nextSolid(t, i);
    if (m >= t.size() || !t[m].isMeridiem())
        return hour <= 23;
    if (hour > 12)
        return false;
    const bool pm = t[m].text.front().toUpper() == u'P';
    hour = hour % 12 + (pm ? 12 : 0);
    i = m;
    return true;
}

// Two numbers joined by a colon win over a number before AM or PM, wherever each stands; the size
// of the list means there is no time.
std::size_t findTimeStart(const Tokens& t)
{
    for (std::size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i].kind == Token::Number && t[i + 1].isSeparator(u':') && t[i + 2].kind == Token::Number)
            return i;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].kind == Token::Number && nextSolid(t, i) < t.size() && t[nextSolid(t, i)].isMeridiem())
            return i;
    return t.size();
}

enum class Found { None, Read, Broken };

// "h:mm[:ss] [AM|PM]" or "h AM|PM"; its tokens are marked used.
Found takeTime(Tokens& t, int& secondOfDay)
{
    std::size_t i = findTimeStart(t);
    if (i == t.size())
        return Found::None;
    const std::size_t first = i;
    int hour = t[i].value, minute = 0, second = 0;
    if (i + 2 < t.size() && t[i + 1].isSeparator(u':')) {
        minute = t[i += 2].value;
        if (i + 2 < t.size() && t[i + 1].isSeparator(u':') && t[i + 2].kind == Token::Number)
            second = t[i += 2].value;
    }
    if (!applyMeridiem(t, i, hour) || minute > 59 || second > 59)
        return Found::Broken;
    for (std::size_t k = first; k <= i; ++k)
        t[k].used = true;
    secondOfDay = hour * 3600 + minute * 60 + second;
    return Found::Read;
}

struct DateFields {
    // These point into the token list, which must outlive this struct and not be resized.
    std::vector<const Token*> numbers;
    int month = 0; // from a month name
};

// Slashes, hyphens, commas and blanks are skipped, so "1/5/2001" and "1-5-2001" give the same
// three numbers. A leftover colon, a second month name or an unknown word makes the text no date,
// and a dot passes only right after a word, as in "Jan. 5".
std::optional<DateFields> collectDateFields(const Tokens& t)
{
    DateFields f;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.used)
            continue;
        if (k.kind == Token::Number) {
            if (k.digits > 4)
                return std::nullopt;
            f.numbers.push_back(&k);
        } else if (k.kind == Token::Word) {
            const int m = monthOfName(k.text);
            if (m != 0 && f.month == 0)
                f.month = m;
            else if (m != 0 || !isWeekdayName(k.text))
                return std::nullopt;
        } else if (k.isSeparator(u':') || (k.isSeparator(u'.') && (i == 0 || t[i - 1].kind != Token::Word))) {
            return std::nullopt;
        }
    }
    return f;
}

bool isYearLike(const Token* n)
{
    return n->digits >= 3 || n->value > 31;
}

int yearOf(const Token* n)
{
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
    if (n->digits <= 2)
        return n->value < 30 ? 2000 + n->value : 1900 + n->value;
    return n->value;
}

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// A lone number that looks like a year gives the first of the month ("Jan 2001"), any other a day
// in the current year ("Jan 5"). With two numbers the first is tested, which takes both "2001 Jan
// 5" and "Jan 5, 2001".
std::optional<Ymd> withMonthName(const DateFields& f, int currentYear)
{
    const auto& n = f.numbers;
    if (n.size() == 1)
        return isYearLike(n[0]) ? Ymd{yearOf(n[0]), f.month, 1} : Ymd{currentYear, f.month, n[0]->value};
    if (n.size() == 2)
        return isYearLike(n[0]) ? Ymd{yearOf(n[0]), f.month, n[1]->value}
                                : Ymd{yearOf(n[1]), f.month, n[0]->value};
    return std::nullopt;
}

// The order of the tests decides the reading: "2001/1/5" is year first, "1/5/2001" month first,
// "1/2001" the first of January, and "1/5" a day in the current year.
std::optional<Ymd> numericOnly(const DateFields& f, int currentYear)
{
    const auto& n = f.numbers;
    Ymd d;
    if (n.size() == 3 && n[0]->digits >= 3)
        d = {yearOf(n[0]), n[1]->value, n[2]->value};
    else if (n.size() == 3)
        d = {yearOf(n[2]), n[0]->value, n[1]->value};
    else if (n.size() == 2 && isYearLike(n[1]))
        d = {yearOf(n[1]), n[0]->value, 1};
    else if (n.size() == 2 && n[0]->digits >= 3)
        d = {yearOf(n[0]), n[1]->value, 1};
    else if (n.size() == 2)
        d = {currentYear, n[0]->value, n[1]->value};
    else
        return std::nullopt;
    // A day-first date that cannot be month-first reads the other way round.
    if (d.month > 12 && d.day <= 12)
        std::swap(d.month, d.day);
    return d;
}

std::optional<long long> dayNumberOf(const Ymd& d)
{
    if (d.year < 100 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return daysFromCivil(d.year, d.month, d.day);
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

} // namespace

std::optional<Date> parseDateText(QStringView text)
{
    auto tokens = tokenize(text.trimmed());
    if (!tokens)
        return std::nullopt;
    int secondOfDay = 0;
    const Found time = takeTime(*tokens, secondOfDay);
    const auto fields = time == Found::Broken ? std::nullopt : collectDateFields(*tokens);
    if (!fields)
        return std::nullopt;
    const double fraction = secondOfDay / 86400.0;
    // A time alone yields a bare fraction on day 0: 3:04:05 PM is 54245 seconds, or about 0.628.
    if (fields->numbers.empty() && fields->month == 0)
        return time == Found::Read ? std::optional<Date>(Date{fraction}) : std::nullopt;
    const int currentYear = Year(Today());
    const auto ymd = fields->month ? withMonthName(*fields, currentYear) : numericOnly(*fields, currentYear);
    const auto day = ymd ? dayNumberOf(*ymd) : std::nullopt;
    if (!day)
        return std::nullopt;
    // The conversion matters before day 0: day -1 at 6 AM is -0.75 on the time line but is stored
    // as -1.25.
    return Date{fromLinear(static_cast<double>(*day) + fraction)};
}

QString shortDateText(Date d)
{
    const DateTimeParts p = splitDate(d);
    return QStringLiteral("%1/%2/%3").arg(p.month).arg(p.day).arg(p.year);
}

QString longTimeText(Date d)
{
    const DateTimeParts p = splitDate(d);
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(twoDigits(p.minute), twoDigits(p.second),
             p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString generalDateText(Date d)
{
    const DateTimeParts p = splitDate(d);
    // On day 0 even midnight prints as a time, 12:00:00 AM; on other days midnight prints the date
    // alone.
    if (p.dayNumber == 0)
        return longTimeText(d);
    if (p.secondOfDay() == 0)
        return shortDateText(d);
    return shortDateText(d) + u' ' + longTimeText(d);
}

Date checkedDate(double serial)
{
    // Infinity and NaN are turned away before the time-line conversion; a serial in range is
    // returned unchanged.
    if (!std::isfinite(serial) || !inDateRange(toLinear(serial)))
        throw Error::overflow();
    return Date{serial};
}

} // namespace rt::detail
