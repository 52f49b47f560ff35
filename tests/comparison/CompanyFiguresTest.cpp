// The comparison's company record loaded from a library: the figures, the derived
// ones, the exchange name and a reload after the company changed.

#include "ComparisonFixtures.h"

#include "comparison/PVXCellTexts.h"
#include "comparison/PVXScores.h"

#include "platform/db/TableRecordset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Treats Null and Empty alike as no number, while a stored 0 stays a number. Fields can then be
// compared directly with an optional expectation.
std::optional<double> numberOf(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value.toDouble();
}

// A company described by its changes to the standard fixture, with the derived figures expected
// from it. An expectation without a value means that the field must hold no number.
struct DerivedCase {
    const char* name;
    std::vector<std::pair<QString, rt::Variant>> columns;
    bool withoutAnnualRow = false;
    std::optional<double> r2;
    std::optional<double> projPE;
    std::optional<double> debtCapital;
    std::optional<double> peProjGrowth;
    std::optional<double> sales;
};

CompanyFixture companyOf(const DerivedCase& c)
{
    CompanyFixture company = StudiedCompany(QString::fromLatin1(c.name), QStringLiteral("T"));
    for (const auto& [column, value] : c.columns)
        SetColumn(company, column, value);
    // Moves the annual row to another year instead of removing it, so the row for the last fiscal
    // year is not found although the company still has one.
    if (c.withoutAnnualRow)
        company.annual.front().year = 2003;
    return company;
}

// The fixture: current P/E 22, projected EPS growth 10, debt 30, 10 shares of book value
// 12 and no preferred stock, so debt/capital = 30 / 150.
TEST(PVXCompanyFigures, DerivedFieldsFollowTheirOperands)
{
    const rt::Variant null = rt::Variant::null();
    // The current P/E divided by one plus the projected growth: 22 / 1.1 = 20. Set against the
    // growth of 10 in percent, this gives the 200 expected for P/E to growth.
    const float projPE = 22.0f / 1.1f;
    // Debt to capital is a whole percentage with halves rounded up: 10 / (10 + 0.5 * 12) is 62.5
    // and gives 63. Debt of 30 with -2.5 shares makes the capital 0 and leaves no figure. Without
    // debt the result is 0 even when the annual row is missing. Growth of 0 keeps the P/E at 22
    // but cannot serve as a divisor, and growth of -100 makes the P/E's own divisor 0.
    const std::vector<DerivedCase> cases = {
        {"as stored", {}, false, 87.7, projPE, 20, 100.0f * projPE / 10.0f, 250},
        {"R-squared 1", {{"EPSRSquared", 1.0f}}, false, 100, projPE, 20, 100.0f * projPE / 10.0f, 250},
        {"R-squared empty", {{"EPSRSquared", null}}, false, std::nullopt, projPE, 20, 100.0f * projPE / 10.0f, 250},
        {"no debt", {{"TotalDebt", 0.0f}}, false, 87.7, projPE, 0, 100.0f * projPE / 10.0f, 250},
        {"debt empty", {{"TotalDebt", null}}, false, 87.7, projPE, 0, 100.0f * projPE / 10.0f, 250},
        {"debt halves up", {{"TotalDebt", 10.0f}, {"CommonIssued", 0.5f}}, false, 87.7, projPE, 63,
         100.0f * projPE / 10.0f, 250},
        {"capital of 0", {{"TotalDebt", 30.0f}, {"CommonIssued", -2.5f}}, false, 87.7, projPE, std::nullopt,
         100.0f * projPE / 10.0f, 250},
        {"no EPS growth", {{"ProjEPSGrowth", 0.0f}}, false, 87.7, 22, 20, std::nullopt, 250},
        {"EPS growth -100", {{"ProjEPSGrowth", -100.0f}}, false, 87.7, std::nullopt, 20, std::nullopt, 250},
        {"EPS growth empty", {{"ProjEPSGrowth", null}}, false, 87.7, std::nullopt, 20, std::nullopt, 250},
        {"no annual row", {}, true, 87.7, projPE, std::nullopt, 100.0f * projPE / 10.0f, std::nullopt},
        {"no annual row, no debt", {{"TotalDebt", 0.0f}}, true, 87.7, projPE, 0, 100.0f * projPE / 10.0f,
         std::nullopt},
    };
    std::vector<CompanyFixture> companies;
    for (const DerivedCase& c : cases)
        companies.push_back(companyOf(c));
    // One library holds the companies in the order of the cases, so the same index finds the case
    // and its record below.
    ComparisonLibrary library(companies);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DerivedCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const clsPVXCompany record = library.load(i);
        EXPECT_EQ(numberOf(record.R2), c.r2);
        // The ratios are worked out in single precision, so they are compared as floats with a
        // small tolerance. The presence check comes first because reading a missing optional is
        // undefined.
        if (c.projPE) {
            ASSERT_TRUE(numberOf(record.ProjPE));
            EXPECT_FLOAT_EQ(static_cast<float>(*numberOf(record.ProjPE)), static_cast<float>(*c.projPE));
        } else {
            EXPECT_FALSE(numberOf(record.ProjPE));
        }
        EXPECT_EQ(numberOf(record.DebtCapital), c.debtCapital);
        if (c.peProjGrowth) {
            ASSERT_TRUE(numberOf(record.PEProjGrowth));
            EXPECT_FLOAT_EQ(static_cast<float>(*numberOf(record.PEProjGrowth)), static_cast<float>(*c.peProjGrowth));
        } else {
            EXPECT_FALSE(numberOf(record.PEProjGrowth));
        }
        EXPECT_EQ(numberOf(record.Sales), c.sales);
    }
}

