// The portfolio manager's offense alerts in a library of its own.

#include "portfolio/clsPortfolioMgr.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets offense alerts for one company and checks which holdings they touch. The fixture builds a
// library of two companies and three portfolios in a temporary home, stores every holding with
// offense 2 and defense 1, and makes that library the current one. The tests then call the
// manager, which gets no library passed in and relies on the current one, and read the stored
// pairs back with resolutions().
class OffenseAlerts : public ::testing::Test {
protected:
    OffenseAlerts() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany(), Other()}))
    {
        db::Database& library = *built.database;
        for (const char* name : {"Growth", "Income", "Club"})
            library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES (?)"), {rt::Variant(name)});
        // Ashgrove in all three portfolios, the other company in the first; every alert resolved.
        const std::int32_t ashgrove = built.companyIds[0];
        const std::int32_t other = built.companyIds[1];
        // The portfolio ids are literals: 1, 2 and 3 are the rows inserted above, in that order,
        // into a library with no portfolios before.
        const std::vector<std::pair<std::int32_t, std::int32_t>> holdings = {
            {1, ashgrove}, {2, ashgrove}, {3, ashgrove}, {1, other}};
        for (const auto& [portfolio, company] : holdings)
            library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares, "
                                           "offenseResolution, defenseResolution) VALUES (?, ?, 100, 2, 1)"),
                            {rt::Variant(portfolio), rt::Variant(company)});
        setCurrentLibrary(built.database.get());
    }
    // The destructor body runs before the members are destroyed, so the current library is cleared
    // while its database still exists.
    ~OffenseAlerts() override { setCurrentLibrary(nullptr); }

    static CompanyFixture Other()
    {
        // Same figures as the first company; only name and ticker tell the two apart.
        CompanyFixture c = TenYearCompany();
        c.name = QStringLiteral("Birchmont Foods");
        c.ticker = QStringLiteral("BMF");
        return c;
    }

    // Offense and defense resolutions of the company's holdings, by portfolio.
    std::vector<std::pair<int, int>> resolutions(std::int32_t company)
    {
        std::vector<std::pair<int, int>> found;
        db::Snapshot rows = built.database->openQuery(
            QStringLiteral("SELECT offenseResolution, defenseResolution FROM PortfolioShares WHERE CompanyID = ? "
                           "ORDER BY PortfolioID"),
            {rt::Variant(company)});
        for (; !rows.eof(); rows.moveNext())
            found.emplace_back(rows.field(0).toInteger(), rows.field(1).toInteger());
        return found;
    }

    // Must stay above built, whose initializer takes a path from it; in reverse order, the
    // database is destroyed before the home.
    TempHome home;
    BuiltLibrary built;
};

TEST_F(OffenseAlerts, ReopensEveryHoldingOfTheCompanyOnly)
{
    clsPortfolioMgr manager;
    PortfolioService& service = manager;
    service.setOffenseFlag(built.companyIds[0], false); // the flag does not matter
    // Each {2, 1} becomes {0, 1}: the offense resolution is reset and the defense one is kept.
    EXPECT_EQ(resolutions(built.companyIds[0]), (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {0, 1}}));
    EXPECT_EQ(resolutions(built.companyIds[1]), (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(OffenseAlerts, WithoutLibraryTheFailureReachesTheCaller)
{
    // Undoes the fixture's setting; built still owns the database, so its company ids stay
    // readable.
    setCurrentLibrary(nullptr);
    clsPortfolioMgr manager;
    EXPECT_THROW(manager.setOffenseFlag(built.companyIds[0], true), rt::Error);
}

} // namespace
