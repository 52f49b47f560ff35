// The comparison worksheet drawn on recording, image and PDF canvases: the form, the
// cells of every line, the hit tests, the marks and the circles.

#include "comparison/ClsPVX.h"
#include "comparison/PVXCellTexts.h"

#include "ComparisonFixtures.h"
#include "FakeMainWindowService.h"
#include "FakePVXHost.h"
#include "ReviewPictures.h"

#include "frame/MainWindowService.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// One recorded Print call read back from its text. The font stays in the recorded form, such as
// Courier New/9, and the colour keeps its &H notation, so tests compare both as strings.
struct PrintCall {
    QString text;
    double x = 0;
    double y = 0;
    QString font;
    QString colour;
};

std::vector<PrintCall> printsOf(const draw::RecordingCanvas& canvas)
{
    // The first group is greedy and runs to the last quote that still lets the rest match, so a
    // text that itself holds quotes or brackets is captured whole. The number groups also accept a
    // minus sign and an exponent.
    static const QRegularExpression call(QString::fromLatin1(
        R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\) font=(.+) colour=(&H[0-9A-F]+))re"));
    std::vector<PrintCall> prints;
    for (const QString& line : canvas.calls(QStringLiteral("Print "))) {
        const QRegularExpressionMatch m = call.match(line);
        // A line that does not fit the pattern is dropped without a failure, so a change in the
        // recorder's wording shows up in the tests as missing prints.
        if (m.hasMatch())
            prints.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4),
                              m.captured(5)});
    }
    return prints;
}

// Finds the first print whose text is exactly equal, leading spaces included. Later prints of the
// same text are not reached, so texts that occur on several lines need a search by position
// instead.
std::optional<PrintCall> printOf(const draw::RecordingCanvas& canvas, const QString& text)
{
    for (const PrintCall& p : printsOf(canvas)) {
        if (p.text == text)
            return p;
    }
    return std::nullopt;
}

// A recorded line with its two ends in the order they were drawn, which may run in either
// direction. Whatever follows the end point is kept unparsed as the pen.
struct LineCall {
    double x1, y1, x2, y2;
    QString pen;
};

std::vector<LineCall> linesOf(const draw::RecordingCanvas& canvas)
{
    static const QRegularExpression call(
        QString::fromLatin1(R"re(^Line \(([-\d.e]+), ([-\d.e]+)\)-\(([-\d.e]+), ([-\d.e]+)\) (.*)$)re"));
    std::vector<LineCall> lines;
    for (const QString& line : canvas.calls(QStringLiteral("Line ("))) {
        const QRegularExpressionMatch m = call.match(line);
        if (m.hasMatch())
            lines.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5)});
    }
    return lines;
}

double widthIn(draw::Canvas& canvas, const QString& font, const QString& text)
{
    const QStringList parts = font.split(QLatin1Char('/'));
    canvas.setFontName(parts[0]);
    canvas.setFontSize(parts[1].toFloat());
    canvas.setFontBold(parts.contains(QStringLiteral("B")));
    canvas.setFontItalic(parts.contains(QStringLiteral("I")));
    return canvas.textWidth(text);
}

// The line tops of the four blocks, as fractions of the drawing height.
double lineTopFraction(int line)
{
    if (line <= 4)
        return 0.1784491 + (line - 1) * 0.02188655;
    if (line <= 7)
        return 0.3078886 + (line - 5) * 0.024728633;
    if (line <= 23)
        return 0.420141 + (line - 8) * 0.02343068;
    return 0.8236321 + (line - 24) * 0.0225579;
}

const QSize SheetPixels(816, 1056);

// Holds three loaded companies, a host with recording strips and the drawing under test, so a test
// draws and then reads the recordings back. Declaration order matters: companies are loaded from
// library, host points at the strips and pvx points at host, and members are destroyed in the
// reverse order.
class PVXPage : public ::testing::Test {
protected:
    PVXPage()
        : library({StudiedCompany(QStringLiteral("Ashgrove Instruments"), QStringLiteral("AGI")),
                   second(), third()}),
          headingStrip(QSize(816, 40)), rowTitleStrip(QSize(120, 1056)), host(headingStrip, rowTitleStrip)
    {
        // The title block prints the current date, so the clock is fixed to make it 03/15/2006 on
        // every run.
        rt::setClockForTesting([] { return QDateTime(QDate(2006, 3, 15), QTime(9, 30)); });
        for (std::size_t i = 0; i < 3; ++i)
            companies.push_back(library.load(i));
        pvx.frmParent = &host;
    }
    // The clock is set for the whole program, so an empty function replaces it before the next
    // test.
    ~PVXPage() override { rt::setClockForTesting({}); }

