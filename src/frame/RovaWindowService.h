#pragma once

#include <QString>

#include <cstdint>

// A Rova window as the main window sees it while it opens one.
class RovaWindow {
public:
    virtual ~RovaWindow() = default;
    virtual void setTag(const QString& tag) = 0;
    // Loads the portfolio (-1 the whole library); a portfolio without an evaluated
    // company says so and closes the window.
    virtual void LoadPort(std::int32_t portnum) = 0;
    virtual bool hasCompanies() const = 0;
    virtual void ChangeView(int view) = 0;
};

// The Rova windows, which live above the main window. The server registers them at
// start-up; tests register a fake. With none registered no Rova window opens.
class RovaWindowService {
public:
    virtual ~RovaWindowService() = default;
    // A new Rova window in the main window, not loaded yet; nullptr when none could be made.
    virtual RovaWindow* newRova() = 0;
};

// The service is not owned; nullptr unregisters it.
void setRovaWindowService(RovaWindowService* service);
RovaWindowService* rovaWindowService();
