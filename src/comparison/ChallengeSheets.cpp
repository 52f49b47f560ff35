/*
 * Draws a comparison of two sides as a ruled table and a line graph, each onto whichever canvas
 * its registration holds at that moment. Screen and printer therefore share the same drawing code:
 * printing points both registrations at one page, draws, borrows the table's registration for the
 * texts around the sheets, and then returns both to the remembered screen canvases. The free
 * functions hold the row, text and coordinate rules, and the table's labels and values line up
 * only while their row mappings agree.
 */
#include "ChallengeSheets.h"

#include "frame/TextSplitting.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// Sheet rows 0 to 10 and 12 to 20 carry table rows 0 to 19, row 11 stays empty, rows 21 to 25 are
// the years and row 26 is the total return.
constexpr int SheetRows = 27;
constexpr int CellCharacters = 16;
constexpr int ExplanationWidth = 55;
constexpr float LargestStart = 0.0f;
constexpr float SmallestStart = 10000000.0f;
constexpr draw::Colour ChallengerBlue = draw::Rgb(0, 0, 255);
const QString YearFormat = QStringLiteral("###,##0.0");

draw::Colour sideColour(int side)
{
    return side == ChallengeComputation::Holding ? draw::Black : ChallengerBlue;
}

double rounded(double value)
{
    return rt::RoundHalfEven(value);
}

// Font sizes are the points times the registration's font scale, to the integer below.
float scaledSize(float points, const clsCanvasRegistration& registration)
{
    return static_cast<float>(std::floor(points * registration.FontScale));
}

void setFont(draw::Canvas& canvas, const char* name, float points, const clsCanvasRegistration& registration)
{
    canvas.setFontName(QString::fromLatin1(name));
    canvas.setFontSize(scaledSize(points, registration));
    canvas.setFontBold(false);
}

void printAt(draw::Canvas& canvas, double x, double y, const QString& text)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
}

QString yearText(const std::optional<float>& value)
{
    return value ? rt::Format(rt::Variant(*value), YearFormat) : QString();
}

struct Extremes {
    float largest = LargestStart;
    float smallest = SmallestStart;
};

// Both sides go into one pair of extremes, so that their lines share a scale and can be compared;
// years without a value are left out.
Extremes extremesOf(const std::array<std::array<std::optional<float>, ChallengeComputation::Years>, 2>& values)
{
    Extremes e;
    for (const auto& side : values) {
        for (const std::optional<float>& value : side) {
            if (!value)
                continue;
            e.largest = std::max(e.largest, *value);
            e.smallest = std::min(e.smallest, *value);
        }
    }
    return e;
}

} // namespace

QString ChallengeRowFormat(int row)
{
    using C = ChallengeComputation;
    switch (row) {
    case C::HistSalesGrowth:
    case C::HistEPSGrowth:
    case C::SalesRSquared:
    case C::EPSRSquared:
    case C::ProfitMargin:
    case C::ReturnEquity:
    case C::ChallengerShares:
        return QStringLiteral("##,##0.0");
    case C::CurrentPrice:
    case C::GrossProceeds:
    case C::BrokerageOnSale:
    case C::CapitalGain:
        return QStringLiteral("###,##0.00");
    case C::NetOnSale:
    case C::TaxOnGain:
    case C::BrokerageOnPurchase:
    case C::StartingValue:
        return QStringLiteral("##,##0.00");
    default:
        return {};
    }
}

// The cut comes after formatting, so it counts separators and decimals too: 1234.5 in a
// "###,##0.00" row becomes "1,234.50", 8 of the 16 characters.
QString ChallengeCellText(int row, const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    const QString format = ChallengeRowFormat(row);
    const QString text = format.isEmpty() ? value.toString() : rt::Format(value, format);
    return text.left(CellCharacters);
}

