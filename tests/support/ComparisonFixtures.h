/*
 * Sets up a temporary library of fixture companies and makes it the program's current one, so that
 * code reaching for the global library and settings path finds test data. StudiedCompany supplies
 * a company with a full set of study columns, SetColumn varies it, and ComparisonLibrary builds
 * the database from the results and loads records by the company's index.
 */
#pragma once

#include "comparison/clsPVXCompany.h"

#include "LibraryBuilder.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"

#include <QString>

#include <utility>
#include <vector>

// A library in a fresh program folder, published as the current library, with the
// settings file in the same folder.
class ComparisonLibrary {
public:
    // m_built is initialised from m_home, so m_home must stay declared before it. The reverse
    // order of destruction then releases the database before its folder.
    explicit ComparisonLibrary(const std::vector<CompanyFixture>& companies)
        : m_built(BuildLibrary(m_home.file(QStringLiteral("vd.mdb")), companies))
    {
        SettingsFilePath = m_home.file(QStringLiteral("vd.ini"));
        // Only a raw pointer is published; m_built keeps ownership.
        setCurrentLibrary(m_built.database.get());
    }
    // The globals are cleared before the members are destroyed, so the current library never
    // points to a released database. They are reset to null and empty, not to earlier values, so
    // two of these objects must not overlap in lifetime.
    ~ComparisonLibrary()
    {
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }
    ComparisonLibrary(const ComparisonLibrary&) = delete;
    ComparisonLibrary& operator=(const ComparisonLibrary&) = delete;

    db::Database& database() { return *m_built.database; }
    // at() checks the index and throws std::out_of_range when there is no such company.
    std::int32_t id(std::size_t index) const { return m_built.companyIds.at(index); }
    QString file(const QString& name) const { return m_home.file(name); }

    clsPVXCompany load(std::size_t index)
    {
        clsPVXCompany record;
        LoadPVXCompany(database(), id(index), record);
        return record;
    }

private:
    TempHome m_home;
    BuiltLibrary m_built;
};

// A studied company as the study stores it, with a last fiscal year of 2004 that has an
// annual row (sales 250, book value 12 a share).
inline CompanyFixture StudiedCompany(const QString& name, const QString& ticker)
{
    CompanyFixture c;
    c.name = name;
    c.ticker = ticker;
    c.lastFiscalYear = 2004;
    AnnualFixture a;
    a.year = 2004;
    a.sales = 250.0;
    a.bookValue = 12.0;
    c.annual.push_back(a);
    // Appends without looking for an existing entry, so each column may be set only once here;
    // later changes go through SetColumn.
    auto set = [&c](const char* column, rt::Variant value) {
        c.columns.emplace_back(QString::fromLatin1(column), std::move(value));
    };
    set("ExchangeID", rt::Variant::byte(1));
    set("HistSalesGrowth", 12.0f);
    set("ProjSalesGrowth", 10.0f);
    set("HistEPSGrowth", 11.5f);
    set("ProjEPSGrowth", 10.0f);
    set("AverageProfitMargin", 14.25f);
    set("TrendPreTax", "UP");
    set("AverageReturnEquity", 18.5f);
    set("TrendROE", "DOWN");
    set("Perc_inside_owner", 4.0f);
    set("HighEPSEstimate", 4.5f);
    set("ProjExtremeHighPrice", 90.0f);
    set("SelectedLowPrice", 30.0f);
    set("EstEPS_5YrTotal", 20.0);
    set("Min5YrPrice", 25.5f);
    set("Max5YrPrice", 80.25);
    set("CurrentPrice", 45.0f);
    set("Max5YrPE", 28.0f);
    set("Avg5YrHighPE", 24.0);
    set("Avg5YrPE", 20.0);
    set("Avg5YrLowPE", 16.0);
    set("Min5YrPE", 12.0);
    set("CurrentPE", 22.0f);
    set("UpDownRatio", 3.5f);
    set("CurrentDivYield", 1.2f);
    set("CombinedEstYield", 13.4f);
    set("TotalReturn", 12.6f);
    set("CommonIssued", 10.0f);
    set("full_Dil_shares", 11.0f);
    set("Perc_div_payout", 25.0f);
    set("DateOfData", rt::DateSerial(2005, 3, 4));
    set("TotalDebt", 30.0f);
    set("PreferredStock", rt::Currency::fromDouble(0));
    set("PAR", 11.0f);
    set("RelativeValue", 95.0f);
    set("ProjRelativeValue", 88.0f);
    set("EPSRSquared", 0.87654f);
    return c;
}

// Replaces a column of the fixture (or adds it).
inline void SetColumn(CompanyFixture& company, const QString& column, const rt::Variant& value)
{
    // The first entry with exactly this name is overwritten in place. For a StudiedCompany,
    // setting TotalReturn replaces 12.6, while SyncOutlierFlag, which it lacks, is appended. No
    // other column is recalculated.
    for (auto& [name, stored] : company.columns) {
        if (name == column) {
            stored = value;
            return;
        }
    }
    company.columns.emplace_back(column, value);
}
