/*
 * Checks the money side of a challenge: the brokerage on a trade, the steps of selling a holding
 * to buy a challenger, the values of both sides over the years, and the text that explains the
 * switch. Inputs and cells are set first, computeSwitch then fills the result cells, and only
 * after that are cells, yearValues and explanation read. Both sides share one
 * ChallengeComputation, and results of one step feed the next, so a missing figure on one side can
 * leave cells unfilled on the other. Later tests fill the inputs from a collector and the sides
 * from library rows.
 */
#include "ComparisonFixtures.h"

#include "comparison/ChallengeComputation.h"
#include "frame/clsCollector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CC = ChallengeComputation;

// Sets only the broker type and the fee; the other inputs keep their defaults until a test assigns
// them.
ChallengeInputs inputs(std::int16_t type, float fee = 0)
{
    ChallengeInputs in;
    in.brokerType = type;
    in.flatFee = fee;
    return in;
}

// --- brokerage ---------------------------------------------------------------------

struct BrokerageCase {
    const char* name;
    std::int16_t type;
    float shares;
    float price;
    double expected;
};

class Brokerage : public testing::TestWithParam<BrokerageCase> {};

TEST_P(Brokerage, FollowsTheSchedule)
{
    const BrokerageCase& c = GetParam();
    // The fee of 15 is passed for each type, so the full service and discount rows also show that
    // it has no effect there. The tolerance is half a cent.
    EXPECT_NEAR(BrokerageFor(inputs(c.type, 15), c.shares, c.price), c.expected, 0.005) << c.name;
}

// Amount of a schedule cell, worked out apart from the code.
constexpr double cellAmount(double percent, double value, double perShare, double shares, double fixed)
{
    // The percentage applies to the value of the trade and the per-share rate to its shares. For
    // 100 shares worth 10000: 1.236 * 10000 / 100 + 0.0315 * 100 + 31.46 = 158.21.
    return percent * value / 100 + perShare * shares + fixed;
}

// 1024 shares at a price of value / 1024 trade at exactly that value.
constexpr float at(double value) { return static_cast<float>(value / 1024); }