// Undoes ChallengeSheetRow for the table rows: sheet row 12 asks for label 11. Sheet row 21 gives
// year 1 and row 25 year 5; a row outside the sheet gives an empty text.
QString ChallengeSheetLabel(int sheetRow)
{
    if (sheetRow < 0 || sheetRow >= SheetRows || sheetRow == 11)
        return {};
    if (sheetRow <= 10)
        return ChallengeComputation::rowLabel(sheetRow);
    if (sheetRow <= 20)
        return ChallengeComputation::rowLabel(sheetRow - 1);
    if (sheetRow <= 25)
        return QStringLiteral("After Tax Value End Year ") + QString::number(sheetRow - 20);
    return QStringLiteral("Total Return:");
}

int ChallengeSheetRow(int tableRow)
{
    return tableRow > 10 ? tableRow + 1 : tableRow;
}

// Canvas y grows downwards, so the value's share of the span is taken off the bottom edge. With
// top 100, height 400 and extremes 20 and 60, a value of 30 lies a quarter up, at 500 - 100 = 400.
double ChallengeGraphY(double top, double plotHeight, float value, float smallest, float largest)
{
    // Equal values everywhere leave no span to divide by: the lines lie flat in the middle.
    if (largest == smallest)
        return rounded(top + plotHeight / 2);
    return rounded(top + plotHeight - (value - smallest) / (largest - smallest) * plotHeight);
}

ChallengePrintLayout ChallengePrintMargins(const ChallengeMargins& m)
{
    // Half the width between the margins of an 11 inch page, rounded to whole inches. With side
    // margins of 0.5 it is 5: the table's right margin becomes 6 and it spans 0.5 to 5, while the
    // graph spans 6 to 10.5.
    const float a = static_cast<float>(rt::RoundHalfEven((11.0f - (m.left + m.right)) / 2.0f));
    ChallengePrintLayout layout;
    layout.table = {m.left, m.top + 1, m.right + a + 0.5f, m.bottom + 1};
    layout.graph = {m.left + a + 0.5f, m.top + 1, m.right, m.bottom + 1.5f};
    layout.frame = m;
    return layout;
}

ChallengeSheets::ChallengeSheets()
{
    m_table.FontScaleFactor = TableFontScaleFactor;
    m_graph.FontScaleFactor = GraphFontScaleFactor;
    m_table.setOrientation(draw::Landscape);
    m_graph.setOrientation(draw::Landscape);
}

void ChallengeSheets::bindScreen(draw::Canvas& table, draw::Canvas& graph)
{
    m_screenTable = &table;
    m_screenGraph = &graph;
    m_table.RegisterCanvasScaleAndMargins(&table, TableScreenMargin, TableScreenMargin, TableScreenMargin,
                                          TableScreenMargin);
    m_graph.RegisterCanvasScaleAndMargins(&graph, 0, 0, 0, 0);
}

// A sheet without a canvas is skipped. The table goes first, which matters when both share the
// printer: drawGraph sets no font and uses what the canvas holds.
void ChallengeSheets::draw(const ChallengeComputation& challenge, const QString& explanation)
{
    if (m_table.canvas())
        drawTable(challenge);
    if (m_graph.canvas())
        drawGraph(challenge, explanation);
}

