// The criteria values, the row bests and the winners, and the choices read from the
// settings file.

#include "comparison/PVXScores.h"
#include "comparison/PVXSettings.h"
#include "comparison/clsPVXCompany.h"

#include "TempHome.h"

#include "frame/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// A company with no figure at all but its forecast's EPS: whatever a case sets is all
// that can win.
clsPVXCompany blank()
{
    clsPVXCompany c;
    c.HighEPSEstimate = 4.5f;
    // The loop sets each listed figure to null, the form of a missing value. A figure left out of
    // the list would keep its default and could win a row that a case expects to stay empty.
    for (rt::Variant* figure :
         {&c.HistSalesGrowth, &c.ProjSalesGrowth, &c.HistEPSGrowth, &c.ProjEPSGrowth, &c.AverageProfitMargin,
          &c.AverageReturnEquity, &c.Perc_inside_owner, &c.ProjExtremeHighPrice, &c.SelectedLowPrice,
          &c.EstEPS_5YrTotal, &c.Min5YrPrice, &c.Max5YrPrice, &c.Currentprice, &c.Max5YrPE, &c.Avg5YrHighPE,
          &c.Avg5YrPE, &c.Avg5yrLowPE, &c.Min5YrPE, &c.CurrentPE, &c.UpDownRatio, &c.CurrentDivYield,
          &c.CombinedEstYield, &c.TotalReturn, &c.CommonIssued, &c.Full_Dil_Shares, &c.Perc_div_payout,
          &c.DebtCapital, &c.Sales, &c.PAR, &c.RelativeValue, &c.ProjRelativeValue, &c.PEProjGrowth, &c.R2,
          &c.ProjPE})
        *figure = rt::Variant::null();
    return c;
}

using Edit = std::function<void(clsPVXCompany&)>;
using Cells = std::set<std::pair<int, int>>; // (column, row)

// Fills a score table column by column without drawing a page. The options and clearValues come
// before the first storeCell, because storeCell updates the best value of its row as each figure
// arrives.
PVXScores scoresOf(const std::vector<clsPVXCompany>& companies, const PVXOptions& options)
{
    PVXScores scores;
    scores.options = options;
    scores.clearValues();
    for (int column = 0; column < static_cast<int>(companies.size()); ++column) {
        for (int row = 0; row < PVXRowCount; ++row)
            scores.storeCell(row, column, CriterionValue(row, companies[static_cast<std::size_t>(column)], options));
    }
    return scores;
}

// As a set the winners compare equal in any order, so the cases need not follow the order in which
// rows are searched.
Cells circled(const PVXWinners& winners)
{
    return Cells(winners.cells.begin(), winners.cells.end());
}

// Row filter that keeps each row in play.
bool everyRow(int /*row*/)
{
    return true;
}

struct WinnerCase {
    const char* name;
    PVXOptions options;
    std::vector<Edit> companies; // one edit per company
    Cells expected;
};

// Captures the member pointer and the value by copy, since the edit runs long after this call has
// returned.
Edit figure(rt::Variant clsPVXCompany::*field, rt::Variant value)
{
    return [field, value](clsPVXCompany& c) { c.*field = value; };
}

// Runs a and then b, so b can overwrite what a has set. The zone cases use it to take one price
// away from a complete set.
Edit both(Edit a, Edit b)
{
    return [a, b](clsPVXCompany& c) {
        a(c);
        b(c);
    };
}

// Sets the three prices that decide between Buy, Hold and Sell.
Edit zone(float low, float high, float price)
{
    return [=](clsPVXCompany& c) {
        c.SelectedLowPrice = low;
        c.ProjExtremeHighPrice = high;
        c.Currentprice = price;
    };
}

