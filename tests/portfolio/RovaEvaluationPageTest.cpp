// The Rova evaluation page: the cells and marks of a company on the recording canvas, the
// printer's form, paging, and pictures for review.

#include "portfolio/RovaRecordReader.h"
#include "portfolio/clsRova.h"

#include "FakeMessageService.h"
#include "RovaPrintedTexts.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// Draws the evaluation page on a canvas that records its calls as text, then checks what was
// printed, boxed or shaded, and where. Most tests start from one unremarkable company, change a
// figure or two, draw, and read back the texts or boxes lying between two column boundaries. The
// other tests cover page turning, the hit tests on headings and rows, the printer's form, the
// empty list and pictures saved to disk. The clock is pinned to this date, because the colour of a
// price date depends on its age. The user's estimate is switched by a global, which the fixture
// resets around each test.
const rt::Date Today = rt::DateSerial(2004, 6, 15);

// A company whose figures call for no mark.
std::shared_ptr<clsROVACompany> steadyCompany(const QString& name = QStringLiteral("Harwell Optics"))
{
    // The percentages below are entered by hand, not worked out here, so they have to agree with
    // the figures beside them: 0.6 against 0.5 is 20%, 110 against 100 is 10%, and 12 of 110 is
    // 10.9%. A test that alters a quarter's figure has to alter its change as well.
    auto c = std::make_shared<clsROVACompany>();
    c->Name = name;
    c->ticker = QStringLiteral("HWO");
    c->CurrentDiv = rt::Variant(0.5);
    c->CurrentDivYield = rt::Variant(1.2);
    c->est_eps = rt::Variant(2.0);
    c->QtrEndDate = rt::DateSerial(2004, 3, 31);
    c->QtrEps1 = rt::Variant(0.6);
    c->QtrEps2 = rt::Variant(0.5);
    c->EPSChange = rt::Variant(20.0);
    c->QtrSales1 = rt::Variant(110.0);
    c->QtrSales2 = rt::Variant(100.0);
    c->SalesChange = rt::Variant(10.0);
    c->QtrPreTaxProfit1 = rt::Variant(12.0);
    c->QtrPreTaxProfit2 = rt::Variant(10.0);
    c->PTPToSales1 = rt::Variant(10.9);
    c->PTPToSales2 = rt::Variant(10.0);
    c->PTPChange = rt::Variant(20.0);
    c->Eps12Mon1 = rt::Variant(2.2);
    c->Eps12Mon2 = rt::Variant(2.0);
    c->EPS12MonChange = rt::Variant(10.0);
    c->Currentprice = rt::Variant(30.0);
    // One day old, well inside the week after which the page prints the date in red.
    c->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -1, Today);
    c->Avg5YrHighPE = rt::Variant(25.0);
    c->Avg5yrLowPE = rt::Variant(15.0);
    c->Avg5YrPE = rt::Variant(0.0);
    // The forecasts sit below the actual changes, 10 against 20 for earnings and 8 against 10 for
    // sales, because a change behind its forecast gets a pink box.
    c->ProjEPSGrowth = rt::Variant(10.0);
    c->ProjSalesGrowth = rt::Variant(8.0);
    // A ratio below 1 would be boxed, so 2 keeps column 14 plain.
    c->iUpdownratio = rt::Variant(2.0);
    return c;
}

