/*
 * Answers the portfolio dialogs without showing any: the caller's bag or pass object brings the
 * question in and carries the answer out. The add, add-to and target-reward dialogs each run one
 * queued step on the bag, and that step has to write "result" itself. The shares prompt and the
 * portfolio chooser take plain values from their queues instead. Where a dialog records what it
 * was shown, it does so before answering, so the records hold the caller's values.
 */
#pragma once

#include "portfolio/PortfolioDialogs.h"

#include "frame/PortfolioService.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The portfolio dialogs as a user fills them: each dialog answers from its script in
// turn and is cancelled past it, and records what it was shown. The portfolio chooser
// runs selectPort when that is set, else answers the next portfolio of its script
// (0: Cancel). The overview window is the one makeOverview makes; none without it.
class FakePortfolioDialogs : public PortfolioDialogs {
public:
    using BagStep = std::function<void(clsCollector&)>;
    using CreateNew = std::function<bool(QString& name, std::int32_t& id)>;

    void showAddPortfolio(clsCollector& parameters) override
    {
        namesShown.push_back(shownText(parameters, "Name"));
        runStep(addPortfolio, parameters);
    }
    void showPortShares(clsStrPass& pass) override
    {
        // Copied before sngResult is overwritten below, so count is the number offered, not the
        // one answered.
        prompts.push_back({pass.strTitle, pass.strResult, pass.sngResult});
        if (shares.empty()) {
            pass.blnResult = false;
            return;
        }
        // With {10, nullopt} queued, the first prompt returns 10 and true; the second returns
        // false and leaves sngResult as the caller set it, as does a prompt past the script.
        const std::optional<float> answer = shares.front();
        shares.pop_front();
        pass.blnResult = answer.has_value();
        if (answer)
            pass.sngResult = *answer;
    }
    void showAddToPortfolio(clsCollector& parms) override { runStep(addToPortfolio, parms); }
    void showSelectPort(clsCollector& pass, const std::vector<PortfolioService::PortfolioEntry>& entries,
                        const CreateNew& createNew) override
    {
        // Holds the latest chooser's entries only, while choosersShown grows with each call.
        chooserEntries = entries;
        choosersShown << shownText(pass, "Caption") + QStringLiteral("|") + shownText(pass, "Title") +
                             QStringLiteral("|") + shownText(pass, "HelpTopic") + QStringLiteral("|") +
                             shownText(pass, "Options");
        // selectPort takes over the whole answer, "result" included, and leaves the chosen queue
        // untouched.
        if (selectPort) {
            selectPort(pass, createNew);
            return;
        }
        const std::int32_t answer = chosen.empty() ? 0 : chosen.front();
        if (!chosen.empty())
            chosen.pop_front();
        // With {5, 0} queued, the first chooser sets "result" true and "PortID" 5; the second sets
        // "result" false and doesn't write "PortID".
        pass.item(QStringLiteral("result"), answer != 0);
        if (answer != 0)
            pass.item(QStringLiteral("PortID"), rt::Variant(answer));
    }
    void showHoldings(std::int32_t companyID) override { holdingsShown.push_back(companyID); }
    void showTargetReward(clsCollector& parms) override
    {
        targetsShown << shownText(parms, "Name") + QStringLiteral("|") + shownText(parms, "TargetReturn");
        runStep(targetReward, parms);
    }
    PortfolioOverview* newOverview(clsPortfolioMgr& manager) override
    {
        if (!makeOverview)
            return nullptr;
        // Counts calls to makeOverview, even one that returns null.
        ++overviewsMade;
        return makeOverview(manager);
    }

    struct Prompt {
        QString title;
        QString message;
        float count;
    };

    std::deque<BagStep> addPortfolio;
    std::deque<std::optional<float>> shares; // nullopt: Cancel
    std::deque<BagStep> addToPortfolio;
    std::function<void(clsCollector&, const CreateNew&)> selectPort;
    std::deque<std::int32_t> chosen;
    std::deque<BagStep> targetReward;
    std::function<PortfolioOverview*(clsPortfolioMgr&)> makeOverview;

    std::vector<QString> namesShown;
    std::vector<Prompt> prompts;
    std::vector<PortfolioService::PortfolioEntry> chooserEntries;
    QStringList choosersShown; // "caption|title|help topic|options"
    std::vector<std::int32_t> holdingsShown;
    QStringList targetsShown; // "name|target return"
    int overviewsMade = 0;

private:
    // A value the dialog shows; empty when the bag has none.
    static QString shownText(clsCollector& bag, const char* key)
    {
        const QString name = QString::fromLatin1(key);
        // Missing, null and empty values all become an empty string, so the records can't tell
        // them apart.
        if (bag.keyIsMissing(name))
            return {};
        const rt::Variant value = bag.item(name);
        return value.isNull() || value.isEmpty() ? QString() : value.toString();
    }
    static void runStep(std::deque<BagStep>& script, clsCollector& bag)
    {
        if (script.empty()) {
            bag.item(QStringLiteral("result"), false);
            return;
        }
        // The step is moved out and popped before it runs, so it may queue further steps or open
        // the same dialog again without disturbing the one running.
        BagStep step = std::move(script.front());
        script.pop_front();
        step(bag);
    }
};

// The add dialog's OK with this name.
inline FakePortfolioDialogs::BagStep EnterPortfolio(const QString& name)
{
    // The name is captured by copy because the step runs after this function has returned.
    return [name](clsCollector& bag) {
        bag.item(QStringLiteral("Name"), name);
        bag.item(QStringLiteral("result"), true);
    };
}
