/*
 * Applies prices to a library of one company in a temporary folder and checks what reaches the
 * Company row, the month prices, the portfolio service and the entry itself. Each fixture test
 * gets a newly built library, calls ApplyCompanyPrice and reads the stored columns back. The
 * overload that takes a bag is given no library, so the fixture makes its own library the current
 * one. The last test needs no library and calls GetHWKRecommendation on figures filled in by hand.
 * RewardThreshold and ZoningFactor live outside the fixture, so a test that changes them has to
 * put them back.
 */
#include "exchange/PriceRule.h"

#include "FakePortfolioService.h"
#include "PriceFixtures.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"
#include "platform/runtime/Date.h"
#include "LibraryFaults.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>

namespace {

rt::Date day(int year, int month, int d)
{
    return rt::fromQDate(QDate(year, month, d));
}

// GoogleTest builds a new fixture for each test, so a price applied in one test is never the
// starting point of another.
class PriceRuleTest : public ::testing::Test {
protected:
    PriceRuleTest() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {PricedCompany("Ashgrove", "AGI")}))
    {
        setCurrentLibrary(built.database.get());
        id = built.companyIds.at(0);
    }
    // The body runs before the members are destroyed, so the current library is cleared while the
    // database it points to still exists.
    ~PriceRuleTest() override { setCurrentLibrary(nullptr); }

    float column(const char* name) { return CompanyFigure(library(), id, QString::fromLatin1(name)); }
    db::Database& library() { return *built.database; }

    // The order matters: built is initialised with a path from home, and on destruction the
    // library goes before the folder that holds its file.
    TempHome home;
    BuiltLibrary built;
    FakePortfolioService portfolios;
    std::int32_t id = 0;
};

// high and low are what the entry brings, empty when the import gives none; weekHigh and weekLow
// are what the row must hold afterwards.
struct RuleCase {
    const char* what;
    float price;
    std::optional<float> high, low;
    double pe;
    const char* rec;
    double weekHigh, weekLow, upDown, averageYield;
    bool offense;
};