// The user's estimate of 1 in use: the P/E is the price, the relative value 100 x price /
// average P/E, the five-year high 1 x (1 + growth)^4 x high P/E. With no growth and a
// high P/E equal to the price the compound return is the yield.
void useEstimate(clsROVACompany& c, double price, double avgPE, double highPE, double yield = 1.2)
{
    // This is a global, not a field of the company, so it stays on for companies drawn later in
    // the same test. The fixture's constructor and destructor turn it off again.
    AllowRovaEst = true;
    c.UseEpsOverride = true;
    // An estimate of exactly 1 keeps the arithmetic readable. With price 30 and average P/E 37.5,
    // the P/E is 30 and the relative value 100 x 30 / 37.5 = 80.
    c.UserEstEPS = rt::Variant(1.0);
    // Zero growth makes the growth factor 1, so the five-year high is simply the high P/E. It also
    // replaces the forecast of 10 that steadyCompany sets, so an earnings change of 0 or more is
    // no longer behind its forecast.
    c.ProjEPSGrowth = rt::Variant(0.0);
    c.Currentprice = rt::Variant(price);
    c.Avg5YrPE = rt::Variant(avgPE);
    c.Avg5YrHighPE = rt::Variant(highPE);
    c.CurrentDivYield = rt::Variant(yield);
}

// Holds one page object and one recording canvas per test, with helpers that turn recorded calls
// into the contents of a column. GoogleTest builds a new instance for each test, so nothing
// recorded or registered carries over; only the clock and the estimate switch are global and need
// resetting.
class RovaEvaluationPage : public ::testing::Test {
protected:
    RovaEvaluationPage()
    {
        // Runs after the members are built, so the fixed time applies from the test body on, not
        // while clsRova is being constructed.
        rt::setClockForTesting([] { return QDateTime(rt::toQDate(Today), QTime(10, 0)); });
        AllowRovaEst = false;
    }
    ~RovaEvaluationPage() override
    {
        // An empty function takes the fixed time away, so that tests in other suites do not
        // inherit it.
        rt::setClockForTesting({});
        AllowRovaEst = false;
    }

    void draw(draw::Canvas& canvas, const RovaCompanies& companies)
    {
        // The canvas has to be registered before the form is drawn, since both drawing calls take
        // their target from the registration and not from an argument.
        rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        // Rounds up to whole pages of 13 companies: 13 give 25 / 13 = 1, 14 give 26 / 13 = 2, and
        // an empty list gives 12 / 13 = 0.
        rova.setNumPages(clsRova::EvaluationReport, static_cast<std::int16_t>((companies.size() + 12) / 13));
        rova.DrawROVAFRONT();
        // The form's letters stand under the columns too.
        screen.clearCalls();
        // Draws only the companies of the current page. That page is not reset here, so a test
        // that has turned the page stays on it.
        rova.PutDataIntoRova(companies);
    }

    double boundary(int j) const
    {
        // The column table holds fractions of the drawing width. Multiplying by the registered
        // width gives the same units as the recorded x positions, whichever canvas is registered.
        return rova.columns(clsRova::EvaluationReport)[static_cast<std::size_t>(j)] *
               rova.RovaCanvasReg.drawingWidth();
    }
    // Column j runs from boundary j to boundary j + 1. Both comparisons are strict, so something
    // starting exactly on a rule belongs to neither neighbour.
    bool inColumn(double x, int column) const { return x > boundary(column) && x < boundary(column + 1); }

    // The texts of the company rows printed in the column, top to bottom.
    std::vector<Printed> column(int j) const
    {
        std::vector<Printed> texts;
        // Texts at or above the bottom of the header are skipped, because the data pass also
        // prints a page heading there.
        for (const Printed& p : printed(screen.calls()))
            if (inColumn(p.x, j) && p.y > rova.headerRect.y2)
                texts.push_back(p);
        return texts;
    }
    int boxes(int j, const QString& colour) const
    {
        // Captures the x of the box's first corner and its colour. The colour is compared whole,
        // so &HFFFF is not mistaken for a longer value that begins the same way. A box counts for
        // the column in which its first corner lies.
        static const QRegularExpression pattern(QStringLiteral("^FilledBox \\(([^,]+), [^)]+\\)-.* colour=(&H[0-9A-F]+)"));
        int count = 0;
        for (const QString& call : screen.calls()) {
            const QRegularExpressionMatch m = pattern.match(call);
            if (m.hasMatch() && m.captured(2) == colour && inColumn(m.captured(1).toDouble(), j))
                ++count;
        }
        return count;
    }

