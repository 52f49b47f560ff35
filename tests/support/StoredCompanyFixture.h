/*
 * Lets one table drive both sides of a comparison between a database row and the study filled from
 * it. The table pairs a stored value with a function that reads the matching study member; the
 * values go into the Company row when the library is built, and a test can then load a study, call
 * the readers and compare. The fixture offers two ways in, the full load and the Company row
 * alone. It can also change a stored value, which a test has to do before the load that should see
 * it.
 */
#pragma once

// A company whose Company row holds a distinct value in every column, in a library of
// its own that is the current library, for the loading and mapping tests.

#include "StudyTestSupport.h"

#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "library/CurrentLibrary.h"
#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// A stored column and the study value it loads into; read is nullptr for the columns
// that never load.
struct StoredColumn {
    // Must be plain Latin-1, as it is turned into a QString that way wherever it names a column.
    const char* column;
    rt::Variant stored;
    // A plain function pointer, so a reader must be a lambda without captures. Code that walks the
    // table has to test it for nullptr before the call.
    rt::Variant (*read)(clsTRS&);
};

inline rt::Variant Single(double value)
{
    // The variant takes its type from the argument, so without the cast it would hold a double and
    // not a single.
    return rt::Variant(static_cast<float>(value));
}

inline rt::Variant Short(int value)
{
    // The value has to fit in 16 bits, -32768 to 32767, or the cast changes it.
    return rt::Variant(static_cast<std::int16_t>(value));
}

