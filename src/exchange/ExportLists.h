#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Database;
}

// The two list files of the export: "Prices.csv" (ticker, price and price date of each
// company) and "Tickers.txt" (one ticker a line). Both end every line with CR LF and
// carry one more CR LF after the last line.

// The Prices.csv line of the library company (with its CR LF): the price in its plain
// text form, the date M/d/yyyy, a missing value as an empty field; none for a company
// that is not in the library.
std::optional<QString> PriceListLine(db::Database& library, std::int32_t companyID);

// Writes the collected lines and the closing CR LF to the file, replacing an existing
// one only after the user agreed; the new file is complete before it takes the old one's
// place. False when nothing was written (declined, or the write failed after its report).
bool WriteListFile(const QString& path, const QString& lines);