    // Its projected EPS growth of 14 beats the 10.0 that the studied company shows on line (4),
    // and its up/down ratio of 4.5 beats 3.50 on line (21). The name is longer than the ten
    // characters a heading keeps.
    static CompanyFixture second()
    {
        CompanyFixture c = StudiedCompany(QStringLiteral("Brightwater Logistics"), QStringLiteral("BWLX"));
        SetColumn(c, QStringLiteral("ProjEPSGrowth"), 14.0f);
        SetColumn(c, QStringLiteral("CurrentPE"), 18.0f);
        SetColumn(c, QStringLiteral("UpDownRatio"), 4.5f);
        SetColumn(c, QStringLiteral("CurrentPrice"), 65.0f);
        SetColumn(c, QStringLiteral("TrendROE"), QStringLiteral("EVEN"));
        return c;
    }
    // Historical sales growth of 16 beats 12.0 on line (1). Zero fully diluted shares make line
    // (25) print None.
    static CompanyFixture third()
    {
        CompanyFixture c = StudiedCompany(QStringLiteral("Cobalt Mills"), QStringLiteral("CBM"));
        SetColumn(c, QStringLiteral("HistSalesGrowth"), 16.0f);
        SetColumn(c, QStringLiteral("CurrentDivYield"), 2.5f);
        SetColumn(c, QStringLiteral("full_Dil_shares"), 0.0f);
        SetColumn(c, QStringLiteral("ExchangeID"), rt::Variant::byte(2));
        return c;
    }

    // The canvas is registered first because draw takes no canvas of its own. It stays registered,
    // so tests repeat a page on the same canvas by calling pvx.draw alone.
    void drawOn(draw::Canvas& canvas, const std::vector<clsPVXCompany>& list)
    {
        pvx.RegisterCanvas(&canvas);
        pvx.draw(list);
    }

    // X and Y turn a fraction of the form's width or height into canvas units. They use the
    // geometry of the canvas drawn last, so they have meaning only after drawOn and change when
    // another canvas is drawn.
    double X(double fx) const { return pvx.geometry.L + fx * pvx.geometry.W; }
    double Y(double fy) const { return pvx.geometry.T + fy * pvx.geometry.H; }

    ComparisonLibrary library;
    std::vector<clsPVXCompany> companies;
    draw::RecordingCanvas headingStrip;
    draw::RecordingCanvas rowTitleStrip;
    FakePVXHost host;
    ClsPVX pvx;
};

// Draws one company and checks that the empty columns still get their rules, while the figures
// stay inside the first column.
TEST_F(PVXPage, OneCompanyFillsColumnOneAndEveryColumnHasItsRules)
{
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, {companies[0]});

    const std::vector<LineCall> lines = linesOf(sheet);
    // Six positions bound the company columns: number 0 is the left edge of the first at
    // 0.3251086, and number 5 the right edge of the last at 0.3251086 + 5 * 0.1152563 = 0.9013901.
    for (int column = 0; column <= 5; ++column) {
        const double right = X(0.3251086 + column * 0.1152563);
        int verticals = 0;
        for (const LineCall& l : lines) {
            // The upper end decides, whichever way the line was drawn, so a rule that reaches up
            // into the title block is not counted.
            const bool belowTitleBlock = std::min(l.y1, l.y2) > Y(0.1403827);
            verticals += belowTitleBlock && std::abs(l.x1 - right) < 0.01 && std::abs(l.x2 - right) < 0.01 ? 1 : 0;
        }
        EXPECT_EQ(verticals, 4) << "column " << column << ": one right-hand rule per block";
    }
    const double firstLeft = X(0.3251086);
    const double firstRight = X(0.4403649);
    int cells = 0;
    for (const PrintCall& p : printsOf(sheet)) {
        // The date in the title block is printed in Courier New as well; the limit on y keeps it
        // out.
        if (p.font.startsWith(QStringLiteral("Courier New/")) && p.y > Y(0.14)) {
            ++cells;
            EXPECT_GT(p.x, firstLeft) << p.text.toStdString();
            EXPECT_LT(p.x, firstRight) << p.text.toStdString();
        }
    }
    // This is a floor and not 30, because with options 0 the lines (27) and (28) have no figure to
    // print.
    EXPECT_GT(cells, 25);
    // A null cell cannot win a row, so columns without a company have to stay null.
    for (int column = 1; column < PVXMaxCompanies; ++column) {
        for (const rt::Variant& cell : pvx.cellValues[static_cast<std::size_t>(column)])
            EXPECT_TRUE(cell.isNull());
    }
}

