#pragma once

#include "study/LandingZone.h"

#include <QString>

#include <cstdint>
#include <optional>

class clsTRS;
class WorksheetPage;

// The worksheet pages as image maps: the study's numbered zones (registered while a page
// is drawn) turned into one field number per view, with the field's tooltip, pointer,
// table cell and click action. Points are in canvas units (twips), as the page is drawn.
// No widgets: the company window's CompanyHitZones feeds these from its page's mouse.

// ---- zones and field numbers ----

constexpr int NoField = -1;

// The zones searched on a view and the base added to a zone number: view 1 the study's
// zones 1-5 (base 0, fields 1-5), view 2 its zones 6-19 (base 4, fields 10-23), view 3 the
// Holdwick zones 1-3 (base 29), view 5 the Rova-A zone 1 (base 39), view 7 the Rova-B zone 1
// (base 49). Views 4 and 6 (and any other number) have none.
struct ViewZoneRange {
    int firstZone = 0;
    int lastZone = 0;
    int base = 0;
};
std::optional<ViewZoneRange> ViewZones(int view);

// Base plus zone; NoField for zone 0 or a view without zones.
int FieldOfZone(int view, int zone);

// The zone under a point and its field: zone 0 and NoField when there is none.
struct ZoneHit {
    std::int16_t zone = 0;
    int field = NoField;
};

// The first zone of the view, from the lowest number, with x1 < x <= x2 and y1 < y <= y2.
// Views 1 and 2 search the study's zones; views 3, 5 and 7 those of the worksheet drawn
// on them (none without one).
ZoneHit FindFieldAt(const clsTRS& trs, int view, std::int32_t x, std::int32_t y,
                    const WorksheetPage* sheet = nullptr);

// A zone's rectangle as its page registered it; all 0 when the view has no such zone.
LandingZone ZoneRectangle(const clsTRS& trs, int view, int zone, const WorksheetPage* sheet = nullptr);

// ---- table zones: one outlier mark per cell ----

// A year of the study's ten-year window (1-10, 10 the last fiscal year) and an outlier
// section of its annual record. Year position 0: no cell.
struct OutlierCell {
    std::int16_t yearPosition = 0;
    int section = 0;

    bool isCell() const { return yearPosition != 0; }
    bool operator==(const OutlierCell&) const = default;
};

// Fields 10, 11, 18, 19, 20 and 50.
bool IsTableField(int field);

// The cell of a table field under a point of its zone. Columns count from the left and
// rows from the top, in equal parts of the zone; a point on the far edge (or past it, as
// a release after a drag can be) counts in the last column or row:
//   field 10 (back zone 6):  5 x 3, year 6 + column, section 2, 4, 5 by row;
//   field 11 (back zone 7):  1 x 5, year 6 + row, section 3;
//   field 18 (back zone 14): 1 x 5, year 6 + row, section 7;
//   field 19 (back zone 15): 2 x 5, year 6 + row, section 9 + column (high, low P/E);
//   field 20 (back zone 16): 2 x 5, year 6 + row, section 12 + column (payout, yield);
//   field 50 (Rova-B 1):     2 x 10, year 1 + row, section 9 + column.
// No cell for any other field or a zone without width or height.
OutlierCell TableCellAt(int field, const LandingZone& zone, double x, double y);

// Through the study's annual records; a no-cell is never an outlier.
bool CellIsOutlier(clsTRS& trs, const OutlierCell& cell);
// Toggles the cell's mark; False, and nothing done at all, for a no-cell.
bool ToggleCellOutlier(clsTRS& trs, const OutlierCell& cell);

// ---- what the user sees and gets ----

// The field's tooltip; empty for a field without one and for NoField.
QString FieldToolTip(int field);

// The page's pointer over a field: unchanged on fields 1, 30 and 31 (so it stays what
// the previous field made it); the default pointer off every zone; otherwise the shared
// cursor picture cursorIndex (GetCursorIcon): 5 over a table cell that is an outlier and
// 6 over one that is not, 7 on fields 21-23, 0 on every other field.
struct PointerChoice {
    enum Kind { Unchanged, Default, Custom };
    Kind kind = Default;
    int cursorIndex = 0;

    bool operator==(const PointerChoice&) const = default;
};
PointerChoice FieldPointer(int field, bool cellIsOutlier);

enum class ZoneAction {
    None,
    VisualEvaluationOnly, // the message "This item is for visual evaluation only. ..."
    VisualAnalysis,       // the window's VisualAnalysis
    SalesEPSDialog,       // frmSalesEPS, argument Firstfield 4 or 5
    ToggleOutlier,        // the cell's outlier mark
    HiLoPEDialog,         // frmHiLoPe, argument Firstfield 12 or 14
    PrefProcDialog,       // frmPrefProc
    LowEPSDialog,         // frmLowEPS
    SelectLowPrice,       // the study's SelectLowPrice
    AvgPayoutDialog,      // frmAvgPayout
    GraphWindow,          // frmGraph, argument the plotdata kind 2 or 10
    UpDownSideDialog,     // frmUpDownSide
    EditHWKData,          // the window's editHWKData
    EditRovaAData,        // the window's editRovaAData
};

struct FieldClick {
    ZoneAction action = ZoneAction::None;
    int argument = 0;
};
// What a click on the field does; None for fields 30 and 31 and for unknown fields.
FieldClick FieldClickAction(int field);

// The text of fields 1 and 2 (default title, OK).
QString VisualEvaluationOnlyText();

// ---- the hover state of one page ----

// What the mouse last moved over; a click acts on it.
class WorksheetHover {
public:
    struct Look {
        PointerChoice pointer;
        QString toolTip;
    };

    // A mouse move on the page of the view: the zone, field and (on a table field) the
    // cell under the point, and how the page is to look.
    Look mouseMove(clsTRS& trs, int view, double x, double y, const WorksheetPage* sheet = nullptr);
    // A release on the Tressel back over a table zone takes the cell at the release point.
    void mouseUp(const clsTRS& trs, int view, double x, double y);
    // The field a click acts on: the view's base plus the hover zone; NoField off every
    // zone, and on a view the mouse has not moved over since it was shown.
    int clickField(int view) const;

    std::int16_t zone() const { return m_hit.zone; }
    int field() const { return m_hit.field; }
    const OutlierCell& cell() const { return m_cell; }

private:
    int m_view = 0;
    ZoneHit m_hit;
    OutlierCell m_cell;
};
