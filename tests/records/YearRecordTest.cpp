/*
 * Checks one year's record: the figures it stores, those it derives from them, and its outlier
 * marks. Entering a figure through SetData1 also brings dependent figures up to date, such as
 * price-earnings ratios and pre-tax profit. Results are read in two ways, since getData can answer
 * Null or a text where GetValue gives a currency amount. The outlier tests work on a bit mask in
 * which some sections stand for a whole group.
 */
#include "records/clsYear.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace AnnualIndex;

rt::Variant cur(double v) { return rt::Variant(rt::Currency::fromDouble(v)); }
const rt::Variant Null = rt::Variant::null();

TEST(YearRecord, PriceEarningsRatiosFollowEpsAndPrices)
{
    struct Case {
        rt::Variant eps, high, low;
        rt::Variant highPE, lowPE;
        double storedHighPE;
    };
    // With EPS 2 the ratios are 30 / 2 = 15 and 18 / 2 = 9. A negative or zero ratio reads as NMF,
    // yet GetValue keeps the number, as in 30 / -1 = -30.
    const Case cases[] = {
        {2, 30, 18, 15.0, 9.0, 15},
        {-1, 30, 18, "NMF", "NMF", -30},
        {0, 30, 18, "NMF", "NMF", 0},
        {2, -4, 18, "NMF", 9.0, -2},
        {Null, 30, 18, Null, Null, 0},
        {2, Null, 18, Null, 9.0, 0},
    };
    for (const Case& c : cases) {
        clsYear year;
        year.SetData1(HighPrice, c.high);
        year.SetData1(LowPrice, c.low);
        // EPS goes in after the prices, so this entry has to update both ratios.
        year.SetData1(EPS, c.eps);
        EXPECT_EQ(year.getData(HighPE), c.highPE) << c.eps.toString().toStdString();
        EXPECT_EQ(year.getData(LowPE), c.lowPE) << c.eps.toString().toStdString();
        EXPECT_EQ(year.GetValue(HighPE), rt::Currency::fromDouble(c.storedHighPE));
    }
}

TEST(YearRecord, PreTaxProfitFollowsNetIncomeAndTaxRate)
{
    clsYear year;
    year.SetData1(NetIncome, 70);
    EXPECT_EQ(year.getData(PreTaxProfit), Null);
    year.SetData1(TaxRate, 30);
    // 70 is what remains after 30 percent tax: 70 / 0.7 = 100, of which 30 is tax.
    EXPECT_EQ(year.getData(PreTaxProfit), cur(100));
    EXPECT_EQ(year.GetValue(TaxDollars), rt::Currency::fromDouble(30));
    EXPECT_EQ(year.getData(TaxDollars), Null);
    // A rate of 100 would divide by zero; the profit becomes 0.
    year.SetData1(TaxRate, 100);
    EXPECT_EQ(year.getData(PreTaxProfit), cur(0));
    // An empty text clears the rate, and the profit derived from it goes too.
    year.SetData1(TaxRate, QString());
    EXPECT_EQ(year.getData(PreTaxProfit), Null);
    EXPECT_FALSE(year.notNull(TaxRate));
}

TEST(YearRecord, FiguresKeepFourDecimalsAndTheirLogarithms)
{
    clsYear year;
    year.SetData1(Sales, 1234.56789);
    // 1234.56789 is rounded to 1234.5679, held as the integer 12345679.
    EXPECT_EQ(year.GetValue(Sales), rt::Currency::fromRaw(12345679));
    year.SetData1(Sales, 100);
    EXPECT_DOUBLE_EQ(year.getlogValue(Sales), 2);
    year.SetData1(Sales, -5);
    // A negative figure has no logarithm and counts as 0.001, hence -3.
    EXPECT_DOUBLE_EQ(year.getlogValue(Sales), -3);
    year.SetData1(Sales, Null);
    EXPECT_EQ(year.getlogValue(Sales), 0);
    EXPECT_EQ(year.GetValue(Sales), rt::Currency());
}

