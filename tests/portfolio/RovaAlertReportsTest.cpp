// The Rova defense and offense reports: the cells and pink marks of a company on the
// recording canvas, the ACTION column, paging, the hit zones, and pictures for review.

#include "portfolio/clsRova.h"

#include "FakeMessageService.h"
#include "RovaPrintedTexts.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// Draws the defense and offense reports onto a recording canvas and reads the recorded calls back
// as cells and coloured boxes. A test builds companies from steadyCompany, changes what it is
// about and calls draw, which registers the canvas, draws the form, clears the calls and then
// draws the data. After that column, columnTexts and pinkBoxes sort the recorded positions into
// columns, using the boundaries of the report that draw noted in m_report, so they mean nothing
// before a draw. The clock, AllowRovaEst and RewardThreshold are shared by the whole process, and
// the fixture sets them before a test and puts them back after it.
const rt::Date Today = rt::DateSerial(2004, 6, 15);
// Compared as text with the colour in a recorded call, so the spelling must match exactly. The
// bytes run blue, green, red: full red with lighter green and blue.
const QString PinkColour = QStringLiteral("&HC0C0FF");

// A company that meets every forecast and every target.
std::shared_ptr<clsROVACompany> steadyCompany(const QString& name = QStringLiteral("Harwell Optics"))
{
    // The figures are chosen so that no cell turns pink: sales of 11 and 12 lie above the forecast
    // of 10, profit and EPS changes lie above 12, the ratio is at least 1 and the return of 18.5
    // is over the threshold of 15. A test that changes one figure can therefore put a mark down to
    // that figure.
    auto c = std::make_shared<clsROVACompany>();
    c->Name = name;
    c->ticker = QStringLiteral("HWO");
    c->QtrEndDate = rt::DateSerial(2004, 3, 31);
    c->ProjSalesGrowth = rt::Variant(10.0);
    c->ProjEPSGrowth = rt::Variant(12.0);
    c->SalesChange = rt::Variant(11.0);
    c->Sales12MonChange = rt::Variant(12.0);
    c->PTPChange = rt::Variant(15.0);
    c->PTP12MonChange = rt::Variant(13.0);
    c->EPSChange = rt::Variant(18.0);
    c->EPS12MonChange = rt::Variant(14.0);
    c->RelativeValue = rt::Variant(95.0);
    c->iUpdownratio = rt::Variant(3.0f);
    c->TotalReturn = rt::Variant(18.5);
    return c;
}

// Price above (or at) the forecast high through a user estimate of 1 with no growth:
// the high is the high P/E.
void priceAgainstHigh(clsROVACompany& c, double price, double high)
{
    // Switches a process-wide flag on, not just the company, so a caller that goes on to other
    // companies must switch it off again.
    AllowRovaEst = true;
    c.UseEpsOverride = true;
    c.UserEstEPS = rt::Variant(1.0);
    // With growth 0 the growth factor is 1 whatever its power, so a high P/E of 50 gives a
    // forecast high of 1 x 50 = 50.
    c.ProjEPSGrowth = rt::Variant(0.0);
    c.Currentprice = rt::Variant(price);
    c.Avg5YrHighPE = rt::Variant(high);
}

// The first corner of a recorded box. The x tells the column and the top tells the line, so the
// second corner is not kept.
struct Box {
    double x;
    double top;
};

class RovaAlertReports : public ::testing::Test {
protected:
    RovaAlertReports()
    {
        // A fixed time makes the date printed on the page predictable.
        rt::setClockForTesting([] { return QDateTime(rt::toQDate(Today), QTime(10, 0)); });
        AllowRovaEst = false;
        RewardThreshold = 15.0f;
        // The ACTION column stays blank unless the list is a portfolio, so that is the starting
        // state here.
        rova.setIsAPortfolio(true);
    }
    ~RovaAlertReports() override
    {
        // Runs also when a failed ASSERT leaves a test early, so a changed flag or the pinned
        // clock does not reach the next test.
        rt::setClockForTesting({});
        AllowRovaEst = false;
        RewardThreshold = 15.0f;
    }

    static std::int16_t pagesFor(int report, std::size_t companies)
    {
        // A defense company takes two lines, so half as many fit on a page. The division rounds
        // up: 26 defense companies give (26 + 12) / 13 = 2 pages, 27 give 3, and an empty list
        // gives 0.
        const std::size_t rows = report == clsRova::OffenseReport ? 26 : 13;
        return static_cast<std::int16_t>((companies + rows - 1) / rows);
    }

