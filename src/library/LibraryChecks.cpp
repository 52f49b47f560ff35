#include "LibraryChecks.h"

#include "frame/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Identifiers.h"

namespace {

// A library takes only so many lines of the check's report into a message.
constexpr int MaxReportedFaults = 5;

struct SchemaObject {
    QString type;
    QString name;
};

std::vector<SchemaObject> foreignObjects(db::Database& library)
{
    std::vector<SchemaObject> objects;
    db::Snapshot rows = library.openQuery(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
        "OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%') ORDER BY rowid"));
    for (; !rows.eof(); rows.moveNext())
        objects.push_back({rows.field(0).toString(), rows.field(1).toString()});
    return objects;
}

QString dropStatement(const SchemaObject& object)
{
    const QString kind = object.type == QLatin1String("table") ? QStringLiteral("TABLE") : object.type.toUpper();
    return QStringLiteral("DROP ") + kind + QStringLiteral(" IF EXISTS ") + db::ident::quoted(object.name);
}

QStringList firstLines(db::Database& library, const QString& pragma)
{
    QStringList lines;
    db::Snapshot rows = library.openQuery(pragma);
    for (; !rows.eof() && lines.size() < MaxReportedFaults; rows.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rows.fieldCount(); ++i)
            fields << rows.field(i).toString();
        lines << fields.join(u' ');
    }
    return lines;
}

QStringList described(const std::vector<SchemaObject>& objects)
{
    QStringList names;
    for (const SchemaObject& object : objects)
        names << object.type + QLatin1Char(' ') + object.name;
    return names;
}

// Undoes what was begun above the caller's own transaction depth.
void undo(db::Database& database, int callersDepth)
{
    try {
        if (database.transactionDepth() > callersDepth)
            database.rollback();
    } catch (const rt::Error&) {
    }
}

} // namespace

QString LibraryIntegrityFault(db::Database& library)
{
    const QStringList integrity = firstLines(library, QStringLiteral("PRAGMA integrity_check"));
    if (integrity != QStringList{QStringLiteral("ok")})
        return QStringLiteral("The integrity check found: ") + integrity.join(QStringLiteral("; "));
    const QStringList orphans = firstLines(library, QStringLiteral("PRAGMA foreign_key_check"));
    if (!orphans.isEmpty())
        return QStringLiteral("Rows refer to rows that do not exist: ") + orphans.join(QStringLiteral("; "));
    return {};
}

QStringList ForeignSchemaObjects(db::Database& library)
{
    QStringList names;
    for (const SchemaObject& object : foreignObjects(library))
        names << object.name;
    return names;
}

QStringList DropForeignSchemaObjects(db::Database& database)
{
    const std::vector<SchemaObject> objects = foreignObjects(database);
    if (objects.empty())
        return {};
    const int callersDepth = database.transactionDepth();
    try {
        database.beginTrans();
        for (const SchemaObject& object : objects)
            database.connection().exec(dropStatement(object));
        database.commitTrans();
        database.connection().noteSchemaChange();
    } catch (const rt::Error&) {
        undo(database, callersDepth);
        throw;
    }
    return described(objects);
}

QString ForeignObjectsRemovedText(const QString& shownName, const QStringList& dropped)
{
    return shownName + QStringLiteral(" held parts that Veldrin does not make and that would act on its changes: ") +
           dropped.join(QStringLiteral(", ")) + QStringLiteral(".  They were removed before any change.");
}

bool RemoveForeignSchemaObjects(db::Database& library, const QString& shownName)
{
    const QStringList names = described(foreignObjects(library));
    try {
        const QStringList dropped = DropForeignSchemaObjects(library);
        if (!dropped.isEmpty())
            ShowMessage(ForeignObjectsRemovedText(shownName, dropped));
        return true;
    } catch (const rt::Error& error) {
        ShowMessage(shownName + QStringLiteral(" holds parts that Veldrin does not make and cannot remove (") +
                    names.join(QStringLiteral(", ")) + QStringLiteral("): ") + error.description() +
                    QStringLiteral("  The library is not used."));
        return false;
    }
}
