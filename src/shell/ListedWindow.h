#pragma once

#include <QString>

#include <cstdint>

// What the main window asks of a comparison, Rova or challenge window that it keeps
// in one of its lists. The windows come with the comparison and portfolio work.
class ListedWindow {
public:
    virtual ~ListedWindow() = default;
    // Its running number as text, the key of its list.
    virtual QString Tag() const = 0;
    // True when the window unloaded (and so left its list through its own unload).
    virtual bool unload() = 0;
    virtual void RefreshSavedCompany(std::int32_t companyID) = 0;
};
