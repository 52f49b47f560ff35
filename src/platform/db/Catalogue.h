#pragma once

#include "Definitions.h"

#include <QHash>
#include <QString>

#include <vector>

namespace db {

class Connection;

// What SQLite cannot hold itself: the primary, required and ignore-nulls flags of an
// index, and every relation by name (enforced ones are also foreign keys of the
// foreign table). Two small tables, "_indexes" and "_relations", that the sqlite3
// tool reads like any other; a file without them simply has no flags or relations.
namespace catalogue {

struct IndexFlags {
    bool primary = false;
    bool required = false;
    bool ignoreNulls = false;
};

bool isInternalTable(const QString& name);
void ensure(Connection& connection);

// Keyed by the index name case-folded.
QHash<QString, IndexFlags> indexFlags(Connection& connection, const QString& table);
void putIndex(Connection& connection, const QString& table, const IndexDef& index);
void dropIndex(Connection& connection, const QString& table, const QString& index);
void dropTable(Connection& connection, const QString& table);

std::vector<RelationDef> relations(Connection& connection);
void putRelation(Connection& connection, const RelationDef& relation);
void dropRelation(Connection& connection, const QString& name);

} // namespace catalogue
} // namespace db
