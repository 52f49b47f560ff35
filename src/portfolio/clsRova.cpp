/*
 * Holds the page layout and paging of the four ROVA reports, turns pointer positions into sort
 * keys and row numbers, and sorts the company list. Columns and horizontal lines are kept per
 * report as fractions of the drawing area, which the report's canvas registration scales to real
 * units. The zone searches yield a zone number, and the heading and body tables translate such a
 * number into a sort key or a row on the current page. SortCollection orders the list by the key
 * in m_sortField and saves the choice in the settings. Snap a report's lines before deriving its
 * frozen heading, since the heading rectangle reads them.
 */
#include "clsRova.h"

#include "frame/MessageService.h"
#include "frame/Settings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Boundaries of columns of these relative widths, each widened by 2, scaled to end at 0.985.
std::vector<double> widenedColumns(std::initializer_list<int> widths)
{
    // Returns one boundary more than there are widths, starting at 0. Widths 6 and 2 count as 8
    // and 4 of 12 units, which gives 0, about 0.657 and 0.985.
    double units = 0;
    for (int width : widths)
        units += width + 2;
    std::vector<double> boundaries{0.0};
    double sum = 0;
    for (int width : widths) {
        sum += width + 2;
        boundaries.push_back(0.985 * sum / units);
    }
    return boundaries;
}

std::vector<double> trendColumns()
{
    std::vector<double> boundaries;
    // Positions in column units out of 15.75, so the last boundary falls on 0.9846556. Fourteen
    // boundaries make thirteen columns.
    for (double k : {0.0, 0.75, 3.75, 5.0, 6.25, 7.5, 8.75, 9.75, 10.75, 11.75, 12.75, 13.75, 14.75, 15.75})
        boundaries.push_back(0.9846556 * k / 15.75);
    return boundaries;
}

constexpr double HeadingTop = 0.1183877;
constexpr double HeadingBottom = 0.1902146;
// Fractions of the drawing height, from top to bottom. setFrozenHeading picks the heading's top
// and bottom by index 0 and 2, so the order must stay.
constexpr std::array<double, 5> PageLines{HeadingTop, (HeadingTop + HeadingBottom) / 2, HeadingBottom, 0.9519182,
                                          0.9807335};

// A heading zone: the report, its first column boundary, and the sort key of each
// column from there.
struct HeadingZone {
    int zone;
    int report;
    int firstBoundary;
    // Key i covers the column between boundaries firstBoundary + i and firstBoundary + i + 1. The
    // last of these must exist in the report's column list, because it is read without a check.
    std::vector<std::int16_t> keys;
};

// Built on the first call and shared from then on. Neighbouring columns may share a key, as the
// two 7s of zone 14 do, so that either heading gives the same sort.
const std::vector<HeadingZone>& headingZones()
{
    static const std::vector<HeadingZone> zones{
        {1, clsRova::EvaluationReport, 1, {2}},
        {2, clsRova::EvaluationReport, 4, {3, 4, 5, 6}},
        {3, clsRova::EvaluationReport, 10, {7}},
        {4, clsRova::EvaluationReport, 12, {8, 14, 9, 10}},
        {6, clsRova::TrendReport, 0, {0, 2, 4, 5, 3, 6, 8, 11, 12}},
        {7, clsRova::TrendReport, 11, {13}},
        {9, clsRova::DefenseReport, 0, {2, 0}},
        {10, clsRova::DefenseReport, 4, {4, 15}},
        {11, clsRova::DefenseReport, 7, {5, 16, 3, 17}},
        {13, clsRova::OffenseReport, 0, {2, 0}},
        {14, clsRova::OffenseReport, 3, {7, 7, 9, 12}},
    };
    return zones;
}

struct BodyZone {
    int zone;
    int report;
    // Rows on a full page; the height of one row and the number of rows on earlier pages both
    // follow from it.
    int rows;
};

constexpr std::array<BodyZone, 4> BodyZones{{{5, clsRova::EvaluationReport, 13},
                                              {8, clsRova::TrendReport, 13},
                                              {12, clsRova::DefenseReport, 13},
                                              {15, clsRova::OffenseReport, 26}}};