// Checks each of the thirty lines twice: the text that PVXCellText returns, and the same text on
// the sheet at the line's height and centred in column one.
TEST_F(PVXPage, EveryLineOfOneCompany)
{
    // Option 4 puts total sales on line (27), which gives 250.0, and option 2 puts R2 on line
    // (28), which gives 87.7 %. Option 0 leaves the combined yield on line (23).
    host.options = {0, 4, 2};
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, {companies[0]});

    const std::vector<std::pair<int, const char*>> cells = {
        {1, "12.0 %"},       {2, "10.0 %"},       {3, "11.5 %"},       {4, "10.0 %"},  {5, "14.3 UP"},
        {6, "18.5 DOWN"},    {7, "4.0"},          {8, "20.00"},        {9, "25.50~80.25"}, {10, "45.00"},
        {11, "28.00"},       {12, "24.00"},       {13, "20.00"},       {14, "16.00"},  {15, "12.00"},
        {16, "22.00"},       {17, "30.00~50.00"}, {18, "50.00~70.00"}, {19, "70.00~90.00"}, {20, "-Buy-"},
        {21, "3.50"},        {22, "1.20"},        {23, "13.40"},       {24, "10.00"},  {25, "0.10"},
        {26, "25.00"},       {27, "250.0"},       {28, "87.7 %"},      {29, "3/4/2005"}, {30, "NYSE"},
    };
    const double centre = X(0.3251086 + 0.1152563 / 2);
    const std::vector<PrintCall> prints = printsOf(sheet);
    for (const auto& [line, text] : cells) {
        SCOPED_TRACE(line);
        const QString expected = QString::fromLatin1(text);
        EXPECT_EQ(PVXCellText(line, companies[0], pvx.options), expected);
        // A figure is printed geometry.h below the top of its line. The height must be compared
        // along with the text, since lines (2) and (4) both read 10.0 % and lines (8) and (13)
        // both read 20.00.
        const double top = Y(lineTopFraction(line)) + pvx.geometry.h;
        const PrintCall* found = nullptr;
        for (const PrintCall& p : prints) {
            if (p.text == expected && std::abs(p.y - top) < 0.01 && p.font.startsWith(QStringLiteral("Courier New/")))
                found = &p;
        }
        // This has to stop the test, because found is dereferenced right after it.
        ASSERT_NE(found, nullptr) << expected.toStdString();
        EXPECT_EQ(found->colour, QStringLiteral("&H0"));
        // The recorded x is the left end of the text, so half its width, measured in the recorded
        // font, is added to reach the centre.
        EXPECT_NEAR(found->x + widthIn(sheet, found->font, expected) / 2, centre, 0.01);
    }
    // Ten characters of Ashgrove Instruments, the space included, end with the I.
    const std::optional<PrintCall> name = printOf(sheet, QStringLiteral("Ashgrove I"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(printOf(sheet, QStringLiteral("AGI")));
    EXPECT_EQ(printOf(sheet, QStringLiteral("Total Sales"))->font.section(QLatin1Char('/'), 0, 0),
              QStringLiteral("Courier New"));
    EXPECT_TRUE(printOf(sheet, QStringLiteral("Earnings Stability (R2)")));
}

// One company is changed step by step and each check builds on the edits before it, so the order
// of the steps matters.
TEST_F(PVXPage, CellsWithoutValuesAndTheNoneAndNMFCells)
{
    clsPVXCompany company = companies[2];
    EXPECT_EQ(PVXCellText(25, company, {}), QStringLiteral("None"));
    // The fully diluted shares are still 0 here, so NMF for missing issued shares takes precedence
    // over None.
    company.CommonIssued = 0.0f;
    EXPECT_EQ(PVXCellText(25, company, {}), QStringLiteral("NMF"));
    // The holding is not zero, but at the one decimal this line prints it would read 0.0; the cell
    // says NONE, in capitals unlike line (25).
    company.Perc_inside_owner = 0.04f;
    EXPECT_EQ(PVXCellText(7, company, {}), QStringLiteral("NONE"));
    // A missing growth figure still leaves its percent sign, while lines (17) and (27) go blank
    // without their values.
    company.HistSalesGrowth = rt::Variant::null();
    EXPECT_EQ(PVXCellText(1, company, {}), QStringLiteral(" %"));
    company.TotalReturn = rt::Variant::null();
    EXPECT_EQ(PVXCellText(23, company, {1, 0, 0}), QStringLiteral("NMF"));
    // A default Variant is empty and not null; the cell has to be blank for this kind of missing
    // value too.
    company.Sales = rt::Variant();
    EXPECT_EQ(PVXCellText(27, company, {0, 4, 0}), QString());
    EXPECT_EQ(PVXCellText(28, company, {0, 0, 0}), QString());
    // The range from 40 to 30 is -10 and a third of it -3.33, so the buy zone ends at 36.67 and
    // the sell zone begins at 33.33. The price 35 passes both tests, and the sell test decides.
    company.SelectedLowPrice = 40.0f;
    company.ProjExtremeHighPrice = 30.0f;
    company.Currentprice = 35.0f;
    EXPECT_EQ(PVXCellText(20, company, {}), QStringLiteral("-Sell-")) << "below the buy top and above the sell bottom";
    // Without the low price there are no zones: the range is blank and the word falls back to
    // Hold.
    company.SelectedLowPrice = rt::Variant::null();
    EXPECT_EQ(PVXCellText(17, company, {}), QString());
    EXPECT_EQ(PVXCellText(20, company, {}), QStringLiteral("-Hold-"));
    company.DateOfData = rt::NoDate();
    EXPECT_EQ(PVXCellText(29, company, {}), QString());
    EXPECT_EQ(PVXHeadingName(companies[1]), QStringLiteral("Brightwate"));
}

// Three companies are drawn, yet the pointer turns busy once and back once for the whole page.
TEST_F(PVXPage, HourglassWhileThePageIsDrawn)
{
    FakeMainWindowService main;
    setMainWindowService(&main);
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, companies);
    // main is a local object, so the pointer to it is withdrawn before it goes out of scope.
    setMainWindowService(nullptr);
    EXPECT_EQ(main.pointerBusy, (std::vector<bool>{true, false}));
}

