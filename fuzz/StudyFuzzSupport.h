#pragma once

// What the company-file fuzz targets share: a check that ends the run, and a library for
// the exchange and data-source names that reading adds, in a folder of its own that is
// also the program folder (for the settings a new study asks for).

#include "library/CurrentLibrary.h"
#include "library/LibrarySchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

inline db::Database& fuzzLibrary()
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
