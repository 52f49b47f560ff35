/*
 * Runs SQL through openQuery and execute on two small tables and checks how values, column names
 * and errors come back. The fixture stores companies 1 and 2 and a single holding for company 1,
 * so a join finds one pair and an outer join leaves one company without a partner. Queries return
 * snapshots that are read by position or by column name, while execute returns a row count or
 * throws.
 */
#include "DbTestSupport.h"

using db::FieldDef;
using db::FieldType;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.create();
        database->createTable(
            {QStringLiteral("Company"),
             {FieldDef::counter(QStringLiteral("CompanyId")), FieldDef::text(QStringLiteral("Name"), 28),
              FieldDef::of(QStringLiteral("Locked"), FieldType::Boolean),
              FieldDef::of(QStringLiteral("Price"), FieldType::Single)},
             {}});
        database->createTable({QStringLiteral("Holding"),
                               {FieldDef::of(QStringLiteral("CompanyId"), FieldType::Long),
                                FieldDef::text(QStringLiteral("Name"), 30)},
                               {}});
        // Locked is given as -1 and 0, which must read back as true and false from a Boolean
        // field.
        database->execute(QStringLiteral(
            "INSERT INTO Company (Name, Locked, Price) VALUES ('Acme', -1, 1.5), ('beta', 0, 2)"));
        database->execute(QStringLiteral("INSERT INTO Holding VALUES (1, 'Mine')"));
    }

    // Outlives the database, which is declared after it and so destroyed first.
    DbFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(QueryTest, ParametersStayValuesAndTextComparesWithoutCase)
{
    // Pasted into the statement, this text would close the quote and make the condition true for
    // both rows. Bound as a value it is just a name that no company has.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(
        database->openQuery(QStringLiteral("SELECT * FROM Company WHERE Name = ?"), {rt::Variant(hostile)})
            .recordCount(),
        0);
    db::Snapshot found = database->openQuery(
        QStringLiteral("SELECT CompanyId, Locked, Price FROM Company WHERE Name = ?"), {rt::Variant("ACME")});
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.field(QStringLiteral("companyid")), rt::Variant(std::int32_t{1}));
    EXPECT_EQ(found.field(QStringLiteral("Locked")), rt::Variant(true));
    EXPECT_EQ(found.field(QStringLiteral("Price")), rt::Variant(1.5f));

    db::Snapshot ordered =
        database->openQuery(QStringLiteral("SELECT Name FROM Company WHERE Locked ORDER BY Name"));
    EXPECT_EQ(ordered.recordCount(), 1);
    EXPECT_EQ(database->openQuery(QStringLiteral("SELECT count(*) FROM Company WHERE Name < 'B'")).field(0),
              rt::Variant(std::int32_t{1}));
}

TEST_F(QueryTest, JoinsNameTheirColumnsByTable)
{
    // Both tables have a Name column, so the plain name would be ambiguous; the snapshot is read
    // by table and column instead, in any case.
    db::Snapshot joined =
        database->openQuery(QStringLiteral("SELECT Company.Name, Holding.Name FROM Company JOIN Holding ON "
                                           "Company.CompanyId = Holding.CompanyId"));
    EXPECT_EQ(joined.field(QStringLiteral("Company.Name")), rt::Variant("Acme"));
    EXPECT_EQ(joined.field(QStringLiteral("holding.name")), rt::Variant("Mine"));
    // The order puts company 2 last. It has no holding, so its CompanyId from Holding is Null.
    db::Snapshot outer = database->openQuery(QStringLiteral(
        "SELECT Company.Name, Holding.CompanyId FROM Company LEFT JOIN Holding ON Company.CompanyId = "
        "Holding.CompanyId ORDER BY Company.CompanyId"));
    outer.moveLast();
    EXPECT_TRUE(outer.field(1).isNull());
    // Stepping off the last row is allowed and gives eof; only reading a field there is an error.
    outer.moveNext();
    EXPECT_TRUE(outer.eof());
    EXPECT_EQ(errorOf([&] { outer.field(0); }), db::err::NoCurrentRecord);
}

TEST_F(QueryTest, ExecuteCountsRowsAndFailsAsAWhole)
{
    EXPECT_EQ(database->execute(QStringLiteral("UPDATE Company SET Price = Price * 2")), 2);
    // The suffix alone has 34 characters and Name holds 28, so the update cannot fit.
    EXPECT_EQ(errorOf([&] {
                  database->execute(
                      QStringLiteral("UPDATE Company SET Name = Name || ' and a suffix that is far too long'"));
              }),
              db::err::FieldTooSmall);
    EXPECT_EQ(database->openQuery(QStringLiteral("SELECT Name FROM Company ORDER BY CompanyId")).field(0),
              rt::Variant("Acme"));

    struct Case {
        const char* sql;
        int number;
    };
    const Case cases[] = {
        {"SELECT * FROM Company", db::err::SelectNotExecutable},
        {"DELETE FROM Holding; DELETE FROM Company", db::err::InvalidOperation},
        {"DELETE FROM Nowhere", db::err::TableNotFound},
        {"DELETE FROM Company WHERE CompanyId = ?",
         db::err::InvalidOperation}, // a parameter without its value
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { database->execute(QString::fromLatin1(c.sql)); }), c.number) << c.sql;
    // The holding is still there, so the first half of the two-statement text was not run before
    // the refusal.
    EXPECT_EQ(countRows(*database, QStringLiteral("Holding")), 1);
}

} // namespace
