/*
 * Turns the tag and parameter of a bus event into one reaction and leaves carrying it out to the
 * caller. Each function compares the tag with the few it knows, case-sensitively, and answers
 * Ignore for the rest, so a new tag has no effect until it gets a branch here. Where the reaction
 * depends on what is shown, the caller passes that in, as an id or as heldHere.
 */
#include "OverviewEvents.h"

#include "frame/clsCollector.h"
#include "platform/runtime/Convert.h"

namespace {

// The bag's key as a portfolio id; a missing bag or key matches no portfolio.
bool isPortfolio(const rt::Variant& parameter, const QString& key, std::int32_t portID)
{
    const auto bag = parameter.isObject() ? parameter.objectAs<clsCollector>() : nullptr;
    if (!bag)
        return false;
    const rt::Variant id = bag->item(key);
    // The tests before CDbl keep missing and non-numeric ids away from the conversion. Comparing
    // as doubles avoids rounding: an id of 12.5 does not match portfolio 12.
    return rt::IsNumeric(id) && !id.isEmpty() && !id.isNull() && rt::CDbl(id) == portID;
}

} // namespace

OverviewReaction PortfolioEventReaction(const QString& tag, const rt::Variant& parameter, std::int32_t shownPortID)
{
    if (tag == QStringLiteral("ChangeHoldings"))
        return OverviewReaction::Refresh;
    // The "Portfolio:" list names every portfolio, so a new, renamed or deleted one
    // changes it whichever is shown.
    if (tag == QStringLiteral("Update"))
        return isPortfolio(parameter, QStringLiteral("PortID"), shownPortID) ? OverviewReaction::Retitle
                                                                             : OverviewReaction::Relist;
    // The id sits under another key here than in "Update", so the key must follow the tag.
    if (tag == QStringLiteral("Delete"))
        return isPortfolio(parameter, QStringLiteral("portfolioID"), shownPortID) ? OverviewReaction::Close
                                                                                  : OverviewReaction::Relist;
    if (tag == QStringLiteral("Add"))
        return OverviewReaction::Relist;
    return OverviewReaction::Ignore;
}

OverviewReaction StockLibraryEventReaction(const QString& tag, const rt::Variant& parameter,
                                           const std::function<bool(std::int32_t companyID)>& heldHere)
{
    if (tag != QStringLiteral("UpdateCompanyData"))
        return OverviewReaction::Ignore;
    // Without a usable number heldHere cannot be asked, so the company shown might be affected.
    if (parameter.isMissing() || parameter.isEmpty() || parameter.isNull() || !rt::IsNumeric(parameter))
        return OverviewReaction::Refresh;
    const auto companyID = static_cast<std::int32_t>(rt::CDbl(parameter));
    // An empty heldHere counts as holding nothing.
    return heldHere && heldHere(companyID) ? OverviewReaction::Refresh : OverviewReaction::Ignore;
}

OverviewReaction DatabaseEventReaction(const QString& tag)
{
    return tag == QStringLiteral("Available") || tag == QStringLiteral("Updated") ? OverviewReaction::Reselect
                                                                                   : OverviewReaction::Ignore;
}
