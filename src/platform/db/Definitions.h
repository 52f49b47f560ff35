#pragma once

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace db {

// The longest text that a column without a declared size (a memo, the value of an
// expression) gives on reading, in bytes: a text from outside may be any size.
constexpr int MaxMemoBytes = 4 << 20;

// The column types of the library's engine. A counter is a Long with autoIncrement set.
enum class FieldType { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Long;
    int size = 0;                 // Text only: 1 to 255 characters
    bool autoIncrement = false;   // Long only: a counter that never reuses an id
    bool required = false;        // Null refused (Yes/No columns are never Null anyway)
    bool allowZeroLength = false; // Text and Memo: whether "" is accepted
    rt::Variant defaultValue;     // Empty: no default

    static FieldDef of(const QString& name, FieldType type);
    static FieldDef text(const QString& name, int size);
    static FieldDef counter(const QString& name);
    FieldDef& setRequired(bool on = true);
    FieldDef& setAllowZeroLength(bool on = true);
    FieldDef& setDefault(const rt::Variant& value);

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false; // implies unique and required
    bool unique = false;
    bool required = false;    // no Null in any of its fields
    bool ignoreNulls = false; // rows with a Null key are left out of the index order

    static IndexDef primaryKey(const QString& name, const QStringList& fields);
    static IndexDef plain(const QString& name, const QStringList& fields);
    static IndexDef uniqueKey(const QString& name, const QStringList& fields);

    bool isUnique() const { return primary || unique; }
    bool isRequired() const { return primary || required; }
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    // Look-ups without regard to case; -1 or nullptr when absent.
    int fieldIndex(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    const IndexDef* primaryIndex() const;
    int counterIndex() const;
};

// Relation attributes as the original engine numbers them.
namespace relation {
constexpr int Unique = 1;
constexpr int DontEnforce = 2;
constexpr int UpdateCascade = 256;
constexpr int DeleteCascade = 4096;
} // namespace relation

// A one-to-many link: every row of foreignTable must point at a row of table
// (unless DontEnforce), and a row of table with rows pointing at it stays.
struct RelationDef {
    QString name;
    QString table;
    QString foreignTable;
    int attributes = 0;
    std::vector<std::pair<QString, QString>> fields; // (field of table, field of foreignTable)

    bool enforced() const { return (attributes & relation::DontEnforce) == 0; }
};

bool sameName(const QString& a, const QString& b);

} // namespace db