    // Draws the report's form and its page, keeping only the page's calls.
    void draw(int report, const RovaCompanies& companies, std::int16_t page = 1)
    {
        // Noted first because boundary, and through it the column helpers, look up the columns of
        // this report.
        m_report = report;
        clsCanvasRegistration& reg = rova.registration(report);
        // The canvas has to be registered before the form is drawn, since the drawing methods take
        // no canvas of their own.
        reg.RegisterCanvasScaleAndMargins(&screen, 0, 0, 0, 0);
        rova.setNumPages(report, pagesFor(report, companies.size()));
        rova.setCurrentPage(report, page);
        if (report == clsRova::DefenseReport)
            rova.DrawDEFENSEFRONT();
        else
            rova.DrawOFFENSEFRONT();
        // Drops the form's headings and boxes, so that they cannot be taken for a company's cells.
        // The date and page texts are still found afterwards, which shows that they are drawn with
        // the data.
        screen.clearCalls();
        if (report == clsRova::DefenseReport)
            rova.PutDataIntoDefense(companies);
        else
            rova.PutDataIntoOffense(companies);
    }

    double boundary(int j) const
    {
        // Column positions are stored as fractions of the drawing width. Column j ends where j + 1
        // begins, so the table needs one entry more than there are columns.
        return rova.columns(m_report)[static_cast<std::size_t>(j)] * rova.registration(m_report).drawingWidth();
    }
    // Both comparisons are strict: a position exactly on a dividing line belongs to neither
    // column.
    bool inColumn(double x, int column) const { return x > boundary(column) && x < boundary(column + 1); }

    // The texts of the company rows printed in the column, top to bottom.
    std::vector<Printed> column(int j) const
    {
        std::vector<Printed> texts;
        for (const Printed& p : printed(screen.calls()))
            if (inColumn(p.x, j) && p.y > rova.headerRect.y2)
                texts.push_back(p);
        // Printing order need not be top to bottom, hence the sort by height. Being stable, it
        // leaves texts of equal height in the order they were printed.
        std::stable_sort(texts.begin(), texts.end(), [](const Printed& a, const Printed& b) { return a.y < b.y; });
        return texts;
    }
    // A blank cell prints nothing and so has no entry here. The list gets shorter instead of
    // holding an empty string.
    QStringList columnTexts(int j) const
    {
        QStringList texts;
        for (const Printed& p : column(j))
            texts << p.text;
        return texts;
    }
    std::vector<Box> pinkBoxes(int j) const
    {
        // Captures the left edge, the top and the colour. A call starting "FilledBox (100, 200)-"
        // and containing "colour=&HC0C0FF" gives 100, 200 and &HC0C0FF.
        static const QRegularExpression pattern(
            QStringLiteral("^FilledBox \\(([^,]+), ([^)]+)\\)-.* colour=(&H[0-9A-F]+)"));
        std::vector<Box> boxes;
        for (const QString& call : screen.calls()) {
            const QRegularExpressionMatch m = pattern.match(call);
            if (m.hasMatch() && m.captured(3) == PinkColour && inColumn(m.captured(1).toDouble(), j))
                boxes.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        return boxes;
    }

    // Members are built in this order and destroyed in reverse, so the temporary home and the
    // message service exist before the report object and outlive it.
    TempHome home;
    FakeMessageService messages;
    clsRova rova;
    draw::RecordingCanvas screen{QSize(816, 1056)};
    int m_report = clsRova::DefenseReport;
};

// ---- defense ----

struct DefenseCase {
    const char* what;
    // Applied to a fresh steady company, so a case states just its difference from one that has no
    // marks.
    std::function<void(clsROVACompany&)> change;
    int column;
    int partner; // the other column of the group
    std::vector<const char*> texts; // line 1, line 2 (an empty line leaves no text)
    std::vector<int> pinkLines;     // lines with a pink box in the column and its partner
};

// WithParamInterface supplies the parameter but is not itself a test class; the fixture base
// provides that part.
class DefenseCells : public RovaAlertReports, public ::testing::WithParamInterface<DefenseCase> {};

// Checks the texts of one column, then the boxes of that column and its partner. The partner's
// texts are not compared.
TEST_P(DefenseCells, TextsAndPinkBoxes)
{
    const DefenseCase& c = GetParam();
    auto company = steadyCompany();
    c.change(*company);
    draw(clsRova::DefenseReport, {company});

    QStringList expected;
    for (const char* text : c.texts)
        expected << QString::fromLatin1(text);
    EXPECT_EQ(columnTexts(c.column), expected) << c.what;

    // A group's change column and its difference column are marked together: line 1's
    // box starts with its text, line 2's two pixels below its text.
    const double lineOne = column(1)[0].y;
    const double lineTwo = lineOne + rova.registration(clsRova::DefenseReport).drawingHeight() *
                                         (rova.lines(clsRova::DefenseReport)[3] - rova.lines(clsRova::DefenseReport)[2]) /
                                         13 / 2;
    for (int j : {c.column, c.partner}) {
        const std::vector<Box> boxes = pinkBoxes(j);
        // Must stop the test on a mismatch, because the loop below uses the box index to read
        // pinkLines.
        ASSERT_EQ(boxes.size(), c.pinkLines.size()) << c.what << " column " << j;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const double top = c.pinkLines[i] == 1 ? lineOne : lineTwo + 2 * TwipsPerPixelY;
            EXPECT_NEAR(boxes[i].top, top, 0.01) << c.what << " column " << j;
        }
    }
}

