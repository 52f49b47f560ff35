// A price import leaves the Company row as a save of the study at that price would: the
// same figures, in the same rounding and precision, for studies read from the company
// files of the test data and for one typed in by hand.

#include "exchange/PriceRule.h"

#include "EvaluationSupport.h"
#include "FakePortfolioService.h"
#include "StoredCompanyFixture.h"
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "records/clsQuarter.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Every column the price rule writes, and the one the home page's report card reads.
const char* const PricedColumns[] = {
    "CurrentPrice",  "CurrentPriceDate",  "WeekHigh52",      "WeekLow52",       "CurrentPE",
    "HWKRec",        "UpDownRatio",       "RelativeValue",   "ProjRelativeValue", "CurrentDivYield",
    "AverageYield",  "CombinedEstYield",  "Perc_div_payout", "PAR",             "TotalReturn",
    "needsOffense",  "RiskIndex",         "IgnorePriceDate",
};

struct StudySource {
    const char* what;
    std::function<bool(clsTRS&)> read;
};

// Positions 6 to 10 as a user types them, with four quarters of EPS, then judged.
bool TypeStudy(clsTRS& trs)
{
    trs.Name = QStringLiteral("Typed Holdings");
    trs.ticker = QStringLiteral("TYP");
    trs.FiscalYearEndMonth = 12;
    trs.FiscalYearStartsInFiscalYear = true;
    trs.setLastFiscalYearofData(2004);
    trs.setLastQuarterDate(trs.GetDateFromYearAndQuarter(2004, 4));
    const double sales[5] = {100, 112, 125, 139, 152};
    const double eps[5] = {1.51, 1.68, 1.83, 2.07, 2.31};
    const double highs[5] = {30.25, 33.5, 36.13, 41.5, 46.88};
    const double lows[5] = {20.13, 22.75, 24.5, 27.38, 31.25};
    for (int i = 0; i < 5; ++i) {
        SetYear(trs, AnnualIndex::Sales, 6 + i, sales[i]);
        SetYear(trs, AnnualIndex::EPS, 6 + i, eps[i]);
        SetYear(trs, AnnualIndex::HighPrice, 6 + i, highs[i]);
        SetYear(trs, AnnualIndex::LowPrice, 6 + i, lows[i]);
        SetYear(trs, AnnualIndex::Dividend, 6 + i, 0.35 + 0.05 * i);
    }
    const double quarters[4] = {0.55, 0.57, 0.58, 0.61};
    for (int q = 0; q < 4; ++q)
        trs.SetQtrData(QuarterIndex::EPS, clsTRS::VisibleQuarters - 4 + q, rt::Variant(quarters[q]));
    trs.ProjSalesGrowth = 9.5;
    trs.ProjEPSGrowth = 10.5;
    trs.Perc_div_payout = 25.0;
    trs.SelectedHighPE = 19.5f;
    trs.SelectedLowPE = 11.2f;
    trs.SelectedLowPrice = 27.4f;
    trs.LowPriceSelection = 1;
    trs.CurrentDiv = 0.6f;
    trs.WeekHigh52 = 48;
    trs.WeekLow52 = 33;
    trs.setCurrentprice(40.13f);
    trs.CalcDataOnTRS();
    return true;
}

// A study read without a judgement gets one, so that every figure has a price to follow.
void JudgeWhereUnjudged(clsTRS& trs)
{
    if (trs.ProjSalesGrowth.isNull() || trs.ProjSalesGrowth.isEmpty())
        trs.ProjSalesGrowth = 8.0;
    if (trs.ProjEPSGrowth.isNull() || trs.ProjEPSGrowth.isEmpty())
        trs.ProjEPSGrowth = 9.0;
    if (trs.SelectedHighPE == 0)
        trs.SelectedHighPE = 18;
    if (trs.SelectedLowPE == 0)
        trs.SelectedLowPE = 11;
    trs.CalcDataOnTRS();
    if (trs.SelectedLowPrice == 0) {
        trs.SelectedLowPrice = trs.ProjExtremeHighPrice / 3;
        trs.LowPriceSelection = 1;
        trs.CalcDataOnTRS();
    }
}

