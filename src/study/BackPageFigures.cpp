// The back page's figures: the frame of both passes, the company line, the management
// and price-earnings history and the P/E lines.

#include "BackPageFigures.h"
#include "BackPageFiguresParts.h"

#include "LogChart.h"
#include "StudyNumbers.h"
#include "clsTRS.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace back_page {

// The font scale and the rectangle come from the study's back registration, while the target
// canvas is handed in separately. Study and canvas are held by reference, so both must outlive the
// printer.
FigurePrinter::FigurePrinter(clsTRS& study, draw::Canvas& target, double raisedBy)
    : trs(study), canvas(target), fontScale(study.BackCanvasReg.FontScale)
{
    const clsRectangle rect = trs.BackCanvasReg.getCanvasRect();
    grid.left = rect.x1;
    // Lowering the top alone moves the whole grid up without stretching it, because the height is
    // taken from the unraised rectangle.
    grid.top = rect.y1 - raisedBy;
    grid.width = rect.x2 - rect.x1;
    grid.height = rect.y2 - rect.y1;
}

// Cuts to whole points: 9 at a scale of 0.87 gives 7.83 and sets 7. Code that shrinks the font for
// one line calls this afterwards to get back to the default 9.
void FigurePrinter::setFigureSize(double points)
{
    canvas.setFontSize(static_cast<float>(std::floor(points * fontScale)));
}

void FigurePrinter::centred(const QString& text, double X, double Y)
{
    centredAt(text, grid.x(X), Y);
}

// The width is measured in the font set at the time of the call, so name, size and weight must be
// in place first. A text 60 units wide at canvasX 300 starts at 270.
void FigurePrinter::centredAt(const QString& text, double canvasX, double Y)
{
    canvas.setCurrentX(canvasX - canvas.textWidth(text) / 2);
    canvas.setCurrentY(grid.y(Y));
    canvas.print(text);
}

void FigurePrinter::leftAt(const QString& text, double X, double Y)
{
    canvas.setCurrentX(grid.x(X));
    canvas.setCurrentY(grid.y(Y));
    canvas.print(text);
}

void FigurePrinter::rightAt(const QString& text, double X, double Y)
{
    canvas.setCurrentX(grid.x(X) - canvas.textWidth(text));
    canvas.setCurrentY(grid.y(Y));
    canvas.print(text);
}

void FigurePrinter::mark(double X, double Y, double w, double h)
{
    markAt(grid.x(X), Y, w, h);
}

// Position and size are rounded to whole canvas units one by one, while text positions keep their
// fractions, so a stroke can sit up to half a unit away from its figure.
void FigurePrinter::markAt(double canvasX, double Y, double w, double h)
{
    drawOutlierMark(trs, std::round(canvasX), std::round(grid.y(Y)), std::round(w), std::round(h), &canvas);
}

QString formatted(double value, const QString& pattern)
{
    return rt::Format(rt::Variant(value), pattern);
}

} // namespace back_page

