// The Rova-A page: the ruled table of quarterly and trailing twelve-month figures.

#include "clsRovaa.h"

#include "study/clsTRS.h"
#include "ui/frmCommonDialog.h"

#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "records/clsQuarter.h"

#include <cmath>

using worksheet_page::Frame;
using worksheet_page::frameOf;
using worksheet_page::printAt;
using worksheet_page::printCentred;
using worksheet_page::setFont;

namespace {

// Colours are written blue, green, red from the high byte down, which is why 0x0000FF is red and a
// low blue byte makes these two yellow.
constexpr draw::Colour PageYellow = 0xC0FFFF;
constexpr draw::Colour BandYellow = 0xA0FFFF;
constexpr draw::Colour Red = 0x0000FF;
// Nine groups of four quarters; the row height, the tinted bands and the heavier lines depend on
// it.
constexpr int BodyRows = 36;

const QString Arial = QStringLiteral("Arial");

QString formatted(float value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

// A change that is neither a value nor marked as not meaningful gives an empty text, which
// PutDataIntoRovaA leaves unprinted.
QString changeText(const RovaAChange& change)
{
    if (change.kind == RovaAChange::NotMeaningful)
        return QStringLiteral("NMF");
    if (change.kind == RovaAChange::Value)
        return formatted(change.value, "##,##0.0");
    return {};
}

// A zero whole prints as 0.0 instead of being divided by. A part of 12.5 in a whole of 250 gives
// 5.0.
QString shareText(float part, float whole)
{
    return whole == 0.0F ? QStringLiteral("0.0") : formatted(part / whole * 100.0F, "##,##0.0");
}

// The page's rules and lines in canvas units.
struct Grid {
    // The three members are references, so the frame and both arrays must outlive the Grid.
    // Because lines refers to RovaALines, snapLines has to have run before positions are read.
    const Frame& f;
    const std::array<double, 21>& columns;
    const std::array<double, 5>& lines;

    double rule(int i) const { return f.x(columns[static_cast<std::size_t>(i)]); }
    double line(int k) const { return f.y(lines[static_cast<std::size_t>(k)]); }
    double middle(int a, int b) const { return (line(a) + line(b)) / 2; }
    // Takes columns 0 to 19, since it also reads the rule to the right of the column.
    double columnCentre(int column) const { return (rule(column) + rule(column + 1)) / 2; }
    double bodyRow(double k) const { return line(3) + k * (line(4) - line(3)) / BodyRows; }
};

int penFor(const draw::Canvas& canvas, int screen)
{
    return canvas.isPrinter() ? 2 * screen : screen;
}

} // namespace

// The 21 vertical rules as fractions of the page width, in ascending order, bounding 20 columns.
// Headings, figures and the landing zone address them by index, so inserting one shifts those
// numbers.
const std::array<double, 21> clsRovaa::RovaAColumns = {
    0,         0.05593945, 0.08766042, 0.1156301, 0.1753866, 0.2313261, 0.2910168,
    0.3407075, 0.4067127,  0.4664034,  0.5241856, 0.5540639, 0.5820336, 0.6417242,
    0.697,     0.7574202,  0.8171109,  0.8748931, 0.9141165, 0.9514314, 0.9924317};

namespace {
// From the top: the table's upper edge, two divisions of the heading, the start of the body and
// its foot.
constexpr std::array<double, 5> LineFractions = {0.09146653, 0.1204224, 0.1518481, 0.1784194, 0.9654233};
}

// Moves the horizontal lines up to whole pixels and stores them again as fractions of the height.
// With a pixel of 15, y1 0 and H 15000, the fraction 0.1204224 gives 1806.3, which drops to 1800
// and is kept as 0.12.
void clsRovaa::snapLines()
{
    const Frame f = frameOf(FrontCanvasReg);
    // Without a known pixel size, 15 twips are used, which is one pixel at 96 dots per inch.
    const double pixel = TwipsPerPixelY > 0 ? TwipsPerPixelY : 15;
    for (std::size_t k = 0; k < LineFractions.size(); ++k) {
        const double y = pixel * std::floor((f.y1 + f.H * LineFractions[k]) / pixel);
        // A frame without height keeps the plain fraction, as the division has no meaning there.
        RovaALines[k] = f.H == 0 ? LineFractions[k] : (y - f.y1) / f.H;
    }
}

// Draws the blank page: title, form, headings, logo and footer. The figures come from
// PutDataIntoRovaA, which reads the line positions settled here and so has to follow.
void clsRovaa::DrawRovaAFront()
{
    if (!trs || !FrontCanvasReg.canvas())
        return;
    SetFirstandLastQtrs();
    draw::Canvas& canvas = *FrontCanvasReg.canvas();
    worksheet_page::useTwipsScale(canvas);
    if (!canvas.isPrinter())
        canvas.setBackColor(PageYellow);
    canvas.setDrawWidth(penFor(canvas, 1));
    canvas.setFontTransparent(true);
    canvas.setForeColor(draw::Black);

    const Frame f = frameOf(FrontCanvasReg);
    setFont(canvas, QStringLiteral("Times New Roman"), 30, f.s, true, true);
    printAt(canvas, QStringLiteral("Rova Worksheet-A"), f.x(0.5093781), f.y(-0.007664793));
    setFont(canvas, QStringLiteral("Times New Roman"), 12, f.s);
    printAt(canvas, QStringLiteral("Company"), f.x(0.5133268), f.y(0.05365355));
    canvas.line(f.x(0.5820336), f.y(0.07213422), f.x(0.7909839), f.y(0.07213422));
    setFont(canvas, QStringLiteral("Courier"), 12, f.s);
    const QString name = OneLineText(trs->Name + QStringLiteral("       (") + trs->ticker + QStringLiteral(")"));
    printAt(canvas, name, f.x(0.5820336), f.y(0.07213422) - canvas.textHeight(name));

    // Has to precede the form and the headings, since both take their heights from RovaALines.
    snapLines();
    drawPageForm();
    drawPageHeadings();
    DrawLogoWithText(canvas, canvas.foreColor(), f.x(0.02), f.y(0.0019404), f.x(0.15), f.y(0.086907));
    setFont(canvas, QStringLiteral("Courier New"), 8.25, f.s, true);
    canvas.setForeColor(draw::Black);
    drawFooter(canvas, FrontCanvasReg.getCanvasRect(), f.s, f.y(1));

    const Grid g{f, RovaAColumns, RovaALines};
    // The zone covers the body of the quarterly half, from the left edge to the rule between the
    // halves. Its outline is drawn on screen and left off paper.
    setZone(1, g.rule(0), g.line(3), g.rule(10), g.line(4), ZoneKind::InformationOnly);
    if (!canvas.isPrinter())
        drawBoxAroundLandingZone(1);
}

// Lays down the tinted bands first, because the rules drawn afterwards would otherwise be covered
// by the fill.
void clsRovaa::drawPageForm()
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    const Grid g{f, RovaAColumns, RovaALines};
    setFont(c, Arial, 8, f.s);
    if (!c.isPrinter()) {
        // Tints every second group of four rows: 4 to 7, 12 to 15, 20 to 23 and 28 to 31. Paper
        // gets no tint.
        for (const int first : {4, 12, 20, 28})
            c.filledBox(g.rule(0), g.bodyRow(first), g.rule(20), g.bodyRow(first + 4), BandYellow);
    }
    // For each vertical rule, the horizontal line at which it starts; -1 means it is not drawn.
    // Rules 2 and 11 are such positions: they centre headings inside a column that looks twice as
    // wide.
    static constexpr std::array<int, 21> RuleTop = {0, 1, -1, 2, 1, 2, 2, 1, 2, 1, 0,
                                                    -1, 1, 2, 1, 1, 2, 1, 2, 2, 0};
    for (int i = 0; i <= 20; ++i) {
        const int top = RuleTop[static_cast<std::size_t>(i)];
        if (top < 0)
            continue;
        // Rule 10 is heavier because it parts the quarterly half from the twelve-month half.
        c.setDrawWidth(penFor(c, i == 10 ? 2 : 1));
        c.line(g.rule(i), g.line(top), g.rule(i), g.line(4));
    }
    c.setDrawWidth(penFor(c, 1));
    const double iHalf = c.textWidth(QStringLiteral("i")) / 2;
    const double letterTop = g.line(4) + c.textHeight(QString()) / 2;
    // Letters the 20 columns A to T below the table.
    for (int column = 0; column < 20; ++column)
        printAt(c, QString(QChar('A' + column)), g.columnCentre(column) - iHalf, letterTop);

