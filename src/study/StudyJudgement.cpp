#include "clsTRS.h"

#include "CautionFlags.h"
#include "StudyNumbers.h"

#include "frame/MessageService.h"
#include "records/clsQuarter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float ConservativeGrowthCap = 20;
constexpr float ConservativeHighPECap = 30;
constexpr float ConservativeLowPECap = 20;

// Cut (not rounded) to one decimal. Every step stays in single precision, as the P/E
// fields are: widened to double, a flat 17.4 lands just below 174 tenths and cuts to 17.3.
float tenthsDown(float value)
{
    return std::floor(value * 10.0f) / 10.0f;
}

// The five-year average without its most extreme year, cut to one decimal.
float withoutExtreme(float average, float extreme)
{
    return tenthsDown((5.0f * average - extreme) / 4.0f);
}

// The low P/E in proportion to a high P/E of 30, cut to one decimal; 0 without a high P/E.
float lowPELimit(float lowPE, float highPE)
{
    return highPE == 0 ? 0.0f : std::floor(lowPE / highPE * 300.0f) / 10.0f;
}

void capGrowth(rt::Variant& growth)
{
    const std::optional<double> value = judgedValue(growth);
    if (value && *value > ConservativeGrowthCap)
        growth = double{ConservativeGrowthCap};
}

} // namespace

void clsTRS::AllJudgement(const rt::Variant& style)
{
    const bool conservative = !style.isMissing();
    // The regression-weighted growths as returned: EPS is not held below sales here.
    attempt([&] { ProjSalesGrowth = double{single(AnnualData.RegressionR2(0) * double{HistSalesGrowth})}; });
    attempt([&] { ProjEPSGrowth = double{single(AnnualData.RegressionR2(1) * double{HistEPSGrowth})}; });
    SelectedHighPE = Avg5YrHighPE;
    SelectedLowPE = Avg5yrLowPE;
    if (conservative) {
        capGrowth(ProjSalesGrowth);
        capGrowth(ProjEPSGrowth);
        SelectedHighPE = withoutExtreme(Avg5YrHighPE, Max5YrPE);
        SelectedLowPE = withoutExtreme(Avg5yrLowPE, Min5YrPE);
        // The low P/E shrinks in proportion when the high P/E is capped.
        const float limit = lowPELimit(SelectedLowPE, SelectedHighPE);
        SelectedHighPE = std::min(SelectedHighPE, ConservativeHighPECap);
        SelectedLowPE = std::min(SelectedLowPE, ConservativeLowPECap);
        SelectedLowPE = std::min(SelectedLowPE, limit);
        attempt([&] {
            double sum = 0;
            for (int k = 5; k <= 8; ++k) {
                const std::optional<double> eps = judgedValue(GetQtrData(QuarterIndex::EPS, k));
                if (!eps)
                    return;
                sum += *eps;
            }
            LowEPSEstimate = single(sum);
        });
    }
    attempt([&] {
        SelectedLowPrice = single(std::floor(double{LowEPSEstimate} * double{SelectedLowPE} * 10 + 0.5) / 10);
    });
}

QString clsTRS::WhatsMissing() const
{
    const QString newLine = QStringLiteral("\r\n");
    QString lines;
    const auto add = [&](bool missing, const char* line) {
        if (missing)
            lines += QString::fromLatin1(line) + newLine;
    };
    add(!judgedValue(ProjSalesGrowth), "Projected Sales Growth Rate (Section 1, Front Bottom Left of Form)");
    add(!judgedValue(ProjEPSGrowth),
        "Projected Earnings Per Share Growth Rate (Section 1, Front Bottom Right of Form)");
    add(HighEPSEstimate == 0, "High Earnings per Share Estimate (Section 4A)");
    add(LowEPSEstimate == 0, "Low Earnings per Share Estimate (Section 4B)");
    add(SelectedHighPE == 0, "Selected High PE (Second box of section 4A)");
    add(SelectedLowPE == 0, "Selected Low PE (Second box of section 4B)");
    add(SelectedLowPrice == 0, "Selected estimate low price (Last part of Section 4B)");
    if (lines.isEmpty())
        return QStringLiteral(
            "No judgment items appear to be missing.  Although you should check all default values");
    return QStringLiteral("The following judgment items are missing: ") + newLine + newLine + lines;
}

void clsTRS::ResetJudgement()
{
    ProjSalesGrowth = rt::Variant::null();
    ProjEPSGrowth = rt::Variant::null();
    Perc_div_payout = rt::Variant::null();
    HighEPSEstimate = 0;
    LowEPSEstimate = 0;
    SelectedHighPE = 0;
    SelectedLowPE = 0;
    SelectedLowPrice = 0;
    ProjPreTaxProfit = 0;
    ProjTaxRate = 0;
    ProjPrefDiv = 0;
    ProjShares = 0;
    clearallOutliers();
    ShowMessage(QStringLiteral("Judgement has been reset."));
}

std::array<bool, clsTRS::AuditSections> clsTRS::getFlaggedSections()
{
    std::array<bool, AuditSections> flagged{};
    for (int i = 0; i < AuditSections; ++i)
        flagged[static_cast<std::size_t>(i)] = sectionHasFlags(i);
    return flagged;
}
