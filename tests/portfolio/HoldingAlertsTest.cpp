// The Alerts page of the portfolio overview without its window: which holdings the
// defense and offense grids list, their cells and marks, the grids' set-up and sort, and
// the data source setting.

#include "portfolio/HoldingAlerts.h"

#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace {

using Source = HoldingAlerts::DataSource;
// Expected colour where a holding's own target return differs from RewardThreshold; a figure that
// falls short of its target is expected in draw::Red instead.
constexpr draw::Colour Blue = draw::Rgb(0, 0, 255);

// Gives each test a fresh settings file and known thresholds. The settings path and the two
// thresholds are globals that outlive a test, so the constructor sets them and the destructor puts
// them back; a test that changes them can't affect the next one.
class HoldingAlertsTest : public ::testing::Test {
protected:
    HoldingAlertsTest()
    {
        // The path lies in this test's own TempHome, so no stored sort or data source exists until
        // a test writes one. The data source test relies on this for its first expectation.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        // This is the fallback target: a holding without its own TargetReward is expected to show
        // 15.0 and to be judged against it.
        RewardThreshold = 15.0f;
        RiskThreshold = 1.0f;
    }
    ~HoldingAlertsTest() override
    {
        // The destructor body runs before the members are destroyed, so the global path is emptied
        // while home still exists.
        SettingsFilePath.clear();
        RewardThreshold = 15.0f;
        RiskThreshold = 1.0f;
    }

    // Members are constructed before the constructor body runs, which is why that body can already
    // ask home for a file path.
    TempHome home;
};

// A studied holding flagged for both alerts whose changes all beat their forecasts and
// whose figures meet every target.
std::shared_ptr<clsROVACompany> holding(std::int32_t id = 7, const char* ticker = "HWO")
{
    auto r = std::make_shared<clsROVACompany>();
    r->Id = id;
    // The two ids differ on purpose: for id 7 the HoldingID is 107, so a row that carries the
    // company id where the holding id belongs is noticed.
    r->HoldingID = 100 + id;
    r->ticker = QString::fromLatin1(ticker);
    r->Name = QStringLiteral("Harwell Optics");
    r->needsDefense = true;
    r->needsOffense = true;
    r->judgmentCompleted = true;
    // There are two forecasts for three changes: sales is measured against 10, while both pre-tax
    // profit and EPS are measured against 12.
    r->ProjSalesGrowth = rt::Variant(10.0f);
    r->ProjEPSGrowth = rt::Variant(12.0f);
    // Against the forecasts the quarterly changes lie 10, 25 and 50 percent ahead: (11-10)/10,
    // (15-12)/12 and (18-12)/12. A case that lowers one of them leaves the other two ahead.
    r->SalesChange = rt::Variant(11.0);
    r->PTPChange = rt::Variant(15.0);
    r->EPSChange = rt::Variant(18.0);
    // The trailing changes are ahead too (12 against 10, 13 and 14 against 12) but differ from the
    // quarterly ones, so a cell shows which source it was filled from.
    r->Sales12MonChange = rt::Variant(12.0);
    r->PTP12MonChange = rt::Variant(13.0);
    r->EPS12MonChange = rt::Variant(14.0);
    r->RelativeValue = rt::Variant(95.0);
    // A ratio of 3 and a return of 18.5 against the threshold of 15 leave the unchanged record
    // without any offense mark.
    r->iUpdownratio = rt::Variant(3.0f);
    r->TotalReturn = rt::Variant(18.5f);
    return r;
}

// Turns the marks into a map so that they can be compared without regard to their order. If a
// column is marked twice, the later colour stays.
std::map<int, draw::Colour> marksOf(const HoldingAlerts::Row& row)
{
    std::map<int, draw::Colour> marks;
    for (const HoldingAlerts::CellMark& mark : row.marks)
        marks[mark.column] = mark.colour;
    return marks;
}

// One change to the standard holding and the row expected from it. An unlisted case leaves the
// last two fields empty, since the loop stops before it reads them.
struct DefenseCase {
    const char* what;
    std::function<void(clsROVACompany&)> change;
    Source source;
    bool listed;
    // Just the columns named here are compared; the others may hold anything.
    std::map<int, const char*> cells; // of the listed row
    // Unlike the cells, this is the complete set of red columns: an extra mark fails the case as
    // well as a missing one.
    std::vector<int> red;
};