TEST_F(PVXPage, TitlesOfTheOptionalLines)
{
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, companies);
    EXPECT_TRUE(printOf(sheet, QStringLiteral("Combined Estimated Yield")));
    EXPECT_TRUE(printOf(sheet, QStringLiteral("  (27) ")));
    // A black None is allowed, since it is the third company's figure on line (25). A None in
    // another colour would be the title that option 0 has on line (27).
    for (const PrintCall& p : printsOf(sheet))
        EXPECT_FALSE(p.text == QStringLiteral("None") && p.colour != QStringLiteral("&H0")) << "no title for option 0";

    host.options = {1, 0, 0};
    // printOf returns the first match, so without this it could answer from the page drawn with
    // the earlier options.
    sheet.clearCalls();
    pvx.draw(companies);
    const std::optional<PrintCall> title = printOf(sheet, QStringLiteral("Total Return"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->colour, QStringLiteral("&H0"));
    // The line number keeps the red of the form while the title of the chosen option is printed in
    // black.
    EXPECT_EQ(printOf(sheet, QStringLiteral("  (23) "))->colour, QStringLiteral("&HFF"));
}

TEST_F(PVXPage, TitleBlockWithAndWithoutPreparer)
{
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, companies);
    const std::optional<PrintCall> date = printOf(sheet, QStringLiteral("03/15/2006"));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->colour, QStringLiteral("&H0"));
    EXPECT_NEAR(date->x + widthIn(sheet, date->font, date->text) / 2, X(0.6378801), 0.01);
    int courierTen = 0;
    // The sum counts Courier New prints in the title block, where each figure below Y(0.1) on the
    // page is left out.
    for (const PrintCall& p : printsOf(sheet))
        courierTen += p.font.startsWith(QStringLiteral("Courier New/")) && p.y < Y(0.1) ? 1 : 0;
    EXPECT_EQ(courierTen, 1) << "only the date without a preparer";

    // The name is read from the settings during the draw, so a second draw with the same pvx shows
    // it.
    PutIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"), QStringLiteral("J. Harlow"));
    sheet.clearCalls();
    pvx.draw(companies);
    const std::optional<PrintCall> preparer = printOf(sheet, QStringLiteral("J. Harlow"));
    ASSERT_TRUE(preparer);
    EXPECT_NEAR(preparer->y, Y(0.013), 0.01);
    EXPECT_NEAR(preparer->x + widthIn(sheet, preparer->font, preparer->text) / 2, X(0.74335795), 0.01);
    EXPECT_EQ(printOf(sheet, QStringLiteral("Prepared by"))->colour, QStringLiteral("&HFF"));
}

