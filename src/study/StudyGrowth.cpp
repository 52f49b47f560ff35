// The front-page computations of a study: historical growth, the trailing four-quarter
// points after the last fiscal year, where each five-year projection starts, the high
// EPS estimate, the current P/E and the suggested growth.

#include "StudyEvaluation.h"
#include "StudyGrowth.h"

#include "PrefProcCalculator.h"

#include "StudyNumbers.h"
#include "StudyRounding.h"
#include "clsTRS.h"

#include "ui/clsGrid.h"

#include "frame/Conversions.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>
#include <optional>

namespace {

using namespace AnnualIndex;

// The length of each projection in years; SetProjEPS subtracts the starting offset from it.
constexpr int ProjectionYears = 5;
// The position of the last fiscal year, in the Variant form RegressionY is given for its point.
const rt::Variant LastPosition{std::int16_t{10}};

// A growth that was judged: a number other than 0.
std::optional<double> judgedGrowth(const rt::Variant& growth)
{
    // Null, text that is no number and 0 all come back empty, so SetProjEPS treats a growth of 0
    // as not yet judged.
    const std::optional<double> g = numberOf(growth);
    return g && *g != 0 ? g : std::nullopt;
}

} // namespace

void clsTRS::CalcDataOnTRS()
{
    // The order is needed: the plot step may replace the regression start set by the front step,
    // and it refreshes HighEPSEstimate, which the back step multiplies into the forecast high
    // price.
    CalcDataFromFront();
    SimulatePlotAllData();
    CalcDataFromBack();
}

// The same sequence as CalcDataOnTRS, but ending in EvaluateStudy, so the portfolios are not told.
void clsTRS::RecalcUnchanged()
{
    CalcDataFromFront();
    SimulatePlotAllData();
    EvaluateStudy(*this);
}

void clsTRS::CalcDataFromFront()
{
    try {
        // The start of the EPS projection as a logarithm. In mode 2 it is the regression line nine
        // steps after its intercept; in the other modes it is RegressionY at the last position.
        // Each figure has its own try, so one that fails keeps its old value and the others still
        // run.
        projStartLog[EPS] = m_startProjFromPoint == 2
                                ? AnnualData.RegressionA(EPS) + 9 * AnnualData.RegressionB(EPS)
                                : AnnualData.RegressionY(EPS, LastPosition);
    } catch (const rt::Error&) {
    }
    try {
        HistSalesGrowth = single(AnnualData.Growth(Sales));
    } catch (const rt::Error&) {
    }
    try {
        HistEPSGrowth = single(AnnualData.Growth(EPS));
    } catch (const rt::Error&) {
    }
}

void clsTRS::SimulatePlotAllData()
{
    // The quarter points must be filled for all series before any series looks for its last one.
    SetQtrNotNullAndRegressionPoints();
    for (int series = 0; series < NumSeries; ++series)
        SimulatePlotQtrPoints(series);
}

void clsTRS::SetQtrNotNullAndRegressionPoints()
{
    // Keys are the year followed by the quarter number, so the fourth quarter of 2023 is 20234.
    const QString lastKey = QString::number(m_lastQuarterYear) + QString::number(m_lastQuarterNumber);
    for (int i = 0; i < NumQtrSlots; ++i) {
        auto& slot = qtrTrendLog[static_cast<std::size_t>(i)];
        // Cleared before the lookup, so a quarter that is missing or later than the last one
        // leaves a gap, not an old point.
        slot.fill(std::nullopt);
        try {
            // Slot 0 is the first quarter after the last fiscal year. With a last year of 2022,
            // slot 5 gives 2022 + 1 + 1 = 2024 and quarter 2, so 20242.
            const QString key = QString::number(m_lastFiscalYear + 1 + i / 4) + QString::number(i % 4 + 1);
            const clsQuarter* quarter = quarters.find(key);
            // Text order, as the keys were always compared.
            if (!quarter || key > lastKey)
                continue;
            for (int s = 0; s < NumSeries; ++s) {
                // Adding the logarithm of the scale factor multiplies the four-quarter value by
                // it; GetGrowthStartingData divides it out again.
                if (quarter->NotNull4qtr(s))
                    slot[static_cast<std::size_t>(s)] =
                        Log10Safe(quarter->Get4QtrValue(s).toDouble()) + Log10Safe(AnnualData.ScaleFactor(s));
            }
        } catch (const rt::Error&) {
            // Drops the series already filled, so a slot that failed halfway is empty as a whole.
            slot.fill(std::nullopt);
        }
    }
}

