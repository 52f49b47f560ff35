// The comparison worksheet's printed form and the companies' cells.

#include "ClsPVX.h"

#include "PVXCellTexts.h"
#include "PVXHost.h"

#include "frame/Settings.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// The layout constants are fractions of the page's width or height, which x() and y() turn into
// canvas positions. FormRight is TitleAreaRight plus five company columns: 0.3251086 + 5 *
// 0.1152563 = 0.9013901, so a change to one of the three needs the others changed with it.
constexpr double TitleAreaRight = 0.3251086;
constexpr double ColumnWidth = 0.1152563;
constexpr double FormRight = 0.9013901;
// The left edge of the titles that stand beside a bracket; the strip from 0 to here holds the
// bracket's three labels.
constexpr double BracketX = 0.1034752;
// Equal to the first block's titleY, so that the column rules enclose the companies' names above
// the first row.
constexpr double HeadingBandTop = 0.1442095;

const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");
const QString Courier = QStringLiteral("Courier New");

// One section of the form, with its heights as fractions of the page. The bottom is the top plus
// the lines' heights, as in the first block: 0.1784491 + 4 * 0.02188655 = 0.2659953. The bottom is
// stored apart, so it must be changed together with lineHeight or the line range.
struct Block {
    QString title;
    double titleY;
    QString note;
    double noteY;
    int firstLine;
    int lastLine;
    double top;
    double lineHeight;
    double bottom;
};

const std::array<Block, 4>& blocks()
{
    // The line ranges follow each other without a gap from 1 to 30. The growth block must stay
    // first, because the heading cells and the header rectangle are measured from blocks()[0].
    static const std::array<Block, 4> list{{
        {QStringLiteral("GROWTH COMPARISONS"), 0.1442095, QStringLiteral("(From Section 1 of the Ambrel Tressel)"),
         0.1611279, 1, 4, 0.1784491, 0.02188655, 0.2659953},
        {QStringLiteral("MANAGEMENT COMPARISONS"), 0.2739174,
         QStringLiteral("(From Section 2 of the Ambrel Tressel)"), 0.2907687, 5, 7, 0.3078886, 0.024728633,
         0.3820745},
        {QStringLiteral("PRICE COMPARISONS"), 0.3877811, QStringLiteral("(From Section 3-5 of the Ambrel Tressel)"),
         0.404901, 8, 23, 0.420141, 0.02343068, 0.7950319},
        {QStringLiteral("OTHER COMPARISONS"), 0.8026183, QString(), 0, 24, 30, 0.8236321, 0.0225579, 0.9815374},
    }};
    return list;
}

// A row title: its text (a second text line starts at the line's top with the first),
// its code right-aligned against the title area (two codes in the smaller font).
struct RowTitle {
    QString text;
    QString second;
    QString code;
    QString code2;
};

