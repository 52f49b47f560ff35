// A library file on any bytes, opened as the program opens a library from outside (the
// open dialog): the library manager's open, checks, validation and upgrade, then the
// company list and one study load. A file the manager refuses must be left as it came,
// unless the manager repaired it first (it tells the user so), and then the damaged file
// is kept whole beside it; a library it opens holds the library's own definitions and
// passes the engine's integrity and foreign-key checks.

#include "LibraryFileFuzzSupport.h"

#include "library/CurrentLibrary.h"
#include "library/LibraryUpgrade.h"
#include "library/clsLibMgr.h"
#include "platform/runtime/Convert.h"
#include "study/clsTRS.h"

#include <QFileInfo>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = placeInput(QStringLiteral("outside.mdb"), data, size);
    const QByteArray before = bytesOf(path);
    fuzzUser().dialogs.openAnswers = {path};

    clsLibMgr manager;
    const bool opened = manager.LibOpenExisting();
    const QString kept = fuzzHome().filePath(QStringLiteral("oldFile.mdb"));
    if (QFileInfo::exists(kept))
        require(repairWasTried() && bytesOf(kept) == before);
    db::Database* library = CurrentLibrary();
    if (!opened || !library || !library->isOpen()) {
        require(repairWasTried() || bytesOf(path) == before);
        return 0;
    }
    require(LibrarySchemaDifference(*library).isEmpty());
    require(passesEngineChecks(*library));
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
        // A value the study cannot take: the program tells it, as any library error.
    }
    return 0;
}
