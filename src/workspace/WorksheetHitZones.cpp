/*
 * Translates a pointer position on a worksheet page into a zone, a field number and, for tables,
 * the year and section of a single cell. Field numbers are unique across the views, while zone
 * numbers repeat, so the pointer shape, tooltip and click action are all chosen by field.
 * WorksheetHover ties this together: mouseMove stores the view, the hit and the cell, and mouseUp
 * and clickField work from that stored hit without searching again. A move must therefore come
 * before a click.
 */
#include "WorksheetHitZones.h"
#include "WorksheetPage.h"

#include "study/FrontPage.h"
#include "study/SheetCanvasSize.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How a table field's zone splits into cells and what each cell marks.
struct TableLayout {
    int field;
    int columns;
    int rows;
    int firstYear;
    bool yearByColumn;             // the year runs along the columns (else the rows)
    std::array<int, 3> rowSection; // field 10: the section of each row
    int firstSection;              // the others: this section plus the column
};

// Field 10 has years 6 to 10 across and sections 2, 4 and 5 down. The others have years down and
// sections across: field 19 covers sections 9 and 10 for years 6 to 10, field 50 the same two
// sections for years 1 to 10.
constexpr std::array<TableLayout, 6> TableLayouts{{
    {10, 5, 3, 6, true, {2, 4, 5}, 0},
    {11, 1, 5, 6, false, {}, 3},
    {18, 1, 5, 6, false, {}, 7},
    {19, 2, 5, 6, false, {}, 9},
    {20, 2, 5, 6, false, {}, 12},
    {50, 2, 10, 1, false, {}, 9},
}};

// Returns a pointer into the constant table, or null for a field without cells; IsTableField
// relies on the null.
const TableLayout* tableLayout(int field)
{
    const auto found = std::find_if(TableLayouts.begin(), TableLayouts.end(),
                                    [field](const TableLayout& t) { return t.field == field; });
    return found == TableLayouts.end() ? nullptr : &*found;
}

// The part of [low, high] holding value, one of count equal parts; the far edge and
// beyond count in the last part, the near edge and before it in the first.
int partOf(double value, double low, double high, int count)
{
    // For 100 to 600 in five parts, 350 gives 2.5 and so part 2; 600 gives 5 and is held to part
    // 4. The caller must make sure that high is above low, or this divides by zero.
    const double part = std::floor((value - low) * count / (high - low));
    return static_cast<int>(std::clamp(part, 0.0, static_cast<double>(count - 1)));
}

// The zones of these two views come from the study; those of the other views come from a
// WorksheetPage.
bool usesStudyZones(int view)
{
    return view == SheetView::TRSFront || view == SheetView::TRSBack;
}

std::int32_t wholeUnits(double value)
{
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<std::int32_t>(rt::RoundHalfEven(value));
}

rt::Variant position(const OutlierCell& cell)
{
    return rt::Variant(cell.yearPosition);
}

bool isBackTableZone(int zone)
{
    // With the back page's base of 4 these zones are fields 10, 11, 18, 19 and 20, the table
    // fields of that page. Keep the list in step with TableLayouts.
    return zone == 6 || zone == 7 || (zone >= 14 && zone <= 16);
}

} // namespace

// Gives the first and last zone of a view and the base that turns a zone into a field. The bases
// keep the fields apart: back page zones 6 to 19 become 10 to 23, and HWKFront zones 1 to 3 become
// 30 to 32. A view without zones gives no range.
std::optional<ViewZoneRange> ViewZones(int view)
{
    switch (view) {
    case SheetView::TRSFront:
        return ViewZoneRange{1, 5, 0};
    case SheetView::TRSBack:
        return ViewZoneRange{6, 19, 4};
    case SheetView::HWKFront:
        return ViewZoneRange{1, 3, 29};
    case SheetView::ROVAA:
        return ViewZoneRange{1, 1, 39};
    case SheetView::ROVAB:
        return ViewZoneRange{1, 1, 49};
    default:
        return std::nullopt;
    }
}

int FieldOfZone(int view, int zone)
{
    const std::optional<ViewZoneRange> range = ViewZones(view);
    // Zone 0 means nothing was hit. Without this test it would become the base itself, on the back
    // page field 4, which belongs to the front page.
    if (!range || zone == 0)
        return NoField;
    return range->base + zone;
}

