#pragma once

#include "Definitions.h"

#include <QString>

#include <vector>

// The SQL text of definitions. Names are checked plain and quoted; default values,
// the only values here, come from our own definitions.
namespace db::schemasql {

QString column(const QString& table, const FieldDef& field);
// The column as its table's statement holds it: with the check that a key field refuses Null.
QString columnInTable(const TableDef& def, const FieldDef& field);
// The constraint that enforces the relation in its foreign table.
QString foreignKey(const RelationDef& relation);
// Whether the field belongs to a primary or required index of the table and, being
// neither required, a counter nor Yes/No, needs a check of its own to refuse Null.
bool needsKeyCheck(const TableDef& def, const FieldDef& field);
// The table under sqlName (the rebuild's temporary name, or its own name), with a
// foreign key for each enforced relation in which it is the foreign table. The fields
// of its primary and required indexes refuse Null.
QString createTable(const TableDef& def, const std::vector<RelationDef>& foreignKeys, const QString& sqlName);
QString createIndex(const QString& table, const IndexDef& index);

// A table's statement is its opening, its columns then its foreign keys joined by the
// separator, and the closing: as the engine stores it, and keeps it through an ADD COLUMN
// (inserted after the last column) and a RENAME.
QString tableOpening(const QString& sqlName);
inline const QString PartSeparator = QStringLiteral(", ");
inline const QString TableClosing = QStringLiteral(")");

} // namespace db::schemasql