TEST(YearRecord, LongTermDebtLivesInSlotTwelve)
{
    clsYear year;
    year.AnnYear = 2001;
    year.SetData1(LTDebt, 45.5);
    EXPECT_EQ(year.getData(LTDebt), cur(45.5));
    EXPECT_EQ(year.GetValue(LTDebt), rt::Currency::fromDouble(45.5));
    // The figure is read under LTDebt, but its presence is recorded under LTDebtSlot; asking
    // notNull with the wrong one answers false.
    EXPECT_TRUE(year.notNull(clsYear::LTDebtSlot));
    EXPECT_FALSE(year.notNull(LTDebt));
    EXPECT_EQ(year.getlogValue(LTDebt), 0);
    EXPECT_EQ(year.getData(FiscalYear), rt::Variant(std::int16_t{2001}));
    EXPECT_EQ(year.GetValue(FiscalYear), rt::Currency::fromUnits(2001));
}

TEST(YearRecord, AnEntryThatIsNoNumberIsReportedAndChangesNoFigure)
{
    // It has to exist before the bad entries, because their messages are read from it.
    FakeMessageService messages;
    clsYear year;
    year.SetData1(Sales, 5);
    year.SetData1(Sales, "abc");
    year.SetData1(EPS, "x1");
    // An ASSERT stops the test here if no message arrived, before last() is used.
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("An error has occurred in Annual SetData: 13 Type mismatch"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
    EXPECT_EQ(year.getData(Sales), cur(5));
    EXPECT_FALSE(year.notNull(EPS));
    EXPECT_EQ(year.getData(HighPE), Null);
}

TEST(YearRecord, OutlierSectionsAndTheirGroups)
{
    clsYear year;
    year.ToggleOutlier(3);
    // Section n is bit n - 1. Section 3 is 0x4, and toggling it also marks its group, sections 6
    // to 14 (0x3FE0).
    EXPECT_EQ(year.Outlier, 0x3FE4);
    EXPECT_TRUE(year.GetOutlier(7));
    EXPECT_FALSE(year.GetOutlier(1));
    // Taking one member out of the group clears section 3 as well, but leaves the other members
    // marked.
    year.ToggleOutlier(9);
    EXPECT_FALSE(year.GetOutlier(9));
    EXPECT_TRUE(year.GetOutlier(10));
    EXPECT_FALSE(year.GetOutlier(3));

    clsYear second;
    second.Outlier = 0x4; // section 3 alone, as a company file brings it
    // Section 3 alone speaks for its group even though the members' own bits are not set.
    EXPECT_TRUE(second.GetOutlier(7));
    EXPECT_TRUE(second.GetOutlier(14));
    EXPECT_FALSE(second.GetOutlier(4));
    second.ToggleOutlier(2);
    // Section 2 is 0x2 and brings sections 4 and 5, which are 0x8 and 0x10.
    EXPECT_EQ(second.Outlier, 0x4 | 0x2 | 0x18);
    second.ToggleOutlier(4);
    // Clearing section 4 also clears section 2; section 5 stays.
    EXPECT_EQ(second.Outlier, 0x4 | 0x10);
    EXPECT_TRUE(second.blnDirty);

    clsYear third;
    third.AnnYear = 2001;
    EXPECT_EQ(third.GetYearLabelWithOutlier(1), QStringLiteral("2001"));
    third.ToggleOutlier(1);
    EXPECT_EQ(third.GetYearLabelWithOutlier(1), QStringLiteral("(2001)"));
}

TEST(YearRecord, AYearOfNoCompanyHasDataOnlyOnceChanged)
{
    clsYear year;
    year.Register(0, 2001);
    EXPECT_FALSE(year.hasData());
    year.SetData1(Sales, 1);
    EXPECT_TRUE(year.hasData());
}

} // namespace