    c.line(g.rule(0), g.line(0), g.rule(20), g.line(0));
    c.line(g.rule(0), g.line(1), g.rule(20), g.line(1));
    // This line is broken where a heading takes the full height: the period, the tax rate with the
    // trailing EPS, and the trailing sales.
    for (const auto& [from, to] : {std::pair{1, 9}, std::pair{12, 14}, std::pair{15, 20}})
        c.line(g.rule(from), g.line(2), g.rule(to), g.line(2));
    for (int k = 0; k <= BodyRows; ++k) {
        // Counting from 0 makes both edges of the body and the borders between groups of four
        // heavy.
        c.setDrawWidth(penFor(c, k % 4 == 0 ? 2 : 1));
        c.line(g.rule(0), g.bodyRow(k), g.rule(20), g.bodyRow(k));
    }
    c.setDrawWidth(penFor(c, 1));
}

void clsRovaa::drawPageHeadings()
{
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    const Grid g{f, RovaAColumns, RovaALines};
    // Measured again at each call, because the font size changes several times below and a stored
    // height would misplace the smaller headings.
    auto iHeight = [&c] { return c.textHeight(QStringLiteral("i")); };
    auto between = [&g](int a, int b) { return (g.rule(a) + g.rule(b)) / 2; };

    setFont(c, Arial, 12, f.s);
    double top = g.middle(0, 1) - iHeight() / 2;
    printCentred(c, QStringLiteral("QUARTERLY DATA"), between(0, 10), top);
    printCentred(c, QStringLiteral("LAST 12 MONTHS DATA"), between(10, 20), top);

    setFont(c, Arial, 9, f.s);
    const double lineHeight = c.textHeight(QString());
    printCentred(c, QStringLiteral("PERIOD"), g.columnCentre(0), g.middle(1, 3) - iHeight() / 2);
    // Three lines stacked around the middle of the heading, so the first starts one and a half
    // lines above it.
    top = g.middle(1, 3) - 1.5 * lineHeight;
    for (const char* word : {"INCOME", "TAX", "RATE"}) {
        printCentred(c, QString::fromLatin1(word), g.columnCentre(9), top);
        top += lineHeight;
    }
    top = g.line(2) - iHeight();
    printCentred(c, QStringLiteral("EPS"), g.rule(11), top);
    printCentred(c, QStringLiteral("$"), g.rule(11), top + lineHeight);
    printCentred(c, QStringLiteral("SALES"), g.columnCentre(14), top);
    printCentred(c, QStringLiteral("MIL"), g.columnCentre(14), top + lineHeight);
    top = g.middle(1, 2) - iHeight() / 2;
    printCentred(c, QStringLiteral("EPS"), g.rule(3), top);
    printCentred(c, QStringLiteral("PRE-TAX PROFIT"), between(4, 7), top);
    printCentred(c, QStringLiteral("SALES"), g.rule(8), top);
    printCentred(c, QStringLiteral("PRE-TAX PROFIT"), g.rule(13), top);
    printCentred(c, QStringLiteral("INCOME TAX"), g.rule(16), top);
    printCentred(c, QStringLiteral("% CHANGE"), between(17, 20), top);

    setFont(c, Arial, 6.5, f.s);
    top = g.middle(2, 3) - iHeight() / 2;
    printCentred(c, QStringLiteral("$"), g.rule(2), top);
    // Columns missing here are labelled elsewhere: 1 and 2 share the dollar sign above, 0, 9, 10,
    // 11 and 14 have full-height headings, and 18 needs two smaller lines.
    static const std::array<std::pair<int, const char*>, 12> Units = {{{3, "% CHANGE"},
                                                                      {4, "$ MIL"},
                                                                      {5, "% SALES"},
                                                                      {6, "% CHANGE"},
                                                                      {7, "$ MIL"},
                                                                      {8, "% CHANGE"},
                                                                      {12, "$ MIL"},
                                                                      {13, "% SALES"},
                                                                      {15, "$ MIL"},
                                                                      {16, "% RATE"},
                                                                      {17, "EPS"},
                                                                      {19, "SALES"}}};
    for (const auto& [column, text] : Units)
        printCentred(c, QString::fromLatin1(text), g.columnCentre(column), top);
    setFont(c, Arial, 6.5 * 0.8, f.s);
    const double middle = g.middle(2, 3);
    printCentred(c, QStringLiteral("PRE-TAX"), g.columnCentre(18), middle - iHeight());
    printCentred(c, QStringLiteral("PROFIT"), g.columnCentre(18), middle);
}

