// The Holdwick guide's front page: heading, the P/E and price zone tables, the form of
// section 3, and section 3's values drawn on every paint.

#include "clsHWK.h"

#include "study/clsTRS.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"
#include "frame/TextProcedures.h"

#include <cmath>

using worksheet_page::printAt;
using worksheet_page::printCentred;
using worksheet_page::setFont;

namespace {

constexpr draw::Colour Blue = 0xFF0000;
constexpr double PageRight = 0.9461235;
// Six columns of this width, or twelve of Sect3Column, which is half as wide, end at PageRight.
constexpr double Sect1Column = 0.157687246799469;
constexpr double Sect1Row = 0.017082039266824722;
constexpr double Sect1FirstRow = 0.2659898;
// Five rows from Sect2FirstRow end at 0.4891574, the bottom of the section's zone and upright
// rules; change them together.
constexpr double Sect2Row = 0.0151918800547719;
constexpr double Sect2FirstRow = 0.413198;
constexpr double Sect3Column = 0.0788436233997345;
constexpr double Sect3Top = 0.5441625;
constexpr double Sect3Bottom = 0.9988494;
// 24 rows of this pitch below Sect3FirstRow end at Sect3Bottom.
constexpr double Sect3RowPitch = 0.0161957125;
constexpr double Sect3FirstRow = 0.6101523;

// Fractions of the drawing rectangle in canvas units.
struct Page {
    // Held by reference, so a Page must not outlive the canvas it was made for.
    draw::Canvas& canvas;
    double x1, y1, W, H;
    float s;

