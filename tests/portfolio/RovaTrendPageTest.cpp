// The Rova trend report: the cells and marks of a company on the recording canvas, the
// size split of a portfolio, paging, the printer's form, and pictures for review.

#include "portfolio/RovaRecordReader.h"
#include "portfolio/clsRova.h"

#include "FakeMessageService.h"
#include "RovaPrintedTexts.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

const rt::Date Today = rt::DateSerial(2004, 6, 15);

// A company whose figures call for no mark.
std::shared_ptr<clsROVACompany> steadyCompany(const QString& name = QStringLiteral("Harwell Optics"))
{
    // The tests change one or two of these figures and expect the rest to stay without effect, so
    // a new value here must keep both lines at or above their forecasts and the price recent.
    auto c = std::make_shared<clsROVACompany>();
    c->Name = name;
    c->ticker = QStringLiteral("HWO");
    // Lies between the limits of 400 and 4000 that the sales cases try, so the company counts as
    // Medium.
    c->Sales12Mon1 = rt::Variant(1500.0);
    // The figures ending in 2 are the year-ago base of the first printed line, those ending in 4
    // of the second; a zero in one of them turns that line's change into NAN.
    c->QtrSales2 = rt::Variant(100.0);
    c->QtrSales4 = rt::Variant(95.0);
    // Both changes beat the 8 of ProjSalesGrowth below, so neither line gets a pink box; lowering
    // the second to 7.9 is enough to bring one.
    c->SalesChange = rt::Variant(10.0);
    c->SalesChange2 = rt::Variant(9.0);
    c->QtrPreTaxProfit2 = rt::Variant(10.0);
    c->QtrPreTaxProfit4 = rt::Variant(9.5);
    c->PTPChange = rt::Variant(20.0);
    c->PTPChange2 = rt::Variant(15.0);
    c->QtrEps2 = rt::Variant(0.5);
    c->QtrEps4 = rt::Variant(0.45);
    c->EPSChange = rt::Variant(20.0);
    c->EPSChange2 = rt::Variant(11.0);
    c->Eps12Mon2 = rt::Variant(2.0);
    c->Eps12Mon4 = rt::Variant(1.8);
    // Equal to the 10 of ProjEPSGrowth, and still expected without a box: meeting the forecast is
    // not falling behind it.
    c->EPS12MonChange = rt::Variant(10.0);
    c->EPS12MonChange2 = rt::Variant(12.0);
    c->ProjSalesGrowth = rt::Variant(8.0);
    c->ProjEPSGrowth = rt::Variant(10.0);
    c->PAR = rt::Variant(14.0);
    c->TotalReturn = rt::Variant(16.5);
    c->NumShares = rt::Variant(100.0);
    c->DollarValue = rt::Variant(3000.0);
    c->Currentprice = rt::Variant(30.0);
    // One day before Today, printed as 06/14/04 and well inside the seven days after which the
    // date turns red.
    c->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -1, Today);
    // A fraction of one, not a percentage: 0.1234 is printed as 12.3%.
    c->PercOfPort = rt::Variant(0.25);
    c->recommend = rt::Variant(QStringLiteral("Hold"));
    return c;
}

