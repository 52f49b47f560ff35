// The Rova-B worksheet: the yearly page of EPS, price range, P/Es and payout with the
// five- and ten-year averages that leave out the struck P/Es.

#include "clsRovaB.h"

#include "study/StudyEvaluation.h"
#include "study/clsTRS.h"
#include "ui/frmCommonDialog.h"

#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "records/clsYear.h"

#include <cmath>

using worksheet_page::Frame;
using worksheet_page::frameOf;
using worksheet_page::printAt;
using worksheet_page::printCentred;
using worksheet_page::setFont;

namespace {

// Draws a one-page table of ten years of EPS, prices, P/Es and dividends on the page's front
// canvas, with running five-year averages and a ten-year line. DrawRovaB lays down the blank form.
// PutDataIntoRovaB then fills it in two separate passes, one for the yearly figures and one for
// the averages with their strike lines. CalcRovaBAverages does the arithmetic without drawing and
// hands over finished texts, where an empty text means a blank cell. Every drawing step places
// itself by the shared ColPos and RowPos fractions, so headings, rules and figures stay aligned.
constexpr draw::Colour PageYellow = 0xC0FFFF;
constexpr draw::Colour BandYellow = 0xA0FFFF;
constexpr draw::Colour Red = 0x0000FF;
// The table's height holds 19 equal steps: three for the headings and 16 data rows.
constexpr double RowStep = (0.6 - 0.15) / 19;
constexpr int Years = 10;

// Column widths in units, each with 2 units of spacing: 137 units to 0.98 of the page.
constexpr std::array<double, 14> columnEdges()
{
    // The widths sum to 111 and the 13 spacings add 26, which makes the 137 used below. Changing a
    // width means changing that divisor too, or the last edge leaves 0.98.
    constexpr std::array<int, 13> widths = {7, 8, 12, 12, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    std::array<double, 14> edges{};
    int units = 0;
    for (std::size_t j = 1; j < edges.size(); ++j) {
        units += widths[j - 1] + 2;
        edges[j] = units / 137.0 * 0.98;
    }
    return edges;
}

rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

QString formatted(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

// A P/E can hold a text such as "NMF" instead of a figure; such a year must not enter the
// averages.
bool isNumber(const rt::Variant& value)
{
    return !value.isNull() && !value.isEmpty() && rt::IsNumeric(value);
}

// Sums over the five-year window of the figures that count.
struct WindowSums {
    double highSum = 0, lowSum = 0, payoutSum = 0;
    int highCount = 0, lowCount = 0, payoutCount = 0;
};

// What one year gives the sums; the same test when it enters and when it leaves.
struct YearShare {
    bool high = false, low = false, payout = false;
    double highPE = 0, lowPE = 0, payoutPct = 0;
};

// A high or low P/E counts when the record holds a number and its mark, 9 or 10, is not set. The
// payout needs both a dividend and an EPS above zero: 0.50 on 2.00 gives 25, while a year without
// a dividend is left out instead of pulling the average down as 0.
YearShare shareOf(clsYear& year)
{
    YearShare s;
    const rt::Variant high = year.getData(AnnualIndex::HighPE);
    const rt::Variant low = year.getData(AnnualIndex::LowPE);
    s.high = isNumber(high) && !year.GetOutlier(9);
    s.low = isNumber(low) && !year.GetOutlier(10);
    s.highPE = s.high ? YearPriceEarnings(year, AnnualIndex::HighPrice) : 0;
    s.lowPE = s.low ? YearPriceEarnings(year, AnnualIndex::LowPrice) : 0;
    const rt::Variant eps = year.getData(AnnualIndex::EPS);
    const rt::Variant dividend = year.getData(AnnualIndex::Dividend);
    if (!eps.isNull() && !dividend.isNull() && rt::CDbl(dividend) > 0 && rt::CDbl(eps) > 0) {
        s.payout = true;
        s.payoutPct = 100 * rt::CDbl(dividend) / rt::CDbl(eps);
    }
    return s;
}

// With sign -1 it takes out exactly what +1 put in, provided the year's data and marks have not
// changed in between.
void enter(WindowSums& w, const YearShare& s, int sign)
{
    if (s.high) {
        w.highSum += sign * s.highPE;
        w.highCount += sign;
    }
    if (s.low) {
        w.lowSum += sign * s.lowPE;
        w.lowCount += sign;
    }
    if (s.payout) {
        w.payoutSum += sign * s.payoutPct;
        w.payoutCount += sign;
    }
}

// Returns Years + 1 when no year has data, so that loops starting from it do not run at all.
int firstYearWithData(clsTRS& trs)
{
    for (int p = 1; p <= Years; ++p)
        if (trs.AnnualData.getYear(position(p)).hasData())
            return p;
    return Years + 1;
}

int penFor(const draw::Canvas& canvas, int screen)
{
    return canvas.isPrinter() ? 2 * screen : screen;
}

} // namespace

const std::array<double, 14> clsRovaB::ColPos = columnEdges();
const std::array<double, 5> clsRovaB::RowPos = {0.15, 0.15 + RowStep, 0.15 + 2 * RowStep, 0.15 + 3 * RowStep, 0.6};

// Walks from the first year with data, where j is that year's running number, and keeps two sets
// of sums: the sliding window and all years. From the sixth year on, the year five back leaves the
// window. If data start at position 3, the first averages appear at position 7, and position 3
// leaves when position 8 enters.
RovaBAverages CalcRovaBAverages(clsTRS& trs)
{
    RovaBAverages result;
    WindowSums window;
    WindowSums all;
    const int first = firstYearWithData(trs);
    for (int p = first, j = 1; p <= Years; ++p, ++j) {
        const YearShare share = shareOf(trs.AnnualData.getYear(position(p)));
        enter(window, share, 1);
        enter(all, share, 1);
        if (j >= 6)
            enter(window, shareOf(trs.AnnualData.getYear(position(p - 5))), -1);
        RovaBYearAverages& row = result.years[static_cast<std::size_t>(p - 1)];
        // Set for the first four years as well: they have no averages yet, but putAverages still
        // has to draw their strike lines.
        row.handled = true;
        if (j < 5)
            continue;
        // The count guards the division. Sums that had years added and subtracted may keep a tiny
        // rounding remainder, so the sum alone cannot tell that the window is empty.
        const bool high = window.highSum > 0 && window.highCount > 0;
        const bool low = window.lowSum > 0 && window.lowCount > 0;
        const double highAverage = high ? window.highSum / window.highCount : 0;
        const double lowAverage = low ? window.lowSum / window.lowCount : 0;
        if (high)
            row.highPE = formatted(highAverage, "##,###.0");
        if (low)
            row.lowPE = formatted(lowAverage, "##,###.0");
        // This is the midpoint of the two averages, not an average of yearly means: 20 and 12 give
        // 16. It stays blank unless both exist.
        if (high && low)
            row.meanPE = formatted((highAverage + lowAverage) / 2, "##,###.0");
        if (window.payoutSum > 0 && window.payoutCount != 0)
            row.payout = formatted(window.payoutSum / window.payoutCount, "##,###.0");
    }
    // The ten-year figures need only one counting year, not five, and show "NMF" instead of a
    // blank when there is none.
    const QString nmf = QStringLiteral("NMF");
    const double highAverage = all.highCount == 0 ? 0 : all.highSum / all.highCount;
    const double lowAverage = all.lowCount == 0 ? 0 : all.lowSum / all.lowCount;
    result.tenYearHigh = all.highCount == 0 ? nmf : formatted(highAverage, "#.0");
    result.tenYearLow = all.lowCount == 0 ? nmf : formatted(lowAverage, "#.0");
    result.tenYearMean =
        all.highCount == 0 || all.lowCount == 0 ? nmf : formatted((highAverage + lowAverage) / 2, "#.0");
    return result;
}

clsRovaB::clsRovaB() : WorksheetPage(FontScaleFactor, FontScaleFactor, 1) {}

// Draws only what does not depend on the yearly figures, apart from the company's name and ticker.
// It does nothing without a study or a canvas. The page colour is for the screen only, so a
// printout keeps its paper's colour.
void clsRovaB::DrawRovaB()
{
    if (!trs || !FrontCanvasReg.canvas())
        return;
    draw::Canvas& canvas = *FrontCanvasReg.canvas();
    worksheet_page::useTwipsScale(canvas);
    if (!canvas.isPrinter())
        canvas.setBackColor(PageYellow);
    canvas.setDrawWidth(penFor(canvas, 1));
    canvas.setFontTransparent(true);
    canvas.setForeColor(draw::Black);
    drawHeading();
    drawRules();
    drawColumnHeadings();

    const Frame f = frameOf(FrontCanvasReg);
    DrawLogoWithText(canvas, draw::Black, f.x(0.02), f.y(0.0029404), f.x(0.18), f.y(0.099907));
    setFont(canvas, QStringLiteral("Courier New"), 8.25, f.s, true);
    canvas.setForeColor(draw::Black);
    drawFooter(canvas, FrontCanvasReg.getCanvasRect(), f.s, f.y(1));
    // The zone covers the two P/E columns over the ten year rows: 0.625 of the 16 data rows is 10.
    setZone(1, f.x(ColPos[4]), f.y(RowPos[3]), f.x(ColPos[6]), f.y(RowPos[3] + 0.625 * (RowPos[4] - RowPos[3])),
            ZoneKind::InformationOnly);
}

void clsRovaB::drawHeading()
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    setFont(c, QStringLiteral("Times New Roman"), 41, f.s, false, true);
    c.setFontWeight(550);
    printAt(c, QStringLiteral("ROVA Worksheet-B"), f.x(0.385), f.y(-0.007664793));
    setFont(c, QStringLiteral("Times New Roman"), 12, f.s);
    printAt(c, QStringLiteral("Company"), f.x(0.385), f.y(0.07465355));
    printAt(c, QStringLiteral("Symbol"), f.x(0.76), f.y(0.07465355));
    const double underline = f.y(0.0965);
    c.line(f.x(0.4537068), underline, f.x(0.755), underline);
    c.line(f.x(0.815), underline, f.x(0.975), underline);
    setFont(c, QStringLiteral("Courier"), 12, f.s);
    const QString name = OneLineText(trs->Name);
    // Name and ticker are raised by their own text height, so that they stand on the underline
    // whatever the font size.
    printAt(c, name, f.x(0.4537068), underline - c.textHeight(name));
    printAt(c, trs->ticker, f.x(0.82), underline - c.textHeight(trs->ticker));
}

void clsRovaB::drawRules()
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    const double d = RowStep;
    auto dataRow = [&](int row) { return f.y(RowPos[3] + row * d); };
    // Shades data rows 4 to 7 and 12 to 15, on the screen only. This has to come before the rules,
    // which the filled boxes would otherwise cover.
    if (!c.isPrinter()) {
        for (const int first : {4, 12})
            c.filledBox(f.x(ColPos[0]), dataRow(first), f.x(ColPos[13]), dataRow(first + 4), BandYellow);
    }
    auto thick = [](int edge) { return edge == 2 || edge == 4 || edge == 6 || edge == 9 || edge == 10 || edge >= 12; };
    for (int edge = 0; edge <= 13; ++edge) {
        // Index into RowPos where the vertical rule begins. Edges 10 and 12 enclose the "% PAYOUT"
        // heading and start at the very top, edges beside the other group headings start one row
        // lower, and the rest start under the group headings.
        int top = 2;
        if (edge == 10 || edge == 12)
            top = 0;
        else if (edge == 2 || edge == 4 || edge == 6 || edge == 9 || edge == 11 || edge == 13)
            top = 1;
        c.setDrawWidth(penFor(c, thick(edge) ? 2 : 1));
        const auto e = static_cast<std::size_t>(edge);
        c.line(f.x(ColPos[e]), f.y(RowPos[static_cast<std::size_t>(top)]), f.x(ColPos[e]), f.y(RowPos[4]));
    }
    setFont(c, QStringLiteral("Arial"), 8, f.s);
    const double iHalf = c.textWidth(QStringLiteral("i")) / 2;
    const double letterTop = f.y(RowPos[4]) + c.textHeight(QString()) / 2;
    for (std::size_t column = 0; column < 13; ++column)
        printAt(c, QString(QChar('A' + static_cast<int>(column))),
                f.x((ColPos[column] + ColPos[column + 1]) / 2) - iHalf, letterTop);

