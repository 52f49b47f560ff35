/*
 * Checks how quarter and price records react to entries: when the dirty flag goes on or off, how a
 * tax rate is derived from two other figures, and how quarter and month numbers roll over into
 * neighbouring years. Each test builds its records in memory, feeds them through their setters and
 * reads back flag, value or key. The order of calls within a test matters, because a later
 * expectation builds on the entries before it.
 */
#include "records/clsPrices.h"
#include "records/clsQuarter.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace QuarterIndex;

const rt::Variant Null = rt::Variant::null();

TEST(QuarterRecord, NewQuarterIsCleanWhileItHasNoFigures)
{
    // On a new quarter the flag follows what is left in it: clearing its one figure turns the flag
    // off again.
    clsQuarter q;
    q.SetData(Sales, 5);
    EXPECT_TRUE(q.blnDirty);
    q.SetData(Sales, Null);
    EXPECT_FALSE(q.blnDirty);
    q.SetData(Sales, 5);
    q.SetData(EPS, 1);
    q.SetData(EPS, Null);
    EXPECT_TRUE(q.blnDirty); // sales still there

    // A four-quarter total of 7 marks the quarter dirty and a total of 0 does not.
    clsQuarter totals;
    totals.Set4QtrData(Sales, 0);
    EXPECT_FALSE(totals.blnDirty);
    totals.Set4QtrData(Sales, 7);
    EXPECT_TRUE(totals.blnDirty);
    EXPECT_FALSE(totals.hasData()); // totals do not count

    // With blnNew off, clearing a figure is itself a change, so the flag goes on although no
    // figure is left.
    clsQuarter existing;
    existing.blnNew = false;
    existing.SetData(Sales, Null);
    EXPECT_TRUE(existing.blnDirty);
}

TEST(QuarterRecord, TaxRateIsTaxDollarsOverPreTaxProfit)
{
    clsQuarter q;
    EXPECT_EQ(q.getData(TaxRate), Null);
    q.SetData(PreTaxProfit, 90);
    q.SetData(TaxDollars, 30);
    EXPECT_DOUBLE_EQ(q.getData(TaxRate).toDouble(), 1.0 / 3);
    // GetValue answers in currency with four decimals: 1/3 becomes 0.3333, held as the integer
    // 3333.
    EXPECT_EQ(q.GetValue(TaxRate), rt::Currency::fromRaw(3333));
    // A profit of zero gives a rate of 0 and no division error.
    q.SetData(PreTaxProfit, 0);
    EXPECT_EQ(q.getData(TaxRate), rt::Variant(0.0));
    EXPECT_EQ(q.GetValue(TaxRate), rt::Currency());
}

TEST(QuarterRecord, IncrementCarriesAcrossYears)
{
    struct Case {
        std::int16_t year, quarter;
        int by;
        std::int16_t toYear, toQuarter;
    };
    // Steps cross year ends in both directions: 2001 Q3 less 5 passes Q2, Q1, then 2000 Q4, Q3 and
    // ends at 2000 Q2.
    const Case cases[] = {
        {2001, 3, 1, 2001, 4}, {2001, 3, 2, 2002, 1},  {2001, 3, -3, 2000, 4}, {2001, 3, 8, 2003, 3},
        {2001, 3, -5, 2000, 2}, {2001, 1, -1, 2000, 4}, {2001, 2, 7, 2003, 1},  {2001, 4, -4, 2000, 4},
    };
    for (const Case& c : cases) {
        clsQuarter q;
        q.QtrYear = c.year;
        q.QuarterNum = c.quarter;
        q.Increment(c.by);
        EXPECT_EQ(q.QtrYear, c.toYear) << c.by;
        EXPECT_EQ(q.QuarterNum, c.toQuarter) << c.by;
    }
    clsQuarter q;
    q.QtrYear = 2001;
    q.QuarterNum = 3;
    EXPECT_EQ(q.key(), QStringLiteral("20013"));
}

TEST(PriceRecord, ZeroOnANewPriceLeavesItClean)
{
    clsPrice p;
    p.setPrice(rt::Currency());
    EXPECT_FALSE(p.blnDirty);
    EXPECT_FALSE(p.hasData());
    p.setPrice(rt::Currency::fromDouble(5));
    EXPECT_TRUE(p.hasData());
    p.setPrice(rt::Currency());
    EXPECT_FALSE(p.blnDirty);
    EXPECT_TRUE(p.save()); // nothing to write, no library needed
}

TEST(Prices, MonthsPastDecemberBelongToTheNextYear)
{
    clsPrices prices;
    clsPrice& january = prices.GetPriceObject(2001, 13);
    EXPECT_EQ(january.priceyear, 2002);
    EXPECT_EQ(january.pricemonth, 1);
    // The same address shows that month 13 is turned into January 2002 before the lookup, so no
    // second record is made.
    EXPECT_EQ(&prices.GetPriceObject(2002, 1), &january);
    EXPECT_EQ(prices.Count(), 1);
    EXPECT_EQ(prices.item(QStringLiteral("20021")), &january);
    EXPECT_EQ(clsPrice::key(2001, 12), QStringLiteral("200112"));
    // This adds another record while the reference to January is still in use below, so records
    // must keep their address as the collection grows.
    prices.SetPrice(2001, 7, 12.5);
    EXPECT_EQ(prices.GetPrice(2001, 7), rt::Currency::fromDouble(12.5));
    prices.SetPrice(2001, 7, Null);
    EXPECT_EQ(prices.GetPrice(2001, 7), rt::Currency());
    prices.setCompanyID(9);
    EXPECT_EQ(january.Id, 9);
}

TEST(Prices, FirstPriceDateIsNeverAfterNovember2009)
{
    clsPrices prices;
    EXPECT_EQ(prices.FirstPriceDate(), rt::DateSerial(2009, 11, 30));
    prices.SetPrice(2011, 3, 10);
    prices.GetPriceObject(1999, 1); // looked at, no price
    EXPECT_EQ(prices.FirstPriceDate(), rt::DateSerial(2009, 11, 30));
    prices.SetPrice(2004, 2, 10);
    prices.SetPrice(2001, 7, 10);
    // Entry order does not matter, and the answer is the last day of the earliest priced month.
    EXPECT_EQ(prices.FirstPriceDate(), rt::DateSerial(2001, 7, 31));
}

} // namespace
