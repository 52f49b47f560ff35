/*
 * Turns fixture structs into rows of a library database, and makes up the figures of one sample
 * company. BuildLibrary creates the schema and passes the companies one by one to AddCompany,
 * which stores the Company row first because the annual, quarterly and price rows carry the id
 * that its counter yields. Those rows go through addRow, which opens a recordset, fills one new
 * row and stores it. Optional figures are narrowed to float or become Null on the way.
 */
#include "LibraryBuilder.h"

#include "library/LibrarySchema.h"

#include <cmath>

namespace {

// The cast rounds to the nearest float, so a figure such as 1.12 comes back from the library with
// float precision and not equal to the double in the fixture.
rt::Variant single(const Figure& figure)
{
    return figure ? rt::Variant(static_cast<float>(*figure)) : rt::Variant::null();
}

using Columns = std::vector<std::pair<QString, rt::Variant>>;

// Each call opens its own recordset and stores exactly one row; fields are set between addNew and
// update because they belong to the pending row.
void addRow(db::Database& library, const QString& table, const Columns& columns)
{
    db::TableRecordset rows = library.openTable(table);
    rows.addNew();
    for (const auto& [column, value] : columns)
        rows.setField(column, value);
    rows.update();
}

// The cast keeps the low eight bits, so 256 would be stored as 0; quarters 1 to 4 and months 1 to
// 12 fit.
rt::Variant byte(std::int16_t value) { return rt::Variant::byte(static_cast<std::uint8_t>(value)); }

void addAnnual(db::Database& library, std::int32_t id, const AnnualFixture& a)
{
    addRow(library, QStringLiteral("Annual"),
           {{QStringLiteral("CompanyID"), id},
            {QStringLiteral("Year"), a.year},
            {QStringLiteral("Sales"), single(a.sales)},
            {QStringLiteral("EPS"), single(a.eps)},
            {QStringLiteral("LowPrice"), single(a.lowPrice)},
            {QStringLiteral("HighPrice"), single(a.highPrice)},
            {QStringLiteral("Divs_PS"), single(a.dividend)},
            {QStringLiteral("Bk_Val_Shr"), single(a.bookValue)},
            {QStringLiteral("SharesOutst"), single(a.shares)},
            {QStringLiteral("NetIncome"), single(a.netIncome)},
            {QStringLiteral("TaxRate"), single(a.taxRate)},
            {QStringLiteral("LTDebt"), single(a.ltDebt)},
            {QStringLiteral("Outlier"), a.outlier}});
}

void addQuarter(db::Database& library, std::int32_t id, const QuarterFixture& q)
{
    addRow(library, QStringLiteral("Quarterly"),
           {{QStringLiteral("CompanyID"), id},
            {QStringLiteral("Year"), q.year},
            {QStringLiteral("Quarter"), byte(q.quarter)},
            {QStringLiteral("QtrSales"), single(q.sales)},
            {QStringLiteral("QtrEPS"), single(q.eps)},
            {QStringLiteral("QtrPreTaxProfit"), single(q.preTaxProfit)},
            {QStringLiteral("QtrTaxDollars"), single(q.taxDollars)},
            {QStringLiteral("Sales12Mon"), single(q.sales12)},
            {QStringLiteral("EPS12Mon"), single(q.eps12)},
            {QStringLiteral("PreTaxProfit12Mon"), single(q.preTaxProfit12)},
            {QStringLiteral("TaxDollars12Mon"), single(q.taxDollars12)}});
}

void addPrice(db::Database& library, std::int32_t id, const PriceFixture& p)
{
    // Unlike the figures of the other fixtures, the price is a plain double, so a fixture row
    // cannot hold a Null price.
    addRow(library, QStringLiteral("Prices"),
           {{QStringLiteral("CompanyId"), id},
            {QStringLiteral("Year"), p.year},
            {QStringLiteral("Month"), byte(p.month)},
            {QStringLiteral("Price"), static_cast<float>(p.price)}});
}

// Rounds half away from zero at the given decimal: 8.3077 with 2 decimals is scaled to 830.77,
// rounded to 831 and comes back as 8.31.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

std::int32_t AddCompany(db::Database& library, const CompanyFixture& company)
{
    db::TableRecordset table = library.openTable(QStringLiteral("Company"));
    table.addNew();
    table.setField(QStringLiteral("Name"), rt::Variant(company.name));
    table.setField(QStringLiteral("Ticker"), rt::Variant(company.ticker));
    table.setField(QStringLiteral("LastFiscalYear"), rt::Variant(company.lastFiscalYear));
    table.setField(QStringLiteral("FiscalYearEndMonth"), rt::Variant::byte(company.fiscalYearEndMonth));
    table.setField(QStringLiteral("LastQuarterYear"), rt::Variant(company.lastQuarterYear));
    table.setField(QStringLiteral("LastQuarterQtr"), rt::Variant::byte(company.lastQuarterQtr));
    // The further columns are set before update, so they land in the same row as the fixed ones.
    for (const auto& [column, value] : company.columns)
        table.setField(column, value);
    table.update();
    // The rows below refer to the company by this id, so the Company row has to be stored before
    // them.
    const std::int32_t id = table.newCounterValue().toLong();

    for (const AnnualFixture& a : company.annual)
        addAnnual(library, id, a);
    for (const QuarterFixture& q : company.quarters)
        addQuarter(library, id, q);
    for (const PriceFixture& p : company.prices)
        addPrice(library, id, p);
    return id;
}

std::int32_t AddPortfolio(db::Database& library, const QString& name)
{
    // This does not go through addRow, because the counter value is read from the recordset that
    // stored the row.
    db::TableRecordset portfolios = library.openTable(QStringLiteral("Portfolios"));
    portfolios.addNew();
    portfolios.setField(QStringLiteral("Name"), rt::Variant(name));
    portfolios.update();
    return portfolios.newCounterValue().toLong();
}

// The ids are written as given, without a lookup; they are the ones AddPortfolio and AddCompany
// return.
void AddHolding(db::Database& library, std::int32_t portfolio, std::int32_t company, float shares,
                const rt::Variant& defenseResolution, const rt::Variant& offenseResolution)
{
    addRow(library, QStringLiteral("PortfolioShares"),
           {{QStringLiteral("PortfolioID"), portfolio},
            {QStringLiteral("CompanyID"), company},
            {QStringLiteral("Shares"), shares},
            {QStringLiteral("defenseResolution"), defenseResolution},
            {QStringLiteral("offenseResolution"), offenseResolution}});
}

BuiltLibrary BuildLibrary(const QString& path, const std::vector<CompanyFixture>& companies)
{
    BuiltLibrary built;
    // The database has to be in place before the loop, which dereferences it for each company.
    built.database = CreateLibrarySchema(path);
    for (const CompanyFixture& company : companies)
        built.companyIds.push_back(AddCompany(*built.database, company));
    return built;
}

// The data comes from literals and formulas alone, without clock or random input, so every call
// returns the same company.
CompanyFixture TenYearCompany()
{
    CompanyFixture c;
    c.name = QStringLiteral("Ashgrove Instruments");
    c.ticker = QStringLiteral("AGI");
    // These last periods match the final rows built below: annual row i = 9 is 2004, and quarter
    // row i = 7 is the fourth of 2004.
    c.lastFiscalYear = 2004;
    c.fiscalYearEndMonth = 12;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 4;

    // EPS per year; 1998 dips below 1997.
    const double eps[10] = {1.00, 1.12, 1.25, 1.10, 1.40, 1.57, 1.76, 1.97, 2.21, 2.47};
    for (int i = 0; i < 10; ++i) {
        AnnualFixture a;
        a.year = static_cast<std::int16_t>(1995 + i);
        // Sales start at 100 in 1995; i = 8 gives 214.36 for 2003 and i = 9 gives 235.79 for 2004,
        // the totals the quarterly table has to meet.
        a.sales = rounded(100 * std::pow(1.1, i), 2);
        a.eps = eps[i];
        // Low and high are 12 and 20 times EPS, so they dip in 1998 as well: the low goes from
        // 15.00 to 13.20.
        a.lowPrice = rounded(eps[i] * 12, 2);
        a.highPrice = rounded(eps[i] * 20, 2);
        a.dividend = rounded(eps[i] * 0.3, 2);
        a.bookValue = rounded(6 + 1.5 * i, 2);
        a.shares = 10.0;
        // The factor 10 is the share count set above; the quarterly pre-tax formula uses it too,
        // so the three change together.
        a.netIncome = rounded(eps[i] * 10, 2);
        // The quarters below use the same rate as 0.35 and its remainder 0.65.
        a.taxRate = 35.0;
        a.ltDebt = rounded(40 - 2 * i, 2);
        c.annual.push_back(a);
    }

    // The quarters of 2003 and 2004 add up to their years' sales and EPS.
    const double qtrSales[8] = {51.00, 53.00, 54.50, 55.86, 56.50, 58.20, 59.80, 61.29};
    const double qtrEps[8] = {0.52, 0.54, 0.56, 0.59, 0.58, 0.61, 0.63, 0.65};
    for (int i = 0; i < 8; ++i) {
        QuarterFixture q;
        // The index runs through both years: i = 5 gives 2004 and quarter 2.
        q.year = static_cast<std::int16_t>(2003 + i / 4);
        q.quarter = static_cast<std::int16_t>(i % 4 + 1);
        q.sales = qtrSales[i];
        q.eps = qtrEps[i];
        // EPS times 10 shares is net income, and dividing by 0.65 undoes the tax: 0.52 gives 5.20,
        // then 8.00 before tax and 2.80 of tax.
        q.preTaxProfit = rounded(qtrEps[i] * 10 / 0.65, 2);
        q.taxDollars = rounded(*q.preTaxProfit * 0.35, 2);
        // A trailing total needs four quarters, so it starts with the fourth of 2003; the three
        // before it keep Null there.
        if (i >= 3) {
            double s = 0, e = 0, p = 0, t = 0;
            for (int k = i - 3; k <= i; ++k) {
                s += qtrSales[k];
                e += qtrEps[k];
                // Adds the rounded quarters, so the total equals the sum of the stored figures:
                // 8.00 + 8.31 + 8.62 + 9.08 is 34.01 for 2003, where unrounded parts would give
                // 34.00.
                p += rounded(qtrEps[k] * 10 / 0.65, 2);
                t += rounded(rounded(qtrEps[k] * 10 / 0.65, 2) * 0.35, 2);
            }
            q.sales12 = rounded(s, 2);
            q.eps12 = rounded(e, 2);
            q.preTaxProfit12 = rounded(p, 2);
            q.taxDollars12 = rounded(t, 2);
        }
        c.quarters.push_back(q);
    }

    for (int year = 2003; year <= 2004; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Runs from 30.75 to 39.00 in 2003 and from 42.75 to 51.00 in 2004.
            const double price = 30 + (year - 2003) * 12 + month * 0.75;
            c.prices.push_back({static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), price});
        }
    }
    return c;
}
