#pragma once

#include "frame/MainWindowService.h"
#include "frame/MenuCommandService.h"
#include "frame/WindowBookkeeping.h"

#include "platform/runtime/Error.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Registers itself as the main window for its lifetime and records what is asked of
// it. Its window is mainWidget (none unless set); with addDocument set, document
// windows go where it puts them and fit clientRoom; the active printing window is
// printable (none unless set). Its command router is the one a test plugs in (none
// unless set).
class FakeMainWindowService : public MainWindowService {
public:
    FakeMainWindowService() { setMainWindowService(this); }
    ~FakeMainWindowService() override { setMainWindowService(nullptr); }
    FakeMainWindowService(const FakeMainWindowService&) = delete;
    FakeMainWindowService& operator=(const FakeMainWindowService&) = delete;

    void wait(bool on) override
    {
        waits.push_back(on);
        busy = on;
    }
    void checkopenwindows() override
    {
        ++checks;
        countsSeen.push_back(OpenWindowCount);
    }
    QWidget* window() override { return mainWidget; }
    MenuCommandService* menuRouter() override { return router; }
    QMdiSubWindow* addDocumentWindow(QWidget& document) override
    {
        return addDocument ? addDocument(document) : nullptr;
    }
    QWidget* clientArea() override { return clientRoom ? clientRoom : window(); }

    void RefreshSavedCompany(std::int32_t companyID) override { refreshed.push_back(companyID); }
    void QuickGraphCompany(std::int32_t companyID) override { quickGraphs.push_back(companyID); }
    void QuickGraphFile(const QString& path) override { graphFiles << path; }
    void ClosePVX(const QString& tag) override { closed << tag; }
    void CloseRova(const QString& tag) override { closed << tag; }
    void CloseChallenge(const QString& tag) override { closed << tag; }
    void showPortById(std::int32_t portfolioID) override { rovas.push_back(portfolioID); }
    void showPortSummaryByID(std::int32_t portfolioID) override { summaries.push_back(portfolioID); }
    void closeSummary() override { ++summariesClosed; }
    // A failing challenge raises the library's "No current record." as a closed
    // holding's row would.
    void challengeHolding(std::int32_t holdingID) override
    {
        if (failChallenge)
            throw rt::Error(3021, QStringLiteral("No current record."));
        challenges.push_back(holdingID);
    }
    std::int32_t bbHeight() override { return buttonBarHeight; }
    void setMousePointerBusy(bool on) override
    {
        pointerBusy.push_back(on);
        calls << (on ? QStringLiteral("pointer busy") : QStringLiteral("pointer default"));
    }
    void closeActiveWindow() override { calls << QStringLiteral("close active"); }
    PrintableWindow* activePrintableWindow() override { return printable; }
    bool CloseALL() override
    {
        calls << QStringLiteral("close all");
        return true;
    }
    void closeMainWindow() override { calls << QStringLiteral("exit"); }
    void SelectAndShowRova() override { calls << QStringLiteral("portfolio choice"); }

    QWidget* mainWidget = nullptr;
    MenuCommandService* router = nullptr;
    std::function<QMdiSubWindow*(QWidget& document)> addDocument;
    QWidget* clientRoom = nullptr;
    PrintableWindow* printable = nullptr;
    std::int32_t buttonBarHeight = 0;
    bool failChallenge = false;

    std::vector<bool> waits;
    // The busy state the last wait left.
    bool busy = false;
    int checks = 0;
    // OpenWindowCount at each checkopenwindows.
    std::vector<int> countsSeen;
    std::vector<std::int32_t> refreshed;
    std::vector<std::int32_t> quickGraphs;
    QStringList graphFiles;
    // The tags of the comparison, Rova and challenge windows that left the lists.
    QStringList closed;
    std::vector<std::int32_t> rovas;
    std::vector<std::int32_t> summaries;
    int summariesClosed = 0;
    std::vector<std::int32_t> challenges;
    std::vector<bool> pointerBusy;
    // The pointer changes and the window commands, in their order.
    QStringList calls;
};

// Plugged into the main-window fake as its command router for its lifetime; records the
// captions that reach it.
class RecordingRouter : public MenuCommandService {
public:
    explicit RecordingRouter(FakeMainWindowService& main) : m_main(main) { main.router = this; }
    ~RecordingRouter() override
    {
        if (m_main.router == this)
            m_main.router = nullptr;
    }
    RecordingRouter(const RecordingRouter&) = delete;
    RecordingRouter& operator=(const RecordingRouter&) = delete;
    void DoMenuCommand(const QString& caption) override { captions << caption; }

    QStringList captions;

private:
    FakeMainWindowService& m_main;
};
