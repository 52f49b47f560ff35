#pragma once

#include "Definitions.h"

#include <QStringList>

#include <vector>

// The rules a definition must keep before it reaches the file, each failing with the
// engine's error.
namespace db::checks {

void field(const FieldDef& field);
// A table name beginning with "sqlite_" is refused as well: the engine keeps those.
void table(const TableDef& def);
// The index against the table it is for (its own name, fields that exist).
void index(const TableDef& def, const IndexDef& index);
void relation(const RelationDef& relation, const TableDef& table, const TableDef& foreignTable,
              const std::vector<RelationDef>& existing);

bool sameFieldSet(const QStringList& a, const QStringList& b);
// A unique index on exactly these fields, or the counter alone: what a foreign key needs.
bool hasUniqueCover(const TableDef& def, const QStringList& fields, const QString& exceptIndex = QString());
bool relationUsesField(const RelationDef& relation, const QString& table, const QString& field);

} // namespace db::checks
