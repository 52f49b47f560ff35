#pragma once

#include "frame/PortfolioService.h"
#include "shell/clsTaskMgr.h"

#include <vector>

namespace grid {
class FlexGrid;
}

// The home page's portfolio report card: one row per portfolio with holdings (its id
// hidden in column 0, the unformatted value in the hidden column 5), red where the
// portfolio needs management, sorted as [ReportCard] keeps it.
namespace home {

enum ReportCardColumn { CardPortfolioID = 0, CardName, CardRatio, CardReturn, CardValue, CardValueKey, CardColumns };

// Refills the grid and sorts it; true when some row is red.
bool LoadReportCard(grid::FlexGrid& card, const std::vector<PortfolioService::PortfolioReportRow>& rows,
                    const std::vector<clsTaskMgr::Portfolio>& needingManagement);
// The stored sort: column 1 ascending when none is stored; the heading row current.
void SortReportCard(grid::FlexGrid& card);
// Stores the clicked column ("Value" by its unformatted key) and the order (descending
// with Shift), then sorts.
void ReportCardHeadingClicked(grid::FlexGrid& card, int column, bool shiftDown);

} // namespace home