// Values that single precision holds exactly, so that each reads back as it went in.
// The low EPS estimate equals the EPS at position 9 and the payout the five-year
// average, the values that setting the last fiscal year would clear.
inline const std::vector<StoredColumn>& StoredColumns()
{
    using T = clsTRS;
    using V = rt::Variant;
    // Column and member names do not always agree: SyncOutlierFlag is read from StockStudyDone,
    // and the four scale columns from AnnualData.ScaleFactor(0) to ScaleFactor(3). Those four hold
    // 1, 10, 100 and 1000, so a mix-up of two positions shows at once. Numeric types are chosen
    // entry by entry: Max5YrPrice and Min5YrPE are stored as doubles, while Min5YrPrice and
    // Max5YrPE are singles. A new column needs an entry here to be stored by StoredCompany() and
    // to have a reader.
    static const std::vector<StoredColumn> columns{
        {"Industry", V("Instruments"), [](T& t) { return V(t.Industry); }},
        {"ExchangeID", Short(2), [](T& t) { return V(t.ExchangeID); }},
        {"Reference", V("VL 2005"), [](T& t) { return V(t.Reference); }},
        {"PreparedBy", V("Jo"), [](T& t) { return V(t.PreparedBy); }},
        {"SourceID", Short(1), [](T& t) { return V(t.SourceID); }},
        {"NumberOfYears", Short(10), [](T& t) { return V(t.NumberOfYears); }},
        {"FiscalYearStartsInFiscalYear", V(true), [](T& t) { return V(t.FiscalYearStartsInFiscalYear); }},
        {"DateOfData", V(day(2005, 3, 15)), [](T& t) { return V(t.DateOfData); }},
        {"LastUpdate", V(day(2005, 3, 20)), [](T& t) { return V(t.LastUpdate); }},
        {"CurrentPrice", Single(50.5), [](T& t) { return V(t.CurrentPrice); }},
        {"CurrentPE", Single(99), [](T& t) { return V(t.CurrentPE); }},
        {"CurrentDiv", Single(0.75), [](T& t) { return V(t.CurrentDiv); }},
        {"WeekHigh52", Single(55.25), [](T& t) { return V(t.WeekHigh52); }},
        {"WeekLow52", Single(40.5), [](T& t) { return V(t.WeekLow52); }},
        {"CommonIssued", Single(10.5), [](T& t) { return V(t.CommonIssued); }},
        {"TotalDebt", Single(20.25), [](T& t) { return V(t.TotalDebt); }},
        {"ACE_FutureEarnings", Single(2.75), [](T& t) { return V(t.ACE_FutureEarnings); }},
        {"SelectedLowPrice", Single(30.5), [](T& t) { return V(t.SelectedLowPrice); }},
        {"SelectedHighPE", Single(21.5), [](T& t) { return V(t.SelectedHighPE); }},
        {"SelectedLowPE", Single(12.5), [](T& t) { return V(t.SelectedLowPE); }},
        {"HighYield", Single(3.25), [](T& t) { return V(t.HighYield); }},
        {"HighEPSEstimate", Single(4.25), [](T& t) { return V(t.HighEPSEstimate); }},
        {"LowEPSEstimate", Single(2.21), [](T& t) { return V(t.LowEPSEstimate); }},
        {"ProjEPSGrowth", Single(11.5), [](T& t) { return t.ProjEPSGrowth; }},
        {"ProjSalesGrowth", Single(9.5), [](T& t) { return t.ProjSalesGrowth; }},
        {"CurrentDivYield", Single(1.5), [](T& t) { return V(t.CurrentDivYield); }},
        {"AverageYield", Single(1.25), [](T& t) { return V(t.AverageYield); }},
        {"HistEPSGrowth", Single(10.25), [](T& t) { return V(t.HistEPSGrowth); }},
        {"AvgEarningsPerShare5", Single(1.75), [](T& t) { return V(t.AvgEarningsPerShare5); }},
        {"UpDownRatio", Single(3.5), [](T& t) { return V(t.UpDownRatio); }},
        {"FiveYRSalesEst", Single(150), nullptr},
        {"ProjPreTaxProfit", Single(25.5), [](T& t) { return V(t.ProjPreTaxProfit); }},
        {"ProjTaxRate", Single(35.5), [](T& t) { return V(t.ProjTaxRate); }},
        {"ProjPrefDiv", Single(0.5), [](T& t) { return V(t.ProjPrefDiv); }},
        {"ProjLiab", Single(1.5), [](T& t) { return V(t.ProjLiab); }},
        {"HistSalesGrowth", Single(9.75), [](T& t) { return V(t.HistSalesGrowth); }},
        {"AverageProfitMargin", Single(15.5), [](T& t) { return V(t.AverageProfitMargin); }},
        {"AverageReturnEquity", Single(18.25), [](T& t) { return V(t.AverageReturnEquity); }},
        {"Perc_div_payout", Single(18.5), [](T& t) { return t.Perc_div_payout; }},
        {"ProjExtremeHighPrice", Single(90.5), [](T& t) { return V(t.ProjExtremeHighPrice); }},
        {"TotalReturn", Single(14.5), [](T& t) { return t.TotalReturn; }},
        {"ProjSeverePrice", Single(25.25), [](T& t) { return V(t.ProjSeverePrice); }},
        {"Perc_inside_owner", Single(12.5), [](T& t) { return V(t.Perc_inside_owner); }},
        {"InstOwner", Single(45.5), [](T& t) { return V(t.InstOwner); }},
        {"full_Dil_shares", Single(11.25), [](T& t) { return V(t.full_Dil_shares); }},
        {"ACE_EarningsGrowthRate", Single(12.25), [](T& t) { return V(t.ACE_EarningsGrowthRate); }},
        {"StockSplitIndicator", V(2.0), [](T& t) { return V(t.StockSplitIndicator); }},
        {"PreferredStock", Single(1.25), [](T& t) { return V(t.PreferredStock); }},
        {"PreferredDiv", Single(0.25), [](T& t) { return V(t.PreferredDiv); }},
        {"TrendPreTax", V("UP"), [](T& t) { return V(t.TrendPretax); }},
        {"TrendROE", V("DOWN"), [](T& t) { return V(t.TrendROE); }},
        {"CurrentPriceDate", V(day(2005, 3, 18)), [](T& t) { return V(t.CurrentPriceDate); }},
        {"ScaleSales", Single(1), [](T& t) { return V(t.AnnualData.ScaleFactor(0)); }},
        {"ScaleEarnings", Single(10), [](T& t) { return V(t.AnnualData.ScaleFactor(1)); }},
        {"ScalePretaxProfit", Single(100), [](T& t) { return V(t.AnnualData.ScaleFactor(2)); }},
        {"ScalePrice", Single(1000), [](T& t) { return V(t.AnnualData.ScaleFactor(3)); }},
        {"GraphScale", Short(3), [](T& t) { return V(t.GraphScale); }},
        {"SyncOutlierFlag", V(true), [](T& t) { return V(t.StockStudyDone); }},
        {"StartProjFromPoint", Short(1), [](T& t) { return V(t.StartProjFromPoint()); }},
        {"EstEPS_5YrTotal", V(17.5), nullptr},
        {"Min5YrPrice", Single(20.5), [](T& t) { return V(t.Min5YrPrice); }},
        {"Max5YrPrice", V(60.5), [](T& t) { return V(t.Max5YrPrice); }},
        {"Max5YrPE", Single(25.5), [](T& t) { return V(t.Max5YrPE); }},
        {"Min5YrPE", V(10.5), [](T& t) { return V(t.Min5YrPE); }},
        {"Avg5YrLowPE", V(12.25), [](T& t) { return V(t.Avg5yrLowPE); }},
        {"Avg5YrHighPE", V(20.75), [](T& t) { return V(t.Avg5YrHighPE); }},
        {"Avg5YrPE", V(16.5), [](T& t) { return V(t.Avg5YrPE); }},
        {"Avg5YrPayout", Single(18.5), [](T& t) { return V(t.Avg5YrPayOut); }},
        {"EstTaxRate", Single(36.5), [](T& t) { return V(t.EstTaxRate); }},
        {"RelativeValue", Single(110.5), [](T& t) { return V(t.RelativeValue); }},
        {"ProjRelativeValue", Single(95.5), [](T& t) { return V(t.ProjRelativeValue); }},
        {"PAR", Single(11.75), [](T& t) { return t.PAR; }},
        {"CombinedEstYield", Single(13.25), [](T& t) { return V(t.CombinedEstYield); }},
        {"QualitySource", V("Value Line"), [](T& t) { return V(t.QualitySource); }},
        {"QualityRating", V("A+"), [](T& t) { return V(t.QualityRating); }},
        {"ProjShares", Single(10.75), [](T& t) { return V(t.ProjShares); }},
        {"HWKRec", V("Buy"), [](T& t) { return V(t.HWKRec); }},
        {"SalesRSquared", Single(0.5), nullptr},
        {"EPSRSquared", Single(0.75), nullptr},
        {"EPSEst12Month", Single(2.625), [](T& t) { return t.EPSEst12Month; }},
        {"UseEpsOverride", V(true), [](T& t) { return V(t.UseEpsOverride); }},
        {"EpsEstDate", V(day(2005, 2, 1)), [](T& t) { return V(t.EpsEstDate); }},
        {"EpsEstSource", V("Analyst"), [](T& t) { return V(t.EpsEstSource); }},
        {"DataLocked", V(true), [](T& t) { return V(t.DataLocked); }},
        {"LowPriceSelection", Short(3), [](T& t) { return V(t.LowPriceSelection); }},
        {"QNTData", V("1;2;3"), [](T& t) { return V(t.QNTData); }},
        {"IgnorePriceDate", V(true), [](T& t) { return V(t.IgnorePriceDate); }},
        {"needsOffense", V(true), [](T& t) { return V(t.needsOffense); }},
        {"needsDefense", V(true), [](T& t) { return V(t.needsDefense); }},
        {"TargetReward", Single(15.5), [](T& t) { return t.TargetReward; }},
        {"RiskIndex", Single(0.25), nullptr},
    };
    // The list is built at the first call and shared by later ones; the reference stays valid
    // until the program ends.
    return columns;
}

