/*
 * Prepares a small library of five companies and two portfolios for list tests, makes it the
 * current one and clears it again afterwards. Tests read the grid back one column at a time.
 */
#include "ListFixture.h"

namespace {

CompanyFixture company(const char* name, const char* ticker, int exchange, const char* industry,
                       bool complete)
{
    CompanyFixture c;
    c.name = QString::fromUtf8(name);
    c.ticker = QString::fromUtf8(ticker);
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 2;
    c.columns = {{QStringLiteral("Industry"), rt::Variant(industry)},
                 {QStringLiteral("SyncOutlierFlag"), rt::Variant(complete)}};
    // An exchange of 0 leaves ExchangeID unset; other values must fit in a byte.
    if (exchange > 0)
        c.columns.emplace_back(QStringLiteral("ExchangeID"),
                               rt::Variant::byte(static_cast<std::uint8_t>(exchange)));
    return c;
}

} // namespace

void ListLibrary::SetUp()
{
    // The companies are not in alphabetical order, and a comparison by character code would put
    // "alpine Mills" last.
    library = BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                           {company("Delta Freight", "DLF", 1, "Trucking", true),
                            company("alpine Mills", "ALM", 2, "Paper", false),
                            company("Beta Works", "BTW", 0, "Tools", true),
                            company("Crescent Foods", "CRF", 1, "Food", false),
                            company("Ember Power", "EMP", 3, "Utilities", true)});
    setCurrentLibrary(library.database.get());
    db::Database& lib = *library.database;
    portfolio1 = AddPortfolio(lib, QStringLiteral("Growth"));
    portfolio2 = AddPortfolio(lib, QStringLiteral("Income"));
    // Position 3 is in neither portfolio.
    for (int i : {0, 1, 2})
        AddHolding(lib, portfolio1, library.companyIds[i], 10);
    AddHolding(lib, portfolio2, library.companyIds[4], 10);
    grid.setCols(5);
}

void ListLibrary::TearDown()
{
    // Clears the pointer while the library it refers to still exists.
    setCurrentLibrary(nullptr);
    setWorkspaceService(nullptr);
}

QStringList ListLibrary::column(int col) const
{
    QStringList cells;
    // Starts at 1, leaving out row 0.
    for (int r = 1; r < grid.Rows(); ++r)
        cells << grid.TextMatrix(r, col);
    return cells;
}