// The per-share part is held to ten percent of the value: 1000 at 0.78 is worth 780, so 78 is
// charged instead of 78.5, giving 21.0288 + 78 + 8.43 = 107.4588. Amounts under 100 are then
// raised to 100. The discount rows are 30 percent of full service, 176.06 becoming 52.818 and 100
// becoming 30. A value on a limit belongs to the lower band, hence the pairs such as 2500 and
// 2501; the share limits at 100 and 1000 work alike.
const BrokerageCase brokerageCases[] = {
    {"100 at 5: raised to the minimum", BrokerTypes::FullService, 100, 5, 100},
    {"100 at 5, discount", BrokerTypes::Discount, 100, 5, 30},
    {"1000 at 0.80: the per-share charge is smaller", BrokerTypes::FullService, 1000, 0.80f, 108.498},
    {"1000 at 0.78: ten percent of the value is smaller", BrokerTypes::FullService, 1000, 0.78f, 107.4588},
    {"900 at 0.80: about 98.49, raised", BrokerTypes::FullService, 900, 0.80f, 100},
    {"200 at 50", BrokerTypes::FullService, 200, 50, 176.06},
    {"200 at 50, discount", BrokerTypes::Discount, 200, 50, 52.818},
    {"50 at 500: the fixed 92, raised", BrokerTypes::FullService, 50, 500, 100},
    {"flat fee whatever the trade", BrokerTypes::FlatFee, 200, 50, 15},
    {"an unknown type is full service", 7, 200, 50, 176.06},
    {"0 shares, full service", BrokerTypes::FullService, 0, 30, 100},
    {"0 shares, discount", BrokerTypes::Discount, 0, 30, 30},
    {"0 shares, flat fee", BrokerTypes::FlatFee, 0, 30, 15},
    {"value 800: no charge before the minimum", BrokerTypes::FullService, 1024, at(800), 100},
    {"value 801", BrokerTypes::FullService, 1024, at(801), cellAmount(1.685, 801, 0.0615, 1024, 46.67)},
    {"value 2500", BrokerTypes::FullService, 1024, at(2500), cellAmount(1.685, 2500, 0.0615, 1024, 46.67)},
    {"value 2501", BrokerTypes::FullService, 1024, at(2501), cellAmount(1.236, 2501, 0.0615, 1024, 59.03)},
    {"value 5000", BrokerTypes::FullService, 1024, at(5000), cellAmount(1.236, 5000, 0.0615, 1024, 59.03)},
    {"value 5001", BrokerTypes::FullService, 1024, at(5001), cellAmount(1.236, 5001, 0.0615, 1024, 66.9)},
    {"value 20000", BrokerTypes::FullService, 1024, at(20000), cellAmount(1.236, 20000, 0.0615, 1024, 66.9)},
    {"value 20001", BrokerTypes::FullService, 1024, at(20001), cellAmount(0.843, 20001, 0.0615, 1024, 147.79)},
    {"value 30000", BrokerTypes::FullService, 1024, at(30000), cellAmount(0.843, 30000, 0.0615, 1024, 147.79)},
    {"value 30001", BrokerTypes::FullService, 1024, at(30001), cellAmount(0.562, 30001, 0.0615, 1024, 233.17)},
    {"value 300000", BrokerTypes::FullService, 1024, at(300000), cellAmount(0.562, 300000, 0.0615, 1024, 233.17)},
    {"value 300001", BrokerTypes::FullService, 1024, at(300001), cellAmount(0.225, 300001, 0.0615, 1024, 1243.2)},
    {"100 shares", BrokerTypes::FullService, 100, 100, cellAmount(1.236, 10000, 0.0315, 100, 31.46)},
    {"101 shares", BrokerTypes::FullService, 101, 100, cellAmount(1.236, 10100, 0.0945, 101, 33.56)},
    {"1000 shares", BrokerTypes::FullService, 1000, 10, cellAmount(1.236, 10000, 0.0945, 1000, 33.56)},
    {"1001 shares", BrokerTypes::FullService, 1001, 10, cellAmount(1.236, 10010, 0.0615, 1001, 66.9)},
};

INSTANTIATE_TEST_SUITE_P(Challenge, Brokerage, testing::ValuesIn(brokerageCases));

TEST(ChallengeAmount, IsTheSumOfItsComponentsInSinglePrecision)
{
    // The arguments are percent, value, rate per share, shares and fixed amount, here 21.568 +
    // 78.5 + 8.43 = 108.498. The type is checked too because the result is a Variant and must hold
    // a Single.
    const rt::Variant amount = GetAmountFromComponents(2.696f, 800, 0.0785f, 1000, 8.43f);
    EXPECT_EQ(amount.type(), rt::VarType::Single);
    EXPECT_FLOAT_EQ(amount.toSingle(), 2.696f * 800 / 100 + 0.0785f * 1000 + 8.43f);
}

// --- the switch --------------------------------------------------------------------

// The worked example: 100 shares bought at 20, now at 30, a challenger at 50, a flat
// fee of 15 and a tax rate of 20 %.
class ChallengeSwitch : public testing::Test {
protected:
    // Sets up inputs and both sides but computes nothing, so a test can still change them before
    // it calls computeSwitch.
    ChallengeSwitch()
    {
        ChallengeInputs in = inputs(BrokerTypes::FlatFee, 15);
        in.shares = 100;
        in.price = 20;
        in.taxRate = 20;
        challenge.setInputs(in);
        side(CC::Holding, "HOLD", 30, 10);
        side(CC::Challenger, "CHAL", 50, 15);
    }
    void side(int s, const char* ticker, float price, float totalReturn)
    {
        challenge.setCell(s, CC::Ticker, ticker);
        challenge.setCell(s, CC::CurrentPrice, price);
        challenge.setCell(s, CC::TotalReturn, totalReturn);
    }
    // Copies the inputs, edits the copy and sets it again, so whatever the edit does not touch
    // keeps the values of the worked example. The plain function pointer means that the lambdas
    // passed here cannot capture anything.
    void change(void (*edit)(ChallengeInputs&))
    {
        ChallengeInputs in = challenge.inputs();
        edit(in);
        challenge.setInputs(in);
    }
    float value(int s, int row) const { return challenge.cell(s, row).toSingle(); }