// A difference is 100 x (change - forecast) / |forecast|: sales of 8 against 10 give -20.0, and
// the untouched 12 gives 20.0. A negative difference makes its line pink in both columns of the
// group. A forecast of 0 cannot be a divisor, so both lines read N/A and stay unmarked.
INSTANTIATE_TEST_SUITE_P(
    RovaAlertReports, DefenseCells,
    ::testing::Values(
        DefenseCase{"sales on forecast", [](clsROVACompany&) {}, 5, 4, {"10.0", "20.0"}, {}},
        DefenseCase{"sales 8 against 10",
                    [](clsROVACompany& c) { c.SalesChange = rt::Variant(8.0); }, 5, 4, {"-20.0", "20.0"}, {1}},
        DefenseCase{"trailing sales behind", [](clsROVACompany& c) { c.Sales12MonChange = rt::Variant(9.0); }, 4, 5,
                    {"11.0", "9.0"}, {2}},
        DefenseCase{"no sales forecast", [](clsROVACompany& c) { c.ProjSalesGrowth = rt::Variant(0.0); }, 5, 4,
                    {"N/A", "N/A"}, {}},
        DefenseCase{"EPS forecast of 0 for pre-tax profit",
                    [](clsROVACompany& c) { c.ProjEPSGrowth = rt::Variant(0.0); }, 8, 7, {"N/A", "N/A"}, {}},
        DefenseCase{"EPS forecast of 0 for EPS", [](clsROVACompany& c) { c.ProjEPSGrowth = rt::Variant(0.0); },
                    10, 9, {"N/A", "N/A"}, {}},
        DefenseCase{"EPS behind on both lines",
                    [](clsROVACompany& c) {
                        // Against the steady forecast of 12 these give 100 x (6 - 12) / 12 = -50
                        // and 100 x (9 - 12) / 12 = -25, so both lines are marked.
                        c.EPSChange = rt::Variant(6.0);
                        c.EPS12MonChange = rt::Variant(9.0);
                    },
                    10, 9, {"-50.0", "-25.0"}, {1, 2}},
        DefenseCase{"worse than a negative forecast",
                    [](clsROVACompany& c) {
                        // Dividing by the size of the forecast keeps the sign meaningful: -20
                        // against -10 gives -100 and is marked, while -5 against -10 gives +50 and
                        // is not.
                        c.ProjEPSGrowth = rt::Variant(-10.0);
                        c.PTPChange = rt::Variant(-20.0);
                        c.PTP12MonChange = rt::Variant(-5.0);
                    },
                    8, 7, {"-100.0", "50.0"}, {1}},
        DefenseCase{"missing change",
                    [](clsROVACompany& c) {
                        // One value is Null and the other Empty. Both leave the cell blank, unlike
                        // a forecast of 0, which prints N/A.
                        c.PTPChange = rt::Variant::null();
                        c.PTP12MonChange = rt::Variant();
                    },
                    8, 7, {}, {}}));

