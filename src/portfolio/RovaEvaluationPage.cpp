// The evaluation page of the Rova reports: the printed form, and thirteen companies a page
// in three text lines each, with the marks that call for attention.

#include "RovaPageFrame.h"
#include "RovaReportText.h"
#include "clsRova.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

using rovapage::Align;
using rovapage::Below;
using rovapage::Frame;
using rovapage::IsSet;
using rovapage::IsZero;
using rovapage::Percent;
using rovapage::PrintAt;
using rovapage::PrintCentred;
using rovapage::RatioValue;
using rovapage::SetFont;
using rovapage::SetZone;
using Columns = rovapage::ColumnGeometry;

namespace {

constexpr int Report = clsRova::EvaluationReport;
// The form's bands and the paging of the companies both use this number, which keeps text and
// bands in step. Page 2 starts at index 13, page 3 at index 26.
constexpr int RowsPerPage = 13;
// DrawROVAFRONT draws the rule at this height and PutDataIntoRova prints the date one line height
// above it, so a change here moves both.
constexpr double DateRuleY = 0.1015717;
// Older prices are shown in red.
constexpr long long PriceDays = 7;

const QString Times = QStringLiteral("Times New Roman");
const QString Arial = QStringLiteral("Arial");
const QString ArialNarrow = QStringLiteral("Arial Narrow");

// ---- the form ----

void drawTitleBlock(draw::Canvas& canvas, const Frame& f)
{
    canvas.setFontTransparent(true);
    canvas.setForeColor(draw::Black);
    SetFont(canvas, Times, 30, f, true, true);
    PrintAt(canvas, f.x(0.3565132), f.y(0.02535068), QStringLiteral("ROVA"));
    SetFont(canvas, Times, 18, f, true, true);
    PrintAt(canvas, f.x(0.5249755), f.y(0.005070137), QStringLiteral("Portfolio Evaluation"));
    PrintAt(canvas, f.x(0.5249755), f.y(0.04056109), QStringLiteral("Rova Method"));
    SetFont(canvas, Times, 11.25, f);
    PrintAt(canvas, f.x(0.5249755), f.y(0.08619232), QStringLiteral("Date"));
}

// Letters under the columns, at their positions in the column.
struct ColumnLetter {
    int column;
    // Measured across the column from its left edge: 1.0 / 6, 0.5 and 5.0 / 6 are the middles of
    // three equal parts, 0.25 and 0.75 the middles of two halves.
    double fraction;
    const char* letter;
};

// A column can carry several letters: column 4 takes F, G and H. The column numbers must match
// those used in drawHeadings and RowWriter.
constexpr ColumnLetter Letters[] = {
    {0, 0.5, "B"},       {1, 0.5, "C"},       {2, 0.5, "D"},       {3, 0.5, "E"},       {4, 1.0 / 6, "F"},
    {4, 0.5, "G"},       {4, 5.0 / 6, "H"},   {5, 0.25, "I"},      {5, 0.75, "J"},      {6, 1.0 / 6, "K"},
    {6, 0.5, "L"},       {6, 5.0 / 6, "M"},   {7, 0.25, "N"},      {7, 0.75, "O"},      {8, 0.5, "P"},
    {9, 0.5, "Q"},       {10, 0.5, "R"},      {11, 1.0 / 6, "S"},  {11, 0.5, "T"},      {11, 5.0 / 6, "U"},
    {12, 0.5, "V"},      {13, 0.25, "W"},     {13, 0.75, "X"},     {14, 0.5, "Y"},      {15, 0.5, "Z"},
    {16, 0.5, "AA"},     {17, 0.5, "AB"},
};

// Has to run after PreparePen, which sets the line width, and after DrawBodyBands, whose filled
// bands would otherwise cover the column rules.
void drawRulesAndLetters(draw::Canvas& canvas, const Frame& f, const Columns& c, const std::array<double, 5>& lines)
{
    SetFont(canvas, Arial, 8, f);
    // Columns 16 and 17 share their upper heading cell.
    rovapage::DrawColumnRules(canvas, f, c.bounds, lines, {17});
    const double t = canvas.textHeight(QStringLiteral("M"));
    const double top = f.y(lines[rovapage::BodyBottom]) + t / 2;
    // One shift, half the width of an "i", serves all the letters, so a label starts just left of
    // its position and a wide one such as AA runs on to the right.
    const double halfI = canvas.textWidth(QStringLiteral("i")) / 2;
    for (const ColumnLetter& letter : Letters)
        PrintAt(canvas, c.at(letter.column, letter.fraction) - halfI, top, QString::fromLatin1(letter.letter));

    rovapage::DrawTableRule(canvas, f, c.bounds, lines[rovapage::HeadingTop]);
    rovapage::DrawTableRule(canvas, f, c.bounds, lines[rovapage::FootLine]);
    const double middle = f.y(lines[rovapage::HeadingMiddle]);
    // The pairs are boundary numbers, not columns: {4, 8} runs from the left edge of column 4 to
    // the right edge of column 7, and boundary 18 closes the last column, 17. These rules split
    // the headings into the upper and lower halves that drawHeadings fills.
    for (auto [from, to] : {std::pair{4, 8}, std::pair{11, 12}, std::pair{16, 18}})
        canvas.line(c.boundary(from), middle, c.boundary(to), middle);
}

// Heading lines stacked from a first top, each centred on x.
void stack(draw::Canvas& canvas, double x, double top, double t, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        PrintCentred(canvas, x, top, QString::fromLatin1(text));
        top += t;
    }
}

