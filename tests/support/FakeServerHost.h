#pragma once

#include "frame/ServerHost.h"

#include <QStringList>

// Registers itself as the server host for its lifetime and records what the entry
// class asks of it. The main window exists once buildApplication ran.
class FakeServerHost : public ServerHost {
public:
    static constexpr std::int32_t Handle = 4242;

    FakeServerHost();
    ~FakeServerHost() override;
    FakeServerHost(const FakeServerHost&) = delete;
    FakeServerHost& operator=(const FakeServerHost&) = delete;

    void runUpdater() override { ++updaterRuns; }
    void buildApplication() override;
    bool applicationBuilt() const override { return built; }
    void openCompanyFromTicker(const QString& ticker) override { tickers.append(ticker); }
    void ImportAndOpenCompanyData(const QString& path) override { imports.append(path); }
    std::int32_t mainWindowHandle() const override { return built ? Handle : 0; }
    std::int16_t mainWindowState() const override { return windowState; }
    void setMainWindowState(std::int16_t state) override { stateChanges.append(state); windowState = state; }
    void activateMainWindow() override { ++activations; }

    bool failBuild = false; // buildApplication then raises error 3044
    bool built = false;
    int builds = 0;
    int updaterRuns = 0;
    int activations = 0;
    std::int16_t windowState = 0;
    QList<std::int16_t> stateChanges;
    QStringList tickers;
    QStringList imports;

private:
    ServerHost* m_previous;
};

// Resets the entry class's program-wide flags for its lifetime.
class ServerFlags {
public:
    ServerFlags();
    ~ServerFlags();
    ServerFlags(const ServerFlags&) = delete;
    ServerFlags& operator=(const ServerFlags&) = delete;
};
