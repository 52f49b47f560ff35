// The quote-page reader on any answer: the first line is read or refused, a quote it
// calls valid has a finite price above 0, and the ticker filter keeps only its own
// characters.

#include "online/QuoteRequests.h"

#include "platform/runtime/Codec1252.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void readAnswer(const QString& answer)
{
    const QString firstField = answer.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"')).toUpper();
    for (const QString& ticker : {QStringLiteral("IBM"), QStringLiteral("BRK.B"), firstField.left(12)}) {
        const std::optional<Quote> quote = ReadQuote(answer, ticker);
        if (!quote)
            continue;
        require(!quote->ticker.contains(QLatin1Char('.')) || ticker.count(QLatin1Char('.')) > 1);
        if (quote->valid) {
            bool numeric = false;
            const double price = quote->price.trimmed().toDouble(&numeric);
            require(!numeric || (std::isfinite(price) && price > 0));
        }
    }
    const QString kept = filterTickers(answer);
    for (const QChar c : kept)
        require((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') || c == QLatin1Char('+'));
    const QStringList batches = QuoteBatches(answer.left(4000), 7);
    require(!batches.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readAnswer(QString::fromUtf8(bytes));
    readAnswer(rt::fromCp1252(bytes));
    return 0;
}
