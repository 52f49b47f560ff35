#pragma once

#include "Connection.h"
#include "Definitions.h"
#include "Snapshot.h"
#include "TableRecordset.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {

// A library database file: an SQLite file behind the operations that the library code
// uses (definitions, table recordsets, SQL snapshots, Execute, transactions). Every
// failure is an rt::Error with the engine's number (Errors.h). Writes use the rollback
// journal with full sync; an error inside a transaction leaves it for the caller to
// roll back.
class Database {
public:
    // A new, empty file, held exclusively; err::DatabaseExists when the file is there.
    static std::unique_ptr<Database> create(const QString& path);
    // err::FileNotFound; err::FileInUse when an exclusive open finds the file in use,
    // err::OpenedExclusively when a shared open finds it held; err::UnrecognizedFormat
    // for a file that is no database. SQLite files carry no password: one given is ignored.
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode = OpenMode::Exclusive,
                                          const QString& password = QString());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Rolls back an open transaction. Recordsets still open fail with err::ObjectClosed.
    void close();
    bool isOpen() const;
    // The full file name.
    QString path() const;
    OpenMode mode() const;
    // Only readable: opened so, or the file or its folder cannot be written by us, so
    // that every change would fail with err::ReadOnly or a disk error.
    bool isReadOnly() const;

    // Definitions; names compare without regard to case. Look-ups of missing items
    // throw err::TableNotFound (tables) or err::ItemNotFound.
    QStringList tableNames();
    bool hasTable(const QString& table);
    TableDef tableDef(const QString& table);
    bool hasField(const QString& table, const QString& field);
    bool hasIndex(const QString& table, const QString& index);
    std::vector<RelationDef> relations();
    bool hasRelation(const QString& name);
    RelationDef relation(const QString& name);

    // A table exists only once complete: created with its fields and indexes at once.
    void createTable(const TableDef& def);
    void deleteTable(const QString& table);
    void appendField(const QString& table, const FieldDef& field);
    void deleteField(const QString& table, const QString& field);
    void alterField(const QString& table, const FieldDef& field);
    void appendIndex(const QString& table, const IndexDef& index);
    void deleteIndex(const QString& table, const QString& index);
    void appendRelation(const RelationDef& relation);
    void deleteRelation(const QString& name);
    // Whether the fields of the table's primary and required indexes refuse Null in any
    // statement; files written before that rule may let raw SQL store a Null key.
    bool keysRefuseNull(const QString& table);
    // Rebuilds such a table in one transaction so that its keys refuse Null, leaving
    // out the rows that hold a Null key (no look-up by key reaches them); answers how
    // many were left out. Must run outside a transaction (err::InvalidOperation).
    std::int64_t refuseNullKeys(const QString& table);

    // err::TableNotFound for a table that does not exist.
    TableRecordset openTable(const QString& table);
    // One SELECT; every value from outside goes in as a "?" parameter.
    Snapshot openQuery(const QString& sql, const std::vector<rt::Variant>& params = {});
    // One statement that changes rows; any error fails it as a whole and is thrown
    // (err::SelectNotExecutable for a query). Answers the number of rows changed.
    std::int64_t execute(const QString& sql, const std::vector<rt::Variant>& params = {});

    // Nested ones are savepoints: an inner rollback undoes only the inner work.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionDepth() const;

    Connection& connection();

private:
    explicit Database(std::shared_ptr<Connection> connection);
    Connection& live();

    std::shared_ptr<Connection> m_connection;
};

} // namespace db