// The second sheet measures three quarters of the first each way. Its title goes from 39 to 29
// points, where rounding to the nearest would give 40 and 30.
TEST_F(PVXPage, FontSizesAreTheWholePartOfPointsTimesScale)
{
    struct Case {
        QSize pixels;
        const char* title;
        const char* rowTitle;
        const char* cell;
    };
    // Scales 13006 / 11510 and 9754 / 11510: 35.25, 7 and 8 points give 39.83, 7.91,
    // 9.04 and 29.87, 5.93, 6.78.
    for (const Case& c : {Case{SheetPixels, "Times New Roman/39/B/I", "Arial/7", "Courier New/9"},
                          Case{QSize(612, 792), "Times New Roman/29/B/I", "Arial/5", "Courier New/6"}}) {
        draw::RecordingCanvas sheet(c.pixels);
        drawOn(sheet, companies);
        EXPECT_EQ(printOf(sheet, QStringLiteral("Parivox"))->font, QString::fromLatin1(c.title));
        EXPECT_EQ(printOf(sheet, QStringLiteral("  (1) Historical % of Sales Growth"))->font,
                  QString::fromLatin1(c.rowTitle));
        EXPECT_EQ(printOf(sheet, QStringLiteral("12.0 %"))->font, QString::fromLatin1(c.cell));
    }
}

TEST_F(PVXPage, ZonesAndHitTestsAtTheirEdges)
{
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, companies);
    const PVXZone& first = pvx.zones[0];
    // Zones hold whole numbers, so the expected edges go through the same rounding.
    EXPECT_EQ(first.x1, RoundedWhole(X(0)));
    EXPECT_EQ(first.x2, RoundedWhole(X(0.3251086)));
    EXPECT_EQ(first.y1, RoundedWhole(Y(0.1784491)));
    EXPECT_EQ(pvx.zones[7].x1, RoundedWhole(X(0.1034752))) << "line (11) starts inside the bracket";
    EXPECT_EQ(pvx.colWidth, RoundedWhole(0.1152563 * pvx.geometry.W));

    const double midY = (first.y1 + first.y2) / 2.0;
    // The left and top edges lie outside a zone, the right and bottom edges inside. A point on the
    // border between two lines therefore belongs to the upper one, and y2 + 1 is already in zone
    // 1.
    EXPECT_EQ(pvx.FindZone(first.x1, midY), -1);
    EXPECT_EQ(pvx.FindZone(first.x1 + 1, midY), 0);
    EXPECT_EQ(pvx.FindZone(first.x2, midY), 0);
    EXPECT_EQ(pvx.FindZone(first.x2 + 1, midY), -1);
    EXPECT_EQ(pvx.FindZone(100 + first.x1, first.y1), -1);
    EXPECT_EQ(pvx.FindZone(100 + first.x1, first.y2), 0);
    EXPECT_EQ(pvx.FindZone(100 + first.x1, first.y2 + 1), 1);
    EXPECT_EQ(pvx.FindZone(pvx.zones[7].x1, (pvx.zones[7].y1 + pvx.zones[7].y2) / 2.0), -1);

    // Columns follow the opposite rule: the left edge belongs to the column and the right edge to
    // the next one. So x2 is in column 0, x2 + colWidth in column 1, and a point left of the
    // columns gives -1.
    EXPECT_EQ(pvx.GetCompanyDblClicked(first.x2 - 1), -1);
    EXPECT_EQ(pvx.GetCompanyDblClicked(first.x2), 0);
    EXPECT_EQ(pvx.GetCompanyDblClicked(first.x2 + pvx.colWidth - 1), 0);
    EXPECT_EQ(pvx.GetCompanyDblClicked(first.x2 + pvx.colWidth), 1);

    // The rectangle of a heading lies two pixels inside its column and its band. Here all four
    // edges count as hits, and one unit beyond each of them is a miss.
    const double top = pvx.headingBandTop() + 2 * TwipsPerPixelY;
    const double bottom = first.y1 - 2 * TwipsPerPixelY;
    const double left = first.x2 + pvx.colWidth + 2 * TwipsPerPixelX; // column 1
    // left already includes its inset of two pixels, so four are taken off the column's width to
    // leave two at the right.
    const double right = left + pvx.colWidth - 4 * TwipsPerPixelX;
    const double y = (top + bottom) / 2;
    const std::optional<clsRectangle> hit = pvx.getCompanyRect(left, y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->areaType, 1);
    // The cast cuts the fraction off, whereas the zone edges are rounded, so the two can differ by
    // one unit.
    EXPECT_EQ(hit->x1, static_cast<std::int16_t>(left));
    EXPECT_EQ(hit->x2, static_cast<std::int16_t>(right));
    EXPECT_TRUE(pvx.getCompanyRect(right, y));
    EXPECT_FALSE(pvx.getCompanyRect(left - 1, y)) << "the gap before column 1";
    EXPECT_FALSE(pvx.getCompanyRect(right + 1, y)) << "the gap after column 1";
    EXPECT_TRUE(pvx.getCompanyRect(left, top));
    EXPECT_FALSE(pvx.getCompanyRect(left, top - 1));
    EXPECT_TRUE(pvx.getCompanyRect(left, bottom));
    EXPECT_FALSE(pvx.getCompanyRect(left, bottom + 1));

    // The rectangle reaches one pixel past the right and top edges of the first zone. CutStrips
    // takes the height of the heading strip and the width of the row title strip from it.
    EXPECT_EQ(pvx.headerRect.x1, 0);
    EXPECT_EQ(pvx.headerRect.x2, first.x2 + TwipsPerPixelX);
    EXPECT_EQ(pvx.headerRect.y1, pvx.headingBandTop());
    EXPECT_EQ(pvx.headerRect.y2, first.y1 + TwipsPerPixelY);
}

