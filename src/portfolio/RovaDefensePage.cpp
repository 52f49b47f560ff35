// The defense report of the Rova reports: each company's latest quarterly and trailing
// changes against the growth its study forecast, thirteen companies a page.

#include "AlertFigures.h"
#include "RovaReportText.h"
#include "clsRova.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>

using namespace rovapage;

namespace {

constexpr int Report = clsRova::DefenseReport;
constexpr int RowsPerPage = 13;
// Boundaries inside a group heading: their rules start at the heading middle.
const std::vector<int> SpannedBoundaries{4, 5, 7, 8, 10};

// One decimal, with a separator for thousands: 1234.56 is shown as 1,234.6.
const QString Changes = QStringLiteral("##,##0.0");

// Text is placed by its top edge, so each centred heading is moved up by half the text height t.
// The caller has to supply the snapped lines, as the headings are fitted between the rules drawn
// from them.
void drawHeadings(draw::Canvas& canvas, const Frame& f, const ColumnGeometry& c, const std::array<double, 5>& lines)
{
    SetFont(canvas, ArialNarrow, 10, f);
    const double t = canvas.textHeight(QStringLiteral("M"));
    const double top = f.y(lines[HeadingTop]);
    const double middle = f.y(lines[HeadingMiddle]);
    const double bottom = f.y(lines[HeadingBottom]);

    // These four columns belong to no group, so their headings are centred on the heading middle.
    for (auto [column, text] : {std::pair{0, "COMPANY"}, std::pair{1, "TICKER"}, std::pair{2, "QTR END"},
                                std::pair{11, "ACTION"}})
        PrintCentred(canvas, c.centre(column), middle - t / 2, QString::fromLatin1(text));

    const double upper = (top + middle) / 2 - t / 2;
    // The pairs are column boundaries, not columns: 3 to 6 spans columns 3, 4 and 5.
    for (auto [from, to, text] : {std::tuple{3, 6, "SALES"}, std::tuple{6, 9, "PRE-TAX PROFIT"},
                                  std::tuple{9, 11, "EPS"}})
        PrintCentred(canvas, (c.boundary(from) + c.boundary(to)) / 2, upper, QString::fromLatin1(text));

    struct TwoLines {
        int column;
        const char* first;
        const char* second;
    };
    // The first line is centred two thirds down the heading and the second follows directly below.
    // With top 0, bottom 60 and t 10, the lines begin at 35 and 45 and the pair ends at 55.
    const double firstLine = top + 2.0 / 3.0 * (bottom - top) - t / 2;
    for (const TwoLines& heading : {TwoLines{3, "FCST", "GROWTH"}, TwoLines{4, "% CHG", "SALES"},
                                    TwoLines{5, "PERCT", "DIFF"}, TwoLines{6, "FCST EPS", "GROWTH"},
                                    TwoLines{7, "% CHG", "PTP"}, TwoLines{8, "PERCT", "DIFF"},
                                    TwoLines{9, "% CHG", "EPS"}, TwoLines{10, "PERCT", "DIFF"}}) {
        PrintCentred(canvas, c.centre(heading.column), firstLine, QString::fromLatin1(heading.first));
        PrintCentred(canvas, c.centre(heading.column), firstLine + t, QString::fromLatin1(heading.second));
    }
}

// One change column and its difference column, with the forecast they are measured
// against.
struct Group {
    // The difference is written in the column after this one. The variants are references into the
    // company's record, so a Group must not outlive the company it was made from.
    int changeColumn;
    const rt::Variant& forecast;
    const rt::Variant& quarter;
    const rt::Variant& trailing;
    const char* firstLinePattern; // of the difference on line 1
};

// Writes one company into its band as two lines of text, the quarter's figures above the trailing
// ones. It keeps references to the canvas and the column geometry, so both have to outlive it;
// PutDataIntoDefense makes a temporary for each band.
class DefenseRow {
public:
    DefenseRow(draw::Canvas& canvas, const ColumnGeometry& columns, double top, double bandHeight,
               double lineHeight, bool showAction)
        : m_canvas(canvas), m_c(columns), m_top(top), m_h(bandHeight), m_t(lineHeight), m_showAction(showAction)
    {
    }

