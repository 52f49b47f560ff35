/*
 * Deletes a company's rows from the library's tables, or copies them between libraries under
 * another id. Copying first settles which columns both tables have, then uses that one list for
 * the SELECT, the INSERT and the values, so that position c means the same column in all three. No
 * transaction is opened here, so a failure halfway leaves earlier statements for the caller to
 * roll back.
 */
#include "CompanyRows.h"

#include "platform/db/Database.h"
#include "platform/db/Identifiers.h"

#include <QStringList>

#include <vector>

namespace {

// Every table names its company column differently; SQLite matches names without
// regard to case.
const QString CompanyColumn = QStringLiteral("CompanyID");

QStringList sharedColumns(db::Database& from, db::Database& to, const QString& table)
{
    const db::TableDef target = to.tableDef(table);
    QStringList columns;
    // The order is that of the source table: with ID, Name, Memo there and Name, ID in the target,
    // the result is ID, Name.
    for (const db::FieldDef& field : from.tableDef(table).fields) {
        if (target.field(field.name))
            columns << field.name;
    }
    return columns;
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    QStringList marks;
    // One mark for each column, so three columns give "?, ?, ?" and the values must come in column
    // order.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::ident::quoted(table), db::ident::quotedList(columns), marks.join(QStringLiteral(", ")));
}

} // namespace

void DeleteCompanyRows(db::Database& library, std::int32_t companyId)
{
    for (const char* table : {"Annual", "Quarterly", "Prices", "Notes", "PortfolioShares", "Company"}) {
        library.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(db::ident::quoted(QString::fromLatin1(table)), CompanyColumn),
                        {rt::Variant(companyId)});
    }
}

void CopyCompanyRows(db::Database& from, db::Database& to, const QString& table, std::int32_t oldId,
                     std::int32_t newId)
{
    const QStringList columns = sharedColumns(from, to, table);
    db::Snapshot rows = from.openQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(db::ident::quotedList(columns), db::ident::quoted(table), CompanyColumn),
                                       {rt::Variant(oldId)});
    const QString insert = insertStatement(table, columns);
    for (; !rows.eof(); rows.moveNext()) {
        std::vector<rt::Variant> values;
        for (int c = 0; c < columns.size(); ++c) {
            // Only the company column takes the new id; the comparison ignores case because the
            // name comes as the source table spells it.
            const bool isCompany = columns[c].compare(CompanyColumn, Qt::CaseInsensitive) == 0;
            values.push_back(isCompany ? rt::Variant(newId) : rows.field(c));
        }
        to.execute(insert, values);
    }
}