// Columns 3 and 6 must hold a single text although the row has two lines, while column 7 has one
// text for each line. The quarter end of 31 March 2004 shows as month and two-digit year.
TEST_F(RovaAlertReports, DefenseRowShowsTheForecastsOnItsFirstLine)
{
    draw(clsRova::DefenseReport, {steadyCompany()});
    EXPECT_EQ(columnTexts(0), QStringList{QStringLiteral("Harwell Optics")});
    EXPECT_EQ(columnTexts(2), QStringList{QStringLiteral("03/04")});
    EXPECT_EQ(columnTexts(3), QStringList{QStringLiteral("10.0")});
    EXPECT_EQ(columnTexts(6), QStringList{QStringLiteral("12.0")});
    EXPECT_EQ(columnTexts(7), (QStringList{QStringLiteral("15.0"), QStringLiteral("13.0")}));
    // Searches the texts of the whole page, so the check does not depend on where the date stands.
    bool dated = false;
    for (const Printed& p : printed(screen.calls()))
        dated = dated || p.text == QStringLiteral("Date: 06/15/2004");
    EXPECT_TRUE(dated);
}

// ---- the ACTION column ----

TEST_F(RovaAlertReports, ActionShowsTheUsersMarkOnlyForARealPortfolio)
{
    struct Case {
        int report;
        int column;
        rt::Variant resolution;
        bool portfolio;
        const char* text;
    };
    // Mark 1 prints SELL and 2 prints HOLD. The values 0, 3 and Null print nothing, and without a
    // portfolio even a valid mark stays hidden.
    const Case cases[] = {
        {clsRova::DefenseReport, 11, rt::Variant(1), true, "SELL"},
        {clsRova::DefenseReport, 11, rt::Variant(2), true, "HOLD"},
        {clsRova::DefenseReport, 11, rt::Variant(0), true, nullptr},
        {clsRova::DefenseReport, 11, rt::Variant::null(), true, nullptr},
        {clsRova::DefenseReport, 11, rt::Variant(3), true, nullptr},
        {clsRova::DefenseReport, 11, rt::Variant(1), false, nullptr},
        {clsRova::OffenseReport, 8, rt::Variant(1), true, "SELL"},
        {clsRova::OffenseReport, 8, rt::Variant(2), true, "HOLD"},
        {clsRova::OffenseReport, 8, rt::Variant::null(), true, nullptr},
        {clsRova::OffenseReport, 8, rt::Variant(2), false, nullptr},
    };
    for (const Case& c : cases) {
        auto company = steadyCompany();
        // Both marks get the value, so the same case table can serve either report.
        company->defenseResolution = c.resolution;
        company->offenseResolution = c.resolution;
        rova.setIsAPortfolio(c.portfolio);
        draw(c.report, {company});
        // A null text has to become an empty list. A list holding one empty string would not equal
        // a column where nothing was printed.
        const QStringList expected = c.text ? QStringList{QString::fromLatin1(c.text)} : QStringList{};
        EXPECT_EQ(columnTexts(c.column), expected)
            << c.report << " " << c.resolution.toString().toStdString() << " " << c.portfolio;
    }
}

// ---- offense ----

TEST_F(RovaAlertReports, OffenseTargetIsTheCompanysOwnWhenItHasOne)
{
    struct Case {
        rt::Variant targetReward;
        double totalReturn;
        const char* target;
        bool blue;
        bool pinkReturn;
    };
    // A Null target falls back to the threshold of 15, but 0 is a target of its own. Blue depends
    // on the value: a company's own 15.0 equals the threshold and stays black. The return is pink
    // only when below the target, so 11.9 against 12 is marked and 12.0 is not.
    const Case cases[] = {
        {rt::Variant::null(), 18.5, "15.0", false, false},
        {rt::Variant::null(), 14.9, "15.0", false, true},
        {rt::Variant(0.0f), 0.5, "0.0", true, false},
        {rt::Variant(15.0f), 18.5, "15.0", false, false},
        {rt::Variant(12.0f), 11.9, "12.0", true, true},
        {rt::Variant(12.0f), 12.0, "12.0", true, false},
    };
    for (const Case& c : cases) {
        auto company = steadyCompany();
        company->TargetReward = c.targetReward;
        company->TotalReturn = rt::Variant(c.totalReturn);
        draw(clsRova::OffenseReport, {company});
        const std::vector<Printed> target = column(7);
        ASSERT_EQ(target.size(), 1u) << c.target;
        EXPECT_EQ(target[0].text, QString::fromLatin1(c.target));
        // In blue, green, red order &HFF0000 is pure blue.
        EXPECT_EQ(target[0].style.endsWith(QStringLiteral("colour=&HFF0000 inline")), c.blue)
            << c.target << " " << target[0].style.toStdString();
        EXPECT_EQ(pinkBoxes(6).size(), c.pinkReturn ? 1u : 0u) << c.target << " " << c.totalReturn;
        // Black again after the target.
        for (const Printed& p : column(0))
            EXPECT_TRUE(p.style.endsWith(QStringLiteral("colour=&H0 inline")));
    }
}