// Text is placed by its top edge, so a block is centred by starting it half its own height above
// the wanted middle. The font has to be set before t is measured, because the positions below
// depend on it.
void drawHeadings(draw::Canvas& canvas, const Frame& f, const Columns& c, const std::array<double, 5>& lines)
{
    SetFont(canvas, ArialNarrow, 8, f);
    const double t = canvas.textHeight(QStringLiteral("M"));
    const double top = f.y(lines[rovapage::HeadingTop]);
    const double middle = f.y(lines[rovapage::HeadingMiddle]);
    const double bottom = f.y(lines[rovapage::HeadingBottom]);
    // Middles of the two halves of a split heading. With top 0, middle 400 and bottom 1000 they
    // are 200 and 700.
    const double upper = (top + middle) / 2;
    const double lower = (middle + bottom) / 2;

    for (auto [column, text] : {std::pair{0, "DIV"}, std::pair{1, "COMPANY"}, std::pair{9, "PRICE"},
                                std::pair{10, "RV"}})
        stack(canvas, c.centre(column), middle - t / 2, t, {text});
    // Two lines start a full line height above the middle and so end one below it. With t = 150
    // and the middle at 1000 they start at 850 and 1000.
    stack(canvas, c.centre(2), middle - t, t, {"%", "YLD"});
    stack(canvas, c.centre(3), middle - t, t, {"EST", "EPS"});
    stack(canvas, c.centre(8), middle - t, t, {"CUR", "P/E"});
    stack(canvas, c.centre(14), middle - t, t, {"US/", "DS"});

    // Spreads four lines evenly over the full heading height: their middles fall at 1/5, 2/5, 3/5
    // and 4/5 of it. In a heading 1000 high they lie 200, 400, 600 and 800 below the top. The
    // division by 5 fits four texts and must change with their number.
    const auto fourLines = [&](int column, std::initializer_list<const char*> texts) {
        int k = 1;
        for (const char* text : texts)
            PrintCentred(canvas, c.centre(column), top + k++ * (bottom - top) / 5 - t / 2, QString::fromLatin1(text));
    };
    fourLines(12, {"EST", "GROWTH", "RATE", "EPS"});
    fourLines(13, {"P/E AS", "% OF", "GROWTH", "RATE"});
    fourLines(15, {"% COMPD", "ANNUAL", "RATE OF", "RETURN"});

    // Upper halves of the group headings.
    stack(canvas, c.centre(4), upper - t / 2, t, {"EPS"});
    stack(canvas, c.centre(5), upper - t / 2, t, {"SALES"});
    stack(canvas, c.centre(6), upper - t / 2, t, {"PRE-TAX PROFIT"});
    // Centred between boundaries 16 and 18, as the rule between these two columns starts below
    // this text.
    stack(canvas, (c.boundary(16) + c.boundary(18)) / 2, upper - t / 2, t, {"EST FIVE YEARS"});
    stack(canvas, c.centre(7), upper - t, t, {"TRAILING", " 12 MOS EPS"});
    stack(canvas, c.centre(11), upper - t, t, {"5 YR AVE", "P/E RATIO"});

    // Lower halves; in column 4 the outer headings keep a blank from the rules.
    const double blank = canvas.textWidth(QStringLiteral(" "));
    PrintAt(canvas, c.boundary(4) + blank, lower - t, QStringLiteral("QTR"));
    PrintAt(canvas, c.boundary(4) + blank, lower, QStringLiteral("END"));
    for (auto [text, y] : {std::pair{"%", lower - t}, std::pair{"CHG", lower}}) {
        const QString label = QString::fromLatin1(text);
        // Right-aligned by hand: the label's own width and one blank are taken off the right
        // boundary, so "%" and "CHG" end at the same place.
        PrintAt(canvas, c.boundary(5) - blank - canvas.textWidth(label), y, label);
    }
    stack(canvas, c.centre(4), lower - t / 2, t, {"$"});
    stack(canvas, c.at(5, 0.25), lower - t, t, {"MILL", "$"});
    stack(canvas, c.at(5, 0.75), lower - t, t, {"%", "CHG"});
    stack(canvas, c.at(6, 1.0 / 6), lower - t, t, {"MILL", "$"});
    stack(canvas, c.at(6, 0.5), lower - t, t, {"%", "SALES"});
    stack(canvas, c.at(6, 5.0 / 6), lower - t, t, {"%", "CHG"});
    stack(canvas, c.at(7, 0.25), lower - t / 2, t, {"$"});
    stack(canvas, c.at(7, 0.75), lower - t, t, {"%", "CHG"});
    stack(canvas, c.at(11, 1.0 / 6), lower - t / 2, t, {"HI"});
    stack(canvas, c.at(11, 0.5), lower - t / 2, t, {"AVG"});
    stack(canvas, c.at(11, 5.0 / 6), lower - t / 2, t, {"LOW"});
    stack(canvas, c.centre(16), lower - t, t, {"LOW", "PRICE"});
    stack(canvas, c.centre(17), lower - t, t, {"HIGH", "PRICE"});
}

