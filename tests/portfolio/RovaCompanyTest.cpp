// The Rova record of a studied company, loaded from a library of its own.

#include "portfolio/clsPortfolioMgr.h"
#include "portfolio/RovaRecordReader.h"
#include "portfolio/clsROVACompany.h"
#include "records/clsQuarter.h"
#include "study/clsTRS.h"
#include "workspace/clsRovaa.h"

#include "FakeMainWindowService.h"
#include "LibraryBuilder.h"
#include "LibraryFaults.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Writes small libraries from fixtures, loads their Company rows through a RovaRecordReader into
// clsROVACompany records and checks the figures against hand-worked values. The helpers quarter
// and year fill the rows of a CompanyFixture, where nullopt stands for a missing figure, and
// BuildLibrary turns the fixtures into a database. A record gets its PortID first and then takes
// the reader's current row in LoadCurrentCompany. Some results are fixed by that load, while the
// projections are worked out on each call and follow the global AllowRovaEst. Tests that go
// through the portfolio manager or the study also need the current library set, and reset before
// the database goes.
QuarterFixture quarter(std::int16_t year, std::int16_t q, Figure sales, Figure eps, Figure profit, Figure eps12,
                       Figure sales12 = std::nullopt, Figure profit12 = std::nullopt)
{
    QuarterFixture f;
    f.year = year;
    f.quarter = q;
    f.sales = sales;
    f.eps = eps;
    f.preTaxProfit = profit;
    f.eps12 = eps12;
    f.sales12 = sales12;
    f.preTaxProfit12 = profit12;
    return f;
}

// One Annual row. Its shares and tax rate are what a missing pre-tax profit of that fiscal year is
// estimated from.
AnnualFixture year(std::int16_t y, Figure shares, Figure taxRate)
{
    AnnualFixture f;
    f.year = y;
    f.shares = shares;
    f.taxRate = taxRate;
    return f;
}

// Latest quarter Q1 of 2004, so slot 3 is 2003 Q4 and slot 4 is 2002 Q4. The latest
// quarter has no pre-tax profit (estimated from the company's shares and tax rate), nor
// has 2002 Q4, whose fiscal year has no Annual row.
CompanyFixture QuarterOneCompany()
{
    CompanyFixture c;
    c.name = QStringLiteral("Cedarline Tools");
    c.ticker = QStringLiteral("CDT");
    c.lastFiscalYear = 2003;
    c.fiscalYearEndMonth = 12;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 1;
    // Values are picked to make the sums easy to follow: 10 shares and a 20 % tax rate turn an EPS
    // of 0.6 into a profit of 7.5, and a low of 20 under a high of 50 leaves a range of 30. The
    // average P/E of 17.96 tells cutting from rounding.
    c.columns = {{QStringLiteral("CommonIssued"), rt::Variant(10.0f)},
                 {QStringLiteral("EstTaxRate"), rt::Variant(20.0f)},
                 {QStringLiteral("FiscalYearStartsInFiscalYear"), rt::Variant(true)},
                 {QStringLiteral("CurrentPrice"), rt::Variant(30.0f)},
                 {QStringLiteral("CurrentDivYield"), rt::Variant(1.5f)},
                 {QStringLiteral("SelectedLowPrice"), rt::Variant(20.0f)},
                 {QStringLiteral("ProjExtremeHighPrice"), rt::Variant(50.0f)},
                 {QStringLiteral("Avg5YrPE"), rt::Variant(17.96f)},
                 {QStringLiteral("CurrentPE"), rt::Variant(15.0f)},
                 {QStringLiteral("SelectedHighPE"), rt::Variant(25.0f)},
                 {QStringLiteral("ProjEPSGrowth"), rt::Variant(10.0f)},
                 {QStringLiteral("ProjSalesGrowth"), rt::Variant(8.0f)},
                 {QStringLiteral("UpDownRatio"), rt::Variant(2.04f)},
                 {QStringLiteral("SyncOutlierFlag"), rt::Variant(true)},
                 {QStringLiteral("UseEpsOverride"), rt::Variant(true)},
                 {QStringLiteral("EPSEst12Month"), rt::Variant(2.5f)},
                 {QStringLiteral("EpsEstDate"), rt::Variant(rt::DateSerial(2004, 3, 1))}};
    c.annual = {year(2003, 8.0, 25.0)};
    // Listed in slot order: the latest quarter, the same quarter a year earlier, the quarter
    // before the latest, and that one a year earlier. The last has an EPS of 0 and a trailing EPS
    // below 0, two bases from which no change can be worked out.
    c.quarters = {quarter(2004, 1, 110.0, 0.6, std::nullopt, 2.2, 420.0, 60.0),
                  quarter(2003, 1, 100.0, 0.5, 12.0, 2.0, 400.0, 50.0),
                  quarter(2003, 4, 105.0, 0.55, 13.0, 2.1),
                  quarter(2002, 4, 95.0, 0.0, std::nullopt, -0.1)};
    return c;
}