const StudySource Sources[] = {
    {"AGI.TRS", [](clsTRS& t) { return t.filetoTRS(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS")); }},
    {"AGI.SDF", [](clsTRS& t) { return t.SDFFileToTRS(QStringLiteral(VELDRIN_TEST_DATA "/AGI.SDF")); }},
    {"typed by hand", &TypeStudy},
};

class PriceRuleAgainstTheStudy : public ::testing::TestWithParam<StudySource> {
protected:
    PriceRuleAgainstTheStudy() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {}))
    {
        setCurrentLibrary(built.database.get());
    }
    ~PriceRuleAgainstTheStudy() override { setCurrentLibrary(nullptr); }

    db::Database& library() { return *built.database; }

    std::vector<rt::Variant> pricedRow(std::int32_t id)
    {
        std::vector<rt::Variant> row;
        for (const char* column : PricedColumns) {
            db::Snapshot value = library().openQuery(
                QStringLiteral("SELECT %1 FROM Company WHERE CompanyId = ?").arg(QLatin1String(column)),
                {rt::Variant(id)});
            row.push_back(value.field(0));
        }
        return row;
    }

    // Loaded, recomputed at its stored price and saved again, as the user's save does.
    void saveAgain(std::int32_t id)
    {
        clsTRS study;
        ASSERT_TRUE(study.DBtoTRS(id));
        study.setCurrentprice(study.CurrentPrice);
        study.CalcDataOnTRS();
        ASSERT_TRUE(study.SaveTRSToExistingDBRecord());
    }

    TempHome home;
    FakeMessageService messages;
    EvaluationSettings settings;
    FakePortfolioService portfolios;
    BuiltLibrary built;
};

TEST_P(PriceRuleAgainstTheStudy, EveryWrittenFigureIsTheStudysOwnAtThatPrice)
{
    std::int32_t id = 0;
    float low = 0;
    float high = 0;
    {
        clsTRS study;
        ASSERT_TRUE(GetParam().read(study));
        JudgeWhereUnjudged(study);
        ASSERT_TRUE(study.WriteNewCompanyToDB(true));
        id = study.companyID;
        low = study.SelectedLowPrice;
        high = study.ProjExtremeHighPrice;
    }
    ASSERT_GT(high, low);
    saveAgain(id);
    const float range = high - low;
    // Below the low, at it, in the buy zone and at its top, held, at the sell zone's
    // bottom, in it and above the high; the zone bounds at 4 as well as 3.
    for (const std::int16_t zoning : {std::int16_t{3}, std::int16_t{4}, std::int16_t{0}}) {
        ZoningFactor = zoning;
        for (const double share : {-0.1, 0.0, 0.2, 1.0 / 3, 0.5, 2.0 / 3, 0.9, 1.2}) {
            const float price = static_cast<float>(std::round((low + share * range) * 100) / 100);
            SCOPED_TRACE(QStringLiteral("price %1, zoning factor %2").arg(price).arg(zoning).toStdString());
            CompanyPrice entry{id, day(2005, 3, 4), price, {}, {}, {}, day(2005, 3, 4)};
            ASSERT_TRUE(ApplyCompanyPrice(library(), entry));
            const std::vector<rt::Variant> imported = pricedRow(id);
            saveAgain(id);
            const std::vector<rt::Variant> saved = pricedRow(id);
            for (std::size_t i = 0; i < saved.size(); ++i)
                EXPECT_EQ(Describe(imported[i]), Describe(saved[i])) << PricedColumns[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CompanyFiles, PriceRuleAgainstTheStudy, ::testing::ValuesIn(Sources),
                         [](const ::testing::TestParamInfo<StudySource>& source) {
                             QString name = QString::fromLatin1(source.param.what);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]")), QString());
                             return name.toStdString();
                         });

} // namespace