    TempHome home;
    FakeMessageService messages;
    clsRova rova;
    draw::RecordingCanvas screen{QSize(1056, 816)};
};

// One row of the table below: a change made to the steady company, then the column to inspect, the
// exact text expected there and the box expected with it. The first field appears only in failure
// messages.
struct MarkCase {
    const char* what;
    std::function<void(clsROVACompany&)> change;
    int column;
    const char* text;      // shown in the column's rows
    const char* boxColour; // nullptr: no box of any mark colour in the column
};

// Joins the page fixture with the parameter, so every row of the table gets its own page, canvas
// and reset globals.
class RovaEvaluationMarks : public RovaEvaluationPage, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(RovaEvaluationMarks, CellTextAndItsBox)
{
    auto company = steadyCompany();
    GetParam().change(*company);
    draw(screen, {company});
    const int j = GetParam().column;
    bool shown = false;
    // One matching text anywhere in the column is enough, since a cell holds several: two
    // quarters' figures and their change, for example.
    for (const Printed& p : column(j))
        shown = shown || p.text == QString::fromLatin1(GetParam().text);
    EXPECT_TRUE(shown) << GetParam().what;
    const int pink = boxes(j, QStringLiteral("&HC0C0FF"));
    const int yellow = boxes(j, QStringLiteral("&HFFFF"));
    if (!GetParam().boxColour) {
        EXPECT_EQ(pink + yellow, 0) << GetParam().what;
    } else {
        EXPECT_EQ(boxes(j, QString::fromLatin1(GetParam().boxColour)), 1) << GetParam().what;
    }
}

// The rows come in pairs on either side of a limit. Relative values from 80 to 150 are plain,
// while 79.9 and 150.1 are yellow; a return of 10 is plain and 9.9 yellow; a ratio of 1 is plain
// and 0.5 yellow. Dividing 3000 by the wanted value gives the average P/E that yields it at price
// 30: 3000 / 79.9 is about 37.55, and 100 x 30 / 37.55 is 79.9.
INSTANTIATE_TEST_SUITE_P(
    RovaEvaluationPage, RovaEvaluationMarks,
    ::testing::Values(
        MarkCase{"steady EPS", [](clsROVACompany&) {}, 4, "20.0%", nullptr},
        MarkCase{"EPS behind the forecast", [](clsROVACompany& c) { c.EPSChange = rt::Variant(9.9); }, 4, "9.9%",
                 "&HC0C0FF"},
        MarkCase{"year-ago EPS of 0",
                 [](clsROVACompany& c) {
                     // With no year-ago earnings to compare against, the cell reads NMF. The
                     // change of -100 is far behind the forecast of 10, so the missing box shows
                     // that this case is exempt from the mark.
                     c.QtrEps2 = rt::Variant(0.0);
                     c.EPSChange = rt::Variant(-100.0);
                 },
                 4, "NMF", nullptr},
        MarkCase{"sales behind their forecast", [](clsROVACompany& c) { c.SalesChange = rt::Variant(7.0); }, 5,
                 "7.0%", "&HC0C0FF"},
        MarkCase{"unset change", [](clsROVACompany& c) { c.PTPChange = rt::Variant::null(); }, 6, "10.0", nullptr},
        MarkCase{"relative value 79.9", [](clsROVACompany& c) { useEstimate(c, 30, 3000 / 79.9, 30); }, 10, "79.9",
                 "&HFFFF"},
        MarkCase{"relative value 80", [](clsROVACompany& c) { useEstimate(c, 30, 37.5, 30); }, 10, "80.0",
                 nullptr},
        MarkCase{"relative value 150", [](clsROVACompany& c) { useEstimate(c, 30, 20, 30); }, 10, "150.0",
                 nullptr},
        MarkCase{"relative value 150.1", [](clsROVACompany& c) { useEstimate(c, 30, 3000 / 150.1, 30); }, 10,
                 "150.1", "&HFFFF"},
        MarkCase{"return 9.9", [](clsROVACompany& c) { useEstimate(c, 30, 30, 30, 9.9); }, 15, "9.9", "&HFFFF"},
        MarkCase{"return 10", [](clsROVACompany& c) { useEstimate(c, 30, 30, 30, 10); }, 15, "10.", nullptr},
        MarkCase{"price above the high", [](clsROVACompany& c) { useEstimate(c, 55, 30, 50); }, 14, "0.0-",
                 "&HFFFF"},
        MarkCase{"price at the high", [](clsROVACompany& c) { useEstimate(c, 50, 30, 50); }, 14, "0.0", "&HFFFF"},
        MarkCase{"capped ratio", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(120.0); }, 14, "99.9+",
                 nullptr},
        MarkCase{"ratio of 1", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(1.0); }, 14, "1.0", nullptr},
        MarkCase{"ratio below 1", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(0.5); }, 14, "0.5",
                 "&HFFFF"},
        MarkCase{"no growth forecast", [](clsROVACompany& c) { c.ProjEPSGrowth = rt::Variant(0.0); }, 13, "NAN",
                 nullptr}));