    ChallengeComputation challenge;
};

TEST_F(ChallengeSwitch, WorkedExample)
{
    // The sale brings 100 * 30 = 3000, less 15 is 2985, and the gain over the cost of 2000 is 985.
    // Tax at 20 percent takes 197, which leaves the holding's start at 2788. The purchase fee of
    // 15 brings the challenger to 2773, or 55.46 shares at 50. The tax is kept in the challenger's
    // column although it arises from the holding's sale.
    challenge.computeSwitch();
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::GrossProceeds), 3000);
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::BrokerageOnSale), 15);
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::NetOnSale), 2985);
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::CapitalGain), 985);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::TaxOnGain), 197);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::BrokerageOnPurchase), 15);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::ChallengerShares), 55.46f);
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::StartingValue), 2788);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::StartingValue), 2773);
    EXPECT_EQ(challenge.cell(CC::Holding, CC::GrossProceeds).type(), rt::VarType::Single);

    // The later years agree with selling at that point. The holding's year 1 is 3300 less the fee
    // of 15 and less 257, the tax on 3285 - 2000, which is 3028. The challenger's is 3188.95 - 15
    // = 3173.95 less 80.19, the tax on the gain over 2773, which is 3093.76. Its year 0 is the
    // starting value itself.
    const double holding[] = {2788, 3028, 3292, 3582.4, 3901.84, 4253.22};
    const double challenger[] = {2773, 3093.76, 3476.43, 3916.51, 4422.6, 5004.59};
    const auto h = challenge.yearValues(CC::Holding);
    const auto c = challenge.yearValues(CC::Challenger);
    for (std::size_t year = 0; year < 6; ++year) {
        // Each year is optional, so it must be known to hold a value before it is dereferenced
        // below.
        ASSERT_TRUE(h[year] && c[year]) << year;
        EXPECT_NEAR(*h[year], holding[year], 0.01) << "holding, year " << year;
        EXPECT_NEAR(*c[year], challenger[year], 0.01) << "challenger, year " << year;
    }
    EXPECT_EQ(challenge.explanation(),
              QStringLiteral("From the sale of your 100 shares of HOLD at 30.00 and after paying your discount broker "
                             "$15, you would gross $3,000 for a capital gain of $985 with which you could purchase 55 "
                             "shares of CHAL at 50.00 a share. \r\nAfter paying a tax of $197 on the gain and $15 to "
                             "your broker for the trade, you would start with $2,773"));
}

