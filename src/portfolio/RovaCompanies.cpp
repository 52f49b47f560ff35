// The Rova records of a portfolio or of the whole library.

#include "clsPortfolioMgr.h"

#include "RovaRecordReader.h"

#include "library/CurrentLibrary.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/runtime/Error.h"

RovaCompanies clsPortfolioMgr::getCompanyCollectionFromPortID(std::int32_t portId, const rt::Variant& evaluatedOnly)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    // The whole library's rows hold only what a record reads: thousands of rows of
    // every Company column would cost more than the records' load itself.
    db::Snapshot rows =
        portId == -1 ? library->openQuery(QStringLiteral("SELECT %1 FROM Company WHERE SyncOutlierFlag <> 0")
                                              .arg(RovaRecordReader::companyColumnList()))
                     : getCompanyRecordSetForPortfolio(portId, !evaluatedOnly.isMissing());
    RovaRecordReader reader(*library, rows);
    RovaCompanies companies;
    companies.reserve(static_cast<std::size_t>(rows.recordCount()));
    for (; !rows.eof(); rows.moveNext()) {
        auto record = std::make_shared<clsROVACompany>();
        record->PortID = portId;
        record->LoadCurrentCompany(reader);
        companies.push_back(std::move(record));
    }
    return companies;
}
