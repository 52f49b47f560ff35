// The fixture company studied from the library, against figures worked out by hand
// from the growth and projection rules.

#include "study/StudyGrowth.h"

#include "StudyTestSupport.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace AnnualIndex;

// Ashgrove Instruments with 1998 marked as an outlier and two quarters of 2005, the
// second without pre-tax profit.
CompanyFixture StudiedCompany()
{
    CompanyFixture c = TenYearCompany();
    c.annual[3].outlier = 1;
    c.lastQuarterYear = 2005;
    c.lastQuarterQtr = 2;
    c.quarters.push_back({2005, 1, 62.50, 0.67, 10.31, std::nullopt, 241.79, 2.56, 39.38, std::nullopt});
    c.quarters.push_back(
        {2005, 2, 63.80, 0.70, std::nullopt, std::nullopt, 247.39, 2.65, std::nullopt, std::nullopt});
    return c;
}

class FullStudy : public ::testing::Test {
protected:
    FullStudy() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {StudiedCompany()})) {}

    // As the library loader does: stored years kept, the window built from the last quarter.
    std::unique_ptr<clsTRS> load(std::int16_t startPoint, const rt::Variant& epsGrowth)
    {
        auto trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2005, 2);
        trs->AnnualData.setScaleFactor(EPS, 10); // EPS in chart units ten times its value
        trs->setStartProjFromPoint(startPoint);
        trs->ProjEPSGrowth = epsGrowth;
        trs->setCurrentprice(50);
        trs->CalcDataOnTRS();
        return trs;
    }

    TempHome home;
    BuiltLibrary built;
};

TEST_F(FullStudy, HistoryTrailingQuartersAndCurrentPE)
{
    const auto trs = load(1, rt::Variant(12.0));

    EXPECT_NEAR(trs->HistSalesGrowth, 9.99991322, 1e-4);
    EXPECT_NEAR(trs->HistEPSGrowth, 10.2588844, 1e-4); // 1998 left out
    EXPECT_EQ(trs->GetQtrData(18, 8).toString(), QStringLiteral("2nd Quarter FY 2005 (Jun 05)   "));
    EXPECT_EQ(trs->GetQtrData(13, 1), rt::Variant(std::int16_t{2003}));
    EXPECT_EQ(trs->GetQtrData(14, 1), rt::Variant(std::int16_t{3}));
    EXPECT_FLOAT_EQ(trs->CurrentPE, 18.9f); // 50 / 2.65

    // Slot 0 is 2005 Q1, slot 1 2005 Q2; nothing after the last quarter.
    const auto& slots = trs->qtrTrendLog;
    ASSERT_TRUE(slots[0][Sales] && slots[0][EPS] && slots[0][PreTaxProfit]);
    EXPECT_NEAR(*slots[0][Sales], 2.38343833526, 1e-9);
    EXPECT_NEAR(*slots[0][EPS], 1.40823996531, 1e-9);
    EXPECT_NEAR(*slots[0][PreTaxProfit], 1.5952757118, 1e-9);
    ASSERT_TRUE(slots[1][Sales] && slots[1][EPS]);
    EXPECT_NEAR(*slots[1][Sales], 2.39338214059, 1e-9);
    EXPECT_NEAR(*slots[1][EPS], 1.42324587394, 1e-9);
    EXPECT_FALSE(slots[1][PreTaxProfit]);
    for (int i = 2; i < clsTRS::NumQtrSlots; ++i)
        EXPECT_FALSE(slots[i][Sales] || slots[i][EPS] || slots[i][PreTaxProfit]) << i;
    EXPECT_EQ(trs->qtrTrendCount, (std::array<std::int16_t, 3>{2, 2, 1}));
}

