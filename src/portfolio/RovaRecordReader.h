#pragma once

#include "platform/db/Statement.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace db {
class Database;
class Snapshot;
} // namespace db

// The columns a Rova record reads from its row.
enum class RovaColumn {
    CompanyID,
    Ticker,
    Name,
    needsOffense,
    needsDefense,
    TargetReward,
    LastQuarterQtr,
    LastQuarterYear,
    CurrentPriceDate,
    CurrentDiv,
    CurrentPrice,
    CurrentDivYield,
    UseEpsOverride,
    EPSEst12Month,
    EpsEstSource,
    EpsEstDate,
    RiskIndex,
    SyncOutlierFlag,
    FiscalYearStartsInFiscalYear,
    FiscalYearEndMonth,
    Avg5YrPE,
    SelectedLowPE,
    SelectedHighPE,
    CurrentPE,
    ProjEPSGrowth,
    ProjSalesGrowth,
    UpDownRatio,
    SelectedLowPrice,
    ProjExtremeHighPrice,
    TotalReturn,
    PAR,
    HWKRec,
    CommonIssued,
    EstTaxRate,
    LastFiscalYear,
    // The columns of a holding, which only the rows of a portfolio have.
    offenseResolution,
    defenseResolution,
    HoldingID,
    Shares,
    Count
};

// The figures of one Quarterly row that a record keeps.
struct RovaQuarterRow {
    rt::Variant eps;
    rt::Variant sales;
    rt::Variant preTaxProfit;
    rt::Variant eps12;
    rt::Variant sales12;
    rt::Variant preTaxProfit12;
};

// The figures of one Annual row that an estimated pre-tax profit is built from.
struct RovaYearRow {
    rt::Variant sharesOutstanding;
    rt::Variant taxRate;
};

// What the loads of one list of Rova records share: the list's rows, with the columns a
// record reads found in them once, and the Annual and Quarterly rows sought by key
// through statements prepared once for the whole list. A list of thousands of
// companies reads some forty columns and five rows of figures for each.
class RovaRecordReader {
public:
    RovaRecordReader(db::Database& library, const db::Snapshot& companies);

    // The Company columns a record reads, for the select list of a query of its rows.
    static QString companyColumnList();

    // The current row's value; err::ItemNotFound when the rows lack the column and
    // err::NoCurrentRecord without a current row, as the rows answer.
    rt::Variant column(RovaColumn which) const;
    // The row of that quarter (Quarterly's key), if there is one.
    std::optional<RovaQuarterRow> quarter(std::int32_t companyId, std::int16_t year, std::int16_t quarter);
    // The row of that year (Annual's key), if there is one.
    std::optional<RovaYearRow> year(std::int32_t companyId, std::int16_t year);

private:
    // A statement prepared at its first use and run again for every key; the columns'
    // types are taken from its first row.
    class KeyedRead {
    public:
        explicit KeyedRead(const char* sql) : m_sql(sql) {}
        // The values of the row that has the keys, if there is one.
        std::optional<std::vector<rt::Variant>> find(db::Database& library,
                                                     std::initializer_list<std::int32_t> keys);

    private:
        const char* m_sql;
        std::optional<db::Statement> m_statement;
        std::vector<std::optional<db::FieldDef>> m_types;
    };

    db::Database& m_library;
    const db::Snapshot& m_companies;
    std::array<int, static_cast<std::size_t>(RovaColumn::Count)> m_ordinals{};
    KeyedRead m_quarters;
    KeyedRead m_years;
};
