// The cells of the two quarterly editors: which quarter each row shows, what each cell
// reads, what a typed value changes and which texts are refused.

#include "RovaSupport.h"

#include "workspace/HoldwickEditorCells.h"
#include "workspace/RovaAEditorCells.h"

#include "records/QuarterTotals.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quarter_editor::PositionOf;

// Null is tested first so that an absent value cannot pass for 0.00. Text such as "NMF" stays as
// it is, and a date shows as its day number, 31 March 2003 as "37711.00".
QString shown(const rt::Variant& v)
{
    if (v.isNull())
        return QStringLiteral("(empty)");
    return v.type() == rt::VarType::String ? rt::CStr(v) : QString::number(rt::CDbl(v), 'f', 2);
}

// Row r sits at list position RowOffset() + r, counting from 1, so SetRowOffset has to run before
// this is used.
template <typename Cells>
int rowOf(clsTRS& trs, const Cells& cells, int year, int quarter)
{
    return PositionOf(trs, QuarterOf(trs, year, quarter)) - cells.RowOffset();
}

QString keyOfRow(clsTRS& trs, int offset, int row)
{
    return trs.quarters.keyAt(offset + row);
}

TEST(QuarterEditorRows, FirstAndLastRowFollowTheLastQuarter)
{
    struct Case {
        const char* name;
        rt::Date lastQuarter;
        const char* holdwickFirst;
        const char* holdwickLast;
        const char* rovaFirst;
        int rovaLastEditRow;
    };
    // The last editable Rova-A row is the last quarter's own: counted from 1996 Q1, 2004 Q2 is row
    // 8 * 4 + 2 = 34 and 2004 Q3 is row 35.
    const Case cases[] = {
        {"last quarter the second", day(2004, 6, 30), "19991", "20044", "19961", 34},
        // Past the half year the Holdwick table reaches into the next fiscal year.
        {"last quarter the third", day(2004, 9, 30), "20001", "20054", "19961", 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto trs = SteadyQuarters();
        trs->setLastQuarterDate(c.lastQuarter);
        // Read before the tables are set up, so the end of the loop can show that finding the rows
        // moves neither this position nor the last quarter.
        const std::int16_t firstPos = trs->FirstQuarterPos;

        HoldwickEditorCells holdwick(*trs);
        holdwick.SetRowOffset();
        EXPECT_EQ(keyOfRow(*trs, holdwick.RowOffset(), 1), c.holdwickFirst);
        EXPECT_EQ(keyOfRow(*trs, holdwick.RowOffset(), HoldwickEditorCells::Rows), c.holdwickLast);

        RovaAEditorCells rova(*trs);
        rova.SetRowOffset();
        EXPECT_EQ(keyOfRow(*trs, rova.RowOffset(), 1), c.rovaFirst);
        EXPECT_EQ(keyOfRow(*trs, rova.RowOffset(), RovaAEditorCells::Rows), "20044");
        EXPECT_EQ(rova.LastEditRow(), c.rovaLastEditRow);
        // FirstQuarterPos and the last quarter span eight quarters, so with 2004 Q2 last the first
        // is 2002 Q3.
        EXPECT_EQ(keyOfRow(*trs, rova.RowOffset(), rova.LastEditRow()), trs->quarters.keyAt(firstPos + 7));

        EXPECT_EQ(trs->LastQuarterDate(), c.lastQuarter);
        EXPECT_EQ(trs->FirstQuarterPos, firstPos);
    }
}

TEST(QuarterEditorRows, NewStudyKeepsItsQuarters)
{
    auto trs = SteadyQuarters();
    trs->setTRSDataLoadSource(clsTRS::LoadedFromFile);
    // Stored before SetRowOffset, so it would be gone if setting up the rows rebuilt the list.
    // 2004 Q4 is row 36.
    QuarterOf(*trs, 2004, 4).SetData(QuarterIndex::Sales, rt::Variant(123.0));
    RovaAEditorCells rova(*trs);
    rova.SetRowOffset();
    EXPECT_EQ(shown(rova.getData(7, 36)), "123.00");
}

TEST(QuarterEditorRows, ANewStudyStaysTheSameNewStudy)
{
    auto trs = SteadyQuarters();
    trs->setTRSDataLoadSource(clsTRS::New);
    trs->Name = QStringLiteral("Typed Company");
    const rt::Date last = trs->LastQuarterDate();
    RovaAEditorCells rova(*trs);
    rova.SetRowOffset();
    HoldwickEditorCells holdwick(*trs);
    holdwick.SetRowOffset();
    EXPECT_EQ(trs->TRSDataLoadSource(), clsTRS::New);
    EXPECT_EQ(trs->Name, QStringLiteral("Typed Company")) << "not started over";
    EXPECT_EQ(trs->LastQuarterDate(), last);
}

TEST(HoldwickEditorCells, CellValues)
{
    auto trs = SteadyQuarters();
    HoldwickEditorCells cells(*trs);
    cells.SetRowOffset(); // rows 2000 Q1 to 2005 Q4
    struct Quarter {
        int quarter;
        double trailing; // NAN: absent
        double aprilPrice; // the month after the first quarter of 2003's end
    };
    // NAN is stored as null, because a trailing EPS of 0 is a figure with its own result. The
    // price goes to the first month after the quarter: for quarter 1 that is 3 * 1 + 1 = 4, April.
    auto setUp = [&](int quarter, double trailing, double price) {
        clsQuarter& q = QuarterOf(*trs, 2003, quarter);
        q.Set4QtrData(QuarterIndex::EPS, std::isnan(trailing) ? rt::Variant::null() : rt::Variant(trailing));
        trs->prices.SetPrice(2003, 3 * quarter + 1, rt::Variant(price));
    };
    setUp(1, 2.0, 30.0);
    setUp(2, 0.0, 30.0);
    setUp(3, -1.0, 30.0);
    setUp(4, NAN, 30.0);
    // A valid trailing EPS here makes the price of 0 the cause of the empty P/E.
    QuarterOf(*trs, 2002, 4).Set4QtrData(QuarterIndex::EPS, rt::Variant(2.0));
    trs->prices.SetPrice(2003, 1, rt::Variant(0.0));

    struct Case {
        const char* name;
        int quarter; // of 2003, 0: the fourth of 2002
        int key;
        const char* value;
    };
    // Keys 4 to 12 are three groups of last day, price and P/E, one for each month after the
    // quarter. The P/E is 30 / 2 = 15. A trailing EPS of 0 or below gives "NMF", while a missing
    // one or a price of 0 leaves the cell empty.
    const Case cases[] = {
        {"end date", 1, 1, "37711.00"}, // 31 March 2003
        {"EPS", 1, 2, "1.00"},
        {"trailing EPS", 1, 3, "2.00"},
        {"first month after, last day", 1, 4, "37741.00"}, // 30 April 2003
        {"price", 1, 5, "30.00"},
        {"P/E", 1, 6, "15.00"},
        {"P/E on a trailing EPS of 0", 2, 6, "NMF"},
        {"P/E on a negative trailing EPS", 3, 6, "NMF"},
        {"P/E without trailing EPS", 4, 12, "(empty)"},
        {"trailing EPS absent", 4, 3, "(empty)"},
        // December 2002 plus one month is January 2003, priced 0.
        {"month carried into the next year", 0, 4, "37652.00"},
        {"price of 0", 0, 5, "(empty)"},
        {"P/E with a price of 0", 0, 6, "(empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = c.quarter == 0 ? rowOf(*trs, cells, 2002, 4) : rowOf(*trs, cells, 2003, c.quarter);
        EXPECT_EQ(shown(cells.getData(c.key, row)), c.value);
    }
}

TEST(HoldwickEditorCells, RefusedTexts)
{
    auto trs = SteadyQuarters();
    HoldwickEditorCells cells(*trs);
    const QString negative = QStringLiteral("Price cannot be negative!");
    struct Case {
        int key;
        const char* text;
        QString refusal;
    };
    // An empty refusal means that the text is accepted. Keys 5, 8 and 11 are prices, while key 2
    // is an EPS and may be negative. "-1,200" must be read as negative in spite of its comma.
    const Case cases[] = {
        {5, "-3", negative},     {8, "-0.5", negative}, {11, "-1,200", negative}, {5, "3", QString()},
        {5, "", QString()},      {2, "-3", QString()},  {2, "1,234.5", QString()}, {5, "3 1/2", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cells.refusal(c.key, QString::fromLatin1(c.text)), c.refusal);
    }
}

TEST(HoldwickEditorCells, EpsAfterTheLastQuarterMovesIt)
{
    auto trs = SteadyQuarters();
    // Set before SetRowOffset because the rows follow from it: the table then starts at 1999 Q1,
    // so 2004 Q3 is row 5 * 4 + 3 = 23.
    trs->setLastQuarterDate(day(2004, 6, 30));
    HoldwickEditorCells cells(*trs);
    cells.SetRowOffset();
    const int row = rowOf(*trs, cells, 2004, 3);
    ASSERT_EQ(row, 23);

    const EditorChange change = cells.SetData(2, row, rt::Variant(0.7));

    EXPECT_EQ(change.message, "You have just changed the last quarter of data to 3rd of 2004");
    EXPECT_EQ(trs->LastQuarterDate(), day(2004, 9, 30));
    EXPECT_EQ(trs->LastQuarterNumber(), 3);
    EXPECT_EQ(shown(cells.getData(2, row)), "0.70");
    // Three quarters of 1.00 and the new 0.70. The next row's total also takes in the typed
    // quarter.
    EXPECT_EQ(shown(cells.getData(3, row)), "3.70");
    EXPECT_EQ(shown(cells.getData(3, row + 1)), "3.70");
    // The trailing EPS is key 3, and the P/E cells 6, 9 and 12 divide by it. The typed quarter
    // enters four totals, but the list ends at row 24, the table's last.
    const std::vector<EditorCell> redraw = {{3, 23}, {6, 23}, {9, 23}, {12, 23}, {3, 24}, {6, 24}, {9, 24}, {12, 24}};
    EXPECT_EQ(change.redraw, redraw);

    // An EPS of a quarter already within the data moves nothing.
    const EditorChange earlier = cells.SetData(2, row - 4, rt::Variant(2.0));
    EXPECT_TRUE(earlier.message.isEmpty());
    EXPECT_EQ(trs->LastQuarterDate(), day(2004, 9, 30));
}

TEST(HoldwickEditorCells, PricesStoreTheirMonth)
{
    auto trs = SteadyQuarters();
    HoldwickEditorCells cells(*trs);
    cells.SetRowOffset();
    const int row = rowOf(*trs, cells, 2003, 4);
    const EditorChange change = cells.SetData(11, row, rt::Variant(25.0)); // March 2004
    EXPECT_EQ(trs->prices.GetPrice(2004, 3).toDouble(), 25.0);
    EXPECT_EQ(change.redraw, std::vector<EditorCell>({{12, row}}));
    // Clearing the cell stores a price of 0, which reads back as empty.
    cells.SetData(11, row, rt::Variant::null());
    EXPECT_EQ(trs->prices.GetPrice(2004, 3).toDouble(), 0.0);
    EXPECT_EQ(shown(cells.getData(11, row)), "(empty)");
}

TEST(RovaAEditorCells, CellValues)
{
    auto trs = SteadyQuarters();
    RovaAEditorCells cells(*trs);
    cells.SetRowOffset(); // rows 1996 Q1 to 2004 Q4
    auto set = [&](int year, int quarter, int index, const rt::Variant& v) {
        QuarterOf(*trs, year, quarter).SetData(index, v);
    };
    set(2001, 1, QuarterIndex::Sales, rt::Variant(110.0));
    set(2001, 1, QuarterIndex::PreTaxProfit, rt::Variant(22.0));
    set(2001, 1, QuarterIndex::EPS, rt::Variant(1.5));
    set(2001, 2, QuarterIndex::Sales, rt::Variant(0.0));
    set(2002, 2, QuarterIndex::Sales, rt::Variant(50.0));
    set(2001, 3, QuarterIndex::Sales, rt::Variant(-5.0));
    set(2001, 3, QuarterIndex::EPS, rt::Variant(0.0));
    set(2001, 3, QuarterIndex::PreTaxProfit, rt::Variant(-1.0));
    set(2001, 4, QuarterIndex::Sales, rt::Variant::null());
    struct Case {
        const char* name;
        int year;
        int quarter;
        int key;
        const char* value;
    };
    // Changes are percentages against the same quarter a year earlier: EPS 1.5 against 1 is 50,
    // pre-tax profit 22 against 10 is 120. The margin is 22 / 110 = 20. An earlier figure of 0 or
    // below gives "NMF", but a missing figure on either side leaves the cell empty, as do sales of
    // 0 for the margin.
    const Case cases[] = {
        {"EPS", 2001, 1, 2, "1.50"},
        {"EPS change", 2001, 1, 3, "50.00"},
        {"pre-tax profit", 2001, 1, 4, "22.00"},
        {"margin", 2001, 1, 5, "20.00"},
        {"pre-tax profit change", 2001, 1, 6, "120.00"},
        {"sales", 2001, 1, 7, "110.00"},
        {"sales change", 2001, 1, 8, "10.00"},
        {"tax dollars", 2001, 1, 9, "4.00"},
        {"margin with sales of 0", 2001, 2, 5, "(empty)"},
        {"change on year-earlier sales of 0", 2002, 2, 8, "NMF"},
        {"change on negative year-earlier sales", 2002, 3, 8, "NMF"},
        {"change on a year-earlier EPS of 0", 2002, 3, 3, "NMF"},
        {"change on a negative year-earlier pre-tax profit", 2002, 3, 6, "NMF"},
        {"margin without sales", 2001, 4, 5, "(empty)"},
        {"change without sales", 2001, 4, 8, "(empty)"},
        {"change without year-earlier sales", 2002, 4, 8, "(empty)"},
        // Row 1's year-earlier quarter is still in the list.
        {"change in row 1", 1996, 1, 8, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(cells.getData(c.key, rowOf(*trs, cells, c.year, c.quarter))), c.value);
    }
}

TEST(RovaAEditorCells, TypedFiguresKeepTotalsAndRedrawTheirChanges)
{
    struct Case {
        const char* name;
        int key;
        int row;
        rt::Variant value;
        std::vector<EditorCell> redraw;
    };
    // A typed figure is also the base for the change four rows down, so row 5 brings in row 9. For
    // row 33 that would be row 37, past the table's 36 rows, and it is left out.
    const Case cases[] = {
        {"EPS in row 5", 2, 5, rt::Variant(2.0), {{3, 5}, {3, 9}}},
        {"EPS in row 33", 2, 33, rt::Variant(2.0), {{3, 33}}},
        {"sales emptied in row 5", 7, 5, rt::Variant::null(), {{5, 5}, {6, 5}, {8, 5}, {5, 9}, {6, 9}, {8, 9}}},
        {"tax dollars", 9, 5, rt::Variant(3.0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto trs = SteadyQuarters();
        RovaAEditorCells cells(*trs);
        cells.SetRowOffset();
        const int field = c.key == 2 ? QuarterIndex::EPS : c.key == 7 ? QuarterIndex::Sales : QuarterIndex::TaxDollars;
        const std::vector<clsQuarter*> all = trs->quarters.all();
        // The totals are worked out first and checked to be present, so an "(empty)" after the
        // change shows that SetData cleared a total that was there.
        Calc4QtrTotals(QuarterSpan(all), 1, trs->quarters.Count(), field);
        auto trailing = [&](int row) { return shown(trs->quarters.item(cells.RowOffset() + row).Get4QtrData(field)); };
        for (int row = c.row; row <= c.row + 4 && row <= 36; ++row)
            ASSERT_NE(trailing(row), "(empty)");

        const EditorChange change = cells.SetData(c.key, c.row, c.value);

        EXPECT_EQ(change.redraw, c.redraw);
        EXPECT_TRUE(change.message.isEmpty());
        const clsQuarter& q = trs->quarters.item(cells.RowOffset() + c.row);
        EXPECT_EQ(shown(q.getData(field)), shown(c.value));
        if (c.value.isNull()) {
            // The emptied quarter belongs to the totals of its own row and the three after it, and
            // a total that lacks a quarter is itself absent.
            for (int row = c.row; row < c.row + 4; ++row)
                EXPECT_EQ(trailing(row), "(empty)");
            EXPECT_EQ(shown(cells.getData(8, c.row)), "(empty)");
            EXPECT_EQ(shown(cells.getData(8, c.row + 4)), "(empty)");
            EXPECT_EQ(shown(cells.getData(5, c.row)), "(empty)");
        } else {
            // A steady quarter holds 4 in tax dollars and 1 in EPS. Three of them plus the typed
            // value make 3 * 1 + 2 = 5.00 for EPS and 3 * 4 + 3 = 15.00 for tax dollars.
            const double steady = c.key == 9 ? 4 : 1;
            const QString raised = QString::number(3 * steady + rt::CDbl(c.value), 'f', 2);
            EXPECT_EQ(trailing(c.row), raised);
            // This is the last total that holds the typed quarter; one row further it has dropped
            // out. From row 33 it is row 36, so this check still runs and the next is skipped.
            if (c.row + 3 <= 36) {
                EXPECT_EQ(trailing(c.row + 3), raised);
            }
            if (c.row + 4 <= 36) {
                EXPECT_EQ(trailing(c.row + 4), QString::number(4 * steady, 'f', 2));
            }
        }
    }
}

TEST(QuarterEditorFont, FittingStepsAndCap)
{
    struct Case {
        const char* name;
        std::function<double(float)> measure;
        double area;
        float size;
    };
    // The search goes down from 30 and takes the first size that fits: for an area of 87, 8.75
    // would measure 87.5, while 8.5 measures 85. When nothing fits, the answer is the largest size
    // that measures the same as size 1, which may be 1 itself and is at most 30.
    const Case cases[] = {
        {"fits on the way down", [](float s) { return 10.0 * s; }, 100, 10.0f},
        {"fits between steps", [](float s) { return 10.0 * s; }, 87, 8.5f},
        {"fits at the start", [](float s) { return s; }, 100, 30.0f},
        {"never fits, measure changes", [](float s) { return 10.0 * s; }, 5, 1.0f},
        // Device sizes: whole points measure alike, so it climbs to the last alike.
        {"never fits, whole-point sizes", [](float s) { return 10.0 * std::floor(s); }, 5, 1.75f},
        {"never fits, measure never changes", [](float) { return 50.0; }, 10, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(quarter_editor::PickBestFontSize(c.measure, c.area), c.size);
    }
}

} // namespace