// Ashgrove Instruments (last quarter 2004 Q4) with every Company column stored.
inline CompanyFixture StoredCompany()
{
    CompanyFixture c = TenYearCompany();
    // The columns are added after those TenYearCompany() may already have set, not put in their
    // place.
    for (const StoredColumn& s : StoredColumns())
        c.columns.emplace_back(QString::fromLatin1(s.column), s.stored);
    return c;
}

inline QString Describe(const rt::Variant& value)
{
    // Null and Empty get words of their own before a conversion to text is tried. For other values
    // the type number is added, so that a failure between a single 2 and a string "2" does not
    // print the same text twice.
    if (value.isNull())
        return QStringLiteral("Null");
    if (value.isEmpty())
        return QStringLiteral("Empty");
    return rt::CStr(value) + QStringLiteral(" (type ") + QString::number(static_cast<int>(value.type())) +
           QStringLiteral(")");
}

// Numbers compare by value, to the precision of a single; anything else by type and value.
inline void ExpectSameValue(const rt::Variant& actual, const rt::Variant& expected, const char* column)
{
    // Boolean and Date are kept out of the comparison by value, so an expected True has to come
    // back as a Boolean and an expected date as a Date.
    const bool number = expected.isNumber() && expected.type() != rt::VarType::Boolean &&
                        expected.type() != rt::VarType::Date;
    if (number && actual.isNumber()) {
        const double e = rt::CDbl(expected);
        // The tolerance is relative above 1 and fixed at 0.000001 below it: 1000 may be off by
        // 0.001, 0.25 by 0.000001. It covers rounding to a single, as with 2.21, which a single
        // holds as about 2.21000004. The number types may differ, so a 2 stored as a 16-bit
        // integer matches a 2 read as a double.
        EXPECT_NEAR(rt::CDbl(actual), e, 1e-6 * std::max(1.0, std::abs(e))) << column;
        return;
    }
    // Also reached when a number was expected and something else came back; the message then shows
    // both values with their types.
    EXPECT_TRUE(actual == expected) << column << ": " << Describe(actual).toStdString() << ", expected "
                                    << Describe(expected).toStdString();
}

