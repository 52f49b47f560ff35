// The Rova-A worksheet's quarters: the span it covers and the figures of its walk.

#include "RovaSupport.h"

#include "workspace/clsRovaa.h"

#include "platform/draw/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

int positionOf(clsTRS& trs, int year, int quarter)
{
    for (int p = 1; p <= trs.quarters.Count(); ++p)
        if (trs.quarters.keyAt(p) == QString::number(year * 10 + quarter))
            return p;
    return -1;
}

TEST(RovaASpan, WholeYearsFromTheFirstWithDataWithinNine)
{
    struct Case {
        const char* name;
        int firstDataYear; // 0: no data
        int firstDataQuarter;
        rt::Date lastQuarter;
        int spanStartYear;
        int quarters;
    };
    const Case cases[] = {
        {"data from the second quarter of 2000", 2000, 2, day(2004, 12, 31), 2000, 20},
        {"data from 1993, more than nine years", 1993, 1, day(2004, 12, 31), 1996, 36},
        {"no data at all", 0, 0, day(2004, 12, 31), 2003, 8},
        {"last quarter of data the second", 2001, 1, day(2004, 6, 30), 2001, 16},
        // Data in the first three quarters of Y - 8 alone do not start the span there.
        {"data only early in 1996", 1996, 1, day(2004, 12, 31), 2003, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto trs = BareStudy();
        trs->setLastQuarterDate(c.lastQuarter);
        ReachBackTo(*trs, 1993);
        if (std::string(c.name) == "data only early in 1996") {
            QuarterOf(*trs, 1996, 2).SetData(0, rt::Variant(5.0));
        } else if (c.firstDataYear != 0) {
            for (int year = c.firstDataYear; year <= 2004; ++year)
                for (int q = year == c.firstDataYear ? c.firstDataQuarter : 1; q <= 4; ++q)
                    QuarterOf(*trs, year, q).SetData(0, rt::Variant(100.0));
        }
        const rt::Date before = trs->LastQuarterDate();
        const std::int16_t firstPos = trs->FirstQuarterPos;
        RovaHost host;
        clsRovaa sheet;
        sheet.register_(&host, trs.get());
        sheet.SetFirstandLastQtrs();
        EXPECT_EQ(sheet.FirstQuarterForDisplay, positionOf(*trs, c.spanStartYear, 1));
        EXPECT_EQ(sheet.LastQuarterForDisplay, positionOf(*trs, 2004, 4));
        EXPECT_EQ(sheet.LastQuarterForDisplay - sheet.FirstQuarterForDisplay + 1, c.quarters);
        EXPECT_EQ(trs->LastQuarterDate(), before);
        EXPECT_EQ(trs->FirstQuarterPos, firstPos);
        EXPECT_EQ(trs->TRSDataLoadSource(), clsTRS::StockLibrary);
    }
}

TEST(RovaASpan, TheQuartersAfterTheLastOfDataAreEmptyRows)
{
    auto trs = SteadyQuarters(2001);
    trs->setLastQuarterDate(day(2004, 6, 30));
    for (int q = 3; q <= 4; ++q)
        for (int k = 0; k < 4; ++k)
            QuarterOf(*trs, 2004, q).SetData(k, rt::Variant::null());
    RovaHost host;
    clsRovaa sheet;
    sheet.register_(&host, trs.get());
    draw::RecordingCanvas canvas(QSize(1056, 816));
    sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
    sheet.DrawRovaAFront();
    sheet.PutDataIntoRovaA();
    ASSERT_EQ(sheet.SeriesMissing.size(), 16U);
    for (std::size_t row : {14U, 15U})
        for (std::size_t column = 0; column < 8; ++column)
            EXPECT_TRUE(sheet.SeriesMissing[row][column]) << row << " " << column;
    EXPECT_FALSE(sheet.SeriesMissing[13][0]);
}

TEST(RovaASpan, TheLoadSourceComesBackAsItWasAndANewStudyStaysNew)
{
    struct Case {
        std::int16_t source;
        std::int16_t after;
    };
    for (const Case c : {Case{clsTRS::StockLibrary, clsTRS::StockLibrary},
                         Case{clsTRS::LoadedFromFile, clsTRS::LoadedFromFile},
                         Case{clsTRS::ParsingFile, clsTRS::ParsingFile}, Case{clsTRS::New, clsTRS::New}}) {
        SCOPED_TRACE(c.source);
        auto trs = BareStudy();
        trs->setTRSDataLoadSource(c.source);
        trs->Name = QStringLiteral("Typed Name");
        const rt::Date before = trs->LastQuarterDate();
        const QString name = trs->Name;
        RovaHost host;
        clsRovaa sheet;
        sheet.register_(&host, trs.get());
        sheet.SetFirstandLastQtrs();
        EXPECT_EQ(trs->TRSDataLoadSource(), c.after);
        EXPECT_EQ(trs->LastQuarterDate(), before);
        EXPECT_EQ(trs->Name, name) << "not started over";
        EXPECT_EQ(sheet.LastQuarterForDisplay - sheet.FirstQuarterForDisplay + 1, 8);
    }
}

// Steady quarters from 1995, so the span is 1996 to 2004 (row r is quarter r of it, the
// table fill's warm-up the quarters of 1995), with these changes:
//   row 8 (1998 Q1)  sales 125: +25 % then -20 % a year later; trailing +6.25 %;
//   row 14 (1999 Q3) no sales: no trailing sales in rows 14-17, no trailing change to row 21;
//   row 17 (2000 Q2) sales 0: no margin; a year later the base is not positive;
//   rows 20, 24      EPS -0.10 then 0.20: no change at row 24;
//   row 26 (2002 Q3) no pre-tax profit: EPS 1 x 10 shares / (1 - 0 %) = 10, estimated;
//   row 29 (2003 Q2) no pre-tax profit in a year taxed at 100 %: no profit at all.
std::unique_ptr<clsTRS> WalkFixture()
{
    auto trs = SteadyQuarters();
    QuarterOf(*trs, 1998, 1).SetData(0, rt::Variant(125.0));
    QuarterOf(*trs, 1999, 3).SetData(0, rt::Variant::null());
    QuarterOf(*trs, 2000, 2).SetData(0, rt::Variant(0.0));
    QuarterOf(*trs, 2001, 1).SetData(1, rt::Variant(-0.10));
    QuarterOf(*trs, 2002, 1).SetData(1, rt::Variant(0.20));
    QuarterOf(*trs, 2002, 3).SetData(2, rt::Variant::null());
    QuarterOf(*trs, 2003, 2).SetData(2, rt::Variant::null());
    SetYear(*trs, AnnualIndex::Shares, 8, 10); // 2002
    SetYear(*trs, AnnualIndex::TaxRate, 8, 0);
    SetYear(*trs, AnnualIndex::Shares, 9, 10); // 2003
    SetYear(*trs, AnnualIndex::TaxRate, 9, 100);
    return trs;
}

class RovaAWalk : public testing::Test {
protected:
    RovaAWalk() : trs(WalkFixture()) { sheet.register_(&host, trs.get()); }

    void fillTable()
    {
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        sheet.DrawRovaAFront();
        sheet.PutDataIntoRovaA();
    }
    bool missing(int row, int column) const
    {
        return sheet.SeriesMissing.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }
    float value(int row, int column) const
    {
        return sheet.SeriesValues.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }

    std::unique_ptr<clsTRS> trs;
    RovaHost host;
    clsRovaa sheet;
    draw::RecordingCanvas canvas{QSize(1056, 816)};
};

// The warm-up year gives the first row its quarterly changes and its trailing totals; the
// trailing changes need a complete total a year earlier, from the fourth row on.
TEST_F(RovaAWalk, TheTableFillHasItsChangesFromTheFirstRow)
{
    fillTable();
    ASSERT_EQ(sheet.SeriesValues.size(), 36U);
    EXPECT_TRUE(sheet.SeriesComputed);
    EXPECT_EQ(sheet.FirstSeriesRow, (std::array<std::int16_t, 4>{0, 3, 0, 0}));
    struct Cell {
        int row, column;
        bool missing;
        float value;
    };
    const Cell cells[] = {
        {0, 0, false, 0},        {0, 4, true, 0},        {3, 4, false, 0},
        {0, 3, false, 10},       {0, 7, false, 10},
        {8, 0, false, 25},       {12, 0, false, -20},    {8, 4, false, 6.25F},
        {14, 0, true, 0},        {14, 3, true, 0},       {18, 0, true, 0},
        {17, 0, false, -100},    {17, 3, true, 0},       {21, 0, true, 0},
        {20, 1, false, -110},    {24, 1, true, 0},       {26, 2, false, 0},
        {29, 2, true, 0},        {33, 2, true, 0},       {26, 3, false, 10},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(missing(c.row, c.column), c.missing);
        if (!c.missing) {
            EXPECT_NEAR(value(c.row, c.column), c.value, 1e-4);
        }
    }
    for (int row = 14; row <= 17; ++row) {
        EXPECT_TRUE(missing(row, 4)) << row;
        EXPECT_TRUE(missing(row, 7)) << row;
    }
    for (int row = 18; row <= 21; ++row) {
        EXPECT_TRUE(missing(row, 4)) << row;
        EXPECT_FALSE(missing(row, 7)) << row;
    }
    EXPECT_FALSE(missing(22, 4));
    // The profit of a quarter taxed at 100 % is absent: four rows without a trailing profit.
    for (int row = 29; row <= 32; ++row)
        EXPECT_TRUE(missing(row, 6)) << row;
    EXPECT_FALSE(missing(33, 7));
}

TEST_F(RovaAWalk, TheGraphsOwnWalkStartsWithoutTheWarmUp)
{
    sheet.SetFirstandLastQtrs();
    sheet.CalcDataInRovaA();
    ASSERT_EQ(sheet.SeriesValues.size(), 36U);
    for (int row = 0; row < 4; ++row)
        for (int column : {0, 1, 2})
            EXPECT_TRUE(missing(row, column)) << row << " " << column;
    for (int column : {0, 1, 2})
        EXPECT_FALSE(missing(4, column)) << column;
    for (int row = 0; row < 7; ++row)
        for (int column : {4, 5, 6})
            EXPECT_TRUE(missing(row, column)) << row << " " << column;
    EXPECT_FALSE(missing(7, 4));
    EXPECT_EQ(sheet.FirstSeriesRow, (std::array<std::int16_t, 4>{4, 7, 0, 3}));
}

// A trailing sum is complete once four present quarters are in it, and its change needs
// the one four quarters earlier complete too; a quarter without the field breaks both.
TEST(RovaAQuarterWalk, CompletenessFollowsThePresenceOfTheLastFourQuarters)
{
    RovaAQuarterWalk walk(1);
    const bool present[] = {true, true, true, true, true, false, true, true, true, true, true, true, true};
    const bool complete[] = {false, false, false, true, true, false, false, false, false, true, true, true, true};
    const bool prevComplete[] = {false, false, false, false, false, false, false, true, true, false, false, false,
                                 false};
    for (int r = 0; r < 13; ++r) {
        RovaAQuarterInputs in;
        in.value[0] = 1;
        in.present[0] = present[r];
        walk.visit(r, in);
        EXPECT_EQ(walk.step(0).complete, complete[r]) << r;
        EXPECT_EQ(walk.step(0).prevComplete, prevComplete[r]) << r;
    }
}

} // namespace
