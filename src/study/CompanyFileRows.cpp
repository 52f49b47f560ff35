/*
 * Turns a study's years, quarters and prices into plain rows, and puts quarters read from a file
 * into a study. For a stored company, the library's rows are read and the study's changed records
 * are laid over them by year and period; otherwise the rows come from the study's own records
 * alone. Callers name the figures by column, and one table maps those names to record indexes, so
 * both sources give the figures in the same order.
 */
#include "CompanyFileRows.h"

#include "clsTRS.h"

#include "frame/DateProcedures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace {

// A collection that would span more quarters than this is not a company's history.
constexpr int MaxQuarterSpan = 400;

// Turns a missing library into an error the callers can catch, instead of dereferencing a null
// pointer.
db::Database& live(db::Database* library)
{
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *library;
}

// Copies the rows out, with the figures in the order of the columns. A null periodColumn means
// yearly rows, whose period is 0.
std::vector<StoredRow> rowsOf(db::Snapshot rows, const char* periodColumn, const std::vector<const char*>& columns)
{
    std::vector<StoredRow> out;
    for (; !rows.eof(); rows.moveNext()) {
        const rt::Variant year = rows.field(QStringLiteral("Year"));
        // The default Variant is empty, not null, so yearly rows pass the test below. A row with a
        // null year or period has no place in the order and is dropped.
        const rt::Variant period = periodColumn ? rows.field(QString::fromLatin1(periodColumn)) : rt::Variant();
        if (year.isNull() || period.isNull())
            continue;
        StoredRow row;
        row.year = rt::CInt(year);
        row.period = periodColumn ? rt::CInt(period) : std::int16_t{0};
        for (const char* column : columns)
            row.figures.push_back(rows.field(QString::fromLatin1(column)));
        out.push_back(std::move(row));
    }
    return out;
}

// Numbers the quarters without gaps across years: 2004 quarter 4 is 8019 and 2005 quarter 1 is
// 8020.
int ordinal(int year, int quarter)
{
    return 4 * year + quarter - 1;
}

// ---- the study's own records as rows ----

bool isStored(const clsTRS& trs)
{
    return trs.companyID > 0;
}

// The index belongs to either the yearly or the quarterly records, and nothing here says which.
// Callers must ask a year only for yearly columns and a quarter only for quarterly ones.
struct RecordColumn {
    const char* name;
    int index;
    bool total; // a quarter's four-quarter total
};

// The 12Mon columns share their index with the plain quarterly ones; only the total mark tells
// them apart.
const RecordColumn RecordColumns[] = {
    {"HighPrice", AnnualIndex::HighPrice, false},
    {"LowPrice", AnnualIndex::LowPrice, false},
    {"Sales", AnnualIndex::Sales, false},
    {"TaxRate", AnnualIndex::TaxRate, false},
    {"NetIncome", AnnualIndex::NetIncome, false},
    {"Bk_Val_Shr", AnnualIndex::BookValue, false},
    {"EPS", AnnualIndex::EPS, false},
    {"Divs_PS", AnnualIndex::Dividend, false},
    {"SharesOutst", AnnualIndex::Shares, false},
    {"Outlier", AnnualIndex::OutlierBits, false},
    {"QtrSales", QuarterIndex::Sales, false},
    {"QtrEPS", QuarterIndex::EPS, false},
    {"QtrPreTaxProfit", QuarterIndex::PreTaxProfit, false},
    {"QtrTaxDollars", QuarterIndex::TaxDollars, false},
    {"Sales12Mon", QuarterIndex::Sales, true},
    {"EPS12Mon", QuarterIndex::EPS, true},
    {"PreTaxProfit12Mon", QuarterIndex::PreTaxProfit, true},
    {"TaxDollars12Mon", QuarterIndex::TaxDollars, true},
};