// A holding is listed when at least one change falls short of its forecast, and the change and its
// difference turn red together. Each case changes a fresh record, builds the rows from it alone
// and compares them with the table.
TEST_F(HoldingAlertsTest, DefenseListsHoldingsBehindAForecastWithThatPairInRed)
{
    using H = HoldingAlerts;
    // The inner lambda copies the number because it is called later, from the loop. With 8 against
    // the forecast of 10 the difference is (8-10)/10, shown as -20.0.
    const auto sales = [](double quarter) { return [quarter](clsROVACompany& r) { r.SalesChange = rt::Variant(quarter); }; };
    const DefenseCase cases[] = {
        {"every change ahead of its forecast", [](clsROVACompany&) {}, Source::Quarterly, false, {}, {}},
        {"quarterly sales 8 against 10", sales(8), Source::Quarterly, true,
         {{H::SalesExpected, "10.0"}, {H::SalesChange, "8.0"}, {H::SalesDifference, "-20.0"},
          {H::PreTaxProfitDifference, "25.0"}, {H::DefenseAction, ""}},
         {H::SalesChange, H::SalesDifference}},
        {"no sales growth expected",
         [](clsROVACompany& r) {
             // With a forecast of zero there is nothing to divide by, so the difference reads NA
             // and the sales pair stays unmarked even though -5 is below 0. The holding is listed
             // because of its EPS: (6-12)/12 gives -50.0.
             r.ProjSalesGrowth = rt::Variant(0.0f);
             r.SalesChange = rt::Variant(-5.0);
             r.EPSChange = rt::Variant(6.0);
         },
         Source::Quarterly, true, {{H::SalesChange, "-5.0"}, {H::SalesDifference, "NA"}, {H::EpsDifference, "-50.0"}},
         {H::EpsChange, H::EpsDifference}},
        {"missing sales change",
         [](clsROVACompany& r) {
             // A null change empties both its own cell and the difference and counts as neither
             // ahead nor behind. The pre-tax profit of 6 against 12 is what lists the holding.
             r.SalesChange = rt::Variant::null();
             r.PTPChange = rt::Variant(6.0);
         },
         Source::Quarterly, true,
         {{H::SalesChange, ""}, {H::SalesDifference, ""}, {H::PreTaxProfitChange, "6.0"},
          {H::PreTaxProfitDifference, "-50.0"}},
         {H::PreTaxProfitChange, H::PreTaxProfitDifference}},
        {"worse than a negative forecast",
         [](clsROVACompany& r) {
             // The difference is taken relative to the size of the forecast, not its signed value:
             // (-20+10)/10 gives -100.0 and (18+10)/10 gives 280.0. Dividing by -10 itself would
             // turn both signs round.
             r.ProjEPSGrowth = rt::Variant(-10.0f);
             r.PTPChange = rt::Variant(-20.0);
         },
         Source::Quarterly, true, {{H::PreTaxProfitDifference, "-100.0"}, {H::EpsDifference, "280.0"}},
         {H::PreTaxProfitChange, H::PreTaxProfitDifference}},
        {"the trailing changes are ahead", sales(8), Source::Trailing12Months, false, {}, {}},
        {"trailing sales 9 against 10",
         [](clsROVACompany& r) {
             // The quarterly sales change is still 11 and ahead, so this holding is listed on its
             // trailing 9 alone: (9-10)/10 gives -10.0.
             r.Sales12MonChange = rt::Variant(9.0);
             r.defenseResolution = rt::Variant(std::int16_t{2});
         },
         Source::Trailing12Months, true,
         {{H::SalesChange, "9.0"}, {H::SalesDifference, "-10.0"}, {H::EpsChange, "14.0"}, {H::DefenseAction, "Hold"}},
         {H::SalesChange, H::SalesDifference}},
        {"study not complete",
         [](clsROVACompany& r) {
             // Sales of 8 would list the holding, as the second case shows; the incomplete study
             // is what keeps it off.
             r.SalesChange = rt::Variant(8.0);
             r.judgmentCompleted = false;
         },
         Source::Quarterly, false, {}, {}},
        {"not flagged",
         [](clsROVACompany& r) {
             // Again the change is behind its forecast, so the missing flag alone decides.
             r.SalesChange = rt::Variant(8.0);
             r.needsDefense = false;
         },
         Source::Quarterly, false, {}, {}},
    };
    for (const DefenseCase& c : cases) {
        // A new record for each case keeps one case's changes out of the next.
        auto record = holding();
        c.change(*record);
        const auto rows = HoldingAlerts::defenseRows({record}, c.source);
        // This has to be fatal, because rows[0] is read below; an empty result would otherwise be
        // indexed out of range.
        ASSERT_EQ(rows.size(), c.listed ? 1u : 0u) << c.what;
        if (!c.listed)
            continue;
        const HoldingAlerts::Row& row = rows[0];
        ASSERT_EQ(row.cells.size(), HoldingAlerts::DefenseColumnCount);
        EXPECT_EQ(row.holdingId, 107) << c.what;
        // The hidden id column carries the company's Id, while the row itself carries the
        // HoldingID of 107.
        EXPECT_EQ(row.cells[HoldingAlerts::DefenseCompanyId], QStringLiteral("7"));
        for (const auto& [column, text] : c.cells)
            EXPECT_EQ(row.cells[column], QString::fromLatin1(text)) << c.what << " column " << column;
        std::map<int, draw::Colour> red;
        for (int column : c.red)
            red[column] = draw::Red;
        // Whole maps are compared, so the expected columns must be red and no other column may
        // have a mark of any colour.
        EXPECT_EQ(marksOf(row), red) << c.what;
    }
}

