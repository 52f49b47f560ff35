// The .SDF reader on any bytes. A file that reads leaves a study whose quarter window
// ends with its last quarter of data.

#include "study/SdfFile.h"
#include "study/clsTRS.h"

#include "library/CurrentLibrary.h"
#include "library/LibrarySchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A library for the exchange and data-source look-ups, in a folder of its own that is
// also the program folder (for the settings a new study asks for).
db::Database& fuzzLibrary()
{
    static QTemporaryDir home;
    static std::unique_ptr<db::Database> library = [] {
        qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
        auto created = CreateLibrarySchema(home.filePath(QStringLiteral("vd.mdb")));
        created->connection().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        setCurrentLibrary(created.get());
        return created;
    }();
    return *library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    db::Database& library = fuzzLibrary();
    clsTRS study(&library);
    if (!sdffile::ReadSdfBytes(study, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        static_cast<void>(study.GetQtrData(0, k));
    if (study.LastQuarterYear() != study.GetQtrData(13, clsTRS::VisibleQuarters).toInteger())
        std::abort();
    return 0;
}