// Gives the value a company is sorted by. The numbers must agree with headingZones and also with
// the SortField kept in the settings, so renumbering changes what a saved choice means. Keys 7, 10
// and 14 go through getters and follow a user estimate in use. An unknown key gives Empty for each
// company, which leaves the order as it was.
rt::Variant sortValue(const clsROVACompany& company, std::int16_t key)
{
    switch (key) {
    case 0: return rt::Variant(company.ticker);
    case 2: return rt::Variant(company.Name);
    case 3: return company.EPSChange;
    case 4: return company.SalesChange;
    case 5: return company.PTPChange;
    case 6: return company.EPS12MonChange;
    case 7: return company.ProjRelativeValue();
    case 8: return company.ProjEPSGrowth;
    case 9: {
        // A ratio below -1 stands for "above every capped ratio".
        const rt::Variant& ratio = company.iUpdownratio;
        if (!ratio.isNull() && !ratio.isEmpty() && ratio.toDouble() < -1.0)
            return rt::Variant(101.0);
        return ratio;
    }
    case 10: return company.CpdAnnReturn();
    case 11: return company.PAR;
    case 12: return company.TotalReturn;
    case 13: return company.PercOfPort;
    case 14: return company.PEasPerc();
    case 15: return company.percDiffSales;
    case 16: return company.percDiffPTP;
    case 17: return company.percDiffEPS;
    default: return {};
    }
}

// Texts by character code, numbers by value; an unset value counts as 0 (or "").
bool lessThan(const rt::Variant& a, const rt::Variant& b)
{
    // One text is enough to make the comparison textual. Nulls do not get this far, because
    // SortCollection settles them first.
    if (a.isString() || b.isString()) {
        const QString left = a.isEmpty() ? QString() : a.toString();
        const QString right = b.isEmpty() ? QString() : b.toString();
        return QString::compare(left, right, Qt::CaseSensitive) < 0;
    }
    const double left = a.isEmpty() ? 0.0 : a.toDouble();
    const double right = b.isEmpty() ? 0.0 : b.toDouble();
    return left < right;
}

} // namespace

clsRova::clsRova()
{
    RovaCanvasReg.FontScaleFactor = 15195;
    TrendCanvasReg.FontScaleFactor = 15315;
    DefenseCanvasReg.FontScaleFactor = 12315;
    OffenseCanvasReg.FontScaleFactor = 12315;
    // Each list must reach the last boundary that headingZones uses: 16 for this report, whose 18
    // widths give boundaries 0 to 18.
    m_columns[slot(EvaluationReport)] =
        widenedColumns({5, 11, 4, 5, 12, 8, 14, 8, 4, 8, 5, 9, 5, 5, 4, 6, 5, 5});
    m_columns[slot(TrendReport)] = trendColumns();
    m_columns[slot(DefenseReport)] = widenedColumns({30, 6, 5, 5, 5, 5, 6, 5, 5, 5, 5, 5});
    m_columns[slot(OffenseReport)] = widenedColumns({30, 7, 6, 5, 5, 5, 5, 5, 5});
    for (int report : {EvaluationReport, TrendReport, DefenseReport, OffenseReport}) {
        m_lines[slot(report)] = PageLines;
        m_currentPages[slot(report)] = 1;
    }
}

// Report numbers outside 0 to 4 share the first or last slot instead of indexing past the arrays.
std::size_t clsRova::slot(int report)
{
    return static_cast<std::size_t>(std::clamp(report, 0, 4));
}

std::int16_t clsRova::NumPages(int whichpage) const
{
    return m_pages[slot(whichpage)];
}

// Goes back to page 1, since the page shown before may not exist under the new count.
void clsRova::setNumPages(int whichpage, std::int16_t pages)
{
    m_pages[slot(whichpage)] = pages;
    m_currentPages[slot(whichpage)] = 1;
}

std::int16_t clsRova::CurrentPage(int SheetSide) const
{
    return m_currentPages[slot(SheetSide)];
}

void clsRova::setCurrentPage(int SheetSide, std::int16_t page)
{
    // A page outside the range is ignored and the current one stays. With no pages that applies to
    // each request.
    if (page >= 1 && page <= m_pages[slot(SheetSide)])
        m_currentPages[slot(SheetSide)] = page;
}

// A direction of 0 counts as backwards. Turning stops at the first and last page and does not wrap
// round.
void clsRova::turnpage(int whichpage, int direction)
{
    std::int16_t& page = m_currentPages[slot(whichpage)];
    if (direction <= 0) {
        if (page >= 2)
            --page;
    } else if (page < m_pages[slot(whichpage)]) {
        ++page;
    }
}