// ---- the companies ----

QString format(const rt::Variant& value, const char* pattern)
{
    return rt::Format(value, QString::fromLatin1(pattern));
}

// Writes one company into its band: three text lines, numbered 0 to 2 in the code, starting at
// top. The caller must already have chosen the font in which lineHeight was measured, since no
// method here sets one. The canvas and columns are held by reference and must outlive the writer.
class RowWriter {
public:
    RowWriter(draw::Canvas& canvas, const Columns& columns, double top, double lineHeight)
        : m_canvas(canvas), m_c(columns), m_top(top), m_t(lineHeight)
    {
    }

    // The parts share the canvas's colour and italic setting. A part that changes them puts back
    // black, upright text before it returns, so the next one can rely on that.
    void write(const clsROVACompany& company)
    {
        writeIdentity(company);
        writeQuarterlyEps(company);
        writeSales(company);
        writePreTaxProfit(company);
        writeTrailingEps(company);
        writePriceAndValue(company);
        writeProjections(company);
    }

private:
    double lineTop(int line) const { return m_top + line * m_t; }

    void cell(int column, Align align, int line, const QString& text)
    {
        // Blank figures and the unused parts of a short name end here, so nothing is measured or
        // printed for them.
        if (text.isEmpty())
            return;
        const double x = rovapage::CellTextX(m_canvas, align, m_c.boundary(column), m_c.boundary(column + 1), text);
        PrintAt(m_canvas, x, lineTop(line), text);
    }
    // Growth behind the forecast: pink over line 3.
    void pinkBox(int column)
    {
        rovapage::HighlightBox(m_canvas, m_c.boundary(column), m_c.boundary(column + 1), lineTop(2), lineTop(3),
                               rovapage::Pink);
    }
    void yellowBox(int column)
    {
        // Starts one pixel below the top of the first line and ends where the second begins. Like
        // pinkBox it is filled, so it must be drawn before the text it marks.
        rovapage::HighlightBox(m_canvas, m_c.boundary(column), m_c.boundary(column + 1), m_top + TwipsPerPixelY,
                               lineTop(1), rovapage::Yellow);
    }
    void setRedItalic(bool on)
    {
        m_canvas.setForeColor(on ? rovapage::RedText : draw::Black);
        m_canvas.setFontItalic(on);
    }
    // Line 3 of a change column: the change, or "NMF" on a zero base; pink when the
    // change falls behind the forecast.
    void change(int column, Align align, const rt::Variant& value, const rt::Variant& base,
                const rt::Variant& forecast)
    {
        // The base is tested first, so a zero base prints "NMF" and is not marked pink, whatever
        // the change or the forecast holds.
        if (IsZero(base)) {
            cell(column, align, 2, QStringLiteral("NMF"));
            return;
        }
        if (Below(value, forecast))
            pinkBox(column);
        cell(column, align, 2, Percent(value, "##0.0"));
    }

