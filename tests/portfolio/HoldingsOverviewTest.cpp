// The overview's holdings grid and report card from evaluation records.

#include "portfolio/HoldingsOverview.h"

#include "platform/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

using Column = HoldingsOverview::Column;

// A fixed day in place of the clock, so that the ages in the colour cases stay the same whenever
// the tests run.
const rt::Date Today = rt::DateSerial(2026, 6, 15);

// Builds a studied holding. The Id is the code of the ticker's first letter, so tickers in one
// list need different first letters to get different ids. The up/down ratio and both dates stay
// unset for the tests that need them to fill in.
std::shared_ptr<clsROVACompany> holding(const char* ticker, const rt::Variant& price, double shares, float risk,
                                        double totalReturn, double par, double relativeValue)
{
    auto record = std::make_shared<clsROVACompany>();
    record->Id = static_cast<std::int32_t>(ticker[0]);
    record->ticker = QString::fromLatin1(ticker);
    record->Name = record->ticker.toLower();
    record->Currentprice = price;
    record->NumShares = rt::Variant(shares);
    record->riskIndex = risk;
    record->TotalReturn = rt::Variant(totalReturn);
    record->PAR = rt::Variant(par);
    record->RelativeValue = rt::Variant(relativeValue);
    record->judgmentCompleted = true;
    return record;
}

// The numbers are limits in days. A price 7 days old is still accepted; the data limits seen in
// the colour cases, 136 and 181 days, lie 45 apart just as 45 and 90 do.
HoldingsOverview::AgeRules rules()
{
    return {Today, 7, 45, 90};
}

// The texts follow the order of the comparisons below: total return, projected return, up/down
// ratio, relative value, rational value, total value.
void expectCard(const HoldingsOverview::ReportCard& card, const std::array<const char*, 6>& texts)
{
    EXPECT_EQ(card.totalReturn, QString::fromLatin1(texts[0]));
    EXPECT_EQ(card.projectedReturn, QString::fromLatin1(texts[1]));
    EXPECT_EQ(card.upDownRatio, QString::fromLatin1(texts[2]));
    EXPECT_EQ(card.relativeValue, QString::fromLatin1(texts[3]));
    EXPECT_EQ(card.rationalValue, QString::fromLatin1(texts[4]));
    EXPECT_EQ(card.totalValue, QString::fromLatin1(texts[5]));
}

// A: 1,000 at relative value 80; B: 3,000 at relative value 0; C: no price.
RovaCompanies threeHoldings()
{
    return {holding("A", rt::Variant(10.0), 100, 0.25f, 12, 10, 80),
            holding("B", rt::Variant(20.0), 150, 0.5f, 8, 6, 0),
            holding("C", rt::Variant::null(), 50, 0.9f, 30, 30, 120)};
}

// Two different omissions are checked: C has no price and drops out of each figure, while B has a
// relative value of 0 and drops out of the rational value alone.
TEST(HoldingsReportCard, WeighsByValueAndLeavesOutWhatCannotBeComputed)
{
    grid::FlexGrid grid;
    const auto card = HoldingsOverview::fill(grid, threeHoldings(), false, rules());
    // Weights are 1,000 and 3,000. Return: (12*1000 + 8*3000)/4000 = 9.0; projected: (10*1000 +
    // 6*3000)/4000 = 7.0; relative value: 80*1000/4000 = 20.0. The weighted risk is 0.4375, and
    // (1-0.4375)/0.4375 rounds to 1.3. The rational value is A's alone: 1000/0.80 = 1,250.
    expectCard(card, {"9.0 %", "7.0 %", "1.3 To 1", "20.0", "$ 1,250.00", "$ 4,000.00"});
    // C still gets a row although it adds nothing to the card.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.TextMatrix(1, Column::Value), QStringLiteral("1,000.00"));
    EXPECT_EQ(grid.TextMatrix(1, Column::PlainValue), QStringLiteral("1000"));
    // A missing price leaves the value empty; a zero here would look like a worthless holding.
    EXPECT_EQ(grid.TextMatrix(3, Column::Value), QString());
    EXPECT_EQ(grid.TextMatrix(2, Column::Shares), QStringLiteral("150.0"));
    EXPECT_EQ(grid.TextMatrix(1, Column::RelativeValue), QStringLiteral("80.0"));
    EXPECT_EQ(grid.TextMatrix(0, Column::RelativeValue), QStringLiteral("Rel. Value"));
}

TEST(HoldingsReportCard, WithoutAnyPricedHoldingEveryFigureIsNotAvailable)
{
    grid::FlexGrid grid;
    RovaCompanies records{holding("C", rt::Variant::null(), 50, 0.9f, 30, 30, 120)};
    const auto card = HoldingsOverview::fill(grid, records, false, rules());
    expectCard(card, {"N/A", "N/A", "N/A", "N/A", "N/A", "N/A"});
    // Refilling the same grid with no records must also remove the row of the previous fill,
    // leaving just the heading.
    const auto empty = HoldingsOverview::fill(grid, {}, false, rules());
    expectCard(empty, {"N/A", "N/A", "N/A", "N/A", "N/A", "N/A"});
    EXPECT_EQ(grid.Rows(), 1);
}

