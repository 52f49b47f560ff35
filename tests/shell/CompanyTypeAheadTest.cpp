#include "shell/CompanyTypeAhead.h"

#include "BoundedRun.h"
#include "FinderBuilder.h"
#include "HostileSchema.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

// The main window's type-ahead reads the locator's file on every pause in typing: a
// file whose Company is a view without end once held the server at full load for good.
// Such a file, and one with a trigger, completes nothing, at once, and is left as it came.
TEST(TypeAheadOnALocatorFromOutside, OnlyPlainTablesAreRead)
{
    const struct {
        const char* label;
        QStringList statements;
        bool completes;
    } cases[] = {
        {"plain tables", {}, true},
        {"Company an endless view",
         EndlessViewOverSql(QStringLiteral("Company"), {QStringLiteral("Ticker"), QStringLiteral("Company")}),
         false},
        {"a trigger",
         {QStringLiteral("CREATE TRIGGER planted AFTER INSERT ON Company BEGIN DELETE FROM LineWords; END")},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TempHome home;
        const QString path = home.file(QStringLiteral("Company.mdb"));
        BuildFinderDatabase(path);
        AlterFile(path, c.statements);
        const QByteArray before = BytesOf(path);

        const std::optional<int> completed = ExitCodeWithin(std::chrono::seconds(1), [] {
            CompanyTypeAhead typeAhead;
            return typeAhead.complete(QStringLiteral("x")).has_value() ||
                           typeAhead.complete(QStringLiteral("Int")).has_value()
                       ? 1
                       : 0;
        });

        ASSERT_TRUE(completed.has_value()) << "ended within a second";
        EXPECT_EQ(*completed, c.completes ? 1 : 0);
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
            return typeAhead.complete(QStringLiteral("Int")).has_value() ? 1 : 0;
        });

        ASSERT_TRUE(completed.has_value()) << "ended within a second";
        EXPECT_EQ(*completed, 0);
        EXPECT_EQ(BytesOf(path), before);
    }
}

} // namespace