class RovaCompanyRecord : public ::testing::Test {
protected:
    // The database is created inside home, so home must already exist; the order of the member
    // declarations sees to that.
    RovaCompanyRecord() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {QuarterOneCompany()}))
    {
        setCurrentLibrary(built.database.get());
        AllowRovaEst = false;
        // Splits the range between low and high into three: (50 - 20) / 3 = 10, which puts the
        // limits at 30 and 40.
        ZoningFactor = 3;
    }
    ~RovaCompanyRecord() override
    {
        // This body runs before the members are destroyed, so the global pointer is cleared while
        // the database still exists.
        setCurrentLibrary(nullptr);
        AllowRovaEst = false;
    }

    // Loads the first row of the query. The default of -1 means the whole library; another number
    // reads the company as a holding of that portfolio.
    clsROVACompany load(std::int32_t portID = -1)
    {
        db::Database& library = *built.database;
        if (portID != -1) {
            // Adds a holding on each call, so loading the same portfolio twice would leave two of
            // them. The 1 at the end is the mark that the loaded record shows as its defense
            // resolution.
            AddHolding(library, portID, built.companyIds[0], 100.0f, rt::Variant(std::int16_t{1}));
        }
        // Shares, holding number and marks live in PortfolioShares, so a portfolio needs the join;
        // the plain query has none of those columns.
        db::Snapshot rows =
            portID == -1
                ? library.openQuery(QStringLiteral("SELECT * FROM Company"))
                : library.openQuery(QStringLiteral("SELECT Company.*, PortfolioShares.Shares, PortfolioShares.HoldingID, "
                                                   "PortfolioShares.offenseResolution, PortfolioShares.defenseResolution "
                                                   "FROM Company INNER JOIN PortfolioShares ON "
                                                   "Company.CompanyID = PortfolioShares.CompanyID WHERE PortfolioID = ?"),
                                    {rt::Variant(portID)});
        RovaRecordReader reader(library, rows);
        clsROVACompany record;
        // Set before the load, as loadAll does too. With -1 the row has no shares or holding
        // number to read.
        record.PortID = portID;
        record.LoadCurrentCompany(reader);
        return record;
    }

    // Must stay ahead of built: members are destroyed in reverse, so the database is closed before
    // its folder is removed.
    TempHome home;
    BuiltLibrary built;
};

double num(const rt::Variant& value)
{
    return value.toDouble();
}

// For a first quarter the preceding quarter is Q4 of the year before, so slots 3 and 4 fall in
// other fiscal years than slots 1 and 2.
TEST_F(RovaCompanyRecord, QuarterSlotsOfAFirstQuarterReachBackIntoThePreviousFiscalYears)
{
    const clsROVACompany r = load();
    EXPECT_DOUBLE_EQ(num(r.QtrSales1), 110.0);
    EXPECT_DOUBLE_EQ(num(r.QtrSales2), 100.0);
    EXPECT_DOUBLE_EQ(num(r.QtrSales3), 105.0); // 2003 Q4
    EXPECT_DOUBLE_EQ(num(r.QtrSales4), 95.0); // 2002 Q4
    // A change is 100 x (later / earlier - 1). Slot 1 is set against slot 2, here 110 against 100.
    EXPECT_NEAR(num(r.SalesChange), 10.0, 1e-4);
    // The second change does the same one quarter back, slot 3 against slot 4.
    EXPECT_NEAR(num(r.SalesChange2), 100.0 * (105.0 / 95.0 - 1.0), 1e-4);
    // The trailing figures follow the same rule: 420 over 400 gives 5, 60 over 50 gives 20 and 2.2
    // over 2.0 gives 10.
    EXPECT_NEAR(num(r.Sales12MonChange), 5.0, 1e-4);
    EXPECT_NEAR(num(r.PTP12MonChange), 20.0, 1e-4);
    EXPECT_NEAR(num(r.EPS12MonChange), 10.0, 1e-4);
    // Year-earlier bases of 0 and below give no change.
    EXPECT_TRUE(r.EPSChange2.isEmpty());
    EXPECT_TRUE(r.EPS12MonChange2.isEmpty());
    // December year end, the year named by the calendar year it starts in.
    EXPECT_EQ(rt::Year(r.QtrEndDate), 2004);
    EXPECT_EQ(rt::Month(r.QtrEndDate), 3);
    EXPECT_EQ(rt::Day(r.QtrEndDate), 31);
}

