#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class clsQuarter;
class clsTRS;

// A cell of a quarterly editor's table: its column key and row, both from 1.
struct EditorCell {
    int key = 0;
    int row = 0;
    bool operator==(const EditorCell&) const = default;
};

// What storing a typed value did: the cells that show something derived from it and
// must be drawn again, and a message the user must see first (empty for none).
struct EditorChange {
    std::vector<EditorCell> redraw;
    QString message;
};

namespace quarter_editor {
// The size, in steps of a quarter point from 30 down to 1, at which measure (the width
// or height of a text at a size) fits the area; when even the smallest is too big, the
// size climbs back while the measure stays the same, never past 30.
float PickBestFontSize(const std::function<double(float size)>& measure, double area);

// Moves the study's last quarter to the fourth quarter of each year in turn and answers
// the position of the quarter before the first quarter of the last year's first fiscal
// year shown, i.e. FirstQuarterPos + 3. The date is put back and the study is never
// started over as a new company by the moves.
int RowOffsetAfterMoves(clsTRS& trs, std::initializer_list<int> years);


// The quarter of the collection at position, or nullptr past its ends.
clsQuarter* QuarterAt(clsTRS& trs, int position);
// The quarter's position in the collection; 0 when it is not held.
int PositionOf(clsTRS& trs, const clsQuarter& quarter);
// Keeps the trailing totals of a figure right from position for the four after it.
void RecomputeTotals(clsTRS& trs, int position, int index);
// A change in percent from base to now; "NMF" for a base that is not positive.
rt::Variant PercentChange(const rt::Variant& now, const rt::Variant& base);
} // namespace quarter_editor
