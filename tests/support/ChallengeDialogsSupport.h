#pragma once

#include "ComparisonFixtures.h"
#include "FakePortfolioService.h"

#include "ui/clsCtrlBitmaps.h"
#include "workspace/clsCompanies.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

// A studied company that the challenge may offer: judged, with its total return.
inline CompanyFixture ChallengedCompany(const QString& name, const QString& ticker, float totalReturn)
{
    CompanyFixture c = StudiedCompany(name, ticker);
    SetColumn(c, QStringLiteral("TotalReturn"), totalReturn);
    SetColumn(c, QStringLiteral("SyncOutlierFlag"), true);
    SetColumn(c, QStringLiteral("Industry"), "Machinery");
    return c;
}

// Answers each modal dialog that opens with the handler, until the handler is dropped.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget&)> handler) : m_handler(std::move(handler))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_last) {
                m_last = modal;
                m_handler(*modal);
            }
        });
        m_timer.start(5);
    }
    void forget() { m_last = nullptr; }

private:
    std::function<void(QWidget&)> m_handler;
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
        portfolios.putHolding(HoldingID, library.id(0), 200, PortfolioID);
        portfolios.portInfo[PortfolioID] = {{"PortID", PortfolioID}, {"Name", "Growth"}};
    }
    ~ChallengeSetting()
    {
        setCtrlBitmaps(nullptr);
        setCompanies(nullptr);
    }
    ChallengeSetting(const ChallengeSetting&) = delete;
    ChallengeSetting& operator=(const ChallengeSetting&) = delete;

    static constexpr std::int32_t HoldingID = 7;
    static constexpr std::int32_t PortfolioID = 3;

    ComparisonLibrary library;
    FakePortfolioService portfolios;
    clsCompanies companies_;
    clsCtrlBitmaps bitmaps;
};