// Lines are cut by position and not at word breaks, so spaces count and stay: the second line of
// the first name is a space, eight letters and a space. Characters after the thirtieth are
// dropped, which is why "lost!" does not appear.
TEST_F(RovaEvaluationPage, NamesRunOverThreeLinesOfTen)
{
    struct Case {
        const char* name;
        std::vector<const char*> lines;
    };
    for (const Case& c : {Case{"Abcdefghij Klmnopqr Uvwxy", {"Abcdefghij", " Klmnopqr ", "Uvwxy"}},
                          Case{"Abcdefghij0123456789ABCDEFGHIJlost!", {"Abcdefghij", "0123456789", "ABCDEFGHIJ"}}}) {
        screen.clearCalls();
        draw(screen, {steadyCompany(QString::fromLatin1(c.name))});
        const std::vector<Printed> texts = column(1);
        // Stops the test here on a mismatch, because the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(texts.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, QString::fromLatin1(c.lines[i])) << c.name;
            if (i > 0) {
                EXPECT_GT(texts[i].y, texts[i - 1].y);
            }
        }
    }
}

TEST_F(RovaEvaluationPage, OnlyAPriceOlderThanAWeekIsRed)
{
    // Both sides of the limit, counted from Today: 8 June is seven days old and stays black, 7
    // June is eight days old and turns red. The pairs deduce const char* for the text, so literals
    // of different lengths can share one list.
    for (auto [days, colour] : {std::pair{7, "colour=&H0 inline"}, std::pair{8, "colour=&HFF inline"}}) {
        auto company = steadyCompany();
        company->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -days, Today);
        screen.clearCalls();
        draw(screen, {company});
        const std::vector<Printed> texts = column(9);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].text, rt::Format(rt::Variant(company->LastPriceDate), QStringLiteral("mm/dd/yy")));
        EXPECT_TRUE(texts[1].style.endsWith(QString::fromLatin1(colour))) << days << " " << texts[1].style.toStdString();
        // The price above the date has to stay black in both cases; only the date changes colour.
        EXPECT_TRUE(texts[0].style.endsWith(QStringLiteral("colour=&H0 inline")));
    }
}