// The rows share one company and run in order, because a range missing from the entry builds on
// the stored one. The price of 40 lifts the stored high from 35 to 40, and the rows for 10 and 8
// then still expect 40. Moving a row changes what its neighbours must expect.
TEST_F(PriceRuleTest, WritesThePriceDependentFiguresOfATableOfPrices)
{
    const RuleCase cases[] = {
        {"between the zones no advice", 25.0f, {}, {}, 12.5, "", 35, 12, 1, 2.0, true},
        {"P/E rounded half up from 157.35", 31.47f, {}, {}, 15.7, "Sell", 35, 12, 0.3972986, 1.6, true},
        {"P/E 162.5 and yield 12.5 round up", 32.5f, {}, {}, 16.3, "Sell", 35, 12, 0.3333333, 1.5, true},
        {"average yield 12.5 rounds up", 40.0f, {}, {}, 20.0, "Sell", 40, 12, 0, 1.3, true},
        {"at the selected low the ratio is 100", 10.0f, {}, {}, 5.0, "Buy", 40, 10, 100, 5.0, false},
        {"below the low the ratio is negative", 8.0f, {}, {}, 4.0, "Buy", 40, 8, -16, 6.3, false},
        {"a given high below the price rises", 36.0f, 30.0f, 11.0f, 18.0, "Sell", 36, 11, 0.1538462, 1.4, true},
        // The study's buy zone holds its upper bound, low + zone.
        {"the top of the buy zone buys", 20.0f, 22.0f, 0.0f, 10.0, "Buy", 22, 0, 2, 2.5, false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        CompanyPrice entry;
        entry.id = id;
        entry.priceDate = day(2005, 3, 4);
        entry.price = c.price;
        entry.highPrice = c.high;
        entry.lowPrice = c.low;
        ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
        EXPECT_EQ(entry.HWKRec, QString::fromLatin1(c.rec));
        // The P/E is kept to one decimal, with halves going up: at 32.5 it is 32.5 / 2 = 16.25,
        // stored as 16.3, while 31.47 / 2 = 15.735 is stored as 15.7.
        EXPECT_FLOAT_EQ(column("CurrentPE"), static_cast<float>(c.pe));
        EXPECT_EQ(CompanyColumn(library(), id, QStringLiteral("HWKRec")).toString(), QString::fromLatin1(c.rec));
        EXPECT_FLOAT_EQ(column("WeekHigh52"), static_cast<float>(c.weekHigh));
        EXPECT_FLOAT_EQ(column("WeekLow52"), static_cast<float>(c.weekLow));
        // The ratio is the way up to 40 over the way down to 10: at 25 it is 15 / 15 = 1, at 36 it
        // is 4 / 26, at 8 it is 32 / -2 = -16. At 10 the divisor is zero and a fixed 100 stands
        // in. The tolerance covers expected values typed to seven decimals.
        EXPECT_NEAR(column("UpDownRatio"), c.upDown, 1e-5);
        EXPECT_FLOAT_EQ(column("AverageYield"), static_cast<float>(c.averageYield));
        EXPECT_EQ(CompanyColumn(library(), id, QStringLiteral("needsOffense")).toBoolean(), c.offense);
        ASSERT_FALSE(portfolios.offenseCalls.empty());
        // The flag goes to the portfolio service as well as into the row, and both must agree for
        // the same company.
        EXPECT_EQ(portfolios.offenseCalls.back(), std::make_pair(id, c.offense));
        // A high that came with the entry is also written back to it after adjustment, so the
        // caller sees 36 where it passed 30.
        if (c.high) {
            EXPECT_FLOAT_EQ(*entry.highPrice, static_cast<float>(c.weekHigh));
        }
    }
}

TEST_F(PriceRuleTest, WritesEveryFigureOfOnePrice)
{
    // The fourth member is the optional high; left empty, it leaves the range to the stored
    // values.
    CompanyPrice entry{id, day(2005, 3, 4), 31.47f, {}, {}, {}, {}};
    ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
    EXPECT_FLOAT_EQ(column("CurrentPrice"), 31.47f);
    EXPECT_EQ(CompanyColumn(library(), id, QStringLiteral("CurrentPriceDate")).toDate(), day(2005, 3, 4));
    EXPECT_FLOAT_EQ(column("RelativeValue"), 157.0f);
    // Only the relative value starts from the rounded P/E: 15.7 against an average of 10 gives
    // 157. This one takes the unrounded 15.735, and 15.735 / 10.8 gives 145.694; the rounded P/E
    // would give 145.37.
    EXPECT_FLOAT_EQ(column("ProjRelativeValue"), 145.694435f);
    EXPECT_FLOAT_EQ(column("CurrentDivYield"), 1.58881478f);
    EXPECT_FLOAT_EQ(column("CombinedEstYield"), 7.02103646f);
    EXPECT_FLOAT_EQ(column("Perc_div_payout"), 20.0f);
    EXPECT_FLOAT_EQ(column("PAR"), 8.74789390f);
    EXPECT_FLOAT_EQ(column("TotalReturn"), 5.91380822f);
    EXPECT_FALSE(CompanyColumn(library(), id, QStringLiteral("IgnorePriceDate")).toBoolean());
    // The comparison is exact, so the expected value is the float 31.47 widened to double, which
    // differs from the double literal 31.47.
    EXPECT_EQ(MonthPrice(library(), id, 2005, 3), std::optional<double>(31.47f));
}

// A total return below the target calls for offense. The company's own TargetReward is asked
// first, and RewardThreshold counts only when the company has none.
TEST_F(PriceRuleTest, TheTargetRewardDecidesTheOffenseBeforeTheSetting)
{
    // At 20 the ratio is 2 and the total return 15.87.
    CompanyPrice entry{id, day(2005, 3, 4), 20.0f, {}, {}, {}, {}};
    ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
    EXPECT_FALSE(CompanyColumn(library(), id, QStringLiteral("needsOffense")).toBoolean());
    // 15.87 is below 16, so the same price that needed no offense now does.
    library().execute(QStringLiteral("UPDATE Company SET TargetReward = 16"));
    ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
    EXPECT_TRUE(CompanyColumn(library(), id, QStringLiteral("needsOffense")).toBoolean());
    // A target of 0 is kept, not taken for none.
    RewardThreshold = 20;
    // If 0 were taken for a missing target, the threshold of 20 would apply and 15.87 would call
    // for offense.
    library().execute(QStringLiteral("UPDATE Company SET TargetReward = 0"));
    ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
    EXPECT_FALSE(CompanyColumn(library(), id, QStringLiteral("needsOffense")).toBoolean());
    // The setting outlives this test, and later ones would otherwise be judged against 20.
    RewardThreshold = 15;
}

// Month prices are kept by year and month, not by day: the price of the 28th overwrites that of
// the 4th, and one row remains.
TEST_F(PriceRuleTest, ASecondPriceOfTheMonthReplacesTheMonthsPrice)
{
    CompanyPrice first{id, day(2005, 3, 4), 21.0f, {}, {}, {}, {}};
    CompanyPrice second{id, day(2005, 3, 28), 22.5f, {}, {}, {}, {}};
    ASSERT_TRUE(ApplyCompanyPrice(library(), first));
    ASSERT_TRUE(ApplyCompanyPrice(library(), second));
    EXPECT_EQ(MonthPrice(library(), id, 2005, 3), std::optional<double>(22.5));
    EXPECT_EQ(library().openQuery(QStringLiteral("SELECT * FROM Prices")).recordCount(), 1);
}

// 10 is the selected low and would bring the advice to buy, so the empty advice comes from the
// missing quarter alone. The price itself is still accepted.
TEST_F(PriceRuleTest, WithoutALastQuarterThereIsNoPEAndNoAdvice)
{
    library().execute(QStringLiteral("DELETE FROM Quarterly"));
    CompanyPrice entry{id, day(2005, 3, 4), 10.0f, {}, {}, {}, {}};
    ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
    EXPECT_EQ(column("CurrentPE"), 0.0);
    EXPECT_EQ(entry.HWKRec, QString());
}

TEST_F(PriceRuleTest, ALastQuarterWithoutEPSGivesNoPEButStillAdvice)
{
    // The quarter's row stays and only its EPS goes, which is what separates this case from a
    // company with no quarter at all.
    library().execute(QStringLiteral("UPDATE Quarterly SET EPS12Mon = NULL"));
    CompanyPrice entry{id, day(2005, 3, 4), 10.0f, {}, {}, {}, {}};
    ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
    EXPECT_EQ(column("CurrentPE"), 0.0);
    EXPECT_EQ(entry.HWKRec, QStringLiteral("Buy"));
}

// Every failure leaves the company, its holdings and its month prices as they were.
TEST_F(PriceRuleTest, AFailureAnywhereChangesNothing)
{
    // The price of 25 and the set IgnorePriceDate are the state the fixture starts with; a
    // successful import would change the price, clear the flag and add a row to Prices.
    const auto unchanged = [&] {
        EXPECT_FLOAT_EQ(column("CurrentPrice"), 25.0f);
        EXPECT_TRUE(CompanyColumn(library(), id, QStringLiteral("IgnorePriceDate")).toBoolean());
        EXPECT_EQ(library().openQuery(QStringLiteral("SELECT * FROM Prices")).recordCount(), 0);
    };
    CompanyPrice zero{id, day(2005, 3, 4), 0.0f, {}, {}, {}, {}};
    EXPECT_FALSE(ApplyCompanyPrice(library(), zero));
    unchanged();

    CompanyPrice unknown{id + 100, day(2005, 3, 4), 20.0f, {}, {}, {}, {}};
    EXPECT_FALSE(ApplyCompanyPrice(library(), unknown));

    // The company's figures and the month price must stand or fall together, so a refused write to
    // Prices has to leave the Company row untouched too.
    RefuseWritesTo(library(), QStringLiteral("Prices"));
    CompanyPrice monthFails{id, day(2005, 3, 4), 20.0f, 10.0f, {}, {}, {}};
    QString failure;
    EXPECT_FALSE(ApplyCompanyPrice(library(), monthFails, &failure));
    EXPECT_FALSE(failure.isEmpty());
    // A price of 20 would raise the given high of 10. The entry keeps 10, because adjusted values
    // go back to the caller only after success.
    EXPECT_EQ(*monthFails.highPrice, 10.0f);
    unchanged();
    AllowWritesTo(library(), QStringLiteral("Prices"));

    // Writes to Prices are allowed again by now, so this failure can come only from the portfolio
    // service, and the row and the month price must still be as before.
    portfolios.fail = true;
    CompanyPrice offenseFails{id, day(2005, 3, 4), 20.0f, {}, {}, {}, {}};
    EXPECT_FALSE(ApplyCompanyPrice(library(), offenseFails));
    unchanged();

    library().execute(QStringLiteral("UPDATE Company SET SelectedLowPrice = NULL"));
    // The service works again, which leaves the missing selected low price as the one reason to
    // fail.
    portfolios.fail = false;
    EXPECT_FALSE(ApplyCompanyPrice(library(), offenseFails));
    unchanged();
}

// The bag finds its keys whatever their case: the high goes in as HIGHPRICE and comes back as
// highPrice. A low that was not given is not added.
TEST_F(PriceRuleTest, TheBagTakesBackTheAdjustedRangeAndTheAdvice)
{
    clsCollector bag;
    bag.item(QStringLiteral("Id"), rt::Variant(id));
    bag.item(QStringLiteral("PriceDate"), rt::Variant(day(2005, 3, 4)));
    bag.item(QStringLiteral("Price"), rt::Variant(36.0f));
    bag.item(QStringLiteral("HIGHPRICE"), rt::Variant(30.0f));
    ASSERT_TRUE(ApplyCompanyPrice(bag));
    EXPECT_EQ(bag.item(QStringLiteral("highPrice")).toDouble(), 36.0);
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("lowPrice")));
    EXPECT_EQ(bag.item(QStringLiteral("hwkrec")).toString(), QStringLiteral("Sell"));

    // No price date: nothing is written.
    clsCollector undated;
    undated.item(QStringLiteral("Id"), rt::Variant(id));
    undated.item(QStringLiteral("price"), rt::Variant(12.0f));
    EXPECT_FALSE(ApplyCompanyPrice(undated));
    // 36 is the price from the first bag; the undated 12 has not replaced it.
    EXPECT_FLOAT_EQ(column("CurrentPrice"), 36.0f);
}

