/*
 * Turns a "+"-joined ticker text into the addresses of quote requests and reads one quote back out
 * of the comma-separated answer. QuoteBatches filters and cuts the list, and QuoteRequestURL puts
 * each batch behind an address made by ServiceAddress. ReadQuote looks at the first line of an
 * answer alone and compares its symbol with the ticker asked. No state is kept between calls.
 */
#include "QuoteRequests.h"

#include "frame/TextSplitting.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace {

const QString Kept = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ+.");
const QString Plus = QStringLiteral("+");

QString unquoted(const QString& field)
{
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        return field.mid(1, field.size() - 2);
    return field;
}

// Only the first point is replaced: "ABC.D" becomes "ABC_D", but "A.B.C" becomes "A_B.C".
QString fileNameForm(QString ticker)
{
    const qsizetype point = ticker.indexOf(QLatin1Char('.'));
    if (point >= 0)
        ticker[point] = QLatin1Char('_');
    return ticker;
}

bool isPrice(const QString& text)
{
    if (!rt::IsNumeric(text))
        return false;
    // A conversion error counts as no price, so it does not reach the caller of ReadQuote.
    try {
        const double price = rt::CDbl(rt::Variant(text));
        return std::isfinite(price) && price > 0;
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

QString filterTickers(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (Kept.contains(c))
            kept.append(c);
    return kept;
}

// With the default size, 450 tickers give batches of 200, 200 and 50. batchSize must be above 0,
// since the loop advances by it.
QStringList QuoteBatches(const QString& tickers, int batchSize)
{
    if (!tickers.contains(Plus))
        return {filterTickers(tickers)};
    const QStringList all = tickers.split(Plus);
    QStringList batches;
    for (qsizetype first = 0; first < all.size(); first += batchSize) {
        QStringList batch;
        for (const QString& ticker : all.mid(first, batchSize))
            batch.append(filterTickers(ticker));
        batches.append(batch.join(Plus));
    }
    return batches;
}

QString ServiceAddress(const QString& hostSetting)
{
    const QString setting = hostSetting.trimmed();
    if (setting.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        setting.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return setting.endsWith(QLatin1Char('/')) ? setting.chopped(1) : setting;
    return QStringLiteral("https://") + (setting.endsWith(QLatin1Char('/')) ? setting.chopped(1) : setting);
}

QString QuoteRequestURL(const QString& serviceAddress, const QString& batch)
{
    // The filtered tickers hold only letters, "." and "+": nothing to encode.
    return serviceAddress + QStringLiteral("/d/quotes.csv?s=") + batch + QStringLiteral("&f=sl1d1t1c1ohgvjk&e=.csv");
}

QUrl QuotePageURL(const QString& serviceAddress, const QString& tickers)
{
    // Each ticker is encoded by itself so that the joining "+" stays a separator: "^X+Y" becomes
    // "%5EX+Y".
    QStringList encoded;
    for (const QString& ticker : tickers.split(Plus))
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(ticker)));
    const QUrl url(serviceAddress + QStringLiteral("/q?s=") + encoded.join(Plus) + QStringLiteral("&d=v1"),
                   QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

// Only the answer's symbol is upper-cased, so the ticker must be passed in upper case to match. A
// short line yields empty fields through value(), and the quote then comes back with valid false.
std::optional<Quote> ReadQuote(const QString& answer, const QString& ticker)
{
    QString rest = answer;
    const QStringList fields = PopLine(rest).split(QLatin1Char(','));
    if (unquoted(fields.value(0)).toUpper() != ticker)
        return std::nullopt;
    Quote quote;
    quote.ticker = fileNameForm(ticker);
    quote.price = unquoted(fields.value(1));
    quote.date = unquoted(fields.value(2));
    // Fields 9 and 10 are the 52-week low and high; the day's range stands in fields 6 and 7.
    quote.low = unquoted(fields.value(9));
    quote.high = unquoted(fields.value(10));
    quote.valid = isPrice(quote.price) && rt::IsDate(quote.date);
    return quote;
}
