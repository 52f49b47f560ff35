#pragma once

#include "frame/UnloadableWindow.h"

#include <QString>

#include <cstdint>

// What the main window asks of a comparison, Rova or challenge window that it keeps
// in one of its lists. The windows come with the comparison and portfolio work.
class ListedWindow : public virtual UnloadableWindow {
public:
    virtual ~ListedWindow() = default;
    // Its running number as text, the key of its list.
    virtual QString Tag() const = 0;
    // unload() (UnloadableWindow): True when the window unloaded and so left its list.
    virtual void RefreshSavedCompany(std::int32_t companyID) = 0;
};
