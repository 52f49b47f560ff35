#pragma once

#include "frame/PortfolioService.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Registers itself as the portfolio service for its lifetime: records each portfolio
// choice asked and answers as told (0 cancels, -1 the whole library, else a portfolio
// id), and records the portfolio overviews asked for. Its Rova windows are the ones
// makeRova makes (none without it).
class ScriptedPortfolioChoice : public PortfolioService {
public:
    ScriptedPortfolioChoice() { setPortfolioService(this); }
    ~ScriptedPortfolioChoice() override { setPortfolioService(nullptr); }
    ScriptedPortfolioChoice(const ScriptedPortfolioChoice&) = delete;
    ScriptedPortfolioChoice& operator=(const ScriptedPortfolioChoice&) = delete;

    void setOffenseFlag(std::int32_t, bool) override {}
    std::int32_t selectPortfolio(std::int16_t options, const QString& caption, const QString& title,
                                 std::int32_t helpTopic) override
    {
        asked.push_back({options, caption, title, helpTopic});
        return answer;
    }
    void PortfolioSummary(std::int32_t portfolioID) override { summaries.push_back(portfolioID); }
    RovaWindow* newRova() override { return makeRova ? makeRova() : nullptr; }

    struct Question {
        std::int16_t options;
        QString caption;
        QString title;
        std::int32_t helpTopic;
    };
    std::vector<Question> asked;
    std::vector<std::int32_t> summaries;
    std::int32_t answer = 0;
    std::function<RovaWindow*()> makeRova;
};
