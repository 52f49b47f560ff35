#include "ListFixture.h"

#include "platform/db/TableRecordset.h"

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
    if (exchange > 0)
        c.columns.emplace_back(QStringLiteral("ExchangeID"),
                               rt::Variant::byte(static_cast<std::uint8_t>(exchange)));
    return c;
}

} // namespace

void ListLibrary::SetUp()
{
    library = BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                           {company("Delta Freight", "DLF", 1, "Trucking", true),
                            company("alpine Mills", "ALM", 2, "Paper", false),
                            company("Beta Works", "BTW", 0, "Tools", true),
                            company("Crescent Foods", "CRF", 1, "Food", false),
                            company("Ember Power", "EMP", 3, "Utilities", true)});
    setCurrentLibrary(library.database.get());
    portfolio1 = addPortfolio(QStringLiteral("Growth"));
    portfolio2 = addPortfolio(QStringLiteral("Income"));
    addHolding(portfolio1, library.companyIds[0]);
    addHolding(portfolio1, library.companyIds[1]);
    addHolding(portfolio1, library.companyIds[2]);
    addHolding(portfolio2, library.companyIds[4]);
    grid.setCols(5);
}

void ListLibrary::TearDown()
{
    setCurrentLibrary(nullptr);
    setOpenCompaniesService(nullptr);
}

std::int32_t ListLibrary::addPortfolio(const QString& name)
{
    db::TableRecordset portfolios = library.database->openTable(QStringLiteral("Portfolios"));
    portfolios.addNew();
    portfolios.setField(QStringLiteral("Name"), rt::Variant(name));
    portfolios.update();
    return portfolios.newCounterValue().toLong();
}

void ListLibrary::addHolding(std::int32_t portfolio, std::int32_t company, double shares)
{
    db::TableRecordset holdings = library.database->openTable(QStringLiteral("PortfolioShares"));
    holdings.addNew();
    holdings.setField(QStringLiteral("PortfolioID"), rt::Variant(portfolio));
    holdings.setField(QStringLiteral("CompanyID"), rt::Variant(company));
    holdings.setField(QStringLiteral("Shares"), rt::Variant(static_cast<float>(shares)));
    holdings.update();
}

QStringList ListLibrary::column(int col) const
{
    QStringList cells;
    for (int r = 1; r < grid.Rows(); ++r)
        cells << grid.TextMatrix(r, col);
    return cells;
}

std::int32_t FakeOpenCompanies::FillStockList(QStringList& rows, bool evaluatedOnly)
{
    ++calls;
    rows << (evaluatedOnly ? evaluated : all);
    return static_cast<std::int32_t>(all.size());
}
