// The stock split in the library: one transaction of set-based updates over the
// company's rows. The study in memory stays as it was; its caller reloads it.

#include "StockSplit.h"

#include "clsTRS.h"

#include "frame/MessageService.h"
#include "frame/clsEventMgr.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace {

struct SplitTable {
    const char* table;
    const char* idColumn;
    std::initializer_list<const char*> divided;
    std::initializer_list<const char*> multiplied;
};

// In the order the split runs them.
const SplitTable SplitTables[] = {
    {"Prices", "CompanyId", {"Price"}, {}},
    {"PortfolioShares", "CompanyID", {}, {"Shares"}},
    {"Annual", "CompanyID", {"HighPrice", "LowPrice", "EPS", "Divs_PS", "Bk_Val_Shr"}, {"SharesOutst"}},
    {"Quarterly", "CompanyID", {"QtrEPS", "EPS12Mon"}, {}},
    {"Company",
     "CompanyId",
     {"CurrentPrice", "CurrentDiv", "WeekHigh52", "WeekLow52", "ACE_FutureEarnings", "SelectedLowPrice",
      "HighEPSEstimate", "LowEPSEstimate", "EPSEst12Month", "ProjExtremeHighPrice", "ProjSeverePrice", "EstEPS_5YrTotal",
      "Min5YrPrice", "Max5YrPrice"},
     {"CommonIssued", "ProjShares", "InstOwner", "full_Dil_shares"}},
};

// One statement for the table: the ratio and the id are parameters; Null stays Null.
QString updateStatement(const SplitTable& table)
{
    QStringList assignments;
    for (const char* column : table.divided)
        assignments << QStringLiteral("%1 = %1 / ?1").arg(QLatin1String(column));
    for (const char* column : table.multiplied)
        assignments << QStringLiteral("%1 = %1 * ?1").arg(QLatin1String(column));
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?2")
        .arg(QLatin1String(table.table), assignments.join(QStringLiteral(", ")), QLatin1String(table.idColumn));
}

// The chart keeps the EPS line and the price bars where they stood: their figures
// shrink by the ratio, so their scale factors grow by it. Factors still all 1 have never
// been fitted; the next drawing fits them to the split figures.
const QString ChartScaleStatement = QStringLiteral(
    "UPDATE Company SET ScaleEarnings = ScaleEarnings * ?1, ScalePrice = ScalePrice * ?1 "
    "WHERE CompanyId = ?2 AND ScaleSales + ScaleEarnings + ScalePretaxProfit <> 3");

void splitRows(db::Database& library, float ratio, std::int32_t id)
{
    db::Transaction transaction(library);
    const std::vector<rt::Variant> parameters{rt::Variant(static_cast<double>(ratio)), rt::Variant(id)};
    for (const SplitTable& table : SplitTables)
        library.execute(updateStatement(table), parameters);
    library.execute(ChartScaleStatement, parameters);
    transaction.commit();
}

void fireDatabaseUpdated()
{
    clsEventMgr* bus = EventMgr();
    if (!bus)
        return;
    try {
        bus->FireEvent(rt::Variant(QStringLiteral("DatabaseEvent")), QStringLiteral("Updated"));
    } catch (const rt::Error&) {
        // A listener's own failure is its own; the split is committed.
    }
}

} // namespace

bool IsSplitRatio(float ratio)
{
    return std::isfinite(ratio) && ratio > 0;
}

std::optional<float> SplitRatio(double from, double to)
{
    if (!std::isfinite(from) || !std::isfinite(to) || from <= 0 || to <= 0)
        return std::nullopt;
    const auto ratio = static_cast<float>(from / to);
    if (!IsSplitRatio(ratio))
        return std::nullopt;
    return ratio;
}

bool clsTRS::splitstock(float ratio, std::optional<std::int32_t> id)
{
    try {
        if (!IsSplitRatio(ratio))
            throw rt::Error::invalidCall();
        if (!m_library)
            throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        splitRows(*m_library, ratio, id.value_or(companyID));
    } catch (const rt::Error& e) {
        ShowMessage(QStringLiteral("An error has occurred: ") + QString::number(e.number()) + QLatin1Char(' ') +
                    e.description());
        return false;
    }
    fireDatabaseUpdated();
    return true;
}