// Day zero, which empty date fields of other programs hold, and any date before the
// years of figures show empty: the quarter's end and a year before it, and the price date.
TEST_F(RovaEvaluationPage, ADateOutsideTheYearsOfFiguresShowsEmpty)
{
    for (const rt::Date none : {rt::ZeroDate(), rt::DateSerial(1899, 6, 15)}) {
        auto company = steadyCompany();
        company->QtrEndDate = none;
        company->LastPriceDate = none;
        screen.clearCalls();
        draw(screen, {company});
        // Matches the two-digit pairs around a slash in any date format the cells might use, so
        // the check does not depend on the exact layout.
        static const QRegularExpression date(QStringLiteral("\\d\\d/\\d\\d"));
        for (const int j : {4, 9})
            for (const Printed& p : column(j))
                EXPECT_FALSE(date.match(p.text).hasMatch()) << "column " << j << ": " << p.text.toStdString();
        // Finding no date would also succeed on a blank column, so this confirms that the price
        // itself was still printed.
        ASSERT_EQ(column(9).size(), 1u) << "the price without its date";
        EXPECT_EQ(column(9)[0].text, QStringLiteral("30.00"));
    }
}

TEST_F(RovaEvaluationPage, UserEstimateIsBoxedInRedAndShownBelowTheCalculatedOne)
{
    auto company = steadyCompany();
    useEstimate(*company, 30, 30, 30);
    // Replaces the helper's estimate of 1 with a value that cannot be confused with the calculated
    // 2.00 printed above it.
    company->UserEstEPS = rt::Variant(2.5);
    draw(screen, {company});
    const std::vector<Printed> texts = column(3);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("2.00"));
    EXPECT_EQ(texts[1].text, QStringLiteral("2.50"));
    const QStringList outlines = screen.calls(QStringLiteral("Box"));
    ASSERT_EQ(outlines.size(), 1);
    // The space after &HFF ends the number, so a longer colour value such as &HFFFF does not pass
    // for red.
    EXPECT_TRUE(outlines[0].contains(QStringLiteral("&HFF "))) << outlines[0].toStdString();
}

// The latest quarter has no pre-tax profit: the record estimates it from the company's
// shares and tax rate and marks it.
std::shared_ptr<clsROVACompany> companyWithEstimatedProfit(const QString& libraryPath)
{
    CompanyFixture fixture;
    fixture.name = QStringLiteral("Cedarline Tools");
    fixture.ticker = QStringLiteral("CDT");
    fixture.lastFiscalYear = 2003;
    fixture.lastQuarterYear = 2004;
    fixture.lastQuarterQtr = 1;
    fixture.columns = {{QStringLiteral("CommonIssued"), rt::Variant(10.0f)},
                       {QStringLiteral("EstTaxRate"), rt::Variant(20.0f)},
                       {QStringLiteral("CurrentPrice"), rt::Variant(30.0f)}};
    // The pre-tax profit is deliberately left unset here and given for the year-ago quarter, so
    // one company carries both an estimated and a reported figure.
    QuarterFixture latest;
    latest.year = 2004;
    latest.quarter = 1;
    latest.sales = 110.0;
    latest.eps = 0.6;
    QuarterFixture yearAgo;
    yearAgo.year = 2003;
    yearAgo.quarter = 1;
    yearAgo.sales = 100.0;
    yearAgo.eps = 0.5;
    yearAgo.preTaxProfit = 12.0;
    fixture.quarters = {latest, yearAgo};
    // The database, the snapshot and the reader are local and end with this function, in reverse
    // order of their declaration, so the reader goes before the database it refers to. The company
    // is returned after loading and is used without them.
    BuiltLibrary built = BuildLibrary(libraryPath, {fixture});
    db::Snapshot rows = built.database->openQuery(QStringLiteral("SELECT * FROM Company"));
    RovaRecordReader reader(*built.database, rows);
    auto company = std::make_shared<clsROVACompany>();
    company->PortID = -1;
    company->LoadCurrentCompany(reader);
    return company;
}