TEST(HoldingsReportCard, TheRationalValueColumnShowsEachHoldingsRationalValue)
{
    grid::FlexGrid grid;
    // The rational value is price times shares divided by the relative value as a percentage:
    // 10*1000/0.80 gives 12,500, and 1*0.5/0.005 gives 100.
    RovaCompanies records{holding("A", rt::Variant(10.0), 1000, 0.25f, 12, 10, 80),
                          holding("D", rt::Variant(1.0), 0.5, 0.25f, 12, 10, 0.5)};
    // The third argument switches the contents and heading of one shared column; the column index
    // stays the same.
    HoldingsOverview::fill(grid, records, true, rules());
    EXPECT_EQ(grid.TextMatrix(0, Column::RelativeValue), QStringLiteral("Rat. Value"));
    EXPECT_EQ(grid.TextMatrix(1, Column::RelativeValue), QStringLiteral("12,500.0"));
    EXPECT_EQ(grid.TextMatrix(2, Column::RelativeValue), QStringLiteral("100.0"));
    EXPECT_EQ(grid.TextMatrix(2, Column::Value), QStringLiteral(".50"));
}

// Ages are in days before Today. The data age limit also depends on lastQuarter, so the two belong
// together in a case.
struct ColourCase {
    int priceAgeDays;
    int dataAgeDays;
    std::int16_t lastQuarter;
    bool completed;
    bool priceRed;
    bool dataRed;
    bool nameRed;
};

class HoldingColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HoldingColours, RedForOldPricesOldDataAndIncompleteStudies)
{
    const ColourCase& c = GetParam();
    auto record = holding("A", rt::Variant(10.0), 100, 0.25f, 12, 10, 80);
    // A negative count steps back from Today, so 8 gives a price date of 7 June 2026.
    record->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -c.priceAgeDays, Today);
    record->QtrEndDate = rt::DateAdd(QStringLiteral("d"), -c.dataAgeDays, Today);
    record->LastQuarterNum = c.lastQuarter;
    record->judgmentCompleted = c.completed;
    grid::FlexGrid grid;
    HoldingsOverview::fill(grid, {record}, false, rules());
    // Compares with a filled optional, so a cell without any colour counts as not red.
    const auto red = [&](int col) { return grid.CellForeColor(1, col) == std::optional<draw::Colour>(draw::Red); };
    EXPECT_EQ(red(Column::PriceDate), c.priceRed);
    EXPECT_EQ(red(Column::DataDate), c.dataRed);
    EXPECT_EQ(red(Column::Name), c.nameRed);
    EXPECT_FALSE(red(Column::Ticker));
}

// Pairs on either side of each limit: prices turn red between 7 and 8 days, data between 136 and
// 137 for quarter 1, and between 181 and 182 for quarter 3. Quarter 2 at 137 days is red, so the
// longer limit doesn't apply to it. The third case also shows that an incomplete study reddens the
// name whatever the price's age.
INSTANTIATE_TEST_SUITE_P(Boundaries, HoldingColours,
                         ::testing::Values(ColourCase{7, 136, 1, true, false, false, false},
                                           ColourCase{8, 137, 1, true, true, true, false},
                                           ColourCase{0, 137, 2, false, false, true, true},
                                           ColourCase{0, 181, 3, true, false, false, false},
                                           ColourCase{0, 182, 3, true, false, true, false},
                                           ColourCase{0, 136, 4, true, false, false, false}));

TEST(HoldingsGrid, UpDownRatioInOneDecimalKeepingTheRangeMarks)
{
    auto inRange = holding("A", rt::Variant(10.0), 100, 0.25f, 12, 10, 80);
    // 0.46 rounds to .5, while 150 is beyond the displayed range and is cut to 99.9 with a plus
    // sign that the one-decimal formatting must keep.
    inRange->iUpdownratio = rt::Variant(0.46);
    auto aboveHigh = holding("B", rt::Variant(10.0), 100, 0.25f, 12, 10, 80);
    aboveHigh->iUpdownratio = rt::Variant(150.0);
    grid::FlexGrid grid;
    HoldingsOverview::fill(grid, {inRange, aboveHigh}, false, rules());
    EXPECT_EQ(grid.TextMatrix(1, Column::UpDownRatio), QStringLiteral(".5"));
    EXPECT_EQ(grid.TextMatrix(2, Column::UpDownRatio), QStringLiteral("99.9+"));
}

TEST(HoldingsGrid, DatesInTheFixedFormAndMissingDatesEmpty)
{
    // LastPriceDate is left unset. Its cell must be empty and uncoloured, so a missing date isn't
    // treated as a very old one.
    auto record = holding("A", rt::Variant(10.0), 100, 0.25f, 12, 10, 80);
    record->QtrEndDate = rt::DateSerial(2025, 3, 31);
    grid::FlexGrid grid;
    HoldingsOverview::fill(grid, {record}, false, rules());
    EXPECT_EQ(grid.TextMatrix(1, Column::DataDate), QStringLiteral("03/31/2025"));
    EXPECT_EQ(grid.TextMatrix(1, Column::PriceDate), QString());
    EXPECT_FALSE(grid.CellForeColor(1, Column::PriceDate).has_value());
}

} // namespace