// A company loaded from the library whose quarter in the slot (0 the latest, 1 its
// year-earlier quarter, 2 the quarter before the latest, 3 its year-earlier quarter)
// has no pre-tax profit, which the load estimates and marks; -1 marks none.
std::shared_ptr<clsROVACompany> companyWithEstimatedSlot(const QString& libraryPath, int slot)
{
    // Goes through a real library file because IsEstimate is set by the load; the tests read it
    // but do not set it by hand.
    CompanyFixture fixture;
    fixture.name = QStringLiteral("Cedarline Tools");
    fixture.ticker = QStringLiteral("CDT");
    fixture.lastFiscalYear = 2003;
    fixture.lastQuarterYear = 2004;
    fixture.lastQuarterQtr = 1;
    fixture.columns = {{QStringLiteral("CommonIssued"), rt::Variant(10.0f)},
                       {QStringLiteral("EstTaxRate"), rt::Variant(20.0f)},
                       {QStringLiteral("CurrentPrice"), rt::Variant(30.0f)}};
    for (std::int16_t year : {std::int16_t{2002}, std::int16_t{2003}}) {
        AnnualFixture annual;
        annual.year = year;
        annual.shares = 10.0;
        annual.taxRate = 20.0;
        fixture.annual.push_back(annual);
    }
    // The order of these pairs is the slot order, so the index in the loop below is the slot
    // itself: 2004 Q1, 2003 Q1, 2003 Q4, 2002 Q4.
    const std::pair<std::int16_t, std::int16_t> quarters[] = {{2004, 1}, {2003, 1}, {2003, 4}, {2002, 4}};
    for (int i = 0; i < 4; ++i) {
        QuarterFixture quarter;
        quarter.year = quarters[i].first;
        quarter.quarter = quarters[i].second;
        // Figures fall from slot to slot: sales run 115, 110, 105, 100 and pre-tax profit 13, 12,
        // 11, 10, so the latest quarter is ahead of its year-earlier one in both pairs and no base
        // is zero.
        quarter.sales = 100.0 + 5 * (3 - i);
        quarter.eps = 0.5 + 0.05 * (3 - i);
        // Leaves the profit of the chosen slot unset instead of writing a zero, since a missing
        // figure is what the load estimates. With slot -1 the test holds for all four quarters.
        if (i != slot)
            quarter.preTaxProfit = 10.0 + (3 - i);
        fixture.quarters.push_back(quarter);
    }
    // Keeps the database open while the snapshot and the reader below use it. Being declared
    // first, it is also destroyed last; the company outlives all three through its shared pointer.
    BuiltLibrary built = BuildLibrary(libraryPath, {fixture});
    db::Snapshot rows = built.database->openQuery(QStringLiteral("SELECT * FROM Company"));
    RovaRecordReader reader(*built.database, rows);
    auto company = std::make_shared<clsROVACompany>();
    company->PortID = -1;
    company->LoadCurrentCompany(reader);
    return company;
}

// Answers the report's questions about portfolio value from plain fields, so a test sets the
// totals of the foot line directly, without companies that add up to them.
class Window : public RovaParent {
public:
    double TotalValue() const override { return total; }
    double Small() const override { return small; }
    double Medium() const override { return medium; }
    double Large() const override { return large; }

    double total = 0;
    double small = 0;
    double medium = 0;
    double large = 0;
};

// Sets the clock and the parent window before a test body runs. Clock and message handling reach
// beyond the fixture's own objects, so whatever a test changes there has to be undone when the
// fixture goes.
class RovaTrendPage : public ::testing::Test {
protected:
    RovaTrendPage()
    {
        // Ten in the morning of Today, so that a price dated n days back is n days old in each
        // run.
        rt::setClockForTesting([] { return QDateTime(rt::toQDate(Today), QTime(10, 0)); });
        rova.parentForm = &window;
    }
    // Removes the clock override, which would otherwise stay in force for tests run later in the
    // same process.
    ~RovaTrendPage() override { rt::setClockForTesting({}); }

    // Prints one page of the companies on the screen canvas. Afterwards the recording holds just
    // the calls of PutDataIntoTrend, which the text and box helpers rely on.
    void draw(const RovaCompanies& companies, std::int16_t page = 1)
    {
        screen.clearCalls();
        rova.TrendCanvasReg.RegisterCanvasScaleAndMargins(&screen, 0, 0, 0, 0);
        // Rounds up to full pages of thirteen: 26 companies give 38 / 13 = 2 pages, 27 give 39 /
        // 13 = 3, and an empty list gives 0.
        rova.setNumPages(clsRova::TrendReport, static_cast<std::int16_t>((companies.size() + 12) / 13));
        rova.setCurrentPage(clsRova::TrendReport, page);
        rova.DrawROVATREND();
        // Drops the calls of the empty form, so its headings and fills cannot be taken for cells.
        // The page number survives because PutDataIntoTrend prints it.
        screen.clearCalls();
        rova.PutDataIntoTrend(companies);
    }