    double x(double f) const { return x1 + f * W; }
    double y(double f) const { return y1 + f * H; }
    // Takes page fractions, and leaves its width set on the canvas for whatever is drawn next.
    void rule(double fx1, double fy1, double fx2, double fy2, int width, draw::Colour colour) const
    {
        canvas.setDrawWidth(width);
        canvas.line(x(fx1), y(fy1), x(fx2), y(fy2), colour);
    }
};

// The registration must have a canvas, as it is dereferenced here; DrawHWKFront and
// PutDataIntoSect3 check that before a Page is made.
Page pageOf(const clsCanvasRegistration& reg)
{
    const clsRectangle r = reg.getCanvasRect();
    const auto x1 = static_cast<double>(r.x1);
    const auto y1 = static_cast<double>(r.y1);
    return Page{*reg.canvas(), x1, y1, static_cast<double>(r.x2) - x1, static_cast<double>(r.y2) - y1, reg.FontScale};
}

QString number(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

} // namespace

// Draws the page's fixed parts and the filled tables of sections 1 and 2. Section 3 gets just its
// empty grid here; PutDataIntoSect3 adds the values.
void clsHWK::DrawHWKFront(bool withBlack)
{
    // The section methods called below use trs and the canvas directly and rely on this test.
    if (!trs || !FrontCanvasReg.canvas())
        return;
    draw::Canvas& canvas = *FrontCanvasReg.canvas();
    worksheet_page::useTwipsScale(canvas);
    canvas.setFontTransparent(true);
    if (!canvas.isPrinter())
        canvas.setBackColor(draw::White);
    const draw::Colour form = withBlack ? draw::Black : Blue;
    canvas.setForeColor(form);
    canvas.setDrawWidth(1);
    drawFrontHeading(form);
    drawSection1(form);
    drawSection2(form);
    drawSection3Form(form);

    const Page page = pageOf(FrontCanvasReg);
    DrawLogoWithText(canvas, form, page.x(0.012408), page.y(0.0333404), page.x(0.148782), page.y(0.107907));
    setFont(canvas, QStringLiteral("Courier New"), 8.25, page.s, true);
    canvas.setForeColor(draw::Black);
    drawFooter(canvas, FrontCanvasReg.getCanvasRect(), page.s, page.y(1));
    // Runs after drawSection3Form has set zone 3, and leaves the box off printed pages.
    if (!canvas.isPrinter())
        drawBoxAroundLandingZone(3);
}

void clsHWK::drawFrontHeading(draw::Colour form)
{
    const Page p = pageOf(FrontCanvasReg);
    draw::Canvas& c = p.canvas;
    c.setForeColor(form);
    setFont(c, QStringLiteral("Times New Roman"), 39.75, p.s, true, true);
    printAt(c, QStringLiteral("Holdwick"), p.x(0.1892247), p.y(0.006091371));
    setFont(c, QStringLiteral("Times New Roman"), 26.25, p.s, true, true);
    printAt(c, QStringLiteral("1"), p.x(0), p.y(0.1543147));
    printAt(c, QStringLiteral("2"), p.x(0), p.y(0.3472081));
    printAt(c, QStringLiteral("3"), p.x(0), p.y(0.4974619));
    setFont(c, QStringLiteral("Times New Roman"), 9.75, p.s, true, true);
    printAt(c, QStringLiteral("PRICE EARNINGS ZONES"), p.x(0.02890933), p.y(0.1746193));
    printAt(c, QStringLiteral("PRICE ZONES"), p.x(0.02890933), p.y(0.3654822));
    printAt(c, QStringLiteral("CUMULATIVE EARNINGS AND CURRENT PRICE-EARNINGS RATIO COMPUTATIONS"), p.x(0.02890933),
            p.y(0.515736));
    setFont(c, QStringLiteral("Times New Roman"), 9.75, p.s, false, true);
    printAt(c, QStringLiteral("See the Holdwick guide in this program's help"), p.x(0.6320631), p.y(0.008121828));
    printAt(c, QStringLiteral("for instructions on the use of this guide."), p.x(0.6320631), p.y(0.02436548));
    setFont(c, QStringLiteral("Times New Roman"), 9, p.s);
    printAt(c, QStringLiteral("Stock"), p.x(0.1944809), p.y(0.115736));
    printAt(c, QStringLiteral("Analyst"), p.x(0.5466492), p.y(0.115736));

    setFont(c, QStringLiteral("Courier New"), 9, p.s);
    c.setForeColor(draw::Black);
    printAt(c, OneLineText(trs->Name), p.x(0.235), p.y(0.114));
    printAt(c, trs->PreparedBy, p.x(0.602), p.y(0.114));
    c.setForeColor(form);
    p.rule(0.2339028, 0.1279188, 0.5418309, 0.1279188, 1, form);
    p.rule(0.6018397, 0.1279188, 0.9097679, 0.1279188, 1, form);
    c.setDrawWidth(1);
    c.box(p.x(0), p.y(0), p.x(PageRight), p.y(0.1411168), form);
    p.rule(0.1603154, 0, 0.1603154, 0.1411168, 1, form);
    p.rule(0, 0.2010152, PageRight, 0.2010152, 2, form);
}

void clsHWK::drawSection1(draw::Colour form)
{
    const Page p = pageOf(FrontCanvasReg);
    draw::Canvas& c = p.canvas;
    setZone(1, p.x(0), p.y(0.2010152), p.x(PageRight), p.y(0.3514), ZoneKind::InformationOnly);
    auto centre = [&](int column) { return p.x((column - 0.5) * Sect1Column); };
    setFont(c, QStringLiteral("Times New Roman"), 9.75, p.s, true);
    // Line height as a fraction of the page, taken in Times New Roman before the switch to Arial.
    // The headings below are spaced by this value, so moving the call changes their layout.
    const double hM = c.textHeight(QStringLiteral("M")) / p.H;
    setFont(c, QStringLiteral("Arial"), 8.25, p.s);
    c.setForeColor(form);
    for (int column = 1; column <= 6; ++column)
        printCentred(c, QString::number(column), centre(column), p.y(0.2010152));
    auto heading = [&](int column, const char* text, double top) {
        printCentred(c, QString::fromUtf8(text), centre(column), p.y(top));
    };
    heading(1, "YEAR", 0.2426396 - hM / 2);
    heading(2, "High", 0.25482235 - hM / 2);
    heading(3, "Low", 0.25482235 - hM / 2);
    // Centred on the edge between columns 2 and 3, since this heading covers both.
    printCentred(c, QStringLiteral("Average Price Earnings"), p.x(2 * Sect1Column), p.y(0.2175));
    printCentred(c, QStringLiteral("Ratios for Previous Five Years"), p.x(2 * Sect1Column), p.y(0.222 + hM / 2));
    heading(4, "Sum of Cols.", 0.2175);
    heading(4, "2 and 3", 0.222 + hM / 2);
    heading(5, "Column 4", 0.2175);
    heading(5, "Divided by 2", 0.222 + hM / 2);
    heading(5, "Low P/E", 0.2419);
    heading(5, "Guide Line", 0.245 + hM / 2);
    heading(6, "Column 5", 0.2175);
    heading(6, "Multiplied by 1\u00BD", 0.222 + hM / 2);
    heading(6, "High P/E", 0.2419);
    heading(6, "Guide Line", 0.245 + hM / 2);

    setFont(c, QStringLiteral("Arial Narrow"), 8.25, p.s);
    // Measured in Arial Narrow to set the two lines half a line above and below 0.1746193, the
    // height given to the section's title beside them.
    const double n = c.textHeight(QStringLiteral("M")) / p.H;
    printAt(c,
            QStringLiteral("Refer to Section 3, columns D and E, Line 7, of your Tressel study of this company for the"),
            p.x(0.260184), p.y(0.1746193 - n / 2));
    printAt(c, QStringLiteral("information in columns 2 and 3 below."), p.x(0.260184), p.y(0.1746193 + n / 2));

    for (int edge = 0; edge <= 6; ++edge) {
        const double fx = std::min(edge * Sect1Column, PageRight);
        // The upright between columns 2 and 3 is left out from 0.2182741 to 0.2426396, where their
        // shared heading stands.
        if (edge == 2) {
            p.rule(fx, 0.2010152, fx, 0.2182741, 1, form);
            p.rule(fx, 0.2426396, fx, 0.3514, 1, form);
        } else {
            p.rule(fx, 0.2010152, fx, 0.3514, 1, form);
        }
    }
    p.rule(0, 0.2182741, PageRight, 0.2182741, 1, form);
    // Starts at the second column, so that the YEAR heading keeps an undivided cell.
    p.rule(Sect1Column, 0.2426396, PageRight, 0.2426396, 1, form);
    // Six rules enclose the five rows; the last falls at 0.3514, the bottom of the zone and the
    // upright rules.
    for (int i = 0; i <= 5; ++i)
        p.rule(0, Sect1FirstRow + i * Sect1Row, PageRight, Sect1FirstRow + i * Sect1Row, 1, form);

    setFont(c, QStringLiteral("Courier New"), 9, p.s);
    c.setForeColor(draw::Black);
    const int fy = trs->LastFiscalYearofData();
    for (int i = 0; i < 5; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const double top = p.y(Sect1FirstRow + i * Sect1Row);
        // The first row is three years before the last fiscal year of data and the last row one
        // year after it: 2020 gives 2017 to 2021. Section 2 uses the same rows.
        printCentred(c, QString::number(fy - 3 + i), centre(1), top);
        printCentred(c, number(m_guide.AvgHighPE[r], "###,##0.0"), centre(2), top);
        printCentred(c, number(m_guide.AvgLowPE[r], "###,##0.0"), centre(3), top);
        // Column 4 is added up here, while column 5 comes ready from m_guide. High 20 and low 12
        // show 32, and by the headings 16 and 24 follow.
        printCentred(c, number(double{m_guide.AvgHighPE[r]} + m_guide.AvgLowPE[r], "###,##0.0"), centre(4), top);
        // An average high P/E of 0 leaves the two guide columns blank; columns 2 to 4 still print.
        if (m_guide.AvgHighPE[r] != 0) {
            printCentred(c, number(m_guide.PEGuide[r], "###,##0.0"), centre(5), top);
            printCentred(c, number(1.5 * m_guide.PEGuide[r], "###,##0.0"), centre(6), top);
        }
    }
}

void clsHWK::drawSection2(draw::Colour form)
{
    const Page p = pageOf(FrontCanvasReg);
    draw::Canvas& c = p.canvas;
    setZone(2, p.x(0), p.y(0.3969543), p.x(PageRight), p.y(0.4891574), ZoneKind::InformationOnly);
    p.rule(0, 0.3969543, PageRight, 0.3969543, 2, form);
    c.setForeColor(form);
    setFont(c, QStringLiteral("Arial Narrow"), 8.25, p.s);
    printAt(c, QStringLiteral("See Section 4C of Tressel.  1 below is top of Buy Zone.  2 Below is bottom of Sell Zone"),
            p.x(0.260184), p.y(0.3654822));
    setFont(c, QStringLiteral("Arial"), 8.25, p.s);
    printAt(c, QStringLiteral("YEAR"), p.x(0.04730618), p.y(0.3979695));
    printAt(c, QStringLiteral("1. Consider Buying Below"), p.x(0.260184), p.y(0.3979695));
    printAt(c, QStringLiteral("2.Consider Selling Above"), p.x(0.6701708), p.y(0.3979695));
    for (int i = 0; i <= 5; ++i)
        p.rule(0, Sect2FirstRow + i * Sect2Row, PageRight, Sect2FirstRow + i * Sect2Row, 1, form);
    // The figures below are centred at the midpoints of these edges, for example 0.0676741 between
    // 0 and 0.1353482, so an edge and its text position have to move together.
    for (const double fx : {0.0, 0.1353482, 0.5492772, PageRight})
        p.rule(fx, 0.3969543, fx, 0.4891574, 1, form);

    setFont(c, QStringLiteral("Courier New"), 9, p.s);
    c.setForeColor(draw::Black);
    const int fy = trs->LastFiscalYearofData();
    for (int i = 0; i < 5; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const double top = p.y(Sect2FirstRow + i * Sect2Row);
        printCentred(c, QString::number(fy - 3 + i), p.x(0.0676741), top);
        printCentred(c, number(m_guide.BuyBelow[r], "##,##0.0"), p.x(0.3423127), top);
        printCentred(c, number(m_guide.SellAbove[r], "##,##0.0"), p.x(0.74770035), top);
    }
}

void clsHWK::drawSection3Form(draw::Colour form)
{
    const Page p = pageOf(FrontCanvasReg);
    draw::Canvas& c = p.canvas;
    p.rule(0, Sect3Top, PageRight, Sect3Top, 2, form);
    // The one zone set as JudgementInput; sections 1 and 2 are InformationOnly. DrawHWKFront boxes
    // this zone on screen.
    setZone(3, p.x(0), p.y(Sect3Top), p.x(PageRight), p.y(Sect3Bottom), ZoneKind::JudgementInput);
    c.setForeColor(form);
    setFont(c, QStringLiteral("Arial"), 7.5, p.s);
    auto centre = [&](int column) { return p.x((column - 0.5) * Sect3Column); };
    for (int column = 1; column <= 12; ++column)
        printCentred(c, QString::number(column), centre(column), p.y(Sect3Top));
    p.rule(0, 0.5664974, PageRight, 0.5664974, 1, form);

    // d is the line distance, and headings of one to four lines are spread evenly about m - d / 2:
    // four lines run from m - 2 * d to m + d, a single one stands at m - d / 2.
    const double m = 0.5857487;
    const double d = 0.00962565;
    auto heading = [&](int column, const char* text, double top) {
        printCentred(c, QString::fromLatin1(text), centre(column), p.y(top));
    };
    heading(1, "3 Months", m - d);
    heading(1, "Ending", m);
    heading(2, "Earnings", m - d);
    heading(2, "per Share", m);
    heading(3, "Total", m - 2 * d);
    heading(3, "Earnings", m - d);
    heading(3, "for last", m);
    heading(3, "4 Quarters", m + d);
    for (const int first : {4, 7, 10}) {
        heading(first, "Date", m - d / 2);
        heading(first + 1, "Price", m - d / 2);
        heading(first + 2, "P/E Ratio", m - 1.5 * d);
        heading(first + 2, "at Time", m - d / 2);
        heading(first + 2, "of Meeting", m + d / 2);
    }
    for (int edge = 0; edge <= 12; ++edge)
        p.rule(edge * Sect3Column, Sect3Top, edge * Sect3Column, Sect3Bottom, 1, form);

    // Start and pitch are cut to whole units so that the rows are equally high. PutDataIntoSect3
    // works out the same two values for its text and must be changed along with them. At H = 15000
    // the pitch is 242 instead of 242.9, so the grid ends about 22 units above Sect3Bottom.
    const double y0 = std::floor(Sect3FirstRow * p.H + p.y1);
    const double pitch = std::floor(Sect3RowPitch * p.H);
    for (int i = 0; i <= 24; ++i) {
        c.setDrawWidth(i % 4 == 0 ? 2 : 1);
        c.line(p.x(0), y0 + i * pitch, p.x(PageRight), y0 + i * pitch, form);
    }
    c.setDrawWidth(1);
}

void clsHWK::PutDataIntoSect3()
{
    if (!trs || !FrontCanvasReg.canvas())
        return;
    // Has to come before FirstQuarterForDisplay and LastQuarterForDisplay are read below.
    SetFirstandLastQtrs();
    const Page p = pageOf(FrontCanvasReg);
    draw::Canvas& c = p.canvas;
    setFont(c, QStringLiteral("Courier New"), 8, p.s, true);
    const draw::Colour form = c.isPrinter() ? draw::Black : Blue;
    const double pitch = std::floor(Sect3RowPitch * p.H);
    const double y0 = std::floor(Sect3FirstRow * p.H + p.y1);
    const double textHeight = c.textHeight(QString());
    auto centre = [&](int column) { return p.x1 + (column - 0.5) * Sect3Column * p.W; };
    auto cell = [&](int column, const QString& text, double top, draw::Colour colour) {
        if (text.isEmpty())
            return;
        c.setForeColor(colour);
        printCentred(c, text, centre(column), top);
    };

    clsTRS& t = *trs;
    // Positions count from 1; a first quarter outside the list leaves the section's cells empty.
    if (FirstQuarterForDisplay < 1 || FirstQuarterForDisplay > t.quarters.Count())
        return;
    const clsQuarter& first = t.quarters.item(FirstQuarterForDisplay);
    rt::Date date = t.GetDateFromYearAndQuarter(first.QtrYear, first.QuarterNum);
    for (int pos = FirstQuarterForDisplay; pos <= LastQuarterForDisplay; ++pos) {
        const int i = pos - FirstQuarterForDisplay;
        // The date goes on by three months a row from the first quarter's; it is not read from the
        // later quarters.
        if (i > 0)
            date = rt::DateAdd(QStringLiteral("m"), 3, date);
        // The list may end before the display range does; the rows left over keep their empty
        // grid.
        if (pos > t.quarters.Count())
            break;
        const clsQuarter& quarter = t.quarters.item(pos);
        // Puts the text's middle on the middle of the row and rounds to a whole unit: with y0 =
        // 9000, a pitch of 240 and a text height of 160, row 0 starts at 9040.
        const double top = std::floor(y0 + pitch / 2 - textHeight / 2 + i * pitch + 0.5);
        cell(1, rt::Format(rt::Variant(date), QStringLiteral("mm/yy")), top, form);
        if (quarter.notNull(1))
            cell(2, number(quarter.GetValue(1).toDouble(), "##,##0.00"), top, draw::Black);
        const bool hasTrailing = quarter.NotNull4qtr(1);
        const double trailing = hasTrailing ? quarter.Get4QtrValue(1).toDouble() : 0;
        // A total of exactly 0 leaves column 3 blank, though the P/E columns then show NMF where
        // there is a price.
        if (hasTrailing && trailing != 0)
            cell(3, number(trailing, "##,##0.00"), top, form);
        int year = rt::Year(date);
        int month = rt::Month(date);
        for (int k = 0; k < 3; ++k) {
            // Steps on before use, so the three groups hold the months after the quarter's end;
            // after December comes January of the next year.
            if (++month > 12) {
                month = 1;
                ++year;
            }
            const int column = 4 + 3 * k;
            // Printed before the price is looked up, so a month without a price still shows its
            // date.
            cell(column, rt::Format(rt::Variant(rt::DateSerial(year, month, 1)), QStringLiteral("mm/yy")), top, form);
            const double price = t.prices.GetPrice(year, month).toDouble();
            if (price == 0)
                continue;
            cell(column + 1, number(price, "##,##0.00"), top, draw::Black);
            if (!hasTrailing)
                continue;
            // A price of 30 on trailing earnings of 1.50 gives 20.0; earnings of 0 or less give
            // NMF instead, which also keeps the division from meeting a 0.
            cell(column + 2, trailing <= 0 ? QStringLiteral("NMF") : number(price / trailing, "#,##0.0"), top, form);
        }
    }
}
