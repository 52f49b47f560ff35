// The trend report of the Rova reports: the printed form, and thirteen companies a page
// in two lines each (the latest quarter against its year-earlier quarter, then the
// quarter before), with the holding and, for a real portfolio, its split by company size.

#include "RovaPageFrame.h"
#include "RovaReportText.h"
#include "clsRova.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

using rovapage::Align;
using rovapage::Below;
using rovapage::Frame;
using rovapage::IsSet;
using rovapage::IsZero;
using rovapage::Percent;
using rovapage::PrintAt;
using rovapage::PrintCentred;
using rovapage::SetFont;
using rovapage::SetZone;
using Columns = rovapage::ColumnGeometry;

namespace {

// Picks this report's columns, lines and page numbers wherever clsRova keeps them by report.
constexpr int Report = clsRova::TrendReport;
// The bands drawn on the form, the placing of the rows and the paging all use this count, so they
// change together: a fourteenth company opens page 2.
constexpr int RowsPerPage = 13;
// Shared by the form, which draws the rule here, and PutDataIntoTrend, which prints the date one
// text line above it.
constexpr double DateRuleY = 0.1015717;
// Older prices are shown in red.
constexpr long long PriceDays = 7;
// Trailing twelve-month sales (millions) that part the size classes.
constexpr double SmallSalesBelow = 400;
constexpr double LargeSalesAbove = 4000;

const QString Times = QStringLiteral("Times New Roman");
const QString ArialNarrow = QStringLiteral("Arial Narrow");

// ---- the form ----

void drawTitleBlock(draw::Canvas& canvas, const Frame& f)
{
    SetFont(canvas, Times, 35, f, true, true);
    PrintAt(canvas, f.x(0.01), f.y(0.005070137), QStringLiteral("VELDRIN"));
    SetFont(canvas, Times, 18, f, true, true);
    PrintAt(canvas, f.x(0.5249755), f.y(0.04056109), QStringLiteral("Trend Report"));
    PrintAt(canvas, f.x(0.5249755), f.y(0.005070137), QStringLiteral("Portfolio"));
    SetFont(canvas, Times, 11.25, f);
    PrintAt(canvas, f.x(0.5249755), f.y(0.08619232), QStringLiteral("Date"));
    // Runs from 0.5552726 to 0.7958864 of the width. The midpoint, 0.6755795, is where
    // PutDataIntoTrend centres the date, so moving one end means moving that figure too.
    canvas.line(f.x(0.5552726), f.y(DateRuleY), f.x(0.7958864), f.y(DateRuleY));
}

void drawRules(draw::Canvas& canvas, const Frame& f, const Columns& c, const std::array<double, 5>& lines)
{
    // Columns 2 to 5 share the upper cell "PERCENT CHANGE".
    rovapage::DrawColumnRules(canvas, f, c.bounds, lines, {3, 4, 5});
    rovapage::DrawTableRule(canvas, f, c.bounds, lines[rovapage::HeadingTop]);
    // The column rules end at the body bottom, so no verticals cross the strip above this rule,
    // where putSizeSplit prints.
    rovapage::DrawTableRule(canvas, f, c.bounds, lines[rovapage::FootLine]);
    const double middle = f.y(lines[rovapage::HeadingMiddle]);
    // Closes the shared cell from below. Boundaries 3, 4 and 5 start at this line, while 2 and 6
    // run the full height as its sides.
    canvas.line(c.boundary(2), middle, c.boundary(6), middle);
}

struct TwoLineHeading {
    int column;
    const char* upper;
    const char* lower;
};

// Column 12 is centred between boundaries 12 and 13, so the report's column set needs at least
// fourteen boundaries.
constexpr TwoLineHeading TwoLineHeadings[] = {
    {6, "EST. E/S", "GROWTH"}, {7, "PROJECTED", "AVG. RET."}, {8, "TOTAL", "RETURN"},
    {9, "NUMBER", "OF SHARES"}, {10, "DOLLAR", "VALUE"},      {11, "% OF", "PORTFOLIO"},
    {12, "Holdwick", "RECOM."},
};

void drawHeadings(draw::Canvas& canvas, const Frame& f, const Columns& c, const std::array<double, 5>& lines)
{
    SetFont(canvas, ArialNarrow, 8, f);
    // Measured in the heading font just set; the offsets below are whole or half lines of it.
    const double t = canvas.textHeight(QStringLiteral("M"));
    const double top = f.y(lines[rovapage::HeadingTop]);
    const double middle = f.y(lines[rovapage::HeadingMiddle]);
    const double bottom = f.y(lines[rovapage::HeadingBottom]);

    // A single line is centred on the heading middle by half its height. The two-line headings
    // straddle it instead, the upper line ending where the lower one begins.
    PrintCentred(canvas, c.centre(0), middle - t / 2, QStringLiteral("TICKER"));
    PrintAt(canvas, c.boundary(1), middle - t, QStringLiteral("   COMPANY NAME"));
    PrintAt(canvas, c.boundary(1), middle, QStringLiteral("   Size"));
    PrintCentred(canvas, (c.boundary(2) + c.boundary(6)) / 2, (top + middle) / 2 - t / 2,
                 QStringLiteral("PERCENT CHANGE"));
    // Moves on with each text, so the four headings fall in columns 2 to 5 under the shared cell.
    int column = 2;
    for (const char* text : {"QTR. SALES", "QTR. PTP", "QTR. EPS", "12 Mo. EPS"})
        PrintCentred(canvas, c.centre(column++), (middle + bottom) / 2 - t / 2, QString::fromLatin1(text));
    for (const TwoLineHeading& heading : TwoLineHeadings) {
        PrintCentred(canvas, c.centre(heading.column), middle - t, QString::fromLatin1(heading.upper));
        PrintCentred(canvas, c.centre(heading.column), middle, QString::fromLatin1(heading.lower));
    }
}

// ---- the companies ----

QString format(const rt::Variant& value, const char* pattern)
{
    return rt::Format(value, QString::fromLatin1(pattern));
}

// Missing sales count as medium.
QString sizeClass(const rt::Variant& sales)
{
    // The limits themselves are medium: 399.9 is small, 400 and 4000 are medium, 4000.1 is large.
    if (IsSet(sales) && sales.toDouble() < SmallSalesBelow)
        return QStringLiteral("Small");
    if (IsSet(sales) && sales.toDouble() > LargeSalesAbove)
        return QStringLiteral("Large");
    return QStringLiteral("Medium");
}

// 100 x the share of the portfolio; unset counts as none, a Null stays empty.
rt::Variant percentOfPortfolio(const rt::Variant& share)
{
    if (share.isNull())
        return share;
    return rt::Variant(100.0 * (share.isEmpty() ? 0.0 : share.toDouble()));
}

// One of the two lines of a percent-change column.
struct ChangeLine {
    // References, good for the call to change they are built in; a ChangeLine must not be kept
    // beyond it.
    const rt::Variant& change;
    const rt::Variant& yearAgo;
};

// Writes one company into its band of the page. Text goes through cell, which aligns it in the
// canvas's present font, and colour and slant are switched on the canvas itself, so a method that
// changes them has to restore them before the next column. The writer keeps references to the
// canvas and the columns, which must outlive it; PutDataIntoTrend makes a fresh one for each band.
class RowWriter {
public:
    RowWriter(draw::Canvas& canvas, const Columns& columns, double top, double bandHeight, double lineHeight)
        : m_canvas(canvas), m_c(columns), m_top(top), m_h(bandHeight), m_t(lineHeight)
    {
    }

