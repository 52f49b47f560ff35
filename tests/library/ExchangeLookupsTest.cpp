/*
 * Checks the look-ups between names and ids of exchanges and data sources against a newly made
 * library. The functions take no database argument but work on the library last given to
 * setCurrentLibrary, so the fixture sets it before each test and clears it after. The last test
 * runs outside the fixture and shows what happens when none is set.
 */
#include "QtPrinters.h"

#include "library/CurrentLibrary.h"
#include "library/ExchangeLookups.h"
#include "library/LibrarySchema.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A new library as CurrentLibrary.
class ExchangeLookups : public testing::Test {
protected:
    void SetUp() override
    {
        m_library = CreateLibrarySchema(m_folder.filePath(QStringLiteral("lib.mdb")));
        setCurrentLibrary(m_library.get());
    }
    // The setter gets a bare pointer while the fixture keeps the ownership. It is cleared here,
    // before the members are destroyed, so that no later test finds a pointer to a closed library.
    void TearDown() override { setCurrentLibrary(nullptr); }

    // Declared before the library, so the file is closed before its folder is deleted.
    QTemporaryDir m_folder;
    std::unique_ptr<db::Database> m_library;
};

TEST_F(ExchangeLookups, NamesAndIdsOfANewLibrary)
{
    // Each name is looked up as both kinds. An empty name gives -1 and an unknown one 0; case is
    // ignored, as nasdaq shows, and NYSE, being no data source, gives 0 there.
    const struct {
        const char* name;
        std::int16_t exchange;
        std::int16_t dataSource;
    } byName[] = {
        {"", -1, -1},         {"NYSE", 1, 0},  {"nasdaq", 2, 0}, {"ASE", 7, 0},
        {"Value Line", 0, 1}, {"other", 6, 6}, {"XYZ", 0, 0},
    };
    for (const auto& c : byName) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetExchangeId(QString::fromLatin1(c.name)), c.exchange);
        EXPECT_EQ(GetDataSourceId(QString::fromLatin1(c.name)), c.dataSource);
    }

    // An id without a row gives an empty name: 5 is TORONTO among the exchanges but unused among
    // the data sources.
    const struct {
        std::int32_t id;
        const char* exchange;
        const char* dataSource;
    } byId[] = {
        {1, "NYSE", "Value Line"}, {5, "TORONTO", ""}, {6, "OTHER", "Other"}, {8, "", ""}, {0, "", ""}};
    for (const auto& c : byId) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetExchangeName(c.id), QString::fromLatin1(c.exchange));
        EXPECT_EQ(GetDataSourceName(c.id), QString::fromLatin1(c.dataSource));
    }
}

TEST_F(ExchangeLookups, AddedNamesTakeTheNextIds)
{
    EXPECT_EQ(AddExchange(QStringLiteral("LSE")), 8);
    EXPECT_EQ(AddDataSource(QStringLiteral("Morningstar")), 7) << "5 was used up when the library was made";
    EXPECT_EQ(GetExchangeId(QStringLiteral("LSE")), 8);
    EXPECT_EQ(GetDataSourceName(7), QStringLiteral("Morningstar"));
    EXPECT_THROW(AddExchange(QString()), rt::Error) << "an exchange needs its name";
}

TEST_F(ExchangeLookups, EntriesComeInNameOrderWithTheirIds)
{
    std::vector<std::pair<QString, std::int32_t>> exchanges;
    for (const NamedId& entry : ExchangeEntries())
        exchanges.emplace_back(entry.name, entry.id);
    const std::vector<std::pair<QString, std::int32_t>> expected{
        {QStringLiteral("AMEX"), 3},   {QStringLiteral("ASE"), 7}, {QStringLiteral("NASDAQ"), 2},
        {QStringLiteral("NYSE"), 1},   {QStringLiteral("OTC"), 4}, {QStringLiteral("OTHER"), 6},
        {QStringLiteral("TORONTO"), 5}};
    EXPECT_EQ(exchanges, expected);

    QStringList sources;
    for (const NamedId& entry : DataSourceEntries())
        sources << entry.name;
    EXPECT_EQ(sources, (QStringList{QStringLiteral("Ambrel DataFile"), QStringLiteral("Annual Report"),
                                    QStringLiteral("Other"), QStringLiteral("S & P Report"),
                                    QStringLiteral("Value Line")}));
}

TEST(ExchangeLookupsWithoutLibrary, AnEmptyNameNeedsNoLibraryAnythingElseReportsTheMissingOne)
{
    // With a library still set from an earlier test the error expected below would not come, so
    // this is asserted first.
    ASSERT_EQ(CurrentLibrary(), nullptr);
    EXPECT_EQ(GetExchangeId(QString()), -1);
    try {
        GetExchangeName(1);
        FAIL() << "read without a library";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 91);
    }
}

} // namespace
