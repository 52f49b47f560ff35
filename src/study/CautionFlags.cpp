// The caution flags: the checks of each audit section, read from the study's current
// figures. Nothing is stored; missing figures and unmade judgements raise nothing.

#include "CautionFlags.h"

#include "StudyNumbers.h"
#include "clsTRS.h"

#include "platform/runtime/Error.h"

#include <optional>
#include <vector>

namespace {

using namespace AnnualIndex;

// Audit sections are numbered 0 to 10. sectionHasFlags turns away other numbers before any check
// runs.
constexpr int Sections = 11;

// Wraps a year position as a 16-bit Variant for getYear. The checks here use positions 6 to 10,
// where 10 is the latest year and 9 the one before it.
rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

// Section 0: debt above a third of the capital.
void checkCapitalization(clsTRS& trs, RedFlagCollection& flags)
{
    const clsYear& last = trs.AnnualData.getYear(position(10));
    // Stays 0 when there is no debt or no book value, so the test below raises nothing.
    double debtPercent = 0;
    if (trs.TotalDebt != 0 && last.notNull(BookValue)) {
        // Each term is widened first, so the sum is done in double. With 10 common shares at a
        // book value of 6, a debt of 40 and no preferred stock, the capital is 100 and the debt 40
        // percent, which raises flag 100.
        const double capital = double{trs.CommonIssued} * last.GetValue(BookValue).toDouble() +
                               double{trs.TotalDebt} + double{trs.PreferredStock};
        debtPercent = rt::Divide(double{trs.TotalDebt}, capital) * 100;
    }
    if (debtPercent > 33)
        addRedFlag(flags, 100)->addInfo(QStringLiteral("Debt"), rt::Variant(debtPercent));
}

// Section 1: the last quarter against the same quarter a year earlier.
void checkQuarterlyGrowth(clsTRS& trs, RedFlagCollection& flags)
{
    const double threshold = GrowthThreshold(trs);
    // Positions 8 and 4 lie four quarters apart, so both are the same quarter of the year and
    // seasonal swings cancel out.
    const clsQuarter& latest = trs.visibleQuarter(8);
    const clsQuarter& yearAgo = trs.visibleQuarter(4);
    struct Figure {
        int code;
        std::int16_t declined;
        std::int16_t slow;
    };
    // Sales and EPS are judged separately, so both can raise a flag, but each raises at most one:
    // declined or slow.
    for (const Figure f : {Figure{QuarterIndex::Sales, 150, 152}, Figure{QuarterIndex::EPS, 151, 153}}) {
        const double last = latest.GetValue(f.code).toDouble();
        const double earlier = yearAgo.GetValue(f.code).toDouble();
        // A rise from 100 to 110 is a growth of 0.10, which is slow against a threshold of 0.12.
        // An earlier figure of 0 gives no ratio, so only a decline can be flagged then.
        if (last < earlier)
            addRedFlag(flags, f.declined);
        else if (earlier != 0 && last / earlier - 1 < threshold)
            addRedFlag(flags, f.slow);
    }
}

// Sections 2 and 3: the history of sales or EPS.
void checkHistory(clsTRS& trs, int series, std::int16_t firstId, RedFlagCollection& flags)
{
    // The last five years on their own, x = 0 to 4.
    std::vector<double> logs(5, 0.0);
    std::vector<bool> present(5, false);
    // Index 0 to 4 stands for positions 6 to 10, oldest first.
    for (int i = 0; i < 5; ++i) {
        const clsYear& year = trs.AnnualData.getYear(position(6 + i));
        logs[static_cast<std::size_t>(i)] = year.getlogValue(series);
        // Marks which entries of logs are real, so that the regression can tell a missing year
        // from a logarithm of 0.
        present[static_cast<std::size_t>(i)] = year.notNull(series);
    }
    clsRegress lastFive;
    lastFive.registerData(logs, present);
    const double r2 = lastFive.R2();
    if (r2 < 0.9)
        addRedFlag(flags, firstId)->addInfo(QStringLiteral("R2"), rt::Variant(r2));

    // This figure comes from the regression AnnualData keeps itself, not from the five-year fit
    // above. Its flag is 210 for sales and 310 for EPS.
    const double dr2 = trs.AnnualData.RegressionDR2(series);
    if (dr2 < 0.9)
        addRedFlag(flags, static_cast<std::int16_t>(firstId + 10))->addInfo(QStringLiteral("DR2"), rt::Variant(dr2));

    // Growth is in percent and the threshold a fraction, hence the factor 100: sales of 300 give
    // 0.12, so a growth below 12 is flagged. A growth of exactly 0 raises nothing.
    const double growth = trs.AnnualData.Growth(series);
    if (growth != 0 && growth < 100 * GrowthThreshold(trs))
        addRedFlag(flags, static_cast<std::int16_t>(firstId + 20));

    // An unchanged figure counts as a decline too, since the test is "not above last year". Both
    // years must hold a value.
    const clsYear& before = trs.AnnualData.getYear(position(9));
    const clsYear& last = trs.AnnualData.getYear(position(10));
    if (before.notNull(series) && last.notNull(series) && before.GetValue(series) >= last.GetValue(series))
        addRedFlag(flags, static_cast<std::int16_t>(firstId + 30))->addInfo(QStringLiteral("Decline"),
                                                                               rt::Variant(std::int16_t{0}));
}

// Sections 4 and 5: projected growth against 20 %, the history and (EPS) the sales.
void checkForecast(clsTRS& trs, int series, std::int16_t firstId, RedFlagCollection& flags)
{
    // Without a judged growth there is nothing to compare, so all the tests of the section are
    // left out.
    const std::optional<double> growth = judgedValue(series == Sales ? trs.ProjSalesGrowth : trs.ProjEPSGrowth);
    if (!growth)
        return;
    // The tests are independent: a projected growth of 25 against a history of 15 raises both
    // firstId and firstId + 10.
    if (*growth > 20)
        addRedFlag(flags, firstId);
    if (*growth > trs.AnnualData.Growth(series))
        addRedFlag(flags, static_cast<std::int16_t>(firstId + 10));
    // EPS growing faster than sales is a question for the EPS section alone, so its id is fixed. A
    // missing sales projection skips only this test.
    if (series == EPS) {
        const std::optional<double> sales = judgedValue(trs.ProjSalesGrowth);
        if (sales && *growth > *sales)
            addRedFlag(flags, 520);
    }
}

// Section 8: the P/E judgements against 30, the EPS growth and the averages.
void checkFuturePE(const clsTRS& trs, RedFlagCollection& flags)
{
    const double highPE = trs.SelectedHighPE;
    const double lowPE = trs.SelectedLowPE;
    if (highPE > 30)
        addRedFlag(flags, 800);
    // With a projected growth of 12, a high P/E above 18 raises 830 and a low P/E above 12 raises
    // 840. The tests outside this block need no projection.
    if (const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth)) {
        if (highPE > 1.5 * *growth)
            addRedFlag(flags, 830);
        if (lowPE > *growth)
            addRedFlag(flags, 840);
    }
    if (trs.SelectedHighPE > trs.Avg5YrHighPE)
        addRedFlag(flags, 810);
    if (trs.SelectedLowPE > trs.Avg5yrLowPE)
        addRedFlag(flags, 820);
}