// Fills the table through walk, which hands the callback a row number, the quarter, its inputs and
// the running figures. Cells are printed from left to right, with the style switched before those
// that may rest on estimates.
void clsRovaa::PutDataIntoRovaA()
{
    if (!trs || !FrontCanvasReg.canvas())
        return;
    const Frame f = frameOf(FrontCanvasReg);
    draw::Canvas& c = f.canvas;
    const Grid g{f, RovaAColumns, RovaALines};
    setFont(c, QStringLiteral("Courier New"), 8, f.s, true);
    c.setForeColor(draw::Black);
    const double L = f.H * (RovaALines[4] - RovaALines[3]) / BodyRows;
    const double M = rt::RoundHalfEven(std::floor(g.line(3)) + L / 2 - c.textHeight(QString()) / 2);
    const double iHalf = c.textWidth(QStringLiteral("i")) / 2;

    // Estimated figures turn red. The style stays in force until the next call, so it is set back
    // before cells that are not estimates.
    auto style = [&c, &f](bool estimated) {
        c.setForeColor(estimated ? Red : draw::Black);
        setFont(c, QStringLiteral("Courier New"), 8, f.s, true, estimated);
    };
    walk(-4, 4, [&](int r, const clsQuarter& quarter, const RovaAQuarterInputs& in, const RovaAQuarterWalk& w) {
        using namespace RovaAField;
        const double top = rt::RoundHalfEven(L * r + M);
        // Right-aligns the text so that it ends half an "i" before the rule. The width is measured
        // in the current font, so the style has to be chosen first.
        auto at = [&](int rule, const QString& text) {
            if (!text.isEmpty())
                printAt(c, text, g.rule(rule) - iHalf - c.textWidth(text), top);
        };
        const RovaAFieldStep& sales = w.step(Sales);
        const RovaAFieldStep& eps = w.step(EPS);
        const RovaAFieldStep& profit = w.step(PreTaxProfit);
        const RovaAFieldStep& tax = w.step(TaxRate);

        const rt::Date end = trs->GetDateFromYearAndQuarter(quarter.QtrYear, quarter.QuarterNum);
        printCentred(c, rt::Format(rt::Variant(end), QStringLiteral("mm/yy")), g.columnCentre(0), top);
        at(3, eps.present ? formatted(eps.v, "##,##0.00") : QString());
        at(4, changeText(QuarterChange(eps)));
        // Covers the next two cells, because the share of sales is worked out from the same
        // profit.
        style(in.estimatedProfit);
        at(5, profit.present ? formatted(profit.v, "##,##0.00") : QString());
        at(6, sales.present && profit.present ? shareText(profit.v, sales.v) : QString());
        style(w.estimatedBefore());
        at(7, changeText(QuarterChange(profit)));
        style(false);
        at(8, sales.present ? formatted(sales.v, "##,##0.00") : QString());
        at(9, changeText(QuarterChange(sales)));
        style(in.estimatedTaxRate);
        at(10, tax.present ? formatted(tax.v, "##,##0.0") : QString());
        style(false);
        at(12, eps.complete ? formatted(eps.T, "##,##0.00") : QString());
        style(w.estimatedTrailing());
        at(13, profit.complete ? formatted(profit.T, "##,##0.00") : QString());
        // Needs both figures complete; a share from one finished and one unfinished figure would
        // mislead.
        at(14, profit.complete && sales.complete ? shareText(profit.T, sales.T) : QString());
        style(false);
        at(15, sales.complete ? formatted(sales.T, "##,##0.0") : QString());
        // The 400 joins the divisor 4 of the next cell with the 100 that turns a percentage into a
        // fraction. With tax.T at 140 and profit.T at 200 this prints 70.0, and the next cell
        // prints 35.0.
        at(16, tax.complete && profit.complete ? formatted(tax.T / 400.0F * profit.T, "##,##0.0") : QString());
        at(17, tax.complete ? formatted(tax.T / 4.0F, "##,##0.0") : QString());
        at(18, changeText(TrailingChange(eps)));
        at(19, changeText(TrailingChange(profit)));
        at(20, changeText(TrailingChange(sales)));
    });
    headerRect.init(0, g.line(1), g.rule(1) + TwipsPerPixelX * 3.0, g.line(3));
}
