#pragma once

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/Convert.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace rt {
// Readable failures: the type code and the value as text.
inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << "vartype " << static_cast<int>(v.type());
    if (!v.isNull() && !v.isEmpty() && !v.isObject() && !v.isArray())
        *os << " " << CStr(v).toStdString();
}
} // namespace rt

// A fresh folder for database files, removed with the fixture.
class DbFolder {
public:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    std::unique_ptr<db::Database> create(const QString& name = QStringLiteral("test.mdb")) const
    {
        return db::Database::create(file(name));
    }

private:
    QTemporaryDir m_dir;
};

// The error number that an action throws, or 0 when it throws nothing.
inline int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

inline std::int64_t countRows(db::Database& database, const QString& table)
{
    return database.openTable(table).recordCount();
}