// Section 9: a low price that looks wrong.
void checkLowPrice(const clsTRS& trs, RedFlagCollection& flags)
{
    // The two branches exclude each other, so 910 is raised at most once. A negative ratio counts
    // only when the chosen low price is also above the current price: a low of 25 against a price
    // of 20 raises both 910 and 920.
    if (trs.UpDownRatio > 10) {
        addRedFlag(flags, 910);
    } else if (trs.UpDownRatio < 0 && trs.SelectedLowPrice > trs.CurrentPrice) {
        addRedFlag(flags, 910);
        addRedFlag(flags, 920);
    }
}

// Section 10: relative value, the upside-downside ratio and the total return.
void checkResult(const clsTRS& trs, RedFlagCollection& flags)
{
    // Values from 85 to 110, both included, raise nothing.
    if (trs.RelativeValue < 85)
        addRedFlag(flags, 1000)->addInfo(QStringLiteral("RV"), rt::Variant(trs.RelativeValue));
    if (trs.RelativeValue > 110)
        addRedFlag(flags, 1010)->addInfo(QStringLiteral("RV"), rt::Variant(trs.RelativeValue));
    // The ratio is a single, so a ratio shown as 2.975 still falls short of three to one.
    const double ratio = trs.UpDownRatio;
    // Below 1 the flag also needs a price above the chosen low; otherwise this section says
    // nothing about the ratio. A ratio of exactly 1 belongs to the next branch.
    if (ratio < 1) {
        if (trs.CurrentPrice > trs.SelectedLowPrice)
            addRedFlag(flags, 1020);
    } else if (ratio < 2.975) {
        addRedFlag(flags, 1030);
    }
    // A loss raises 1050 only; a return from 0 up to, not including, 14.9 raises 1040.
    if (const std::optional<double> total = judgedValue(trs.TotalReturn)) {
        if (*total < 0)
            addRedFlag(flags, 1050);
        else if (*total < 14.9)
            addRedFlag(flags, 1040);
    }
}

} // namespace

