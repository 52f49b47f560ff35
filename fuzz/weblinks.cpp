// The web-links database (Urldb.mdb) on any bytes, as a restore brings it into the
// program folder: opened as the program opens it, then one company's address looked
// up. A file it refuses must be left as it came; one it opens holds the web-links
// database's own definitions, and so nothing that runs.

#include "LibraryFileFuzzSupport.h"

#include "exchange/UrlDb.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = placeInput(QStringLiteral("Urldb.mdb"), data, size);
    const QByteArray before = bytesOf(path);
    try {
        if (!OpenUrlDb()) {
            require(bytesOf(path) == before);
            return 0;
        }
        require(schemaObjectsThatRun(UrlDb()).isEmpty());
        require(UrlDbSchemaDifference(UrlDb()).isEmpty());
        FindCompanyUrl(QStringLiteral("AGI"));
    } catch (const rt::Error&) {
        // Told to the user as any web-links error.
    }
    CloseUrlDb();
    return 0;
}