TEST_F(ChallengeSwitch, TheSameFullServiceInputsGiveTheSameFiguresEveryTime)
{
    // With full service the purchase fee depends on the number of shares bought, and that number
    // depends on the fee. A figure left over from the first run could therefore change the second,
    // which a flat fee would not reveal.
    change([](ChallengeInputs& in) {
        in.brokerType = BrokerTypes::FullService;
        in.shares = 1000;
    });
    challenge.setCell(CC::Challenger, CC::CurrentPrice, 10.0f);
    challenge.computeSwitch();
    std::vector<rt::Variant> first;
    // The challenger's cell goes in before the holding's for each row; the comparison below walks
    // the list with one index and has to keep that order.
    for (int row = CC::GrossProceeds; row <= CC::StartingValue; ++row) {
        first.push_back(challenge.cell(CC::Challenger, row));
        first.push_back(challenge.cell(CC::Holding, row));
    }
    const auto years = challenge.yearValues(CC::Challenger);
    challenge.computeSwitch();
    std::size_t i = 0;
    for (int row = CC::GrossProceeds; row <= CC::StartingValue; ++row) {
        EXPECT_EQ(challenge.cell(CC::Challenger, row), first[i++]) << row;
        EXPECT_EQ(challenge.cell(CC::Holding, row), first[i++]) << row;
    }
    EXPECT_EQ(challenge.yearValues(CC::Challenger), years);

    // The purchase is priced on what the net after tax buys before that brokerage.
    const float netAfterTax = value(CC::Holding, CC::NetOnSale) - value(CC::Challenger, CC::TaxOnGain);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::BrokerageOnPurchase), GetBrokerage(netAfterTax / 10.0f, 10.0f));
    // Zero shares would be charged the minimum of 100, so a fee above it shows that the number of
    // shares was known when the fee was worked out.
    EXPECT_GT(value(CC::Challenger, CC::BrokerageOnPurchase), 100) << "not the charge for 0 shares";
}

// One edit of the worked example, with the pieces the text must contain and those it must not. The
// second list catches a wording for the opposite case that appears beside the right one.
struct ExplanationCase {
    const char* name;
    void (*edit)(ChallengeInputs&);
    std::vector<const char*> contains;
    std::vector<const char*> lacks;
};

// Takes the worked example from ChallengeSwitch and adds only the parameter, since that base is
// already a test fixture.
class ChallengeExplanation : public ChallengeSwitch, public testing::WithParamInterface<ExplanationCase> {};

TEST_P(ChallengeExplanation, TellsTheSwitch)
{
    const ExplanationCase& c = GetParam();
    // The edit has to come before computeSwitch, because the text is checked against the figures
    // of that run.
    change(c.edit);
    challenge.computeSwitch();
    const QString text = challenge.explanation();
    for (const char* piece : c.contains)
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << c.name << ": " << piece << "\n" << text.toStdString();
    for (const char* piece : c.lacks)
        EXPECT_FALSE(text.contains(QString::fromUtf8(piece))) << c.name << ": " << piece << "\n" << text.toStdString();
}

// In the loss case the cost is 4000, so 2985 - 4000 = -1015 and no tax is due; 2985 - 15 = 2970
// then buys 59.4 shares, told as 59. The full service text has two blanks before "broker", where
// the other types have the word "discount", and the flat fee uses that word as well.
const ExplanationCase explanationCases[] = {
    {"a gain with tax", [](ChallengeInputs&) {}, {"capital gain of $985", "a tax of $197 on the gain"}, {"loss"}},
    {"a loss",
     [](ChallengeInputs& in) { in.price = 40; },
     {"capital loss of -$1,015", "After paying no tax on the loss", "purchase 59 shares", "start with $2,970"},
     {"gain", "a tax of"}},
    {"a tax rate of 0 with a gain",
     [](ChallengeInputs& in) { in.taxRate = 0; },
     {"capital gain of $985", "After paying no tax on the gain"},
     {"loss"}},
    {"full service",
     [](ChallengeInputs& in) { in.brokerType = BrokerTypes::FullService; },
     {"after paying your  broker $100,"},
     {"discount"}},
    {"discount",
     [](ChallengeInputs& in) { in.brokerType = BrokerTypes::Discount; },
     {"after paying your discount broker $30,", "and $30 to your broker"},
     {}},
    {"flat fee", [](ChallengeInputs&) {}, {"your discount broker $15,"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Challenge, ChallengeExplanation, testing::ValuesIn(explanationCases));

TEST_F(ChallengeSwitch, NoSharesToSellGiveNoExplanation)
{
    // With nothing to sell the proceeds are 0, but the flat fee is still entered; only the
    // explanation is suppressed.
    change([](ChallengeInputs& in) { in.shares = 0; });
    challenge.computeSwitch();
    EXPECT_EQ(challenge.explanation(), QString());
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::GrossProceeds), 0);
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::BrokerageOnSale), 15);
}

