// The stock split in the library: every per-share figure of the company divided by the
// ratio and every share count multiplied, in one commit or not at all, and the study
// reloaded from the split rows.

#include "SavingTestSupport.h"

#include "study/StockSplit.h"

#include <cmath>
#include <limits>

namespace {

using V = rt::Variant;

// One stored column and how a split must change it. The company key is named for each entry
// because the tables spell it differently, CompanyId or CompanyID. At ratio 2 a multiplied column
// doubles and a divided one halves.
struct SplitColumn {
    const char* table;
    const char* idColumn;
    const char* column;
    bool multiplied; // else divided
};

// The order matters: splitColumns() returns its values in this order, and the ratio test pairs
// before[i] with SplitColumns[i] by index. A new entry is checked without further code, but the
// fixture must store at least one row for it, since expectScaled() rejects an empty result.
const SplitColumn SplitColumns[] = {
    {"Prices", "CompanyId", "Price", false},
    {"PortfolioShares", "CompanyID", "Shares", true},
    {"Annual", "CompanyID", "HighPrice", false},
    {"Annual", "CompanyID", "LowPrice", false},
    {"Annual", "CompanyID", "EPS", false},
    {"Annual", "CompanyID", "Divs_PS", false},
    {"Annual", "CompanyID", "Bk_Val_Shr", false},
    {"Annual", "CompanyID", "SharesOutst", true},
    {"Quarterly", "CompanyID", "QtrEPS", false},
    {"Quarterly", "CompanyID", "EPS12Mon", false},
    {"Company", "CompanyId", "CurrentPrice", false},
    {"Company", "CompanyId", "CurrentDiv", false},
    {"Company", "CompanyId", "WeekHigh52", false},
    {"Company", "CompanyId", "WeekLow52", false},
    {"Company", "CompanyId", "ACE_FutureEarnings", false},
    {"Company", "CompanyId", "SelectedLowPrice", false},
    {"Company", "CompanyId", "HighEPSEstimate", false},
    {"Company", "CompanyId", "LowEPSEstimate", false},
    {"Company", "CompanyId", "EPSEst12Month", false},
    {"Company", "CompanyId", "ProjExtremeHighPrice", false},
    {"Company", "CompanyId", "ProjSeverePrice", false},
    {"Company", "CompanyId", "EstEPS_5YrTotal", false},
    {"Company", "CompanyId", "Min5YrPrice", false},
    {"Company", "CompanyId", "Max5YrPrice", false},
    {"Company", "CompanyId", "CommonIssued", true},
    {"Company", "CompanyId", "ProjShares", true},
    {"Company", "CompanyId", "InstOwner", true},
    {"Company", "CompanyId", "full_Dil_shares", true},
    // The chart's factors, so that the EPS line and the price bars stay where they stood.
    {"Company", "CompanyId", "ScaleEarnings", true},
    {"Company", "CompanyId", "ScalePrice", true},
};

// Columns a split leaves alone: ratios, percentages, money, the split indicator.
const SplitColumn KeptColumns[] = {
    {"Annual", "CompanyID", "Sales", false},        {"Annual", "CompanyID", "NetIncome", false},
    {"Annual", "CompanyID", "TaxRate", false},      {"Quarterly", "CompanyID", "QtrSales", false},
    {"Company", "CompanyId", "CurrentPE", false},   {"Company", "CompanyId", "SelectedHighPE", false},
    {"Company", "CompanyId", "StockSplitIndicator", false},
    {"Company", "CompanyId", "TotalDebt", false},   {"Company", "CompanyId", "HighYield", false},
    {"Company", "CompanyId", "ScaleSales", false},  {"Company", "CompanyId", "ScalePretaxProfit", false},
};

// Every DatabaseEvent with whether the library was inside a transaction then.
class DatabaseEvents {
public:
    // The handler captures this object and the library by reference, so the object must stay where
    // it was built and the library must outlive the subscription.
    DatabaseEvents(clsEventMgr& bus, db::Database& library)
        : m_event(bus.GetEventHandleFromId(V("DatabaseEvent")))
    {
        // The transaction depth has to be read while the event is being delivered; after
        // splitstock() has returned it would say nothing about that moment.
        m_subscription = m_event->notification.connect([this, &library](const QString& tag, const V& parameter) {
            fired.push_back({tag, parameter, library.transactionDepth() > 0});
        });
    }
    // Declared before the subscription and therefore destroyed after it, because the subscribed
    // handler appends here.
    std::vector<StockLibraryEvents::Fired> fired;

private:
    std::shared_ptr<clsEvent> m_event;
    clsEvent::Subscription m_subscription;
};

// The stored company with a Null dividend and severe price, beside a second company
// that no split of the first may touch; both held in two portfolios.
CompanyFixture SplitCompany()
{
    CompanyFixture c = StoredCompany();
    // Index 9 is the tenth year. A missing figure must stay Null through the split, which
    // expectScaled() checks instead of treating it as 0.
    c.annual[9].dividend.reset();
    for (auto& column : c.columns)
        if (column.first == QLatin1String("ProjSeverePrice"))
            column.second = V::null();
    return c;
}

// Differs from the ten-year company in name and ticker only, so it has annual rows of its own in
// which a split with too wide a filter would show.
CompanyFixture NeighbourCompany()
{
    CompanyFixture c = TenYearCompany();
    c.name = QStringLiteral("Birchfield Optics");
    c.ticker = QStringLiteral("BFO");
    return c;
}

// The base class stores the two companies, and neighbourId() relies on their order in the list
// when it takes the second id.
class StockSplit : public StoredLibrary {
protected:
    StockSplit() : StoredLibrary({SplitCompany(), NeighbourCompany()})
    {
        setEventMgr(&bus);
        const std::int32_t first = AddPortfolio(library(), QStringLiteral("Growth"));
        const std::int32_t second = AddPortfolio(library(), QStringLiteral("Income"));
        AddHolding(library(), first, storedId(), 100);
        // A fractional holding exposes rounding to whole shares: at three for two 37.5 becomes
        // 56.25, at one for four 9.375.
        AddHolding(library(), second, storedId(), 37.5F);
        // The neighbour sits in the same portfolio as the company being split, so shares scaled by
        // portfolio instead of by company would be noticed.
        AddHolding(library(), first, neighbourId(), 80);
    }
    // The bus is a member and is destroyed right after this body, so the pointer handed over in
    // the constructor is withdrawn first.
    ~StockSplit() override { setEventMgr(nullptr); }

