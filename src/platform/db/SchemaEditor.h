#pragma once

#include "Definitions.h"

#include <cstdint>

namespace db {

class Connection;

// Changes of definitions, each complete or not at all. Adding a plain column uses
// ALTER TABLE; changing a column's rules, deleting a column and adding or deleting
// an enforced relation rebuild the table (see TableRebuild.h), which cannot run
// inside a transaction.
namespace schema {

void createTable(Connection& connection, const TableDef& def);
void deleteTable(Connection& connection, const QString& table);
void appendField(Connection& connection, const QString& table, const FieldDef& field);
void deleteField(Connection& connection, const QString& table, const QString& field);
// Changes Required, AllowZeroLength or the default of a column; its type stays.
void alterField(Connection& connection, const QString& table, const FieldDef& field);
void appendIndex(Connection& connection, const QString& table, const IndexDef& index);
void deleteIndex(Connection& connection, const QString& table, const QString& index);
void appendRelation(Connection& connection, const RelationDef& relation);
void deleteRelation(Connection& connection, const QString& name);
// Rebuilds a table whose file lets a key field hold Null, so that it refuses Null from
// now on (see keysRefuseNull). Rows with a Null in a field of a primary or required
// index are left out: no look-up by key can reach them. Answers how many were left out.
std::int64_t refuseNullKeys(Connection& connection, const QString& table);

} // namespace schema
} // namespace db