    void write(const clsROVACompany& company)
    {
        cell(0, Align::Centre, lineTop(0), company.ticker);
        cell(1, Align::Left, lineTop(0), company.Name);
        cell(1, Align::Left, lineTop(1), sizeClass(company.Sales12Mon1));
        writeChanges(company);
        writeReturns(company);
        writeHolding(company);
    }

private:
    // Line 2 stands half a band below line 1.
    double lineTop(int line) const { return m_top + line * m_h / 2; }

    void cell(int column, Align align, double top, const QString& text)
    {
        // Nothing is measured or printed for an empty text, so the cell keeps whatever is behind
        // it.
        if (text.isEmpty())
            return;
        const double x = rovapage::CellTextX(m_canvas, align, m_c.boundary(column), m_c.boundary(column + 1), text);
        PrintAt(m_canvas, x, top, text);
    }
    // Growth behind the forecast: pink over the line.
    void pinkBox(int column, int line)
    {
        // The box starts two pixels under the top of the line and ends one text height below that
        // top, so it covers its own line and not the other one in the band.
        const double top = lineTop(line);
        rovapage::HighlightBox(m_canvas, m_c.boundary(column), m_c.boundary(column + 1), top + 2 * TwipsPerPixelY,
                               top + m_t, rovapage::Pink);
    }
    void setRedItalic(bool on)
    {
        // Sets both properties either way, so passing false brings back black upright text
        // whatever was set before.
        m_canvas.setForeColor(on ? rovapage::RedText : draw::Black);
        m_canvas.setFontItalic(on);
    }
    // The change, or "NAN" on a zero year-ago figure; pink when it falls behind the forecast.
    void change(int column, int line, const ChangeLine& figures, const rt::Variant& forecast, const char* pattern)
    {
        // Comes before the comparison, so "NAN" never gets a pink box. An Empty year-ago figure
        // counts as zero here; a Null one does not and goes on to print the change.
        if (IsZero(figures.yearAgo)) {
            cell(column, Align::Right, lineTop(line), QStringLiteral("NAN"));
            return;
        }
        // The box is filled before the text is printed, since filling it afterwards would cover
        // the figure. A change of 4 against a forecast of 10 is boxed, a change of 10 is not, and
        // without a forecast nothing is.
        if (Below(figures.change, forecast))
            pinkBox(column, line);
        cell(column, Align::Right, lineTop(line), Percent(figures.change, pattern));
    }