// Builds the title from two tables indexed by the line number itself, entry 0 being unused. The
// index is not checked, so the line must be 1 to 30, as the ranges in blocks() give it.
RowTitle rowTitle(int line)
{
    auto s = [](const char* text) { return QString::fromLatin1(text); };
    // The trailing spaces count in the measured width and so keep a right-aligned code clear of
    // the column rule. A null entry leaves the code empty, unless the switch below sets one.
    static const char* const codes[31] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, "(3D)  ", "(3D7)  ", "(3-8)  ", "(3E7)  ",
                                          "(3E)  ", "(3-9)  ", "(4C2)  ", "(4C3)  ", "(4C4)  ", "(4C5)  ",
                                          "(4D)  ", "(5A)  ", "(5C)  ", nullptr, nullptr, "(3G7)  ", nullptr,
                                          nullptr, nullptr, nullptr};
    static const char* const texts[31] = {
        nullptr,
        "  (1) Historical % of Sales Growth",
        "  (2) Projected % of Sales Growth",
        "  (3) Historical % of Earnings Per Share Growth",
        "  (4) Projected % of Earnings Per Share Growth",
        "  (5) % Profit Margin Before Taxes",
        "  (6) % Earned on Equity",
        "  (7) % of Common Owned by Management",
        "  (8) Estimated Total Earnings Per Share",
        "  (9) Price Range Over Last 5 Years",
        "  (10) Present Price",
        "  (11) Highest",
        "  (12) Average High",
        "  (13) Average",
        "  (14) Average Low",
        "  (15) Lowest",
        "  (16) Current Price Earnings Ratio",
        "  (17) Lower-Buy",
        "  (18) Middle-Maybe",
        "  (19) Upper-Sell",
        "  (20) Present Price Range",
        "  (21) Upside Downside Ratio",
        "  (22) Current Yield",
        "  (23) ",
        "  (24) Number of Common Shares Outstanding",
        "  (25) Potential Dilution from Debentures, Warrants, Options",
        "  (26) Percent Payout",
        "  (27) ",
        "  (28) ",
        "  (29) Date of Source Material",
        "  (30) Where Traded",
    };
    RowTitle title;
    title.text = s(texts[line]);
    if (codes[line])
        title.code = s(codes[line]);
    switch (line) {
    case 5:
        title.second = s("      (Average for last 5 Years)");
        title.code = s("(2A)  ");
        title.code2 = s("Trend  ");
        break;
    case 6:
        title.second = s("      (Average for last 5 Years)");
        title.code = s("(2B)  ");
        title.code2 = s("Trend  ");
        break;
    case 8:
        title.second = s("      For Next 5 Years");
        break;
    case 9:
        title.code = s("High (3A)  ");
        title.code2 = s("Low (3B)  ");
        break;
    default:
        break;
    }
    return title;
}

// Titles of these lines, and their zones, begin at BracketX to leave room for the bracket's labels
// on the left.
bool startsInBracket(int line)
{
    return (line >= 11 && line <= 15) || (line >= 17 && line <= 19);
}

// Lines whose top rule starts inside the brackets.
bool ruleStartsInBracket(int line)
{
    return (line >= 12 && line <= 15) || line == 18 || line == 19;
}

// An option outside 0..highest falls back to 0, the default choice: validOption(3, 2) and
// validOption(-1, 6) both give 0.
std::int16_t validOption(std::int16_t option, int highest)
{
    return option >= 0 && option <= highest ? option : std::int16_t{0};
}

// Draws one front page and, on the way, fills the ClsPVX with the geometry, zones, cell values and
// row bests of that drawing. It holds references only, so the ClsPVX, the canvas and the companies
// must outlive it.
class PVXPage {
public:
    PVXPage(ClsPVX& pvx, draw::Canvas& canvas, const std::vector<clsPVXCompany>& companies)
        : m_pvx(pvx), m_canvas(canvas), m_companies(companies), m_g(pvx.geometry)
    {
    }

    // The order matters: setUp gives x() and y() their scale, the half text height is measured
    // while Arial 7 is set, and the values are cleared before the columns store new ones. The pen
    // is red between the steps; a step that prints in black puts red back.
    void draw()
    {
        setUp();
        titleBlock();
        titleValues();
        // Only the stored width is rounded. The columns themselves are placed from the exact
        // fraction, so rounding does not add up from column to column.
        m_pvx.colWidth = RoundedWhole(ColumnWidth * m_g.W);
        setFont(Arial, 7);
        // Half the height of a row title's letter, used as the gap between a row's rule and its
        // text, and as the unit of spacing in the headings and brackets.
        m_g.h = RoundedWhole(m_canvas.textHeight(QStringLiteral("M")) / 2);
        // Row bests only ever improve as cells are stored, so a best left from an earlier drawing
        // could outlast its company.
        m_pvx.clearValues();
        setHeaderRect();
        // Runs over the title column and the five company columns even when fewer companies are
        // compared, so that the empty columns are ruled too.
        for (int column = 0; column <= PVXMaxCompanies; ++column)
            drawColumn(column);
        blockLeftEdges();
        brackets();
        thickRules();
        DrawLogoWithText(m_canvas, draw::Red, x(0.022408), y(0.0333404), x(0.158782), y(0.107907));
    }

private:
    // Maps a fraction of the page to a canvas position: with L = 100 and W = 10000, x(0.25) is
    // 2600. Valid only after setUp.
    double x(double fx) const { return m_g.L + fx * m_g.W; }
    double y(double fy) const { return m_g.T + fy * m_g.H; }

