#pragma once

#include <QString>

#include <cstdint>

// The entry class through which the launcher drives the server: it hands over the
// command line and brings the main window to the front. One object per client.
// Members in the order of the interface; the launcher knows them by that position.
class clsServerMain {
public:
    // The id of the server's user interface thread (the thread that calls this).
    std::int32_t GetThreadId() const;
    // Deletes every "=" and opens the company with that ticker; the main window's handle.
    std::int32_t OpenTRSToMem(const QString& ticker);
    // Strips one pair of surrounding double quotes and imports the company data file;
    // the main window's handle.
    std::int32_t ImportTRSToMem(const QString& path);
    // Acts only on a minimised main window.
    void SetWindowState(std::int16_t state);
    // 0 while no main window exists.
    std::int32_t GetHWND() const;
    // True only on the first call in a server that has not shown its main window.
    bool firstTime();
    void displayAssistant();
    void showMdiAndLib();
};

// The ticker that OpenTRSToMem looks up.
QString TickerFromLauncher(const QString& text);
