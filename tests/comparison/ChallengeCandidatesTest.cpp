/*
 * Checks the list of companies that can challenge a holding, and the rules that read and accept
 * the challenge's parameters. The list tests build a small library, pass its database and the
 * holding's id to ReadChallengeCandidates, then hand the result and the same id to
 * FillChallengeGrid, which fills the grid and returns the holding's row. The outcome is read back
 * from the grid's cells. The parameter tests need no library and run tables of texts through one
 * function at a time.
 */
#include "ComparisonFixtures.h"

#include "comparison/ChallengeCandidates.h"
#include "comparison/ChallengeParameters.h"

#include "platform/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

// The return is a Variant so that a case can pass Null. The complete argument goes into
// SyncOutlierFlag, where false keeps a company off the list unless it is the holding. The
// remaining columns get fixed values so that a whole row can be compared as text.
CompanyFixture candidate(const QString& ticker, const rt::Variant& totalReturn, bool complete = true)
{
    CompanyFixture c = StudiedCompany(ticker + QStringLiteral(" Inc"), ticker);
    SetColumn(c, QStringLiteral("TotalReturn"), totalReturn);
    SetColumn(c, QStringLiteral("SyncOutlierFlag"), complete);
    SetColumn(c, QStringLiteral("Industry"), "Tools");
    SetColumn(c, QStringLiteral("QualityRating"), "A");
    SetColumn(c, QStringLiteral("SalesRSquared"), 0.955f);
    return c;
}

// Starts at FixedRows to leave out the heading row, and reads the ticker from column 1, so the
// result keeps the order of the grid's rows.
QStringList tickers(const grid::FlexGrid& grid)
{
    QStringList list;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        list << grid.TextMatrix(row, 1);
    return list;
}

// Ticker order: 0 NINE (9.0), 1 TWELVE (12.0), 2 NEG (-3), 3 OPEN (an incomplete
// study), 4 OWN (the holding: incomplete, negative), 5 HALF (0.5).
class ChallengeCandidateList : public testing::Test {
protected:
    // A company's position here is the number the tests pass to library.id(), so inserting or
    // moving one changes which holding they pick.
    ComparisonLibrary library{{candidate(QStringLiteral("NINE"), 9.0f), candidate(QStringLiteral("TWELVE"), 12.0f),
                               candidate(QStringLiteral("NEG"), -3.0f),
                               candidate(QStringLiteral("OPEN"), 30.0f, false),
                               candidate(QStringLiteral("OWN"), -1.5f, false), candidate(QStringLiteral("HALF"), 0.5f)}};
    grid::FlexGrid grid;
};