TEST_F(RovaCompanyRecord, MissingPreTaxProfitsAreEstimatedAndMarked)
{
    const clsROVACompany r = load();
    // Slot 1: CommonIssued 10 x EPS 0.6 / (1 - 20 %).
    EXPECT_NEAR(num(r.QtrPreTaxProfit1), 7.5, 1e-4);
    // IsEstimate counts from 0 while the field names count from 1, so 0 asks about
    // QtrPreTaxProfit1.
    EXPECT_TRUE(r.IsEstimate(0));
    EXPECT_FALSE(r.IsEstimate(1));
    EXPECT_FALSE(r.IsEstimate(2));
    // The estimate is used like a stored profit from here on: 7.5 against 12 is a change of -37.5
    // %.
    EXPECT_NEAR(num(r.PTPChange), 100.0 * (7.5 / 12.0 - 1.0), 1e-4);
    EXPECT_NEAR(num(r.PTPToSales1), 100.0 * 7.5 / 110.0, 1e-4);
    // Slot 4's fiscal year has no Annual row: the profit stays missing, the mark is set.
    EXPECT_TRUE(r.IsEstimate(3));
    // The missing profit is Null, while the change that cannot be worked out from it is Empty. The
    // two states are checked separately.
    EXPECT_TRUE(r.QtrPreTaxProfit4.isNull());
    EXPECT_TRUE(r.PTPChange2.isEmpty());
}

TEST_F(RovaCompanyRecord, JudgementsGiveTheProjectionsAndLimits)
{
    const clsROVACompany r = load();
    EXPECT_NEAR(num(r.Avg5YrPE), 17.9, 1e-6); // cut, not rounded
    // The trailing EPS of 2.2 grown by the projected 10 % gives 2.42, and the price of 30 over
    // that is a projected P/E of about 12.4.
    EXPECT_NEAR(num(r.est_eps), 2.2 * 1.1, 1e-5);
    EXPECT_NEAR(num(r.ProjPE()), 30.0 / (2.2 * 1.1), 1e-4);
    // Uses the cut average of 17.9, not the stored 17.96, so the cut has to come before this
    // division.
    EXPECT_NEAR(num(r.RelativeValue), 100.0 * 15.0 / 17.9, 1e-3);
    EXPECT_NEAR(num(r.ProjRelativeValue()), 100.0 * num(r.ProjPE()) / 17.9, 1e-3);
    // The projected P/E as a percentage of the growth rate: about 12.4 over 10 gives 124.
    EXPECT_NEAR(num(r.PEasPerc()), 100.0 * num(r.ProjPE()) / 10.0, 1e-3);
    // The yearly rate that takes 30 to 50 in five years, about 10.76 %, plus the dividend yield of
    // 1.5.
    EXPECT_NEAR(num(r.CpdAnnReturn()), 100.0 * (std::pow(50.0 / 30.0, 0.2) - 1.0) + 1.5, 1e-4);
    // One third of the 20 to 50 range is 10: the lower limit is 20 + 10 and the upper one 50 - 10.
    EXPECT_NEAR(num(r.BottomRange), 30.0, 1e-5);
    EXPECT_NEAR(num(r.TopRange), 40.0, 1e-5);
    // Actual growth of 10 against a forecast of 8 is 25 % better than forecast.
    EXPECT_NEAR(num(r.percDiffSales), 100.0 * (10.0 - 8.0) / 8.0, 1e-3);
    EXPECT_EQ(r.UpDownRatio(), QStringLiteral("2.0"));
    EXPECT_TRUE(r.judgmentCompleted);
}

TEST_F(RovaCompanyRecord, UserEstimateReplacesTheCalculatedOneOnlyWhileAllowed)
{
    // The record is const and loaded once. The results below change with the global flag alone, so
    // these methods read it on each call and keep no earlier result.
    const clsROVACompany r = load();
    const double calculatedPE = num(r.ProjPE());
    EXPECT_FALSE(r.UsedUserEstEps());
    AllowRovaEst = true;
    EXPECT_TRUE(r.UsedUserEstEps());
    // The user's 2.5 is already an estimate for the next 12 months and is not grown again here: 30
    // / 2.5 = 12.
    EXPECT_NEAR(num(r.ProjPE()), 30.0 / 2.5, 1e-5);
    // Four further years of 10 % growth on the user's estimate, times the high P/E of 25, give
    // about 91.51 in place of the stored 50.
    EXPECT_NEAR(num(r.ProjExtremeHighPrice()), 2.5 * std::pow(1.1, 4) * 25.0, 1e-3);
    EXPECT_NEAR(num(r.ProjRelativeValue()), 100.0 * 12.0 / 17.9, 1e-3);
    EXPECT_NEAR(num(r.PEasPerc()), 100.0 * 12.0 / 10.0, 1e-3);
    const double high = 2.5 * std::pow(1.1, 4) * 25.0;
    EXPECT_NEAR(num(r.CpdAnnReturn()), 100.0 * (std::pow(high / 30.0, 0.2) - 1.0) + 1.5, 1e-3);
    // The limits keep the stored projected high.
    EXPECT_NEAR(num(r.TopRange), 40.0, 1e-5);
    AllowRovaEst = false;
    // Compared exactly: with the flag off again the same calculation on the same inputs must
    // return the same value.
    EXPECT_DOUBLE_EQ(num(r.ProjPE()), calculatedPE);
}

