// The company locator's database on any bytes, opened and checked as the locator does,
// then one look-up. A file it refuses must be left as it came, unless it was repaired
// first; a file the repair replaced is kept whole beside it; a file it opens holds
// nothing that runs when read (no trigger, view or virtual table).

#include "LibraryFileFuzzSupport.h"

#include "frame/clsCollector.h"
#include "library/clsCompanyDBMgr.h"
#include "platform/runtime/Error.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = placeInput(QStringLiteral("Company.mdb"), data, size);
    require(path == clsCompanyDBMgr::finderFile());
    const QByteArray before = bytesOf(path);
    try {
        clsCompanyDBMgr manager;
        const std::shared_ptr<clsCollector> opened = manager.OpenCompanyDB();
        const QString kept = fuzzHome().filePath(QStringLiteral("oldCompany.mdb"));
        if (QFileInfo::exists(kept))
            require(repairWasTried() && bytesOf(kept) == before);
        if (!opened->item(QStringLiteral("result")).toBoolean()) {
            require(repairWasTried() || bytesOf(path) == before);
            return 0;
        }
        const auto finder = opened->item(QStringLiteral("Database")).objectAs<FinderDatabase>();
        require(finder && schemaObjectsThatRun(finder->database()).isEmpty());
        manager.getCompanyData(QStringLiteral("IBM"));
    } catch (const rt::Error&) {
        // Told to the user as any locator error.
    }
    return 0;
}
