/*
 * Renders a date through one pattern section, and tells date patterns from others. A section is
 * first cut into tokens and then rendered in order, because a token can depend on the others: a
 * run of "m" is a month or minutes by its neighbours, and an AM/PM marker anywhere switches the
 * hours to the twelve-hour clock. The pattern test scans the raw text without tokens, but shares
 * the letter, marker and quote rules.
 */
#include "FormatParts.h"

#include "DateNames.h"
#include "DateParts.h"
#include "DateText.h"

#include <vector>

namespace rt::detail {

namespace {

// A date section cut into tokens: a run of one date letter, an AM/PM marker, or literal text.
struct DateToken {
    enum Kind { Letters, Meridiem, Literal };
    Kind kind;
    QChar letter; // lower case, for Letters
    // Length of the run, which picks the form shown: 3 for "ddd". It stays 0 for the other kinds.
    int count = 0;
    QString text; // literal text, or the marker as written
};

const QStringList& meridiemMarkers()
{
    static const QStringList markers = {QStringLiteral("AM/PM"), QStringLiteral("A/P"),
                                        QStringLiteral("AMPM")};
    return markers;
}

bool isDateLetter(QChar c)
{
    return QStringView(u"dwmyqhnsct").contains(c.toLower());
}

// Length of the AM/PM marker that starts at i, or 0 when there is none, so callers also use it as
// a test. i must lie inside s.
qsizetype meridiemLength(const QString& s, qsizetype i)
{
    // Every marker starts with an A; most letters are not one.
    if (s[i].toLower() != u'a')
        return 0;
    const QStringView rest = QStringView(s).mid(i);
    for (const QString& m : meridiemMarkers())
        if (rest.startsWith(m, Qt::CaseInsensitive))
            return m.size();
    return 0;
}

std::vector<DateToken> tokenize(const QString& s)
{
    std::vector<DateToken> tokens;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // The whole marker is taken at its "A"; left to the branches below, its "M" would become a
        // month or minutes.
        if (const qsizetype n = meridiemLength(s, i)) {
            tokens.push_back({DateToken::Meridiem, QChar(), 0, s.mid(i, n)});
            // Stops on the marker's last character, since the loop's own ++i steps past it; the
            // letter runs below do the same.
            i += n - 1;
        } else if (isDateLetter(c)) {
            qsizetype j = i;
            while (j < s.size() && s[j].toLower() == c.toLower())
                ++j;
            tokens.push_back({DateToken::Letters, c.toLower(), static_cast<int>(j - i), {}});
            i = j - 1;
        } else if (c == u'"') {
            tokens.push_back({DateToken::Literal, QChar(), 0, takeQuoted(s, i)});
        } else {
            // A backslash makes the next character literal; one at the very end stands for itself.
            tokens.push_back(
                {DateToken::Literal, QChar(), 0, QString(c == u'\\' && i + 1 < s.size() ? s[++i] : c)});
        }
    }
    return tokens;
}

// The nearest letter run in the direction of step, or null. Literals and markers are passed over,
// so the ":" in "h:mm" does not hide the hour. The index is signed so that stepping below 0 ends
// the loop instead of wrapping.
const DateToken* neighbour(const std::vector<DateToken>& t, std::size_t i, int step)
{
    for (auto k = static_cast<long long>(i) + step; k >= 0 && k < static_cast<long long>(t.size()); k += step)
        if (t[k].kind == DateToken::Letters)
            return &t[k];
    return nullptr;
}

// "m" and "mm" right after an hour or right before seconds are minutes.
bool meansMinute(const std::vector<DateToken>& t, std::size_t i)
{
    if (t[i].count > 2)
        return false;
    const DateToken* before = neighbour(t, i, -1);
    const DateToken* after = neighbour(t, i, +1);
    return (before && before->letter == u'h') || (after && after->letter == u's');
}

// Pads but does not cut: 7 gives "7" at width 1 and "07" at width 2, while 12 stays "12" at width
// 1.
QString number(int v, int width)
{
    return QString::number(v).rightJustified(width, u'0');
}

QString meridiemText(const QString& marker, int hour)
{
    const bool pm = hour >= 12;
    // This marker has no slash to split at, and it comes out in capitals however it was written.
    if (marker.compare(u"AMPM", Qt::CaseInsensitive) == 0)
        return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    // The marker's own letters, in their case: "AM/PM", "am/pm", "A/P", "a/p".
    const int slash = static_cast<int>(marker.indexOf(u'/'));
    return pm ? marker.mid(slash + 1) : marker.left(slash);
}

class DateRenderer {
public:
    DateRenderer(Date d, const std::vector<DateToken>& tokens)
        : m_date(d), m_p(splitDate(d)), m_tokens(tokens)
    {
        // Settled before anything is rendered, because the marker often follows the hour it
        // changes, as in "h:mm AM/PM".
        for (const auto& t : tokens)
            m_twelveHour = m_twelveHour || t.kind == DateToken::Meridiem;
    }

