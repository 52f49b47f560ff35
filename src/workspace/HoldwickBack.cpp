// The Holdwick guide's back page: the monthly chart of prices and P/E against the guide's
// zones and P/E guide lines, with the relative value in the bottom band.

#include "clsHWK.h"

#include "study/clsTRS.h"

#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"

#include <cmath>
#include <optional>

using worksheet_page::printAt;
using worksheet_page::printCentred;
using worksheet_page::setFont;

namespace {

constexpr draw::Colour Blue = 0xFF0000;
constexpr draw::Colour Green = 0x008000;
constexpr draw::Colour Red = 0x0000FF;

double whole(double v)
{
    return std::floor(v + 0.5);
}

// The chart's frame in canvas units and its two vertical scales.
struct Plot {
    double L, R, T, B;
    double priceBottom, priceUnit; // twips per dollar
    double peBottom, peUnit;       // twips per P/E unit
    double yearWidth, monthWidth, band;

    // Measures up from the bottom edge, as y grows downwards. With a bottom of 10 and 200 twips
    // per dollar, a price of 25 lands 3000 twips above B. A unit of 0 puts all prices on B.
    double priceY(double price) const { return B - (price - priceBottom) * priceUnit; }
    double peY(double pe) const { return B - (pe - peBottom) * peUnit; }
    // A point off the scale is drawn just outside the plot.
    double held(double y, double pixel) const
    {
        // A value above the scale has a y smaller than T and is put two pixels over the top edge,
        // one below it two pixels under B, so the line is still seen leaving the plot.
        if (y < T)
            return T - 2 * pixel;
        if (y > B)
            return B + 2 * pixel;
        return y;
    }
};

// The last point of a line that runs on from month to month.
struct RunPoint {
    bool valid = false;
    QPointF at;

    void reset() { valid = false; }
    void operator=(const QPointF& point)
    {
        valid = true;
        at = point;
    }
    // After a reset there is no earlier point, and the caller's start is used. The callers pass
    // the month's left edge at the new height, so a run opens with a level stroke.
    QPointF value_or(const QPointF& start) const { return valid ? at : start; }
};

} // namespace

// Draws the stretch as the separate dashes DashesOf returns, at the draw width already set on the
// canvas. DrawHWKBack uses it for the P/E line.
void clsHWK::PlotInSegs(double x1, double y1, double x2, double y2, draw::Colour plotcolor)
{
    draw::Canvas* canvas = BackCanvasReg.canvas();
    if (!canvas)
        return;
    for (const Dash& dash : DashesOf(x1, y1, x2, y2))
        canvas->line(dash.x1, dash.y1, dash.x2, dash.y2, plotcolor);
}