ZoneHit FindFieldAt(const clsTRS& trs, int view, std::int32_t x, std::int32_t y, const WorksheetPage* sheet)
{
    const std::optional<ViewZoneRange> range = ViewZones(view);
    // A view whose zones come from a sheet cannot be searched without one, so it reports no hit.
    // This test also protects the pointer used below.
    if (!range || (!usesStudyZones(view) && !sheet))
        return {};
    const auto first = static_cast<std::int16_t>(range->firstZone);
    const auto last = static_cast<std::int16_t>(range->lastZone);
    const std::int16_t zone = usesStudyZones(view) ? FindZone(trs, x, y, first, last)
                                                   : sheet->FindZone(x, y, first, last);
    if (zone <= 0)
        return {};
    return {zone, FieldOfZone(view, zone)};
}

LandingZone ZoneRectangle(const clsTRS& trs, int view, int zone, const WorksheetPage* sheet)
{
    LandingZone rect;
    const std::optional<ViewZoneRange> range = ViewZones(view);
    // Zone 0 and zones of another view fall outside the range and get the default rectangle, so a
    // missed hit needs no check by the caller.
    if (!range || (!usesStudyZones(view) && !sheet) || zone < range->firstZone || zone > range->lastZone)
        return rect;
    if (!usesStudyZones(view))
        return sheet->zone(zone);
    GetLandingZoneCoords(trs, zone, rect.x1, rect.y1, rect.x2, rect.y2);
    return rect;
}

bool IsTableField(int field)
{
    return tableLayout(field) != nullptr;
}

// Splits the zone's rectangle evenly by the field's layout. For field 10 in a zone 500 wide and
// 300 high, the point (250, 150) from its corner is column 2 and row 1, hence year 8 and section
// 4. A point outside the rectangle counts for the nearest edge cell.
OutlierCell TableCellAt(int field, const LandingZone& zone, double x, double y)
{
    const TableLayout* table = tableLayout(field);
    // A rectangle without width or height would make partOf divide by zero.
    if (!table || zone.x2 <= zone.x1 || zone.y2 <= zone.y1)
        return {};
    const int column = partOf(x, zone.x1, zone.x2, table->columns);
    const int row = partOf(y, zone.y1, zone.y2, table->rows);
    OutlierCell cell;
    if (table->yearByColumn) {
        cell.yearPosition = static_cast<std::int16_t>(table->firstYear + column);
        cell.section = table->rowSection[static_cast<std::size_t>(row)];
    } else {
        cell.yearPosition = static_cast<std::int16_t>(table->firstYear + row);
        cell.section = table->firstSection + column;
    }
    return cell;
}

bool CellIsOutlier(clsTRS& trs, const OutlierCell& cell)
{
    // The cell is tested first, so the records are never asked about an empty position.
    return cell.isCell() && trs.AnnualData.GetOutlier(position(cell), cell.section);
}

// The result tells the caller whether a mark was flipped, and so whether anything depending on the
// averages has changed.
bool ToggleCellOutlier(clsTRS& trs, const OutlierCell& cell)
{
    if (!cell.isCell())
        return false;
    trs.AnnualData.ToggleOutlier(position(cell), cell.section);
    return true;
}

// Fields that work alike share a text. A field without one, such as 2, gives an empty string.
QString FieldToolTip(int field)
{
    const QString removeFromAverage = QStringLiteral(
        "Click on the year or individual data item to delete it from calculation of the 5-yr. Average.");
    const QString removePE =
        QStringLiteral("Click to eliminate individual data from calculation of Average High or Low P/E");
    switch (field) {
    case 1:
        return QStringLiteral("Scrutinize the company's identification and capitalization information.");
    case 3:
        return QStringLiteral(
            "Click anywhere in this area to customize your graph and estimate Sales and E/S growth.");
    case 4:
        return QStringLiteral("Make a conservative estimate for Sales growth for the next five years.");
    case 5:
        return QStringLiteral("Make a conservative estimate for E/S growth for the next five years.");
    case 10:
    case 11:
        return removeFromAverage;
    case 12:
        return QStringLiteral("Enter what you think the high P/E will be in five years.");
    case 13:
        return QStringLiteral(
            "Use the preferred procedure to fine tune your estimate of the company's high E/S in 5 yrs.");
    case 14:
        return QStringLiteral("Enter what you think the lowest P/E will be in five years.");
    case 15:
        return QStringLiteral(
            "Estimate the lowest E/S the company might produce in five years if it operates normally.");
    case 16:
        return QStringLiteral("Choose the lowest price you think the stock might sell for in five years.");
    case 17:
        return QStringLiteral(
            "Enter the average % of E/S you expect the company to pay out in dividends in the next 5 yrs.");
    case 18:
        return QStringLiteral("Click to eliminate individual data from calculation of the average low price");
    case 19:
    case 50:
        return removePE;
    case 20:
        return QStringLiteral(
            "Click to eliminate individual data from calculation of Average % Payout or High Yield");
    case 21:
        return QStringLiteral("Click to view a graph of profit margins.");
    case 22:
        return QStringLiteral("Click to view a graph of high and low Price/Earnings");
    case 23:
        return QStringLiteral("Click to view a graph of price ranges and upside/downside ranges.");
    case 30:
        return QStringLiteral("This area calculates the 'buy' and 'sell' limits for the P/E");
    case 31:
        return QStringLiteral("This area calculates the 'buy' and 'sell' limits for the price.");
    case 32:
        return QStringLiteral(
            "Clicking here permits entry of quarterly E/S and prices and calculates the data for plotting.");
    case 40:
        return QStringLiteral("Clicking here permits entry of the quarterly data that is consolidated and "
                              "displayed in the ROVA form.");
    default:
        return {};
    }
}