namespace {

using back_page::FigurePrinter;
using back_page::formatted;

const QString OneDecimal = QStringLiteral("##0.0");
const QString Tenths = QStringLiteral("##,##0.0");
const QString Cents = QStringLiteral("##,##0.00");
const QString Mills = QStringLiteral("##,##0.000");
const QString PriceMills = QStringLiteral("###,##0.000");
const QString Nmf = QStringLiteral("NMF");

// Midpoints between the vertical rules that addManagementRules draws: 2678 and 3278 give 2978.
// AverageX, UpX and DownX are found the same way, so moving a rule there means moving its column
// here.
constexpr std::array<double, 10> YearColumns{2978, 3561, 4133.5, 4715, 5304.5, 5899.5, 6494.5, 7090, 7685.5, 8309};
// Header, row A and row B each start 91.6 units below their upper rule, at 495, 883 and 1270.
constexpr double HeaderY = 586.6;
constexpr double RowAY = 974.6;
constexpr double RowBY = 1361.6;
constexpr double AverageX = 9173.5;
constexpr double UpX = 10080.5;
constexpr double DownX = 10771;
// Sets the mark height in section 3 as well, where the rows are just 294 apart.
constexpr double RowHeight = 388;

// Section 3 columns.
constexpr double YearX = 1528.5;
// These too are midpoints between rules, here those of addHistoryRules: 2030 and 3249 give 2639.5.
constexpr double ColA = 2639.5;
constexpr double ColB = 3844.5;
constexpr double ColC = 5021;
constexpr double ColD = 6126.5;
constexpr double ColE = 7189.5;
constexpr double ColF = 8295;
constexpr double ColG = 9386.5;
constexpr double ColH = 10524.5;
// Rows step by 294, the spacing of the form's rules, and TotalY, AverageY and Row8Y continue the
// same step from 4442.7.
constexpr std::array<double, 5> PERows{3266.7, 3560.7, 3854.7, 4148.7, 4442.7};
constexpr double TotalY = 4736.7;
constexpr double AverageY = 5030.7;
constexpr double Row8Y = 5324.7;

void printCompanyLine(FigurePrinter& page)
{
    const clsTRS& trs = page.trs;
    page.leftAt(OneLineText(trs.Name + QStringLiteral("       (") + trs.ticker + QLatin1Char(')')), 5138, 85.9);
    attempt([&] {
        page.rightAt(ShownDate(trs.CurrentPriceDate, QStringLiteral("mm/dd/yy")), 11138, 85.9);
    });
}

// Both conditions must hold for NMF. A ratio of -4.2 over a positive denominator is still printed
// as -4.2, while 0 over 0 becomes NMF.
QString rowBText(const ManagementYear& row)
{
    return row.rowB <= 0 && row.rowBDenominator <= 0 ? Nmf : formatted(row.rowB, OneDecimal);
}

// The base pass writes the year and its two figures, with a mark in place of a figure that is not
// present. The overlay pass writes no text here and strikes what the judgement leaves out, so it
// has to be drawn over a base pass.
void printManagementYear(FigurePrinter& page, const ManagementYear& row, double X, bool Permanent)
{
    // One column step, 572.5 design units, serves as the mark width for all ten years.
    const double w = page.across(YearColumns[2] - YearColumns[1]);
    const double h = page.down(RowHeight);
    if (Permanent) {
        page.centred(QString::number(row.year), X, HeaderY);
        if (row.marginPresent)
            page.centred(formatted(row.margin, OneDecimal), X, RowAY);
        else
            page.mark(X, RowAY, w, h);
        if (row.rowBPresent)
            page.centred(rowBText(row), X, RowBY);
        else
            page.mark(X, RowBY, w, h);
        return;
    }
    if (row.excluded)
        page.mark(X, HeaderY, w, h);
    if (!row.marginCounted())
        page.mark(X, RowAY, w, h);
    if (!row.rowBCounted())
        page.mark(X, RowBY, w, h);
}

// The trend text goes under UP or DOWN according to two separate flags, so with neither set the
// row shows its average alone.
void printManagementRow(FigurePrinter& page, const ManagementRow& row, double Y)
{
    page.centred(formatted(row.average, OneDecimal), AverageX, Y);
    if (row.showUp)
        page.centred(row.trend, UpX, Y);
    if (row.showDown)
        page.centred(row.trend, DownX, Y);
}

// The history is calculated in both passes, but averages and trends wait for the overlay, since
// they change with the exclusions and the base picture is cached.
void printManagement(FigurePrinter& page, bool Permanent)
{
    const ManagementHistory history = CalcBackManagementHistory(page.trs, Permanent);
    for (std::size_t i = 0; i < YearColumns.size(); ++i) {
        // A year that cannot be read has no figures to show.
        if (history.years[i].year != 0)
            printManagementYear(page, history.years[i], YearColumns[i], Permanent);
    }
    if (Permanent)
        return;
    printManagementRow(page, history.margin, RowAY);
    printManagementRow(page, history.rowB, RowBY);
}

// The three X values are the midpoints of the form's rules at height 2490, for instance 3968 and
// 5363 giving 4665.5, and each text starts there.
void printPresentPrices(FigurePrinter& page, const QString& priceText)
{
    page.leftAt(priceText, 4665.5, 2260.9);
    page.leftAt(formatted(page.trs.WeekHigh52, PriceMills), 7359.5, 2260.9);
    page.leftAt(formatted(page.trs.WeekLow52, PriceMills), 10194, 2260.9);
}

// A ratio of exactly 0 prints as 0.0. NMF is kept for missing earnings and negative ratios.
QString ratioText(const PriceEarningsYear& row, double ratio)
{
    return !row.epsPresent || ratio < 0 ? Nmf : formatted(ratio, Tenths);
}

void printPriceEarningsYear(FigurePrinter& page, const PriceEarningsYear& row, double Y)
{
    page.centred(QString::number(row.year), YearX, Y);
    page.centred(formatted(row.high, QStringLiteral("###,##0.0")), ColA, Y);
    page.centred(formatted(row.low, QStringLiteral("###,##0.0")), ColB, Y);
    page.centred(row.epsPresent ? formatted(row.eps, Cents) : Nmf, ColC, Y);
    page.centred(ratioText(row, row.highPE), ColD, Y);
    page.centred(ratioText(row, row.lowPE), ColE, Y);
    page.centred(formatted(row.dividend, Mills), ColF, Y);
    page.centred(row.epsPresent ? formatted(row.payout, Tenths) : Nmf, ColG, Y);
    page.centred(formatted(row.yield, Tenths), ColH, Y);
}

// The year label and columns B, D, E, G and H can be struck. Columns A, C and F have no flag in
// this table.
void markPriceEarningsYear(FigurePrinter& page, const PriceEarningsYear& row, double Y)
{
    const double w = page.across(ColB - ColA);
    const double h = page.down(RowHeight);
    if (row.excluded)
        page.mark(YearX, Y, w, h);
    const std::array<std::pair<bool, double>, 5> columns{
        {{row.lowOut, ColB}, {row.highPEOut, ColD}, {row.lowPEOut, ColE}, {row.payoutOut, ColG},
         {row.yieldOut, ColH}}};
    for (const auto& [out, X] : columns) {
        if (out)
            page.mark(X, Y, w, h);
    }
}

void printPriceEarningsTotals(FigurePrinter& page, const PriceEarningsHistory& history)
{
    clsTRS& trs = page.trs;
    if (USE10YRPE) {
        // The label is set two points below the figure size, 7 instead of 9 at a scale of 1, and
        // the full size must be restored before the sums are printed.
        page.canvas.setFontSize(static_cast<float>(std::floor(9 * page.fontScale) - 2));
        page.centred(QStringLiteral("(10 Years): "), ColA, TotalY);
        page.centred(QStringLiteral("(10 Years): "), ColA, AverageY);
        page.setFigureSize();
    }
    // Columns A, C, F and H get no total or average, because the form hatches those cells.
    const std::array<std::pair<double, double>, 4> totals{
        {{ColB, history.lowSum}, {ColD, history.highPESum}, {ColE, history.lowPESum}, {ColG, history.payoutSum}}};
    for (const auto& [X, sum] : totals)
        page.centred(formatted(sum, Tenths), X, TotalY);
    // The sums come from the history passed in, but the averages are read from the study, so the
    // history calculation must have run before this.
    const std::array<std::pair<double, float>, 4> averages{{{ColB, trs.Avg5yrLowPrice},
                                                            {ColD, trs.Avg5YrHighPE},
                                                            {ColE, trs.Avg5yrLowPE},
                                                            {ColG, trs.Avg5YrPayOut}}};
    for (const auto& [X, average] : averages)
        page.centred(formatted(average, Tenths), X, AverageY);
    page.centred(formatted(trs.Avg5YrPE, Tenths), 4425, Row8Y);
    page.centred(history.trailingEPS ? formatted(trs.CurrentPE, Tenths) : Nmf, 9145, Row8Y);
}

// The P/E lines' place on the form, in design units.
constexpr double PriceEarningsLineLeft = 1088;
constexpr double PriceEarningsLineRight = 11138;
constexpr double PriceEarningsLineY = 5569;

QString bracketed(double value)
{
    return formatted(value, QStringLiteral("##0.00"));
}

// Without trailing earnings both brackets read NMF, even if an estimate exists. An estimate of 0
// gives 0.00 in both. Otherwise a ProjPE of 18 and earnings of 2.5 print as [18.00] and [2.50],
// and a ProjPE that yields no number counts as 0.
QString projectedPELine(const clsTRS& trs, const PriceEarningsHistory& history)
{
    if (!history.trailingEPS)
        return QStringLiteral("Proj. P/E [NMF] Based on Next 4 qtr. EPS [NMF]");
    if (history.nextFourQuarterEPS == 0)
        return QStringLiteral("Proj. P/E [0.00] Based on Next 4 qtr. EPS [0.00]");
    return QStringLiteral("Proj. P/E [") + bracketed(numberOf(trs.ProjPE).value_or(0)) +
           QStringLiteral("] Based on Next 4 qtr. EPS [") + bracketed(history.nextFourQuarterEPS) +
           QLatin1Char(']');
}

// The P/E lines stand side by side between section 3's last row and section 4's title,
// in the figures' own size. Only where the page is shown so small that the whole figure
// sizes, cut to whole points, make the two lines run into each other does their font
// shrink until they stand a blank apart.
void fitPriceEarningsLines(FigurePrinter& page, const QString& left, const QString& right)
{
    constexpr float SmallestSize = 4;
    constexpr float Step = 0.5F;
    draw::Canvas& canvas = page.canvas;
    // The lines may use 10050 design units, which is 1005 canvas units on a grid 1180 wide.
    const double room = page.grid.x(PriceEarningsLineRight) - page.grid.x(PriceEarningsLineLeft);
    const auto fits = [&] { return canvas.textWidth(left + QLatin1Char(' ') + right) <= room; };
    // The next size is tested before it is set, so shrinking ends at 4 at the lowest: 4.5 may
    // still become 4, but 4 stays. Lines too wide even then are printed as they are.
    while (!fits() && canvas.fontSize() - Step >= SmallestSize)
        canvas.setFontSize(canvas.fontSize() - Step);
}

// The PEG line tucks 50 twips under the current P/E line; in a small font three tenths of
// its line at most, which keeps its capitals under the brackets of the line above.
double pegLineRaise(const draw::Canvas& canvas)
{
    constexpr double Raise = 50;
    constexpr double LargestShare = 0.3;
    return std::min(Raise, LargestShare * canvas.textHeight(QString()));
}

// The font is fitted before any line is placed, because right alignment and the PEG line's height
// are both measured in the fitted size. The figure size is set again at the end.
void printPriceEarningsLines(FigurePrinter& page, const PriceEarningsHistory& history)
{
    const QString trailing = history.trailingEPS ? bracketed(*history.trailingEPS) : Nmf;
    const QString current = QStringLiteral("Current P/E Based on Last 4 qtr. EPS [") + trailing + QLatin1Char(']');
    const QString projected = projectedPELine(page.trs, history);
    fitPriceEarningsLines(page, projected, current);
    page.rightAt(current, PriceEarningsLineRight, PriceEarningsLineY);
    page.leftAt(projected, PriceEarningsLineLeft, PriceEarningsLineY);

    QString peg = QStringLiteral("PEG=NMF");
    // The text is assigned after peg() has returned and been formatted, so an error on the way
    // leaves PEG=NMF standing. A ratio of 1.25 prints as 125.
    attempt([&] { peg = QStringLiteral("PEG=") + formatted(100.0 * page.trs.peg(), QStringLiteral("0")); });
    const double lineY = page.grid.y(PriceEarningsLineY) + page.canvas.textHeight(QString()) - pegLineRaise(page.canvas);
    page.canvas.setCurrentX(page.grid.x(PriceEarningsLineRight) - page.canvas.textWidth(peg));
    page.canvas.setCurrentY(lineY);
    page.canvas.print(peg);
    page.setFigureSize();
}

// Shows the last five positions, one per entry of PERows. With ten positions they would be 6 to
// 10.
void printPriceEarnings(FigurePrinter& page, bool Permanent, const PriceEarningsHistory& history)
{
    const int printedFrom = clsYears::NumPositions - static_cast<int>(PERows.size()) + 1;
    for (int p = printedFrom; p <= clsYears::NumPositions; ++p) {
        // The history may begin before the printed years, so its index counts from history.first:
        // position 6 with first 1 is entry 5. The history must not begin after printedFrom, or the
        // index would fall below zero.
        const PriceEarningsYear& row = history.years[static_cast<std::size_t>(p - history.first)];
        const double Y = PERows[static_cast<std::size_t>(p - printedFrom)];
        if (row.position != p)
            continue; // a year that could not be read
        if (Permanent)
            printPriceEarningsYear(page, row, Y);
        else
            markPriceEarningsYear(page, row, Y);
    }
    if (!Permanent) {
        printPriceEarningsTotals(page, history);
        printPriceEarningsLines(page, history);
    }
    page.setFigureSize();
}

// Needed at the start of each pass, since the form leaves the canvas in its narrow italic caption
// font and its own colour.
void setFigureFont(FigurePrinter& page)
{
    page.canvas.setFontName(QStringLiteral("Courier New"));
    page.canvas.setFontBold(true);
    page.canvas.setFontItalic(false);
    page.setFigureSize();
    page.canvas.setForeColor(draw::Black);
}

} // namespace

