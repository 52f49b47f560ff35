// A library file on any bytes, opened as the program opens the library its settings
// name: the library manager's open, validation and upgrade, then the company list and
// one study load. A file the manager refuses must be left as it came, unless the manager
// repaired it first (it tells the user so).

#include "LibraryFileFuzzSupport.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "library/clsLibMgr.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "study/clsTRS.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = placeInput(QStringLiteral("vd.mdb"), data, size);
    const QByteArray before = bytesOf(path);
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), path);
    LoadSettings();

    clsLibMgr manager;
    manager.LibOpenInitialDBFromIni();
    db::Database* library = CurrentLibrary();
    if (!library || !library->isOpen()) {
        require(repairWasTried() || bytesOf(path) == before);
        return 0;
    }
    try {
        std::vector<std::int32_t> ids;
        db::Snapshot rows = library->openQuery(QStringLiteral("SELECT CompanyId, Name, Ticker FROM Company ORDER BY Name"));
        for (; !rows.eof(); rows.moveNext())
            ids.push_back(rt::CLng(rows.field(0)));
        if (!ids.empty()) {
            clsTRS study(library);
            study.DBtoTRS(ids.front());
        }
    } catch (const rt::Error&) {
        // A damaged page met after the checks: the program tells it, as any library error.
    }
    return 0;
}