struct AdviceCase {
    double price, pe, growth;
    const char* advice;
};

// With a low of 10 and a high of 40 each third is 10 wide, so buying ends at 20 and selling starts
// at 30, both bounds included. The zone alone is not enough. A buy allows a P/E of 11 against the
// average of 10 but not 11.1; a sale at a growth of 8 comes with 16 but not with 15, and at a
// growth of 10 not even with 16.
TEST(HWKRecommendation, BuysLowAndSellsHighWithinTheZones)
{
    PriceFigures c;
    c.selectedLowPrice = 10;
    c.projExtremeHighPrice = 40;
    c.avg5YrPE = 10;
    const AdviceCase cases[] = {
        {19.99, 10, 8, "Buy"}, {19.99, 11, 8, "Buy"}, {19.99, 11.1, 8, ""}, {20, 10, 8, "Buy"},
        {20.01, 10, 8, ""},    {35, 16, 8, "Sell"},   {35, 15, 8, ""},      {35, 16, 10, ""},
        {30, 16, 8, "Sell"},   {29.99, 16, 8, ""},
    };
    for (const AdviceCase& a : cases) {
        SCOPED_TRACE(a.price);
        c.projEPSGrowth = a.growth;
        EXPECT_EQ(GetHWKRecommendation(c, a.price, a.pe), QString::fromLatin1(a.advice));
    }
    // The zoning factor in use, as on the back page: a stored 4 makes quarters, any other
    // value thirds.
    c.projEPSGrowth = 8;
    // Quarters are 7.5 wide, so selling starts at 40 - 7.5 = 32.5. A price of 31 then brings no
    // advice, though it sells when thirds put the bound at 30.
    ZoningFactor = 4;
    EXPECT_EQ(GetHWKRecommendation(c, 32.5, 16), QStringLiteral("Sell"));
    EXPECT_EQ(GetHWKRecommendation(c, 31, 16), QString());
    for (const std::int16_t other : {std::int16_t{0}, std::int16_t{5}}) {
        ZoningFactor = other;
        EXPECT_EQ(GetHWKRecommendation(c, 31, 16), QStringLiteral("Sell")) << other;
    }
    ZoningFactor = 3;
    // Without a selected low price there are no zones.
    c.selectedLowPrice = 0;
    // Were 0 taken as a real low, the buy zone would reach 40 / 3 = 13.33 and a price of 5 would
    // lie inside it.
    EXPECT_EQ(GetHWKRecommendation(c, 5, 1), QString());
    c.selectedLowPrice = 10;
    c.projEPSGrowth.reset();
    // 35 lies in the sell zone with a P/E that sold before, so the missing growth alone withholds
    // the advice.
    EXPECT_EQ(GetHWKRecommendation(c, 35, 16), QString());
    c.avg5YrPE.reset();
    // 15 lies in the buy zone and a P/E of 1 is low, but without an average there is nothing to
    // measure it against.
    EXPECT_EQ(GetHWKRecommendation(c, 15, 1), QString());
}

} // namespace
