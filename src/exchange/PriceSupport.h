#pragma once

#include "platform/runtime/Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// True when company windows are open: "Please close all companies prior to updating
// prices." has been shown then (its copies of the companies would go stale).
bool CheckNoCompaniesOpen();

// A price file holds a line per company; one larger than this is no price file.
constexpr qint64 MaxPriceFileBytes = 16 << 20;

// The whole price file as one text (Windows-1252); nullopt when it cannot be read, or
// (told) when it holds more than MaxPriceFileBytes.
std::optional<QString> ReadPriceText(const QString& path);

// The companies whose price is older than [Global] StatePricePeriod days before today
// and that neither ignore their price date nor are locked, in id order.
struct StaleCompany {
    std::int32_t id = 0;
    QString name;
    rt::Date priceDate;
};
std::vector<StaleCompany> StaleCompanies(db::Database& library);

// One row of the manual price list, as its columns show it.
struct ManualPriceRow {
    std::int32_t id = 0;
    QString company, ticker, exchange, priceDate, price, high, low, hwkRec;
};
// The library's companies (portfolioID -1) or those held in one portfolio, by name.
std::vector<ManualPriceRow> ManualPriceRows(db::Database& library, std::int32_t portfolioID);

// A price typed for one company: the texts of the entry boxes.
struct ManualPriceEntry {
    QString priceDate, price, high, low;
};
struct ManualPriceResult {
    QString failure; // empty when the price was applied
    QString priceDate, price, high, low, hwkRec; // the row's new columns
};
// Applies the entry through the price rule on the current library. On failure the
// message "An error occurred! ", the reason and " The price was not updated!" has been
// shown and nothing was written.
ManualPriceResult ApplyManualPrice(std::int32_t id, const ManualPriceEntry& entry);