TEST(PVXCompanyFigures, EmptyColumnsStayNullAndTextsEmpty)
{
    CompanyFixture company = StudiedCompany(QStringLiteral("Sparse"), QStringLiteral("SP"));
    // Covers a number, two texts, a date and an id, since the kinds differ in what an empty column
    // becomes: the number stays Null, the texts become empty and the date becomes the no-date
    // value.
    for (const char* column : {"HistSalesGrowth", "TrendPreTax", "DateOfData", "ExchangeID", "Name"})
        SetColumn(company, QString::fromLatin1(column), rt::Variant::null());
    ComparisonLibrary library({company});
    const clsPVXCompany record = library.load(0);
    EXPECT_TRUE(record.HistSalesGrowth.isNull());
    EXPECT_TRUE(record.TrendPretax.isEmpty());
    EXPECT_TRUE(record.Name.isEmpty());
    EXPECT_EQ(record.DateOfData, rt::NoDate());
    EXPECT_EQ(record.exchange, QString());
    // A column left alone still loads, so the empty ones did not stop the record from being read.
    EXPECT_EQ(record.ticker, QStringLiteral("SP"));
}

// Line 29, the date of the source material: no date, day zero and any other date before
// the years of figures leave the cell empty.
TEST(PVXCompanyFigures, TheSourceDateCellIsEmptyWithoutADateToShow)
{
    // Day zero, 30 December 1899, has the serial 0, and the June date before it a negative one.
    // Neither may appear as if it were a real date.
    const struct {
        rt::Date date;
        bool shown;
    } cases[] = {
        {rt::NoDate(), false},
        {rt::DateSerial(1899, 12, 30), false},
        {rt::DateSerial(1899, 6, 15), false},
        {rt::DateSerial(2005, 3, 16), true},
    };
    const PVXOptions options;
    for (const auto& c : cases) {
        clsPVXCompany company;
        company.DateOfData = c.date;
        const QString text = PVXCellText(29, company, options);
        EXPECT_EQ(!text.isEmpty(), c.shown) << c.date.serial << " " << text.toStdString();
    }
}

