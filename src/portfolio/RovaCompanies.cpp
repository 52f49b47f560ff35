// The Rova records of a portfolio or of the whole library.

#include "clsPortfolioMgr.h"

#include "library/CurrentLibrary.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/db/TableRecordset.h"
#include "platform/runtime/Error.h"

RovaCompanies clsPortfolioMgr::getCompanyCollectionFromPortID(std::int32_t portId, const rt::Variant& evaluatedOnly)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    db::Snapshot rows =
        portId == -1 ? library->openQuery(QStringLiteral("SELECT * FROM Company WHERE SyncOutlierFlag <> 0"))
                     : getCompanyRecordSetForPortfolio(portId, !evaluatedOnly.isMissing());
    // Opened once and shared by every record's seeks.
    db::TableRecordset years = library->openTable(QStringLiteral("Annual"));
    years.setIndex(QStringLiteral("PrimaryKey"));
    db::TableRecordset quarters = library->openTable(QStringLiteral("Quarterly"));
    quarters.setIndex(QStringLiteral("PrimaryKey"));
    RovaCompanies companies;
    for (; !rows.eof(); rows.moveNext()) {
        auto record = std::make_shared<clsROVACompany>();
        record->PortID = portId;
        record->LoadCurrentCompany(rows, years, quarters);
        companies.push_back(std::move(record));
    }
    return companies;
}