    void writeIdentity(const clsROVACompany& company)
    {
        cell(0, Align::Centre, 0, format(company.CurrentDiv, "#,##0.00"));
        // The name is cut into pieces of ten characters without regard to words: one of 25
        // characters gives 10, 10 and 5. Characters after the thirtieth are not printed.
        for (int line = 0; line < 3; ++line)
            cell(1, Align::Left, line, company.Name.mid(line * 10, 10));
        cell(2, Align::Centre, 0, format(company.CurrentDivYield, "#0.0"));
        if (company.UsedUserEstEps()) {
            // Without the transparent fill the box could be painted solid; what is wanted is a red
            // outline around the first line of the estimate column.
            m_canvas.setFillStyle(draw::FillStyle::Transparent);
            m_canvas.box(m_c.boundary(3), m_top, m_c.boundary(4), lineTop(1), rovapage::RedText);
        }
        cell(3, Align::Centre, 0, format(company.est_eps, "##,###.00"));
        // With a user's estimate in use, est_eps stands in the red outline and UserEstEPS is
        // printed on the line below it.
        if (company.UsedUserEstEps())
            cell(3, Align::Centre, 1, format(company.UserEstEPS, "##,###.00"));
    }

    void writeQuarterlyEps(const clsROVACompany& company)
    {
        cell(4, Align::Left, 0, ShownDate(company.QtrEndDate, QStringLiteral("mm/yy")));
        cell(4, Align::Right, 0, format(company.QtrEps1, "##,##0.00"));
        // The second line is labelled with the same month one year back, so a quarter ending 03/24
        // is set against 03/23.
        const rt::Date yearEarlier = rt::DateAdd(QStringLiteral("yyyy"), -1, company.QtrEndDate);
        cell(4, Align::Left, 1, ShownDate(yearEarlier, QStringLiteral("mm/yy")));
        cell(4, Align::Right, 1, format(company.QtrEps2, "##,##0.00"));
        change(4, Align::Right, company.EPSChange, company.QtrEps2, company.ProjEPSGrowth);
    }

    void writeSales(const clsROVACompany& company)
    {
        cell(5, Align::Right, 0, format(company.QtrSales1, "##,##0.0"));
        cell(5, Align::Right, 1, format(company.QtrSales2, "##,##0.0"));
        change(5, Align::Right, company.SalesChange, company.QtrSales2, company.ProjSalesGrowth);
    }

    void writePreTaxProfit(const clsROVACompany& company)
    {
        // The setting stays on the canvas until it is changed: the first flag colours the first
        // line, the second flag colours the second line and the change below it.
        setRedItalic(company.IsEstimate(0));
        cell(6, Align::Left, 0, format(company.QtrPreTaxProfit1, "##,##0.0"));
        // With no sales the margin has no meaning, so "NMF" takes the place of the percentage.
        cell(6, Align::Right, 0,
             IsZero(company.QtrSales1) ? QStringLiteral("NMF") : Percent(company.PTPToSales1, "##,##0.0"));
        setRedItalic(company.IsEstimate(1));
        cell(6, Align::Left, 1, format(company.QtrPreTaxProfit2, "##,##0.0"));
        cell(6, Align::Right, 1, Percent(company.PTPToSales2, "##,##0.0"));
        // The change in pre-tax profit is measured against the projected EPS growth, the same
        // forecast that the quarterly and trailing EPS use.
        change(6, Align::Left, company.PTPChange, company.QtrPreTaxProfit2, company.ProjEPSGrowth);
        // Must come last, or the columns written after this one would stay red and italic whenever
        // the second flag is set.
        setRedItalic(false);
    }

