#pragma once

#include <array>
#include <cstdint>

// A worksheet zone of the study's pages, in whole canvas units. The left and top edges
// belong to the neighbour, so zones that share an edge never both claim a click, and a
// zone never drawn (all 0) claims none.
struct LandingZone {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::int16_t kind = 0;

    bool contains(std::int32_t x, std::int32_t y) const { return x1 < x && x <= x2 && y1 < y && y <= y2; }
};

// What a click on a zone does; the highlight colours are those of StatusLineColor.
namespace ZoneKind {
constexpr std::int16_t JudgementInput = 0;
constexpr std::int16_t AnalysisArea = 1;
constexpr std::int16_t InformationOnly = 2;
constexpr std::int16_t GraphOrRatioDialog = 99;
} // namespace ZoneKind

// Zones 1-19: the front page fills 1-5, the back page the rest. Slot 0 is not used.
constexpr int LandingZoneCount = 19;
using LandingZoneTable = std::array<LandingZone, LandingZoneCount + 1>;