    double boundary(int j) const
    {
        // Column edges are kept as fractions of the drawing width, so the result follows the
        // registered canvas and is valid only after a registration.
        return rova.columns(clsRova::TrendReport)[static_cast<std::size_t>(j)] * rova.TrendCanvasReg.drawingWidth();
    }
    // Both edges are excluded, so a text or box that starts exactly on a boundary belongs to
    // neither neighbour.
    bool inColumn(double x, int column) const { return x > boundary(column) && x < boundary(column + 1); }
    double bodyTop() const { return rova.TrendRect.y2; }
    double bodyBottom() const
    {
        return rova.lines(clsRova::TrendReport)[3] * rova.TrendCanvasReg.drawingHeight();
    }

    // The texts of the company rows printed in the column, top to bottom.
    std::vector<Printed> column(int j) const
    {
        // Limits the search to the body between the heading and the foot, as the page number and
        // the foot texts share the same x ranges.
        std::vector<Printed> texts;
        for (const Printed& p : printed(screen.calls()))
            if (inColumn(p.x, j) && p.y > bodyTop() && p.y < bodyBottom())
                texts.push_back(p);
        // Sorts by height because cells need not be printed from top to bottom; texts at equal
        // height keep the order in which they were printed.
        std::stable_sort(texts.begin(), texts.end(), [](const Printed& a, const Printed& b) { return a.y < b.y; });
        return texts;
    }
    QStringList columnTexts(int j) const
    {
        QStringList texts;
        for (const Printed& p : column(j))
            texts.append(p.text);
        return texts;
    }
    // Texts below the body: the foot line.
    QStringList footTexts() const
    {
        QStringList texts;
        for (const Printed& p : printed(screen.calls()))
            if (p.y > bodyBottom())
                texts.append(p.text);
        return texts;
    }
    int pinkBoxes(int j) const
    {
        // Colours are written blue, green, red, so &HC0C0FF is a light red. The capture takes the
        // x of the box's first corner, which alone decides the column the box is counted in.
        static const QRegularExpression pattern(QStringLiteral("^FilledBox \\(([^,]+), [^)]+\\)-.* colour=&HC0C0FF"));
        int count = 0;
        for (const QString& call : screen.calls()) {
            const QRegularExpressionMatch m = pattern.match(call);
            if (m.hasMatch() && inColumn(m.captured(1).toDouble(), j))
                ++count;
        }
        return count;
    }

    TempHome home;
    // Takes the message that an empty list brings up, so a test can read it and no dialog waits
    // for a click.
    FakeMessageService messages;
    // Stands before rova because rova keeps a pointer to it in parentForm; members go in reverse
    // order, so the window is still there while rova is destroyed.
    Window window;
    clsRova rova;
    draw::RecordingCanvas screen{QSize(1056, 816)};
};

// One change to the steady company and what a single column must then show. Other columns are not
// looked at, so a case says nothing about side effects there.
struct CellCase {
    const char* what;
    std::function<void(clsROVACompany&)> change;
    int column;
    QStringList texts; // the column's texts top to bottom
    int pinkBoxes;
};

class RovaTrendCells : public RovaTrendPage, public ::testing::WithParamInterface<CellCase> {};

// Draws a single company, so the column's texts are its first line, its second line and, in the
// value column, a third.
TEST_P(RovaTrendCells, ColumnTextsAndPinkBoxes)
{
    auto company = steadyCompany();
    GetParam().change(*company);
    draw({company});
    EXPECT_EQ(columnTexts(GetParam().column), GetParam().texts) << GetParam().what;
    EXPECT_EQ(pinkBoxes(GetParam().column), GetParam().pinkBoxes) << GetParam().what;
}

// Shortens the size cases below; a null passes through as well and is expected to count as Medium.
void sales(clsROVACompany& c, rt::Variant value)
{
    c.Sales12Mon1 = std::move(value);
}