    std::int32_t neighbourId() const { return built.companyIds.at(1); }

    std::vector<V> column(const SplitColumn& c, std::int32_t id)
    {
        std::vector<V> values;
        // Rowid order makes index i mean the same row before and after the split. The names are
        // pasted into the text because an SQL parameter can stand only for a value; the id is
        // bound.
        db::Snapshot rows = library().openQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                                                    .arg(QLatin1String(c.column), QLatin1String(c.table),
                                                         QLatin1String(c.idColumn)),
                                                {V(id)});
        for (; !rows.eof(); rows.moveNext())
            values.push_back(rows.field(0));
        return values;
    }

    // Every split column of a company, as stored.
    std::vector<std::vector<V>> splitColumns(std::int32_t id)
    {
        std::vector<std::vector<V>> values;
        for (const SplitColumn& c : SplitColumns)
            values.push_back(column(c, id));
        return values;
    }

    // Must stay above events, whose constructor already uses the bus. The library belongs to the
    // base class and so exists by then too.
    clsEventMgr bus;
    DatabaseEvents events{bus, library()};
};

// Compares a column row by row with its old values times the factor. A failed ASSERT leaves this
// helper but not the calling test. The two of them guard the loop: equal sizes make after[i]
// valid, and a column without rows can't pass with nothing compared.
void expectScaled(const std::vector<V>& after, const std::vector<V>& before, double factor, const char* column)
{
    ASSERT_EQ(after.size(), before.size()) << column;
    ASSERT_FALSE(before.empty()) << column;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].isNull()) {
            EXPECT_TRUE(after[i].isNull()) << column << " row " << i;
            continue;
        }
        // The tolerance is relative above 1 and absolute below it: an expected 33.6667 may be off
        // by about 0.00003, an expected 0.25 by 0.000001.
        const double expected = rt::CDbl(before[i]) * factor;
        EXPECT_NEAR(rt::CDbl(after[i]), expected, 1e-6 * std::max(1.0, std::abs(expected))) << column << " row " << i;
    }
}

// The expected ratio is from divided by to, so three for two gives 1.5 and one for four gives
// 0.25. The name becomes part of the test's name.
struct RatioCase {
    const char* name;
    double from;
    double to;
    float ratio;
};