// One change to the standard holding, the target and ratio texts expected in its row, and the
// complete set of marks. Unlisted cases leave the texts empty because they are not read.
struct OffenseCase {
    const char* what;
    std::function<void(clsROVACompany&)> change;
    bool listed;
    const char* target;
    const char* ratio;
    std::map<int, draw::Colour> marks;
};

// The return is judged against the holding's own target when it has one and against
// RewardThreshold otherwise. Falling short does not decide whether a holding is listed here,
// unlike in the defense grid: a flagged holding with a complete study appears even without a mark.
TEST_F(HoldingAlertsTest, OffenseTargetIsTheCompanysOwnAndTheMarksFollowIt)
{
    using H = HoldingAlerts;
    // Sets the target and the return together, since the return's mark depends on both. The
    // captures are copies because the result is called after this lambda has returned.
    const auto target = [](const rt::Variant& own, float totalReturn) {
        return [own, totalReturn](clsROVACompany& r) {
            r.TargetReward = own;
            r.TotalReturn = rt::Variant(totalReturn);
        };
    };
    const auto ratio = [](float value) { return [value](clsROVACompany& r) { r.iUpdownratio = rt::Variant(value); }; };
    // A target of 0 counts as the holding's own, not as a missing one, so it shows as .0 in blue
    // and a return of 0.5 meets it. A return equal to the target also meets it. The ratio is
    // judged as displayed: 0.96 is under 1 but shows as 1.0 and stays unmarked.
    const OffenseCase cases[] = {
        {"no own target", target(rt::Variant::null(), 18.5f), true, "15.0", "3.0", {}},
        {"no own target, return 14.9", target(rt::Variant::null(), 14.9f), true, "15.0", "3.0",
         {{H::TotalReturn, draw::Red}}},
        {"own target 0", target(rt::Variant(0.0f), 0.5f), true, ".0", "3.0", {{H::TargetReturn, Blue}}},
        {"own target equal to the threshold", target(rt::Variant(15.0f), 18.5f), true, "15.0", "3.0", {}},
        {"own target 12, return 11.9", target(rt::Variant(12.0f), 11.9f), true, "12.0", "3.0",
         {{H::TargetReturn, Blue}, {H::TotalReturn, draw::Red}}},
        {"own target 12, return 12", target(rt::Variant(12.0f), 12.0f), true, "12.0", "3.0",
         {{H::TargetReturn, Blue}}},
        // The stored single 0.95 lies below .95 and rounds to .9.
        {"ratio 0.95", ratio(0.95f), true, "15.0", ".9", {{H::UpDownRatio, draw::Red}}},
        {"ratio 0.96", ratio(0.96f), true, "15.0", "1.0", {}},
        {"ratio 1", ratio(1.0f), true, "15.0", "1.0", {}},
        {"study not complete", [](clsROVACompany& r) { r.judgmentCompleted = false; }, false, "", "", {}},
        {"not flagged", [](clsROVACompany& r) { r.needsOffense = false; }, false, "", "", {}},
    };
    for (const OffenseCase& c : cases) {
        auto record = holding();
        c.change(*record);
        const auto rows = HoldingAlerts::offenseRows({record});
        // Fatal for the same reason as in the defense loop: the first row is indexed next.
        ASSERT_EQ(rows.size(), c.listed ? 1u : 0u) << c.what;
        if (!c.listed)
            continue;
        const HoldingAlerts::Row& row = rows[0];
        ASSERT_EQ(row.cells.size(), HoldingAlerts::OffenseColumnCount);
        EXPECT_EQ(row.holdingId, 107);
        EXPECT_EQ(row.cells[H::TargetReturn], QString::fromLatin1(c.target)) << c.what;
        EXPECT_EQ(row.cells[H::UpDownRatio], QString::fromLatin1(c.ratio)) << c.what;
        EXPECT_EQ(row.cells[H::RelativeValue], QStringLiteral("95.0"));
        // An empty map in the table means that the row must have no marks at all.
        EXPECT_EQ(marksOf(row), c.marks) << c.what;
    }
}