    void write(const clsROVACompany& company)
    {
        // Columns 3 and 6 hold the forecasts, which is why the groups start at 4, 7 and 9. Pre-tax
        // profit and EPS are both measured against the EPS forecast of column 6.
        const std::array<Group, 3> groups{
            Group{4, company.ProjSalesGrowth, company.SalesChange, company.Sales12MonChange, "#0.0"},
            Group{7, company.ProjEPSGrowth, company.PTPChange, company.PTP12MonChange, "##0.0"},
            Group{9, company.ProjEPSGrowth, company.EPSChange, company.EPS12MonChange, "##0.0"}};
        // The boxes are painted before any text, since a box drawn later would cover the figures.
        for (const Group& group : groups)
            markShortfalls(group);

        cell(0, Align::Left, 0, company.Name);
        cell(1, Align::Right, 0, company.ticker);
        cell(2, Align::Centre, 0, ShownDate(company.QtrEndDate, QStringLiteral("mm/yy")));
        cell(3, Align::Centre, 0, rt::Format(company.ProjSalesGrowth, Changes));
        cell(6, Align::Centre, 0, rt::Format(company.ProjEPSGrowth, Changes));
        for (const Group& group : groups)
            writeGroup(group);
        // The action column stays blank when the report is not for a portfolio.
        if (m_showAction)
            cell(11, Align::Centre, 0, ActionText(company.defenseResolution));
    }

private:
    double lineTop(int line) const { return m_top + line * m_h / 2; }

    void cell(int column, Align align, int line, const QString& text)
    {
        // An empty text leaves the cell untouched, which is how figures without a value stay
        // blank.
        if (text.isEmpty())
            return;
        const double x = CellTextX(m_canvas, align, m_c.boundary(column), m_c.boundary(column + 1), text);
        PrintAt(m_canvas, x, lineTop(line), text);
    }

    // Pink behind both cells of a line whose change falls short of the forecast.
    void markShortfalls(const Group& group)
    {
        const double pixel = TwipsPerPixelY;
        if (Below(group.quarter, group.forecast))
            pinkBoxes(group.changeColumn, lineTop(0), lineTop(0) + m_t);
        // The lower box starts two pixels below the top of its line but still ends at the text
        // height, so it is that much shorter than the upper one.
        if (Below(group.trailing, group.forecast))
            pinkBoxes(group.changeColumn, lineTop(1) + 2 * pixel, lineTop(1) + m_t);
    }
    void pinkBoxes(int changeColumn, double top, double bottom)
    {
        for (int column : {changeColumn, changeColumn + 1})
            HighlightBox(m_canvas, m_c.boundary(column), m_c.boundary(column + 1), top, bottom, Pink);
    }

    void writeGroup(const Group& group)
    {
        cell(group.changeColumn, Align::Centre, 0, rt::Format(group.quarter, Changes));
        cell(group.changeColumn, Align::Centre, 1, rt::Format(group.trailing, Changes));
        cell(group.changeColumn + 1, Align::Centre, 0,
             difference(group.quarter, group.forecast, QString::fromLatin1(group.firstLinePattern)));
        cell(group.changeColumn + 1, Align::Centre, 1, difference(group.trailing, group.forecast, QStringLiteral("##0.0")));
    }

    static QString difference(const rt::Variant& change, const rt::Variant& forecast, const QString& pattern)
    {
        // A zero forecast is tested first and shows N/A. A difference that yields no value becomes
        // an empty text instead, which cell() skips.
        if (IsZeroForecast(forecast))
            return QStringLiteral("N/A");
        const std::optional<double> value = DifferenceFromForecast(change, forecast);
        return value ? rt::Format(rt::Variant(*value), pattern) : QString();
    }