    // Takes the page's origin, size and font scale from the canvas region anew for each drawing,
    // so a resized region is followed.
    void setUp()
    {
        const clsRectangle rect = m_pvx.FrontCanvasReg.getCanvasRect();
        m_g.L = rect.x1;
        m_g.T = rect.y1;
        m_g.W = rect.x2 - rect.x1;
        m_g.H = rect.y2 - rect.y1;
        m_g.S = m_pvx.FrontCanvasReg.FontScale;
        m_canvas.setDrawWidth(1);
        m_canvas.setForeColor(draw::Red);
    }

    // The scaled size is rounded down to whole points: 8.25 gives 8 at a scale of 1 and 16 at a
    // scale of 2. Bold and italic are set on each call, so leaving them out switches them off.
    void setFont(const QString& name, double points, bool bold = false, bool italic = false)
    {
        m_canvas.setFontName(name);
        m_canvas.setFontSize(static_cast<float>(std::floor(points * m_g.S)));
        m_canvas.setFontBold(bold);
        m_canvas.setFontItalic(italic);
    }

    void printAt(const QString& text, double left, double top)
    {
        m_canvas.setCurrentX(left);
        m_canvas.setCurrentY(top);
        m_canvas.print(text);
    }

    // The width is measured in the font now set, so setFont must come first. A text 300 wide
    // centred on 1000 starts at 850.
    void printCentred(const QString& text, double centre, double top)
    {
        printAt(text, centre - m_canvas.textWidth(text) / 2, top);
    }

    void printRightAligned(const QString& text, double right, double top)
    {
        printAt(text, right - m_canvas.textWidth(text), top);
    }

    // Prints the fixed frame and wording of the form's head, and the section titles and notes of
    // the whole page, grouped by font rather than by place.
    void titleBlock()
    {
        const double top = m_g.T;
        const double bottom = y(0.1403827);
        m_canvas.line(x(0), top, x(FormRight), top);
        m_canvas.line(x(0), bottom, x(FormRight), bottom);
        for (const double fx : {0.0, 0.1822763, FormRight})
            m_canvas.line(x(fx), top, x(fx), bottom);

        setFont(Times, 35.25, true, true);
        printAt(QStringLiteral("Parivox"), x(0.19), (top + bottom) / 2 - m_canvas.textHeight(QStringLiteral("P")) / 2);
        setFont(Times, 12, true);
        for (const Block& block : blocks())
            printAt(block.title, x(0), y(block.titleY));
        printAt(QStringLiteral("NAME OF COMPANY"), x(0.5082537), y(0.1208459));
        setFont(Times, 9);
        printAt(QStringLiteral("Prepared by"), x(0.4791051), y(0.01409869));
        printAt(QStringLiteral("Date"), x(0.5291051), y(0.04833837));
        m_canvas.line(x(0.5664639), y(0.02618328), x(0.8767159), y(0.02618328));
        m_canvas.line(x(0.5664639), y(0.0604901), x(0.7092963), y(0.0604901));
        setFont(Times, 8.25);
        for (const Block& block : blocks()) {
            // The last block has no note, and its noteY of 0 is not a real position.
            if (!block.note.isEmpty())
                printAt(block.note, x(0), y(block.noteY));
        }
        handbookLine();
    }