    c.setDrawWidth(penFor(c, 2));
    c.line(f.x(ColPos[10]), f.y(RowPos[0]), f.x(ColPos[12]), f.y(RowPos[0]));
    c.line(f.x(ColPos[2]), f.y(RowPos[1]), f.x(ColPos[13]), f.y(RowPos[1]));
    c.line(f.x(ColPos[0]), f.y(RowPos[2]), f.x(ColPos[9]), f.y(RowPos[2]));
    // 17 lines bound the 16 rows, with every fourth one heavier.
    for (int i = 0; i <= 16; ++i) {
        c.setDrawWidth(penFor(c, i % 4 == 0 ? 2 : 1));
        c.line(f.x(ColPos[0]), dataRow(i), f.x(ColPos[13]), dataRow(i));
    }
    c.setDrawWidth(penFor(c, 1));
}

void clsRovaB::drawColumnHeadings()
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    setFont(c, QStringLiteral("Arial"), 12, f.s);
    const double iHeight = c.textHeight(QStringLiteral("i"));
    const double lineHeight = c.textHeight(QString());
    auto over = [&](int fromEdge, int toEdge) {
        return f.x((ColPos[static_cast<std::size_t>(fromEdge)] + ColPos[static_cast<std::size_t>(toEdge)]) / 2);
    };
    auto centredBetween = [&](int fromRow, int toRow) {
        return (f.y(RowPos[static_cast<std::size_t>(fromRow)]) + f.y(RowPos[static_cast<std::size_t>(toRow)])) / 2 -
               iHeight / 2;
    };
    printCentred(c, QStringLiteral("% PAYOUT"), over(10, 12), centredBetween(0, 1));
    printCentred(c, QStringLiteral("PRICE RANGE"), over(2, 4), centredBetween(1, 2));
    printCentred(c, QStringLiteral("P/E RATIO"), over(4, 6), centredBetween(1, 2));
    printCentred(c, QStringLiteral("5 YR AVG P/E RATIO"), over(6, 9), centredBetween(1, 2));
    // Starting one line height above the middle of the two heading rows puts the pair of lines
    // evenly around that middle.
    const double firstLine = (f.y(RowPos[1]) + f.y(RowPos[3])) / 2 - lineHeight;
    static const std::array<std::pair<const char*, const char*>, 4> TwoLines = {
        {{"DIV/", "SHARE"}, {"THIS", "YEAR"}, {"5 YR", "AVG"}, {"% HIGH", "YIELD"}}};
    for (int k = 0; k < 4; ++k) {
        const auto& [upper, lower] = TwoLines[static_cast<std::size_t>(k)];
        printCentred(c, QString::fromLatin1(upper), over(9 + k, 10 + k), firstLine);
        printCentred(c, QString::fromLatin1(lower), over(9 + k, 10 + k), firstLine + lineHeight);
    }
    // The order here must match the column numbers that putYearFigures and putAverages print into,
    // for instance 6, 7 and 8 for the high, mean and low averages.
    static const std::array<const char*, 9> OneLine = {"YEAR", "EPS", "HIGH", "LOW", "HIGH",
                                                       "LOW",  "HIGH", "AVG", "LOW"};
    for (int k = 0; k < 9; ++k)
        printCentred(c, QString::fromLatin1(OneLine[static_cast<std::size_t>(k)]), over(k, k + 1),
                     centredBetween(2, 3));
}