class SplitRatios : public StockSplit, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(SplitRatios, DivideEveryPerShareFigureAndMultiplyEveryShareCountInOneCommit)
{
    const RatioCase& split = GetParam();
    const std::optional<float> ratio = SplitRatio(split.from, split.to);
    ASSERT_TRUE(ratio.has_value());
    EXPECT_FLOAT_EQ(*ratio, split.ratio);

    // Everything to be compared is read before the split, since the rows are overwritten in place
    // and the old values can't be had afterwards.
    const std::vector<std::vector<V>> before = splitColumns(storedId());
    std::vector<std::vector<V>> kept;
    for (const SplitColumn& c : KeptColumns)
        kept.push_back(column(c, storedId()));
    const std::vector<std::vector<V>> neighbour = splitColumns(neighbourId());
    const auto trs = loaded(storedId());

    ASSERT_TRUE(trs->splitstock(*ratio));

    for (std::size_t i = 0; i < std::size(SplitColumns); ++i) {
        const SplitColumn& c = SplitColumns[i];
        // Division is expressed as a factor, worked out in double: ratio 1.5 gives 0.6667, and
        // ratio 0.25 gives 4, so a per-share figure grows fourfold.
        expectScaled(column(c, storedId()), before[i], c.multiplied ? *ratio : 1 / static_cast<double>(*ratio),
                     c.column);
    }
    // Exact equality here, without the tolerance used above: a column that is left alone has no
    // rounding to excuse.
    for (std::size_t i = 0; i < std::size(KeptColumns); ++i)
        EXPECT_EQ(column(KeptColumns[i], storedId()), kept[i]) << KeptColumns[i].column;
    EXPECT_EQ(splitColumns(neighbourId()), neighbour);
    EXPECT_TRUE(messages.calls().empty());
    // One event for the whole split, not one for each table, and raised with no transaction open,
    // so a listener that reads the library finds the finished rows.
    ASSERT_EQ(events.fired.size(), 1U);
    EXPECT_EQ(events.fired[0].tag, QStringLiteral("Updated"));
    EXPECT_TRUE(events.fired[0].parameter.isMissing());
    EXPECT_FALSE(events.fired[0].inTransaction);
}

// The last two ratios lie below 1, where per-share figures rise and share counts fall. The lambda
// gives the cases readable names, which GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(StockSplit, SplitRatios,
                         ::testing::Values(RatioCase{"TwoForOne", 2, 1, 2.0F}, RatioCase{"ThreeForTwo", 3, 2, 1.5F},
                                           RatioCase{"OneForFour", 1, 4, 0.25F},
                                           RatioCase{"ReverseOfTwoForOne", 1, 2, 0.5F}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StockSplit, ReloadsTheStudyWithTheSplitFigures)
{
    const auto trs = loaded(storedId());
    // The old figures are copied out because RefreshTRSFromDB() overwrites this same object.
    // Series 1 is the EPS, series 7 the shares outstanding, and position 10 the last of the ten
    // years.
    const float price = trs->CurrentPrice;
    const V lastEps = trs->AnnualData.getData(1, V(std::int16_t{10}));
    const V lastShares = trs->AnnualData.getData(7, V(std::int16_t{10}));
    const V quarterEps = trs->GetQtrData(QuarterIndex::EPS, 8);
    const rt::Currency december = trs->prices.GetPrice(2004, 12);

    ASSERT_TRUE(trs->splitstock(2));
    EXPECT_EQ(trs->CurrentPrice, price) << "the split leaves the study in memory";
    // splitstock() changes stored rows, not the loaded figures, so a caller has to reload before
    // using the study again.
    ASSERT_TRUE(rt::CBool(trs->RefreshTRSFromDB()));

    EXPECT_FLOAT_EQ(trs->CurrentPrice, price / 2);
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->AnnualData.getData(1, V(std::int16_t{10}))), rt::CDbl(lastEps) / 2);
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->AnnualData.getData(7, V(std::int16_t{10}))), rt::CDbl(lastShares) * 2);
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->GetQtrData(QuarterIndex::EPS, 8)), rt::CDbl(quarterEps) / 2);
    EXPECT_DOUBLE_EQ(trs->prices.GetPrice(2004, 12).toDouble(), december.toDouble() / 2);
}