PointerChoice FieldPointer(int field, bool cellIsOutlier)
{
    constexpr int Clickable = 0;
    constexpr int Outlier = 5;
    constexpr int NotOutlier = 6;
    constexpr int LookCloser = 7;
    if (field == NoField)
        return {PointerChoice::Default, 0};
    if (field == 1 || field == 30 || field == 31)
        return {PointerChoice::Unchanged, 0};
    // Only table fields look at cellIsOutlier; the pointer shows whether the cell is marked
    // already before it is clicked.
    if (IsTableField(field))
        return {PointerChoice::Custom, cellIsOutlier ? Outlier : NotOutlier};
    if (field >= 21 && field <= 23)
        return {PointerChoice::Custom, LookCloser};
    return {PointerChoice::Custom, Clickable};
}

// The second value is for actions that serve several fields: the sales/EPS and P/E dialogs receive
// the field number to know which estimate is meant, and the graph window receives the number of
// its graph. Elsewhere it is 0.
FieldClick FieldClickAction(int field)
{
    using A = ZoneAction;
    switch (field) {
    case 1:
    case 2:
        return {A::VisualEvaluationOnly, 0};
    case 3:
        return {A::VisualAnalysis, 0};
    case 4:
    case 5:
        return {A::SalesEPSDialog, field};
    case 12:
    case 14:
        return {A::HiLoPEDialog, field};
    case 13:
        return {A::PrefProcDialog, 0};
    case 15:
        return {A::LowEPSDialog, 0};
    case 16:
        return {A::SelectLowPrice, 0};
    case 17:
        return {A::AvgPayoutDialog, 0};
    case 21:
        return {A::GraphWindow, 2};
    case 22:
        return {A::GraphWindow, 10};
    case 23:
        return {A::UpDownSideDialog, 0};
    case 32:
        return {A::EditHWKData, 0};
    case 40:
        return {A::EditRovaAData, 0};
    default:
        // The six table fields are not listed as cases; they are recognised here through
        // TableLayouts, so a table added there can be toggled without a new case. Fields 30 and 31
        // end up as None.
        return {IsTableField(field) ? A::ToggleOutlier : A::None, 0};
    }
}

QString VisualEvaluationOnlyText()
{
    return QStringLiteral("This item is for visual evaluation only.  No actions can be performed here.");
}

WorksheetHover::Look WorksheetHover::mouseMove(clsTRS& trs, int view, double x, double y, const WorksheetPage* sheet)
{
    m_view = view;
    m_hit = FindFieldAt(trs, view, wholeUnits(x), wholeUnits(y), sheet);
    // Outside a table the cell is emptied, so a cell from an earlier position cannot be toggled by
    // a later click. The cell is found from the unrounded position, the zone from whole units.
    m_cell = IsTableField(m_hit.field) ? TableCellAt(m_hit.field, ZoneRectangle(trs, view, m_hit.zone, sheet), x, y)
                                       : OutlierCell{};
    return {FieldPointer(m_hit.field, CellIsOutlier(trs, m_cell)), FieldToolTip(m_hit.field)};
}

// Refreshes the cell for the exact point of release, keeping the zone of the last move. Only the
// back page's tables are handled; elsewhere the cell found by mouseMove stands. No sheet is passed
// because this view takes its zones from the study.
void WorksheetHover::mouseUp(const clsTRS& trs, int view, double x, double y)
{
    if (view != SheetView::TRSBack || !isBackTableZone(m_hit.zone))
        return;
    m_cell = TableCellAt(FieldOfZone(view, m_hit.zone), ZoneRectangle(trs, view, m_hit.zone), x, y);
}

int WorksheetHover::clickField(int view) const
{
    // Zone numbers repeat between views: zone 1 is field 1 on the front page but 30 on HWKFront.
    // After a change of view the stored zone means nothing until the next move.
    if (view != m_view)
        return NoField;
    return FieldOfZone(view, m_hit.zone);
}
