/*
 * Serves the values a Rova record is loaded from: columns of the snapshot's current row, and
 * single Quarterly and Annual rows sought by key in the library. The constructor resolves the
 * column names to ordinals once, so column only indexes. quarter and year both go through
 * KeyedRead::find, which keeps its statement and column types between calls. The reader holds
 * references to the database and the snapshot, so both must outlive it, and it never moves the
 * snapshot: column answers for whichever row the snapshot's owner has made current.
 */
#include "RovaRecordReader.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"

#include <QString>
#include <QStringList>

namespace {

// In the order of RovaColumn.
constexpr std::array<const char*, static_cast<std::size_t>(RovaColumn::Count)> ColumnNames{
    "CompanyID",
    "Ticker",
    "Name",
    "needsOffense",
    "needsDefense",
    "TargetReward",
    "LastQuarterQtr",
    "LastQuarterYear",
    "CurrentPriceDate",
    "CurrentDiv",
    "CurrentPrice",
    "CurrentDivYield",
    "UseEpsOverride",
    "EPSEst12Month",
    "EpsEstSource",
    "EpsEstDate",
    "RiskIndex",
    "SyncOutlierFlag",
    "FiscalYearStartsInFiscalYear",
    "FiscalYearEndMonth",
    "Avg5YrPE",
    "SelectedLowPE",
    "SelectedHighPE",
    "CurrentPE",
    "ProjEPSGrowth",
    "ProjSalesGrowth",
    "UpDownRatio",
    "SelectedLowPrice",
    "ProjExtremeHighPrice",
    "TotalReturn",
    "PAR",
    "HWKRec",
    "CommonIssued",
    "EstTaxRate",
    "LastFiscalYear",
    "offenseResolution",
    "defenseResolution",
    "HoldingID",
    "Shares",
};

// The columns of RovaQuarterRow and RovaYearRow, in their order.
constexpr const char* QuarterSql =
    "SELECT QtrEPS, QtrSales, QtrPreTaxProfit, EPS12Mon, Sales12Mon, PreTaxProfit12Mon "
    "FROM Quarterly WHERE CompanyID = ?1 AND Year = ?2 AND Quarter = ?3";
constexpr const char* YearSql = "SELECT SharesOutst, TaxRate FROM Annual WHERE CompanyID = ?1 AND Year = ?2";

} // namespace

RovaRecordReader::RovaRecordReader(db::Database& library, const db::Snapshot& companies)
    : m_library(library), m_companies(companies), m_quarters(QuarterSql), m_years(YearSql)
{
    // ColumnNames and the enum are matched by position alone, so a column added to one has to go
    // to the same place in the other.
    for (std::size_t c = 0; c < ColumnNames.size(); ++c)
        m_ordinals[c] = companies.findField(QString::fromLatin1(ColumnNames[c]));
}

QString RovaRecordReader::companyColumnList()
{
    // Stops before offenseResolution, so the four holding columns stay out of the list. A new
    // Company column must stand before it or queries built from this list will not select it.
    QStringList names;
    for (std::size_t c = 0; c < static_cast<std::size_t>(RovaColumn::offenseResolution); ++c)
        names << QString::fromLatin1(ColumnNames[c]);
    return names.join(QStringLiteral(", "));
}

rt::Variant RovaRecordReader::column(RovaColumn which) const
{
    return m_companies.field(m_ordinals[static_cast<std::size_t>(which)]);
}

std::optional<RovaQuarterRow> RovaRecordReader::quarter(std::int32_t companyId, std::int16_t year,
                                                        std::int16_t quarter)
{
    // The keys are bound in this order to ?1, ?2 and ?3.
    std::optional<std::vector<rt::Variant>> row = m_quarters.find(m_library, {companyId, year, quarter});
    if (!row)
        return std::nullopt;
    std::vector<rt::Variant>& v = *row;
    // Taken by position: the SELECT order must stay the order of the struct's fields.
    return RovaQuarterRow{std::move(v[0]), std::move(v[1]), std::move(v[2]),
                          std::move(v[3]), std::move(v[4]), std::move(v[5])};
}

std::optional<RovaYearRow> RovaRecordReader::year(std::int32_t companyId, std::int16_t year)
{
    std::optional<std::vector<rt::Variant>> row = m_years.find(m_library, {companyId, year});
    if (!row)
        return std::nullopt;
    return RovaYearRow{std::move((*row)[0]), std::move((*row)[1])};
}

std::optional<std::vector<rt::Variant>>
RovaRecordReader::KeyedRead::find(db::Database& library, std::initializer_list<std::int32_t> keys)
{
    if (!m_statement)
        m_statement.emplace(library.connection().prepare(QString::fromLatin1(m_sql)));
    db::Statement& statement = *m_statement;
    int position = 1;
    for (std::int32_t key : keys)
        statement.bind(position++, rt::Variant(key));
    if (!statement.step()) {
        // Reset on this way out too, so the statement can be bound again for the next key.
        statement.reset();
        return std::nullopt;
    }
    const int columns = statement.columnCount();
    // Starts at the number of types already held: the first row found fills all six of a quarter,
    // and later rows skip the loop.
    for (int c = static_cast<int>(m_types.size()); c < columns; ++c)
        m_types.push_back(statement.declaredField(c));
    std::vector<rt::Variant> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        values.push_back(statement.value(c, m_types[static_cast<std::size_t>(c)]));
    // Done with the row: no read stays open on the library between seeks.
    statement.reset();
    return values;
}
