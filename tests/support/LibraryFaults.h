#pragma once

#include "platform/db/Database.h"

#include <QString>

// Faults injected into a library's connection: a TEMP trigger that refuses every insert
// or update of the table, gone with the connection. A persistent one stays in the file
// and acts on every connection, which runs no trigger of the file: an index on an
// expression that overflows for every row.
inline void RefuseWritesTo(db::Database& library, const QString& table, bool persistent = false)
{
    if (persistent) {
        library.connection().exec(
            QStringLiteral("CREATE INDEX refuse_%1 ON %1 (abs(-9223372036854775807 - 1))").arg(table));
        return;
    }
    for (const char* operation : {"INSERT", "UPDATE"}) {
        library.connection().exec(QStringLiteral("CREATE TEMP TRIGGER refuse_%1_%2 BEFORE %3 ON %2 BEGIN "
                                                 "SELECT RAISE(ABORT, 'injected failure'); END")
                                      .arg(QString::fromLatin1(operation).toLower(), table, QLatin1String(operation)));
    }
}

inline void AllowWritesTo(db::Database& library, const QString& table)
{
    for (const char* operation : {"insert", "update"})
        library.connection().exec(QStringLiteral("DROP TRIGGER refuse_%1_%2").arg(QLatin1String(operation), table));
}
