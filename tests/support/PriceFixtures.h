/*
 * Describes one company for a test library and reads figures back out of a built library with SQL.
 * A test adjusts the description where it needs to, has the library built from it and then asks
 * for single values by company id. The look-ups query the database on each call and keep nothing,
 * so they show what is stored at that moment.
 */
#pragma once

#include "LibraryBuilder.h"

#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <optional>

// A priced company: zone 10 to 40, five-year P/E 10, trailing EPS 2.00 in its last
// quarter, a 52-week range of 12 to 35.
inline CompanyFixture PricedCompany(const QString& name, const QString& ticker)
{
    CompanyFixture c;
    c.name = name;
    c.ticker = ticker;
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 4;
    c.columns = {
        {QStringLiteral("SelectedLowPrice"), rt::Variant(10.0f)},
        {QStringLiteral("ProjExtremeHighPrice"), rt::Variant(40.0f)},
        {QStringLiteral("Avg5YrPE"), rt::Variant(10.0)},
        {QStringLiteral("ProjEPSGrowth"), rt::Variant(8.0f)},
        {QStringLiteral("ProjSalesGrowth"), rt::Variant(8.0f)},
        {QStringLiteral("CurrentDiv"), rt::Variant(0.5f)},
        {QStringLiteral("Avg5YrPayout"), rt::Variant(20.0f)},
        {QStringLiteral("AvgEarningsPerShare5"), rt::Variant(2.5f)},
        {QStringLiteral("SelectedHighPE"), rt::Variant(20.0f)},
        {QStringLiteral("SelectedLowPE"), rt::Variant(10.0f)},
        {QStringLiteral("HighEPSEstimate"), rt::Variant(3.0f)},
        {QStringLiteral("WeekHigh52"), rt::Variant(35.0f)},
        {QStringLiteral("WeekLow52"), rt::Variant(12.0f)},
        {QStringLiteral("CurrentPrice"), rt::Variant(25.0f)},
        {QStringLiteral("IgnorePriceDate"), rt::Variant(true)},
        {QStringLiteral("DataLocked"), rt::Variant(false)},
    };
    // This is the quarter the description names as its last, so another year or quarter has to be
    // set in both places.
    QuarterFixture q;
    q.year = 2004;
    q.quarter = 4;
    q.eps12 = 2.0;
    c.quarters = {q};
    return c;
}

inline rt::Variant CompanyColumn(db::Database& library, std::int32_t id, const QString& column)
{
    // A parameter can stand for a value but not for a column, so the name goes into the SQL text
    // and must be a real column of Company.
    db::Snapshot row = library.openQuery(QStringLiteral("SELECT %1 FROM Company WHERE CompanyId = ?").arg(column),
                                         {rt::Variant(id)});
    return row.eof() ? rt::Variant() : row.field(0);
}

// A single column as stored.
inline float CompanyFigure(db::Database& library, std::int32_t id, const QString& column)
{
    // Narrowed to float so that a test can compare with a float literal: 0.1 kept as a single
    // widens to about 0.1000000015, which is not equal to the double 0.1.
    return static_cast<float>(CompanyColumn(library, id, column).toDouble());
}

inline std::optional<double> MonthPrice(db::Database& library, std::int32_t id, int year, int month)
{
    db::Snapshot row = library.openQuery(
        QStringLiteral("SELECT Price FROM Prices WHERE CompanyId = ? AND Year = ? AND Month = ?"),
        {rt::Variant(id), rt::Variant(static_cast<std::int16_t>(year)), rt::Variant(static_cast<std::int16_t>(month))});
    // A month without a row gives no value, which keeps it apart from a stored price of 0.
    if (row.eof())
        return std::nullopt;
    return row.field(0).toDouble();
}