// Each case lists one edit per company, in column order, and the (column, row) cells that must be
// circled. Rows are not line numbers: row 14 is line (21), row 16 line (23), row 19 line (27) and
// row 20 line (28).
TEST(PVXWinners, CircledCellsFollowEachRowsRule)
{
    using C = clsPVXCompany;
    const rt::Variant null = rt::Variant::null();
    // The words are compared with their case: UP and EVEN both win the row, while up does not.
    auto trend = [](const char* pretax) { return [pretax](C& c) { c.TrendPretax = QString::fromLatin1(pretax); }; };
    // At the same price the larger total wins, 30 over 20. Totals that are 0, negative or null do
    // not compete.
    auto eps = [](float price, rt::Variant total) {
        return [price, total](C& c) {
            c.Currentprice = price;
            c.EstEPS_5YrTotal = total;
        };
    };
    // No issued shares means NMF and cannot win. No fully diluted shares means None, which beats
    // the real dilution of 10 to 11 shares.
    auto shares = [](rt::Variant common, rt::Variant full) {
        return [common, full](C& c) {
            c.CommonIssued = common;
            c.Full_Dil_Shares = full;
        };
    };
    // Relative value goes to 95 over 85, with 105 out. Projected relative value excludes 79 and
    // 101, and there the lower of 80 and 100 wins. In the buy zone case, 30 to 90 puts the buy
    // limit at 50, so the prices 35 and 31 win together, while 60 is Hold and 85 is Sell; the
    // reversed prices 40 and 30 give Sell at 35.
    const std::vector<WinnerCase> cases = {
        {"tie on projected EPS growth",
         {},
         {figure(&C::ProjEPSGrowth, 15.0f), figure(&C::ProjEPSGrowth, 15.0f), figure(&C::ProjEPSGrowth, 12.0f)},
         {{0, 3}, {1, 3}}},
        {"lower P/E tie", {}, {figure(&C::CurrentPE, 14.0f), figure(&C::CurrentPE, 14.0f)}, {{0, 12}, {1, 12}}},
        {"all negative sales growth",
         {},
         {figure(&C::HistSalesGrowth, -2.0f), figure(&C::HistSalesGrowth, -5.0f)},
         {}},
        {"zero yield everywhere",
         {},
         {figure(&C::CurrentDivYield, 0.0f), figure(&C::CurrentDivYield, 0.0f), figure(&C::CurrentDivYield, 0.0f)},
         {}},
        {"a missing value never wins", {}, {figure(&C::UpDownRatio, null), figure(&C::UpDownRatio, 0.5f)}, {{1, 14}}},
        {"relative value 85, 95, 105",
         {0, 3, 0},
         {figure(&C::RelativeValue, 85.0f), figure(&C::RelativeValue, 95.0f), figure(&C::RelativeValue, 105.0f)},
         {{1, 19}}},
        {"projected relative value 79, 101",
         {0, 0, 5},
         {figure(&C::ProjRelativeValue, 79.0f), figure(&C::ProjRelativeValue, 101.0f)},
         {}},
        {"projected relative value 80 and 100 compete",
         {0, 0, 5},
         {figure(&C::ProjRelativeValue, 100.0f), figure(&C::ProjRelativeValue, 80.0f)},
         {{1, 20}}},
        {"line 28 total sales higher",
         {0, 0, 4},
         {figure(&C::Sales, 250.0f), figure(&C::Sales, 900.0f)},
         {{1, 20}}},
        {"line 27 option 0 is not scored", {0, 0, 0}, {figure(&C::DebtCapital, 10.0), figure(&C::DebtCapital, 20.0)}, {}},
        {"five-year EPS total of 0 does not compete",
         {},
         {eps(45, 0.0), eps(45, 20.0), eps(45, 30.0), eps(45, null)},
         {{2, 6}}},
        // A ratio of 0 or below (no earnings, a loss) takes no box on a lower-wins row.
        {"current P/E of 0, negative and positive",
         {},
         {figure(&C::CurrentPE, 0.0f), figure(&C::CurrentPE, -8.5f), figure(&C::CurrentPE, 21.0f),
          figure(&C::CurrentPE, 18.0f)},
         {{3, 12}}},
        {"only a P/E of 0 or below: nobody wins",
         {},
         {figure(&C::CurrentPE, 0.0f), figure(&C::CurrentPE, -8.5f)},
         {}},
        {"negative five-year EPS total",
         {},
         {eps(45, -10.0), eps(45, 20.0), eps(45, 30.0)},
         {{2, 6}}},
        {"PEG of 0, negative and positive on lines 27 and 28",
         {0, 6, 6},
         {figure(&C::PEProjGrowth, 0.0f), figure(&C::PEProjGrowth, -1.2f), figure(&C::PEProjGrowth, 1.5f)},
         {{2, 19}, {2, 20}}},
        {"a debt ratio of 0 still wins line 27", {0, 1, 0}, {figure(&C::DebtCapital, 0.0), figure(&C::DebtCapital, 20.0)}, {{0, 19}}},
        {"NMF on line 23",
         {1, 0, 0},
         {figure(&C::TotalReturn, null), figure(&C::TotalReturn, 12.0f), figure(&C::TotalReturn, 15.0f)},
         {{2, 16}}},
        {"dilution NMF and None",
         {},
         {shares(0.0f, 11.0f), shares(10.0f, 0.0f), shares(10.0f, 11.0f)},
         {{1, 17}}},
        {"trend words with case",
         {},
         {trend("UP"), trend("EVEN"), trend("DOWN"), trend("up"), trend("")},
         {{0, 4}, {1, 4}}},
        {"buy zone",
         {},
         {zone(30, 90, 35), zone(30, 90, 60), zone(30, 90, 85), zone(40, 30, 35), zone(30, 90, 31)},
         {{0, 13}, {4, 13}}},
    };
    for (const WinnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<clsPVXCompany> companies;
        for (const Edit& edit : c.companies) {
            companies.push_back(blank());
            edit(companies.back());
        }
        // A new table is built for each case, because findWinners also changes the stored bests.
        PVXScores scores = scoresOf(companies, c.options);
        EXPECT_EQ(circled(scores.findWinners(static_cast<int>(companies.size()), everyRow, false, QString())),
                  c.expected);
    }
}