    void writeTrailingEps(const clsROVACompany& company)
    {
        cell(7, Align::Right, 0, format(company.Eps12Mon1, "##,##0.00"));
        cell(7, Align::Right, 1, format(company.Eps12Mon2, "##,##0.00"));
        change(7, Align::Right, company.EPS12MonChange, company.Eps12Mon2, company.ProjEPSGrowth);
    }

    void writePriceAndValue(const clsROVACompany& company)
    {
        // A zero estimate gives no usable P/E, so ProjPE is not asked for and the cell stays
        // blank.
        if (!IsZero(company.est_eps))
            cell(8, Align::Right, 0, format(company.ProjPE(), "##,##0.0"));
        cell(9, Align::Right, 0, format(company.Currentprice, "##,##0.00"));
        // Exactly seven days still counts as recent: a price dated 7 days ago keeps a black date,
        // one dated 8 days ago gets a red one. The price itself has been printed by now and stays
        // black; only its date changes colour.
        const bool oldPrice = rt::DateDiff(QStringLiteral("d"), company.LastPriceDate, rt::Today()) > PriceDays;
        if (oldPrice)
            m_canvas.setForeColor(rovapage::RedText);
        cell(9, Align::Right, 1, ShownDate(company.LastPriceDate, QStringLiteral("mm/dd/yy")));
        m_canvas.setForeColor(draw::Black);
        // Without a five-year average P/E both the relative value and its mark are left out.
        if (!IsZero(company.Avg5YrPE)) {
            const rt::Variant value = company.ProjRelativeValue();
            // Values from 80 to 150 inclusive stay plain; 79.9 or 150.1 gets the yellow box. IsSet
            // comes first so that an unset value is never turned into a number.
            if (IsSet(value) && (value.toDouble() < 80 || value.toDouble() > 150))
                yellowBox(10);
            cell(10, Align::Right, 0, format(value, "##,##0.0"));
        }
    }

    void writeProjections(const clsROVACompany& company)
    {
        cell(11, Align::Left, 0, format(company.Avg5YrHighPE, "#,##0.0"));
        // Stays null unless both the high and the low are set, so a single figure is not passed
        // off as an average. A high of 24 and a low of 12 give 18.0.
        rt::Variant average = rt::Variant::null();
        if (IsSet(company.Avg5YrHighPE) && IsSet(company.Avg5yrLowPE))
            average = rt::Variant((company.Avg5YrHighPE.toDouble() + company.Avg5yrLowPE.toDouble()) / 2);
        cell(11, Align::Centre, 1, format(average, "#,##0.0"));
        cell(11, Align::Right, 2, format(company.Avg5yrLowPE, "#,##0.0"));
        cell(12, Align::Centre, 0, format(company.ProjEPSGrowth, "#,##0.0"));
        // A zero growth rate cannot serve as the divisor, so "NAN" is printed without calling
        // PEasPerc.
        cell(13, Align::Centre, 0,
             IsZero(company.ProjEPSGrowth) ? QStringLiteral("NAN") : format(company.PEasPerc(), "#,##0.0"));
        const QString ratio = company.UpDownRatio();
        // The ratio arrives as text and may hold no number. It is then printed as it is, without a
        // mark; 0.9 is marked and exactly 1 is not.
        const std::optional<double> ratioNumber = RatioValue(ratio);
        if (ratioNumber && *ratioNumber < 1)
            yellowBox(14);
        cell(14, Align::Centre, 0, ratio);
        const rt::Variant annualReturn = company.CpdAnnReturn();
        // Marks a compound annual return below 10; exactly 10 stays plain, and an unset return is
        // not compared.
        if (IsSet(annualReturn) && annualReturn.toDouble() < 10)
            yellowBox(15);
        cell(15, Align::Centre, 0, format(annualReturn, "#,###.#"));
        cell(16, Align::Centre, 0, format(company.SelectedLowPrice(), "#,##0.0"));
        cell(17, Align::Centre, 0, format(company.ProjExtremeHighPrice(), "#,##0.0"));
    }

