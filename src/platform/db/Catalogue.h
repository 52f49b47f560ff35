#pragma once

#include "Definitions.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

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

// The statements of the two tables as the engine stores them, and the names of the
// indexes that the engine makes for their keys.
QStringList storedStatements();
QStringList keyIndexNames();
const QString& indexTableName();
const QString& relationTableName();
// Whether the file's catalogue holds exactly the rows that putIndex (for each table and
// index) and putRelation write, each compared with the same values bound, and no other.
bool holdsExactlyIndexes(Connection& connection, const std::vector<std::pair<QString, IndexDef>>& indexes);
bool holdsExactlyRelations(Connection& connection, const std::vector<RelationDef>& relations);

std::vector<RelationDef> relations(Connection& connection);
void putRelation(Connection& connection, const RelationDef& relation);
void dropRelation(Connection& connection, const QString& name);

} // namespace catalogue
} // namespace db