    // Prints one sentence in three pieces, relying on printInline to leave the position at the end
    // of its text. Only the manual's name is italic, so the style is switched between the pieces.
    void handbookLine()
    {
        setFont(Times, 6.75);
        m_canvas.setCurrentX(x(0.5238923));
        m_canvas.setCurrentY(y(0.09063444));
        m_canvas.printInline(QStringLiteral("For complete instructions, see the "));
        m_canvas.setFontItalic(true);
        m_canvas.printInline(QStringLiteral("Ambrel Investor's Manual"));
        m_canvas.setFontItalic(false);
        m_canvas.print(QStringLiteral("."));
    }

    // Fills in the preparer and the date in black, then returns to red for the rules and titles
    // that follow.
    void titleValues()
    {
        setFont(Courier, 10);
        m_canvas.setForeColor(draw::Black);
        const QString preparer = GetIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"));
        // When the setting reads as IniEmpty the line is left blank for writing in by hand.
        if (preparer != IniEmpty)
            printCentred(preparer, x(0.74335795), y(0.013));
        // The centre is the middle of the date's rule: (0.5664639 + 0.7092963) / 2 = 0.6378801.
        printCentred(rt::Format(rt::Variant(rt::Today()), QStringLiteral("mm/dd/yyyy")), x(0.6378801), y(0.047));
        m_canvas.setForeColor(draw::Red);
    }

    // Records the area above the row titles in the ClsPVX. Its right and lower edges go one pixel,
    // given in twips, past the rules at the title area's edge and the first row.
    void setHeaderRect()
    {
        clsRectangle& rect = m_pvx.headerRect;
        rect.x1 = 0;
        rect.y1 = static_cast<std::int16_t>(m_pvx.headingBandTop());
        rect.x2 = static_cast<std::int16_t>(RoundedWhole(x(TitleAreaRight)) + TwipsPerPixelX);
        rect.y2 = static_cast<std::int16_t>(RoundedWhole(y(blocks()[0].top)) + TwipsPerPixelY);
    }

    // Column 0 holds the row titles, columns 1..5 the companies in their order.
    void drawColumn(int column)
    {
        // Company column 3, for example, starts at 0.3251086 + 2 * 0.1152563 = 0.5556212 of the
        // width.
        const double left = column == 0 ? x(0) : x(TitleAreaRight + (column - 1) * ColumnWidth);
        const double right = column == 0 ? x(TitleAreaRight) : left + ColumnWidth * m_g.W;
        // Companies after the fifth are not drawn. For the title column and for unused columns the
        // pointer stays null, and only titles or rules are drawn.
        const int count = std::min(static_cast<int>(m_companies.size()), PVXMaxCompanies);
        const clsPVXCompany* company = column >= 1 && column <= count
                                           ? &m_companies[static_cast<std::size_t>(column - 1)]
                                           : nullptr;
        if (company)
            headingCell(*company, left, right);
        for (const Block& block : blocks()) {
            for (int line = block.firstLine; line <= block.lastLine; ++line) {
                const double t = y(block.top + (line - block.firstLine) * block.lineHeight);
                const double d = block.lineHeight * m_g.H;
                double ruleStart = left;
                if (column == 0) {
                    setZone(line, t, d);
                    drawRowTitle(line, t);
                    if (ruleStartsInBracket(line))
                        ruleStart = x(BracketX);
                } else if (company) {
                    // The scores count companies from 0, while the drawing's column 0 is the title
                    // column, hence the shift by one.
                    companyCell(*company, column - 1, line, (left + right) / 2, t);
                }
                m_canvas.line(ruleStart, t, right, t);
            }
            const double bottom = y(block.bottom);
            m_canvas.line(left, bottom, right, bottom);
            // In the first block the rule starts higher, to separate the company names as well as
            // the figures. Each column draws its right edge only; blockLeftEdges adds the outer
            // left one.
            const double from = block.firstLine == 1 ? y(HeadingBandTop) : y(block.top);
            m_canvas.line(right, from, right, bottom);
        }
    }