// Compares the text, not the pointers. An unknown name throws, so a misspelt column cannot pass as
// a missing figure.
const RecordColumn& recordColumn(const char* name)
{
    for (const RecordColumn& column : RecordColumns) {
        if (std::strcmp(column.name, name) == 0)
            return column;
    }
    throw rt::Error(5, QStringLiteral("No record holds the column ") + QLatin1String(name));
}

rt::Variant yearValue(const clsYear& year, const char* column)
{
    const RecordColumn& c = recordColumn(column);
    // The outlier bits are a member of the year and are not read through getData.
    if (c.index == AnnualIndex::OutlierBits)
        return rt::Variant(year.Outlier);
    return year.getData(c.index);
}

StoredRow yearRow(const clsYear& year, const std::vector<const char*>& columns)
{
    StoredRow row;
    row.year = year.AnnYear;
    for (const char* column : columns)
        row.figures.push_back(yearValue(year, column));
    return row;
}

// Holds one null per column, so the row is as wide as its neighbours.
StoredRow emptyYearRow(std::int16_t year, const std::vector<const char*>& columns)
{
    StoredRow row;
    row.year = year;
    row.figures.assign(columns.size(), rt::Variant::null());
    return row;
}

// Any outlier bit counts, even if the columns do not ask for it. In the search the outlier column
// is left out, because its value is a number and not null, and would make every year count.
bool holdsSomething(const clsYear& year, const std::vector<const char*>& columns)
{
    if (year.Outlier != 0)
        return true;
    return std::any_of(columns.begin(), columns.end(), [&year](const char* column) {
        return recordColumn(column).index != AnnualIndex::OutlierBits && !yearValue(year, column).isNull();
    });
}

StoredRow quarterRow(const clsQuarter& quarter, const std::vector<const char*>& columns)
{
    StoredRow row;
    row.year = quarter.QtrYear;
    row.period = quarter.QuarterNum;
    for (const char* column : columns) {
        const RecordColumn& c = recordColumn(column);
        row.figures.push_back(c.total ? quarter.Get4QtrData(c.index) : quarter.getData(c.index));
    }
    return row;
}

// The single figure matches the one Price column that StoredPriceRows reads.
StoredRow priceRow(const clsPrice& price)
{
    StoredRow row;
    row.year = price.priceyear;
    row.period = price.pricemonth;
    row.figures.push_back(rt::Variant(price.price()));
    return row;
}

// The sort key of a row: March 2005 gives 200503. The factor 100 leaves room for two-digit months.
// The keys handed to Changes::put are built the same way and must stay so, or a change would miss
// its row.
int orderOf(const StoredRow& row)
{
    return 100 * row.year + row.period;
}

// The rows with each changed row put in its place, or taken out where it is nothing.
std::vector<StoredRow> putOver(std::vector<StoredRow> rows, std::vector<std::optional<StoredRow>> changes,
                               const std::vector<int>& changedOrders)
{
    // The map keeps the keys sorted, so the result runs from oldest to newest whatever order the
    // rows and changes came in.
    std::map<int, StoredRow> byOrder;
    for (StoredRow& row : rows)
        byOrder[orderOf(row)] = std::move(row);
    // Change i goes with order i. An empty change removes the row, and does nothing when there is
    // none.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i])
            byOrder[changedOrders[i]] = std::move(*changes[i]);
        else
            byOrder.erase(changedOrders[i]);
    }
    std::vector<StoredRow> out;
    for (auto& entry : byOrder)
        out.push_back(std::move(entry.second));
    return out;
}

// Two parallel lists. Adding only through put keeps them the same length, which putOver relies on.
struct Changes {
    std::vector<std::optional<StoredRow>> rows;
    std::vector<int> orders;
    void put(int order, std::optional<StoredRow> row)
    {
        orders.push_back(order);
        rows.push_back(std::move(row));
    }
};

// True for the NumPositions years that end with the last fiscal year.
bool inWindow(int year, int lastFiscalYear)
{
    return year > lastFiscalYear - clsYears::NumPositions && year <= lastFiscalYear;
}

} // namespace