void clsHWK::DrawHWKBack()
{
    if (!trs || !BackCanvasReg.canvas())
        return;
    // Comes ahead of the monthly plot, which reads LastQuarterForDisplay; keep this order.
    SetFirstandLastQtrsForBack();
    clsTRS& t = *trs;
    draw::Canvas& c = *BackCanvasReg.canvas();
    const clsRectangle rect = BackCanvasReg.getCanvasRect();
    const auto x1 = static_cast<double>(rect.x1);
    const auto y1 = static_cast<double>(rect.y1);
    const double W = static_cast<double>(rect.x2) - x1;
    const double H = static_cast<double>(rect.y2) - y1;
    const float s = BackCanvasReg.FontScale;
    // Positions below are fractions of the canvas rectangle: with x1 = 100 and W = 10000, x(0.5)
    // is 5100.
    auto x = [&](double f) { return x1 + f * W; };
    auto y = [&](double f) { return y1 + f * H; };
    const bool printer = c.isPrinter();
    const int wide = printer ? 8 : 2;
    const std::int16_t zoning = ZoningFactorInUse();
    const bool futureEarnings = parentForm && parentForm->UseFutureEarnings();
    const bool prices = GraphMode != 2;
    const bool pes = GraphMode != 1;

    worksheet_page::useTwipsScale(c);
    if (!printer)
        c.setBackColor(draw::White);
    c.setDrawWidth(1);
    c.setFontTransparent(true);
    c.setForeColor(Blue);
    const ChartScale priceScale = GetPriceScale(m_guide, zoning);
    const ChartScale peScale = GetPEScale(m_guide);

    setFont(c, QStringLiteral("Times New Roman"), 26.25, s, true);
    printAt(c, QStringLiteral("4"), x(0.007858889), y(0.0242915));
    setFont(c, QStringLiteral("Times New Roman"), 9.75, s, true);
    c.setDrawWidth(wide);
    if (prices) {
        c.line(x(0.09404471), y(0.091), x(0.16), y(0.091), Green);
        c.line(x(0.09404471), y(0.091), x(0.11), y(0.087), Green);
        c.line(x(0.09404471), y(0.091), x(0.11), y(0.095), Green);
        c.setForeColor(Green);
        printAt(c, QStringLiteral("MARKET PRICE"), x(0.1732448), y(0.0829892));
        c.line(x(0.325), y(0.091), x(0.38), y(0.091), Green);
    }
    if (pes) {
        // The 0.06 is cut into twelve parts and every second one is drawn: six dashes of 0.005,
        // the last ending at 0.515.
        for (int i = 0; i < 6; ++i)
            c.line(x(0.46 + 2 * i * 0.06 / 12), y(0.091), x(0.46 + (2 * i + 1) * 0.06 / 12), y(0.091), Red);
        c.setForeColor(Red);
        printAt(c, QStringLiteral("PRICE-EARNINGS RATIO"), x(0.54), y(0.0829892));
        for (int i = 0; i < 6; ++i)
            c.line(x(0.78 + 2 * i * 0.066 / 12), y(0.091), x(0.78 + (2 * i + 1) * 0.066 / 12), y(0.091), Red);
        c.line(x(0.83), y(0.087), x(0.8464897), y(0.091), Red);
        c.line(x(0.83), y(0.095), x(0.8464897), y(0.091), Red);
    }

    c.setForeColor(Blue);
    QString title = QStringLiteral("CHART OF PRICES AND PRICE-EARNINGS RATIO");
    if (futureEarnings)
        title += QStringLiteral(" (Using Future Earnings)");
    printAt(c, title, x(0.03667482), y(0.04251012));

    setFont(c, QStringLiteral("Arial"), 9, s);
    c.line(x(0.049511), y(0), x(0.9356444), y(0), Blue);
    printAt(c, QStringLiteral("Company: "), x(0.049511), y(0.01));
    // Measured while Arial is still set; after the switch to Courier New the width would no longer
    // match the label already printed.
    const double nameX = x(0.049511) + c.textWidth(QStringLiteral("Company: "));
    setFont(c, QStringLiteral("Courier New"), 9, s);
    c.setForeColor(draw::Black);
    printAt(c, OneLineText(t.Name + QStringLiteral("     (") + t.ticker + QStringLiteral(")")), nameX, y(0.01));
    c.setForeColor(Blue);
    c.setDrawWidth(2);
    c.line(x(0), y(0.1033063), x(0), y(0.8875169), Blue);
    c.line(x(0.9356444), y(0.1033063), x(0.9356444), y(0.8875169), Blue);
    c.setDrawWidth(3);
    c.line(x(0), y(0.07078273), x(0.9356444), y(0.07078273), Blue);

    // The edges are rounded to whole units first, because the units, widths and band are derived
    // from them. The zeros are filled in by the next lines.
    Plot plot{whole(x(0.09404471)), whole(x(0.8464897)), whole(y(0.107085)), whole(y(0.8875169)), priceScale.bottom,
              0, peScale.bottom, 0, 0, 0, 0};
    const double height = plot.B - plot.T;
    // The plot is eight steps high. With a height of 8000 and a step of 5 the unit is 200 twips
    // per dollar. A step of 0 gives a unit of 0 instead of a division by zero.
    plot.priceUnit = priceScale.step == 0 ? 0 : height / (8 * priceScale.step);
    plot.peUnit = peScale.step == 0 ? 0 : height / (8 * peScale.step);
    plot.yearWidth = (plot.R - plot.L) / 5;
    plot.monthWidth = plot.yearWidth / 12;
    plot.band = height / 8;
    const bool december = t.FiscalYearEndMonth == 12;
    // Columns are calendar years while guide rows are fiscal years. For a year ending in June the
    // guide lines start six months into the column, and shift makes the first column use row 1; a
    // December year needs neither.
    const double offset = december ? 0 : t.FiscalYearEndMonth * plot.monthWidth;
    const int shift = december ? 0 : 1;

    // Year bands, month rules and the guide lines of each year.
    const int fy = t.LastFiscalYearofData();
    for (int k = 0; k < 5; ++k) {
        const double xk = whole(plot.L + k * plot.yearWidth);
        setFont(c, QStringLiteral("Arial"), 9.75, s);
        c.setForeColor(Blue);
        // With a last fiscal year of 2020 the columns read 2017 to 2021. If the fiscal year is not
        // named after the year it ends in, the labels are one later.
        const int year = fy + k - 3 + (t.fiscalYearNamedAfterEnd() ? 0 : 1);
        printCentred(c, QString::number(year), xk + plot.yearWidth / 2, y(0.9104589));
        setFont(c, QStringLiteral("Arial"), 6, s);
        const double letterTop = plot.B + c.textHeight(QStringLiteral("J")) / 4;
        for (int i = 0; i <= 12; ++i) {
            const double xi = xk + i * plot.monthWidth;
            if (i % 3 == 0) {
                c.setDrawWidth(i == 0 || i == 12 ? wide : 1);
                c.line(xi, plot.T, xi, plot.B, Blue);
            }
            if (i < 12)
                printCentred(c, QStringLiteral("JFMAMJJASOND").mid(i, 1), xi + plot.monthWidth / 2, letterTop);
        }
        // Moved right by the offset, a fifth stretch would run past the plot's edge, so a year end
        // other than December gets four, from rows 1 to 4.
        if (k == 4 && !december)
            continue;
        const auto row = static_cast<std::size_t>(k + shift);
        const double start = xk + offset;
        c.setDrawWidth(printer ? 8 : 4);
        if (prices) {
            c.line(start, plot.priceY(m_guide.BuyBelow[row]), start + plot.yearWidth, plot.priceY(m_guide.BuyBelow[row]),
                   Green);
            c.line(start, plot.priceY(m_guide.SellAbove[row]), start + plot.yearWidth,
                   plot.priceY(m_guide.SellAbove[row]), Green);
        }
        if (pes) {
            // The first line is the guide itself and the second 1.5 times it, for example 12 and
            // 18.
            for (const double pe : {double{m_guide.PEGuide[row]}, 1.5 * m_guide.PEGuide[row]}) {
                const double yy = plot.peY(pe);
                for (int d = 0; d < 9; ++d)
                    c.line(start + 2 * d * plot.yearWidth / 18, yy, start + (2 * d + 1) * plot.yearWidth / 18, yy, Red);
            }
        }
    }

    // Horizontal bands with their scale labels.
    setFont(c, QStringLiteral("Arial"), 9.75, s);
    const double em = c.textWidth(QStringLiteral("M"));
    const double half = c.textHeight(QStringLiteral("M")) / 2;
    auto bandY = [&](double j) { return whole(plot.T + j * plot.band); };
    // j counts from the top: with a bottom of 10 and a step of 5 the price labels run from 50 down
    // to 10. P/E labels stop at j = 6 to leave the bottom band's margin to the percentages.
    for (int j = 0; j <= 8; ++j) {
        if (prices) {
            c.setForeColor(Green);
            const QString label = QString::number(priceScale.bottom + priceScale.step * (8 - j));
            printAt(c, label, plot.L - em - c.textWidth(label), bandY(j) - half);
        }
        if (pes && j <= 6) {
            c.setForeColor(Red);
            printAt(c, QString::number(peScale.bottom + peScale.step * (8 - j)), plot.R + em, bandY(j) - half);
        }
    }
    c.setForeColor(draw::Black);
    printAt(c, QStringLiteral("150%"), plot.R + em, bandY(7) - half);
    printAt(c, QStringLiteral("100%"), plot.R + em, bandY(7) + plot.band / 2 - half);
    printAt(c, QStringLiteral("50%"), plot.R + em, plot.B - half);
    for (int j = 0; j < 8; ++j) {
        for (int m = 0; m <= 10; m += 2) {
            c.setDrawWidth(m == 0 || m == 10 ? wide : 1);
            const double yy = bandY(j) + m * plot.band / 10;
            c.line(plot.L, yy, plot.R, yy, Blue);
        }
    }

    // The monthly plot.
    const double pixel = TwipsPerPixelY;
    // Starting 16 quarters back instead of 20 goes with shift: the quarter 16 before the last
    // takes guide row 1 either way, as n = 4 with shift 0 or n = 0 with shift 1.
    const int firstQuarter = LastQuarterForDisplay - (december ? 20 : 16);
    RunPoint lastPrice;
    RunPoint lastPE;
    RunPoint lastRelative;
    const double centreLine = plot.B - plot.band / 2;
    for (int pos = firstQuarter; pos <= LastQuarterForDisplay; ++pos) {
        const int n = pos - firstQuarter;
        if (pos < 1 || pos > t.quarters.Count()) {
            lastPrice.reset();
            lastPE.reset();
            lastRelative.reset();
            continue;
        }
        const clsQuarter& quarter = t.quarters.item(pos);
        const bool hasTrailing = quarter.NotNull4qtr(1);
        const double trailing = hasTrailing ? quarter.Get4QtrValue(1).toDouble() : 0;
        const rt::Date end = t.GetDateFromYearAndQuarter(quarter.QtrYear, quarter.QuarterNum);
        int year = rt::Year(end);
        int month = rt::Month(end);
        const double quarterX = whole(plot.L + n * (plot.R - plot.L) / 20 + offset);
        for (int k = 0; k < 3; ++k) {
            // Raised before use, so k = 0 is the month after the quarter's end; a December end
            // gives January of the next year.
            if (++month > 12) {
                month = 1;
                ++year;
            }
            const double mx = quarterX + k * plot.monthWidth;
            const double price = t.prices.GetPrice(year, month).toDouble();
            // Set again for each month, as drawing a bar leaves the width at 1.
            c.setDrawWidth(wide);
            if (prices && price > 0) {
                const QPointF point(mx + plot.monthWidth, plot.held(plot.priceY(price), pixel));
                const QPointF from = lastPrice.value_or(QPointF(mx, point.y()));
                c.line(from.x(), from.y(), point.x(), point.y(), Green);
                lastPrice = point;
            } else {
                lastPrice.reset();
            }
            // A P/E that cannot be worked out breaks the line and leaves the month's bar out.
            std::optional<double> pe;
            if (hasTrailing && price != 0) {
                double earnings = trailing;
                // The growth is a percentage: trailing earnings of 2.00 and a growth of 10 give
                // 2.20. An unknown growth turns the earnings into NaN, which the isfinite test
                // below rejects.
                if (futureEarnings)
                    earnings *= t.ProjEPSGrowth.isNull() ? std::nan("") : 1 + t.ProjEPSGrowth.toDouble() / 100;
                if (earnings != 0 && std::isfinite(earnings))
                    pe = price / earnings;
            }
            if (!pe) {
                lastPE.reset();
                lastRelative.reset();
                continue;
            }
            // The graph mode hides the P/E line alone; the relative value below does not depend on
            // it.
            if (pes) {
                const QPointF point(mx + plot.monthWidth, plot.held(plot.peY(*pe), pixel));
                const QPointF from = lastPE.value_or(QPointF(mx, point.y()));
                PlotInSegs(from.x(), from.y(), point.x(), point.y(), Red);
                lastPE = point;
            }
            // Four quarters share a row. The row reaches 5 at the last quarter, so PEGuide must
            // hold at least six entries.
            const auto guideRow = static_cast<std::size_t>(std::min(5, n / 4 + shift));
            const double g = m_guide.PEGuide[guideRow];
            // A P/E of 18 against a guide of 12 gives 1.5, so r = 0.5 and the mark stands half a
            // band above the centre, on the 150% line. Ratios are held between 0.5 and 2, and a
            // guide of 0 counts as 50%.
            const double r = g == 0 ? -0.5 : std::clamp(*pe / g, 0.5, 2.0) - 1;
            const double h = r * plot.band;
            if (!ShowAsBar) {
                c.setDrawWidth(1);
                // The bar takes the middle 60% of the month; a negative h hangs it below the
                // centre line.
                c.filledBox(mx + 0.2 * plot.monthWidth, centreLine, mx + 0.8 * plot.monthWidth, centreLine - h,
                            draw::Black);
            } else {
                const QPointF point(mx + plot.monthWidth, centreLine - h);
                const QPointF from = lastRelative.value_or(QPointF(mx, point.y()));
                c.line(from.x(), from.y(), point.x(), point.y(), draw::Black);
                lastRelative = point;
            }
        }
    }

    // The label box of the relative value.
    const double bx1 = plot.L + (plot.R - plot.L) / 20;
    const double bx2 = plot.L + 3 * (plot.R - plot.L) / 20;
    const double by1 = plot.B - 3 * height / 32;
    const double by2 = plot.B - height / 32;
    c.setDrawWidth(1);
    c.filledBox(bx1, by1, bx2, by2, draw::White);
    setFont(c, QStringLiteral("Courier New"), 8, s);
    c.setForeColor(draw::Black);
    const double lineHalf = c.textHeight(QStringLiteral("V")) / 2;
    printCentred(c, QStringLiteral("Relative"), (bx1 + bx2) / 2, by1 + (by2 - by1) / 3 - lineHalf);
    printCentred(c, QStringLiteral("Value"), (bx1 + bx2) / 2, by1 + 2 * (by2 - by1) / 3 - lineHalf);

    setFont(c, QStringLiteral("Courier New"), 8.25, s, true);
    drawFooter(c, rect, s, y(0.98));
}