TEST_F(RovaEvaluationPage, EstimatedPreTaxProfitIsRedItalicOnItsLine)
{
    auto company = companyWithEstimatedProfit(home.file(QStringLiteral("vd.mdb")));
    // Index 0 is the latest quarter and 1 the year-ago one. Checking the flags first separates a
    // failure in loading from one in drawing.
    ASSERT_TRUE(company->IsEstimate(0));
    ASSERT_FALSE(company->IsEstimate(1));
    draw(screen, {company});
    const std::vector<Printed> texts = column(6);
    ASSERT_GE(texts.size(), 4u);
    const QString estimated = QStringLiteral("/I colour=&HFF inline");
    for (const Printed& p : texts) {
        // Texts on the same line share their y, so the first text's y identifies the latest
        // quarter. The comparison works both ways: texts on that line have to be red italic, and
        // those on other lines must not be.
        const bool firstLine = p.y == texts[0].y;
        EXPECT_EQ(p.style.endsWith(estimated), firstLine) << p.text.toStdString() << " " << p.style.toStdString();
    }
    // The colour is put back for the next column.
    for (const Printed& p : column(7))
        EXPECT_TRUE(p.style.endsWith(QStringLiteral("colour=&H0 inline"))) << p.style.toStdString();
}

TEST_F(RovaEvaluationPage, FourteenthCompanyStartsPageTwoInTheFirstBand)
{
    RovaCompanies companies;
    // Zero-padded names such as "Company 01" are exactly ten characters and fill a single line, so
    // the number of texts in column 1 equals the number of companies.
    for (int i = 1; i <= 14; ++i)
        companies.push_back(steadyCompany(QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0'))));
    draw(screen, companies);
    ASSERT_EQ(column(1).size(), 13u);
    const double firstBandTop = column(1)[0].y;
    // Turning the page only moves the position; the form and the data have to be drawn again, in
    // that order, before anything of page two is recorded.
    rova.turnpage(clsRova::EvaluationReport, 1);
    rova.DrawROVAFRONT();
    screen.clearCalls();
    rova.PutDataIntoRova(companies);
    const std::vector<Printed> names = column(1);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text, QStringLiteral("Company 14"));
    EXPECT_DOUBLE_EQ(names[0].y, firstBandTop);
    bool headingShown = false;
    // The recording was cleared after the form was drawn, so the page heading found here comes
    // from the data pass.
    for (const Printed& p : printed(screen.calls()))
        headingShown = headingShown || p.text == QStringLiteral("Page: 2 of 2");
    EXPECT_TRUE(headingShown);
}

TEST_F(RovaEvaluationPage, DrawnZonesLeadTheHitTestsToHeadingsAndRows)
{
    RovaCompanies companies;
    for (int i = 0; i < 14; ++i)
        companies.push_back(steadyCompany());
    draw(screen, companies);
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Columns 4 to 7 lie in zone 2; the price column in no heading zone.
    const double salesCentre = (boundary(5) + boundary(6)) / 2;
    // Searches zones 1 to 4, the headings; -1 means that no zone lies under the point, as for the
    // price column below.
    ASSERT_EQ(rova.FindZoneColumn(salesCentre, 1, 4), 2);
    rova.GetLandingZoneCoords(2, x1, y1, x2, y2);
    // The x passed here is measured from the zone's left edge, hence the subtraction of x1. The
    // row test further down takes y as it stands on the page.
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(2, salesCentre - x1), 4);
    EXPECT_EQ(rova.FindZoneColumn((boundary(9) + boundary(10)) / 2, 1, 4), -1);
    const double growthCentre = (boundary(12) + boundary(13)) / 2;
    ASSERT_EQ(rova.FindZoneColumn(growthCentre, 1, 4), 4);
    rova.GetLandingZoneCoords(4, x1, y1, x2, y2);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(4, growthCentre - x1), 8);
    // The body's rows are the drawn bands.
    rova.GetLandingZoneCoords(5, x1, y1, x2, y2);
    EXPECT_NEAR(y1, rova.headerRect.y2 - TwipsPerPixelY, 1.0);
    // The body is divided evenly into 13 bands, and the middle of a band is tested so that
    // rounding at its edges cannot matter.
    const double band = (y2 - y1) / 13.0;
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, y1 + band / 2).toDouble(), 1.0);
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, y2 - band / 2).toDouble(), 13.0);
    rova.turnpage(clsRova::EvaluationReport, 1);
    // Row numbers count through the whole list: the first band of page two is 13 + 1 = 14. Turning
    // the page is enough for this, without redrawing.
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, y1 + band / 2).toDouble(), 14.0);
}