std::vector<StoredRow> StudyAnnualRows(clsTRS& trs, const std::vector<const char*>& columns)
{
    const int lastYear = trs.LastFiscalYearofData();
    // Years that were not changed come from the library. A changed year always gives a row, even
    // with null figures, so no stored year is taken out here.
    if (isStored(trs)) {
        Changes changes;
        for (const clsYear* year : trs.AnnualData.heldYears()) {
            if (year->blnDirty && inWindow(year->AnnYear, lastYear))
                changes.put(100 * year->AnnYear, yearRow(*year, columns));
        }
        return putOver(StoredAnnualRows(trs.library(), trs.companyID, lastYear, columns), std::move(changes.rows),
                       changes.orders);
    }
    std::map<int, const clsYear*> held;
    for (const clsYear* year : trs.AnnualData.heldYears()) {
        if (inWindow(year->AnnYear, lastYear))
            held[year->AnnYear] = year;
    }
    // Years in between that hold nothing keep their place: the readers place the years by
    // their count and order.
    std::vector<StoredRow> rows;
    for (int year = lastYear - clsYears::NumPositions + 1; year <= lastYear; ++year) {
        const auto found = held.find(year);
        // Empty years before the first one with data are skipped; after it every year gets a row.
        // With data in 2000 and 2002 only, the rows start at 2000 and 2001 follows with what it
        // holds, or with nulls if it is not held.
        if (found != held.end() && (!rows.empty() || holdsSomething(*found->second, columns)))
            rows.push_back(yearRow(*found->second, columns));
        else if (!rows.empty())
            rows.push_back(emptyYearRow(static_cast<std::int16_t>(year), columns));
    }
    return rows;
}

std::vector<StoredRow> StudyQuarterRows(clsTRS& trs, const std::vector<const char*>& columns)
{
    Changes changes;
    for (const clsQuarter* quarter : trs.quarters.all()) {
        // For a stored company a changed quarter counts even without data, because its stored row
        // must go. A study that is not stored has no row to remove, so only quarters with data
        // count.
        const bool taken = isStored(trs) ? quarter->blnDirty : quarter->hasData();
        if (!taken || quarter->QtrYear == 0)
            continue;
        // Left empty when the quarter has no data, which tells putOver to remove the row.
        std::optional<StoredRow> row;
        if (quarter->hasData())
            row = quarterRow(*quarter, columns);
        changes.put(100 * quarter->QtrYear + quarter->QuarterNum, std::move(row));
    }
    std::vector<StoredRow> stored;
    // The library is touched only for a stored company, so a study that is not stored can do
    // without one.
    if (isStored(trs))
        stored = StoredQuarterRows(trs.library(), trs.companyID, columns);
    return putOver(std::move(stored), std::move(changes.rows), changes.orders);
}

std::vector<StoredRow> StudyPriceRows(clsTRS& trs)
{
    Changes changes;
    for (const auto& entry : trs.prices.prices()) {
        const clsPrice& price = *entry.second;
        const bool taken = isStored(trs) ? price.blnDirty : price.hasData();
        // Invalid months are dropped before a key is made from them.
        if (!taken || !IsPriceMonth(price.priceyear, price.pricemonth))
            continue;
        std::optional<StoredRow> row;
        // A price equal to the default amount counts as no price and removes the stored row.
        if (price.price() != rt::Currency())
            row = priceRow(price);
        changes.put(100 * price.priceyear + price.pricemonth, std::move(row));
    }
    std::vector<StoredRow> stored;
    if (isStored(trs))
        stored = StoredPriceRows(trs.library(), trs.companyID);
    return putOver(std::move(stored), std::move(changes.rows), changes.orders);
}