    draw::Canvas& m_canvas;
    const ColumnGeometry& m_c;
    double m_top;
    double m_h;
    double m_t;
    bool m_showAction;
};

} // namespace

// Draws the fixed part of the page: title, bands, rules and headings, and then the landing zones
// that lie over them. The companies' figures come from PutDataIntoDefense, which works from the
// same lines and columns.
void clsRova::DrawDEFENSEFRONT()
{
    draw::Canvas* canvas = DefenseCanvasReg.canvas();
    if (!canvas)
        return;
    const Frame f = FrameOf(DefenseCanvasReg);
    DrawReportTitle(*canvas, f, QStringLiteral("Portfolio Defense Report"));
    PreparePen(*canvas, f, false);

    // Snapping comes before the lines are read, so that the bands, rules, headings and zones below
    // are all placed from the same positions.
    snapLines(Report, DefenseCanvasReg);
    const std::array<double, 5>& set = lines(Report);
    const ColumnGeometry c{f, columns(Report)};
    DrawBodyBands(*canvas, f, c.bounds, set, RowsPerPage);
    DrawColumnRules(*canvas, f, c.bounds, set, SpannedBoundaries);
    DrawTableRule(*canvas, f, c.bounds, set[HeadingTop]);
    DrawTableRule(*canvas, f, c.bounds, set[FootLine]);
    const double middle = f.y(set[HeadingMiddle]);
    // This rule runs under the group titles alone, from boundary 3 to 11, and leaves the company,
    // ticker, quarter end and action headings undivided.
    canvas->line(c.boundary(3), middle, c.boundary(11), middle);
    drawHeadings(*canvas, f, c, set);

    const double headingTop = f.y(set[HeadingTop]);
    const double headingBottom = f.y(set[HeadingBottom]);
    // Zones 9 to 11 cover headings: company with ticker, the sales change with its difference, and
    // the columns from pre-tax change to EPS difference. Zone 12 takes the whole body across all
    // twelve columns.
    SetZone(landingZone(9), c, 0, 2, headingTop, headingBottom);
    SetZone(landingZone(10), c, 4, 6, headingTop, headingBottom);
    SetZone(landingZone(11), c, 7, 11, headingTop, headingBottom);
    SetZone(landingZone(12), c, 0, 12, headingBottom, f.y(set[BodyBottom]));
}

// Fills the bands with the companies of the current page. An empty list shows a notice and leaves
// the page without a heading or rows.
void clsRova::PutDataIntoDefense(const RovaCompanies& companies)
{
    draw::Canvas* canvas = DefenseCanvasReg.canvas();
    if (!canvas)
        return;
    if (companies.empty()) {
        ShowNoCompanies();
        return;
    }
    const Frame f = FrameOf(DefenseCanvasReg);
    PrintPageHeading(*canvas, f, CurrentPage(Report), NumPages(Report), portName);
    // Measured after the page heading is printed, in the font the canvas has by then.
    const double t = canvas->textHeight(QStringLiteral("M"));

    const std::array<double, 5>& set = lines(Report);
    const ColumnGeometry c{f, columns(Report)};
    const double h = BandHeight(f, set, RowsPerPage);
    // Page 3 starts at company (3 - 1) * 13 = 26, counted from zero. A page number of 0 is raised
    // to the first page before the cast, as a negative number would turn into a huge unsigned
    // index.
    const std::size_t first = static_cast<std::size_t>(std::max(CurrentPage(Report) - 1, 0)) * RowsPerPage;
    // The second condition ends a page that is not full: with 30 companies, page 3 starts at 26
    // and writes four bands.
    for (int band = 0; band < RowsPerPage && first + static_cast<std::size_t>(band) < companies.size(); ++band) {
        const double top = RowTextTop(f, set, band, RowsPerPage, t, false);
        DefenseRow(*canvas, c, top, h, t, isAPortfolio()).write(*companies[first + static_cast<std::size_t>(band)]);
    }
    setFrozenHeading(Report, DefenseCanvasReg);
}