TEST_F(FullStudy, ProjectionStartsAndEpsEstimates)
{
    struct Case {
        std::int16_t startPoint;
        double epsStartLog;
        float high;
        float total;
    };
    const Case cases[] = {
        {0, 1.39269695326, 4.35f, 17.5745163f}, // the last year's 2.47
        {1, 1.42324587394, 4.67f, 18.8552513f}, // the trailing 2.65 of 2005 Q2
        {2, 1.37992822433, 4.23f, 17.0650692f}, // the trend line's 2.3984 at 2004
    };
    for (const Case& c : cases) {
        const auto trs = load(c.startPoint, rt::Variant(12.0));
        EXPECT_NEAR(trs->projStartLog[EPS], c.epsStartLog, 1e-9) << c.startPoint;
        EXPECT_FLOAT_EQ(trs->HighEPSEstimate, c.high) << c.startPoint;
        EXPECT_NEAR(trs->TotalEarning(), c.total, 2e-5) << c.startPoint;
        EXPECT_TRUE(trs->useFull5YearsForProjection);
        if (c.startPoint == 1) {
            EXPECT_NEAR(trs->projStartLog[Sales], 2.39338214059, 1e-9);
            EXPECT_NEAR(trs->projStartLog[PreTaxProfit], 1.5952757118, 1e-9); // its last point is 2005 Q1
        } else {
            EXPECT_EQ(trs->projStartLog[Sales], 0.0);
        }
    }
}

TEST_F(FullStudy, SuggestedGrowthAndGrowthTable)
{
    const auto trs = load(1, rt::Variant(12.0));
    EXPECT_NEAR(trs->GetRogueGrowth(Sales), 9.9999132f, 1e-4);
    EXPECT_NEAR(trs->GetRogueGrowth(EPS), 9.80484437f, 1e-4); // R-squared 0.9557 over every year
    EXPECT_NEAR(trs->ProjSalesGrowth.toDouble(), 9.9999132, 1e-4);
    EXPECT_NEAR(trs->ProjEPSGrowth.toDouble(), 9.80484437, 1e-4);

    trs->ProjSalesGrowth = 8.0;
    EXPECT_NEAR(trs->GetRogueGrowth(EPS), 9.80484437f, 1e-4);
    EXPECT_EQ(trs->ProjEPSGrowth.toDouble(), 8.0);

    EXPECT_EQ(CalcGrowthRates(*trs), QStringLiteral("Number\t% Sales\t% Earnings\r\n"
                                                    "Years\tGrowth\tGrowth\r\n"
                                                    "9\t10.0\t10.3\r\n"
                                                    "7\t10.0\t10.6\r\n"
                                                    "5\t10.0\t12.0\r\n"
                                                    "3\t10.0\t12.0\r\n"
                                                    "1\t10.0\t11.8\r\n"));
    EXPECT_TRUE(trs->AnnualData.GetOutlier(QStringLiteral("1998"), 1)); // the marks are kept
    EXPECT_EQ(GetPrefProcGrowth(*trs).count(QStringLiteral("\r\n")), 9); // the calculator's text
}

// Nothing judged yet: the growths stay unjudged and the estimates that depend on them
// keep their "not made" value instead of a figure computed from nothing.
TEST_F(FullStudy, UnjudgedGrowthLeavesItsResultsUnmade)
{
    const auto trs = load(1, rt::Variant::null());
    EXPECT_TRUE(trs->ProjEPSGrowth.isNull());
    EXPECT_TRUE(trs->ProjSalesGrowth.isNull());
    EXPECT_EQ(trs->HighEPSEstimate, 0.0f);
    EXPECT_EQ(trs->TotalEarning(), 0.0f);
    EXPECT_FALSE(trs->qtrTrendLog[1][PreTaxProfit]);
    EXPECT_NEAR(trs->HistEPSGrowth, 10.2588844, 1e-4); // history does not depend on judgement

    trs->ProjEPSGrowth = 12.0;
    trs->CalcDataOnTRS();
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 4.67f);
    trs->ProjEPSGrowth = rt::Variant::null();
    trs->CalcDataOnTRS();
    EXPECT_EQ(trs->HighEPSEstimate, 0.0f);
}

} // namespace
