/*
 * Keeps document windows by key and passes unload and refresh requests on to them. The requests
 * walk a snapshot, because a window that unloads removes its own entry, and erasing from the
 * vector during a direct walk would invalidate its iterators. The list holds plain pointers, so a
 * window must be removed before it is destroyed.
 */
#include "WindowList.h"

#include "platform/runtime/Error.h"

#include <algorithm>

std::vector<WindowList::Entry>::const_iterator WindowList::find(const QString& key) const
{
    return std::find_if(m_windows.begin(), m_windows.end(), [&key](const Entry& entry) {
        return entry.key.compare(key, Qt::CaseInsensitive) == 0;
    });
}

void WindowList::add(ListedWindow& window, const QString& key)
{
    // Checked before the insertion, so a duplicate leaves the list unchanged; "a1" and "A1" are
    // duplicates.
    if (find(key) != m_windows.end())
        throw rt::Error(457, QStringLiteral("This key is already associated with an element of this collection"));
    m_windows.push_back({key, &window});
}

void WindowList::remove(const QString& key)
{
    const auto entry = find(key);
    if (entry != m_windows.end())
        m_windows.erase(entry);
}

ListedWindow* WindowList::item(const QString& key) const
{
    const auto entry = find(key);
    return entry == m_windows.end() ? nullptr : entry->window;
}

std::vector<ListedWindow*> WindowList::snapshot() const
{
    std::vector<ListedWindow*> windows;
    windows.reserve(m_windows.size());
    for (const Entry& entry : m_windows)
        windows.push_back(entry.window);
    return windows;
}

void WindowList::unloadAll() const
{
    for (ListedWindow* window : snapshot())
        window->unload();
}

bool WindowList::unloadUntilOneStays() const
{
    // With three windows of which the second stays, the first is already gone and the third is not
    // asked.
    for (ListedWindow* window : snapshot())
        if (!window->unload())
            return false;
    return true;
}

void WindowList::RefreshSavedCompany(std::int32_t companyID) const
{
    for (ListedWindow* window : snapshot())
        window->RefreshSavedCompany(companyID);
}

AfterLastWindow WhenWindowClosed(std::int16_t openWindowCount, const QString& assistantFlag, bool autoShowLibrary)
{
    // Any count other than 0 leaves both flags false.
    if (openWindowCount != 0)
        return {};
    return {assistantFlag == QStringLiteral("True"), autoShowLibrary};
}