// Four green lines of pen 3 around (x1, y1)-(x2, y2).
bool hasBox(const std::vector<LineCall>& lines, double x1, double y1, double x2, double y2)
{
    int sides = 0;
    for (const LineCall& l : lines) {
        if (!l.pen.startsWith(QStringLiteral("colour=&H8000 width=3")))
            continue;
        // Coordinates are compared with ==, so a caller must compute them by the same steps as the
        // drawing. The min and max accept a side drawn in either direction.
        const bool horizontal = l.y1 == l.y2 && (l.y1 == y1 || l.y1 == y2) &&
                                std::min(l.x1, l.x2) == x1 && std::max(l.x1, l.x2) == x2;
        const bool vertical = l.x1 == l.x2 && (l.x1 == x1 || l.x1 == x2) &&
                              std::min(l.y1, l.y2) == y1 && std::max(l.y1, l.y2) == y2;
        sides += horizontal || vertical ? 1 : 0;
    }
    // Exactly four sides are required, so a box drawn twice, with eight, is reported as absent.
    return sides == 4;
}

// Draws the same companies on a screen canvas and on a printer page. The cell circles go to the
// page in both cases; the circle around the winning heading goes to the strip on screen and to the
// page on the printer.
TEST_F(PVXPage, CirclesGoToTheHeadingStripOnScreenAndToThePageOnThePrinter)
{
    const double px = TwipsPerPixelX;
    const double py = TwipsPerPixelY;
    // The circle of a cell lies two pixels inside its column and its zone on each side.
    auto cellBox = [&](draw::RecordingCanvas& page, int column, int row) {
        const PVXZone& z = pvx.zones[static_cast<std::size_t>(row)];
        const double left = pvx.columnLeft(column);
        return hasBox(linesOf(page), left + 2 * px, z.y1 + 2 * py, left + pvx.colWidth - 2 * px, z.y2 - 2 * py);
    };
    // Company 1 wins lines (4), (6), (16), (21) and (25) ties; company 0 (1)..(3)... : count
    // the circled headings rather than the scores.
    draw::RecordingCanvas sheet(SheetPixels);
    // CircleWinners is given only the number of companies and works on the cells that draw stored,
    // so draw must come first. The recording is then emptied to leave the circles alone in it.
    drawOn(sheet, companies);
    sheet.clearCalls();
    pvx.CrossOut(false);
    pvx.CircleWinners(3);
    EXPECT_TRUE(cellBox(sheet, 1, 3)) << "projected EPS growth 14";
    EXPECT_TRUE(cellBox(sheet, 2, 0)) << "historical sales growth 16";
    EXPECT_FALSE(cellBox(sheet, 0, 3));
    EXPECT_EQ(host.headingClears, 1);
    EXPECT_EQ(host.rowTitleClears, 1);

    std::vector<int> circledHeadings;
    const double top = pvx.headingBandTop();
    for (int column = 0; column < 3; ++column) {
        const double left = pvx.columnLeft(column);
        // The strip begins at the top of the heading band, so page heights are reduced by top: the
        // box starts at 2 * py here and at top + 2 * py on the page.
        if (hasBox(linesOf(headingStrip), left + 2 * px, 2 * py, left + pvx.colWidth - 2 * px,
                   pvx.zones[0].y1 - 2 * py - top))
            circledHeadings.push_back(column);
        EXPECT_FALSE(hasBox(linesOf(sheet), left + 2 * px, top + 2 * py, left + pvx.colWidth - 2 * px,
                            pvx.zones[0].y1 - 2 * py));
    }
    EXPECT_EQ(circledHeadings.size(), 1U);

    // The companies are unchanged, so the same column must win again. A new host starts its
    // counters at 0, and the strip's recording is emptied so that a circle sent there by the
    // printer run would be seen.
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
    FakePVXHost printingHost(headingStrip, rowTitleStrip);
    pvx.frmParent = &printingHost;
    headingStrip.clearCalls();
    drawOn(printer, companies);
    pvx.CrossOut(false);
    pvx.CircleWinners(3);
    EXPECT_TRUE(linesOf(headingStrip).empty());
    EXPECT_EQ(printingHost.headingClears, 0);
    // The printer page has its own geometry, so the band top and the column edge are asked for
    // again after the draw.
    const double printedTop = pvx.headingBandTop();
    const double left = pvx.columnLeft(circledHeadings.front());
    EXPECT_TRUE(hasBox(linesOf(printer), left + 2 * px, printedTop + 2 * py, left + pvx.colWidth - 2 * px,
                       pvx.zones[0].y1 - 2 * py));
    EXPECT_NEAR(pvx.geometry.L, 0.5 * 12240 / 8, 1) << "the printer's left margin";
}