// The size cases stand on both sides of each limit: 399.9 is Small, 400 and 4000 are Medium,
// 4000.1 is Large. Sales and pre-tax profit changes show one decimal and EPS changes two, so
// 12.345 reads 12.3% or 12.35%. A null change prints nothing, whereas a null return prints NMF.
INSTANTIATE_TEST_SUITE_P(
    RovaTrendPage, RovaTrendCells,
    ::testing::Values(
        CellCase{"identity", [](clsROVACompany&) {}, 0, {"HWO"}, 0},
        CellCase{"sales 399.9", [](clsROVACompany& c) { sales(c, rt::Variant(399.9)); }, 1,
                 {"Harwell Optics", "Small"}, 0},
        CellCase{"sales 400", [](clsROVACompany& c) { sales(c, rt::Variant(400.0)); }, 1,
                 {"Harwell Optics", "Medium"}, 0},
        CellCase{"sales 4000", [](clsROVACompany& c) { sales(c, rt::Variant(4000.0)); }, 1,
                 {"Harwell Optics", "Medium"}, 0},
        CellCase{"sales 4000.1", [](clsROVACompany& c) { sales(c, rt::Variant(4000.1)); }, 1,
                 {"Harwell Optics", "Large"}, 0},
        CellCase{"sales missing", [](clsROVACompany& c) { sales(c, rt::Variant::null()); }, 1,
                 {"Harwell Optics", "Medium"}, 0},
        CellCase{"sales change with one decimal", [](clsROVACompany& c) { c.SalesChange = rt::Variant(12.345); }, 2,
                 {"12.3%", "9.0%"}, 0},
        CellCase{"pre-tax profit change with one decimal",
                 [](clsROVACompany& c) { c.PTPChange2 = rt::Variant(12.345); }, 3, {"20.0%", "12.3%"}, 0},
        CellCase{"EPS change with two decimals", [](clsROVACompany& c) { c.EPSChange = rt::Variant(12.345); }, 4,
                 {"12.35%", "11.00%"}, 0},
        CellCase{"12-month EPS change with two decimals",
                 [](clsROVACompany& c) { c.EPS12MonChange2 = rt::Variant(12.345); }, 5, {"10.00%", "12.35%"}, 0},
        CellCase{"sales behind their forecast", [](clsROVACompany& c) { c.SalesChange2 = rt::Variant(7.9); }, 2,
                 {"10.0%", "7.9%"}, 1},
        CellCase{"EPS behind the forecast on both lines",
                 [](clsROVACompany& c) {
                     // Both lines fall short of the 10 forecast, the first by a hundredth, which
                     // shows that the figure is compared before any coarse rounding; each line
                     // gets its own box.
                     c.EPSChange = rt::Variant(9.99);
                     c.EPSChange2 = rt::Variant(-5.0);
                 },
                 4, {"9.99%", "-5.00%"}, 2},
        CellCase{"zero year-ago sales, no box",
                 [](clsROVACompany& c) {
                     c.QtrSales2 = rt::Variant(0.0);
                     // Far below the forecast of 8, so a box would appear if the zero base did not
                     // rule it out; the case would prove nothing with the steady value of 10.
                     c.SalesChange = rt::Variant(-100.0);
                 },
                 2, {"NAN", "9.0%"}, 0},
        CellCase{"zero year-ago pre-tax profit", [](clsROVACompany& c) { c.QtrPreTaxProfit4 = rt::Variant(0.0); }, 3,
                 {"20.0%", "NAN"}, 0},
        CellCase{"zero year-ago EPS", [](clsROVACompany& c) { c.QtrEps2 = rt::Variant(0.0); }, 4, {"NAN", "11.00%"},
                 0},
        CellCase{"zero year-ago 12-month EPS", [](clsROVACompany& c) { c.Eps12Mon4 = rt::Variant(0.0); }, 5,
                 {"10.00%", "NAN"}, 0},
        CellCase{"unset change, no box", [](clsROVACompany& c) { c.EPSChange2 = rt::Variant::null(); }, 4,
                 {"20.00%"}, 0},
        CellCase{"no forecast, no box", [](clsROVACompany& c) { c.ProjSalesGrowth = rt::Variant::null(); }, 2,
                 {"10.0%", "9.0%"}, 0},
        CellCase{"estimated growth", [](clsROVACompany&) {}, 6, {"10.0%"}, 0},
        CellCase{"projected return", [](clsROVACompany&) {}, 7, {"14.0%"}, 0},
        CellCase{"projected return Null", [](clsROVACompany& c) { c.PAR = rt::Variant::null(); }, 7, {"NMF"}, 0},
        CellCase{"total return Null", [](clsROVACompany& c) { c.TotalReturn = rt::Variant::null(); }, 8, {"NMF"},
                 0},
        CellCase{"shares", [](clsROVACompany& c) { c.NumShares = rt::Variant(1250.4); }, 9, {"1250"}, 0},
        CellCase{"value, price and date", [](clsROVACompany& c) { c.Currentprice = rt::Variant(1234.5); }, 10,
                 {"3000.0", "1,234.50", "06/14/04"}, 0},
        CellCase{"share of the portfolio", [](clsROVACompany& c) { c.PercOfPort = rt::Variant(0.1234); }, 11,
                 {"12.3%"}, 0},
        CellCase{"share of the whole library", [](clsROVACompany& c) { c.PercOfPort = rt::Variant(); }, 11,
                 {"0.0%"}, 0},
        CellCase{"recommendation", [](clsROVACompany&) {}, 12, {"Hold"}, 0}));

