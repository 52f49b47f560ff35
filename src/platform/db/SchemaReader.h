#pragma once

#include "Connection.h"
#include "Definitions.h"

#include <QStringList>

// Definitions read back from the file itself: column types from their declared types,
// Required from NOT NULL, zero-length rules from the named checks, indexes from
// SQLite's index list and the catalogue's flags.
namespace db {

// Tables of the program, without SQLite's and the catalogue's, in name order.
QStringList tableNames(Connection& connection);
bool tableExists(Connection& connection, const QString& table);
// Any table, the internal ones included.
bool rawTableExists(Connection& connection, const QString& table);

// err::TableNotFound when the table does not exist.
TableDef readTableDef(Connection& connection, const QString& table);
TableInfo readTableInfo(Connection& connection, const QString& table);
// Whether every field of the table's primary and required indexes refuses Null in the
// file itself (see schemasql::createTable); err::TableNotFound.
bool keysRefuseNull(Connection& connection, const QString& table);

} // namespace db