// Checks the marks at the left of the form: a weight digit for a row in play, an X for a row that
// is off, and nothing for a row without a digit.
TEST_F(PVXPage, MarksBesideTheRows)
{
    // The settings file holds what another window was confirmed with; this window's own
    // weighting is the one that marks and scores.
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights"), QStringLiteral("000000000000000000000"));
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("UseWeights"), QStringLiteral("False"));
    host.weighting = true;
    // Twenty digits leave the last row, 20, without one. The 0 stands at index 14, which is line
    // (21).
    host.weightDigits = QStringLiteral("33333333333333033333");
    host.circled[2] = false;
    // The strip's top lies at 300 on the page, so each mark is expected 300 higher on the strip
    // than on the page.
    host.rowTitleTop = 300;
    draw::RecordingCanvas sheet(SheetPixels);
    drawOn(sheet, companies);
    pvx.CrossOut(true);
    pvx.CircleWinners(3);

    std::vector<PrintCall> marks = printsOf(rowTitleStrip);
    ASSERT_EQ(marks.size(), 20U) << "no digit for row 20";
    // The height of the second zone serves for centring the marks of every row, including those in
    // blocks with another line spacing.
    const double rowHeight = pvx.zones[1].y2 - pvx.zones[1].y1;
    const double textHeight = rowTitleStrip.textHeight(QStringLiteral("M"));
    for (int row = 0; row < 20; ++row) {
        const PrintCall& mark = marks[static_cast<std::size_t>(row)];
        EXPECT_EQ(mark.text, QString::fromLatin1(row == 2 ? "X" : row == 14 ? "0" : "3")) << row;
        EXPECT_NEAR(mark.y, pvx.zones[static_cast<std::size_t>(row)].y1 + rowHeight / 2 - textHeight / 2 - 300, 0.01);
        EXPECT_NEAR(mark.x, pvx.geometry.L - rowTitleStrip.textWidth(QStringLiteral("M")), 0.01);
        EXPECT_EQ(mark.colour, QStringLiteral("&H0"));
    }
    for (int column = 0; column < 3; ++column) {
        // Company 1 has the best ratio of this row, 4.5 against 3.50, so a circle would appear
        // here if the weight 0 did not take the row out.
        const PVXZone& z = pvx.zones[14];
        const double left = pvx.columnLeft(column);
        EXPECT_FALSE(hasBox(linesOf(sheet), left + 2 * TwipsPerPixelX, z.y1 + 2 * TwipsPerPixelY,
                            left + pvx.colWidth - 2 * TwipsPerPixelX, z.y2 - 2 * TwipsPerPixelY))
            << "line (21) weighted 0";
    }

    // The host only counts its clear calls, so the recording has to be emptied by hand.
    rowTitleStrip.clearCalls();
    // Called with false, CrossOut leaves out the weight digits and prints just the X of row 2.
    pvx.CrossOut(false);
    marks = printsOf(rowTitleStrip);
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].text, QStringLiteral("X"));
}

