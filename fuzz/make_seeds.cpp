// Writes the seed files of the database-file targets with the program's own schema code:
// a library of one company (for the open and the repair), a company locator database and a
// web-links database, each compacted with pages of 512 bytes so that the fuzzer's inputs
// stay small and each run is short.
//   fuzz_make_seeds <seeds folder>

#include "FinderBuilder.h"
#include "LibraryBuilder.h"

#include "exchange/UrlDb.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void compactSmall(const QString& path)
{
    std::unique_ptr<db::Database> database = db::Database::open(path);
    database->connection().exec(QStringLiteral("PRAGMA page_size = 512"));
    database->connection().exec(QStringLiteral("VACUUM"));
    database->close();
}

QString fresh(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <seeds folder>\n");
        return 2;
    }
    const QDir seeds(QString::fromLocal8Bit(argv[1]));

    CompanyFixture company;
    company.name = QStringLiteral("Brookfield Tools");
    company.ticker = QStringLiteral("BFT");
    for (const char* target : {"library", "repair"}) {
        const QString library =
            fresh(seeds.filePath(QString::fromLatin1(target) + QStringLiteral("/one-company.mdb")));
        BuildLibrary(library, {company}).database->close();
        compactSmall(library);
    }

    const QString finder = fresh(seeds.filePath(QStringLiteral("locator/seven-companies.mdb")));
    BuildFinderDatabase(finder);
    compactSmall(finder);

    const QString links = fresh(seeds.filePath(QStringLiteral("weblinks/urldb.mdb")));
    if (!CreateUrlDb(links))
        return 1;
    compactSmall(links);
    return 0;
}