    QString run()
    {
        QString out;
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            const DateToken& t = m_tokens[i];
            if (t.kind == DateToken::Literal)
                out += t.text;
            else if (t.kind == DateToken::Meridiem)
                out += meridiemText(t.text, m_p.hour);
            else
                out += letters(t, i);
        }
        return out;
    }

private:
    // With a marker, hours 0 and 12 both show as 12, and 13 shows as 1.
    int hourShown() const { return m_twelveHour ? (m_p.hour % 12 == 0 ? 12 : m_p.hour % 12) : m_p.hour; }

    int dayOfYear() const { return static_cast<int>(m_p.dayNumber - daysFromCivil(m_p.year, 1, 1)) + 1; }

    // Counts the seven-day blocks begun since the one holding January 1, which is week 1 even when
    // cut short. A block starts where the day number is 1 modulo 7: if January 1 is day 5, day 7
    // is still in week 1 and day 8 opens week 2.
    int weekOfYear() const
    {
        const long long jan1 = daysFromCivil(m_p.year, 1, 1);
        return static_cast<int>(floorDiv(m_p.dayNumber - 1, 7) - floorDiv(jan1 - 1, 7)) + 1;
    }

    QString letters(const DateToken& t, std::size_t i) const
    {
        const int n = t.count;
        switch (t.letter.unicode()) {
        case u'd':
            return days(n);
        case u'm':
            if (meansMinute(m_tokens, i))
                return number(m_p.minute, n);
            return n <= 2 ? number(m_p.month, n) : monthName(m_p.month, n == 3);
        case u'y':
            // One "y" is the day of the year; "yy" and "yyy" both give two digits, so 2005 shows
            // as "05".
            return n == 1   ? QString::number(dayOfYear())
                   : n <= 3 ? number(m_p.year % 100, 2)
                            : number(m_p.year, 4);
        case u'w':
            return n == 1 ? QString::number(weekdayOf(m_p.dayNumber)) : QString::number(weekOfYear());
        case u'q':
            return QString::number((m_p.month - 1) / 3 + 1);
        case u'h':
            return number(hourShown(), std::min(n, 2));
        case u'n':
            return number(m_p.minute, std::min(n, 2));
        case u's':
            return number(m_p.second, std::min(n, 2));
        case u'c':
            return generalDateText(m_date);
        default: // 't': five of them are the long time
            return n == 5 ? longTimeText(m_date) : QString(n, u't');
        }
    }

    QString days(int n) const
    {
        if (n <= 2)
            return number(m_p.day, n);
        if (n <= 4)
            return weekdayName(weekdayOf(m_p.dayNumber), n == 3);
        if (n == 5)
            return shortDateText(m_date);
        // Six or more letters give the long form by rendering a second pattern. Its longest run of
        // "d" is four, so the call cannot come back here.
        return formatDateSection(m_date, QStringLiteral("dddd, mmmm d, yyyy"));
    }

    Date m_date;
    DateTimeParts m_p;
    // Held by reference: the token list must outlive the renderer, as the local in
    // formatDateSection does.
    const std::vector<DateToken>& m_tokens;
    bool m_twelveHour = false;
};

} // namespace

QString formatDateSection(Date d, const QString& section)
{
    const auto tokens = tokenize(section);
    return DateRenderer(d, tokens).run();
}

bool isDatePattern(const QString& pattern)
{
    bool dateLetter = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            // Called just to move i past the quote, so that letters and zeros inside it do not
            // count.
            takeQuoted(pattern, i);
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'0' || c == u'#') {
            // One bare digit placeholder settles it, whatever letters came before.
            return false;
        } else {
            // The marker check matters for "A/P", which contains no date letter.
            dateLetter = dateLetter || isDateLetter(c) || meridiemLength(pattern, i) > 0;
        }
    }
    return dateLetter;
}

} // namespace rt::detail