// The sheet with its frozen strips cut from it, marked and laid back, as the window shows it.
class CutStrips {
public:
    // The sheet is held by reference and must outlive this object. The headerRect that sizes the
    // strips has to be in place already, so the page is drawn before the strips are cut.
    CutStrips(const draw::ImageCanvas& sheet, const ClsPVX& pvx)
        : m_sheet(sheet), m_headingTop(pixels(pvx.headerRect.y1)),
          heading(sheet.image().width(), pixels(pvx.headerRect.y2 - pvx.headerRect.y1)),
          rowTitles(pixels(pvx.headerRect.x2), sheet.image().height())
    {
        reset();
    }
    // Pastes the sheet's own pixels over both strips, which also wipes marks made on them. The
    // source areas are in pixels, the target sizes in the units of the canvas.
    void reset()
    {
        const QImage& page = m_sheet.image();
        heading.paintPicture(page.copy(0, m_headingTop, heading.image().width(), heading.image().height()), 0, 0,
                             heading.width(), heading.height());
        rowTitles.paintPicture(page.copy(0, 0, rowTitles.image().width(), rowTitles.image().height()), 0, 0,
                               rowTitles.width(), rowTitles.height());
    }
    QImage composed() const
    {
        // A copy is painted on, so the sheet stays as it is. It is taken at the time of the call
        // and includes circles drawn on the sheet after the strips were cut.
        QImage result = m_sheet.image().copy();
        QPainter painter(&result);
        painter.drawImage(0, 0, rowTitles.image());
        // The heading goes on last and covers the row titles in the corner where the two strips
        // overlap.
        painter.drawImage(0, m_headingTop, heading.image());
        return result;
    }

private:
    static int pixels(double twips) { return static_cast<int>(twips / draw::TwipsPerPixel); }

    const draw::ImageCanvas& m_sheet;
    int m_headingTop;

public:
    draw::ImageCanvas heading;
    draw::ImageCanvas rowTitles;
};

// Counts exact matches only. Pixels blended at a smoothed edge are missed, which is why the tests
// ask for a minimum and not a fixed number.
int countOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

// Nearly black pixels: the figures' letters, smoothed at their edges.
int darkPixelsOf(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // All three channels must be low, so the form's red (255, 0, 0) and the circles' green
            // (0, 128, 0) are not counted.
            n += qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100 ? 1 : 0;
        }
    }
    return n;
}

TEST_F(PVXPage, ThreeCompaniesOnAPictureAndOnAPdfPage)
{
    PutIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"), QStringLiteral("J. Harlow"));
    host.circled[14] = false;
    draw::ImageCanvas sheet(SheetPixels.width(), SheetPixels.height());
    drawOn(sheet, companies);
    // The strips copy the finished page, so they are cut after the draw, and the host gets them
    // before CrossOut and CircleWinners mark them.
    CutStrips strips(sheet, pvx);
    host.setStrips(strips.heading, strips.rowTitles);
    // Taken before the marks, so the dark pixels counted later are those of the drawn page alone.
    QImage kept = sheet.image().copy();
    pvx.CrossOut(false);
    pvx.CircleWinners(3);
    const QImage shown = strips.composed();
    EXPECT_GT(countOf(shown, qRgb(255, 0, 0)), 5000) << "the red form";
    EXPECT_GT(countOf(shown, qRgb(0, 128, 0)), 500) << "the green circles";
    EXPECT_GT(darkPixelsOf(kept), 2000) << "the black figures";
    SaveForReview(shown, QStringLiteral("parivox-three-companies"));

    // With the directory variable unset or empty, the PDF goes to a file of the test's own
    // library.
    const QString pdf = qEnvironmentVariableIsEmpty("VELDRIN_REVIEW_DIR")
                            ? library.file(QStringLiteral("parivox.pdf"))
                            : QDir(qEnvironmentVariable("VELDRIN_REVIEW_DIR"))
                                  .filePath(QStringLiteral("parivox-three-companies.pdf"));
    {
        // The block ends the canvas's life before the file's size is read.
        draw::PdfCanvas printer(pdf);
        drawOn(printer, companies);
        pvx.CrossOut(false);
        pvx.CircleWinners(3);
        printer.endDoc();
        EXPECT_EQ(printer.pageCount(), 1);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

} // namespace
