// The .TRS text reader on any bytes. A text that reads must write a whole text again,
// and that text must read too.

#include "study/StudyTextFile.h"
#include "study/clsTRS.h"

#include "library/CurrentLibrary.h"
#include "library/LibrarySchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/runtime/Codec1252.h"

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

// A library for the exchange and data-source names that reading adds, in a folder of its
// own that is also the program folder (for the settings the reader asks for).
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
    const QString text = rt::fromCp1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    clsTRS study(&library);
    if (!study.StringToTRS(text))
        return 0;
    const QString written = study.TRSToString();
    require(written.count(QStringLiteral("\r\n")) == trsfile::LineCount);

    clsTRS again(&library);
    require(again.StringToTRS(written));
    return 0;
}