TEST(PVXCompanyFigures, ExchangeNameFromTheId)
{
    CompanyFixture nasdaq = StudiedCompany(QStringLiteral("Listed"), QStringLiteral("LS"));
    SetColumn(nasdaq, QStringLiteral("ExchangeID"), rt::Variant::byte(2));
    CompanyFixture unknown = StudiedCompany(QStringLiteral("Unknown"), QStringLiteral("UN"));
    // Fits the byte column but belongs to no known exchange, so the name has to come out empty.
    SetColumn(unknown, QStringLiteral("ExchangeID"), rt::Variant::byte(200));
    ComparisonLibrary library({nasdaq, unknown});
    EXPECT_EQ(library.load(0).exchange, QStringLiteral("NASDAQ"));
    EXPECT_EQ(library.load(1).exchange, QString());

    clsPVXCompany handMade;
    // The exchange field holds the id as text on the way in and the name on the way out. Empty
    // text, letters and a number too large for a byte must all end as an empty name.
    for (const char* id : {"", "abc", "99999", "1"}) {
        handMade.exchange = QString::fromLatin1(id);
        ApplyExchangeName(handMade);
        // Testing the first character is enough to pick out the one valid id, as none of the
        // others begins with 1.
        EXPECT_EQ(handMade.exchange, QString::fromLatin1(*id == '1' ? "NYSE" : "")) << id;
    }
}

TEST(PVXCompanyFigures, MissingCompanyLeavesTheRecordAlone)
{
    ComparisonLibrary library({StudiedCompany(QStringLiteral("Only"), QStringLiteral("ON"))});
    clsPVXCompany record;
    record.Name = QStringLiteral("kept");
    // The library holds a single company, so an id 100 higher does not exist. The load has to
    // report this and leave the caller's record as it was.
    EXPECT_FALSE(LoadPVXCompany(library.database(), library.id(0) + 100, record));
    EXPECT_EQ(record.Name, QStringLiteral("kept"));
}

TEST(PVXCompanyFigures, ReloadReplacesEveryField)
{
    ComparisonLibrary library({StudiedCompany(QStringLiteral("Before"), QStringLiteral("BF"))});
    // The same record is loaded a second time below, so a field the reload skipped would still
    // show its old value. The two checks that follow make sure there is an old value to lose.
    clsPVXCompany record = library.load(0);
    ASSERT_TRUE(numberOf(record.PEProjGrowth));
    ASSERT_EQ(record.exchange, QStringLiteral("NYSE"));

    {
        // Lives in its own block, so the recordset is gone before the company is loaded again. The
        // index has to be chosen before the seek, and the seek has to find the row before it can
        // be edited.
        db::TableRecordset company = library.database().openTable(QStringLiteral("Company"));
        company.setIndex(QStringLiteral("PrimaryKey"));
        company.seek(QStringLiteral("="), {rt::Variant(library.id(0))});
        company.edit();
        company.setField(QStringLiteral("Name"), rt::Variant("After"));
        company.setField(QStringLiteral("ExchangeID"), rt::Variant::byte(3));
        // Growth of 0 takes away the P/E to growth ratio that the first load had.
        company.setField(QStringLiteral("ProjEPSGrowth"), rt::Variant(0.0f));
        company.setField(QStringLiteral("HistSalesGrowth"), rt::Variant::null());
        // The fixture has no annual figures for 2005, so sales and the capital behind debt to
        // capital can no longer be found.
        company.setField(QStringLiteral("LastFiscalYear"), rt::Variant(std::int16_t{2005}));
        company.update();
    }
    ASSERT_TRUE(LoadPVXCompany(library.database(), library.id(0), record));
    EXPECT_EQ(record.Name, QStringLiteral("After"));
    EXPECT_EQ(record.exchange, QStringLiteral("AMEX"));
    EXPECT_FALSE(numberOf(record.PEProjGrowth));
    // A column stored as Null loads as Null, whereas sales, whose row was not found, is Empty.
    EXPECT_TRUE(record.HistSalesGrowth.isNull());
    EXPECT_TRUE(record.Sales.isEmpty()) << "no annual row for 2005";
    EXPECT_FALSE(numberOf(record.DebtCapital));
}