struct RatioCase {
    float price;
    float storedRatio;
    const char* text;
    // By default the company asks for its own estimate but the program does not allow it. Both
    // flags must be on before the estimate counts.
    bool allowEstimates = false;
    bool useOverride = true;
};

// Inherits the loaded library, and with it the destructor that puts AllowRovaEst back after each
// case.
class UpDownRatioText : public RovaCompanyRecord, public ::testing::WithParamInterface<RatioCase> {};

// The price is tested before the stored ratio. Above the high gives 0.0-, at the high 0.0, below
// the low 99.9+ and at the low 99.9. Between them a ratio over the cap gives 99.9+, and otherwise
// it shows with one decimal, so 1.26 reads 1.3.
TEST_P(UpDownRatioText, FirstRuleThatHolds)
{
    clsROVACompany r = load();
    // Overwriting the fields after the load works because the text is made up when UpDownRatio is
    // called.
    r.Currentprice = rt::Variant(GetParam().price);
    r.iUpdownratio = rt::Variant(GetParam().storedRatio);
    r.UseEpsOverride = GetParam().useOverride;
    // With the estimate allowed, a price of 55 is no longer above the high: (91.51 - 55) / (55 -
    // 20) = 1.04, shown as 1.0. At 95 it is above even the raised high.
    AllowRovaEst = GetParam().allowEstimates;
    EXPECT_EQ(r.UpDownRatio(), QString::fromLatin1(GetParam().text));
}

// Low 20, stored projected high 50; with the user's estimate the high is
// 2.5 x 1.1^4 x 25 = 91.51, so the ratio at 30 is (91.51 - 30) / (30 - 20).
INSTANTIATE_TEST_SUITE_P(RovaCompanyRecord, UpDownRatioText,
                         ::testing::Values(RatioCase{55.0f, 2.0f, "0.0-"}, RatioCase{50.0f, 2.0f, "0.0"},
                                           RatioCase{19.0f, 2.0f, "99.9+"}, RatioCase{20.0f, 2.0f, "99.9"},
                                           RatioCase{30.0f, 120.0f, "99.9+"}, RatioCase{30.0f, 1.26f, "1.3"},
                                           RatioCase{30.0f, 2.04f, "2.0"}, RatioCase{30.0f, 2.04f, "6.2", true},
                                           RatioCase{30.0f, 2.04f, "2.0", true, false},
                                           RatioCase{55.0f, 2.04f, "1.0", true}, RatioCase{95.0f, 2.04f, "0.0-", true}));

TEST_F(RovaCompanyRecord, WholeLibraryHasNoHoldingAndAPortfolioValuesItsShares)
{
    const clsROVACompany library = load();
    // Without a portfolio the shares and value are 0 and the holding number is 0, but the mark is
    // Empty, not 0.
    EXPECT_DOUBLE_EQ(num(library.NumShares), 0.0);
    EXPECT_DOUBLE_EQ(num(library.DollarValue), 0.0);
    EXPECT_EQ(library.HoldingID, 0);
    EXPECT_TRUE(library.defenseResolution.isEmpty());

    const std::int32_t portfolio = AddPortfolio(*built.database, QStringLiteral("Growth"));
    const clsROVACompany held = load(portfolio);
    EXPECT_DOUBLE_EQ(num(held.NumShares), 100.0);
    // The 100 shares at the current price of 30.
    EXPECT_NEAR(num(held.DollarValue), 3000.0, 1e-3);
    EXPECT_NE(held.HoldingID, 0);
    EXPECT_EQ(held.defenseResolution.toInteger(), 1);
}

TEST_F(RovaCompanyRecord, ReloadingIntoAUsedRecordGivesTheSameFigures)
{
    clsROVACompany record = load();
    // Plants values in two fields that this company leaves without a figure. A load that only
    // wrote the figures it found would let them stand.
    record.EPSChange2 = rt::Variant(99.0);
    record.QtrPreTaxProfit4 = rt::Variant(5.0);
    db::Snapshot rows = built.database->openQuery(QStringLiteral("SELECT * FROM Company"));
    RovaRecordReader reader(*built.database, rows);
    record.LoadCurrentCompany(reader);
    EXPECT_TRUE(record.EPSChange2.isEmpty());
    EXPECT_TRUE(record.QtrPreTaxProfit4.isNull());
    EXPECT_NEAR(num(record.QtrPreTaxProfit1), 7.5, 1e-4);
}