    // Stores the rectangle of a scored row's title, rounded to whole units. Lines without a
    // criteria row, such as 7 or 17, have no zone.
    void setZone(int line, double t, double d)
    {
        const int row = PVXRowOfLine(line);
        if (row < 0)
            return;
        PVXZone& zone = m_pvx.zones[static_cast<std::size_t>(row)];
        zone.x1 = RoundedWhole(startsInBracket(line) ? x(BracketX) : x(0));
        zone.x2 = RoundedWhole(x(TitleAreaRight));
        zone.y1 = RoundedWhole(t);
        zone.y2 = RoundedWhole(t + d);
    }

    // A title of two text lines starts at the row's top so that both fit; a single one is lowered
    // by half a text height. Expects Arial 7 to be set and leaves it set for the next row.
    void drawRowTitle(int line, double t)
    {
        const RowTitle title = rowTitle(line);
        const double start = startsInBracket(line) ? x(BracketX) : x(0);
        const double right = x(TitleAreaRight);
        if (!title.second.isEmpty()) {
            printAt(title.text, start, t);
            // Only the horizontal position is set again: the first print has already moved down to
            // the next text line.
            m_canvas.setCurrentX(start);
            m_canvas.print(title.second);
        } else {
            m_canvas.setCurrentX(start);
            m_canvas.setCurrentY(t + m_g.h);
            m_canvas.printInline(title.text);
            // Must follow the inline title directly, since the option's name is printed from where
            // that text ended.
            optionTitle(line);
        }
        if (!title.code2.isEmpty()) {
            setFont(Arial, 6.5);
            printRightAligned(title.code, right, t);
            // Uses the position left by the first code, so the second one falls right below it.
            printRightAligned(title.code2, right, m_canvas.currentY());
            setFont(Arial, 7);
        } else if (!title.code.isEmpty()) {
            printRightAligned(title.code, right, t + m_g.h);
        }
    }

    // Lines 23, 27 and 28 name their option after the line number, in the figures' ink.
    void optionTitle(int line)
    {
        QString text;
        if (line == 23) {
            const std::int16_t option = validOption(m_pvx.options.line23, 2);
            if (option == 0) {
                // The default title counts as part of the form and keeps its red Arial; only a
                // chosen option is shown in black Courier.
                m_canvas.printInline(getCriteriaTitle(23, 0));
                return;
            }
            text = getCriteriaTitle(23, option);
        } else if (line == 27 || line == 28) {
            const std::int16_t option = line == 27 ? m_pvx.options.Line27 : m_pvx.options.Line28;
            // Without this return the title "None" would be printed after the line number.
            if (option == 0)
                return;
            text = getCriteriaTitle(line, option);
        }
        // Lines other than 23, 27 and 28 end here, before the font and the ink are touched.
        if (text.isEmpty())
            return;
        setFont(Courier, 9);
        m_canvas.setForeColor(draw::Black);
        m_canvas.printInline(text);
        m_canvas.setForeColor(draw::Red);
        setFont(Arial, 7);
    }

    // Prints the name and the ticker half a text height above and below m, which lies one row
    // height over the first row: 0.1784491 - 0.02188655 = 0.1565626 of the page.
    void headingCell(const clsPVXCompany& company, double left, double right)
    {
        setFont(Courier, 8);
        m_canvas.setForeColor(draw::Black);
        const double m = y(blocks()[0].top) - blocks()[0].lineHeight * m_g.H;
        const double centre = (left + right) / 2;
        printCentred(PVXHeadingName(company), centre, m - m_g.h);
        printCentred(PVXHeadingTicker(company), centre, m + m_g.h);
        m_canvas.setForeColor(draw::Red);
    }