// Takes a row number counted from 0 and centres one line of text in that row. The height is
// measured in the canvas's current font, so the font for the figures must be set before the call.
double clsRovaB::rowTextTop(int dataRow) const
{
    const Frame f = frameOf(FrontCanvasReg);
    const double g = RowStep * f.H;
    return f.y(RowPos[3]) + dataRow * g + (g - f.canvas.textHeight(QStringLiteral("i"))) / 2;
}

// The permanent pass prints the years' own figures and the label of the ten-year line; the other
// pass prints the averages and strike lines. The split keeps apart what follows from the outlier
// marks: putYearFigures does not read them, so a changed mark only calls for the second pass.
void clsRovaB::PutDataIntoRovaB(bool Permanent)
{
    if (!trs || !FrontCanvasReg.canvas())
        return;
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    setFont(c, QStringLiteral("Courier New"), 12, f.s, true);
    c.setForeColor(draw::Black);
    c.setFontTransparent(true);
    const double g = RowStep * f.H;
    if (Permanent) {
        for (int p = firstYearWithData(*trs); p <= Years; ++p)
            putYearFigures(p, rowTextTop(p - 1));
        // Row 11 leaves one empty row after the ten years; putAverages prints its ten-year figures
        // in the same row.
        printAt(c, QStringLiteral("10 Year Avg."), f.x(ColPos[0]), rowTextTop(11));
    } else {
        putAverages(CalcRovaBAverages(*trs), g);
    }
    headerRect.init(0, f.y(RowPos[1]), f.x1 + ColPos[1] * f.W + TwipsPerPixelX * 3.0, f.y(RowPos[3]));
}

