#pragma once

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace db {
class Database;
}
namespace grid {
class FlexGrid;
}

// One company the holding may be challenged with: the figures the candidate list shows.
struct ChallengeCandidate {
    std::int32_t companyID = 0;
    rt::Variant ticker;
    rt::Variant name;
    rt::Variant industry;
    rt::Variant quality;
    rt::Variant totalReturn;
    rt::Variant salesGrowth;
    rt::Variant epsGrowth;
    rt::Variant profitMargin;
    rt::Variant trendPretax;
    rt::Variant salesRSquared;
    rt::Variant epsRSquared;
};

// The library companies with a positive total return and a complete study, and the
// holding's own company whatever its figures, by total return from the highest (a
// missing one last).
std::vector<ChallengeCandidate> ReadChallengeCandidates(db::Database& library, std::int32_t ownCompanyID);

// The list's twelve cells of a candidate, the hidden id first.
QStringList ChallengeCandidateCells(const ChallengeCandidate& candidate);

// Headings, widths and one row per candidate, the own company's row coloured. Returns
// the own company's grid row (-1 when it is not among them) and scrolls so that the
// row stands 17 rows below the first one in view.
int FillChallengeGrid(grid::FlexGrid& grid, const std::vector<ChallengeCandidate>& candidates,
                      std::int32_t ownCompanyID);

// The first data row in view for the own company's grid row: 17 above it, at least 1.
int ChallengeTopRow(int ownRow);