    void writeChanges(const clsROVACompany& c)
    {
        change(2, 0, {c.SalesChange, c.QtrSales2}, c.ProjSalesGrowth, "##0.0");
        change(2, 1, {c.SalesChange2, c.QtrSales4}, c.ProjSalesGrowth, "##0.0");
        // Each change rests on two quarters, and one estimate among them is enough to mark it:
        // flags 0 and 1 for the first line, 2 and 3 for the second.
        setRedItalic(c.IsEstimate(0) || c.IsEstimate(1));
        change(3, 0, {c.PTPChange, c.QtrPreTaxProfit2}, c.ProjEPSGrowth, "##0.0");
        setRedItalic(c.IsEstimate(2) || c.IsEstimate(3));
        change(3, 1, {c.PTPChange2, c.QtrPreTaxProfit4}, c.ProjEPSGrowth, "##0.0");
        // Without this the EPS columns, and the cells after them, would take over the look of the
        // last profit figure.
        setRedItalic(false);
        change(4, 0, {c.EPSChange, c.QtrEps2}, c.ProjEPSGrowth, "##0.00");
        change(4, 1, {c.EPSChange2, c.QtrEps4}, c.ProjEPSGrowth, "##0.00");
        change(5, 0, {c.EPS12MonChange, c.Eps12Mon2}, c.ProjEPSGrowth, "##0.00");
        change(5, 1, {c.EPS12MonChange2, c.Eps12Mon4}, c.ProjEPSGrowth, "##0.00");
    }

