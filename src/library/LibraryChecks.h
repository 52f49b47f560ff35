#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// Checks a library file from outside must pass before it replaces or becomes the current
// library.

// What the engine's integrity check and foreign-key check find wrong with the open
// library; empty when both pass. A check that cannot even run (a damaged page the
// engine stops at) throws its error.
QString LibraryIntegrityFault(db::Database& library);

// Schema objects that this program never makes and that would act on its own writes:
// triggers and views (and virtual tables, whose module runs code of its own), as the
// engine builds them whatever case their schema row's type is spelt in. Their names, in
// the file's order.
QStringList ForeignSchemaObjects(db::Database& library);

// Why some of those objects cannot be dropped (a trigger whose type is not spelt
// "trigger"); empty when all can. Such a file is refused, never changed.
QString UndroppableSchemaObjects(db::Database& database);
// The same told to the user, naming the library as shownName: False when one cannot be
// dropped, and the library is then not to be used.
bool ForeignSchemaObjectsRemovable(db::Database& library, const QString& shownName);

// Drops those objects in one transaction (a savepoint inside the caller's); what went,
// as kind and name ("view Prices"). Nothing is dropped when one cannot be; a drop that
// leaves its schema row behind, or the engine's error, is thrown once the drops are
// undone. Tables and indexes of the user's own stay.
QStringList DropForeignSchemaObjects(db::Database& database);
// What the user is told once a file accepted for use lost those objects (shownName
// names the file).
QString ForeignObjectsRemovedText(const QString& shownName, const QStringList& dropped);

// Drops those objects before anything else writes to the library; the user is told
// which, naming the library as shownName. False, told as well, when one cannot be
// dropped: the library is then not to be used.
bool RemoveForeignSchemaObjects(db::Database& library, const QString& shownName);