TEST_F(ChallengeSwitch, AStepWithAMissingOperandLeavesItsCell)
{
    // The price is Null and the three cells that depend on it are seeded with 7, 8 and 9, so a
    // step that wrote 0 or cleared its cell would show. The tax needs only the holding's figures
    // and is still computed.
    challenge.setCell(CC::Challenger, CC::CurrentPrice, rt::Variant::null());
    challenge.setCell(CC::Challenger, CC::ChallengerShares, 7.0f);
    challenge.setCell(CC::Challenger, CC::BrokerageOnPurchase, 8.0f);
    challenge.setCell(CC::Challenger, CC::StartingValue, 9.0f);
    challenge.computeSwitch();
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::ChallengerShares), 7);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::BrokerageOnPurchase), 8);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::StartingValue), 9);
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::TaxOnGain), 197) << "the next steps still run";
    EXPECT_FLOAT_EQ(value(CC::Holding, CC::StartingValue), 2788);
    for (const auto& year : challenge.yearValues(CC::Challenger))
        EXPECT_FALSE(year) << "no values without a current price";
    EXPECT_TRUE(challenge.yearValues(CC::Holding)[5]);
}

TEST_F(ChallengeSwitch, AChallengerPriceOfZeroBuysNoShares)
{
    // Zero is a present price, unlike Null, so the step does run: it enters 0 shares instead of
    // dividing by zero or leaving the cell alone.
    challenge.setCell(CC::Challenger, CC::CurrentPrice, 0.0f);
    challenge.computeSwitch();
    EXPECT_FLOAT_EQ(value(CC::Challenger, CC::ChallengerShares), 0);
}

TEST_F(ChallengeSwitch, AMissingHoldingPriceLeavesTheSaleCells)
{
    // The sale is the first step, so without its price the gap passes down the chain to the
    // challenger's shares. Nothing was computed before, which is why the cells are expected to be
    // empty and not to hold an old figure.
    challenge.setCell(CC::Holding, CC::CurrentPrice, rt::Variant::null());
    challenge.computeSwitch();
    EXPECT_TRUE(challenge.cell(CC::Holding, CC::GrossProceeds).isEmpty());
    EXPECT_TRUE(challenge.cell(CC::Challenger, CC::ChallengerShares).isEmpty());
    EXPECT_FALSE(challenge.yearValues(CC::Holding)[0]);
}

TEST(ChallengeInputsFromTheCollector, KeepTheFeeWhenTheKeyIsAbsent)
{
    ChallengeComputation challenge;
    clsCollector parms;
    parms.item(QStringLiteral("shares"), 100.0);
    parms.item(QStringLiteral("Price"), 20.5);
    parms.item(QStringLiteral("TaxRate"), 20.0);
    parms.item(QStringLiteral("BrokerType"), rt::Variant(std::int16_t{1}));
    parms.item(QStringLiteral("FlatFee"), 12.0);
    // Taken twice, the second time without FlatFee: the 12 from the first call must survive, not
    // fall back to a default. The broker type 1 arrives as a 16-bit integer and equals
    // BrokerTypes::Discount.
    challenge.takeInputs(parms);
    parms.Remove(QStringLiteral("FlatFee"));
    challenge.takeInputs(parms);
    EXPECT_FLOAT_EQ(challenge.inputs().shares, 100);
    EXPECT_FLOAT_EQ(challenge.inputs().price, 20.5f);
    EXPECT_FLOAT_EQ(challenge.inputs().taxRate, 20);
    EXPECT_FLOAT_EQ(challenge.inputs().flatFee, 12);
    EXPECT_EQ(challenge.inputs().brokerType, BrokerTypes::Discount);
}

// --- the sides from the library ----------------------------------------------------