    void writeReturns(const clsROVACompany& c)
    {
        cell(6, Align::Right, lineTop(0), Percent(c.ProjEPSGrowth, "##0.0"));
        // A Null return prints "NMF", while the growth in column 6 has no such marker and leaves
        // its cell blank.
        const auto orNmf = [](const rt::Variant& value) {
            return value.isNull() ? QStringLiteral("NMF") : Percent(value, "##0.0");
        };
        cell(7, Align::Right, lineTop(0), orNmf(c.PAR));
        cell(8, Align::Right, lineTop(0), orNmf(c.TotalReturn));
    }

    void writeHolding(const clsROVACompany& c)
    {
        cell(9, Align::Right, lineTop(0), format(c.NumShares, "##0"));
        cell(10, Align::Right, lineTop(0), format(c.DollarValue, "##0.0"));
        // Column 10 holds three lines, so they follow each other at one text height instead of the
        // half band used elsewhere in the row.
        cell(10, Align::Right, lineTop(0) + m_t, format(c.Currentprice, "##,##0.00"));
        // Counted in whole days: a price seven days old stays black, one of eight days turns red.
        const bool oldPrice = rt::DateDiff(QStringLiteral("d"), c.LastPriceDate, rt::Today()) > PriceDays;
        if (oldPrice)
            m_canvas.setForeColor(rovapage::RedText);
        cell(10, Align::Right, lineTop(0) + 2 * m_t,
             ShownDate(c.LastPriceDate, QStringLiteral("mm/dd/yy")));
        // Set whether or not the date was red, so the share and the recommendation print in black.
        m_canvas.setForeColor(draw::Black);
        cell(11, Align::Right, lineTop(0), Percent(percentOfPortfolio(c.PercOfPort), "##0.0"));
        cell(12, Align::Right, lineTop(0), c.recommend.isNull() || c.recommend.isEmpty() ? QString()
                                                                                          : c.recommend.toString());
    }

    draw::Canvas& m_canvas;
    const Columns& m_c;
    // Top of the first text line, not of the band itself.
    double m_top;
    // Height of the whole band; half of it parts the two lines.
    double m_h;
    // Height of a text line in the row font, which must still be the canvas's font when the row is
    // written.
    double m_t;
};

QString shareText(const QString& label, double part, double total)
{
    // Divides by total, which the caller has checked to be above zero: 250 of 1000 gives 25.0%.
    return label + rt::Format(rt::Variant(100.0 * part / total), QStringLiteral("#0.0")) + QStringLiteral("%");
}

// The foot line of a real portfolio: its value by company size.
void putSizeSplit(draw::Canvas& canvas, const clsRova& rova)
{
    const RovaParent* window = rova.parentForm;
    if (!rova.isAPortfolio() || !window)
        return;
    const double small = window->Small();
    const double medium = window->Medium();
    const double large = window->Large();
    const double total = small + medium + large;
    // Written as a negation so that a total that is not a number is turned away along with zero
    // and negative ones, before shareText divides by it.
    if (!(total > 0))
        return;
    const Frame f = rovapage::FrameOf(rova.TrendCanvasReg);
    const Columns c{f, rova.columns(Report)};
    // Half a text line below the body, measured in the font the rows were printed in; this
    // function sets none of its own.
    const double top = f.y(rova.lines(Report)[rovapage::BodyBottom]) + canvas.textHeight(QStringLiteral("M")) / 2;
    PrintAt(canvas, c.boundary(2), top, shareText(QStringLiteral("Small: "), small, total));
    PrintAt(canvas, c.boundary(4), top, shareText(QStringLiteral("Medium: "), medium, total));
    PrintAt(canvas, c.boundary(6), top, shareText(QStringLiteral("Large: "), large, total));
    // The amount comes from the window's own total, while the percentages divide by the sum of the
    // three classes, so they add up to 100 apart from rounding.
    PrintAt(canvas, c.boundary(8), top,
            QStringLiteral("Total Dollar Value:  $") +
                rt::Format(rt::Variant(window->TotalValue()), QStringLiteral("###,##0")));
}

} // namespace

