/*
 * Builds the world that the challenge dialogs run in and answers the dialogs when they open
 * modally. ChallengeSetting holds a company library, a fake portfolio store and the objects behind
 * the global registries, and ties them together by making the library's first company the one that
 * is held. The store answers lookups with fresh collectors, or null for an unknown id. ModalScript
 * works beside it: a timer watches for an active modal dialog and passes it to the test's handler.
 * A ChallengeSetting must outlive the dialogs and collectors that rely on the registries.
 */
#pragma once

#include "ComparisonFixtures.h"

#include "frame/PortfolioService.h"
#include "frame/clsCollector.h"
#include "ui/clsCtrlBitmaps.h"
#include "workspace/clsCompanies.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

// A studied company that the challenge may offer: judged, with its total return.
inline CompanyFixture ChallengedCompany(const QString& name, const QString& ticker, float totalReturn)
{
    CompanyFixture c = StudiedCompany(name, ticker);
    SetColumn(c, QStringLiteral("TotalReturn"), totalReturn);
    SetColumn(c, QStringLiteral("SyncOutlierFlag"), true);
    SetColumn(c, QStringLiteral("Industry"), "Machinery");
    return c;
}

// Holdings and portfolios as the portfolio store would answer them.
class FakeChallengePortfolios : public PortfolioService {
public:
    // The object registers its own address on construction and clears it on destruction. A copy
    // would register nothing, yet would clear the service when it died, hence the deleted copy
    // operations.
    FakeChallengePortfolios() { setPortfolioService(this); }
    ~FakeChallengePortfolios() override { setPortfolioService(nullptr); }
    FakeChallengePortfolios(const FakeChallengePortfolios&) = delete;
    FakeChallengePortfolios& operator=(const FakeChallengePortfolios&) = delete;

    void setOffenseFlag(std::int32_t, bool) override {}
    std::shared_ptr<clsCollector> getHoldingInfo(std::int32_t holdingID) override
    {
        return copyOf(holdings, holdingID);
    }
    std::shared_ptr<clsCollector> getPortInfo(std::int32_t portfolioID) override
    {
        return copyOf(portfolios, portfolioID);
    }

    void putHolding(std::int32_t holdingID, std::int32_t companyID, double shares, std::int32_t portfolioID)
    {
        // Assigning by key replaces an earlier holding with the same id, which lets a test change
        // the shares of holding 7 after the setting is built.
        holdings[holdingID] = {{"HoldingID", holdingID}, {"companyID", companyID}, {"Shares", shares},
                               {"portfolioID", portfolioID}};
    }

    using Values = std::map<std::string, rt::Variant>;
    std::map<std::int32_t, Values> holdings;
    std::map<std::int32_t, Values> portfolios;

private:
    static std::shared_ptr<clsCollector> copyOf(const std::map<std::int32_t, Values>& from, std::int32_t id)
    {
        const auto it = from.find(id);
        if (it == from.end())
            return nullptr;
        // A new collector is filled on each call, so an item that the caller puts into it does not
        // alter the store.
        auto bag = std::make_shared<clsCollector>();
        for (const auto& [key, value] : it->second)
            bag->item(QString::fromStdString(key), value);
        return bag;
    }
};

// Answers each modal dialog that opens with the handler, until the handler is dropped.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget&)> handler) : m_handler(std::move(handler))
    {
        // A modal dialog blocks its caller but runs an event loop, and the timer fires inside that
        // loop. The script must therefore exist before the call that opens the dialog.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The same dialog stays active over many ticks, so it is handled only when it differs
            // from the last one. If A opens B and B closes, A differs from B and is handled again.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_last) {
                m_last = modal;
                m_handler(*modal);
            }
        });
        m_timer.start(5);
    }
    // After this call the next tick passes the active dialog to the handler even if it was the
    // last one answered.
    void forget() { m_last = nullptr; }

private:
    std::function<void(QWidget&)> m_handler;
    // Declared after the handler and so destroyed before it: no tick can reach a handler that is
    // gone.
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

// A library whose first company is the holding's, the portfolio store's holding 7 of
// 200 shares in portfolio 3, and the registries the dialogs reach.
class ChallengeSetting {
public:
    ChallengeSetting(const std::vector<CompanyFixture>& companies) : library(companies)
    {
        setCompanies(&companies_);
        setCtrlBitmaps(&bitmaps);
        // The library is complete at this point, as members are built before the constructor body,
        // so its first id can be used for the holding.
        portfolios.putHolding(HoldingID, library.id(0), 200, PortfolioID);
        portfolios.portfolios[PortfolioID] = {{"PortID", PortfolioID}, {"Name", "Growth"}};
    }
    ~ChallengeSetting()
    {
        // Both registries are emptied before the members they point to are destroyed.
        setCtrlBitmaps(nullptr);
        setCompanies(nullptr);
    }
    ChallengeSetting(const ChallengeSetting&) = delete;
    ChallengeSetting& operator=(const ChallengeSetting&) = delete;

    static constexpr std::int32_t HoldingID = 7;
    static constexpr std::int32_t PortfolioID = 3;

    ComparisonLibrary library;
    FakeChallengePortfolios portfolios;
    clsCompanies companies_;
    clsCtrlBitmaps bitmaps;
};
