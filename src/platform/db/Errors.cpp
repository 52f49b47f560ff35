/*
 * Turns engine error numbers and SQLite result codes into rt::Error values with the engine's
 * wording. make() fills a name into a text from the table. fromSqlite() sorts by the primary
 * result code, passes constraint failures on to be told apart by extended code or by the name of
 * the failed rule, and has the files beside the database examined when opening or writing is
 * refused. What has no counterpart keeps SQLite's own message under the number Reserved. The
 * SQLite handle is only read here, but it must still hold the failure being reported.
 */
#include "Errors.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <optional>

#include <sqlite3.h>

namespace db::err {

namespace {

// "|" stands for the name that the error is about.
const QHash<int, QString>& texts()
{
    // Built on the first call and shared from then on. A text without "|" has no place for a name,
    // so a name given with its number does not appear.
    static const QHash<int, QString> all{
        {Reserved, QStringLiteral("Reserved error (|); there is no message for this error.")},
        {TableExists, QStringLiteral("Table '|' already exists.")},
        {ObjectExists, QStringLiteral("Object '|' already exists.")},
        {NoCurrentIndex, QStringLiteral("Operation invalid without a current index.")},
        {UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit.")},
        {NoCurrentRecord, QStringLiteral("No current record.")},
        {DuplicateKey,
         QStringLiteral(
             "The changes you requested to the table were not successful because they would create "
             "duplicate values in the index, primary key, or relationship.  Change the data in the "
             "field or fields that contain duplicate data, remove the index, or redefine the index to "
             "permit duplicate entries and try again.")},
        {FileNotFound, QStringLiteral("Could not find file '|'.")},
        {ReadOnly, QStringLiteral("Cannot update.  Database or object is read-only.")},
        {NoTransaction,
         QStringLiteral(
             "You tried to commit or rollback a transaction without first beginning a transaction.")},
        {DiskError, QStringLiteral("Disk or network error.")},
        {InvalidPath, QStringLiteral("'|' isn't a valid path.  Make sure that the path name is spelled correctly "
                                     "and that you are connected to the server on which the file resides.")},
        {FileInUse, QStringLiteral("Could not use '|'; file already in use.")},
        {Corrupt, QStringLiteral("Can't open database '|'.  It may not be a database that your application "
                                 "recognizes, or the file may be corrupt.")},
        {NullKey, QStringLiteral("Index or primary key cannot contain a Null value.")},
        {SelectNotExecutable, QStringLiteral("Cannot execute a select query.")},
        {TableNotFound,
         QStringLiteral("The database engine cannot find the input table or query '|'.  Make sure "
                        "it exists and that its name is spelled correctly.")},
        {InvalidName, QStringLiteral("'|' isn't a valid name.  Make sure that it doesn't include invalid "
                                     "characters or punctuation and that it isn't too long.")},
        {FieldTooSmall, QStringLiteral("The field is too small to accept the amount of data you attempted to "
                                       "add.  Try inserting or pasting less data.")},
        {FieldNotUpdatable, QStringLiteral("Field cannot be updated.")},
        {RecordDeleted, QStringLiteral("Record is deleted.")},
        {FieldExists, QStringLiteral("Can't define field more than once.")},
        {RelatedRecordsExist,
         QStringLiteral(
             "The record cannot be deleted or changed because table '|' includes related records.")},
        {RelatedRecordRequired,
         QStringLiteral(
             "You cannot add or change a record because a related record is required in table '|'.")},
        {DatabaseExists, QStringLiteral("Database already exists.")},
        {Locked, QStringLiteral("Could not update; currently locked.")},
        {InvalidOperation, QStringLiteral("Invalid operation.")},
        {NotSupported, QStringLiteral("Operation is not supported for this type of object.")},
        {InvalidFieldType, QStringLiteral("Invalid field data type.")},
        {NoFields, QStringLiteral("No field defined--cannot append TableDef or Index.")},
        {ItemNotFound, QStringLiteral("Item not found in this collection.")},
        {FieldInIndex,
         QStringLiteral("Can't delete a field that is part of an index or is needed by the system.")},
        {IndexInRelationship,
         QStringLiteral("Can't delete this index or table.  It is either the current index or is used in a "
                        "relationship.")},
        {PrimaryKeyExists, QStringLiteral("Primary key already exists.")},
        {IndexExists, QStringLiteral("Index already exists.")},
        {InRelationship,
         QStringLiteral("Can't delete or change '|'.  It is part of one or more relationships.")},
        {RequiredNull,
         QStringLiteral("The field '|' can't contain a Null value because the Required property "
                        "for this field is set to True.  Enter a value in this field.")},
        {ZeroLength, QStringLiteral("Field '|' cannot be a zero-length string.")},
        {UnrecognizedFormat, QStringLiteral("Unrecognized database format '|'.")},
        {NumericOverflow, QStringLiteral("Numeric field overflow.")},
        {OpenedExclusively,
         QStringLiteral(
             "You attempted to open a database that is already opened exclusively by another user.  "
             "Try again when the database is available.")},
        {RelationMismatch,
         QStringLiteral("Relationship must be on the same number of fields with the same data types.")},
        {ObjectClosed, QStringLiteral("Object invalid or no longer set.")},
        {ConversionError, QStringLiteral("Data type conversion error.")},
        {NoUniqueIndex,
         QStringLiteral("No unique index found for the referenced field of the primary table.")},
        {NotAnIndex, QStringLiteral("'|' is not an index in this table.")},
    };
    return all;
}

// The name inside "CHECK constraint failed: T.F:rule" or "NOT NULL constraint failed: T.F".
QString constraintSubject(const QString& message)
{
    // "NOT NULL constraint failed: Books.Title" gives "Books.Title". The space in the separator
    // keeps it apart from the bare colon before a rule name, and a message without it gives an
    // empty string.
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    return colon < 0 ? QString() : message.mid(colon + 2).trimmed();
}

rt::Error fromCheck(const QString& message)
{
    const QString subject = constraintSubject(message);
    // Check constraints carry their rule after the last colon. In "Books.Title:nonempty" that
    // colon is at 11, which leaves "Books.Title" as the field. Renaming a rule where tables are
    // created would send its failures to the Reserved case below.
    const qsizetype rule = subject.lastIndexOf(QLatin1Char(':'));
    const QString field = rule < 0 ? subject : subject.left(rule);
    if (subject.endsWith(QLatin1String(":size")))
        return make(FieldTooSmall);
    if (subject.endsWith(QLatin1String(":nonempty")))
        return make(ZeroLength, field);
    if (subject.endsWith(QLatin1String(":key")))
        return make(NullKey);
    return rt::Error(Reserved, message);
}

rt::Error fromConstraint(int extended, const QString& message, const std::function<FailureContext()>& contextOf)
{
    // The primary code says just that some constraint failed; the extended code tells which kind.
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return make(DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL:
        return make(RequiredNull, constraintSubject(message));
    case SQLITE_CONSTRAINT_CHECK:
        return fromCheck(message);
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
        // SQLite's message for a foreign key names no table, so the caller's function supplies it.
        // It is called in this case alone, which spares other failures the look-up, and it must
        // hold something callable.
        const FailureContext context = contextOf();
        return context.operation == Operation::Delete ? make(RelatedRecordsExist, context.relatedTable)
                                                      : make(RelatedRecordRequired, context.relatedTable);
    }
    default:
        return rt::Error(Reserved, message);
    }
}

} // namespace

rt::Error make(Number number, const QString& name)
{
    // value() hands out a copy, so filling in the name leaves the shared text untouched:
    // TableExists with "Books" becomes "Table 'Books' already exists." A number without a text
    // gets the Reserved wording but keeps its own number.
    QString text =
        texts().value(number, QStringLiteral("Reserved error (|); there is no message for this error."));
    text.replace(QLatin1Char('|'), name);
    return rt::Error(number, text);
}

namespace {

// A file the engine opens beside the database that the connection refuses (a FIFO, a
// socket, a device): the error that names it.
std::optional<rt::Error> notRegularBeside(const QString& databasePath)
{
    // SQLite forms these names by adding to the full file name: library.db has library.db-journal
    // beside it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QFileInfo beside(databasePath + QLatin1String(suffix));
        // exists() follows links and is false for one that leads nowhere, hence the separate link
        // test. isFile() follows them too, so a link to a regular file is accepted.
        if ((beside.exists() || beside.isSymLink()) && !beside.isFile())
            return rt::Error(InvalidPath, QStringLiteral("'%1' cannot be opened: the file beside it, '%2', is not a "
                                                         "regular file.")
                                              .arg(databasePath, beside.filePath()));
    }
    return std::nullopt;
}

} // namespace