// Draws the empty form and sets the zones over it; the companies are added by PutDataIntoTrend.
// The form has to come first, because the filled bands would cover rows already printed.
void clsRova::DrawROVATREND()
{
    draw::Canvas* canvas = TrendCanvasReg.canvas();
    if (!canvas)
        return;
    const Frame f = rovapage::FrameOf(TrendCanvasReg);
    rovapage::PreparePen(*canvas, f, true);
    drawTitleBlock(*canvas, f);

    // Comes before the lines are used, so that bands, rules, headings and zones are all placed
    // from the same snapped set.
    snapLines(Report, TrendCanvasReg);
    const std::array<double, 5>& set = lines(Report);
    const Columns c{f, columns(Report)};
    // The fills go down before the column rules, which they would otherwise paint over.
    rovapage::DrawBodyBands(*canvas, f, c.bounds, set, RowsPerPage);
    drawRules(*canvas, f, c, set);
    drawHeadings(*canvas, f, c, set);

    const double headingTop = f.y(set[rovapage::HeadingTop]);
    const double headingBottom = f.y(set[rovapage::HeadingBottom]);
    // Zones are given by boundaries, not columns: 0 to 9 covers the headings of columns 0 to 8, 11
    // to 12 the heading of column 11 alone, and 0 to 13 the full width of the body.
    SetZone(landingZone(6), c, 0, 9, headingTop, headingBottom);
    SetZone(landingZone(7), c, 11, 12, headingTop, headingBottom);
    SetZone(landingZone(8), c, 0, 13, headingBottom, f.y(set[rovapage::BodyBottom]));
}

void clsRova::PutDataIntoTrend(const RovaCompanies& companies)
{
    draw::Canvas* canvas = TrendCanvasReg.canvas();
    if (!canvas)
        return;
    // Leaves before anything is printed, so an empty list gets no page lines and no frozen
    // heading.
    if (companies.empty()) {
        ShowNoCompanies();
        return;
    }
    const Frame f = rovapage::FrameOf(TrendCanvasReg);
    canvas->setFontTransparent(true);
    canvas->setForeColor(draw::Black);
    SetFont(*canvas, ArialNarrow, 10, f);
    // Taken after the font is set: this height spaces the page lines, lifts the date off its rule
    // and places the text in each row.
    const double t = canvas->textHeight(QStringLiteral("M"));
    // Two letters "M" further in than the 0.985 used by PrintPageHeading, at the width of the
    // present font.
    const double right = f.x(0.985) - canvas->textWidth(QStringLiteral("MM"));
    rovapage::PrintPageLines(*canvas, right, f.top, t, CurrentPage(Report), NumPages(Report), portName);
    PrintCentred(*canvas, f.x(0.6755795), f.y(DateRuleY) - t,
                 rt::Format(rt::Variant(rt::Today()), QStringLiteral("mm/dd/yyyy")));

    const std::array<double, 5>& set = lines(Report);
    const Columns c{f, columns(Report)};
    const double h = rovapage::BandHeight(f, set, RowsPerPage);
    // Page 1 starts at company 0 and page 2 at 13. The lower bound keeps a page number of 0 from
    // turning into a huge unsigned index.
    const std::size_t first = static_cast<std::size_t>(std::max(CurrentPage(Report) - 1, 0)) * RowsPerPage;
    // The second test ends a short last page: with 20 companies, page 2 writes seven rows and
    // leaves six bands empty.
    for (int band = 0; band < RowsPerPage && first + static_cast<std::size_t>(band) < companies.size(); ++band) {
        const double top = rovapage::RowTextTop(f, set, band, RowsPerPage, t, false);
        RowWriter(*canvas, c, top, h, t).write(*companies[first + static_cast<std::size_t>(band)]);
    }
    // Follows the rows because it relies on the row font and the black colour they leave on the
    // canvas.
    putSizeSplit(*canvas, *this);
    setFrozenHeading(Report, TrendCanvasReg);
}