TEST_F(RovaAlertReports, OffenseRatioBelowOneIsPink)
{
    struct Case {
        const char* what;
        std::function<void(clsROVACompany&)> change;
        const char* text;
        bool pink;
    };
    // A price of 55 over a high of 50 shows 0.0 with a minus, and a price equal to the high shows
    // plain 0.0; both are pink. A stored 120 is cut to 99.9 with a plus. The mark starts below 1,
    // so exactly 1.0 has none.
    const Case cases[] = {
        {"price above the high", [](clsROVACompany& c) { priceAgainstHigh(c, 55, 50); }, "0.0-", true},
        {"price at the high", [](clsROVACompany& c) { priceAgainstHigh(c, 50, 50); }, "0.0", true},
        {"capped ratio", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(120.0f); }, "99.9+", false},
        {"ratio of 1", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(1.0f); }, "1.0", false},
        {"ratio below 1", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(0.5f); }, "0.5", true},
    };
    for (const Case& c : cases) {
        auto company = steadyCompany();
        c.change(*company);
        draw(clsRova::OffenseReport, {company});
        EXPECT_EQ(columnTexts(5), QStringList{QString::fromLatin1(c.text)}) << c.what;
        EXPECT_EQ(pinkBoxes(5).size(), c.pink ? 1u : 0u) << c.what;
        // priceAgainstHigh switched this on; the cases after it must start from the stored ratio.
        AllowRovaEst = false;
    }
}

// ---- pages and zones ----

TEST_F(RovaAlertReports, TwentySixCompaniesFillOneOffensePageAndTwoDefensePages)
{
    // The numbers are padded to two digits and follow the list order, so a name tells its
    // company's position directly.
    RovaCompanies companies;
    for (int i = 1; i <= 26; ++i)
        companies.push_back(steadyCompany(QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0'))));

    draw(clsRova::OffenseReport, companies);
    EXPECT_EQ(rova.NumPages(clsRova::OffenseReport), 1);
    const QStringList offense = columnTexts(0);
    ASSERT_EQ(offense.size(), 26);
    EXPECT_EQ(offense.back(), QStringLiteral("Company 26"));
    // Every row lies in its band of the body zone.
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    rova.GetLandingZoneCoords(15, x1, y1, x2, y2);
    // Feeding the printed heights back must give the companies' positions, which count from 1
    // while the vector counts from 0.
    const std::vector<Printed> rows = column(0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rova.getCompanyFromHighlighterandY(15, rows[i].y).toDouble(), static_cast<double>(i + 1));

    draw(clsRova::DefenseReport, companies);
    EXPECT_EQ(rova.NumPages(clsRova::DefenseReport), 2);
    QStringList defense = columnTexts(0);
    ASSERT_EQ(defense.size(), 13);
    EXPECT_EQ(defense.back(), QStringLiteral("Company 13"));
    // The second page starts after the 13 rows of the first, hence with company 14.
    draw(clsRova::DefenseReport, companies, 2);
    defense = columnTexts(0);
    ASSERT_EQ(defense.size(), 13);
    EXPECT_EQ(defense.front(), QStringLiteral("Company 14"));
    bool headed = false;
    for (const Printed& p : printed(screen.calls()))
        headed = headed || p.text == QStringLiteral("Page: 2 of 2");
    EXPECT_TRUE(headed);
}

TEST_F(RovaAlertReports, DrawnHeadingZonesGiveTheSortKeys)
{
    draw(clsRova::DefenseReport, {steadyCompany()});
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The middle of the column keeps the point clear of both dividing lines.
    const double salesDiff = (boundary(5) + boundary(6)) / 2;
    ASSERT_EQ(rova.FindZoneColumn(salesDiff, 9, 11), 10);
    rova.GetLandingZoneCoords(10, x1, y1, x2, y2);
    // The lookup takes a distance from the zone's left edge, not a page position, so x1 is
    // subtracted.
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(10, salesDiff - x1), 15);
    // Column 3 holds the sales forecast and lies in none of the zones 9 to 11, which is reported
    // as -1.
    EXPECT_EQ(rova.FindZoneColumn((boundary(3) + boundary(4)) / 2, 9, 11), -1);

    draw(clsRova::OffenseReport, {steadyCompany()});
    const double ratio = (boundary(5) + boundary(6)) / 2;
    ASSERT_EQ(rova.FindZoneColumn(ratio, 13, 14), 14);
    rova.GetLandingZoneCoords(14, x1, y1, x2, y2);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(14, ratio - x1), 9);
    // The heading rectangle reaches one pixel beyond the right edge of column 1.
    EXPECT_NEAR(rova.headerRect.x2, boundary(2) + TwipsPerPixelX, 1.0);
}