TEST_F(RovaCompanyRecord, UpdateEpsStoresTheEstimateAndKeepsTheDateUnlessANewOneIsGiven)
{
    FakeMainWindowService main;
    // The service is passed as a pointer to a local object, so it is taken back at the end of the
    // test before that object goes.
    setMainWindowService(&main);
    clsROVACompany record = load();
    // The estimate may arrive as text and is converted. Text that is no date leaves the stored
    // date alone, while the override flag, source and estimate are still written.
    record.UpdateEPS(rt::Variant("3.1"), rt::Variant("not a date"), rt::Variant("Analyst"), false);
    // Opens a new query on each call, because a snapshot taken before an update would not show it.
    auto stored = [this] {
        return built.database->openQuery(QStringLiteral("SELECT UseEpsOverride, EPSEst12Month, EpsEstSource, "
                                                        "EpsEstDate FROM Company"));
    };
    db::Snapshot row = stored();
    EXPECT_FALSE(row.field(0).toBoolean());
    EXPECT_NEAR(row.field(1).toDouble(), 3.1, 1e-5);
    EXPECT_EQ(row.field(2).toString(), QStringLiteral("Analyst"));
    EXPECT_EQ(row.field(3).toDate(), rt::DateSerial(2004, 3, 1));

    record.UpdateEPS(rt::Variant(2.8f), rt::Variant("6/15/2004"), rt::Variant("Own"), true);
    row = stored();
    EXPECT_TRUE(row.field(0).toBoolean());
    EXPECT_EQ(row.field(3).toDate(), rt::DateSerial(2004, 6, 15));
    EXPECT_TRUE(record.UseEpsOverride);
    // Each update asks the main window to refresh the company it changed, so two updates leave its
    // id twice.
    EXPECT_EQ(main.refreshed, (std::vector<std::int32_t>{built.companyIds[0], built.companyIds[0]}));
    setMainWindowService(nullptr);
}

} // namespace

namespace {

// Loads every Company row of the library, in id order.
std::vector<clsROVACompany> loadAll(db::Database& library)
{
    // The order by id lets the tests match records[i] with the i-th fixture.
    db::Snapshot rows = library.openQuery(QStringLiteral("SELECT * FROM Company ORDER BY CompanyID"));
    RovaRecordReader reader(library, rows);
    std::vector<clsROVACompany> records;
    // One reader serves the whole loop: it follows the snapshot, so moving to the next row is
    // enough.
    for (; !rows.eof(); rows.moveNext()) {
        // A new record for each row, so nothing is carried over from the company before.
        clsROVACompany record;
        record.PortID = -1;
        record.LoadCurrentCompany(reader);
        records.push_back(record);
    }
    return records;
}

struct QuarterEndCase {
    // The month in which the fiscal year ends. Together with the flag and the quarter number it
    // fixes the calendar date.
    std::uint8_t yearEndMonth;
    rt::Variant startsInYear; // Null: not stored
    std::uint8_t quarter;
    int year, month, day;
};

TEST(RovaCompanyQuarterEnd, FromTheFiscalCalendar)
{
    // The latest quarter belongs to fiscal 2004 throughout. With a June year end and the flag
    // true, that year runs from July 2003 to June 2004, so Q1 ends in September 2003. With the
    // flag false it starts in July 2004, and Q3 ends in March 2005. Null counts as false, as the
    // September case with Q1 ending in December 2004 shows.
    const std::vector<QuarterEndCase> cases{
        // A December year end is named after its year, whatever the row was saved with.
        {12, rt::Variant(true), 1, 2004, 3, 31},    {12, rt::Variant(false), 1, 2004, 3, 31},
        {12, rt::Variant::null(), 4, 2004, 12, 31}, {6, rt::Variant(true), 1, 2003, 9, 30},
        {6, rt::Variant(true), 4, 2004, 6, 30},     {6, rt::Variant(false), 2, 2004, 12, 31},
        {6, rt::Variant(false), 3, 2005, 3, 31},    {9, rt::Variant(true), 2, 2004, 3, 31},
        {9, rt::Variant::null(), 1, 2004, 12, 31},
    };
    std::vector<CompanyFixture> companies;
    for (const QuarterEndCase& c : cases) {
        CompanyFixture f;
        f.name = QStringLiteral("Case");
        // Tells the otherwise identical companies apart; the number is the position of the case.
        f.ticker = QStringLiteral("C%1").arg(companies.size());
        f.lastFiscalYear = 2003;
        f.fiscalYearEndMonth = c.yearEndMonth;
        f.lastQuarterYear = 2004;
        f.lastQuarterQtr = c.quarter;
        f.columns = {{QStringLiteral("FiscalYearStartsInFiscalYear"), c.startsInYear}};
        companies.push_back(f);
    }
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), companies);
    const std::vector<clsROVACompany> records = loadAll(*built.database);
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(records[i].QtrEndDate, rt::DateSerial(cases[i].year, cases[i].month, cases[i].day)) << i;
}

