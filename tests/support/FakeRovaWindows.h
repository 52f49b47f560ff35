#pragma once

#include "frame/MainWindowService.h"
#include "frame/PortfolioService.h"
#include "shell/ListedWindow.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// What the main window asked of its Rova windows.
struct RovaCalls {
    std::vector<std::int32_t> loaded;
    std::vector<int> viewsShown;
    std::vector<std::int32_t> refreshed;
};

// Loads as the real window does: a portfolio without companies closes at once, leaving
// the main window's list.
class FakeRova : public RovaWindow, public ListedWindow {
public:
    FakeRova(RovaCalls& calls, bool withCompanies) : m_calls(calls), m_withCompanies(withCompanies) {}
    void setTag(const QString& tag) override { m_tag = tag; }
    QString Tag() const override { return m_tag; }
    void LoadPort(std::int32_t portnum) override
    {
        m_calls.loaded.push_back(portnum);
        if (!m_withCompanies)
            unload();
    }
    bool hasCompanies() const override { return m_withCompanies; }
    void ChangeView(int view) override { m_calls.viewsShown.push_back(view); }
    bool unload() override
    {
        if (MainWindowService* main = mainWindowService())
            main->CloseRova(m_tag);
        return true;
    }
    void RefreshSavedCompany(std::int32_t companyID) override { m_calls.refreshed.push_back(companyID); }

private:
    RovaCalls& m_calls;
    bool m_withCompanies;
    QString m_tag;
};

// Makes the Rova windows (for FakePortfolioService::makeRova), all with companies or all
// without, and keeps them; their calls recorded in one place.
class FakeRovas {
public:
    RovaWindow* newRova()
    {
        windows.push_back(std::make_unique<FakeRova>(calls, withCompanies));
        return windows.back().get();
    }
    RovaCalls calls;
    bool withCompanies = true;
    std::vector<std::unique_ptr<FakeRova>> windows;
};
