#include "PriceLines.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QStringList>

namespace {

// The field at a position counted from 1, without one pair of surrounding quotes.
QString fieldAt(const QStringList& fields, int position)
{
    if (position < 1 || position > fields.size())
        throw rt::Error::subscript();
    QString field = fields.at(position - 1);
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    return field;
}

float optionalFigure(const QStringList& fields, int position)
{
    if (position == 0)
        return 0;
    const QString field = fieldAt(fields, position);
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
    const QStringList fields = line.split(layout.separator);
    PriceLine read;
    read.ticker = fieldAt(fields, layout.tickerPos);
    const QString date = fieldAt(fields, layout.datePos);
    if (dates)
        read.date = dates->read(date);
    else if (rt::IsDate(date))
        read.date = rt::CDate(rt::Variant(date));
    read.price = rt::CSng(rt::Variant(fieldAt(fields, layout.pricePos)));
    read.high = optionalFigure(fields, layout.highPos);
    read.low = optionalFigure(fields, layout.lowPos);
    return read;
}

QString PriceDateText(rt::Date date)
{
    return rt::Format(rt::Variant(date), QStringLiteral("mm/dd/yyyy"));
}