// Fills the columns that rest on a single year and leaves 6 to 8 and 11 to putAverages. A missing
// value leaves its cell blank, whereas a ratio that cannot be formed from a zero or negative base
// reads "NMF".
void clsRovaB::putYearFigures(int p, double top)
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    clsYear& year = trs->AnnualData.getYear(position(p));
    auto at = [&](int column, const QString& text) {
        const auto k = static_cast<std::size_t>(column);
        if (!text.isEmpty())
            printCentred(c, text, f.x((ColPos[k] + ColPos[k + 1]) / 2), top);
    };
    auto figure = [&](int index, const char* pattern) {
        const rt::Variant value = year.getData(index);
        return value.isNull() ? QString() : formatted(rt::CDbl(value), pattern);
    };
    // The year record tells whether there is a P/E ("NMF" for a loss); its value is the
    // one the back page shows and the averages take.
    auto pe = [&](int index, int priceIndex) {
        const rt::Variant value = year.getData(index);
        if (value.isNull() || value.isEmpty())
            return QString();
        return isNumber(value) ? formatted(YearPriceEarnings(year, priceIndex), "##,##0.0") : rt::CStr(value);
    };
    at(0, QString::number(year.AnnYear));
    at(1, figure(AnnualIndex::EPS, "##,##0.00"));
    at(2, figure(AnnualIndex::HighPrice, "##,##0.0"));
    at(3, figure(AnnualIndex::LowPrice, "##,##0.0"));
    at(4, pe(AnnualIndex::HighPE, AnnualIndex::HighPrice));
    at(5, pe(AnnualIndex::LowPE, AnnualIndex::LowPrice));
    const rt::Variant eps = year.getData(AnnualIndex::EPS);
    const rt::Variant dividend = year.getData(AnnualIndex::Dividend);
    const rt::Variant low = year.getData(AnnualIndex::LowPrice);
    at(9, figure(AnnualIndex::Dividend, "##,###.000"));
    const QString nmf = QStringLiteral("NMF");
    // Unlike the payout average, this cell also shows a zero dividend, as a payout of zero; only
    // the EPS has to be positive.
    if (!eps.isNull() && !dividend.isNull())
        at(10, rt::CDbl(eps) <= 0 ? nmf : formatted(100 * rt::CDbl(dividend) / rt::CDbl(eps), "##,###.0"));
    // The yield is taken on the year's low price, which makes it the highest of the year: a
    // dividend of 1.00 on a low of 25 gives 4.0.
    if (!low.isNull() && !dividend.isNull())
        at(12, rt::CDbl(low) <= 0 ? nmf : formatted(100 * rt::CDbl(dividend) / rt::CDbl(low), "##,###.0"));
}