TEST_F(ChallengeCandidateList, HoldsPositiveCompleteStudiesAndTheOwnCompanyByTotalReturn)
{
    // OWN is incomplete and negative, yet it is listed because it is the holding; NEG and OPEN
    // fail one condition each and are dropped. The rest sort by falling return, 12, 9, 0.5, then
    // -1.5, which puts the holding in row 4 below heading row 0.
    const auto candidates = ReadChallengeCandidates(library.database(), library.id(4));
    const int own = FillChallengeGrid(grid, candidates, library.id(4));
    EXPECT_EQ(tickers(grid).join(QLatin1Char(' ')), QStringLiteral("TWELVE NINE HALF OWN"));
    EXPECT_EQ(own, 4);
    for (int col = 0; col < grid.Cols(); ++col) {
        EXPECT_EQ(grid.CellBackColor(own, col), std::optional<draw::Colour>(0xFFFF00)) << col;
        EXPECT_EQ(grid.CellBackColor(1, col), std::nullopt) << col;
    }
    EXPECT_EQ(grid.TextMatrix(own, 0), QString::number(library.id(4)));
    // Row 3 is HALF, whose 0.5 is written without a zero before the point.
    EXPECT_EQ(grid.TextMatrix(3, 5), QStringLiteral(".5%"));
    EXPECT_EQ(grid.TextMatrix(own, 5), QStringLiteral("-1.5%"));
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(ChallengeCandidateList, AnOwnCompanyAmongTheCandidatesIsListedOnce)
{
    // NINE qualifies by itself and is also the holding, so it must not be added a second time; it
    // keeps its sorted place, row 2 behind TWELVE.
    const auto candidates = ReadChallengeCandidates(library.database(), library.id(0));
    EXPECT_EQ(FillChallengeGrid(grid, candidates, library.id(0)), 2);
    EXPECT_EQ(tickers(grid).join(QLatin1Char(' ')), QStringLiteral("TWELVE NINE HALF"));
}

TEST_F(ChallengeCandidateList, ShowsTheHeadingsWidthsAndFormats)
{
    FillChallengeGrid(grid, ReadChallengeCandidates(library.database(), library.id(1)), library.id(1));
    ASSERT_EQ(grid.Cols(), 12);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_TRUE(grid.WordWrap());
    EXPECT_EQ(grid.RowHeight(0), 480);
    QStringList headings;
    QList<int> widths;
    for (int col = 0; col < 12; ++col) {
        headings << grid.TextMatrix(0, col);
        widths << grid.ColWidth(col);
    }
    EXPECT_EQ(headings.join(QLatin1Char('|')),
              QStringLiteral("|Ticker|Name|Industry|Quality|Tot Return|Sales Growth|EPS Growth|Profit Margin|Trend "
                             "PTP|Sales R^2|EPS R^2"));
    // Column 0 holds the company id at width 0, so a row can be traced to its company without
    // showing the number.
    EXPECT_EQ(widths, (QList<int>{0, 750, 2800, 2160, 800, 700, 700, 700, 700, 700, 700, 700}));
    EXPECT_EQ(grid.rowText(1), QString::number(library.id(1)) +
                                   QStringLiteral("\tTWELVE\tTWELVE Inc\tTools\tA\t12.0%\t12.0\t11.5\t14.3\tUP\t0.96\t0.88"));
}

TEST(ChallengeCandidateOrder, IsNumericWithAMissingReturnLast)
{
    // The returns 9, 100 and 12 would come out in a different order if compared as text, where 9
    // ranks above 12 and 100.
    ComparisonLibrary library({candidate(QStringLiteral("OWN"), rt::Variant::null()), candidate(QStringLiteral("A"), 9.0f),
                               candidate(QStringLiteral("B"), 100.0f), candidate(QStringLiteral("C"), 12.0f)});
    grid::FlexGrid grid;
    const int own = FillChallengeGrid(grid, ReadChallengeCandidates(library.database(), library.id(0)), library.id(0));
    EXPECT_EQ(tickers(grid).join(QLatin1Char(' ')), QStringLiteral("B C A OWN"));
    EXPECT_EQ(grid.TextMatrix(own, 5), QString()) << "no % without a figure";
}

TEST(ChallengeCandidateScroll, PutsTheOwnRowSeventeenBelowTheTop)
{
    struct Case {
        int ownRow;
        int topRow;
    };
    // The top row is the own row less 17, but at least 1: row 19 gives 2 and row 40 gives 23,
    // while row 17 would give 0 and is held at 1.
    for (const Case c : {Case{1, 1}, Case{17, 1}, Case{18, 1}, Case{19, 2}, Case{40, 23}})
        EXPECT_EQ(ChallengeTopRow(c.ownRow), c.topRow) << c.ownRow;

    std::vector<CompanyFixture> companies;
    // Returns fall from 100 to 71 without ties, so company i lands in row i + 1: index 24 is row
    // 25, and 25 - 17 makes row 8 the top.
    for (int i = 0; i < 30; ++i)
        companies.push_back(candidate(QStringLiteral("T%1").arg(i), static_cast<float>(100 - i)));
    ComparisonLibrary library(companies);
    grid::FlexGrid grid;
    EXPECT_EQ(FillChallengeGrid(grid, ReadChallengeCandidates(library.database(), library.id(24)), library.id(24)), 25);
    EXPECT_EQ(grid.TopRow(), 8);
}

// --- the parameters dialog's rules ---------------------------------------------------

TEST(ChallengeNumbers, AreReadOneWayForTheCheckAndTheValue)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Outer blanks, a dollar sign and thousands commas are accepted, but letters after the digits
    // reject the whole text. A negative number is still read as a number; refusing it is left to
    // the bounds check.
    const Case cases[] = {{"12.5", 12.5}, {" 7 ", 7}, {"$5", 5}, {"1,000", 1000}, {"1e3", 1000},
                          {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {"-3", -3}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadChallengeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ChallengeParameterChecks, EnableOkOnlyWithinTheBounds)
{
    struct Case {
        const char* name;
        ChallengeParameterTexts texts;
        bool feeUsed;
        bool ok;
    };
    auto texts = [](const char* sell, const char* price, const char* tax, const char* fee) {
        return ChallengeParameterTexts{QString::fromLatin1(sell), QString::fromLatin1(price), QString::fromLatin1(tax),
                                       QString::fromLatin1(fee)};
    };
    // Each row changes one text of the good set, so a refusal can be pinned on that field. Both
    // ends of the tax range, 0 and 100, are allowed. Junk is handled by field: it refuses a price,
    // counts as 0 for the shares to sell, and is ignored in a fee that is not used.
    const Case cases[] = {
        {"all good", texts("100", "20", "20", "15"), true, true},
        {"no price", texts("100", "", "20", "15"), true, false},
        {"price not a number", texts("100", "x", "20", "15"), true, false},
        {"price 0", texts("100", "0", "20", "15"), true, true},
        {"sell 0", texts("0", "20", "20", "15"), true, true},
        {"sell negative", texts("-1", "20", "20", "15"), true, false},
        {"sell past the holding", texts("200.5", "20", "20", "15"), true, true},
        {"sell junk counts 0", texts("many", "20", "20", "15"), true, true},
        {"tax 0", texts("100", "20", "0", "15"), true, true},
        {"tax 100", texts("100", "20", "100", "15"), true, true},
        {"tax past 100", texts("100", "20", "100.01", "15"), true, false},
        {"tax negative", texts("100", "20", "-1", "15"), true, false},
        {"fee 0", texts("100", "20", "20", "0"), true, true},
        {"fee negative", texts("100", "20", "20", "-0.01"), true, false},
        {"fee junk but unused", texts("100", "20", "20", "x"), false, true},
        {"fee negative but unused", texts("100", "20", "20", "-5"), false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeParametersAcceptable(c.texts, c.feeUsed), c.ok) << c.name;
}

TEST(ChallengeTitle, CutsTheNameAndNamesTheBroker)
{
    // The 27-character name is cut to its first 21 characters, with no blank left at the end.
    EXPECT_EQ(ChallengeTitleName(QStringLiteral("Abcdefghij Klmnopqrst Uvwxy")), QStringLiteral("Abcdefghij Klmnopqrst"));
    EXPECT_EQ(BrokerTypeName(0), QStringLiteral("Full Service"));
    EXPECT_EQ(BrokerTypeName(1), QStringLiteral("Discount"));
    EXPECT_EQ(BrokerTypeName(2), QStringLiteral("Flat Fee"));
}

} // namespace