TEST_F(RovaTrendPage, SecondLineStandsHalfABandBelowTheFirst)
{
    draw({steadyCompany(), steadyCompany()});
    const std::vector<Printed> texts = column(2);
    // Two companies with two lines each; the assertion also guards the indexing below.
    ASSERT_EQ(texts.size(), 4u);
    // Divides the body from its upper rule to the foot into thirteen equal bands, one for a
    // company. The first line of the second company is therefore one whole band below that of the
    // first.
    const double band = (bodyBottom() - rova.lines(clsRova::TrendReport)[2] * rova.TrendCanvasReg.drawingHeight()) / 13;
    EXPECT_NEAR(texts[1].y - texts[0].y, band / 2, 0.5);
    EXPECT_NEAR(texts[2].y - texts[0].y, band, 0.5);
    // Right-aligned an "M" in from the column's right boundary.
    EXPECT_LT(texts[0].x, boundary(3));
}

TEST_F(RovaTrendPage, MarksOfEstimatedProfitAndOldPrices)
{
    struct Case {
        const char* what;
        int estimated; // slot of IsEstimate set, -1 none
        int priceDays;
        bool firstLineRed;
        bool secondLineRed;
        bool dateRed;
    };
    // Slots 0 and 1 are the two quarters compared on the first line, slots 2 and 3 those on the
    // second, so an estimate in either half of a pair marks its line. Prices of 7 and 8 days stand
    // on either side of the limit for a red date.
    for (const Case& c : {Case{"none", -1, 7, false, false, false}, Case{"slot 0", 0, 1, true, false, false},
                          Case{"slot 1", 1, 1, true, false, false}, Case{"slot 2", 2, 1, false, true, false},
                          Case{"slot 3", 3, 8, false, true, true}}) {
        // Adding one keeps the names free of a minus sign, slot0.mdb to slot4.mdb, and gives each
        // case a library of its own.
        auto company = companyWithEstimatedSlot(home.file(QStringLiteral("slot%1.mdb").arg(c.estimated + 1)),
                                                c.estimated);
        // Confirms that the load marked the chosen slot and no other, so that a failure further
        // down points to the drawing and not to the estimate.
        for (int slot = 0; slot < 4; ++slot)
            ASSERT_EQ(company->IsEstimate(slot), slot == c.estimated) << c.what;
        company->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -c.priceDays, Today);
        company->Currentprice = rt::Variant(30.0);
        draw({company});
        const std::vector<Printed> profit = column(3);
        ASSERT_EQ(profit.size(), 2u) << c.what;
        // The end of the recorded style holds slant and colour; &HFF is pure red in the blue,
        // green, red order.
        const QString redItalic = QStringLiteral("/I colour=&HFF inline");
        EXPECT_EQ(profit[0].style.endsWith(redItalic), c.firstLineRed) << c.what;
        EXPECT_EQ(profit[1].style.endsWith(redItalic), c.secondLineRed) << c.what;
        const std::vector<Printed> holding = column(10);
        ASSERT_EQ(holding.size(), 3u) << c.what;
        EXPECT_EQ(holding[2].style.endsWith(QStringLiteral("colour=&HFF inline")), c.dateRed) << c.what;
        // Colours and slant go back for the next cells.
        for (int j : {4, 11}) {
            // Columns 4 and 11 lie directly to the right of the two marked ones, where a colour or
            // slant left switched on would show first.
            for (const Printed& p : column(j)) {
                EXPECT_TRUE(p.style.endsWith(QStringLiteral("colour=&H0 inline")) &&
                            !p.style.contains(QStringLiteral("/I ")))
                    << c.what << " " << p.style.toStdString();
            }
        }
    }
}