void ChallengeSheets::drawTable(const ChallengeComputation& challenge)
{
    draw::Canvas& canvas = *m_table.canvas();
    const clsRectangle r = m_table.getCanvasRect();
    const double x1 = r.x1;
    const double y1 = r.y1;
    const double w = m_table.drawingWidth();
    const double h = m_table.drawingHeight();
    // On the printer both sheets lie on one page, so nothing is cleared there.
    if (!canvas.isPrinter())
        canvas.cls();
    canvas.setForeColor(draw::Black);
    canvas.box(x1, y1, x1 + w, y1 + h);
    canvas.line(x1 + w / 3, y1, x1 + w / 3, y1 + h);
    canvas.line(x1 + 2 * w / 3, y1, x1 + 2 * w / 3, y1 + h);

    setFont(canvas, "Arial", 8, m_table);
    const double labelX = x1 + canvas.textWidth(QStringLiteral("M")) / 2;
    const double labelDrop = canvas.textHeight(QStringLiteral("M")) / 8;
    for (int i = 0; i < SheetRows; ++i) {
        const double y = y1 + i * h / SheetRows;
        canvas.line(x1, y, x1 + w, y);
        printAt(canvas, labelX, y + labelDrop, ChallengeSheetLabel(i));
    }

    // Measured while the label font is still set, so values stand as far inside their column as
    // the labels do; y0 below needs the Courier height, hence its place after setFont.
    const double x0 = rounded(x1 + w / 3 + canvas.textWidth(QStringLiteral("M")) / 2);
    setFont(canvas, "Courier", 9, m_table);
    const double y0 = rounded(y1 + canvas.textHeight(QString()) / 8);
    const auto rowY = [&](int sheetRow) { return y0 + sheetRow * h / SheetRows; };
    for (int side = 0; side < ChallengeComputation::Sides; ++side) {
        canvas.setForeColor(sideColour(side));
        const double x = x0 + side * w / 3;
        for (int k = 0; k < ChallengeComputation::TotalReturn; ++k)
            printAt(canvas, x, rowY(ChallengeSheetRow(k)), ChallengeCellText(k, challenge.cell(side, k)));
        // Year 0 is not printed in the table; year 1 goes to sheet row 21, where
        // ChallengeSheetLabel puts its label.
        const auto years = challenge.yearValues(side);
        for (int year = 1; year < ChallengeComputation::Years; ++year)
            printAt(canvas, x, rowY(20 + year), yearText(years[static_cast<std::size_t>(year)]));
        const rt::Variant& totalReturn = challenge.cell(side, ChallengeComputation::TotalReturn);
        printAt(canvas, x, rowY(26),
                totalReturn.isNull() || totalReturn.isEmpty() ? QString() : rt::Format(totalReturn, YearFormat));
    }
    canvas.setForeColor(draw::Black);
}

void ChallengeSheets::drawGraph(const ChallengeComputation& challenge, const QString& explanation)
{
    draw::Canvas& canvas = *m_graph.canvas();
    const clsRectangle r = m_graph.getCanvasRect();
    const double x1 = r.x1;
    const double y1 = r.y1;
    const double w = m_graph.drawingWidth();
    const double h = m_graph.drawingHeight();
    if (!canvas.isPrinter())
        canvas.cls();
    canvas.setForeColor(draw::Black);

    // The width of a long amount is the room left of the plot for the scale labels; another half
    // of it stays free on the right. With w 6500 and b 1000, c is 1500 and the six year lines
    // stand 1000 apart.
    const double b = canvas.textWidth(QStringLiteral("999,999.99"));
    const double left = x1 + b;
    const double top = rounded(y1 + 0.07 * m_graph.canvasHeight());
    const double c = 1.5 * b;
    const double step = rounded((w - c) / 5);
    const double lineHeight = canvas.textHeight(QString());
    const double plot = rounded(h - top - 2 * lineHeight);

    const double yearLabelHalf = canvas.textWidth(QStringLiteral("Yr 0")) / 2;
    for (int j = 0; j < ChallengeComputation::Years; ++j) {
        const double x = left + step * j;
        canvas.line(x, top, x, top + plot);
        printAt(canvas, x - yearLabelHalf, top + plot + lineHeight / 2, QStringLiteral("Yr ") + QString::number(j));
    }

    // The order must follow the side numbers, because the drawing loop below picks its series by
    // side.
    const std::array<std::array<std::optional<float>, ChallengeComputation::Years>, 2> values{
        challenge.yearValues(ChallengeComputation::Holding), challenge.yearValues(ChallengeComputation::Challenger)};
    const Extremes e = extremesOf(values);
    const double m = canvas.textWidth(QStringLiteral("M"));
    const auto scaleLine = [&](float value, double y) {
        const QString text = rt::Format(rt::Variant(value), QStringLiteral("#,###,##0"));
        printAt(canvas, left - m - canvas.textWidth(text), y - canvas.textHeight(text) / 2, text);
        canvas.line(left, y, left + w - c, y);
    };
    scaleLine(e.largest, top);
    scaleLine(e.smallest, top + plot);

    const int pen = canvas.drawWidth();
    canvas.setDrawWidth(canvas.isPrinter() ? 6 : 1);
    for (int side = 0; side < ChallengeComputation::Sides; ++side) {
        const auto& series = values[static_cast<std::size_t>(side)];
        // Year 0 stands for the whole series: a side that has it must have every later year too,
        // since the loop reads them without a test.
        if (!series[0])
            continue;
        canvas.setForeColor(sideColour(side));
        // Declared outside the loop because the ticker is placed at the height of the last year's
        // point.
        double y = 0;
        for (int k = 0; k < ChallengeComputation::Years; ++k) {
            const double x = left + step * k;
            y = ChallengeGraphY(top, plot, *series[static_cast<std::size_t>(k)], e.smallest, e.largest);
            if (k == 0) {
                canvas.setCurrentX(x);
                canvas.setCurrentY(y);
            } else {
                canvas.lineTo(x, y);
            }
        }
        const QString ticker = challenge.cell(side, ChallengeComputation::Ticker).toString();
        printAt(canvas, m_graph.canvasWidth() - canvas.textWidth(ticker), y - canvas.textHeight(ticker) / 2, ticker);
    }
    canvas.setDrawWidth(pen);
    canvas.setForeColor(draw::Black);

    if (!canvas.isPrinter())
        return;
    // PopLine takes the first line off the text, so the loop ends once the text is used up.
    QString lines = WrapText(explanation, ExplanationWidth);
    double y = top + plot + 2 * lineHeight;
    while (!lines.isEmpty()) {
        printAt(canvas, x1, y, PopLine(lines));
        y += lineHeight;
    }
}