// Sorts the list in place by the chosen key and then stores field and order. An empty list returns
// at once and leaves the settings alone. The entries must not be null, as each is dereferenced for
// its value.
void clsRova::SortCollection(RovaCompanies& companies) const
{
    if (companies.empty())
        return;
    struct Keyed {
        rt::Variant value;
        std::shared_ptr<clsROVACompany> company;
    };
    // Values are worked out once per company, not in each comparison, because some getters
    // calculate on every call.
    std::vector<Keyed> keyed;
    keyed.reserve(companies.size());
    for (const std::shared_ptr<clsROVACompany>& company : companies)
        keyed.push_back({sortValue(*company, m_sortField), company});

    // Equal values keep their order; Nulls come first ascending and last descending.
    const bool ascending = m_sortOrder == 0;
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed& a, const Keyed& b) {
        const bool aNull = a.value.isNull();
        const bool bNull = b.value.isNull();
        // Two Nulls compare false both ways and so count as equal, as a stable sort requires.
        if (aNull || bNull)
            return ascending ? aNull && !bNull : bNull && !aNull;
        // Descending swaps the arguments instead of negating the result; a negated test would call
        // equal values smaller than each other, which the sort does not permit.
        return ascending ? lessThan(a.value, b.value) : lessThan(b.value, a.value);
    });
    RovaCompanies sorted;
    sorted.reserve(keyed.size());
    for (Keyed& entry : keyed)
        sorted.push_back(std::move(entry.company));
    companies = std::move(sorted);

    // Written only when it changed: every write replaces the whole settings file, and
    // windows sort again on opening and on every change of view.
    const QString section = QStringLiteral("RovaSort");
    for (const auto& [key, value] : {std::pair{QStringLiteral("SortField"), QString::number(m_sortField)},
                                     std::pair{QStringLiteral("SortOrder"), QString::number(m_sortOrder)}}) {
        if (GetIniSetting(section, key) != value)
            PutIniSetting(section, key, value);
    }
}

// Looks at x alone, for callers that don't care about the height. The limits are cut to zones 1 to
// ZoneCount, and the lowest matching zone wins.
int clsRova::FindZoneColumn(double x, int first, int last) const
{
    for (int zone = std::max(first, 1); zone <= std::min(last, ZoneCount); ++zone) {
        const LandingZone& z = landingZone(zone);
        // The left edge is outside and the right edge inside, so a point on a border shared by two
        // zones belongs to the left one.
        if (z.x1 < x && x <= z.x2)
            return zone;
    }
    return -1;
}

int clsRova::FindZone(double x, double y, int first, int last) const
{
    for (int zone = std::max(first, 1); zone <= std::min(last, ZoneCount); ++zone) {
        const LandingZone& z = landingZone(zone);
        // The same rule holds vertically: a point on a shared horizontal border belongs to the
        // upper zone.
        if (z.x1 < x && x <= z.x2 && z.y1 < y && y <= z.y2)
            return zone;
    }
    return -1;
}

void clsRova::GetLandingZoneCoords(int zone, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                                   std::int16_t& y2) const
{
    // Out-of-range numbers are pulled to the nearest end, so a negative zone returns the
    // coordinates of zone 0.
    const LandingZone& z = landingZone(std::clamp(zone, 0, ZoneCount));
    x1 = z.x1;
    y1 = z.y1;
    x2 = z.x2;
    y2 = z.y2;
}

std::int16_t clsRova::ZoneHeight(int whichzone) const
{
    const LandingZone& z = landingZone(std::clamp(whichzone, 0, ZoneCount));
    return static_cast<std::int16_t>(z.y2 - z.y1);
}

// Expects x measured from the left edge of the heading zone, not of the page, which is why the
// start boundary is subtracted below.
std::int16_t clsRova::GetSortConstantFromHighlighterandX(int HighlighterNum, double x) const
{
    for (const HeadingZone& heading : headingZones()) {
        if (heading.zone != HighlighterNum)
            continue;
        const clsCanvasRegistration& reg = registration(heading.report);
        const double width = reg.drawingWidth();
        // Without a width no column can be found; the answer is then 0, the ticker's key.
        if (width <= 0)
            return 0;
        const std::vector<double>& bounds = columns(heading.report);
        const double start = bounds[static_cast<std::size_t>(heading.firstBoundary)];
        const double fraction = x / width;
        for (std::size_t i = 0; i < heading.keys.size(); ++i) {
            // In zone 6 with a width of 1000, x = 100 gives 0.1. That is past the first column's
            // end at about 0.047 and before the second's at about 0.234, so the key is 2, the
            // name.
            if (fraction <= bounds[static_cast<std::size_t>(heading.firstBoundary) + i + 1] - start)
                return heading.keys[i];
        }
        return 0;
    }
    return 0;
}

