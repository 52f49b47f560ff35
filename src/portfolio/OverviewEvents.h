#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>

// What the portfolio overview does on a bus event, decided apart from the window.
enum class OverviewReaction {
    Ignore,
    Refresh,  // rebuild the records, grids and report card
    Retitle,  // renew the caption and the portfolio list
    Relist,   // re-read the portfolio list, keeping the portfolio shown
    Close,    // the portfolio shown is gone
    Reselect, // re-read the portfolio list and select the portfolio asked for
};

// PortfolioEvent: "ChangeHoldings" of any portfolio refreshes; "Update" ("PortID") of the
// portfolio shown retitles and "Delete" ("portfolioID") of it closes; "Add", and "Update"
// or "Delete" of another portfolio, re-read the list.
OverviewReaction PortfolioEventReaction(const QString& tag, const rt::Variant& parameter, std::int32_t shownPortID);

// StockLibraryEvent "UpdateCompanyData": a company id refreshes only when the portfolio
// shown holds that company (asked through heldHere); no id refreshes.
OverviewReaction StockLibraryEventReaction(const QString& tag, const rt::Variant& parameter,
                                           const std::function<bool(std::int32_t companyID)>& heldHere);

// DatabaseEvent "Available" and "Updated" reselect.
OverviewReaction DatabaseEventReaction(const QString& tag);
