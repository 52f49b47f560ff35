#pragma once

#include "platform/db/Database.h"

#include <QString>

// Faults injected into a library's connection: a trigger that refuses every insert or
// update of the table (a TEMP one goes with the connection).
inline void RefuseWritesTo(db::Database& library, const QString& table, bool persistent = false)
{
    for (const char* operation : {"INSERT", "UPDATE"}) {
        library.connection().exec(QStringLiteral("CREATE %1 TRIGGER refuse_%2_%3 BEFORE %4 ON %3 BEGIN "
                                                 "SELECT RAISE(ABORT, 'injected failure'); END")
                                      .arg(persistent ? QString() : QStringLiteral("TEMP"),
                                           QString::fromLatin1(operation).toLower(), table, QLatin1String(operation)));
    }
}

inline void AllowWritesTo(db::Database& library, const QString& table)
{
    for (const char* operation : {"insert", "update"})
        library.connection().exec(QStringLiteral("DROP TRIGGER refuse_%1_%2").arg(QLatin1String(operation), table));
}
