// The .VDX reader on any bytes. A file that reads holds a study that writes a record
// again, and that record reads too.

#include "study/VdxFile.h"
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

void require(bool condition)
{
    if (!condition)
        std::abort();
}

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
    if (!vdxfile::ReadVdxBytes(study, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        static_cast<void>(study.GetQtrData(0, k));
    const QByteArray written = study.TRSToVDXStream();
    clsTRS again(&library);
    require(vdxfile::ReadVdxBytes(again, written));
    return 0;
}
