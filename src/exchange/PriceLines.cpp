/*
 * Turns one line of a price text into a PriceLine by cutting out the configured fields one at a
 * time. Ticker, date and price must have a field in the line, while high and low can be switched
 * off by position 0. A PriceDateReader passed from line to line spares repeated date conversions.
 */
#include "PriceLines.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QStringView>

namespace {

// The field at a position counted from 1, without one pair of surrounding quotes. The
// line is walked up to that field, never split whole: a line of a million separators
// makes no million fields.
QString fieldAt(QStringView line, QChar separator, int position)
{
    if (position < 1)
        throw rt::Error::subscript();
    qsizetype start = 0;
    for (int skipped = 1; skipped < position; ++skipped) {
        const qsizetype next = line.indexOf(separator, start);
        if (next < 0)
            throw rt::Error::subscript();
        start = next + 1;
    }
    const qsizetype end = line.indexOf(separator, start);
    // A length of -1 takes the rest of the line, which is how the last field is read. In
    // "ABC,12.5" position 2 starts at 4 and finds no further separator, giving "12.5".
    QStringView field = line.mid(start, end < 0 ? -1 : end - start);
    // The size test keeps a lone quote, which both starts and ends the field, from being stripped
    // as a pair.
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    return field.toString();
}

float optionalFigure(QStringView line, QChar separator, int position)
{
    if (position == 0)
        return 0;
    // Stands outside the try, so a position beyond the line still throws; only the conversion
    // falls back to 0.
    const QString field = fieldAt(line, separator, position);
    try {
        return rt::NumericSingle(field).value_or(0.0f);
    } catch (const rt::Error&) {
        // Numeric but beyond the single range: no usable figure.
        return 0;
    }
}

} // namespace

std::optional<rt::Date> PriceDateReader::read(const QString& text)
{
    // m_known tells the first call from a remembered empty text. A text that is no date is
    // remembered too, as nullopt.
    if (!m_known || text != m_text) {
        m_text = text;
        m_date = rt::IsDate(text) ? std::optional<rt::Date>(rt::CDate(rt::Variant(text))) : std::nullopt;
        m_known = true;
    }
    return m_date;
}

QString PriceDateReader::shown(rt::Date date)
{
    if (m_shownDate != date) {
        m_shownText = PriceDateText(date);
        m_shownDate = date;
    }
    return m_shownText;
}

bool IsSkippedPriceLine(const QString& line)
{
    return line == QLatin1String("!Type:Prices") || line.size() <= 8;
}

PriceLine ReadPriceLine(const QString& line, const PriceFileLayout& layout, PriceDateReader* dates)
{
    const QChar separator = layout.separator;
    PriceLine read;
    read.ticker = fieldAt(line, separator, layout.tickerPos);
    const QString date = fieldAt(line, separator, layout.datePos);
    if (dates)
        read.date = dates->read(date);
    else if (rt::IsDate(date))
        read.date = rt::CDate(rt::Variant(date));
    // Unlike high and low, a price that does not convert throws, and the whole line is refused.
    read.price = rt::CSng(rt::Variant(fieldAt(line, separator, layout.pricePos)));
    read.high = optionalFigure(line, separator, layout.highPos);
    read.low = optionalFigure(line, separator, layout.lowPos);
    return read;
}

QString PriceDateText(rt::Date date)
{
    return rt::Format(rt::Variant(date), QStringLiteral("mm/dd/yyyy"));
}
