/*
 * Stores the user's answers to portfolio alerts: a Sell or Hold mark on a holding, and a target
 * return on a company. A button tag is turned into a Toggle, whose table row supplies the column
 * and value for the update. The database is written first; for a mark, the refresh and the event
 * follow, so both come after the new state is stored.
 */
#include "AlertResolution.h"

#include "PortfolioDialogs.h"
#include "PortfolioSupport.h"

#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"

namespace alerts {

namespace {

struct ToggleSpec {
    const char* tag;
    Toggle toggle;
    const char* column;
    int value;
};

// Sell and Hold of one kind share a column, so they exclude each other: pressing IgnoreDefense on
// a holding marked 1 stores 2, and pressing it again stores 0.
constexpr ToggleSpec Toggles[] = {
    {"SellDefense", Toggle::SellDefense, "defenseResolution", 1},
    {"IgnoreDefense", Toggle::IgnoreDefense, "defenseResolution", 2},
    {"SellOffense", Toggle::SellOffense, "offenseResolution", 1},
    {"IgnoreOffense", Toggle::IgnoreOffense, "offenseResolution", 2},
};

const ToggleSpec& specOf(Toggle toggle)
{
    for (const ToggleSpec& spec : Toggles)
        if (spec.toggle == toggle)
            return spec;
    return Toggles[0];
}

} // namespace

std::optional<Toggle> ToggleOfTag(const QString& tag)
{
    for (const ToggleSpec& spec : Toggles)
        if (tag == QLatin1String(spec.tag))
            return spec.toggle;
    return std::nullopt;
}

void ToggleResolution(Toggle toggle, std::int32_t holdingId, const std::function<void()>& refresh)
{
    const ToggleSpec& spec = specOf(toggle);
    // A column name cannot be bound as a parameter, so it is put into the statement text; it comes
    // from the fixed table, while the values are bound.
    const QString column = QString::fromLatin1(spec.column);
    // A Null resolution compares as unknown, so it takes the button's value.
    PortfolioLibrary().execute(QStringLiteral("UPDATE PortfolioShares SET %1 = CASE WHEN %1 = ? THEN 0 ELSE ? END "
                                              "WHERE HoldingID = ?")
                                   .arg(column),
                               {rt::Variant(spec.value), rt::Variant(spec.value), rt::Variant(holdingId)});
    if (refresh)
        refresh();
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("PortfolioEvent"), QStringLiteral("AlertResolved"));
}

void WriteTargetReward(std::int32_t companyId, double target)
{
    PortfolioLibrary().execute(QStringLiteral("UPDATE Company SET TargetReward = ? WHERE CompanyID = ?"),
                               {rt::Variant(rt::CSng(rt::Variant(target))), rt::Variant(companyId)});
}

bool EditTargetReward(PortfolioDialogs& dialogs, std::int32_t companyId, const QString& name,
                      const QString& shownTarget)
{
    clsCollector parms;
    parms.add(rt::Variant(name), QStringLiteral("Name"));
    parms.add(rt::Variant(shownTarget), QStringLiteral("TargetReturn"));
    dialogs.showTargetReward(parms);
    // The dialog answers through the same collector that carried the name and target in; without a
    // true result nothing is written.
    if (!ResultIsTrue(parms))
        return false;
    const rt::Variant entered = parms.item(QStringLiteral("Return"));
    WriteTargetReward(companyId, rt::IsNumeric(entered) ? rt::CDbl(entered) : 0.0);
    return true;
}

} // namespace alerts