// Latest quarter 2004 Q3 (slots 2004 Q3, 2003 Q3, 2004 Q2, 2003 Q2), last fiscal year
// 2003, none of the four with a pre-tax profit.
CompanyFixture EstimatedCompany(Figure annualShares2003, Figure taxRate2003, Figure estTaxRate)
{
    CompanyFixture c;
    c.name = QStringLiteral("Estimates");
    c.ticker = QStringLiteral("EST");
    c.lastFiscalYear = 2003;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 3;
    // The company-wide shares of 10 differ from the 8 that the tests put in the Annual row, so a
    // result shows which source was used.
    c.columns = {{QStringLiteral("CommonIssued"), rt::Variant(10.0f)},
                 {QStringLiteral("EstTaxRate"), estTaxRate ? rt::Variant(static_cast<float>(*estTaxRate))
                                                           : rt::Variant::null()}};
    // Without a share figure there is no Annual row at all, and the tax rate passed for 2003 goes
    // unused.
    if (annualShares2003)
        c.annual = {year(2003, annualShares2003, taxRate2003)};
    // An EPS of 1 in each quarter reduces the estimate to shares / (1 - tax rate).
    c.quarters = {quarter(2004, 3, 100.0, 1.0, std::nullopt, 4.0), quarter(2003, 3, 90.0, 1.0, std::nullopt, 3.5),
                  quarter(2004, 2, 95.0, 1.0, std::nullopt, 3.8), quarter(2003, 2, 85.0, 1.0, std::nullopt, 3.4)};
    return c;
}

TEST(RovaCompanyEstimates, EachSlotTakesItsSharesAndTaxRate)
{
    TempHome home;
    // In order: a company with an Annual row for 2003, one without it, and one whose estimated tax
    // rate is 100.
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                                      {EstimatedCompany(8.0, 50.0, 20.0), EstimatedCompany(std::nullopt, std::nullopt, 20.0),
                                       EstimatedCompany(8.0, 50.0, 100.0)});
    const std::vector<clsROVACompany> records = loadAll(*built.database);
    ASSERT_EQ(records.size(), 3u);
    // Slot 1 and slot 3 (fiscal 2004, after the last fiscal year) from the company: 10 x 1 / 0.8;
    // slots 2 and 4 (fiscal 2003) from its Annual row: 8 x 1 / 0.5.
    const clsROVACompany& annual = records[0];
    EXPECT_NEAR(num(annual.QtrPreTaxProfit1), 12.5, 1e-4);
    EXPECT_NEAR(num(annual.QtrPreTaxProfit2), 16.0, 1e-4);
    EXPECT_NEAR(num(annual.QtrPreTaxProfit3), 12.5, 1e-4);
    EXPECT_NEAR(num(annual.QtrPreTaxProfit4), 16.0, 1e-4);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(annual.IsEstimate(slot)) << slot;
    // Without the Annual row slot 2 reuses the figures last taken (slot 1's); slot 4 stays missing.
    const clsROVACompany& noRow = records[1];
    EXPECT_NEAR(num(noRow.QtrPreTaxProfit2), 12.5, 1e-4);
    EXPECT_TRUE(noRow.QtrPreTaxProfit4.isNull());
    EXPECT_TRUE(noRow.IsEstimate(3));
    // A tax rate of 100 leaves nothing to estimate from: 0, still marked.
    const clsROVACompany& allTax = records[2];
    EXPECT_DOUBLE_EQ(num(allTax.QtrPreTaxProfit1), 0.0);
    EXPECT_TRUE(allTax.IsEstimate(0));
    // Slot 2 still comes from the Annual row as 16, so the change is 100 x (0 / 16 - 1).
    EXPECT_NEAR(num(allTax.PTPChange), -100.0, 1e-4);
}

TEST_F(RovaCompanyRecord, DifferenceFromANegativeForecastKeepsItsSign)
{
    clsROVACompany r = load();
    // Changes the stored forecast, so the record has to be loaded again for the difference to
    // follow.
    built.database->execute(QStringLiteral("UPDATE Company SET ProjSalesGrowth = -8"));
    r = load();
    // Sales rose 10 % against a forecast of -8 %: better than forecast, so positive.
    EXPECT_NEAR(num(r.percDiffSales), 100.0 * (10.0 + 8.0) / 8.0, 1e-3);
}

TEST_F(RovaCompanyRecord, AverageEarningsMultipleIsCutToOneDecimal)
{
    // As a float 17.9 is stored slightly low, about 17.8999996, so cutting it directly at one
    // decimal would give 17.8. The first pair requires 17.9 all the same, and the second that
    // 17.96 is not rounded up.
    for (const auto& [stored, cut] : {std::pair{17.9f, 17.9}, std::pair{17.96f, 17.9}, std::pair{0.0f, 0.0}}) {
        built.database->execute(QStringLiteral("UPDATE Company SET Avg5YrPE = ?"), {rt::Variant(stored)});
        const clsROVACompany r = load();
        EXPECT_NEAR(num(r.Avg5YrPE), cut, 1e-6) << stored;
        // An average of 0 cannot be a divisor; the relative values are then 0.
        if (cut == 0.0) {
            EXPECT_DOUBLE_EQ(num(r.RelativeValue), 0.0);
            EXPECT_DOUBLE_EQ(num(r.ProjRelativeValue()), 0.0);
        }
    }
}