// The stored 16-bit mark is shown as Sell for 1 and Hold for 2. Null, 0 and a value outside that
// pair, such as 3, leave the cell empty.
TEST_F(HoldingAlertsTest, ActionShowsTheStoredMark)
{
    struct Case {
        rt::Variant resolution;
        const char* text;
    };
    for (const Case& c : {Case{rt::Variant::null(), ""}, Case{rt::Variant(std::int16_t{0}), ""},
                          Case{rt::Variant(std::int16_t{1}), "Sell"}, Case{rt::Variant(std::int16_t{2}), "Hold"},
                          Case{rt::Variant(std::int16_t{3}), ""}}) {
        auto record = holding();
        record->offenseResolution = c.resolution;
        // Indexing the first row relies on the standard holding being flagged for offense with its
        // study complete, which lists it whatever the resolution is.
        EXPECT_EQ(HoldingAlerts::offenseRows({record})[0].cells[HoldingAlerts::OffenseAction],
                  QString::fromLatin1(c.text));
    }
}

// Fills one grid first as defense and then as offense. It checks that the sort is read from the
// settings, that colours and holding ids stay with their rows after sorting, and that the second
// fill replaces the first grid's layout.
TEST_F(HoldingAlertsTest, GridsTakeTheirHeadingsAndTheStoredSortAndKeepTheMarksWithTheirRows)
{
    // Stored for the defense grid only. Column 1 with order 2 is expected to give a descending
    // ticker sort, while the offense grid finds nothing stored and falls back to ascending.
    PutIniSetting(QStringLiteral("gridDefense"), QStringLiteral("SortCol"), QStringLiteral("1"));
    PutIniSetting(QStringLiteral("gridDefense"), QStringLiteral("SortOrder"), QStringLiteral("2"));
    RovaCompanies records{holding(1, "AAA"), holding(2, "BBB"), holding(3, "CCC")};
    // Puts AAA behind on sales (8 against 10) and CCC behind on EPS (6 against 12). BBB stays
    // ahead and must not appear.
    records[0]->SalesChange = rt::Variant(8.0);
    records[2]->EPSChange = rt::Variant(6.0);

    grid::FlexGrid grid;
    HoldingAlerts::fillDefense(grid, records, Source::Quarterly);
    ASSERT_EQ(grid.Cols(), HoldingAlerts::DefenseColumnCount);
    // The heading row plus AAA and CCC.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, HoldingAlerts::SalesChange), QStringLiteral("% Chg Sales"));
    // A width of 0 keeps the company id in the row without showing it.
    EXPECT_EQ(grid.ColWidth(HoldingAlerts::DefenseCompanyId), 0);
    EXPECT_EQ(grid.ColWidth(HoldingAlerts::DefenseName), 2800);
    EXPECT_EQ(grid.ColAlignment(HoldingAlerts::SalesExpected), grid::Alignment::Right);
    EXPECT_EQ(grid.ColAlignment(HoldingAlerts::EpsDifference), grid::Alignment::Right);
    EXPECT_EQ(grid.ColAlignment(HoldingAlerts::DefenseAction), grid::Alignment::Left);
    EXPECT_EQ(grid.RowHeight(0), 480);
    // The current row is on the heading after a fill, so no holding is selected yet.
    EXPECT_EQ(grid.Row(), 0);
    // Descending by ticker: CCC (EPS behind) before AAA (sales behind).
    EXPECT_EQ(grid.TextMatrix(1, HoldingAlerts::DefenseTicker), QStringLiteral("CCC"));
    // CCC is the last record but the first displayed row. Its red cell must have moved with it;
    // colours set by record position would land on the wrong holding.
    EXPECT_EQ(grid.CellForeColor(1, HoldingAlerts::EpsDifference), std::optional<draw::Colour>(draw::Red));
    // The optional must be empty: a cell without a mark has no colour of its own, not a default
    // one.
    EXPECT_FALSE(grid.CellForeColor(1, HoldingAlerts::SalesDifference).has_value());
    EXPECT_EQ(grid.TextMatrix(2, HoldingAlerts::DefenseTicker), QStringLiteral("AAA"));
    EXPECT_EQ(grid.CellForeColor(2, HoldingAlerts::SalesDifference), std::optional<draw::Colour>(draw::Red));
    // The displayed row leads back to the record's HoldingID, here 100 + 3, although the row order
    // is the reverse of the record order. The heading row gives 0.
    EXPECT_EQ(HoldingAlerts::holdingIdAt(grid, 1, records), 103);
    EXPECT_EQ(HoldingAlerts::holdingIdAt(grid, 2, records), 101);
    EXPECT_EQ(HoldingAlerts::holdingIdAt(grid, 0, records), 0);

    // Without a stored sort: ascending by ticker.
    HoldingAlerts::fillOffense(grid, records);
    ASSERT_EQ(grid.Cols(), HoldingAlerts::OffenseColumnCount);
    // The three holdings are all flagged for offense, so BBB appears here as well: three rows and
    // the heading.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, HoldingAlerts::OffenseTicker), QStringLiteral("AAA"));
    EXPECT_EQ(grid.TextMatrix(0, HoldingAlerts::TargetReturn), QStringLiteral("Target Return"));
    EXPECT_EQ(grid.ColWidth(HoldingAlerts::RelativeValue), 850);
    EXPECT_EQ(grid.ColAlignment(HoldingAlerts::TotalReturn), grid::Alignment::Right);
    // Target Return stays left-aligned although it shows a number, unlike Total Return.
    EXPECT_EQ(grid.ColAlignment(HoldingAlerts::TargetReturn), grid::Alignment::Left);
}

