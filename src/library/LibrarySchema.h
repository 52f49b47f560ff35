#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <memory>
#include <vector>

// The stock library's persistent format: twelve tables, their indexes, six relations
// and the seed rows of a new library.

// The tables in creation order, each with its columns in order and its indexes.
const std::vector<db::TableDef>& LibraryTables();
// Rel0 to Rel5.
const std::vector<db::RelationDef>& LibraryRelations();

// Creates the library file at path with the whole schema and the seed rows, and
// answers it open (exclusively). Any failure is thrown to the caller, and then no
// file is left at path: the library is built beside it and renamed into place only
// once complete. err::DatabaseExists when path is taken.
std::unique_ptr<db::Database> CreateLibrarySchema(const QString& path);

// True when the open database has the tables that make it usable as a library;
// otherwise shows "<full file name> doesnt appear to be a valid Veldrin database!"
// and answers False (shownName, when given, stands for the file name). A damaged file's
// err::Corrupt is thrown.
bool CheckLibraryTables(db::Database& library, const QString& shownName = QString());