TEST(ChallengeSides, ComeFromTheCompanyRows)
{
    CompanyFixture holding = StudiedCompany(QStringLiteral("Holding Co"), QStringLiteral("HOLD"));
    // The library stores R squared as a fraction and the cell shows percent, so 0.5 becomes 50.
    // The quality cell joins source and rating with a slash.
    SetColumn(holding, QStringLiteral("SalesRSquared"), 0.5f);
    SetColumn(holding, QStringLiteral("QualitySource"), "VL");
    SetColumn(holding, QStringLiteral("QualityRating"), "A+");
    // A Null return is loaded as 0, so the year values of such a company have a figure to work
    // with.
    SetColumn(holding, QStringLiteral("TotalReturn"), rt::Variant::null());
    ComparisonLibrary library({holding, StudiedCompany(QStringLiteral("Other Co"), QStringLiteral("OTH"))});

    ChallengeComputation challenge;
    ASSERT_TRUE(challenge.loadChallengeSide(library.database(), CC::Holding, library.id(0)));
    EXPECT_EQ(challenge.cell(CC::Holding, CC::Ticker).toString(), QStringLiteral("HOLD"));
    EXPECT_EQ(challenge.cell(CC::Holding, CC::Company).toString(), QStringLiteral("Holding Co"));
    EXPECT_FLOAT_EQ(challenge.cell(CC::Holding, CC::SalesRSquared).toSingle(), 50);
    EXPECT_NEAR(challenge.cell(CC::Holding, CC::EPSRSquared).toSingle(), 87.654, 1e-3);
    EXPECT_EQ(challenge.cell(CC::Holding, CC::Quality).toString(), QStringLiteral("VL/A+"));
    EXPECT_EQ(challenge.cell(CC::Holding, CC::ProfitMarginTrend).toString(), QStringLiteral("UP"));
    EXPECT_FLOAT_EQ(challenge.cell(CC::Holding, CC::CurrentPrice).toSingle(), 45);
    EXPECT_FLOAT_EQ(challenge.cell(CC::Holding, CC::TotalReturn).toSingle(), 0) << "0 when Null";

    // A challenger that is not found leaves nothing of the one before.
    ChallengeInputs in = inputs(BrokerTypes::FlatFee, 15);
    // Some shares are needed here, since with 0 the explanation would be empty anyway and the
    // checks below would prove nothing.
    in.shares = 10;
    challenge.setInputs(in);
    ASSERT_TRUE(challenge.loadChallengeSide(library.database(), CC::Challenger, library.id(1)));
    challenge.computeSwitch();
    EXPECT_FALSE(challenge.explanation().isEmpty());
    // The load reports failure and also empties the whole side. If the old cells stayed, the next
    // computeSwitch would describe a switch to the previous challenger.
    EXPECT_FALSE(challenge.loadChallengeSide(library.database(), CC::Challenger, 999999));
    for (int row = 0; row < CC::RowCount; ++row)
        EXPECT_TRUE(challenge.cell(CC::Challenger, row).isEmpty()) << row;
    challenge.computeSwitch();
    EXPECT_EQ(challenge.explanation(), QString());
    EXPECT_FALSE(challenge.yearValues(CC::Challenger)[0]);
}

TEST(ChallengeRows, CarryTheSheetLabels)
{
    EXPECT_EQ(CC::rowLabel(CC::Ticker), QStringLiteral("Ticker:"));
    EXPECT_EQ(CC::rowLabel(CC::Quality), QStringLiteral("Quality Source/Rating:"));
    EXPECT_EQ(CC::rowLabel(CC::StartingValue), QStringLiteral("After Tax Starting Value:"));
    EXPECT_EQ(CC::rowLabel(CC::TotalReturn), QStringLiteral("Total Return:"));
    // A row number without a label gives an empty string.
    EXPECT_EQ(CC::rowLabel(21), QString());
}

} // namespace
