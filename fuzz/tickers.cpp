// The ticker-list reader on any bytes, as a screener result and as a text list: every
// key it gives is a non-empty run of the letters a to z and "_", a screener result gives
// at most one key a whole record, and a key is never longer than the line it came from.

#include "exchange/TickerListFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireKeys(const QStringList& keys, qsizetype longest)
{
    for (const QString& key : keys) {
        require(!key.isEmpty() && key.size() <= longest);
        for (const QChar c : key)
            require((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList records = tickerlist::FromScreenerResult(bytes);
    require(records.size() <= bytes.size() / tickerlist::RecordBytes);
    requireKeys(records, tickerlist::TickerBytes);
    const QStringList lines = tickerlist::FromTextList(bytes);
    require(lines.size() <= bytes.count('\n') + bytes.count('\r') + 1);
    requireKeys(lines, bytes.size());
    require(tickerlist::FromFile(QStringLiteral("LIST.Fls"), bytes) == records);
    require(tickerlist::FromFile(QStringLiteral("list.txt"), bytes) == lines);
    return 0;
}