void clsRovaB::putAverages(const RovaBAverages& averages, double rowPitch)
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    auto at = [&](int column, const QString& text, double top) {
        const auto k = static_cast<std::size_t>(column);
        if (!text.isEmpty())
            printCentred(c, text, f.x((ColPos[k] + ColPos[k + 1]) / 2), top);
    };
    for (int p = 1; p <= Years; ++p) {
        const RovaBYearAverages& row = averages.years[static_cast<std::size_t>(p - 1)];
        // Years before the first one with data get neither averages nor strike lines.
        if (!row.handled)
            continue;
        const double top = rowTextTop(p - 1);
        clsYear& year = trs->AnnualData.getYear(position(p));
        // Marks 9 and 10 are the ones shareOf tests, so a struck P/E is one that the averages
        // leave out.
        if (year.GetOutlier(9))
            DrawStrikeLine(4, top, rowPitch);
        if (year.GetOutlier(10))
            DrawStrikeLine(5, top, rowPitch);
        at(6, row.highPE, top);
        at(7, row.meanPE, top);
        at(8, row.lowPE, top);
        at(11, row.payout, top);
    }
    const double top = rowTextTop(11);
    at(4, averages.tenYearHigh, top);
    at(5, averages.tenYearLow, top);
    at(7, averages.tenYearMean, top);
}

// Draws a red line across the full width of one column. The pen width is read first and put back
// at the end, because the canvas is shared with the drawing that follows.
void clsRovaB::DrawStrikeLine(int column, double textTop, double rowPitch)
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    const auto k = static_cast<std::size_t>(column);
    const double width = (ColPos[k + 1] - ColPos[k]) * f.W;
    const double centre = f.x((ColPos[k] + ColPos[k + 1]) / 2);
    const double y = textTop + rt::RoundHalfEven(rowPitch);
    const int pen = c.drawWidth();
    c.setDrawWidth(c.isPrinter() ? 4 : 1);
    c.line(centre - width / 2, y, centre + width / 2, y, Red);
    c.setDrawWidth(pen);
}
