#pragma once

#include "platform/runtime/Date.h"

#include <QString>

#include <cstdint>
#include <optional>

class clsCollector;

namespace db {
class Database;
class Statement;
} // namespace db

// The Company figures that the management worksheet's Buy/Sell rule and the price rule
// read; nullopt stands for a Null column.
struct PriceFigures {
    std::optional<double> projEPSGrowth;
    std::optional<double> selectedLowPrice;
    std::optional<double> projExtremeHighPrice;
    std::optional<double> avg5YrPE;
    std::optional<double> currentDiv;
    std::optional<double> avg5YrPayout;
    std::optional<double> avgEarningsPerShare5;
    std::optional<double> selectedHighPE;
    std::optional<double> selectedLowPE;
    std::optional<double> percDivPayout;
    std::optional<double> highEPSEstimate;
    std::optional<double> targetReward;
    std::optional<double> weekHigh52;
    std::optional<double> weekLow52;
    std::optional<double> relativeValue;
    std::optional<double> projRelativeValue;
    std::optional<double> projSalesGrowth;
    std::int16_t fiscalYearEndMonth = 12;
    std::int16_t lastFiscalYear = 0;
    bool fiscalYearStartsInFiscalYear = false;
    std::int16_t lastQuarterYear = 0;
    std::int16_t lastQuarterQtr = 0;
    // The trailing EPS of the last quarter (outer nullopt: no quarter row).
    std::optional<std::optional<double>> lastQuarterEPS;
};

// "Buy", "Sell" or the empty text for a price and the P/E it gives, as the study's own
// zones and recommendation give it. A Null in a compared column makes that comparison
// false; without a selected low price there is no advice.
QString GetHWKRecommendation(const PriceFigures& company, double price, double currentPE);

// One new price for one library company, as the price rule takes it in and hands it back.
struct CompanyPrice {
    std::int32_t id = 0;
    rt::Date priceDate;
    float price = 0;
    std::optional<float> highPrice; // raised to the price when below it
    std::optional<float> lowPrice;  // lowered to the price when above it
    QString HWKRec;                 // out: the recommendation computed
    std::optional<rt::Date> stamp;  // the LastUpdate written; now when not given
};

// The current P/E and the coming year's estimated EPS a price gives, from the trailing
// EPS of the last quarter (nullopt: no such quarter row; inner nullopt: a Null EPS).
struct PriceEarnings {
    double currentPE = 0;
    double estimatedEPS = 0;
};
PriceEarnings PriceEarningsFor(double price, std::optional<double> eps12Mon, std::optional<double> projEPSGrowth);

// The company figures of the id with the trailing EPS of its last quarter. rt::Error
// when the company is not in the library.
PriceFigures ReadPriceFigures(db::Database& library, std::int32_t id);
// The SELECT of the given columns of the company (as c) ahead of its figures, by its id
// as the one parameter, so that one look-up reads both.
QString PriceFiguresQuery(const QString& companyColumns);
// The figures of a row of that query, from its given column on. rt::Error when a
// figure does not convert.
PriceFigures PriceFiguresAt(const db::Statement& row, int first);

// Writes the price into the company with every figure that depends on it, re-opens its
// offense alert in the portfolios and keeps it as the month's price, all in one
// transaction: on False nothing has changed and failure, when given, holds the error's
// description. The entry takes back the adjusted high and low and the recommendation.
bool ApplyCompanyPrice(db::Database& library, CompanyPrice& entry, QString* failure = nullptr);
// The same on the company's figures as the caller has just read them, nothing having
// written them since.
bool ApplyCompanyPrice(db::Database& library, CompanyPrice& entry, const PriceFigures& figures, QString* failure);

// The same inside a transaction the caller holds, without one of its own, so that a
// batch of prices shares one: rt::Error on failure, part of the price possibly written,
// for the caller to roll back. Without figures they are read.
void ApplyCompanyPriceWithin(db::Database& library, CompanyPrice& entry, const PriceFigures* figures);
// The same on the current library with a bag of "Id", "PriceDate", "price" and the
// optional "highPrice" and "lowPrice"; the bag takes back the adjusted high and low and
// "HWKRec". False without a library or when a key does not convert.
bool ApplyCompanyPrice(clsCollector& bag);
