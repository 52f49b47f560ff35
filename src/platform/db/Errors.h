#pragma once

#include "platform/runtime/Error.h"

#include <QString>

#include <functional>

struct sqlite3;

// Database errors carry the original engine's numbers and texts wherever one applies,
// so that messages built from "number description" read as users know them.
//
//   SQLite result                          number  meaning
//   file missing at open                   3024    Could not find file
//   SQLITE_BUSY at an exclusive open       3045    file already in use
//   SQLITE_BUSY at a shared open           3356    opened exclusively by another user
//   SQLITE_NOTADB                          3343    unrecognized database format
//   SQLITE_CORRUPT                         3049    may be corrupt
//   SQLITE_READONLY                        3027    database is read-only
//   SQLITE_BUSY / LOCKED later on          3218    currently locked
//   SQLITE_IOERR, SQLITE_FULL              3043    disk error
//   SQLITE_CANTOPEN                        3044    not a valid path
//   CONSTRAINT_UNIQUE / PRIMARYKEY         3022    duplicate values in the index
//   CONSTRAINT_NOTNULL                     3314    Required field is Null
//   CONSTRAINT_CHECK "T.F:size"            3163    field too small
//   CONSTRAINT_CHECK "T.F:nonempty"        3315    zero-length text refused
//   CONSTRAINT_CHECK "T.F:key"             3058    Null in a primary or required index
//   CONSTRAINT_FOREIGNKEY on add/change    3201    related record required
//   CONSTRAINT_FOREIGNKEY on delete        3200    related records exist
//   "no such table"                        3078    cannot find the input table
//   anything else                          3000    SQLite's own message
namespace db::err {

enum Number : int {
    Reserved = 3000,
    TableExists = 3010,
    ObjectExists = 3012,
    NoCurrentIndex = 3019,
    UpdateWithoutEdit = 3020,
    NoCurrentRecord = 3021,
    DuplicateKey = 3022,
    FileNotFound = 3024,
    ReadOnly = 3027,
    NoTransaction = 3034,
    DiskError = 3043,
    InvalidPath = 3044,
    FileInUse = 3045,
    Corrupt = 3049,
    NullKey = 3058,
    SelectNotExecutable = 3065,
    TableNotFound = 3078,
    InvalidName = 3125,
    FieldTooSmall = 3163,
    FieldNotUpdatable = 3164,
    RecordDeleted = 3167,
    FieldExists = 3191,
    RelatedRecordsExist = 3200,
    RelatedRecordRequired = 3201,
    DatabaseExists = 3204,
    Locked = 3218,
    InvalidOperation = 3219,
    NotSupported = 3251,
    InvalidFieldType = 3259,
    NoFields = 3264,
    ItemNotFound = 3265,
    FieldInIndex = 3280,
    IndexInRelationship = 3281,
    PrimaryKeyExists = 3283,
    IndexExists = 3284,
    InRelationship = 3303,
    RequiredNull = 3314,
    ZeroLength = 3315,
    UnrecognizedFormat = 3343,
    NumericOverflow = 3349,
    OpenedExclusively = 3356,
    RelationMismatch = 3368,
    ObjectClosed = 3420,
    ConversionError = 3421,
    NoUniqueIndex = 3609,
    NotAnIndex = 3800,
};

rt::Error make(Number number, const QString& name = QString());
// The engine could not open the database file or one it needs beside it (its journal,
// its log, the log's index): a file beside it that is not a regular file is named.
rt::Error cantOpen(const QString& databasePath);

// What a failing statement was doing, so that a foreign-key failure gets the right
// number, and the table on the other side of the relation for its text.
enum class Operation { Other, Insert, Update, Delete };
struct FailureContext {
    Operation operation = Operation::Other;
    QString relatedTable;
};

// The error for a failed SQLite call on this connection.
rt::Error fromSqlite(sqlite3* handle, int resultCode, const FailureContext& context = {});
// The same, the context asked for only by an error that names it, after the engine's
// error has been read.
rt::Error fromSqlite(sqlite3* handle, int resultCode, const std::function<FailureContext()>& context);

} // namespace db::err
