#pragma once

#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Libraries for tests, written straight through the db layer (not through the record
// classes, so that these can be checked against them).

using Figure = std::optional<double>; // nullopt: the column is Null

struct AnnualFixture {
    std::int16_t year = 0;
    Figure sales;
    Figure eps;
    Figure lowPrice;
    Figure highPrice;
    Figure dividend;
    Figure bookValue;
    Figure shares;
    Figure netIncome;
    Figure taxRate; // percent
    Figure ltDebt;
    std::int16_t outlier = 0;
};

struct QuarterFixture {
    std::int16_t year = 0;
    std::int16_t quarter = 0;
    Figure sales;
    Figure eps;
    Figure preTaxProfit;
    Figure taxDollars;
    Figure sales12;
    Figure eps12;
    Figure preTaxProfit12;
    Figure taxDollars12;
};

struct PriceFixture {
    std::int16_t year = 0;
    std::int16_t month = 0;
    double price = 0;
};

struct CompanyFixture {
    QString name;
    QString ticker;
    std::int16_t lastFiscalYear = 0;
    std::uint8_t fiscalYearEndMonth = 12;
    std::int16_t lastQuarterYear = 0;
    std::uint8_t lastQuarterQtr = 0;
    // Further Company columns by name.
    std::vector<std::pair<QString, rt::Variant>> columns;
    std::vector<AnnualFixture> annual;
    std::vector<QuarterFixture> quarters;
    std::vector<PriceFixture> prices;
};

struct BuiltLibrary {
    std::unique_ptr<db::Database> database;
    std::vector<std::int32_t> companyIds; // in the order the companies were given
};

// A new library at path (the full schema and seed rows) holding the companies.
BuiltLibrary BuildLibrary(const QString& path, const std::vector<CompanyFixture>& companies);

// Adds one company with its rows to an open library; answers its id.
std::int32_t AddCompany(db::Database& library, const CompanyFixture& company);

// A portfolio of that name; answers its id.
std::int32_t AddPortfolio(db::Database& library, const QString& name);
// A holding of the company in the portfolio, with its alert resolutions (Null: none yet).
void AddHolding(db::Database& library, std::int32_t portfolio, std::int32_t company, float shares,
                const rt::Variant& defenseResolution = rt::Variant::null(),
                const rt::Variant& offenseResolution = rt::Variant::null());

// The fixture company: "Ashgrove Instruments" (AGI), fiscal years 1995 to 2004 ending
// in December, with every annual figure, the eight quarters of 2003 and 2004 with their
// trailing totals, and the month-end prices of 2003 and 2004. Sales grow 10 % a year;
// EPS falls in 1998 and rises otherwise; net income and tax rate give the pre-tax profit.
CompanyFixture TenYearCompany();