void ChallengeSheets::print(draw::Canvas& printer, const ChallengeComputation& challenge,
                            const ChallengePageTexts& texts, const ChallengeMargins& printerMargins)
{
    const ChallengePrintLayout layout = ChallengePrintMargins(printerMargins);
    // Turned before the margins are registered, so that they are laid on the landscape page.
    printer.setOrientation(draw::Landscape);
    const auto bind = [&printer](clsCanvasRegistration& registration, const ChallengeMargins& m) {
        registration.RegisterCanvasScaleAndMargins(&printer, m.left, m.top, m.right, m.bottom);
    };
    bind(m_table, layout.table);
    bind(m_graph, layout.graph);
    draw(challenge, texts.explanation);
    // The sheets are finished, so the table's registration can serve the frame, which keeps to the
    // printer's own margins; bound earlier, it would move the table.
    bind(m_table, layout.frame);
    printFrame(texts);
    printer.endDoc();
    // The printer belongs to the caller, so no pointer to it is kept. Without screen canvases to
    // return to, later calls of draw do nothing.
    m_table.setCanvas(nullptr);
    m_graph.setCanvas(nullptr);
    if (m_screenTable && m_screenGraph)
        bindScreen(*m_screenTable, *m_screenGraph);
}

void ChallengeSheets::printFrame(const ChallengePageTexts& texts)
{
    draw::Canvas& canvas = *m_table.canvas();
    const clsRectangle r = m_table.getCanvasRect();
    // The small font is for the date and the line at the foot, both placed by its text height; the
    // caption follows in 10 points, in the inch that the sheets leave free at the top.
    setFont(canvas, "Arial", 4, m_table);
    const QString date = QStringLiteral("Print Date: ") + texts.printDate;
    const double line = canvas.textHeight(date);
    printAt(canvas, r.x2 - canvas.textWidth(date), r.y1 + line, date);
    printAt(canvas, r.x1, r.y2 - 2 * line, QStringLiteral("Printed using the Veldrin 5"));
    setFont(canvas, "Arial", 10, m_table);
    printAt(canvas, r.x1, r.y1, texts.caption);
}
