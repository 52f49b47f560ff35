#pragma once

#include "StudyTestSupport.h"

#include "frame/Settings.h"
#include "records/clsYear.h"

#include <cstdint>
#include <memory>

// A study held only in memory: last fiscal year 2004 ending in December, the quarter
// window ending with 2004 Q4.
inline std::unique_ptr<clsTRS> BareStudy()
{
    auto trs = std::make_unique<clsTRS>(nullptr);
    OpenStoredStudy(*trs, 12, day(2004, 12, 31));
    trs->lockAnnualData();
    trs->setLastFiscalYearofData(2004);
    return trs;
}

inline void SetYear(clsTRS& trs, int annualIndex, int position, double value)
{
    trs.AnnualData.SetData(annualIndex, rt::Variant(static_cast<std::int16_t>(position)), rt::Variant(value));
}

// Positions 6 to 10: EPS 2, highs 50 to 70, lows 20 to 40, dividend 0.5.
inline std::unique_ptr<clsTRS> HistoryStudy()
{
    auto trs = BareStudy();
    const double highs[5] = {50, 60, 55, 65, 70};
    const double lows[5] = {20, 40, 25, 35, 30};
    for (int i = 0; i < 5; ++i) {
        SetYear(*trs, AnnualIndex::EPS, 6 + i, 2);
        SetYear(*trs, AnnualIndex::HighPrice, 6 + i, highs[i]);
        SetYear(*trs, AnnualIndex::LowPrice, 6 + i, lows[i]);
        SetYear(*trs, AnnualIndex::Dividend, 6 + i, 0.5);
    }
    return trs;
}

// A forecast range of 100 to 40, set through the EPS and P/E judgements.
inline std::unique_ptr<clsTRS> RangeStudy(float price)
{
    auto trs = BareStudy();
    trs->HighEPSEstimate = 5;
    trs->SelectedHighPE = 20;
    trs->SelectedLowPrice = 40;
    trs->CurrentPrice = price;
    return trs;
}

// The fixture company's judgement as the hand-worked figures assume it: growths 10 and
// 12 %, P/E 20 and 12, low price 29.6, dividend 0.80, priced at 50; then evaluated.
inline void JudgeFixtureStudy(clsTRS& trs)
{
    trs.setStartProjFromPoint(0);
    trs.ProjSalesGrowth = 10.0;
    trs.ProjEPSGrowth = 12.0;
    trs.SelectedHighPE = 20;
    trs.SelectedLowPE = 12;
    trs.SelectedLowPrice = 29.6f;
    trs.LowPriceSelection = 1;
    trs.CurrentDiv = 0.80f;
    trs.WeekLow52 = 35;
    trs.WeekHigh52 = 56;
    trs.setCurrentprice(50);
    trs.CalcDataOnTRS();
}

// The evaluation settings at their defaults while the object lives, restored afterwards.
class EvaluationSettings {
public:
    EvaluationSettings()
        : m_zoning(ZoningFactor), m_risk(RiskThreshold), m_reward(RewardThreshold), m_tenYears(USE10YRPE)
    {
        ZoningFactor = 3;
        RiskThreshold = 1.0f;
        RewardThreshold = 15.0f;
        USE10YRPE = false;
    }
    ~EvaluationSettings()
    {
        ZoningFactor = m_zoning;
        RiskThreshold = m_risk;
        RewardThreshold = m_reward;
        USE10YRPE = m_tenYears;
    }
    EvaluationSettings(const EvaluationSettings&) = delete;
    EvaluationSettings& operator=(const EvaluationSettings&) = delete;

private:
    std::int16_t m_zoning;
    float m_risk;
    float m_reward;
    bool m_tenYears;
};
