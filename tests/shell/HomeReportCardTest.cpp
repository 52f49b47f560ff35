// The home page's portfolio report card: figures, red rows and the stored sort.

#include "shell/HomeReportCard.h"

#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"

#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

using Row = PortfolioService::PortfolioReportRow;

// Risk and return go in as sums weighted by value, not as ratios: a value of 4000 at a return of 9
// is passed as 36000.
Row reportRow(std::int32_t id, const char* name, const rt::Variant& value, const rt::Variant& risk,
              const rt::Variant& totalReturn)
{
    return {id, QString::fromLatin1(name), value, risk, totalReturn};
}

// GoogleTest builds a new fixture for each test, so the card starts unloaded and a sort stored by
// one test cannot reach the next through the settings file.
class HomeReportCard : public ::testing::Test {
protected:
    void SetUp() override { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }
    void TearDown() override { SettingsFilePath.clear(); }

    // Growth: 4,000 at a weighted risk of .4375 and return 9; Income: 1,000,000 at a
    // risk of .5 and return 4; Cash: value and risk 0.
    std::vector<Row> rows() const
    {
        // The rows come in the reverse of the order expected after a first load, so a load that
        // skipped its sort would fail.
        return {reportRow(7, "Income", rt::Variant(1000000.0), rt::Variant(500000.0), rt::Variant(4000000.0)),
                reportRow(3, "Growth", rt::Variant(4000.0), rt::Variant(1750.0), rt::Variant(36000.0)),
                reportRow(9, "Cash", rt::Variant(0.0), rt::Variant(0.0), rt::Variant(0.0))};
    }
    QString names() const
    {
        QStringList list;
        // Row 0 holds the headings, so the portfolios start at 1.
        for (int r = 1; r < card.Rows(); ++r)
            list << card.TextMatrix(r, home::CardName);
        return list.join(QLatin1Char(','));
    }

    TempHome home;
    grid::FlexGrid card;
};

TEST_F(HomeReportCard, FiguresInTheirFormatsAndEmptyCellsForZeroRiskOrValue)
{
    EXPECT_FALSE(home::LoadReportCard(card, rows(), {}));
    ASSERT_EQ(names(), QStringLiteral("Cash,Growth,Income"));
    const auto cells = [&](int row) {
        QStringList texts;
        for (int c = 0; c < home::CardColumns; ++c)
            texts << card.TextMatrix(row, c);
        return texts.join(QLatin1Char('|'));
    };
    // Cash has no value to divide by, so its risk and return cells stay empty.
    EXPECT_EQ(cells(1), QStringLiteral("9|Cash|||.00|0"));
    // The return is 36000 / 4000 = 9.0, and the expected 1.3 agrees with (1 - .4375) / .4375 =
    // 1.286. The last two cells hold one value, first formatted and then as a plain number.
    EXPECT_EQ(cells(2), QStringLiteral("3|Growth|1.3|9.0|4,000.00|4000"));
    EXPECT_EQ(cells(3), QStringLiteral("7|Income|1.0|4.0|1,000,000.00|1000000"));
    // Loading leaves no portfolio row current.
    EXPECT_EQ(card.Row(), 0);
}

TEST_F(HomeReportCard, PortfoliosNeedingManagementAreRedAcrossTheRow)
{
    // The result turns true when a portfolio needs management. Id 3 is Growth, which the sort has
    // put in row 2.
    EXPECT_TRUE(home::LoadReportCard(card, rows(), {{3, QStringLiteral("Growth")}}));
    for (int c = 0; c < home::CardColumns; ++c) {
        EXPECT_EQ(card.CellForeColor(2, c), std::optional<draw::Colour>(draw::Red)) << c;
        EXPECT_FALSE(card.CellForeColor(1, c).has_value()) << c;
        EXPECT_FALSE(card.CellForeColor(3, c).has_value()) << c;
    }
}

TEST_F(HomeReportCard, HeadingClicksStoreTheColumnAndOrder)
{
    home::LoadReportCard(card, rows(), {});
    struct Click {
        int column;
        bool shift;
        const char* names;
        const char* sortColumn;
        const char* sortOrder;
    };
    // With shift a click sorts descending and stores order 2, without it ascending and 1. The
    // value heading stores column 5, the one with the plain number.
    const Click clicks[] = {{home::CardValue, true, "Income,Growth,Cash", "5", "2"},
                            {home::CardValue, false, "Cash,Growth,Income", "5", "1"},
                            {home::CardName, true, "Income,Growth,Cash", "1", "2"},
                            {home::CardReturn, false, "Cash,Income,Growth", "3", "1"}};
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.names);
        home::ReportCardHeadingClicked(card, click.column, click.shift);
        EXPECT_EQ(names(), QString::fromLatin1(click.names));
        EXPECT_EQ(GetIniSetting(QStringLiteral("ReportCard"), QStringLiteral("SortColumn")),
                  QString::fromLatin1(click.sortColumn));
        EXPECT_EQ(GetIniSetting(QStringLiteral("ReportCard"), QStringLiteral("SortOrder")),
                  QString::fromLatin1(click.sortOrder));
    }
    // A reload keeps the stored sort.
    home::LoadReportCard(card, rows(), {});
    // Cash has no return and comes first, then 4.0, then 9.0.
    EXPECT_EQ(names(), QStringLiteral("Cash,Income,Growth"));
}

} // namespace