// Row 0 is the heading. Any other row gives an empty tip, and so do the hidden id column and a
// column index one past the last, so a position outside the columns needs no check by the caller.
TEST_F(HoldingAlertsTest, HeadingTipsShowOnlyOverTheHeadingRow)
{
    using Grid = HoldingAlerts::Grid;
    // The wording matches the calculation: actual pre-tax profit is compared with the expected EPS
    // growth, as it has no forecast of its own.
    EXPECT_EQ(HoldingAlerts::headerTip(Grid::Defense, 0, HoldingAlerts::PreTaxProfitDifference),
              QStringLiteral("% Difference Expected EPS to Actual PTP"));
    EXPECT_EQ(HoldingAlerts::headerTip(Grid::Offense, 0, HoldingAlerts::UpDownRatio),
              QStringLiteral("Upside / Downside Ratio"));
    EXPECT_EQ(HoldingAlerts::headerTip(Grid::Offense, 0, HoldingAlerts::OffenseCompanyId), QString());
    EXPECT_EQ(HoldingAlerts::headerTip(Grid::Defense, 1, HoldingAlerts::DefenseName), QString());
    EXPECT_EQ(HoldingAlerts::headerTip(Grid::Offense, 0, HoldingAlerts::OffenseColumnCount), QString());
}

TEST_F(HoldingAlertsTest, DataSourceIsTrailingOnlyForASettingOfOne)
{
    // The settings file is still empty here, so this is the default.
    EXPECT_EQ(HoldingAlerts::storedDataSource(), Source::Quarterly);
    HoldingAlerts::storeDataSource(Source::Trailing12Months);
    // Reads the raw setting, so the stored form is checked too and not just that writing and
    // reading agree with each other.
    EXPECT_EQ(GetIniSetting(QStringLiteral("PortfolioSummary"), QStringLiteral("DataSet")), QStringLiteral("1"));
    EXPECT_EQ(HoldingAlerts::storedDataSource(), Source::Trailing12Months);
    HoldingAlerts::storeDataSource(Source::Quarterly);
    EXPECT_EQ(GetIniSetting(QStringLiteral("PortfolioSummary"), QStringLiteral("DataSet")), QStringLiteral("0"));
    // Text that isn't a number falls back to Quarterly, just as a missing setting does.
    PutIniSetting(QStringLiteral("PortfolioSummary"), QStringLiteral("DataSet"), QStringLiteral("trailing"));
    EXPECT_EQ(HoldingAlerts::storedDataSource(), Source::Quarterly);
}

} // namespace