TEST_F(RovaAlertReports, EmptyListShowsTheMessageOverTheForm)
{
    // An empty list means 0 pages. Each report must print no text and show one message, which
    // makes two after the loop.
    for (int report : {clsRova::DefenseReport, clsRova::OffenseReport}) {
        draw(report, {});
        EXPECT_TRUE(screen.calls(QStringLiteral("Print")).isEmpty());
    }
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(messages.last().title, QStringLiteral("No Data"));
}

TEST_F(RovaAlertReports, PrinterGetsWideRulesAndNoShading)
{
    for (int report : {clsRova::DefenseReport, clsRova::OffenseReport}) {
        // The form is drawn directly and not through draw, because draw clears the very calls
        // examined here. Both page sides are 15 times those of the screen canvas.
        draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{12240, 15840, 600}};
        rova.registration(report).RegisterCanvasScaleAndMargins(&printer, 0, 0, 0, 0);
        if (report == clsRova::DefenseReport)
            rova.DrawDEFENSEFRONT();
        else
            rova.DrawOFFENSEFRONT();
        EXPECT_FALSE(printer.calls(QStringLiteral("DrawWidth 4")).isEmpty());
        for (const QString& call : printer.calls(QStringLiteral("FilledBox")))
            EXPECT_FALSE(call.contains(QStringLiteral("&HA0FFFF"))) << call.toStdString();
    }
}

// Pictures for a person to look at, in VELDRIN_REVIEW_DIR when it is set.
TEST_F(RovaAlertReports, ReviewPictures)
{
    // Lives until the end of the test, so saving works without the variable too; the pictures then
    // disappear with the folder.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    RovaCompanies companies;
    const char* names[] = {"Harwell Optics", "Bramblecote Freight Systems Incorporated", "Tanager Foods"};
    for (int i = 0; i < 15; ++i) {
        auto c = steadyCompany(QString::fromLatin1(names[i % 3]));
        // The figures cross their limits within the 15 rows: sales changes run from 4 to 18 around
        // the forecast of 10, and trailing EPS falls from 20 to -1, dropping below 12 at the
        // seventh company.
        c->SalesChange = rt::Variant(4.0 + i);
        c->EPS12MonChange = rt::Variant(20.0 - i * 1.5);
        c->iUpdownratio = rt::Variant(static_cast<float>(0.4 + i * 0.3));
        c->TotalReturn = rt::Variant(8.0 + i);
        // Companies 2, 6, 10 and 14 get their own target of 12. The sixth returns 13, which meets
        // its own target but would miss the general 15.
        if (i % 4 == 1)
            c->TargetReward = rt::Variant(12.0f);
        // Cycles through no mark, SELL and HOLD; the offense marks run one step ahead, so the two
        // reports differ.
        c->defenseResolution = rt::Variant(i % 3);
        c->offenseResolution = rt::Variant((i + 1) % 3);
        companies.push_back(c);
    }
    rova.portName = QStringLiteral("Retirement");
    for (int report : {clsRova::DefenseReport, clsRova::OffenseReport}) {
        draw::ImageCanvas canvas(816, 1056);
        rova.registration(report).RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        rova.setNumPages(report, pagesFor(report, companies.size()));
        const QString name = report == clsRova::DefenseReport ? QStringLiteral("defense") : QStringLiteral("offense");
        if (report == clsRova::DefenseReport) {
            rova.DrawDEFENSEFRONT();
            rova.PutDataIntoDefense(companies);
        } else {
            rova.DrawOFFENSEFRONT();
            rova.PutDataIntoOffense(companies);
        }
        EXPECT_TRUE(canvas.image().save(dir.filePath(QStringLiteral("rova-%1.png").arg(name))));
    }
}

} // namespace
