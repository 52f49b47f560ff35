#include "CompanyFileRows.h"

#include "clsTRS.h"

#include "frame/DateProcedures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A collection that would span more quarters than this is not a company's history.
constexpr int MaxQuarterSpan = 400;

db::Database& live(db::Database* library)
{
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *library;
}

std::vector<StoredRow> rowsOf(db::Snapshot rows, const char* periodColumn, const std::vector<const char*>& columns)
{
    std::vector<StoredRow> out;
    for (; !rows.eof(); rows.moveNext()) {
        const rt::Variant year = rows.field(QStringLiteral("Year"));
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

int ordinal(int year, int quarter)
{
    return 4 * year + quarter - 1;
}

} // namespace

std::vector<StoredRow> StoredAnnualRows(db::Database* library, std::int32_t companyId, int lastFiscalYear,
                                        const std::vector<const char*>& columns)
{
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
    return rowsOf(live(library).openQuery(QStringLiteral("SELECT * FROM Prices WHERE CompanyId = ? ORDER BY Year, Month"),
                                          {rt::Variant(companyId)}),
                  "Month", {"Price"});
}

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
    const int last = ordinal(trs.LastQuarterYear(), trs.LastQuarterNumber());
    int first = last - (clsTRS::VisibleQuarters - 1);
    int end = last;
    if (!byOrdinal.empty()) {
        first = std::min(first, byOrdinal.begin()->first);
        end = std::max(end, byOrdinal.rbegin()->first);
    }
    if (end - first >= MaxQuarterSpan)
        throw DamagedFile(QStringLiteral("The quarters span more than a hundred years."));
    for (int k = first; k <= end; ++k) {
        const auto held = byOrdinal.find(k);
        if (held != byOrdinal.end()) {
            trs.quarters.add(std::move(held->second));
            continue;
        }
        const int year = static_cast<int>(std::floor(k / 4.0));
        trs.quarters.add(trs.quarters.newQuarter(0, year, k - 4 * year + 1));
    }
}