TEST_F(RovaTrendPage, FootLineSplitsARealPortfolioBySize)
{
    struct Case {
        const char* what;
        bool portfolio;
        double small, medium, large, total;
        QStringList texts;
    };
    // With a total of 12345.6 the parts give 2469.12 / 12345.6 = 20.0%, then 30.0% and 50.0%, and
    // the total is rounded to whole dollars. A total of zero must print no foot line, as there is
    // nothing to divide by, and the whole library has none either.
    for (const Case& c :
         {Case{"shares of 20, 30 and 50 %",
               true,
               2469.12,
               3703.68,
               6172.8,
               12345.6,
               {"Small: 20.0%", "Medium: 30.0%", "Large: 50.0%", "Total Dollar Value:  $12,346"}},
          Case{"one size only", true, 0, 500, 0, 500, {"Small: 0.0%", "Medium: 100.0%", "Large: 0.0%",
                                                        "Total Dollar Value:  $500"}},
          Case{"a portfolio worth nothing", true, 0, 0, 0, 0, {}},
          Case{"the whole library", false, 2469.12, 3703.68, 6172.8, 12345.6, {}}}) {
        rova.setIsAPortfolio(c.portfolio);
        window.small = c.small;
        window.medium = c.medium;
        window.large = c.large;
        window.total = c.total;
        draw({steadyCompany()});
        EXPECT_EQ(footTexts(), c.texts) << c.what;
    }
    // Each text starts at its boundary.
    rova.setIsAPortfolio(true);
    // The other amounts are left from the last case, so the shares no longer add up; here just the
    // places of the four texts matter.
    window.large = 10;
    draw({steadyCompany()});
    std::vector<double> starts;
    for (const Printed& p : printed(screen.calls()))
        if (p.y > bodyBottom())
            starts.push_back(p.x);
    ASSERT_EQ(starts.size(), 4u);
    // Texts are taken in printing order and must start at boundaries 2, 4, 6 and 8, two columns
    // apart.
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], boundary(2 + 2 * static_cast<int>(i)), 1.0);
}