    void companyCell(const clsPVXCompany& company, int column, int line, double centre, double t)
    {
        const int row = PVXRowOfLine(line);
        // The value is stored before the text is looked at, so a cell that prints nothing is still
        // recorded. What is scored comes from CriterionValue, what is printed from PVXCellText,
        // and the two need not look alike.
        if (row >= 0)
            m_pvx.storeCell(row, column, CriterionValue(row, company, m_pvx.options));
        const QString text = PVXCellText(line, company, m_pvx.options);
        if (text.isEmpty())
            return;
        setFont(Courier, 8);
        m_canvas.setForeColor(draw::Black);
        printCentred(text, centre, t + m_g.h);
        m_canvas.setForeColor(draw::Red);
    }

    void blockLeftEdges()
    {
        for (const Block& block : blocks())
            m_canvas.line(x(0), y(block.top), x(0), y(block.bottom));
    }

    // The same formula as in drawColumn, so that the brackets meet the rows' rules exactly.
    double lineTop(int line) const
    {
        for (const Block& block : blocks()) {
            if (line >= block.firstLine && line <= block.lastLine)
                return y(block.top + (line - block.firstLine) * block.lineHeight);
        }
        return 0;
    }

    void brackets()
    {
        bracket(11, 16, {QStringLiteral("Price Earnings"), QStringLiteral("Ratio Range"), QStringLiteral("Last 5 Years")});
        bracket(17, 20, {QStringLiteral("Estimated"), QStringLiteral("Price"), QStringLiteral("Zones")});
    }

    void bracket(int fromLine, int toLine, const std::array<QString, 3>& labels)
    {
        const double top = lineTop(fromLine);
        const double bottom = lineTop(toLine);
        m_canvas.line(x(BracketX), top, x(BracketX), bottom);
        setFont(Arial, 8);
        const double centre = (x(0) + x(BracketX)) / 2;
        const double middle = (top + bottom) / 2;
        // In half text heights from the middle. The steps are 2.5 apart, and the first label
        // starts higher above the middle than the last one does below it, because a text is placed
        // by its top edge.
        const std::array<double, 3> shifts{-3.5, -1, 1.5};
        for (std::size_t i = 0; i < labels.size(); ++i)
            printCentred(labels[i], centre, middle + shifts[i] * m_g.h);
    }

    // Each stands just above a section title: the price block's at the title's top
    // less the management block's gap, since a rule at 0.3897281 would strike through
    // "PRICE COMPARISONS".
    void thickRules()
    {
        // The wider pen is used for these three rules only, and 1 is restored afterwards. The
        // third height comes to 0.3877811 - 0.0002685 = 0.3875126.
        m_canvas.setDrawWidth(2);
        for (const double fy : {0.1442095, 0.2736489, 0.3877811 - (0.2739174 - 0.2736489)})
            m_canvas.line(x(0), y(fy), x(FormRight), y(fy));
        m_canvas.setDrawWidth(1);
    }

    ClsPVX& m_pvx;
    draw::Canvas& m_canvas;
    const std::vector<clsPVXCompany>& m_companies;
    // Refers to the geometry inside the ClsPVX, so the measures of the last drawing stay there
    // after this object is gone.
    PVXGeometry& m_g;
};

} // namespace

// Draws the front page for the given companies in their order. Without a canvas it returns before
// changing anything, so the options and values of the last drawing remain.
void ClsPVX::DrawPVXFront(const std::vector<clsPVXCompany>& companies)
{
    draw::Canvas* page = FrontCanvasReg.canvas();
    if (!page)
        return;
    // The options are settled before drawing because titles, cell values and row bests all read
    // them. Without a parent form the present options are kept as they are.
    if (frmParent)
        options = {validOption(frmParent->line23(), 2), validOption(frmParent->Line27(), 6),
                   validOption(frmParent->Line28(), 6)};
    PVXPage(*this, *page, companies).draw();
}
