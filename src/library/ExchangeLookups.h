#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Database;
}

// Translations between the names of exchanges and data sources and their ids in the
// tables Exchange and DataSource of CurrentLibrary. Names compare without regard to
// case, as the library compares text. Errors (no library open, a name the table
// refuses) reach the caller.

// -1 for an empty name (the table is not read); 0 when no row has the name.
std::int16_t GetExchangeId(const QString& name);
std::int16_t GetDataSourceId(const QString& name);
// The empty text when no row has the id.
QString GetExchangeName(std::int32_t id);
QString GetDataSourceName(std::int32_t id);
// Adds a row with the name and answers its new id.
std::int16_t AddExchange(const QString& name);
std::int16_t AddDataSource(const QString& name);

// The id of the name in that library, added when it has none; 0 for an empty name. A
// study's save calls it inside its transaction, so that a refused or failed save adds
// nothing.
std::int16_t ExchangeIdAddedIfNew(db::Database& library, const QString& name);
std::int16_t DataSourceIdAddedIfNew(db::Database& library, const QString& name);

// A drop-down entry: the row's name and its id.
struct NamedId {
    QString name;
    std::int32_t id = 0;
};
// Every row, ordered by name.
std::vector<NamedId> ExchangeEntries();
std::vector<NamedId> DataSourceEntries();
