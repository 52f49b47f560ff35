#pragma once

#include <QString>
#include <QStringList>

// Table, field, index and relation names come from our own code, but they still
// go into SQL text, so each is checked to be a plain name before it is quoted.
namespace db::ident {

// Letters, digits and "_", starting with a letter, at most 64 characters.
bool isPlainName(const QString& name);
// err::InvalidName unless plain.
void requirePlainName(const QString& name);
// "name" for SQL, after requirePlainName.
QString quoted(const QString& name);
// "a", "b", ...
QString quotedList(const QStringList& names);

// The SQLite name of an index: its table and its own name ("Company.Ticker"), since
// index names are per table in the library and per file in SQLite.
QString indexSqlName(const QString& table, const QString& index);
// The names of the two checks on a text column, which also name the column in SQLite's
// error messages.
QString sizeCheckName(const QString& table, const QString& field);
QString nonEmptyCheckName(const QString& table, const QString& field);
// The name of the check that refuses Null in a field of a primary or required index.
QString keyCheckName(const QString& table, const QString& field);

} // namespace db::ident
