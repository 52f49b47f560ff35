/*
 * Sets offenseResolution back to 0 on a company's rows in PortfolioShares with a single UPDATE;
 * when no library is open, it raises error 91 before anything is written.
 */
#include "clsPortfolioMgr.h"

#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

clsPortfolioMgr::clsPortfolioMgr() = default;

void clsPortfolioMgr::setOffenseFlag(std::int32_t companyID, bool /*needsOffense*/)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    library->execute(QStringLiteral("UPDATE PortfolioShares SET offenseResolution = 0 WHERE CompanyID = ?"),
                     {rt::Variant(companyID)});
}
