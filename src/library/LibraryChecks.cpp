#include "LibraryChecks.h"

#include "frame/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Identifiers.h"

namespace {

// A library takes only so many lines of the check's report into a message.
constexpr int MaxReportedFaults = 5;

struct SchemaObject {
    std::int64_t row; // in the schema table
    QString type;     // as the schema table spells it
    QString kind;     // what the engine built from it: "trigger", "view" or "virtual"
    QString name;
};

// What the engine builds, whatever the schema row's type says: it reads each row's
// statement and takes the type's spelling in any case. Views and virtual tables as the
// engine itself classifies them, triggers by their type in any case.
std::vector<SchemaObject> foreignObjects(db::Database& library)
{
    std::vector<SchemaObject> objects;
    db::Snapshot rows = library.openQuery(QStringLiteral(
        "SELECT m.rowid, m.type, CASE WHEN lower(m.type) = 'trigger' THEN 'trigger' ELSE built.type END, m.name "
        "FROM sqlite_master AS m LEFT JOIN pragma_table_list AS built ON built.schema = 'main' "
        "AND built.type IN ('view', 'virtual') AND lower(m.type) IN ('table', 'view') "
        "AND built.name = m.name COLLATE NOCASE "
        "WHERE lower(m.type) = 'trigger' OR built.type IS NOT NULL ORDER BY m.rowid"));
    for (; !rows.eof(); rows.moveNext())
        objects.push_back({static_cast<std::int64_t>(rows.field(0).toDouble()), rows.field(1).toString(),
                           rows.field(2).toString(), rows.field(3).toString()});
    return objects;
}

// DROP TRIGGER removes only a row whose type is spelt exactly so: the drop of any other
// spelling would succeed and leave the trigger in the file.
bool droppable(const SchemaObject& object)
{
    return object.kind != QLatin1String("trigger") || object.type == QLatin1String("trigger");
}

QString dropStatement(const SchemaObject& object)
{
    const QString kind = object.kind == QLatin1String("virtual") ? QStringLiteral("TABLE") : object.kind.toUpper();
    return QStringLiteral("DROP ") + kind + QStringLiteral(" IF EXISTS ") + db::ident::quoted(object.name);
}

QString describedOne(const SchemaObject& object)
{
    return (object.kind == QLatin1String("virtual") ? QStringLiteral("table") : object.kind) + QLatin1Char(' ') +
           object.name;
}

QStringList described(const std::vector<SchemaObject>& objects)
{
    QStringList names;
    for (const SchemaObject& object : objects)
        names << describedOne(object);
    return names;
}

// Why the objects cannot all go; empty when they can.
QString undroppableReason(const std::vector<SchemaObject>& objects)
{
    QStringList spellings;
    for (const SchemaObject& object : objects)
        if (!droppable(object))
            spellings << describedOne(object) + QStringLiteral(" stored as '") + object.type + QLatin1Char('\'');
    if (spellings.isEmpty())
        return {};
    return QStringLiteral("the engine cannot drop ") + spellings.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// After the drops, none of the rows they were built from may be left in the file.
void requireRowsGone(db::Database& database, const std::vector<SchemaObject>& objects)
{
    QStringList left;
    for (const SchemaObject& object : objects) {
        db::Snapshot row = database.openQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE rowid = ?"),
                                              {rt::Variant(static_cast<double>(object.row))});
        if (row.field(0).toLong() != 0)
            left << describedOne(object);
    }
    if (!left.isEmpty())
        throw rt::Error(db::err::InvalidOperation,
                        QStringLiteral("%1 stayed in the file after its removal.").arg(left.join(QStringLiteral(", "))));
}

void showCannotRemove(const QString& shownName, const QStringList& names, const QString& reason)
{
    ShowMessage(shownName + QStringLiteral(" holds parts that Veldrin does not make and cannot remove (") +
                names.join(QStringLiteral(", ")) + QStringLiteral("): ") + reason +
                QStringLiteral("  The library is not used."));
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

QString UndroppableSchemaObjects(db::Database& database)
{
    return undroppableReason(foreignObjects(database));
}

bool ForeignSchemaObjectsRemovable(db::Database& library, const QString& shownName)
{
    const std::vector<SchemaObject> objects = foreignObjects(library);
    const QString reason = undroppableReason(objects);
    if (reason.isEmpty())
        return true;
    showCannotRemove(shownName, described(objects), reason);
    return false;
}

QStringList DropForeignSchemaObjects(db::Database& database)
{
    const std::vector<SchemaObject> objects = foreignObjects(database);
    if (objects.empty())
        return {};
    if (const QString reason = undroppableReason(objects); !reason.isEmpty())
        throw rt::Error(db::err::InvalidOperation, reason);
    const int callersDepth = database.transactionDepth();
    try {
        database.beginTrans();
        for (const SchemaObject& object : objects)
            database.connection().exec(dropStatement(object));
        requireRowsGone(database, objects);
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
        showCannotRemove(shownName, names, error.description());
        return false;
    }
}
