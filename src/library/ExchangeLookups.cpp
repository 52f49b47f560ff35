/*
 * Looks up, adds and lists the rows of two tables that pair a name with an id. Each public
 * function picks a table's description and hands it to a shared helper, so both tables follow the
 * same rules. The two that add a missing name work in the database they are given; the others use
 * the current library and fail when none is open. Inside, idOf answers -1 for an empty name and 0
 * for an unknown one, and idAddedIfNew relies on that difference.
 */
#include "ExchangeLookups.h"

#include "CurrentLibrary.h"

#include "platform/db/Database.h"

namespace {

struct LookupTable {
    // These names go into the SQL text as they are, so they must be plain identifiers; the name or
    // id searched for is bound as a parameter.
    QString table;
    QString nameField;
    QString idField;
    QString byNameSql; // every row, ordered by name
};

const LookupTable& exchanges()
{
    static const LookupTable table{QStringLiteral("Exchange"), QStringLiteral("Exchange"),
                                   QStringLiteral("ExchangeId"),
                                   QStringLiteral("Select * from Exchange Order by exchange")};
    return table;
}

const LookupTable& dataSources()
{
    static const LookupTable table{QStringLiteral("DataSource"), QStringLiteral("DataSource"),
                                   QStringLiteral("SourceId"),
                                   QStringLiteral("Select * from DataSource Order by datasource")};
    return table;
}

db::Database& library()
{
    db::Database* open = CurrentLibrary();
    if (!open)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *open;
}

// A row without a name reads as the empty text.
QString nameIn(const rt::Variant& value)
{
    return value.isNull() ? QString() : value.toString();
}

std::int16_t idOf(db::Database& library, const LookupTable& table, const QString& name)
{
    if (name.isEmpty())
        return -1;
    // When several rows share the name, the order by id makes the lowest id the answer.
    const db::Snapshot rows = library.openQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                                      .arg(table.idField, table.table, table.nameField),
                                                  {rt::Variant(name)});
    return rows.eof() ? std::int16_t{0} : rows.field(0).toInteger();
}

QString nameOf(const LookupTable& table, std::int32_t id)
{
    const db::Snapshot rows = library().openQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %3")
                                                      .arg(table.nameField, table.table, table.idField),
                                                  {rt::Variant(id)});
    return rows.eof() ? QString() : nameIn(rows.field(0));
}

std::int16_t add(db::Database& library, const LookupTable& table, const QString& name)
{
    db::TableRecordset rows = library.openTable(table.table);
    rows.addNew();
    rows.setField(table.nameField, rt::Variant(name));
    rows.update();
    // The id is read back from the row just written, so the recordset must stand on it first.
    rows.moveToLastModified();
    return rows.field(table.idField).toInteger();
}

std::int16_t idAddedIfNew(db::Database& library, const LookupTable& table, const QString& name)
{
    const std::int16_t id = idOf(library, table, name);
    // An empty name gives -1 here and the answer is 0 with nothing added; an unknown name gives 0
    // and is added; a name with id 7 gives 7.
    if (id == -1)
        return 0;
    return id == 0 ? add(library, table, name) : id;
}

std::vector<NamedId> entries(const LookupTable& table)
{
    db::Snapshot rows = library().openQuery(table.byNameSql);
    std::vector<NamedId> list;
    for (; !rows.eof(); rows.moveNext())
        list.push_back({nameIn(rows.field(table.nameField)), rows.field(table.idField).toLong()});
    return list;
}

} // namespace

std::int16_t GetExchangeId(const QString& name)
{
    // An empty name is answered before library() is called, so it gives -1 even with no library
    // open.
    return name.isEmpty() ? std::int16_t{-1} : idOf(library(), exchanges(), name);
}

std::int16_t GetDataSourceId(const QString& name)
{
    return name.isEmpty() ? std::int16_t{-1} : idOf(library(), dataSources(), name);
}

QString GetExchangeName(std::int32_t id)
{
    return nameOf(exchanges(), id);
}

QString GetDataSourceName(std::int32_t id)
{
    return nameOf(dataSources(), id);
}

std::int16_t AddExchange(const QString& name)
{
    // No look-up comes first: a name already in the table is offered to it again as a new row.
    return add(library(), exchanges(), name);
}

std::int16_t AddDataSource(const QString& name)
{
    return add(library(), dataSources(), name);
}

std::int16_t ExchangeIdAddedIfNew(db::Database& library, const QString& name)
{
    return idAddedIfNew(library, exchanges(), name);
}

std::int16_t DataSourceIdAddedIfNew(db::Database& library, const QString& name)
{
    return idAddedIfNew(library, dataSources(), name);
}

std::vector<NamedId> ExchangeEntries()
{
    return entries(exchanges());
}

std::vector<NamedId> DataSourceEntries()
{
    return entries(dataSources());
}
