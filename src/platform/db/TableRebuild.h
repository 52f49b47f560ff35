#pragma once

#include "Definitions.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace db {

class Connection;

// SQLite changes a column's rules or a table's foreign keys only by building the
// table anew. The plan: the new definition, for each of its fields the old column it
// is copied from (empty: none), the foreign keys, and catalogue changes that belong
// to the same transaction.
struct RebuildPlan {
    TableDef def;
    QStringList sources;
    std::vector<RelationDef> foreignKeys;
    std::function<void()> alsoInTransaction;
    QString keptRows; // a condition of our own on the old table's rows; empty: all rows
};

// Creates the new table under a temporary name, copies every row (or the kept ones)
// with its rowid, replaces the old table, recreates the indexes and keeps the counter's high-water
// mark, in one transaction: a failure leaves the table as it was. Foreign keys are
// checked at the end; err::RelatedRecordRequired when rows break them. Must run
// outside a transaction (SQLite turns foreign keys off only there): err::InvalidOperation.
void rebuildTable(Connection& connection, const RebuildPlan& plan);

} // namespace db