TEST_F(RovaCompanyRecord, MissingJudgementsLeaveLimitsAndRatioEmpty)
{
    // Each missing value has its own effect: without the low there are no limits, without the
    // ratio no text, and without the yield no return. The projected high is still stored.
    built.database->execute(
        QStringLiteral("UPDATE Company SET SelectedLowPrice = NULL, UpDownRatio = NULL, CurrentDivYield = NULL"));
    const clsROVACompany r = load();
    EXPECT_TRUE(r.BottomRange.isEmpty());
    EXPECT_TRUE(r.TopRange.isEmpty());
    EXPECT_EQ(r.UpDownRatio(), QString());
    EXPECT_TRUE(r.CpdAnnReturn().isNull()) << "no yield, no return";
}

TEST_F(RovaCompanyRecord, AFailedEstimateWriteLeavesTheRecordAsItWas)
{
    clsROVACompany record = load();
    // From here on a write to the Company table fails, so the update breaks off at the database.
    RefuseWritesTo(*built.database, QStringLiteral("Company"));
    EXPECT_THROW(record.UpdateEPS(rt::Variant(4.0f), rt::Variant("6/15/2004"), rt::Variant("Own"), false),
                 rt::Error);
    // The call passed false and 4.0, yet the record keeps true and 2.5: its fields may change only
    // after the write has succeeded.
    EXPECT_TRUE(record.UseEpsOverride);
    EXPECT_NEAR(num(record.UserEstEPS), 2.5, 1e-6);
}

} // namespace

namespace {

TEST(RovaCompanyCollection, WholeLibraryHoldsStudiedCompaniesAndAPortfolioItsHoldings)
{
    CompanyFixture studied = QuarterOneCompany();
    CompanyFixture unstudied = QuarterOneCompany();
    unstudied.name = QStringLiteral("Unfinished");
    unstudied.ticker = QStringLiteral("UNF");
    // Added behind the true that QuarterOneCompany already lists; the later entry decides, which
    // leaves this company out of the whole-library list.
    unstudied.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(false));
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {studied, unstudied});
    // The manager is given no database and works on the current library.
    setCurrentLibrary(built.database.get());
    const std::int32_t portfolio = AddPortfolio(*built.database, QStringLiteral("Club"));
    AddHolding(*built.database, portfolio, built.companyIds[0], 10.0f);
    AddHolding(*built.database, portfolio, built.companyIds[1], 20.0f);
    clsPortfolioMgr manager;

    // With -1 only the studied company comes back, and without a holding number.
    const RovaCompanies library = manager.getCompanyCollectionFromPortID(-1);
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0]->ticker, QStringLiteral("CDT"));
    EXPECT_EQ(library[0]->PortID, -1);
    EXPECT_EQ(library[0]->HoldingID, 0);

    // A portfolio lists what it holds, including the company that the library list leaves out.
    const RovaCompanies held = manager.getCompanyCollectionFromPortID(portfolio);
    ASSERT_EQ(held.size(), 2u);
    for (const auto& record : held) {
        EXPECT_EQ(record->PortID, portfolio);
        EXPECT_NE(record->HoldingID, 0);
    }
    // The argument's presence counts and not its value, so false narrows the list just as true
    // would.
    const RovaCompanies evaluated = manager.getCompanyCollectionFromPortID(portfolio, rt::Variant(false));
    ASSERT_EQ(evaluated.size(), 1u) << "any second argument means studied companies only";
    // The 10 shares identify the holding of the studied company; the other one has 20.
    EXPECT_DOUBLE_EQ(evaluated[0]->NumShares.toDouble(), 10.0);
    setCurrentLibrary(nullptr);
}

} // namespace