TEST_F(RovaEvaluationPage, PrinterGetsWideRulesAndNoShading)
{
    // Has the same proportions as the screen canvas: 15840 / 1056 and 12240 / 816 are both 15.
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{15840, 12240, 600}};
    rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0, 0, 0, 0);
    rova.DrawROVAFRONT();
    EXPECT_TRUE(printer.calls(QStringLiteral("DrawWidth 4")).size() >= 1);
    EXPECT_TRUE(printer.calls(QStringLiteral("DrawWidth 1")).isEmpty());
    for (const QString& call : printer.calls(QStringLiteral("FilledBox")))
        EXPECT_FALSE(call.contains(QStringLiteral("&HA0FFFF"))) << call.toStdString();
    screen.clearCalls();
    // Registering the screen again redirects the same page object. The shaded boxes counted there
    // show that the shading exists and is left out only on the printer.
    rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&screen, 0, 0, 0, 0);
    rova.DrawROVAFRONT();
    int shaded = 0;
    for (const QString& call : screen.calls(QStringLiteral("FilledBox")))
        shaded += call.contains(QStringLiteral("&HA0FFFF")) ? 1 : 0;
    EXPECT_EQ(shaded, 6);
}

TEST_F(RovaEvaluationPage, EmptyListShowsTheMessageOverTheForm)
{
    draw(screen, {});
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("No Data"));
    // The recording starts after the form, so this means that the data pass prints nothing at all
    // for an empty list, not even a page heading.
    EXPECT_TRUE(screen.calls(QStringLiteral("Print")).isEmpty());
}

// Pictures for a person to look at, in VELDRIN_REVIEW_DIR when it is set.
TEST_F(RovaEvaluationPage, ReviewPictures)
{
    // Used when no folder is named; it is deleted with its contents at the end of the test, so the
    // pictures are then written only to prove that saving works.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    RovaCompanies companies;
    const char* names[] = {"Harwell Optics", "Bramblecote Freight Systems Incorporated", "Tanager Foods"};
    // Fifteen companies fill one page and put two on the next. The varying figures spread the
    // marks: the first ratio, 0.4, is below 1, and companies with i of 8 or 9 have prices older
    // than a week.
    for (int i = 0; i < 15; ++i) {
        auto c = steadyCompany(QString::fromLatin1(names[i % 3]));
        c->EPSChange = rt::Variant(5.0 + i * 2);
        c->iUpdownratio = rt::Variant(0.4 + i * 0.3);
        c->LastPriceDate = rt::DateAdd(QStringLiteral("d"), -(i % 10), Today);
        if (i % 4 == 1)
            useEstimate(*c, 30, 15 + i * 2, 30 + i, 8 + i * 0.5);
        companies.push_back(c);
    }
    AllowRovaEst = true;
    rova.portName = QStringLiteral("Retirement");
    for (auto [width, height, label] : {std::tuple{1056, 816, "100"}, std::tuple{634, 490, "60"}}) {
        for (std::int16_t page : {std::int16_t{1}, std::int16_t{2}}) {
            draw::ImageCanvas canvas(width, height);
            // Each picture has its own canvas, which lives for one pass of the loop, so it is
            // registered anew before drawing.
            rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
            rova.setNumPages(clsRova::EvaluationReport, 2);
            rova.setCurrentPage(clsRova::EvaluationReport, page);
            rova.DrawROVAFRONT();
            rova.PutDataIntoRova(companies);
            EXPECT_TRUE(canvas.image().save(
                dir.filePath(QStringLiteral("rova-evaluation-%1-page%2.png").arg(QLatin1String(label)).arg(page))));
        }
    }
}

} // namespace