TEST_F(RovaTrendPage, ThirteenCompaniesAPage)
{
    struct Case {
        int companies;
        std::int16_t page;
        int namesShown;
        const char* lastName;
        const char* heading;
    };
    // 26 fills the second page exactly and must not open a third; 27 puts one company alone on
    // page 3. The second page starts at company 14 and ends at 26 in both cases.
    for (const Case& c : {Case{26, 2, 13, "Company 26", "Page: 2 of 2"}, Case{27, 2, 13, "Company 26", "Page: 2 of 3"},
                          Case{27, 3, 1, "Company 27", "Page: 3 of 3"}}) {
        RovaCompanies companies;
        for (int i = 1; i <= c.companies; ++i)
            companies.push_back(steadyCompany(QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0'))));
        draw(companies, c.page);
        // Makes sure the requested page was taken, since the names below would otherwise be
        // checked against the wrong page.
        ASSERT_EQ(rova.CurrentPage(clsRova::TrendReport), c.page);
        QStringList names;
        // The name column also holds the size under each name, so texts are picked by the prefix
        // that the generated names share.
        for (const QString& text : columnTexts(1))
            if (text.startsWith(QStringLiteral("Company")))
                names.append(text);
        ASSERT_EQ(names.size(), c.namesShown) << c.companies;
        EXPECT_EQ(names.last(), QString::fromLatin1(c.lastName));
        const std::vector<Printed> all = printed(screen.calls());
        EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                [&](const Printed& p) { return p.text == QString::fromLatin1(c.heading); }))
            << c.heading;
    }
}

TEST_F(RovaTrendPage, DrawnZonesLeadTheHitTestsToHeadingsAndRows)
{
    RovaCompanies companies;
    // One more than a page holds, so that turning the page leads to a company.
    for (int i = 0; i < 14; ++i)
        companies.push_back(steadyCompany());
    draw(companies);
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const double epsCentre = (boundary(4) + boundary(5)) / 2;
    // Looks for the heading zone, among 6 and 7, under the middle of the EPS column. The share
    // count column lies in neither and gives -1.
    ASSERT_EQ(rova.FindZoneColumn(epsCentre, 6, 7), 6);
    rova.GetLandingZoneCoords(6, x1, y1, x2, y2);
    // Takes x from the left edge of the zone, hence the subtraction, whereas
    // getCompanyFromHighlighterandY below is given y as measured on the page.
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(6, epsCentre - x1), 3);
    EXPECT_EQ(rova.FindZoneColumn((boundary(9) + boundary(10)) / 2, 6, 7), -1);
    EXPECT_EQ(rova.FindZoneColumn((boundary(11) + boundary(12)) / 2, 6, 7), 7);
    rova.GetLandingZoneCoords(8, x1, y1, x2, y2);
    EXPECT_NEAR(y1, rova.TrendRect.y2 - TwipsPerPixelY, 1.0);
    // Half a band below the zone's top is the middle of the first row: company 1 on the first page
    // and, at the same spot after turning, 1 + 13 = 14.
    const double band = (y2 - y1) / 13.0;
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(8, y1 + band / 2).toDouble(), 1.0);
    rova.turnpage(clsRova::TrendReport, 1);
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(8, y1 + band / 2).toDouble(), 14.0);
    // The frozen heading ends after the ticker and company name columns.
    EXPECT_NEAR(rova.TrendRect.x2, boundary(2) + TwipsPerPixelX, 1.0);
}

TEST_F(RovaTrendPage, PrinterGetsRulesOfThreeAndNoShading)
{
    // Registered in place of the screen, this canvas shows how the form adapts to a printer: rules
    // of width 3, none of width 1 and no light yellow fill.
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{15840, 12240, 600}};
    rova.TrendCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0, 0, 0, 0);
    rova.DrawROVATREND();
    EXPECT_FALSE(printer.calls(QStringLiteral("DrawWidth 3")).isEmpty());
    EXPECT_TRUE(printer.calls(QStringLiteral("DrawWidth 1")).isEmpty());
    for (const QString& call : printer.calls(QStringLiteral("FilledBox")))
        EXPECT_FALSE(call.contains(QStringLiteral("&HA0FFFF"))) << call.toStdString();
    // Puts the screen back as the registered canvas. It also wipes the form's calls, so the form
    // is drawn once more before its shading is counted.
    draw({});
    rova.DrawROVATREND();
    int shaded = 0;
    for (const QString& call : screen.calls(QStringLiteral("FilledBox")))
        shaded += call.contains(QStringLiteral("&HA0FFFF")) ? 1 : 0;
    EXPECT_EQ(shaded, 6);
}

