#include "shell/CompanyTypeAhead.h"

#include "BoundedRun.h"
#include "FinderBuilder.h"
#include "HostileSchema.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

// A schema row whose type is spelt in capitals: the engine builds the view all the same.
QStringList TypedInCapitals(const QString& name)
{
    return {QStringLiteral("PRAGMA writable_schema=ON"),
            QStringLiteral("UPDATE sqlite_master SET type = 'VIEW' WHERE name = '%1'").arg(name),
            QStringLiteral("PRAGMA writable_schema=OFF")};
}

// The main window's type-ahead reads the locator's file on every pause in typing: a
// file whose Company is a view without end once held the server at full load for good.
// It reads only what the locator itself accepts, at once, and leaves the file as it
// came; only a file it read can say that no company matches.
TEST(TypeAheadOnALocatorFromOutside, OnlyALocatorTheLocatorAcceptsIsRead)
{
    const QStringList endlessCompany =
        EndlessViewOverSql(QStringLiteral("Company"), {QStringLiteral("Ticker"), QStringLiteral("Company")});
    const struct {
        const char* label;
        bool file;
        QStringList statements;
        const char* typed;
        bool searched;
        bool completes;
    } cases[] = {
        {"no locator file", false, {}, "Int", false, false},
        {"plain tables", true, {}, "Int", true, true},
        {"plain tables, no name starts so", true, {}, "Zyx", true, false},
        {"Company an endless view", true, endlessCompany, "x", false, false},
        {"Company an endless view typed in capitals", true, endlessCompany + TypedInCapitals("Company"), "x",
         false, false},
        {"a trigger", true,
         {QStringLiteral("CREATE TRIGGER planted AFTER INSERT ON Company BEGIN DELETE FROM LineWords; END")},
         "Int", false, false},
        {"no LineWords table", true, {QStringLiteral("DROP TABLE LineWords")}, "Int", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TempHome home;
        const QString path = home.file(QStringLiteral("Company.mdb"));
        if (c.file) {
            BuildFinderDatabase(path);
            AlterFile(path, c.statements);
        }
        const QByteArray before = BytesOf(path);

        const QString typed = QString::fromLatin1(c.typed);
        const std::optional<int> answer = ExitCodeWithin(std::chrono::seconds(1), [&typed] {
            CompanyTypeAhead typeAhead;
            const CompanyTypeAhead::Answer found = typeAhead.complete(typed);
            return (found.searched ? 2 : 0) + (found.row.has_value() ? 1 : 0);
        });

        ASSERT_TRUE(answer.has_value()) << "ended within a second";
        EXPECT_EQ((*answer & 2) != 0, c.searched);
        EXPECT_EQ((*answer & 1) != 0, c.completes);
        EXPECT_EQ(BytesOf(path), before);
    }
}

// Rows another program wrote straight into the schema table, whatever case their type
// is spelt in: nothing completes, and the file is left as it came.
TEST(TypeAheadOnALocatorFromOutside, PlantedSchemaRowsCompleteNothing)
{
    for (const PlantedSchemaRow& row : PlantedSchemaRows(QStringLiteral("Company"))) {
        SCOPED_TRACE(row.label);
        const TempHome home;
        const QString path = home.file(QStringLiteral("Company.mdb"));
        BuildFinderDatabase(path);
        PlantSchemaRow(path, row);
        const QByteArray before = BytesOf(path);

        const std::optional<int> completed = ExitCodeWithin(std::chrono::seconds(1), [] {
            CompanyTypeAhead typeAhead;
            return typeAhead.complete(QStringLiteral("Int")).row.has_value() ? 1 : 0;
        });

        ASSERT_TRUE(completed.has_value()) << "ended within a second";
        EXPECT_EQ(*completed, 0);
        EXPECT_EQ(BytesOf(path), before);
    }
}

// A locator that another program wrote as a plain SQLite file compares in its columns'
// own collation (binary): the type-ahead states its comparison, upper-cased, so that the
// case typed does not matter. Its texts are cut to the locator's width whatever size the
// file declares.
TEST(TypeAheadOnALocatorFromOutside, APlainFileCompletesWhateverCaseIsTyped)
{
    const TempHome home;
    PlainFinderShape shape;
    shape.companyColumnType = QStringLiteral("VARCHAR(1000000000)");
    shape.statements << QStringLiteral("INSERT INTO Company VALUES (4, 'YYY', 'Zeta ' || "
                                       "replace(hex(zeroblob(20000000)), '00', 'z'), 'NYSE', 1)");
    BuildPlainFinderFile(home.file(QStringLiteral("Company.mdb")), shape);
    const struct {
        const char* typed;
        const char* ticker;
        const char* company; // the start of it
    } cases[] = {
        {"inter", "IBM", "International Business Machines"},
        {"app", "AAPL", "Apple Computer"},
        {"ACM", "acme", "acme tools"},
        {"Acme T", "acme", "acme tools"},
        {"zeta", "YYY", "Zeta zzz"},
    };
    CompanyTypeAhead typeAhead;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const CompanyTypeAhead::Answer found = typeAhead.complete(QString::fromLatin1(c.typed));
        EXPECT_TRUE(found.searched);
        ASSERT_TRUE(found.row.has_value());
        EXPECT_EQ(found.row->ticker, QString::fromLatin1(c.ticker));
        EXPECT_TRUE(found.row->company.startsWith(QString::fromLatin1(c.company)));
        EXPECT_LE(found.row->company.size(), 255);
    }
}

} // namespace
