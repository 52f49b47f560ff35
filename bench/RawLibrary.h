#pragma once

#include "platform/db/Definitions.h"

#include <QString>

#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// What both sides do with each value read: look at it.
inline std::int64_t valueChecksum(const rt::Variant& v)
{
    return 1 + static_cast<int>(v.type());
}

// Binds a value as the db layer stores it: Yes/No as -1/0, currency as its raw integer,
// dates as day serials, text as UTF-8, anything else as Null.
void BindRawValue(sqlite3_stmt* statement, int position, const rt::Variant& value);

// The benchmark's work written directly on the SQLite C API, as the yardstick for
// the db layer: the same file settings, the same statements, the same values.
class RawLibrary {
public:
    explicit RawLibrary(const QString& path);
    ~RawLibrary();
    RawLibrary(const RawLibrary&) = delete;
    RawLibrary& operator=(const RawLibrary&) = delete;

    void begin();
    void commit();
    // Inserts one row of the table with the given values for its first fields.
    void insert(const db::TableDef& table, const std::vector<rt::Variant>& values);
    // Reads the company's row and every annual, quarterly and price row; answers the
    // checksum of the values read.
    std::int64_t readCompany(std::int32_t id);

private:
    sqlite3_stmt* prepare(const QString& sql);
    void exec(const char* sql);
    std::int64_t readRows(sqlite3_stmt* statement, const db::TableDef& table, std::int32_t id);

    sqlite3* m_handle = nullptr;
    std::vector<std::pair<QString, sqlite3_stmt*>> m_inserts;
    sqlite3_stmt* m_company = nullptr;
    sqlite3_stmt* m_annual = nullptr;
    sqlite3_stmt* m_quarterly = nullptr;
    sqlite3_stmt* m_prices = nullptr;
};
