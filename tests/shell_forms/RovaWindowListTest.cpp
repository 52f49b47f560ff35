// The main window's Rova windows: opening one per request, the list, the portfolio
// chooser behind the Rova button and menu item, and the saved company reaching them.

#include "shell/forms/frmVeldrin.h"

#include "frame/MenuCommandService.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"

#include "FakePortfolioService.h"
#include "FakeRovaWindows.h"
#include "TempHome.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The Rova windows and the portfolio service are fakes that record their calls, so the tests read
// what the main window asked for and in what order.
class RovaWindowList : public testing::Test {
protected:
    RovaWindowList()
    {
        setEventMgr(&bus);
        // The main window gets its Rova windows through this function, so each one it opens is
        // also recorded in rovas.
        portfolios.makeRova = [this] { return rovas.newRova(); };
        // The home window stays out of the way of these tests.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("StartWithHome"), QStringLiteral("False"));
        main = std::make_unique<frmVeldrin>();
        main->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~RovaWindowList() override
    {
        // Destroyed while the fakes and the bus are still there, since it may hold windows that
        // came from them.
        main.reset();
        setEventMgr(nullptr);
    }

    TempHome home;
    clsEventMgr bus;
    FakeRovas rovas;
    FakePortfolioService portfolios;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(RovaWindowList, EachRequestOpensAWindowOnTheEvaluationPage)
{
    main->showPortById(7);
    // The same portfolio again: a request opens another window instead of bringing the first to
    // the front.
    main->showPortById(7);
    EXPECT_EQ(rovas.calls.loaded, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(rovas.calls.viewsShown, (std::vector<int>{0, 0}));
    ASSERT_EQ(main->Rovas.Count(), 2);
    // The tag is the window's key in the list, counted up from 1.
    EXPECT_EQ(rovas.windows[0]->Tag(), QStringLiteral("1"));
    EXPECT_EQ(rovas.windows[1]->Tag(), QStringLiteral("2"));

    main->RefreshSavedCompany(42);
    // One saved company gives two refreshes, one for each open window.
    EXPECT_EQ(rovas.calls.refreshed, (std::vector<std::int32_t>{42, 42}));
    main->CloseRova(QStringLiteral("1"));
    EXPECT_EQ(main->Rovas.Count(), 1);
    // Closing the first does not renumber the rest: the second is still found under "2".
    EXPECT_NE(main->Rovas.item(QStringLiteral("2")), nullptr);
}

TEST_F(RovaWindowList, AnEmptyPortfolioLeavesTheListAndShowsNoView)
{
    // The portfolio is loaded before it is known to be empty, so the window is made and then taken
    // out of the list without showing a view.
    rovas.withCompanies = false;
    main->showPortById(3);
    EXPECT_EQ(rovas.calls.loaded, std::vector<std::int32_t>{3});
    EXPECT_TRUE(rovas.calls.viewsShown.empty());
    EXPECT_EQ(main->Rovas.Count(), 0);
}

TEST_F(RovaWindowList, TheChooserOpensTheLibrarysRovaOrAPortfoliosOverview)
{
    struct Case {
        std::int32_t answer;
        std::size_t rovaWindows;
        std::size_t overviews;
    };
    // The counts run on from case to case. 0 opens nothing; -1 opens the library's Rova, making
    // one window; 5 opens an overview, so the one Rova window stays and one summary is added.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {-1, 1, 0}, {5, 1, 1}}) {
        portfolios.answer = c.answer;
        DoMenuCommand(QStringLiteral("Open &Portfolio/Rova ..."));
        EXPECT_EQ(rovas.windows.size(), c.rovaWindows) << c.answer;
        EXPECT_EQ(portfolios.summaries.size(), c.overviews) << c.answer;
    }
    ASSERT_FALSE(portfolios.asked.empty());
    const FakePortfolioService::Question& question = portfolios.asked.front();
    EXPECT_EQ(question.options, 1);
    EXPECT_EQ(question.caption, QStringLiteral("Select Portfolio to Open:"));
    EXPECT_EQ(question.title, QStringLiteral("Rova Portfolio Selection"));
    EXPECT_EQ(question.helpTopic, 5000);
    // Only -1 was loaded as a Rova; 5 went to the summaries alone.
    EXPECT_EQ(rovas.calls.loaded, std::vector<std::int32_t>{-1});
    EXPECT_EQ(portfolios.summaries, std::vector<std::int32_t>{5});
}

} // namespace