    draw::Canvas& m_canvas;
    const Columns& m_c;
    double m_top;
    double m_t;
};

} // namespace

// Draws the empty form and sets the page's landing zones. It belongs before PutDataIntoRova,
// because on screen the filled bands would cover company text already printed.
void clsRova::DrawROVAFRONT()
{
    draw::Canvas* canvas = RovaCanvasReg.canvas();
    if (!canvas)
        return;
    const Frame f = rovapage::FrameOf(RovaCanvasReg);
    drawTitleBlock(*canvas, f);
    rovapage::PreparePen(*canvas, f, false);
    canvas->line(f.x(0.5552726), f.y(DateRuleY), f.x(0.7958864), f.y(DateRuleY));

    // Run before the lines are read, so that bands, rules, headings and zones below all work from
    // the same set.
    snapLines(Report, RovaCanvasReg);
    const std::array<double, 5>& set = lines(Report);
    const Columns c{f, columns(Report)};
    // The bands come first because their fill would hide the rules and headings drawn next.
    rovapage::DrawBodyBands(*canvas, f, c.bounds, set, RowsPerPage);
    drawRulesAndLetters(*canvas, f, c, set);
    drawHeadings(*canvas, f, c, set);
    DrawLogoWithText(*canvas, draw::Black, f.x(0.12), f.y(0.0133404), f.x(0.22), f.y(0.107907));

    const double headingTop = f.y(set[rovapage::HeadingTop]);
    const double headingBottom = f.y(set[rovapage::HeadingBottom]);
    // Zones 1 to 4 lie in the heading, over chosen groups of columns; zone 5 takes the whole table
    // body. The offense page uses numbers 13 to 15 of the same series.
    SetZone(landingZone(1), c, 1, 2, headingTop, headingBottom);
    SetZone(landingZone(2), c, 4, 8, headingTop, headingBottom);
    SetZone(landingZone(3), c, 10, 11, headingTop, headingBottom);
    SetZone(landingZone(4), c, 12, 16, headingTop, headingBottom);
    SetZone(landingZone(5), c, 0, 18, headingBottom, f.y(set[rovapage::BodyBottom]));
}

// Fills the current page of the form. The entries are dereferenced without a test, so the list
// must not hold null pointers.
void clsRova::PutDataIntoRova(const RovaCompanies& companies)
{
    draw::Canvas* canvas = RovaCanvasReg.canvas();
    if (!canvas)
        return;
    if (companies.empty()) {
        ShowNoCompanies();
        return;
    }
    const Frame f = rovapage::FrameOf(RovaCanvasReg);
    canvas->setFontTransparent(true);
    canvas->setForeColor(draw::Black);
    SetFont(*canvas, ArialNarrow, 9.5, f);
    // Measured right after the font is set; this height drives the page lines, the date and the
    // three lines of each company.
    const double t = canvas->textHeight(QStringLiteral("M"));
    const double right = f.x(0.985);
    rovapage::PrintPageLines(*canvas, right, f.top, t, CurrentPage(Report), NumPages(Report), portName);
    // 0.6755795 is the midpoint of the date rule, which runs from 0.5552726 to 0.7958864, so the
    // two must be changed together.
    PrintCentred(*canvas, f.x(0.6755795), f.y(DateRuleY) - t,
                 rt::Format(rt::Variant(rt::Today()), QStringLiteral("mm/dd/yyyy")));

    const std::array<double, 5>& set = lines(Report);
    const Columns c{f, columns(Report)};
    // Page 3 starts at (3 - 1) * 13 = 26. A page number of 0 is treated as page 1; without the
    // clamp, -1 would turn into a huge unsigned index.
    const std::size_t first = static_cast<std::size_t>(std::max(CurrentPage(Report) - 1, 0)) * RowsPerPage;
    // The second test ends a short last page: with 30 companies page 3 writes indexes 26 to 29 and
    // leaves nine bands empty.
    for (int band = 0; band < RowsPerPage && first + static_cast<std::size_t>(band) < companies.size(); ++band) {
        const double top = rovapage::RowTextTop(f, set, band, RowsPerPage, t, false);
        RowWriter(*canvas, c, top, t).write(*companies[first + static_cast<std::size_t>(band)]);
    }
    setFrozenHeading(Report, RovaCanvasReg);
}
