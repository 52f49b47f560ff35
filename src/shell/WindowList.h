#pragma once

#include "ListedWindow.h"

#include <QString>

#include <cstdint>
#include <vector>

// One of the main window's lists of document windows (Parivoxes, Rovas, Challenges):
// keyed by the text of a running number that starts at 0, is raised before each new
// window and never lowered. Keys compare without regard to case. Windows are not owned.
class WindowList {
public:
    // The number of the next window; each call raises it.
    std::int32_t nextNumber() { return ++m_lastNumber; }
    void add(ListedWindow& window, const QString& key);
    // Nothing when the key is not in the list.
    void remove(const QString& key);
    ListedWindow* item(const QString& key) const;
    int Count() const { return static_cast<int>(m_windows.size()); }
    // The windows in the order they were added, as a copy that unloads may not change.
    std::vector<ListedWindow*> snapshot() const;
    // Unloads every window of a snapshot; each unload removes its own entry.
    void unloadAll() const;
    // Unloads the windows of a snapshot until one stays open; True when all unloaded.
    bool unloadUntilOneStays() const;
    void RefreshSavedCompany(std::int32_t companyID) const;
    void clear() { m_windows.clear(); }

private:
    struct Entry {
        QString key;
        ListedWindow* window;
    };
    std::vector<Entry>::const_iterator find(const QString& key) const;

    std::vector<Entry> m_windows;
    std::int32_t m_lastNumber = 0;
};

// When no counted window is open any more: the home page comes back with [Setup]
// AssistantFlag "True", the stock library with AutoShowLibrary.
struct AfterLastWindow {
    bool showHome = false;
    bool showLibrary = false;
};
AfterLastWindow WhenWindowClosed(std::int16_t openWindowCount, const QString& assistantFlag,
                                 bool autoShowLibrary);