rt::Error cantOpen(const QString& databasePath)
{
    // An irregular file beside the database is the more exact answer and takes precedence; without
    // one the database's own path is blamed.
    return notRegularBeside(databasePath).value_or(make(InvalidPath, databasePath));
}

rt::Error fromSqlite(sqlite3* handle, int resultCode, const FailureContext& context)
{
    // Capturing by reference is enough, because the function is used before this call returns.
    return fromSqlite(handle, resultCode, [&context] { return context; });
}

rt::Error fromSqlite(sqlite3* handle, int resultCode, const std::function<FailureContext()>& context)
{
    // Code and message are taken before the context function can run: its table look-ups may use
    // the same connection and replace the error stored there. Without a handle there is just the
    // result code, with SQLite's general text for it.
    const int extended = handle ? sqlite3_extended_errcode(handle) : resultCode;
    const QString message =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    // The low byte is the primary code, so extended results fall into the same cases:
    // SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    switch (resultCode & 0xff) {
    case SQLITE_CONSTRAINT:
        return fromConstraint(extended, message, context);
    // BUSY comes from a lock held by another connection, LOCKED from a conflict within the same
    // connection or a shared cache; callers see one error for both.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return make(Locked);
    case SQLITE_READONLY:
        // A read-only connection that cannot open a journal beside the file says so too.
        return notRegularBeside(QString::fromUtf8(handle ? sqlite3_db_filename(handle, "main") : ""))
            .value_or(make(ReadOnly));
    // A full disk is reported like a failed read or write, as the engine's texts have no entry of
    // their own for it.
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return make(DiskError);
    case SQLITE_CANTOPEN:
        // The path comes from the connection; without a handle none is known and the name stays
        // empty.
        return cantOpen(QString::fromUtf8(handle ? sqlite3_db_filename(handle, "main") : ""));
    case SQLITE_NOTADB:
        return make(UnrecognizedFormat, QString::fromUtf8(handle ? sqlite3_db_filename(handle, "main") : ""));
    case SQLITE_CORRUPT:
        return make(Corrupt, QString::fromUtf8(handle ? sqlite3_db_filename(handle, "main") : ""));
    default:
        break;
    }
    // A missing table arrives under SQLite's general error code, so the message is the one thing
    // that identifies it. "no such table: main.Books" gives "Books"; the prefix of another
    // attached database would stay in the name.
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:main\\.)?(.+)$"));
    if (const auto m = noTable.match(message); m.hasMatch())
        return make(TableNotFound, m.captured(1));
    // Built directly and not through make(), so that SQLite's message reaches the caller in place
    // of the fixed Reserved text.
    return rt::Error(Reserved, message);
}

} // namespace db::err