// Turns a height on the page into a position in the sorted list, counted from 1, or Empty when the
// zone is not a report body.
rt::Variant clsRova::getCompanyFromHighlighterandY(int highlighter, double y) const
{
    for (const BodyZone& body : BodyZones) {
        if (body.zone != highlighter)
            continue;
        const LandingZone& z = landingZone(body.zone);
        // Converted before the division, as whole-number division would drop part of the row
        // height and let the rows drift down the page.
        const double rowHeight = static_cast<double>(z.y2 - z.y1) / body.rows;
        if (rowHeight <= 0)
            return {};
        const double row = std::floor((y - z.y1) / rowHeight);
        // With 13 rows of 100 units, a point 250 below the zone's top is in row 2 counted from 0,
        // so on page 2 the result is 13 + 2 + 1 = 16. It is not compared with the list's length,
        // so a point below the last entry gives a larger number.
        return rt::Variant((CurrentPage(body.report) - 1) * body.rows + row + 1);
    }
    return {};
}

const std::vector<double>& clsRova::columns(int report) const
{
    return m_columns[slot(report)];
}

const std::array<double, 5>& clsRova::lines(int report) const
{
    return m_lines[slot(report)];
}

// Moves the report's lines onto whole pixels. It starts from PageLines each time, so repeated
// calls, such as after a resize, don't add up their rounding.
void clsRova::snapLines(int report, const clsCanvasRegistration& registration)
{
    std::array<double, 5>& set = m_lines[slot(report)];
    set = PageLines;
    const double height = registration.drawingHeight();
    const double top = registration.topMarginUnits();
    const double pixel = TwipsPerPixelY > 0 ? TwipsPerPixelY : 1;
    // Without a height the unsnapped fractions remain in use, and the division below is avoided.
    if (height <= 0)
        return;
    for (double& fraction : set) {
        // The top margin is included because pixels count from the canvas edge. With height 10000,
        // top 105 and 15 units to a pixel, 0.5 lies at 5105, drops to 5100 and becomes 0.4995.
        const double y = fraction * height + top;
        fraction = (std::floor(y / pixel) * pixel - top) / height;
    }
}

// Covers the heading over the first two columns, from the canvas edge to boundary 2, and is
// shifted by one pixel. The trend report has a rectangle of its own; the others share headerRect,
// so the latest call decides what that holds.
void clsRova::setFrozenHeading(int report, const clsCanvasRegistration& registration)
{
    const double left = registration.leftMarginUnits();
    const double top = registration.topMarginUnits();
    const double width = registration.drawingWidth();
    const double height = registration.drawingHeight();
    const std::array<double, 5>& set = lines(report);
    clsRectangle& rect = report == TrendReport ? TrendRect : headerRect;
    rect.init(0, top + set[0] * height + TwipsPerPixelY, left + columns(report)[2] * width + TwipsPerPixelX,
              top + set[2] * height + TwipsPerPixelY);
}

clsCanvasRegistration& clsRova::registration(int report)
{
    // Reuses the const overload's switch. Casting const away is permitted because this overload
    // runs only on a non-const object.
    return const_cast<clsCanvasRegistration&>(std::as_const(*this).registration(report));
}

const clsCanvasRegistration& clsRova::registration(int report) const
{
    switch (report) {
    case EvaluationReport: return RovaCanvasReg;
    case TrendReport: return TrendCanvasReg;
    case DefenseReport: return DefenseCanvasReg;
    case OffenseReport: return OffenseCanvasReg;
    // Any other number gets the text report's registration, so callers always have a valid
    // reference.
    default: return AsciiCanvasReg;
    }
}

void clsRova::ShowNoCompanies()
{
    ShowMessage(QStringLiteral("No companies are available for ROVA.  Check that you have completed and saved the "
                               "Tressel for your companies."),
                MessageButtons::OKCancel, MessageIcon::None, QStringLiteral("No Data"));
}
