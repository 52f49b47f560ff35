// The offense report of the Rova reports: the valuation and return figures that tell
// whether a holding should be replaced, twenty-six companies a page.

#include "AlertFigures.h"
#include "RovaReportText.h"
#include "clsRova.h"

#include "frame/DateProcedures.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

using namespace rovapage;

namespace {

constexpr int Report = clsRova::OffenseReport;
// Sets both the number of bands drawn and the step from page to page, so page 2 starts at index
// 26.
constexpr int RowsPerPage = 26;

const QString Figures = QStringLiteral("##,##0.0");

void drawHeadings(draw::Canvas& canvas, const Frame& f, const ColumnGeometry& c, const std::array<double, 5>& lines)
{
    SetFont(canvas, ArialNarrow, 10, f);
    const double t = canvas.textHeight(QStringLiteral("M"));
    const double middle = f.y(lines[HeadingMiddle]);
    // Single-line headings, centred on the middle of the heading. The "ACTION" heading is printed
    // even when OffenseRow leaves that column blank.
    for (auto [column, text] : {std::pair{0, "COMPANY"}, std::pair{1, "TICKER"}, std::pair{2, "QTR END"},
                                std::pair{8, "ACTION"}})
        PrintCentred(canvas, c.centre(column), middle - t / 2, QString::fromLatin1(text));

    struct TwoLines {
        int column;
        const char* first;
        const char* second;
    };
    for (const TwoLines& heading : {TwoLines{3, "RELATIVE", "VALUE"}, TwoLines{4, "PROJECTED", "REL VAL"},
                                    TwoLines{5, "U/D", "RATIO"}, TwoLines{6, "TOTAL", "RETURN"},
                                    TwoLines{7, "TARGET", "RETURN"}}) {
        // The first line ends and the second begins at the middle, which centres the pair.
        PrintCentred(canvas, c.centre(heading.column), middle - t, QString::fromLatin1(heading.first));
        PrintCentred(canvas, c.centre(heading.column), middle, QString::fromLatin1(heading.second));
    }
}

// Writes one company on a single text line. The font must already be set by the caller, and the
// canvas and columns must outlive the object, which keeps references to them.
class OffenseRow {
public:
    OffenseRow(draw::Canvas& canvas, const ColumnGeometry& columns, double top, double lineHeight, bool showAction)
        : m_canvas(canvas), m_c(columns), m_top(top), m_t(lineHeight), m_showAction(showAction)
    {
    }

    // The marks are filled boxes, so they are drawn before the figures; the other way round they
    // would cover them.
    void write(const clsROVACompany& company)
    {
        const double target = TargetReturnOf(company);
        const QString ratio = company.UpDownRatio();
        const std::optional<double> ratioNumber = RatioValue(ratio);
        // A ratio without a number in its text gets no mark, and neither does exactly 1.
        if (ratioNumber && *ratioNumber < 1)
            pinkBox(5);
        // Strictly below the target: with a target of 15, a return of 14.9 turns pink and 15 does
        // not. An unset return is not compared.
        if (IsSet(company.TotalReturn) && company.TotalReturn.toDouble() < target)
            pinkBox(6);

        cell(0, Align::Left, company.Name);
        cell(1, Align::Right, company.ticker);
        cell(2, Align::Centre, ShownDate(company.QtrEndDate, QStringLiteral("mm/yy")));
        cell(3, Align::Centre, rt::Format(company.RelativeValue, Figures));
        cell(4, Align::Centre, rt::Format(company.ProjRelativeValue(), Figures));
        cell(5, Align::Centre, ratio);
        cell(6, Align::Centre, rt::Format(company.TotalReturn, Figures));
        // Blue tells a company's own target from the others. The colour is put back to black
        // straight after, or the action text would be blue too.
        if (HasOwnTarget(company))
            m_canvas.setForeColor(BlueText);
        cell(7, Align::Centre, rt::Format(rt::Variant(target), Figures));
        m_canvas.setForeColor(draw::Black);
        if (m_showAction)
            cell(8, Align::Centre, ActionText(company.offenseResolution));
    }

private:
    void cell(int column, Align align, const QString& text)
    {
        if (text.isEmpty())
            return;
        const double x = CellTextX(m_canvas, align, m_c.boundary(column), m_c.boundary(column + 1), text);
        PrintAt(m_canvas, x, m_top, text);
    }
    void pinkBox(int column)
    {
        // One line height is enough here, as a row has a single line of text.
        HighlightBox(m_canvas, m_c.boundary(column), m_c.boundary(column + 1), m_top, m_top + m_t, Pink);
    }

    draw::Canvas& m_canvas;
    const ColumnGeometry& m_c;
    double m_top;
    double m_t;
    bool m_showAction;
};

} // namespace

// Draws the empty form, bands first so that their fill does not hide the rules and headings. It
// has to precede PutDataIntoOffense for the same reason.
void clsRova::DrawOFFENSEFRONT()
{
    draw::Canvas* canvas = OffenseCanvasReg.canvas();
    if (!canvas)
        return;
    const Frame f = FrameOf(OffenseCanvasReg);
    DrawReportTitle(*canvas, f, QStringLiteral("Portfolio Offense Report"));
    PreparePen(*canvas, f, false);

    // Comes before the lines are read, so the drawing and the zones share one set.
    snapLines(Report, OffenseCanvasReg);
    const std::array<double, 5>& set = lines(Report);
    const ColumnGeometry c{f, columns(Report)};
    DrawBodyBands(*canvas, f, c.bounds, set, RowsPerPage);
    DrawColumnRules(*canvas, f, c.bounds, set);
    DrawTableRule(*canvas, f, c.bounds, set[HeadingTop]);
    drawHeadings(*canvas, f, c, set);

    const double headingTop = f.y(set[HeadingTop]);
    const double headingBottom = f.y(set[HeadingBottom]);
    SetZone(landingZone(13), c, 0, 2, headingTop, headingBottom);
    SetZone(landingZone(14), c, 3, 7, headingTop, headingBottom);
    SetZone(landingZone(15), c, 0, 8, headingBottom, f.y(set[BodyBottom]));
}

void clsRova::PutDataIntoOffense(const RovaCompanies& companies)
{
    draw::Canvas* canvas = OffenseCanvasReg.canvas();
    if (!canvas)
        return;
    if (companies.empty()) {
        ShowNoCompanies();
        return;
    }
    const Frame f = FrameOf(OffenseCanvasReg);
    PrintPageHeading(*canvas, f, CurrentPage(Report), NumPages(Report), portName);
    // No font is chosen in this method, so the rows are measured and printed in the one left by
    // PrintPageHeading. Keep that call first.
    const double t = canvas->textHeight(QStringLiteral("M"));

    const std::array<double, 5>& set = lines(Report);
    const ColumnGeometry c{f, columns(Report)};
    // Page 2 gives (2 - 1) * 26 = 26; page 0 is raised to the first page, so the index cannot wrap
    // round.
    const std::size_t first = static_cast<std::size_t>(std::max(CurrentPage(Report) - 1, 0)) * RowsPerPage;
    for (int band = 0; band < RowsPerPage && first + static_cast<std::size_t>(band) < companies.size(); ++band) {
        // The last argument leaves out the one-line lift that the three-line rows of the
        // evaluation page need.
        const double top = RowTextTop(f, set, band, RowsPerPage, t, true);
        // The action column is filled only when isAPortfolio() holds.
        OffenseRow(*canvas, c, top, t, isAPortfolio()).write(*companies[first + static_cast<std::size_t>(band)]);
    }
    setFrozenHeading(Report, OffenseCanvasReg);
}
