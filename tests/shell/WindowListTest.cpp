/*
 * Tests the list of open windows and the rule for what appears once the last one closes. Windows
 * are added under a text key made from a running number and take themselves out of the list when
 * they unload, so the list changes while it is being walked. A fake window stands in for the real
 * ones, able to refuse unloading and recording each saved company it is told about.
 */
#include "shell/WindowList.h"

#include "QtPrinters.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A listed window that leaves its list when it unloads, as the real ones do, or
// refuses to.
class FakeListedWindow : public ListedWindow {
public:
    // The list is held by reference and must outlive the window. The tag has to equal the key
    // given to add, because unload removes the window by its tag.
    FakeListedWindow(WindowList& list, QString tag) : m_list(list), m_tag(std::move(tag)) {}
    QString Tag() const override { return m_tag; }
    bool unload() override
    {
        // A refusal returns before the removal, so the window stays listed.
        if (refuse)
            return false;
        m_list.remove(m_tag);
        return true;
    }
    void RefreshSavedCompany(std::int32_t companyID) override { refreshed.push_back(companyID); }

    bool refuse = false;
    std::vector<std::int32_t> refreshed;

private:
    WindowList& m_list;
    QString m_tag;
};

TEST(WindowList, RunningNumbersAreNeverReused)
{
    WindowList list;
    std::vector<std::unique_ptr<FakeListedWindow>> windows;
    // Takes a number, builds the window under it and adds it, returning the key. The vector owns
    // the windows, as the list is only handed a reference.
    const auto open = [&] {
        const QString key = QString::number(list.nextNumber());
        windows.push_back(std::make_unique<FakeListedWindow>(list, key));
        list.add(*windows.back(), key);
        return key;
    };
    EXPECT_EQ(open(), QStringLiteral("1"));
    EXPECT_EQ(open(), QStringLiteral("2"));
    EXPECT_EQ(open(), QStringLiteral("3"));
    windows[1]->unload();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.item(QStringLiteral("2")), nullptr);
    // After "2" is gone the count is 2, so a key made from count + 1 would be "3", which is still
    // held. The running number gives "4" instead.
    EXPECT_EQ(open(), QStringLiteral("4"));
    EXPECT_THROW(list.add(*windows[0], QStringLiteral("1")), rt::Error) << "a key is held once";
}

TEST(WindowList, UnloadAllWalksASnapshotAndKeepsWindowsThatRefuse)
{
    WindowList list;
    FakeListedWindow first(list, QStringLiteral("1"));
    FakeListedWindow second(list, QStringLiteral("2"));
    FakeListedWindow third(list, QStringLiteral("3"));
    // The refusing window sits in the middle, so the third is reached only if the walk survives
    // both a removal and a refusal.
    second.refuse = true;
    for (FakeListedWindow* window : {&first, &second, &third})
        list.add(*window, window->Tag());
    list.unloadAll();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.item(QStringLiteral("2")), &second);
}

TEST(WindowList, SavedCompanyReachesEveryWindow)
{
    WindowList list;
    list.RefreshSavedCompany(7); // nothing open: nothing happens
    FakeListedWindow first(list, QStringLiteral("1"));
    FakeListedWindow second(list, QStringLiteral("2"));
    list.add(first, QStringLiteral("1"));
    list.add(second, QStringLiteral("2"));
    list.RefreshSavedCompany(42);
    // The whole vector is compared, so a second notification of the same window would fail too.
    EXPECT_EQ(first.refreshed, std::vector<std::int32_t>{42});
    EXPECT_EQ(second.refreshed, std::vector<std::int32_t>{42});
}

struct AfterCase {
    std::int16_t count;
    const char* assistantFlag;
    bool autoShowLibrary;
    bool home;
    bool library;
};

TEST(WindowList, TheLastClosedWindowBringsBackHomeAndLibraryAsSet)
{
    // Both answers need a count of 0. Home then needs the flag to be exactly "True", as "true" and
    // "Empty" do not count, while the library follows autoShowLibrary alone: {0, "False", true}
    // brings back the library without home.
    const std::vector<AfterCase> cases{
        {0, "True", true, true, true},     {0, "True", false, true, false}, {0, "False", true, false, true},
        {0, "Empty", false, false, false}, {0, "true", false, false, false}, {1, "True", true, false, false},
        {3, "True", true, false, false},
    };
    for (const AfterCase& c : cases) {
        const AfterLastWindow after = WhenWindowClosed(c.count, QString::fromUtf8(c.assistantFlag), c.autoShowLibrary);
        EXPECT_EQ(after.showHome, c.home) << c.count << " " << c.assistantFlag;
        EXPECT_EQ(after.showLibrary, c.library) << c.count << " " << c.assistantFlag;
    }
}

} // namespace
