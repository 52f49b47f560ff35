#pragma once

#include "frame/PortfolioService.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Registers itself as the portfolio manager for its lifetime and records what is asked
// of it. Its portfolios, their bags and ticker lists, and its holdings are the ones a
// test puts in; the portfolio choice answers as scripted; the stock library's commands
// succeed and the new portfolio is listed and announced, as the manager does, unless
// fail makes them (and the offense flag) raise the library's read-only error.
class FakePortfolioService : public PortfolioService {
public:
    FakePortfolioService() { setPortfolioService(this); }
    ~FakePortfolioService() override { setPortfolioService(nullptr); }
    FakePortfolioService(const FakePortfolioService&) = delete;
    FakePortfolioService& operator=(const FakePortfolioService&) = delete;

    // A failing flag is not recorded: the library kept nothing.
    void setOffenseFlag(std::int32_t companyID, bool needsOffense) override
    {
        failIfAsked();
        offenseCalls.emplace_back(companyID, needsOffense);
    }
    std::vector<PortfolioEntry> PortList() override { return entries; }
    std::int32_t selectPortfolio(std::int16_t options, const QString& caption, const QString& title,
                                 std::int32_t helpTopic) override
    {
        asked.push_back({options, caption, title, helpTopic});
        return answer;
    }
    std::shared_ptr<clsCollector> getPortInfo(std::int32_t portfolioID) override
    {
        return bagOf(portInfo, portfolioID);
    }
    QString GetPortfolioTickerList(std::int32_t portfolioID, bool) override
    {
        const auto it = tickers.find(portfolioID);
        return it == tickers.end() ? QString() : it->second;
    }
    std::shared_ptr<clsCollector> getHoldingInfo(std::int32_t holdingID) override
    {
        askedHoldings.push_back(holdingID);
        if (holdings.count(holdingID) != 0 || companyOfHoldings == 0)
            return bagOf(holdings, holdingID);
        auto bag = std::make_shared<clsCollector>();
        bag->item(QStringLiteral("HoldingID"), holdingID);
        bag->item(QStringLiteral("companyID"), companyOfHoldings);
        return bag;
    }

    std::shared_ptr<clsCollector> getNewPortfolioInfo() override
    {
        operations.push_back("new");
        failIfAsked();
        entries.push_back(created);
        auto bag = std::make_shared<clsCollector>();
        bag->item(QStringLiteral("result"), true);
        bag->item(QStringLiteral("Id"), created.id);
        if (clsEventMgr* bus = EventMgr())
            bus->FireEvent(QStringLiteral("PortfolioEvent"), QStringLiteral("Add"), rt::Variant(rt::ObjectRef(bag)));
        return bag;
    }
    bool editPortfolio(std::int32_t id) override { return record("edit", id); }
    bool DeletePortfolioByID(std::int32_t id) override { return record("delete", id); }
    std::shared_ptr<clsCollector> addHolding(std::int32_t portfolioID, std::int32_t companyID) override
    {
        record("add", portfolioID);
        return recorded("company", companyID);
    }
    std::shared_ptr<clsCollector> changeHolding(std::int32_t id) override { return recorded("shares", id); }
    std::shared_ptr<clsCollector> removeCompanyFromPortfolio(std::int32_t id) override
    {
        return recorded("remove", id);
    }
    std::shared_ptr<clsCollector> selectAndAddCompanyToPortfolio(std::int32_t id) override
    {
        return recorded("pick", id);
    }
    void showHoldings(std::int32_t companyID) override { record("holdings", companyID); }
    void priceUpdateById(std::int32_t id) override { record("prices", id); }
    void PortfolioSummary(std::int32_t portfolioID) override
    {
        summaries.push_back(portfolioID);
        record("summary", portfolioID);
    }
    RovaWindow* newRova() override { return makeRova ? makeRova() : nullptr; }

    // The values of a bag the fake answers, by name.
    using Values = std::map<std::string, rt::Variant>;
    // A holding of 'shares' shares of the company in the portfolio.
    void putHolding(std::int32_t holdingID, std::int32_t companyID, double shares, std::int32_t portfolioID)
    {
        holdings[holdingID] = {{"HoldingID", holdingID}, {"companyID", companyID}, {"Shares", shares},
                               {"portfolioID", portfolioID}};
    }

    // The portfolios PortList answers, in its order.
    std::vector<PortfolioEntry> entries;
    // The portfolio a new-portfolio dialog creates.
    PortfolioEntry created{3, QStringLiteral("Value")};
    // The bag of each portfolio by its id (none for the others).
    std::map<std::int32_t, Values> portInfo;
    // The ticker list of each portfolio by its id ("" for the others).
    std::map<std::int32_t, QString> tickers;
    // The bag of each holding by its id.
    std::map<std::int32_t, Values> holdings;
    // The company of every holding not in holdings; 0: such a holding is unknown.
    std::int32_t companyOfHoldings = 0;
    // The portfolio choice's answer: 0 cancels, -1 the whole library, else a portfolio id.
    std::int32_t answer = 0;
    // Makes the Rova windows (none without it).
    std::function<RovaWindow*()> makeRova;
    // The library refuses every change with its read-only error.
    bool fail = false;

    // The offense flags set, as (companyID, needsOffense).
    std::vector<std::pair<std::int32_t, bool>> offenseCalls;
    struct Question {
        std::int16_t options;
        QString caption;
        QString title;
        std::int32_t helpTopic;
    };
    // Each portfolio choice asked.
    std::vector<Question> asked;
    // The holdings whose bag was asked for.
    std::vector<std::int32_t> askedHoldings;
    // The portfolios whose overview was asked for.
    std::vector<std::int32_t> summaries;
    // The stock library's commands, each as "name id" ("new" alone).
    std::vector<std::string> operations;

private:
    void failIfAsked() const
    {
        if (fail)
            throw rt::Error(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    }
    bool record(const char* name, std::int32_t id)
    {
        operations.push_back(std::string(name) + " " + std::to_string(id));
        failIfAsked();
        return true;
    }
    std::shared_ptr<clsCollector> recorded(const char* name, std::int32_t id)
    {
        record(name, id);
        return std::make_shared<clsCollector>();
    }
    static std::shared_ptr<clsCollector> bagOf(const std::map<std::int32_t, Values>& from, std::int32_t id)
    {
        const auto it = from.find(id);
        if (it == from.end())
            return nullptr;
        auto bag = std::make_shared<clsCollector>();
        for (const auto& [key, value] : it->second)
            bag->item(QString::fromStdString(key), value);
        return bag;
    }
};
