#pragma once

#include "platform/db/Definitions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Database;
}

// A file's definitions compared with the program's own, before anything in the file
// runs: the statement of each table and index as the engine stores it, regenerated from
// the program's definitions in each form that the program's own history wrote, the set
// of schema rows, and the rows of the catalogue. Only the schema's text and the
// catalogue's rows are read; no row of a table, no constraint evaluated.

// One table in the forms the program wrote it.
struct OwnTable {
    db::TableDef def;                // the current definition
    bool mayBeAbsent = false;        // a file may lack the whole table
    QStringList mayLackColumns;      // added to older files by an upgrade step
    QStringList mayLackIndexes;      // older files may lack the index altogether
    QStringList uniqueInOlderFiles;  // indexes that older files hold unique
    QStringList zeroLengthEitherWay; // text columns stored with or without their non-empty check
    bool keyChecksMayBeAbsent = false;
    bool olderSingleTypes = false; // Single columns declared as older builds declared them
};

struct OwnSchema {
    std::vector<OwnTable> tables;
    std::vector<db::RelationDef> relations;
};

struct SchemaComparison {
    // Empty when the file's definitions are the program's own; else which table, index
    // or row differs and how, in a sentence without its final stop.
    QString difference;
    // Tables that the file lacks and may not lack.
    QStringList missingTables;

    bool same() const { return difference.isEmpty(); }
};

SchemaComparison CompareWithOwnSchema(db::Database& database, const OwnSchema& own);