void clsTRS::SimulatePlotQtrPoints(int series)
{
    if (series < 0 || series >= NumSeries)
        return;
    const auto s = static_cast<std::size_t>(series);
    int last = -1;
    for (int i = 0; i < NumQtrSlots; ++i) {
        if (qtrTrendLog[static_cast<std::size_t>(i)][s])
            last = i;
    }
    // One past the last filled slot, not the number of filled ones: with slots 0 and 2 filled the
    // count is 3. Count - 1 is therefore always a slot with a point.
    qtrTrendCount[s] = static_cast<std::int16_t>(last + 1);
    if (m_startProjFromPoint == 1 && last >= 0)
        projStartLog[s] = *qtrTrendLog[static_cast<std::size_t>(last)][s];
    // Handing the stored growth back leaves it unchanged but recalculates HighEPSEstimate, whose
    // starting point may just have moved.
    SetProjEPS(ProjEPSGrowth);
}

void clsTRS::GetGrowthStartingData(int series, rt::Currency& start, float& offset)
{
    // When no starting figure exists or a step fails, start and offset stay as the caller set
    // them. Callers must therefore initialize both.
    useFull5YearsForProjection = true;
    try {
        if (series < 0 || series >= NumSeries)
            throw rt::Error::subscript();
        const auto s = static_cast<std::size_t>(series);
        const auto fromLog = [this, series](double log) {
            // Reverses the logarithm and the scale factor to return to the series' own units.
            return rt::Currency::fromDouble(std::pow(10.0, log) / double{AnnualData.ScaleFactor(series)});
        };
        // Quarter points are used only in mode 1. Otherwise the count is 0, and the start comes
        // from the regression or the last fiscal year.
        const std::int16_t count = m_startProjFromPoint == 1 ? qtrTrendCount[s] : std::int16_t{0};
        if (m_startProjFromPoint == 2) {
            start = fromLog(projStartLog[s]);
            offset = 0;
        } else if (count > 0) {
            if (count > NumQtrSlots)
                throw rt::Error::subscript();
            const std::optional<double> point = qtrTrendLog[static_cast<std::size_t>(count - 1)][s];
            if (!point)
                return;
            start = fromLog(*point);
            // Part of a year has passed since the last fiscal year, but projections span five whole years.
            offset = useFull5YearsForProjection ? 0.0f : 0.25f * count;
        } else {
            // The last year's own figure serves mode 1 without quarter points as well as the
            // remaining modes.
            const rt::Variant figure = AnnualData.getLastYear().getData(series);
            if (figure.isNull())
                return;
            start = figure.toCurrency();
            offset = 0;
        }
    } catch (const rt::Error&) {
    }
}

bool clsTRS::projectionBaseMissing(int series)
{
    // Follows the same choice of source as GetGrowthStartingData: mode 2 starts from the
    // regression, so no single figure can be missing. A series outside the range also reports
    // nothing missing.
    if (series < 0 || series >= NumSeries || m_startProjFromPoint == 2)
        return false;
    if (m_startProjFromPoint == 1 && qtrTrendCount[static_cast<std::size_t>(series)] > 0)
        return false;
    return AnnualData.getLastYear().getData(series).isNull();
}

void clsTRS::SetProjEPS(const rt::Variant& growth)
{
    rt::Currency start;
    float offset = 0;
    GetGrowthStartingData(EPS, start, offset);
    const double years = ProjectionYears - double{offset};
    // Stored before the estimate is computed, so the judgement is kept even if the power or the
    // rounding fails and the old estimate remains.
    ProjEPSGrowth = growth;
    try {
        const std::optional<double> g = judgedGrowth(growth);
        // A start of 2.00 at 10 % over five years gives 2.00 x 1.61051 = 3.22. Without a judged
        // growth the estimate is 0.
        HighEPSEstimate = g ? single(RoundCents(start.toDouble() * std::pow(1 + *g / 100, years))) : 0.0f;
    } catch (const rt::Error&) {
    }
}

float clsTRS::TotalEarning()
{
    rt::Currency start;
    float offset = 0;
    GetGrowthStartingData(EPS, start, offset);
    // Unlike in SetProjEPS, only a null counts as no judgement; a growth of 0 gives five times the
    // starting EPS.
    if (ProjEPSGrowth.isNull())
        return 0;
    float total = 0;
    try {
        const double g = rt::CDbl(ProjEPSGrowth);
        // Adds the EPS of each projected year, without the starting year: 1.00 at 10 % gives 1.10
        // + 1.21 + 1.331 + 1.4641 + 1.61051, about 6.72.
        for (int k = 1; k <= ProjectionYears; ++k)
            total = single(double{total} + start.toDouble() * std::pow(1 + g / 100, k));
    } catch (const rt::Error&) {
        return 0;
    }
    return total;
}