std::vector<StoredRow> StoredAnnualRows(db::Database* library, std::int32_t companyId, int lastFiscalYear,
                                        const std::vector<const char*>& columns)
{
    // The lower bound is left out and the upper one included: a last fiscal year of 2005 reads
    // 1996 to 2005.
    return rowsOf(live(library).openQuery(
                      QStringLiteral("SELECT * FROM Annual WHERE CompanyId = ? AND Year > ? AND Year <= ? ORDER BY Year"),
                      {rt::Variant(companyId), rt::Variant(lastFiscalYear - 10), rt::Variant(lastFiscalYear)}),
                  nullptr, columns);
}

std::vector<StoredRow> StoredQuarterRows(db::Database* library, std::int32_t companyId,
                                         const std::vector<const char*>& columns)
{
    return rowsOf(live(library).openQuery(
                      QStringLiteral("SELECT * FROM Quarterly WHERE CompanyId = ? ORDER BY Year, Quarter"),
                      {rt::Variant(companyId)}),
                  "Quarter", columns);
}

std::vector<StoredRow> StoredPriceRows(db::Database* library, std::int32_t companyId)
{
    static const QString ByMonth =
        QStringLiteral("SELECT * FROM Prices WHERE CompanyId = ? ORDER BY Year, Month");
    std::vector<StoredRow> rows =
        rowsOf(live(library).openQuery(ByMonth, {rt::Variant(companyId)}), "Month", {"Price"});
    // A row from before the months were checked goes no further.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const StoredRow& row) { return !IsPriceMonth(row.year, row.period); }),
               rows.end());
    return rows;
}

// Only builds the error; the caller throws it.
rt::Error DamagedFile(const QString& reason)
{
    return rt::Error(0, reason);
}

rt::Date CheckedFileDate(double serial)
{
    // The serials of the years 100 to 9999.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        throw DamagedFile(QStringLiteral("A date is out of range."));
    return rt::Date{serial};
}

// Takes over the quarters read and adds them oldest first, with empty ones in the gaps. All checks
// come before the first add, so a refused file leaves the study's quarters as they were.
void AddFileQuarters(clsTRS& trs, std::vector<std::unique_ptr<clsQuarter>> read)
{
    std::map<int, std::unique_ptr<clsQuarter>> byOrdinal;
    for (std::unique_ptr<clsQuarter>& q : read) {
        if (q->QuarterNum < 1 || q->QuarterNum > 4)
            throw DamagedFile(QStringLiteral("A quarter number is not 1 to 4."));
        const int key = ordinal(q->QtrYear, q->QuarterNum);
        if (byOrdinal.count(key))
            throw DamagedFile(QStringLiteral("The quarter ") + q->key() + QStringLiteral(" is given twice."));
        byOrdinal.emplace(key, std::move(q));
    }
    // The range covers at least the visible quarters up to the study's last one, and grows where
    // the file reaches further either way.
    const int last = ordinal(trs.LastQuarterYear(), trs.LastQuarterNumber());
    int first = last - (clsTRS::VisibleQuarters - 1);
    int end = last;
    if (!byOrdinal.empty()) {
        first = std::min(first, byOrdinal.begin()->first);
        end = std::max(end, byOrdinal.rbegin()->first);
    }
    // Stops one stray year from filling the study with thousands of empty quarters. A span of
    // exactly 400 quarters still passes.
    if (end - first >= MaxQuarterSpan)
        throw DamagedFile(QStringLiteral("The quarters span more than a hundred years."));
    for (int k = first; k <= end; ++k) {
        const auto held = byOrdinal.find(k);
        if (held != byOrdinal.end()) {
            trs.quarters.add(std::move(held->second));
            continue;
        }
        // Reverses ordinal: 8019 gives year 2004 and quarter 4. Rounding down instead of toward
        // zero keeps this right for negative numbers: -1 gives year -1, quarter 4.
        const int year = static_cast<int>(std::floor(k / 4.0));
        trs.quarters.add(trs.quarters.newQuarter(0, year, k - 4 * year + 1));
    }
}