// The flag is shared with the collection, so details a caller adds to the returned pointer show up
// there too. Ids are not compared with those already held: two calls with one id give two flags.
std::shared_ptr<clsRedFlag> addRedFlag(RedFlagCollection& collection, std::int16_t id)
{
    auto flag = std::make_shared<clsRedFlag>();
    flag->cautionFlagId(id);
    collection.flags.push_back(flag);
    return flag;
}

double GrowthThreshold(clsTRS& trs)
{
    // The limits are tested upward and the first match returns, so each test needs only its upper
    // bound: 400 gives 0.12 and 401 gives 0.095.
    const double sales = trs.AnnualData.getYear(position(10)).GetValue(Sales).toDouble();
    if (sales <= 50)
        return 0.20;
    if (sales <= 400)
        return 0.12;
    if (sales <= 4000)
        return 0.095;
    return 0.07;
}

// Each call runs the checks afresh and returns a new collection, empty rather than null for a
// section without checks. Only rt::Error is swallowed; other exceptions reach the caller.
std::shared_ptr<RedFlagCollection> clsTRS::getYellowFlags(int section)
{
    auto flags = std::make_shared<RedFlagCollection>();
    // A check that cannot be made raises nothing more; what it raised before stays.
    try {
        switch (section) {
        case 0:
            checkCapitalization(*this, *flags);
            break;
        case 1:
            checkQuarterlyGrowth(*this, *flags);
            break;
        case 2:
            checkHistory(*this, Sales, 200, *flags);
            break;
        case 3:
            checkHistory(*this, EPS, 300, *flags);
            break;
        case 4:
            checkForecast(*this, Sales, 400, *flags);
            break;
        case 5:
            checkForecast(*this, EPS, 500, *flags);
            break;
        case 6:
            if (TrendPretax == QLatin1String("DOWN"))
                addRedFlag(*flags, 600);
            break;
        case 8:
            checkFuturePE(*this, *flags);
            break;
        case 9:
            checkLowPrice(*this, *flags);
            break;
        case 10:
            checkResult(*this, *flags);
            break;
        default: // the historical P/Es (7) are not checked
            break;
        }
    } catch (const rt::Error&) {
    }
    return flags;
}

// Runs the whole check just to see whether the collection is empty, so a caller that also needs
// the flags does the work twice.
bool clsTRS::sectionHasFlags(int section)
{
    return section >= 0 && section < Sections && !getYellowFlags(section)->flags.empty();
}
