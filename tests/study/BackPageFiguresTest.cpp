// The back page's figures: what it computes and stores in the study, and where it prints.

#include "study/BackPageFigures.h"
#include "study/BackPageResults.h"

#include "EvaluationSupport.h"

#include "FakePortfolioService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "study/BackPage.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Format.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace AnnualIndex;

class BackPageResults : public ::testing::Test {
protected:
    EvaluationSettings settings;
    FakePortfolioService portfolios;
};

rt::Variant at(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

// Positions 6 to 10: margins 10, 20, 15, 25, 15 (net income 6.5 of sales 100 at 35 %
// tax is 10 %); EPS 1 on book values of 10 to 50, and 5 before them.
std::unique_ptr<clsTRS> ManagementStudy()
{
    auto trs = BareStudy();
    const double netIncome[5] = {6.5, 13, 9.75, 16.25, 9.75};
    SetYear(*trs, BookValue, 5, 5);
    for (int i = 0; i < 5; ++i) {
        SetYear(*trs, Sales, 6 + i, 100);
        SetYear(*trs, NetIncome, 6 + i, netIncome[i]);
        SetYear(*trs, TaxRate, 6 + i, 35);
        SetYear(*trs, EPS, 6 + i, 1);
        SetYear(*trs, BookValue, 6 + i, 10 * (i + 1));
        SetYear(*trs, Shares, 6 + i, 10);
        SetYear(*trs, LTDebt, 6 + i, 100);
    }
    return trs;
}

TEST_F(BackPageResults, ManagementAveragesWithExcludedYears)
{
    struct Case {
        const char* name;
        std::function<void(clsTRS&)> change;
        double margin;
        const char* marginTrend;
        double rowB;
    };
    const double roe = (10 + 5 + 10.0 / 3 + 2.5 + 2) / 5;
    const Case cases[] = {
        {"as entered", [](clsTRS&) {}, 17, "DOWN", roe},
        {"2003 out of section 2", [](clsTRS& t) { t.AnnualData.ToggleOutlier(at(9), 2); }, 15, "EVEN",
         (10 + 5 + 10.0 / 3 + 2) / 4},
        {"2002 out of row A", [](clsTRS& t) { t.AnnualData.ToggleOutlier(at(8), 4); }, 17.5, "DOWN", roe},
        // No book value: row B is 0 and still counts.
        {"2001 book value 0", [](clsTRS& t) { SetYear(t, BookValue, 7, 0); }, 17, "DOWN",
         (10 + 0 + 10.0 / 3 + 2.5 + 2) / 5},
        {"2000 loss", [](clsTRS& t) { SetYear(t, EPS, 6, -1); }, 17, "DOWN", (-10 + 5 + 10.0 / 3 + 2.5 + 2) / 5},
        {"book value of the year before",
         [](clsTRS& t) { t.usePreviousPeriodBkValForRoe = true; }, 17, "DOWN",
         (20 + 10 + 5 + 10.0 / 3 + 2.5) / 5},
        {"2004 without tax rate",
         [](clsTRS& t) { t.AnnualData.SetData(TaxRate, at(10), rt::Variant::null()); }, 17.5, "NMF", roe},
        // 100 of debt over book value times 10 shares.
        {"long-term debt",
         [](clsTRS& t) {
             t.showLTDebt = true;
             t.usePreviousPeriodBkValForRoe = true;
         },
         17, "DOWN", (100 + 50 + 100.0 / 3 + 25 + 20) / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto trs = ManagementStudy();
        c.change(*trs);
        const bool previousBook = trs->usePreviousPeriodBkValForRoe && !trs->showLTDebt;
        CalcBackManagementHistory(*trs, false);
        EXPECT_NEAR(trs->AverageProfitMargin, c.margin, 1e-5);
        EXPECT_EQ(trs->TrendPretax, QString::fromLatin1(c.marginTrend));
        EXPECT_NEAR(trs->AverageReturnEquity, c.rowB, 1e-5);
        EXPECT_EQ(trs->usePreviousPeriodBkValForRoe, previousBook);
    }
}

TEST_F(BackPageResults, ManagementTrendColumns)
{
    // Margins of 10 % and a last year diff above the average (four fifths of its own step).
    struct Case {
        double diff;
        const char* trend;
        bool up, down;
    };
    const Case cases[] = {
        {0.05, "EVEN", true, true}, {0.3, "EVEN", true, false}, {0.6, "UP", true, false},
        {-0.3, "EVEN", false, true}, {-0.6, "DOWN", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        auto trs = BareStudy();
        for (int p = 6; p <= 10; ++p) {
            SetYear(*trs, Sales, p, 100);
            SetYear(*trs, TaxRate, p, 0);
            SetYear(*trs, NetIncome, p, p == 10 ? 10 + 1.25 * c.diff : 10);
        }
        const ManagementHistory history = CalcBackManagementHistory(*trs, false);
        EXPECT_EQ(trs->TrendPretax, QString::fromLatin1(c.trend));
        EXPECT_EQ(history.margin.showUp, c.up);
        EXPECT_EQ(history.margin.showDown, c.down);
    }
}

TEST_F(BackPageResults, PriceEarningsAveragesWithExcludedYears)
{
    struct Case {
        const char* name;
        std::function<void(clsTRS&)> change;
        float avgHigh, avgLow, avgHighPE, avgLowPE, avgPayout, maxPE, minPE, highYield;
    };
    const Case cases[] = {
        {"as entered", [](clsTRS&) {}, 60, 30, 30, 15, 25, 35, 10, 2.5},
        {"2001 low marked", [](clsTRS& t) { t.AnnualData.ToggleOutlier(at(7), 7); }, 60, 27.5, 30, 15, 25, 35, 10,
         2.5},
        // Out of every average but the high price's; the extremes still take it.
        {"2000 row marked", [](clsTRS& t) { t.AnnualData.ToggleOutlier(at(6), 3); }, 60, 32.5, 31.3f, 16.3f, 25, 35,
         10, 2.0},
        {"2004 high P/E marked", [](clsTRS& t) { t.AnnualData.ToggleOutlier(at(10), 9); }, 60, 30, 28.8f, 15, 25,
         35, 10, 2.5},
        // Prices still count; the ratios and the payout do not.
        {"2002 without EPS", [](clsTRS& t) { t.AnnualData.SetData(EPS, at(8), rt::Variant::null()); }, 60, 30,
         30.6f, 15.6f, 25, 35, 10, 2.5},
        // Negative P/Es stay out, the negative payout counts.
        {"2002 loss", [](clsTRS& t) { SetYear(t, EPS, 8, -2); }, 60, 30, 30.6f, 15.6f, 15, 35, 10, 2.5},
        {"ten years",
         [](clsTRS& t) {
             USE10YRPE = true;
             for (int p = 1; p <= 5; ++p)
                 SetYear(t, HighPrice, p, 40);
         },
         50, 30, 30, 15, 25, 35, 10, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        USE10YRPE = false;
        auto trs = HistoryStudy();
        c.change(*trs);
        CalcBackPriceEarningsHistory(*trs, false);
        EXPECT_FLOAT_EQ(trs->Avg5yrHighPrice, c.avgHigh);
        EXPECT_FLOAT_EQ(trs->Avg5yrLowPrice, c.avgLow);
        EXPECT_FLOAT_EQ(trs->Avg5YrHighPE, c.avgHighPE);
        EXPECT_FLOAT_EQ(trs->Avg5yrLowPE, c.avgLowPE);
        EXPECT_FLOAT_EQ(trs->Avg5YrPayOut, c.avgPayout);
        EXPECT_FLOAT_EQ(trs->Max5YrPE, c.maxPE);
        EXPECT_FLOAT_EQ(trs->Min5YrPE, c.minPE);
        EXPECT_FLOAT_EQ(trs->Max5YrPrice, 70);
        EXPECT_FLOAT_EQ(trs->Min5YrPrice, 20);
        EXPECT_FLOAT_EQ(trs->HighYield, c.highYield);
    }
}

TEST_F(BackPageResults, BasePassStoresOnlyTheExtremes)
{
    auto trs = HistoryStudy();
    trs->Avg5YrHighPE = 1;
    trs->HighYield = 9;
    CalcBackPriceEarningsHistory(*trs, true);
    EXPECT_FLOAT_EQ(trs->Max5YrPrice, 70);
    EXPECT_FLOAT_EQ(trs->Min5YrPE, 10);
    EXPECT_FLOAT_EQ(trs->Avg5YrHighPE, 1);
    EXPECT_FLOAT_EQ(trs->HighYield, 9);
}

TEST_F(BackPageResults, WithoutQuartersNoProjectedPE)
{
    auto trs = HistoryStudy();
    trs->ProjEPSGrowth = 12.0;
    trs->ProjPE = 9.0;
    const PriceEarningsHistory history = CalcBackPriceEarningsHistory(*trs, false);
    EXPECT_FALSE(history.trailingEPS.has_value());
    EXPECT_EQ(history.nextFourQuarterEPS, 0);
    EXPECT_EQ(trs->ProjPE.toDouble(), 0);
}

// The trailing EPS is a fixed-point total: it rounds to cents on its exact value, and
// the projected P/E and relative value follow from those cents.
TEST_F(BackPageResults, TrailingEpsRoundsItsExactCents)
{
    struct Case {
        double total;
        double cents;
    };
    const Case cases[] = {{1.255, 1.26}, {0.285, 0.29}, {-0.285, -0.28}, {1.2549, 1.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        auto trs = HistoryStudy();
        trs->ProjEPSGrowth = 10.0;
        trs->CurrentPrice = 30;
        trs->visibleQuarter(clsTRS::VisibleQuarters).Set4QtrData(QuarterIndex::EPS, rt::Variant(c.total));
        const PriceEarningsHistory history = CalcBackPriceEarningsHistory(*trs, false);
        ASSERT_TRUE(history.trailingEPS.has_value());
        EXPECT_DOUBLE_EQ(*history.trailingEPS, c.cents);
        const double projectedPE = 30 / (c.cents * 1.1);
        EXPECT_NEAR(trs->ProjPE.toDouble(), projectedPE, 1e-9);
        CalcBackRelativeValues(*trs, history.nextFourQuarterEPS);
        EXPECT_NEAR(trs->ProjRelativeValue, projectedPE / 22.5 * 100, 1e-3);
    }
}

TEST_F(BackPageResults, ZoningRecommendationAndRatio)
{
    struct Case {
        std::int16_t zoning;
        float price, currentPE;
        double growth; // negative: not judged
        const char* range;
        const char* recommendation;
        const char* ratioText;
        float ratio;
    };
    const Case cases[] = {
        {3, 60, 17, 12, "Buy", "Buy", "2.0", 2},          // at low + third (20)
        {3, 60, 18, 12, "Buy", "", "2.0", 2},             // above the average P/E of 17
        {3, 70, 17, 12, "Hold", "", "1.0", 1},
        {3, 80, 26, 9, "Sell", "Sell", "0.5", 0.5},       // at high - third
        {3, 80, 26, 12, "Sell", "", "0.5", 0.5},
        {3, 80, 26, -1, "Sell", "", "0.5", 0.5},          // growth not judged
        {4, 60, 17, 12, "Hold", "", "2.0", 2},            // thirds of 15
        {1, 70, 17, 12, "Hold", "", "1.0", 1},            // a factor of 1 counts as 3
        {3, 110, 17, 12, "Sell", "", "0.0 - ", -0.142857f},
        {3, 100, 17, 12, "Sell", "", "0.0", 0},
        {3, 40, 17, 12, "Buy", "Buy", "99.9", 100},
        {3, 35, 17, 12, "Buy", "Buy", "99.9 +", -13},
        {3, 40.5f, 17, 12, "Buy", "Buy", "99.9", 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoning << " " << c.price);
        ZoningFactor = c.zoning;
        auto trs = RangeStudy(c.price);
        trs->Avg5YrPE = 17;
        trs->CurrentPE = c.currentPE;
        trs->ProjEPSGrowth = c.growth < 0 ? rt::Variant::null() : rt::Variant(c.growth);
        const RiskReward result = CalcBackRiskReward(*trs);
        EXPECT_EQ(trs->currentPriceRange, QString::fromLatin1(c.range));
        EXPECT_EQ(trs->HWKRec, QString::fromLatin1(c.recommendation));
        EXPECT_EQ(result.ratioText, QString::fromLatin1(c.ratioText));
        EXPECT_NEAR(trs->UpDownRatio, c.ratio, 1e-5);
    }
}

TEST_F(BackPageResults, WithoutLowPriceTheLaterResultsStay)
{
    auto trs = RangeStudy(60);
    trs->SelectedLowPrice = 0;
    trs->UpDownRatio = 7;
    trs->StockStudyDone = true;
    trs->currentPriceRange = QStringLiteral("Hold");
    CalcBackRiskReward(*trs);
    EXPECT_FLOAT_EQ(trs->ProjExtremeHighPrice, 100);
    EXPECT_FLOAT_EQ(trs->UpDownRatio, 7);
    EXPECT_TRUE(trs->StockStudyDone);
    EXPECT_EQ(trs->currentPriceRange, QStringLiteral("Hold"));
}

TEST_F(BackPageResults, ReturnsOverTheFullFiveYears)
{
    auto trs = RangeStudy(50);
    trs->SelectedLowPE = 12;
    trs->useFull5YearsForProjection = true;
    trs->Perc_div_payout = 30.0;
    const RiskReward result = CalcBackRiskReward(*trs);
    ASSERT_TRUE(result.exponent.has_value());
    EXPECT_DOUBLE_EQ(*result.exponent, 0.2);
    // Average P/E 16: 16 x 5 / 50 = 1.6; high 100 / 50 = 2.
    EXPECT_NEAR(trs->PAR.toDouble(), 30.0 / 16 + (std::pow(1.6, 0.2) - 1) * 100, 1e-9);
    EXPECT_NEAR(trs->TotalReturn.toDouble(), 30.0 / 20 + (std::pow(2.0, 0.2) - 1) * 100, 1e-9);
    EXPECT_NEAR(result.appreciation, 100, 1e-9);
}

// ---- the fixture company on its page ----

// Ashgrove Instruments with uneven P/Es over its last five years and the high P/E of
// 2001 left out of the history (section 9), as the evaluation tests have it.
CompanyFixture MarkedCompany()
{
    CompanyFixture c = TenYearCompany();
    const double highs[5] = {34.50, 42.20, 41.37, 50.00, 55.00};
    const double lows[5] = {18.80, 22.00, 21.67, 26.52, 31.00};
    for (int i = 0; i < 5; ++i) {
        c.annual[5 + i].highPrice = highs[i];
        c.annual[5 + i].lowPrice = lows[i];
    }
    c.annual[6].outlier = 1 << 8;
    return c;
}

// Letter paper with half-inch margins: the drawing rectangle starts at (765, 720) and is
// 10710 by 14400 twips; sections 4 and 5 stand one screen pixel (15 twips) higher.
constexpr double L = 765;
constexpr double T = 720;
constexpr double W = 10710;
constexpr double H = 14400;

double X(double design)
{
    return L + W * design / 11800;
}

double Y(double design, double raised = 0)
{
    return T - raised + H * design / 15270;
}

struct Printed {
    double x = 0;
    double y = 0;
    double width = 0;
};

class BackPageOfTheFixture : public ::testing::Test {
protected:
    BackPageOfTheFixture() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {MarkedCompany()}))
    {
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
        trs->Name = QStringLiteral("Ashgrove Instruments");
        trs->ticker = QStringLiteral("AGI");
        JudgeFixtureStudy(*trs);
    }

    // Both passes on the printer page, as the printer gets them.
    void printBothPasses()
    {
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0.5F, 0.5F, 0.5F, 0.5F);
        printer.clearCalls();
        PrintDataOnTRSBack(*trs, true);
        PrintDataOnTRSBack(*trs, false);
    }

    // Where the text was printed, with its width in the font it was printed in.
    std::optional<Printed> printed(const QString& text, double nearY)
    {
        static const QRegularExpression call(
            QString::fromLatin1(R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\))re"));
        for (const QString& line : printer.calls()) {
            const QRegularExpressionMatch m = call.match(line);
            if (m.hasMatch() && m.captured(1) == text && std::fabs(m.captured(3).toDouble() - nearY) < 2)
                return Printed{m.captured(2).toDouble(), m.captured(3).toDouble(), printer.textWidth(text)};
        }
        return std::nullopt;
    }

    void expectCentred(const QString& text, double designX, double y)
    {
        SCOPED_TRACE(text.toStdString());
        const std::optional<Printed> at = printed(text, y);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x + at->width / 2, X(designX), 1);
    }

    int redLines() const { return static_cast<int>(printer.calls(QStringLiteral("Line")).filter(QStringLiteral("&HFF")).size()); }

    EvaluationSettings settings;
    FakePortfolioService portfolios;
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
};

TEST_F(BackPageOfTheFixture, StoresThePageResults)
{
    printBothPasses();
    // The page takes its P/E extremes over every year, 2001's 42.2 / 1.76 = 24.0 too.
    EXPECT_FLOAT_EQ(trs->Max5YrPE, 24.0f);
    EXPECT_FLOAT_EQ(trs->Min5YrPE, 11.0f); // 21.7 / 1.97
    EXPECT_FLOAT_EQ(trs->Min5YrPrice, 18.8f);
    EXPECT_FLOAT_EQ(trs->Max5YrPrice, 55.0f);
    // (22.0 + 21.0 + 22.6 + 22.3) / 4 without 2001; (12.0 + 12.5 + 11.0 + 12.0 + 12.6) / 5.
    EXPECT_FLOAT_EQ(trs->Avg5YrHighPE, 22.0f);
    EXPECT_FLOAT_EQ(trs->Avg5yrLowPE, 12.0f);
    EXPECT_FLOAT_EQ(trs->Avg5YrPE, 17.0f);
    EXPECT_FLOAT_EQ(trs->Avg5YrPayOut, 30.0f);
    EXPECT_NEAR(trs->HighYield, 0.59 / 21.7 * 100, 1e-4);
    // 50 / (2.47 x 1.12), the last four quarters grown by the EPS judgement.
    EXPECT_NEAR(trs->ProjPE.toDouble(), 50 / (2.47 * 1.12), 1e-6);
    EXPECT_EQ(trs->TrendPretax, QStringLiteral("UP"));
    EXPECT_FLOAT_EQ(trs->ProjExtremeHighPrice, 87.0f); // 4.35 x 20
    EXPECT_EQ(trs->currentPriceRange, QStringLiteral("Hold")); // thirds of 19.1 from 29.6 to 87
    EXPECT_EQ(trs->HWKRec, QString());
    EXPECT_NEAR(trs->UpDownRatio, 37.0 / 20.4, 1e-6);
    EXPECT_FLOAT_EQ(trs->AvgEarningsPerShare5, 3.47f); // 2.47 x 1.12^3
    EXPECT_DOUBLE_EQ(trs->AverageYield, 2.1);          // 3.47 x 30 / 50
    EXPECT_NEAR(trs->CombinedEstYield, 74.0 / 5 + 2.1, 1e-5);
    EXPECT_NEAR(trs->TotalReturn.toDouble(), 30.0 / 20 + (std::pow(87.0 / 50, 0.2) - 1) * 100, 1e-4);
    EXPECT_NEAR(trs->PAR.toDouble(), 30.0 / 16 + (std::pow(16 * 4.35 / 50, 0.2) - 1) * 100, 1e-4);
    EXPECT_TRUE(trs->StockStudyDone);
}

// A stored name that holds a CR, LF or TAB: the company line stays one line at its
// place, and the study keeps the name.
TEST_F(BackPageOfTheFixture, TheCompanyLineOfAStoredNameWithControlCharactersIsOneLine)
{
    const QString stored = QStringLiteral("Ashgrove\r\nInstruments\tCo");
    trs->Name = stored;
    printBothPasses();
    const std::optional<Printed> company = printed(QStringLiteral("AshgroveInstrumentsCo       (AGI)"), Y(85.9));
    ASSERT_TRUE(company.has_value());
    EXPECT_NEAR(company->x, X(5138), 1);
    EXPECT_EQ(trs->Name, stored);
}

TEST_F(BackPageOfTheFixture, FiguresInTheirPlaces)
{
    printBothPasses();
    const std::optional<Printed> company = printed(QStringLiteral("Ashgrove Instruments       (AGI)"), Y(85.9));
    ASSERT_TRUE(company.has_value());
    EXPECT_NEAR(company->x, X(5138), 1);
    expectCentred(QStringLiteral("2004"), 8309, Y(586.6));
    expectCentred(QStringLiteral("UP"), 10080.5, Y(974.6));
    expectCentred(QStringLiteral("24.0"), 6126.5, Y(3560.7)); // 2001's high P/E, struck through
    expectCentred(QStringLiteral("17.0"), 4425, Y(5324.7));
    expectCentred(QStringLiteral("87.0"), 10080.5, Y(6476.5, 15));
    expectCentred(QStringLiteral("Hold"), 8649.5, Y(9991.5, 15));
    expectCentred(QStringLiteral("1.8"), 9499.5, Y(10785.5, 15));
    // The selected high P/E of 20 beside the struck-through average of 22.
    expectCentred(QStringLiteral("22.0"), 2172 + 850.5 / 2, Y(6476.5, 15));
    EXPECT_TRUE(printed(QStringLiteral("Proj. P/E [18.07] Based on Next 4 qtr. EPS [2.77]"), Y(5569)));
    EXPECT_EQ(printer.calls(QStringLiteral("Print \"Printed: ")).size(), 1); // on the printer only
}

TEST_F(BackPageOfTheFixture, NoForecastFromALastFiscalYearWithoutFigures)
{
    // The last fiscal year set past the data: 2005 holds no EPS to project from.
    trs->setLastFiscalYearofData(2005);
    trs->CalcDataOnTRS();
    printBothPasses();
    // Several "NMF" stand on one line: look for one centred on each place.
    static const QRegularExpression call(QString::fromLatin1(R"re(^Print "NMF" at \(([-\d.e]+), ([-\d.e]+)\))re"));
    const double width = printer.textWidth(QStringLiteral("NMF"));
    const auto nmfAt = [&](double designX, double y) {
        for (const QString& line : printer.calls()) {
            const QRegularExpressionMatch m = call.match(line);
            if (m.hasMatch() && std::fabs(m.captured(2).toDouble() - y) < 2 &&
                std::fabs(m.captured(1).toDouble() + width / 2 - X(designX)) < 1)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(nmfAt(10080.5, Y(6476.5, 15)));  // forecast high price
    EXPECT_TRUE(nmfAt(1775, Y(8687.5, 15)));     // the zoning's high
    EXPECT_TRUE(nmfAt(10194, Y(8687.5, 15)));    // the zone's width
    EXPECT_TRUE(nmfAt(8649.5, Y(9991.5, 15)));   // the price zone
    EXPECT_TRUE(nmfAt(9499.5, Y(10785.5, 15)));  // the up-down ratio
    EXPECT_TRUE(nmfAt(9287, Y(11635.5, 15)));    // the appreciation to the high
    EXPECT_TRUE(nmfAt(5389.5, Y(14725.5, 15)));  // the combined yield
    // The low price and the downside do not depend on the forecast.
    expectCentred(QStringLiteral("29.6"), 4453.5, Y(8687.5, 15));
    EXPECT_FALSE(printed(QStringLiteral("0.0"), Y(6476.5, 15)).has_value());
    EXPECT_FALSE(trs->StockStudyDone);
}

// The font size the P/E lines were printed in: the last one set before the projected line.
float priceEarningsLineSize(const draw::RecordingCanvas& canvas, const QString& projected)
{
    float size = 0;
    for (const QString& line : canvas.calls()) {
        if (line.startsWith(QStringLiteral("FontSize ")))
            size = line.mid(9).toFloat();
        if (line.startsWith(QStringLiteral("Print \"") + projected))
            break;
    }
    return size;
}

// The P/E lines and the PEG line stand where the form has them, in the figures' own
// size, side by side; the PEG line tucked 50 twips under the current P/E line.
TEST_F(BackPageOfTheFixture, ThePriceEarningsLinesInTheFiguresSizeAtTheirPlaces)
{
    printBothPasses();
    const QString projected = QStringLiteral("Proj. P/E [18.07] Based on Next 4 qtr. EPS [2.77]");
    const QString current = QStringLiteral("Current P/E Based on Last 4 qtr. EPS [2.47]");
    const float size = priceEarningsLineSize(printer, projected);
    EXPECT_EQ(size, std::floor(9 * trs->BackCanvasReg.FontScale)) << "not shrunk";
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontBold(true);
    printer.setFontSize(size);
    const std::optional<Printed> left = printed(projected, Y(5569));
    const std::optional<Printed> right = printed(current, Y(5569));
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(left->x, X(1088), 1);
    EXPECT_NEAR(right->x + printer.textWidth(current), X(11138), 1);
    EXPECT_LE(left->x + printer.textWidth(projected + QLatin1Char(' ')), right->x) << "side by side";
    const QString peg = QStringLiteral("PEG=") + rt::Format(rt::Variant(100.0 * trs->peg()), QStringLiteral("0"));
    const std::optional<Printed> pegLine = printed(peg, Y(5569) + printer.textHeight(QString()) - 50);
    ASSERT_TRUE(pegLine.has_value());
    EXPECT_NEAR(pegLine->x + printer.textWidth(peg), X(11138), 1);
}

// On a page shown at half size the figure sizes, cut to whole points, come out wider than
// the form: there the lines shrink until they stand a blank apart, and the PEG line stays
// under the brackets of the line above.
TEST_F(BackPageOfTheFixture, ThePriceEarningsLinesOnASmallPageKeepApart)
{
    draw::RecordingCanvas small(QSize(408, 528));
    trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&small, -0.45F, 0, -0.25F, 0.05F);
    PrintDataOnTRSBack(*trs, true);
    PrintDataOnTRSBack(*trs, false);
    const QString projected = QStringLiteral("Proj. P/E [18.07] Based on Next 4 qtr. EPS [2.77]");
    const QString current = QStringLiteral("Current P/E Based on Last 4 qtr. EPS [2.47]");
    const float size = priceEarningsLineSize(small, projected);
    ASSERT_GT(size, 0.0F);
    small.setFontName(QStringLiteral("Courier New"));
    small.setFontBold(true);
    small.setFontSize(size);
    static const QRegularExpression call(QString::fromLatin1(R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\))re"));
    std::optional<QPointF> left, right, peg;
    for (const QString& line : small.calls(QStringLiteral("Print "))) {
        const QRegularExpressionMatch m = call.match(line);
        const QPointF at(m.captured(2).toDouble(), m.captured(3).toDouble());
        if (m.captured(1) == projected)
            left = at;
        else if (m.captured(1) == current)
            right = at;
        else if (m.captured(1).startsWith(QStringLiteral("PEG=")))
            peg = at;
    }
    ASSERT_TRUE(left && right && peg);
    EXPECT_LE(left->x() + small.textWidth(projected + QLatin1Char(' ')), right->x()) << "side by side";
    EXPECT_GE(peg->y() + 0.5, right->y() + 0.7 * small.textHeight(current)) << "under the brackets";
}

TEST_F(BackPageOfTheFixture, ZonesFollowTheJudgements)
{
    printBothPasses();
    const LandingZone high = trs->LandingZones[8];
    EXPECT_EQ(high.x1, std::lround(X(2172)));
    EXPECT_EQ(high.x2, std::lround(X(3873)));
    EXPECT_EQ(high.y1, std::lround(Y(6476.5, 15)));
    EXPECT_EQ(high.kind, 0);
    const LandingZone payout = trs->LandingZones[13]; // the payout is its average: one figure wide
    EXPECT_NEAR((payout.x1 + payout.x2) / 2.0, X(6707), 1);
    EXPECT_EQ(payout.kind, 1);
    const int narrow = payout.x2 - payout.x1;

    trs->SelectedHighPE = 22;
    trs->Perc_div_payout = 25.0;
    printBothPasses();
    EXPECT_NEAR((trs->LandingZones[8].x1 + trs->LandingZones[8].x2) / 2.0, X(3022.5), 1);
    EXPECT_NEAR(trs->LandingZones[13].x2 - trs->LandingZones[13].x1, 2 * narrow, 1);
}

TEST_F(BackPageOfTheFixture, BasePassDrawsOnlyWhatTheHistoryHolds)
{
    trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0.5F, 0.5F, 0.5F, 0.5F);
    PrintDataOnTRSBack(*trs, true);
    EXPECT_EQ(redLines(), 0); // every value present
    EXPECT_FALSE(printed(QStringLiteral("Hold"), Y(9991.5, 15)));
    EXPECT_TRUE(printed(QStringLiteral("50.000"), Y(2260.9)));
    printer.clearCalls();
    PrintDataOnTRSBack(*trs, false);
    EXPECT_EQ(redLines(), 2); // 2001's high P/E; the selected high P/E's average
}

TEST_F(BackPageOfTheFixture, OptionsAndMissingJudgements)
{
    struct Case {
        const char* name;
        std::function<void(clsTRS&)> change;
        const char* shown;
        const char* absent;
    };
    const Case cases[] = {
        {"as judged", [](clsTRS&) {}, "Tot. Ret.", "P.A.R."},
        {"projected average return", [](clsTRS&) { ShowPAR = true; }, "P.A.R.", "NMF"},
        {"period shown",
         [](clsTRS& t) {
             t.useFull5YearsForProjection = true;
             t.showPeriodOnReturnCalculation = true;
         },
         "(Actual Period used: 5.00 years.)", "P.A.R."},
        {"quarter zoning", [](clsTRS&) { ZoningFactor = 4; }, "Note: Ranges changed to 25%/50%/25%", "19.1"},
        {"EPS growth not judged", [](clsTRS& t) { t.ProjEPSGrowth = rt::Variant::null(); },
         "Proj. P/E [0.00] Based on Next 4 qtr. EPS [0.00]", "4.35"},
        // Without a low price sections 4C to 5 stay empty.
        {"no low price", [](clsTRS& t) { t.SelectedLowPrice = 0; }, "87.0", "Tot. Ret."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPAR = false;
        trs->useFull5YearsForProjection = false;
        trs->showPeriodOnReturnCalculation = false;
        ZoningFactor = 3;
        trs->ProjEPSGrowth = 12.0;
        trs->SelectedLowPrice = 29.6f;
        c.change(*trs);
        printBothPasses();
        const QStringList prints = printer.calls(QStringLiteral("Print"));
        EXPECT_FALSE(prints.filter(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.shown))).isEmpty());
        EXPECT_TRUE(prints.filter(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.absent))).isEmpty());
    }
    ShowPAR = false;
}

TEST_F(BackPageOfTheFixture, RendersOverTheForm)
{
    draw::ImageCanvas image(816, 1056);
    trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&image, 0.5F, 0.5F, 0.5F, 0.5F);
    DrawBack(*trs);
    PrintDataOnTRSBack(*trs, true);
    PrintDataOnTRSBack(*trs, false);
    EXPECT_TRUE(image.image().save(QStringLiteral(VELDRIN_BINARY_DIR "/backfigures.png")));
}

} // namespace
