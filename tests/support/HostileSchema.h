#pragma once

// Database files from outside that carry parts the program never makes: a view that
// counts without end standing where a table is expected, and triggers.

#include "platform/db/Database.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A view that never ends, each column "x" followed by the row's number.
inline QString EndlessViewSql(const QString& name, const QStringList& columns)
{
    QStringList values;
    for (const QString& column : columns)
        values << QStringLiteral("'x' || i AS \"%1\"").arg(column);
    return QStringLiteral("CREATE VIEW \"%1\" AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                          "SELECT %2 FROM n")
        .arg(name, values.join(QStringLiteral(", ")));
}

// The table renamed and an endless view standing in its place.
inline QStringList EndlessViewOverSql(const QString& table, const QStringList& columns)
{
    return {QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%1Rows\"").arg(table), EndlessViewSql(table, columns)};
}

// Runs the statements on the file, as another program would.
inline void AlterFile(const QString& path, const QStringList& statements)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
    for (const QString& statement : statements)
        database->connection().exec(statement);
    database->close();
}

inline QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