TEST(PVXWinners, ZoneWords)
{
    struct Case {
        const char* name;
        Edit edit;
        const char* word;
    };
    const rt::Variant null = rt::Variant::null();
    // With 30 and 90 a zone is 20 wide, so Buy ends at 50 and Sell begins above 70: 49.9 is Buy,
    // 50 is already Hold and 70.1 is Sell. The price 10 would be Buy if no value were missing, so
    // Hold there comes from the null.
    const std::vector<Case> cases = {
        {"below low + zone", zone(30, 90, 49.9f), "Buy"},
        {"at low + zone", zone(30, 90, 50), "Hold"},
        {"above high - zone", zone(30, 90, 70.1f), "Sell"},
        {"both tests hold", zone(40, 30, 35), "Sell"},
        {"low missing", both(zone(30, 90, 10), figure(&clsPVXCompany::SelectedLowPrice, null)), "Hold"},
        {"price missing", both(zone(30, 90, 10), figure(&clsPVXCompany::Currentprice, null)), "Hold"},
    };
    for (const Case& c : cases) {
        clsPVXCompany company = blank();
        c.edit(company);
        EXPECT_EQ(ZoneWordOf(company), QString::fromLatin1(c.word)) << c.name;
    }
}

TEST(PVXWinners, ZoningFactorOtherThanThreeOrFourIsThree)
{
    // ZoningFactor is shared by the whole program, so its value is put back at the end.
    const std::int16_t kept = ZoningFactor;
    clsPVXCompany company = blank();
    zone(30, 90, 0)(company);
    // The range from 30 to 90 is 60, which gives 20 when divided by 3 and 15 when divided by 4.
    // The factors 0, -2 and 7 count as 3, so 0 does not reach the division.
    for (const auto& [stored, expected] : std::vector<std::pair<std::int16_t, float>>{{3, 20}, {4, 15}, {0, 20}, {-2, 20}, {7, 20}}) {
        ZoningFactor = stored;
        ASSERT_TRUE(PriceZonesOf(company));
        EXPECT_FLOAT_EQ(PriceZonesOf(company)->zone, expected) << stored;
    }
    ZoningFactor = kept;
}

// Company 0 wins rows 0 and 1, company 1 wins row 14, company 2 wins nothing.
std::vector<clsPVXCompany> threeCompanies()
{
    // Rows 0 and 14 also hold a losing value, 10 against 20 and 2 against 4, so a win there is a
    // real comparison.
    std::vector<clsPVXCompany> companies(3, blank());
    companies[0].HistSalesGrowth = 20.0f;
    companies[0].ProjSalesGrowth = 15.0f;
    companies[1].HistSalesGrowth = 10.0f;
    companies[1].UpDownRatio = 4.0f;
    companies[2].UpDownRatio = 2.0f;
    return companies;
}

