#pragma once

// The measures and table columns that the data entry window's panels, tables and
// mouse handling share.

#include "platform/draw/Colour.h"

#include <cstdint>

namespace frmDataLayout {

inline constexpr double TwipsPerPixel = 15;
inline constexpr int FieldHeight = 315;
// The panels' face, the body of the tab picture.
inline constexpr draw::Colour PanelFace = draw::Rgb(240, 238, 224);

struct ColumnDef {
    const char* header;
    std::int16_t width;
    const char* format;
    std::int16_t left;
    int key;
    std::int16_t align;
};

inline constexpr ColumnDef AnnualColumns[] = {
    {"Year", 465, "####", 0, 13, 0},          {"High", 855, "##,##0.000", 510, 4, 1},
    {"Low", 855, "##,##0.000", 1410, 3, 1},   {"EPS", 825, "##,##0.00", 2310, 1, 1},
    {"Div'd", 825, "#,##0.000", 3180, 5, 1},  {"Bk Val", 825, "##,##0.00", 4050, 6, 1},
    {"Sales", 825, "###,##0.0", 4910, 0, 1},  {"Net Profit", 825, "###,##0.0", 5790, 8, 1},
    {"Tax Rate%", 495, "##0.0", 6660, 9, 1},  {"Shs Outst'g", 825, "##,##0.00", 7200, 7, 1},
};

inline constexpr ColumnDef QuarterColumns[] = {
    {"Quarter", 1320, "", 0, 18, 0},         {"Sales", 825, "###,##0.0", 2280, 0, 1},
    {"EPS", 825, "##,##0.00", 3150, 1, 1},   {"PTP", 825, "##,##0.00", 4020, 2, 1},
    {"TAX $", 825, "##,##0.00", 4890, 3, 1},
};

} // namespace frmDataLayout