namespace back_page {

PriceEarningsHistory PrintHistoryFigures(clsTRS& trs, draw::Canvas& canvas, bool Permanent, const QString& priceText)
{
    FigurePrinter page(trs, canvas);
    setFigureFont(page);
    if (!Permanent)
        printCompanyLine(page);
    printManagement(page, Permanent);
    if (Permanent)
        printPresentPrices(page, priceText);
    // Calculated ahead of the printing, which reads averages from the study, and returned so that
    // sections 4 and 5 use the same history.
    const PriceEarningsHistory history = CalcBackPriceEarningsHistory(trs, Permanent);
    printPriceEarnings(page, Permanent, history);
    return history;
}

} // namespace back_page

// Without a canvas it returns before anything is calculated, so the study's values are then not
// refreshed either.
void PrintDataOnTRSBack(clsTRS& trs, bool Permanent)
{
    draw::Canvas* canvas = trs.BackCanvasReg.canvas();
    if (!canvas)
        return;
    // Formatted once and given to both halves, so they are handed the same price text.
    const QString priceText = formatted(trs.CurrentPrice, PriceMills);
    const PriceEarningsHistory history = back_page::PrintHistoryFigures(trs, *canvas, Permanent, priceText);
    back_page::PrintRiskRewardFigures(trs, *canvas, Permanent, history, priceText);
}