TEST_F(StockSplit, ChartFactorsNeverFittedStayForTheNextDrawingToFit)
{
    // All four factors at 1 mark a chart that was never fitted. ScaleEarnings and ScalePrice are
    // otherwise multiplied by the ratio, which would turn the 1 into 2 here.
    library().execute(QStringLiteral("UPDATE Company SET ScaleSales = 1, ScaleEarnings = 1, ScalePretaxProfit = 1, "
                                     "ScalePrice = 1 WHERE CompanyId = ?"),
                      {V(storedId())});
    const auto trs = loaded(storedId());
    ASSERT_TRUE(trs->splitstock(2));
    for (const char* name : {"ScaleSales", "ScaleEarnings", "ScalePretaxProfit", "ScalePrice"}) {
        // column() doesn't look at the direction flag, so the false is only a filler.
        const std::vector<V> factor = column({"Company", "CompanyId", name, false}, storedId());
        ASSERT_EQ(factor.size(), 1U) << name;
        EXPECT_EQ(rt::CDbl(factor[0]), 1.0) << name;
    }
}

TEST_F(StockSplit, OfAnotherCompanyChangesThatCompanysRowsAlone)
{
    const auto trs = loaded(storedId());
    const QStringList before = DumpRows(library());
    const SplitColumn eps{"Annual", "CompanyID", "EPS", false};
    const std::vector<V> neighbourEps = column(eps, neighbourId());
    const std::vector<V> ownEps = column(eps, storedId());

    // The second argument names the company to split in place of the loaded one. The loaded
    // study's own EPS rows must then stay exactly as they were.
    ASSERT_TRUE(trs->splitstock(2, neighbourId()));
    expectScaled(column(eps, neighbourId()), neighbourEps, 0.5, "neighbour EPS");
    EXPECT_EQ(column(eps, storedId()), ownEps);
    EXPECT_NE(DumpRows(library()), before);
}

TEST_F(StockSplit, AFailureOnTheWayLeavesTheLibraryAsItWas)
{
    const auto trs = loaded(storedId());
    const QStringList before = DumpRows(library());
    // Prices, holdings and years are split before the quarters refuse.
    RefuseWritesTo(library(), QStringLiteral("Quarterly"));

    EXPECT_FALSE(trs->splitstock(2));
    // The dump covers the tables written before the failure as well, so a split that kept its
    // first steps would show up here.
    EXPECT_EQ(DumpRows(library()), before);
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_TRUE(messages.last().text.startsWith(QLatin1String("An error has occurred: "))) << messages.last().text.toStdString();
    EXPECT_TRUE(events.fired.empty());
    // A depth of 0 shows that the failed split closed its transaction instead of leaving it open
    // around later writes.
    EXPECT_EQ(library().transactionDepth(), 0);
}

TEST_F(StockSplit, RefusesARatioThatIsNoPositiveNumber)
{
    const auto trs = loaded(storedId());
    const QStringList before = DumpRows(library());
    // NaN needs a case of its own: it compares false with every number, so a check for ratio <= 0
    // alone would let it through, as it would infinity.
    for (const float ratio : {0.0F, -2.0F, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(trs->splitstock(ratio)) << ratio;
        EXPECT_EQ(messages.last().text, QStringLiteral("An error has occurred: 5 Invalid procedure call or argument"));
    }
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(events.fired.empty());
}

TEST(SplitRatio, NeedsTwoNumbersAboveZeroAndAFiniteSingleRatio)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Refused {
        double from;
        double to;
    };
    // Both numbers are judged as well as their quotient: -1 to -1 would give a harmless-looking 1
    // and is still refused. In the last two pairs each number is fine, but 1e300 / 1e-300
    // overflows to infinity and 1e-300 / 1e300 underflows to 0.
    for (const Refused r : {Refused{0, 1}, Refused{-2, 1}, Refused{1, 0}, Refused{1, -2}, Refused{-1, -1},
                            Refused{infinity, 1}, Refused{1, infinity}, Refused{std::nan(""), 1},
                            Refused{1e300, 1e-300}, Refused{1e-300, 1e300}})
        EXPECT_FALSE(SplitRatio(r.from, r.to).has_value()) << r.from << " To " << r.to;
    // value_or(0) turns a wrongly refused ratio into a failed comparison instead of an exception.
    EXPECT_FLOAT_EQ(SplitRatio(2, 3).value_or(0), 2.0F / 3.0F);
}

} // namespace