// A study that had no EPS to project from stores a high EPS estimate of 0 beside a
// forecast high, U/D and returns of 0 (here figures that would win, to show they cannot):
// the comparison shows none of them as a figure and scores none of them.
TEST(PVXCompanyFigures, WithoutAHighEPSEstimateTheForecastFiguresAreNMFAndNeverWin)
{
    const rt::Variant null = rt::Variant::null();
    struct Case {
        const char* name;
        rt::Variant highEPS;
        bool forecast;
    };
    // The first case is the control: with a high estimate of 4.5 the same figures do win, which
    // proves that the missing estimate is what stops them in the other two.
    const std::vector<Case> cases = {
        {"a forecast", 4.5f, true},
        {"estimate 0", 0.0f, false},
        {"estimate empty", null, false},
    };
    const std::array<std::int16_t, 3> line23Options{0, 1, 2};
    for (const Case& c : cases) {
        CompanyFixture unforecast = StudiedCompany(QStringLiteral("Dunmore Foods"), QStringLiteral("DNF"));
        for (const char* column : {"UpDownRatio", "TotalReturn", "PAR", "CombinedEstYield"})
            SetColumn(unforecast, QString::fromLatin1(column), 99.0f);
        // A price this low makes the company a clear buy when there is a forecast, which the
        // "-Buy-" check below uses.
        SetColumn(unforecast, QStringLiteral("CurrentPrice"), 1.0f);
        SetColumn(unforecast, QStringLiteral("HighEPSEstimate"), c.highEPS);
        // The ordinary rival comes first, so the company under test is at index 1 and scores in
        // column 1.
        ComparisonLibrary library({StudiedCompany(QStringLiteral("Ashgrove"), QStringLiteral("AGI")), unforecast});
        const std::vector<clsPVXCompany> companies{library.load(0), library.load(1)};
        const clsPVXCompany& company = companies[1];
        EXPECT_EQ(company.hasForecast(), c.forecast) << c.name;

        const QString nmf = QStringLiteral("NMF");
        for (int line : {17, 18, 19, 20, 21})
            EXPECT_EQ(PVXCellText(line, company, {}) == nmf, !c.forecast) << c.name << " line " << line;
        for (const std::int16_t option : line23Options)
            EXPECT_EQ(PVXCellText(23, company, {option, 0, 0}) == nmf, !c.forecast) << c.name << " option " << option;
        EXPECT_EQ(PVXCellText(21, company, {}), c.forecast ? QStringLiteral("99.00") : nmf) << c.name;
        EXPECT_EQ(PVXCellText(20, company, {}), c.forecast ? QStringLiteral("-Buy-") : nmf) << c.name;

        for (const std::int16_t option : line23Options) {
            // The options are set before the values are stored, because they also decide which
            // figure a row contributes. Every row of both columns is filled before the winners are
            // sought.
            PVXScores scores;
            scores.options = {option, 0, 0};
            scores.clearValues();
            for (int column = 0; column < 2; ++column) {
                for (int row = 0; row < PVXRowCount; ++row)
                    scores.storeCell(row, column, CriterionValue(row, companies[static_cast<std::size_t>(column)],
                                                                 scores.options));
            }
            const PVXWinners winners = scores.findWinners(2, [](int) { return true; }, false, QString());
            for (int line : {20, 21, 23}) {
                // Winners are listed as column and then row, the reverse of the order in which
                // cells are stored above.
                const std::pair<int, int> cell{1, PVXRowOfLine(line)};
                const bool won = std::find(winners.cells.begin(), winners.cells.end(), cell) != winners.cells.end();
                EXPECT_EQ(won, c.forecast) << c.name << " line " << line << " option " << option;
            }
        }
    }
}

} // namespace
