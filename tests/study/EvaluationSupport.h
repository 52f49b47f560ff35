#pragma once

#include "StudyTestSupport.h"

#include "frame/PortfolioService.h"
#include "frame/Settings.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// Records the portfolio manager's calls while registered.
class FakePortfolios : public PortfolioService {
public:
    FakePortfolios() { setPortfolioService(this); }
    ~FakePortfolios() override { setPortfolioService(nullptr); }
    FakePortfolios(const FakePortfolios&) = delete;
    FakePortfolios& operator=(const FakePortfolios&) = delete;

    void setOffenseFlag(std::int32_t companyID, bool needsOffense) override
    {
        offenseCalls.emplace_back(companyID, needsOffense);
    }

    std::vector<std::pair<std::int32_t, bool>> offenseCalls;
};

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