TEST_F(RovaTrendPage, EmptyListShowsTheMessageOverTheForm)
{
    draw({});
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("No Data"));
    // The form's own texts were cleared by draw, so this says that an empty list prints nothing at
    // all, not even a page number.
    EXPECT_TRUE(screen.calls(QStringLiteral("Print")).isEmpty());
}

// Pictures for a person to look at, in VELDRIN_REVIEW_DIR when it is set.
TEST_F(RovaTrendPage, ReviewPictures)
{
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    // Without the variable the pictures go to a temporary folder that is deleted with its object,
    // and the test still checks that drawing and saving succeed.
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    RovaCompanies companies;
    const char* names[] = {"Harwell Optics", "Bramblecote Freight Systems Incorporated", "Tanager Foods"};
    // Fifteen companies fill one page and start a second. The steps bring out the marks: sales run
    // from 150 to 5750 through all three sizes, SalesChange2 stays below its forecast of 8 up to i
    // = 3, and prices are 8 and 9 days old at i = 8 and 9.
    for (int i = 0; i < 15; ++i) {
        auto c = steadyCompany(QString::fromLatin1(names[i % 3]));
        c->Sales12Mon1 = rt::Variant(150.0 + i * 400);
        c->EPSChange = rt::Variant(5.0 + i * 2.125);
        c->SalesChange2 = rt::Variant(4.0 + i);
        c->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -(i % 10), Today);
        if (i % 6 == 4)
            c->PAR = rt::Variant::null();
        companies.push_back(c);
    }
    // Estimated pre-tax profit on the first and the second line.
    companies[1] = companyWithEstimatedSlot(home.file(QStringLiteral("first.mdb")), 0);
    companies[2] = companyWithEstimatedSlot(home.file(QStringLiteral("second.mdb")), 3);
    rova.portName = QStringLiteral("Retirement");
    rova.setIsAPortfolio(true);
    // Assigns to the existing object, so the pointer in rova stays valid.
    window = Window{};
    window.small = 9000;
    window.medium = 21000;
    window.large = 15000;
    // The sum of the three parts, which makes the foot line read 20.0%, 46.7% and 33.3%.
    window.total = 45000;
    // The second size is the first at about 60 percent, to show how the report looks when scaled
    // down.
    for (auto [width, height, label] : {std::tuple{1056, 816, "100"}, std::tuple{634, 490, "60"}}) {
        for (std::int16_t page : {std::int16_t{1}, std::int16_t{2}}) {
            // Lives for one picture, so each pass has to register its own canvas before drawing.
            draw::ImageCanvas canvas(width, height);
            rova.TrendCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
            rova.setNumPages(clsRova::TrendReport, 2);
            rova.setCurrentPage(clsRova::TrendReport, page);
            rova.DrawROVATREND();
            rova.PutDataIntoTrend(companies);
            EXPECT_TRUE(canvas.image().save(
                dir.filePath(QStringLiteral("rova-trend-%1-page%2.png").arg(QLatin1String(label)).arg(page))));
        }
    }
    // The printed page, landscape within half-inch margins.
    draw::PdfCanvas pdf(dir.filePath(QStringLiteral("rova-trend-printed.pdf")));
    pdf.setOrientation(draw::Landscape);
    // The orientation is set on the PDF and on the registration alike, before the registration
    // works out scale and margins.
    rova.TrendCanvasReg.setOrientation(draw::Landscape);
    rova.TrendCanvasReg.RegisterCanvasScaleAndMargins(&pdf, 0.5F, 0.5F, 0.5F, 0.5F);
    rova.setCurrentPage(clsRova::TrendReport, 1);
    rova.DrawROVATREND();
    rova.PutDataIntoTrend(companies);
    // Closes the document before its pages are counted; one page of the report must not spill onto
    // a second sheet.
    pdf.endDoc();
    EXPECT_EQ(pdf.pageCount(), 1);
}

} // namespace