// Runs the same three companies through different weights and row filters. Headings lists each
// column that shares the highest score, and it stays empty when that score is 0.
TEST(PVXWinners, ScoresAndHeadings)
{
    struct Case {
        const char* name;
        bool useWeights;
        QString weights;
        std::function<bool(int)> rowCircled;
        Cells cells;
        std::array<int, PVXMaxCompanies> scores;
        std::vector<int> headings;
    };
    // One digit for each of the 21 rows.
    const QString allThree = QString(21, QLatin1Char('3'));
    QString rowFourteenOff = allThree;
    rowFourteenOff[14] = QLatin1Char('0');
    QString heavySales = allThree;
    heavySales[0] = QLatin1Char('1');
    heavySales[1] = QLatin1Char('1');
    heavySales[14] = QLatin1Char('5');
    // With the heavy weights company 0 gets 1 + 1 = 2 and company 1 gets 5, so the heading moves
    // to column 1. A weight of 0 removes the row's circle, but a missing or unreadable digit keeps
    // the circle and adds no points: 31 gives company 0 3 + 1 = 4 and A1 gives it 0 + 1 = 1, with
    // row 14 circled for nothing in both.
    const std::vector<Case> cases = {
        {"plain points", false, QString(), everyRow, {{0, 0}, {0, 1}, {1, 14}}, {2, 1, 0, 0, 0}, {0}},
        {"weights switched off ignore the digits", false, rowFourteenOff, everyRow, {{0, 0}, {0, 1}, {1, 14}},
         {2, 1, 0, 0, 0}, {0}},
        {"weighted", true, heavySales, everyRow, {{0, 0}, {0, 1}, {1, 14}}, {2, 5, 0, 0, 0}, {1}},
        {"row 14 weighted 0", true, rowFourteenOff, everyRow, {{0, 0}, {0, 1}}, {6, 0, 0, 0, 0}, {0}},
        {"weights shorter than the rows", true, QStringLiteral("31"), everyRow, {{0, 0}, {0, 1}, {1, 14}},
         {4, 0, 0, 0, 0}, {0}},
        {"a weight that is no digit", true, QStringLiteral("A1"), everyRow, {{0, 0}, {0, 1}, {1, 14}},
         {1, 0, 0, 0, 0}, {0}},
        {"tied at the top", false, QString(), [](int row) { return row != 1; }, {{0, 0}, {1, 14}},
         {1, 1, 0, 0, 0}, {0, 1}},
        {"every row off", false, QString(), [](int) { return false; }, {}, {0, 0, 0, 0, 0}, {}},
        {"weights that score nothing", true, QString(), everyRow, {{0, 0}, {0, 1}, {1, 14}}, {0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVXScores scores = scoresOf(threeCompanies(), {});
        // Three columns compete, but scores has a place for each possible column; the others stay
        // 0.
        const PVXWinners winners = scores.findWinners(3, c.rowCircled, c.useWeights, c.weights);
        EXPECT_EQ(circled(winners), c.cells);
        EXPECT_EQ(winners.scores, c.scores);
        EXPECT_EQ(winners.headings, c.headings);
    }
}

TEST(PVXWinners, BestsAreClearedAndTheZoneBestIsBuy)
{
    PVXScores scores = scoresOf(threeCompanies(), {});
    EXPECT_EQ(scores.bestValues[0], rt::Variant(20.0f));
    // These companies have no prices, so their zone word is Hold, and storeCell has kept it as the
    // best.
    EXPECT_EQ(scores.bestValues[13], rt::Variant("Hold"));
    scores.findWinners(3, everyRow, false, QString());
    // Only Buy may win this row, so findWinners puts it in as the best although no company has it.
    EXPECT_EQ(scores.bestValues[13], rt::Variant("Buy"));
    // Clearing leaves two different kinds of nothing: the bests become empty, the cells null.
    scores.clearValues();
    for (const rt::Variant& best : scores.bestValues)
        EXPECT_TRUE(best.isEmpty());
    for (const auto& column : scores.cellValues) {
        for (const rt::Variant& cell : column)
            EXPECT_TRUE(cell.isNull());
    }
}

// An option past the end of a line's list, or a line without options such as 26, has an empty
// title.
TEST(PVXWinners, OptionTitlesAndValues)
{
    EXPECT_EQ(getCriteriaTitle(23, 0), QStringLiteral("Combined Estimated Yield"));
    EXPECT_EQ(getCriteriaTitle(23, 2), QStringLiteral("Projected Average Return"));
    EXPECT_EQ(getCriteriaTitle(23, 3), QString());
    EXPECT_EQ(getCriteriaTitle(27, 0), QStringLiteral("None"));
    EXPECT_EQ(getCriteriaTitle(28, 2), QStringLiteral("Earnings Stability (R2)"));
    EXPECT_EQ(getCriteriaTitle(27, 6), QStringLiteral("P/E:Projected Growth Rate"));
    EXPECT_EQ(getCriteriaTitle(27, 7), QString());
    EXPECT_EQ(getCriteriaTitle(26, 1), QString());

    clsPVXCompany company = blank();
    // Each field gets the number of the option that selects it, so the loop below proves the
    // mapping: 1 is the debt ratio, 2 R2, 3 relative value, 4 sales, 5 projected relative value
    // and 6 the P/E to growth ratio.
    company.DebtCapital = 1.0;
    company.R2 = 2.0;
    company.RelativeValue = 3.0f;
    company.Sales = 4.0f;
    company.ProjRelativeValue = 5.0f;
    company.PEProjGrowth = 6.0f;
    for (int option = 1; option <= 6; ++option)
        EXPECT_EQ(GetOptionalData(company, option).toDouble(), option);
    // Option 0 selects nothing, and a number past 6 is treated the same way.
    EXPECT_TRUE(GetOptionalData(company, 0).isEmpty());
    EXPECT_TRUE(GetOptionalData(company, 7).isEmpty());
}

// Points the program's settings path at a file in this test's own home folder. The destructor
// clears the path before the home member is destroyed, so the path does not outlast the folder.
class PVXSettingsFile : public ::testing::Test {
protected:
    PVXSettingsFile() { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }
    ~PVXSettingsFile() override { SettingsFilePath.clear(); }
    void put(const char* key, const char* value)
    {
        PutIniSetting(QStringLiteral("PVX"), QString::fromLatin1(key), QString::fromLatin1(value));
    }
    TempHome home;
};

TEST_F(PVXSettingsFile, MissingKeysReadAsTheirDefaults)
{
    EXPECT_EQ(ReadLine23Option(), 0);
    EXPECT_EQ(ReadLine27Option(), 0);
    EXPECT_EQ(ReadLine28Option(), 0);
    EXPECT_FALSE(ReadUseWeights());
    EXPECT_EQ(ReadWeights(), QString());
    // Without a stored entry each row counts as circled.
    for (const bool circled : ReadRowCircleStatuses())
        EXPECT_TRUE(circled);
}

// Line (23) accepts 0 to 2, lines (27) and (28) accept 0 to 6, so a stored 3 reads as 0 on the
// first and as 3 on the others. A fraction is not cut to a whole number: 1.5 reads as 0, as do a
// word and a number too large for an int.
TEST_F(PVXSettingsFile, OptionsOutsideTheirRangeReadAsZero)
{
    struct Case {
        const char* value;
        int line23;
        int line27;
    };
    for (const Case& c : std::vector<Case>{{"2", 2, 2}, {"3", 0, 3}, {"6", 0, 6}, {"7", 0, 0}, {"-1", 0, 0},
                                           {"x", 0, 0}, {"1.5", 0, 0}, {"99999999999", 0, 0}}) {
        put("Line23", c.value);
        put("Line27", c.value);
        put("Line28", c.value);
        EXPECT_EQ(ReadLine23Option(), c.line23) << c.value;
        EXPECT_EQ(ReadLine27Option(), c.line27) << c.value;
        EXPECT_EQ(ReadLine28Option(), c.line27) << c.value;
    }
}

// The case of the word does not matter, but other ways to say yes, such as 1, read as false.
TEST_F(PVXSettingsFile, UseWeightsIsTrueOnlyForTrue)
{
    for (const auto& [value, expected] : std::vector<std::pair<const char*, bool>>{
             {"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"yes", false}, {"1", false}}) {
        put("UseWeights", value);
        EXPECT_EQ(ReadUseWeights(), expected) << value;
    }
}

TEST_F(PVXSettingsFile, XsAndWeights)
{
    // Only a capital X turns a row off, here rows 1 and 5. The small x at row 3 does not, and rows
    // past the end of the text stay circled.
    put("Xs", "0X0x0X");
    const std::array<bool, PVXRowCount> statuses = ReadRowCircleStatuses();
    for (int row = 0; row < PVXRowCount; ++row)
        EXPECT_EQ(statuses[static_cast<std::size_t>(row)], row != 1 && row != 5) << row;

    put("Weights", "0125A9");
    const QString weights = ReadWeights();
    // The 0 of the first row is a real weight and differs from no weight at all, which is the
    // answer for the letter A, for the 9 and for row 6 past the end of the text.
    const std::vector<std::optional<int>> digits = {0, 1, 2, 5, std::nullopt, std::nullopt, std::nullopt};
    for (int row = 0; row < static_cast<int>(digits.size()); ++row)
        EXPECT_EQ(WeightDigit(weights, row), digits[static_cast<std::size_t>(row)]) << row;
}

} // namespace
