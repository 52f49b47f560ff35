#pragma once

#include "Definitions.h"
#include "IndexOrder.h"
#include "NameIndex.h"
#include "Statement.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class OpenMode {
    Exclusive, // the file is locked at open until close: nobody else may open it
    Shared,    // other shared users may open it too
    ReadOnly,  // shared, and nothing is written
    // Read-only, for rescuing rows from a damaged file: a file shorter than its header
    // says still opens, and each damaged page fails only the reads that reach it.
    Salvage,
};

// Opened so that nothing is written.
inline bool readsOnly(OpenMode mode)
{
    return mode == OpenMode::ReadOnly || mode == OpenMode::Salvage;
}

// A table's definition as read from the file, with what its recordsets need besides.
struct TableInfo {
    TableDef def;
    NameIndex ordinals;            // field name -> position
    mutable NameCache names;       // before ordinals, for every recordset of the table
    std::vector<int> requiredKeys; // positions of the fields of primary or required indexes
    QString parentTable;           // of the first enforced relation in which it is the foreign table
    QString childTable;            // of the first enforced relation in which it is the table

    // What the recordsets of the table would otherwise build for every row they open
    // or write, built once for the definition: the walk in each index's order (the
    // rowid's for nullptr), the text that saves a row for each set of assigned fields
    // (adding or editing), and the values a new row starts with.
    const IndexOrder& order(const IndexDef* index) const;
    const QString& writeSql(const std::vector<std::uint8_t>& assigned, bool inserting) const;
    const std::vector<rt::Variant>& defaults() const;

private:
    mutable std::vector<rt::Variant> m_defaults;
    mutable std::map<QString, std::unique_ptr<const IndexOrder>> m_orders;
    mutable QHash<QByteArray, QString> m_insertSql; // by the assigned marks as bytes
    mutable QHash<QByteArray, QString> m_updateSql;
};

// What a reader must see as changed since it last looked: row and definition changes
// through this layer, row changes through the connection by any road, and commits by
// other connections or processes. Equal marks of one connection: nothing changed.
struct ChangeMark {
    std::uint64_t layer = 0;
    std::int64_t rows = 0;
    std::int64_t others = 0;
    bool operator==(const ChangeMark&) const = default;
};

// One SQLite connection, shared by a Database and the recordsets opened on it, so that
// a recordset that outlives the close of its database fails cleanly (err::ObjectClosed).
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // err::FileNotFound, err::DatabaseExists, err::FileInUse, err::OpenedExclusively,
    // err::UnrecognizedFormat and the engine's other errors.
    static std::shared_ptr<Connection> open(const QString& path, OpenMode mode, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A file in write-ahead form that was never accepted nor written is closed without
    // merging its log, so that a refused file is left as it came.
    void close();
    // The file passed the checks of the road that opened it: from here on it is the
    // program's, and takes the rollback journal (a file in write-ahead form has its log
    // merged first). Until then nothing the open itself does changes the file.
    void accept();
    bool isOpen() const { return m_handle != nullptr; }
    void requireOpen() const;
    sqlite3* handle() const { return m_handle; }
    const QString& path() const { return m_path; }
    OpenMode mode() const { return m_mode; }
    // Opened read-only, or only readable for us: the file or its folder (where the
    // journal of every write goes) cannot be written.
    bool isReadOnly() const;

    // Every text read through this connection is cut to at most this many characters,
    // whatever size its column declares: for a file whose definitions are not the
    // program's own. 0 (the default): cut by the declared size alone.
    void capTexts(int characters) { m_textCap = characters; }
    int textCap() const { return m_textCap; }

    // One statement; text after it is refused.
    Statement prepare(const QString& sql);
    // A statement without parameters (pragmas, definitions, transaction control).
    void exec(const QString& sql);
    void giveBack(const PooledSql& sql, sqlite3_stmt* statement);
    std::int64_t lastInsertRowid() const;

    // Counts every change of rows, so that a recordset knows when its walk is stale.
    std::uint64_t changeStamp() const { return m_changeStamp; }
    void noteChange() { ++m_changeStamp; }
    ChangeMark changeMark();
    void noteSchemaChange();
    // SQLite refuses to drop or create while a statement is half-way through its rows:
    // the open walks of recordsets are stopped (they find their place again by key).
    void stopReaders();

    // err::TableNotFound when the table does not exist.
    std::shared_ptr<const TableInfo> tableInfo(const QString& table);
    bool tableExists(const QString& table);

    // Transactions nest: the outer one is a real transaction, inner ones savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

private:
    struct PooledSqlHash {
        std::size_t operator()(const PooledSql& sql) const { return sql.hash; }
    };
    // The SAVEPOINT or RELEASE statement of one depth, prepared once: a long transaction
    // may open and release a savepoint for each of many small steps, and preparing one
    // costs more than running it.
    class SavepointStatements {
    public:
        explicit SavepointStatements(const char* verb) : m_verb(verb) {}
        void run(sqlite3* handle, int level);
        void finalize();

    private:
        const char* m_verb;
        std::vector<sqlite3_stmt*> m_byLevel;
    };

    Connection(sqlite3* handle, QString path, OpenMode mode);
    PooledSql keyOf(const QString& sql);
    void configure(bool created);
    void finalizeIdle();
    static int noteCommit(void* connection);

    sqlite3* m_handle;
    QString m_path;
    OpenMode m_mode;
    std::unordered_map<PooledSql, std::vector<sqlite3_stmt*>, PooledSqlHash> m_idle; // by their SQL text
    // The keys of the texts prepared last. Most statements come from a few constant
    // texts, and a text found in the same memory needs no hash; holding the text keeps
    // its memory from being reused for another.
    std::array<PooledSql, 8> m_recentKeys;
    std::size_t m_nextRecentKey = 0;
    SavepointStatements m_savepoints{"SAVEPOINT"};
    SavepointStatements m_releases{"RELEASE"};

    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    std::uint64_t m_changeStamp = 0;
    int m_depth = 0;
    int m_textCap = 0;
    bool m_accepted = false;
    bool m_committed = false;    // a write of ours went into the file
    bool m_logHadFrames = false; // the write-ahead log beside the file held frames at open
};

} // namespace db