void clsTRS::CalcCurrentPe()
{
    // Cleared first, so missing or zero four-quarter EPS leaves 0, which NextYearEPS reads as no
    // current P/E.
    CurrentPE = 0;
    try {
        const clsQuarter& last = visibleQuarter(VisibleQuarters);
        if (!last.NotNull4qtr(QuarterIndex::EPS))
            return;
        const rt::Currency eps = last.Get4QtrValue(QuarterIndex::EPS);
        if (eps == rt::Currency())
            return;
        // A price of 50 on four-quarter EPS of 2.40 gives 20.83, rounded to 20.8.
        CurrentPE = single(RoundTenth(double{CurrentPrice} / eps.toDouble()));
    } catch (const rt::Error&) {
        CurrentPE = 0;
    }
}

void clsTRS::setLowEPSTo4QtrEPS()
{
    try {
        const clsQuarter& last = visibleQuarter(VisibleQuarters);
        // Replaces whatever low EPS was there, in contrast to the default in CalcForecastPrices;
        // without a full four-quarter value the old one stays.
        if (last.NotNull4qtr(QuarterIndex::EPS))
            LowEPSEstimate = single(RoundCents(last.Get4QtrValue(QuarterIndex::EPS)));
    } catch (const rt::Error&) {
    }
}

float clsTRS::GetRogueGrowth(int series)
{
    float result = 0;
    try {
        if (series == Sales) {
            // The historical growth is weighted by how well the regression fits: an R2 of 0.9 and
            // a growth of 12 % suggest 10.8 %. The suggestion is also stored as the judgement.
            const double growth = AnnualData.RegressionR2(Sales) * double{HistSalesGrowth};
            ProjSalesGrowth = growth;
            result = single(growth);
        } else {
            const double growth = AnnualData.RegressionR2(EPS) * double{HistEPSGrowth};
            ProjEPSGrowth = growth;
            result = single(growth);
        }
        // EPS is not expected to outgrow sales for long.
        const std::optional<double> sales = numberOf(ProjSalesGrowth);
        // The limit applies whichever series was asked for, and only when the sales growth is
        // positive. It changes ProjEPSGrowth but not the returned value: 15 for EPS against 10 for
        // sales stores 10 and returns 15.
        const std::optional<double> eps = numberOf(ProjEPSGrowth);
        if (sales && *sales > 0 && eps && *eps > *sales)
            ProjEPSGrowth = ProjSalesGrowth;
    } catch (const rt::Error&) {
    }
    return result;
}

// ---- helpers beside the study ----

QString CalcGrowthRates(clsTRS& trs)
{
    // Pairs an index in the growth set with the number of years printed beside it; the table takes
    // every second element, from 9 years down to 1.
    static constexpr struct {
        int element;
        const char* label;
    } rows[] = {{0, "9"}, {2, "7"}, {4, "5"}, {6, "3"}, {8, "1"}};
    const QString tab = QStringLiteral("\t");
    const QString newLine = QStringLiteral("\r\n");
    const QString pattern = QStringLiteral("##.0");
    try {
        // Both sets are fetched before any text is built, and a failure at any point gives an
        // empty string, never a partial table.
        const auto sales = trs.AnnualData.getGrowthSet(Sales, true);
        const auto eps = trs.AnnualData.getGrowthSet(EPS, true);
        QString text = QStringLiteral("Number") + tab + QStringLiteral("% Sales") + tab +
                       QStringLiteral("% Earnings") + newLine + QStringLiteral("Years") + tab +
                       QStringLiteral("Growth") + tab + QStringLiteral("Growth") + newLine;
        for (const auto& row : rows) {
            const auto k = static_cast<std::size_t>(row.element);
            text += QLatin1String(row.label) + tab + rt::Format(rt::Variant(sales[k]), pattern) + tab +
                    rt::Format(rt::Variant(eps[k]), pattern) + newLine;
        }
        return text;
    } catch (const rt::Error&) {
        return QString();
    }
}

void GetProjStartAndEndPoints(const clsTRS& trs, const QString& series, std::int16_t& startX,
                              std::int16_t& startY, std::int16_t& endY)
{
    try {
        const std::int16_t s = rt::CInt(rt::Variant(series));
        if (s < 0 || s >= clsTRS::NumSeries)
            return;
        const auto i = static_cast<std::size_t>(s);
        // All three coordinates are worked out in local variables first, so a failed conversion or
        // an overflow leaves the caller's values unchanged as a group.
        const std::int16_t x = rt::CInt(rt::Variant(trs.projStartX[i]));
        const auto y =
            static_cast<std::int16_t>(trs.grid->GetPlotPointY(static_cast<float>(trs.projStartLog[i]), true));
        const auto y2 =
            static_cast<std::int16_t>(trs.grid->GetPlotPointY(static_cast<float>(trs.projEndLog[i]), true));
        startX = x;
        startY = y;
        endY = y2;
    } catch (const rt::Error&) {
    }
}

QString GetPrefProcGrowth(clsTRS& trs)
{
    return PrefProcCalculator(trs, PrefProcCalculator::EstimateGrowth).AsciiDisplayPP();
}