namespace {

// Last fiscal year 2004 with 12 shares; the latest quarter, 2004 Q4, and the quarters of
// the slots without a pre-tax profit. Fiscal 2003 had 11 shares.
CompanyFixture TypedCompany(Figure estTaxRate, Figure taxRate2004)
{
    CompanyFixture c;
    c.name = QStringLiteral("Typed");
    c.ticker = QStringLiteral("TYP");
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 4;
    // The 13 shares here and the 12 and 11 in the Annual rows all differ, so an estimate shows
    // where its shares came from.
    c.columns = {{QStringLiteral("CommonIssued"), rt::Variant(13.0f)},
                 {QStringLiteral("FiscalYearStartsInFiscalYear"), rt::Variant(true)},
                 {QStringLiteral("EstTaxRate"), estTaxRate ? rt::Variant(static_cast<float>(*estTaxRate))
                                                           : rt::Variant::null()}};
    c.annual = {year(2003, 11.0, 30.0), year(2004, 12.0, taxRate2004)};
    // None of the four quarters has a profit, so each slot has to be estimated.
    c.quarters = {quarter(2004, 4, 100.0, 0.78, std::nullopt, 3.0), quarter(2003, 4, 90.0, 0.65, std::nullopt, 2.6),
                  quarter(2004, 3, 95.0, 0.75, std::nullopt, 2.9), quarter(2003, 3, 85.0, 0.62, std::nullopt, 2.5)};
    return c;
}

// Returns a reference into the study, which must outlive it. The collection counts from 1.
const clsQuarter& studyQuarter(clsTRS& trs, int year, int number)
{
    for (int p = 1; p <= trs.quarters.Count(); ++p) {
        const clsQuarter& q = trs.quarters.item(p);
        if (q.QtrYear == year && q.QuarterNum == number)
            return q;
    }
    // There is no quarter to refer to in this case, so the test is ended by an exception.
    throw std::runtime_error("no such quarter in the study");
}

TEST(RovaCompanyEstimates, TheRovaPagesAndTheRovaASheetEstimateEachQuarterAlike)
{
    struct Case {
        const char* what;
        Figure estTaxRate;
        double expectedLatest; // 2004 Q4: 12 shares x 0.78 / (1 - 31.4 %)
    };
    // The expected profit is the same in the three cases. Fiscal 2004 is a full year with its own
    // Annual row, so its 12 shares and 31.4 % are used whatever the company's estimated rate is:
    // 9.36 / 0.686 is about 13.64.
    const Case cases[] = {
        {"a typed estimated rate", 20.0, 12 * 0.78 / (1 - 0.314)},
        {"no estimated rate", 0.0, 12 * 0.78 / (1 - 0.314)},
        {"a Null estimated rate", std::nullopt, 12 * 0.78 / (1 - 0.314)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TypedCompany(c.estTaxRate, 31.4)});
        setCurrentLibrary(built.database.get());
        const std::vector<clsROVACompany> records = loadAll(*built.database);
        ASSERT_EQ(records.size(), 1u);
        const clsROVACompany& r = records[0];
        EXPECT_NEAR(num(r.QtrPreTaxProfit1), c.expectedLatest, 1e-3);

        // The second route to the same figures: the study is read from the current library by
        // company id, without the Rova record.
        clsTRS study;
        ASSERT_TRUE(study.DBtoTRS(built.companyIds[0]));
        // Year and quarter are packed into one number: 20044 is Q4 of 2004, taken apart below by /
        // 10 and % 10. The pointers refer to fields of r, which lives in records.
        const std::pair<int, const rt::Variant*> slots[] = {
            {2004 * 10 + 4, &r.QtrPreTaxProfit1},
            {2003 * 10 + 4, &r.QtrPreTaxProfit2},
            {2004 * 10 + 3, &r.QtrPreTaxProfit3},
            {2003 * 10 + 3, &r.QtrPreTaxProfit4},
        };
        for (const auto& [key, profit] : slots) {
            const RovaAQuarterInputs sheet = ReadRovaAQuarter(study, studyQuarter(study, key / 10, key % 10));
            EXPECT_TRUE(sheet.estimatedProfit) << key;
            // The sheet holds single precision, so the record's figure is narrowed before the two
            // are compared.
            EXPECT_FLOAT_EQ(sheet.value[RovaAField::PreTaxProfit], static_cast<float>(num(*profit))) << key;
        }
        setCurrentLibrary(nullptr);
    }
}

TEST(RovaCompanyEstimates, AnEstimatedTaxRateOfZeroGivesWayToTheLastFullYears)
{
    // The latest quarter lies past the last fiscal year: the company's shares and rate.
    for (const Figure estTaxRate : {Figure{0.0}, Figure{}, Figure{25.0}}) {
        TempHome home;
        CompanyFixture c = TypedCompany(estTaxRate, 31.4);
        // Moving the last fiscal year back to 2003 puts the latest quarter, 2004 Q4, beyond it. It
        // then has no Annual row, and the company's 13 shares apply.
        c.lastFiscalYear = 2003;
        c.annual = {year(2003, 11.0, 31.4)};
        BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {c});
        setCurrentLibrary(built.database.get());
        const std::vector<clsROVACompany> records = loadAll(*built.database);
        // A missing rate and a rate of 0 both give way to the 31.4 of 2003, making the profit
        // 10.14 / 0.686, about 14.78. A typed 25 is kept and gives 10.14 / 0.75 = 13.52.
        const double rate = estTaxRate && *estTaxRate != 0 ? *estTaxRate : 31.4;
        EXPECT_NEAR(num(records.at(0).QtrPreTaxProfit1), 13 * 0.78 / (1 - rate / 100), 1e-3) << rate;
        clsTRS study;
        ASSERT_TRUE(study.DBtoTRS(built.companyIds[0]));
        // The sheet must reach the same profit by its own route, so both places have to apply the
        // same rule for the rate.
        const RovaAQuarterInputs sheet = ReadRovaAQuarter(study, studyQuarter(study, 2004, 4));
        EXPECT_NEAR(sheet.value[RovaAField::PreTaxProfit], 13 * 0.78 / (1 - rate / 100), 1e-3) << rate;
        EXPECT_NEAR(sheet.value[RovaAField::TaxRate], rate, 1e-4) << "the rate shown is the one used";
        setCurrentLibrary(nullptr);
    }
}

} // namespace