// Holds a library open as the current one for the length of a test. A derived fixture can pass its
// own companies; storedId() then means the first of them, so the list must not be empty.
class StoredLibrary : public ::testing::Test {
protected:
    // The library is built in the initialiser list, which works because home is declared before
    // built and so already exists. The clock and the message fake are declared before it too and
    // are in place during the build.
    explicit StoredLibrary(const std::vector<CompanyFixture>& companies = {StoredCompany()})
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), companies))
    {
        setCurrentLibrary(built.database.get());
    }
    // This runs before the members are destroyed, so the current library is taken out while its
    // database still exists.
    ~StoredLibrary() override { setCurrentLibrary(nullptr); }

    db::Database& library() { return *built.database; }
    std::int32_t storedId() const { return built.companyIds.at(0); }

    std::unique_ptr<clsTRS> loaded(std::int32_t id)
    {
        auto trs = std::make_unique<clsTRS>();
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value. After a failed load the study is still returned and the test goes on.
        EXPECT_TRUE(trs->DBtoTRS(id));
        return trs;
    }

    // The Company row alone read into a new study, as the loaders read it.
    std::unique_ptr<clsTRS> readRow(std::int32_t id)
    {
        auto trs = std::make_unique<clsTRS>();
        // The lock is taken before the row is moved into the study, and this helper does not
        // release it itself.
        trs->lockAnnualData();
        db::TableRecordset row = companyRow(id);
        // The method answers with a number, and 0 is the result expected of a good read.
        EXPECT_EQ(trs->MoveRecordSetBufferToTRSCompanyData(row), 0);
        return trs;
    }

    // The Company table standing on the company's row.
    db::TableRecordset companyRow(std::int32_t id)
    {
        db::TableRecordset company = library().openTable(QStringLiteral("Company"));
        // The index has to be chosen before the seek, since the seek compares the id with the key
        // of the current index.
        company.setIndex(QStringLiteral("PrimaryKey"));
        company.seek(QStringLiteral("="), {rt::Variant(id)});
        // An unknown id is reported here as a test failure, but the recordset is returned all the
        // same.
        EXPECT_FALSE(company.noMatch());
        return company;
    }

    rt::Variant stored(std::int32_t id, const char* column)
    {
        // The table is opened and searched anew at each call, so the answer includes what was
        // written since the last one. The temporary recordset lives until the field has been read.
        return companyRow(id).field(QString::fromLatin1(column));
    }

    void setStored(std::int32_t id, const char* column, const rt::Variant& value)
    {
        // The column name becomes part of the SQL text, while value and id are bound, so a string
        // with a quote in it needs no escaping. An id that matches no row changes nothing and is
        // not reported here; stored() would show it.
        library().execute(QStringLiteral("UPDATE Company SET %1 = ? WHERE CompanyId = ?").arg(QLatin1String(column)),
                          {value, rt::Variant(id)});
    }

    // The order of these members matters: built comes last because its making needs home, and it
    // is destroyed first, before the home its file lies in.
    TempHome home;
    FixedClock clock{QDateTime(QDate(2005, 4, 1), QTime(10, 0))};
    FakeMessageService messages;
    BuiltLibrary built;
};
