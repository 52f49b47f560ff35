// The main window keeps one overview: the portfolio choice opens it, a second request
// re-aims it, and the home page's report card shows and opens the portfolios.

#include "PortfolioOverviewSupport.h"

#include "WidgetReview.h"

#include "shell/HomeReportCard.h"
#include "shell/clsTaskMgr.h"
#include "shell/forms/frmHome.h"
#include "shell/forms/frmVeldrin.h"

#include "frame/MenuCommandService.h"
#include "frame/forms/FormLoad.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Places the real main window on top of the library fixture. The overviews it opens come from the
// scripted dialogs object, whose counters show whether a window was made or reused.
class OverviewInMainWindow : public OverviewLibraryTest {
protected:
    OverviewInMainWindow()
    {
        // Keeps the home page from opening at start, so that a test sees it only after calling
        // showHome. The setting and the task manager must be in place before the main window is
        // constructed.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("StartWithHome"), QStringLiteral("False"));
        setTaskMgr(&tasks);
        main = std::make_unique<frmVeldrin>();
        // The unique_ptr owns the window. If closing also deleted it, as in the test that calls
        // close(), the fixture would delete it a second time.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
    }
    ~OverviewInMainWindow() override
    {
        // The main window goes first, while the task manager and the services of the base fixture
        // are still installed.
        main.reset();
        setTaskMgr(nullptr);
    }

    // Gives null both when no overview is open and when the window held is of another type.
    frmPortSummary* shownOverview() const { return dynamic_cast<frmPortSummary*>(main->portSummary()); }

    clsTaskMgr tasks;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(OverviewInMainWindow, ThePortfolioChoiceOpensOneOverviewAndReAimsIt)
{
    // The scripted answers are used up in order: 0 stands for Cancel, then Income for the second
    // request and Growth for the menu command.
    dialogs.chosen = {0, income, growth};
    main->SelectAndShowRova();
    EXPECT_EQ(main->portSummary(), nullptr) << "Cancel opens nothing";
    ASSERT_EQ(dialogs.choosersShown.size(), 1u);
    EXPECT_EQ(dialogs.choosersShown[0], QStringLiteral("Select Portfolio to Open:|Rova Portfolio Selection|5000|1"));

    main->SelectAndShowRova();
    // A QPointer turns null when Qt deletes the window, which is how the test later sees that the
    // overview is really gone.
    QPointer<frmPortSummary> overview = shownOverview();
    ASSERT_FALSE(overview.isNull());
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Portfolio Overview: Income"));
    QMdiSubWindow* frame = DocumentFrame(*overview);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame);

    DoMenuCommand(QStringLiteral("Open &Portfolio/Rova ..."));
    EXPECT_EQ(shownOverview(), overview.data()) << "the same window, re-aimed";
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Portfolio Overview: Growth"));
    EXPECT_EQ(dialogs.overviewsMade, 1);

    // The stock library panel's "ROVA" asks the manager for the overview.
    manager.PortfolioSummary(watch);
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Portfolio Overview: Watch"));

    // Closed, it is forgotten; the next request makes a new one.
    overview->unload();
    // The window is deleted through the event loop, so both the pointer and the main window's own
    // reference are checked only after one round of it.
    runEventLoopOnce();
    EXPECT_TRUE(overview.isNull());
    EXPECT_EQ(main->portSummary(), nullptr);
    main->showPortSummaryByID(growth);
    ASSERT_NE(shownOverview(), nullptr);
    EXPECT_EQ(dialogs.overviewsMade, 2);
}

// The answer -1 is the entry for the whole stock library and not a portfolio, so no overview may
// be made for it.
TEST_F(OverviewInMainWindow, TheWholeLibraryAsksForARovaWindowNotTheOverview)
{
    dialogs.chosen = {-1};
    main->SelectAndShowRova();
    EXPECT_EQ(main->portSummary(), nullptr);
    EXPECT_EQ(dialogs.overviewsMade, 0);
}

TEST_F(OverviewInMainWindow, TheOverviewGoesWithTheMainWindow)
{
    main->showPortSummaryByID(growth);
    QPointer<frmPortSummary> overview = shownOverview();
    ASSERT_FALSE(overview.isNull());
    main->close();
    runEventLoopOnce();
    // Closing may either delete the overview or just hide it. The null test comes first so that a
    // deleted window is not touched.
    EXPECT_TRUE(overview.isNull() || !overview->isVisible());
    EXPECT_FALSE(GetIniSetting(QStringLiteral("frmPortSummary"), QStringLiteral("Maximized")).isEmpty())
        << "its placement was saved as it closed";
}

// Collects the cells from the name column up to and including the value column.
QStringList cardRow(grid::FlexGrid& card, int row)
{
    QStringList cells;
    for (int c = home::CardName; c <= home::CardValue; ++c)
        cells << card.TextMatrix(row, c);
    return cells;
}

// Follows the card from its figures to the overview it opens. Growth is worth 100 x 10 + 150 x 20
// = 4,000, and its return is (1,000 x 12 + 3,000 x 8) / 4,000 = 9.0. Income holds only the
// unpriced company and shows blanks, while Watch has a price but no shares and shows .00.
TEST_F(OverviewInMainWindow, TheHomePageShowsTheReportCardAndOpensItsPortfolios)
{
    main->showHome();
    auto* page = qobject_cast<frmHome*>(main->Home.data());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(476, 440)) << "its whole design size";
    grid::FlexGrid& card = page->reportCard();
    ASSERT_EQ(card.Rows(), 4);
    EXPECT_EQ(cardRow(card, 1), (QStringList{"Growth", "1.3", "9.0", "4,000.00"}));
    EXPECT_EQ(cardRow(card, 2), (QStringList{"Income", "", "", ""})) << "no priced holding";
    EXPECT_EQ(cardRow(card, 3), (QStringList{"Watch", "", "", ".00"})) << "no shares: no risk, no value";
    EXPECT_EQ(card.CellForeColor(1, home::CardName), draw::Red) << "a defensive action is due";
    EXPECT_FALSE(card.CellForeColor(3, home::CardName).has_value()) << "a holding of no shares needs nothing";
    EXPECT_TRUE(page->redNoteShown());
    SaveWidgetForReview(*page, QStringLiteral("home-report-card"));

    // A red row stays red while selected.
    page->reportCardClicked(1, home::CardValue, false);
    EXPECT_EQ(card.ForeColorSel(), draw::Red);
    // The click was on the value column, yet the selection reaches to the last column.
    EXPECT_EQ(card.selEndCol(), home::CardColumns - 1);

    // A portfolio event reloads the card.
    ASSERT_TRUE(manager.changePortfolioName(watch, QStringLiteral("Archive")));
    // Renamed to Archive, the third portfolio sorts to the top and pushes Growth down to row 2.
    // The double-click below relies on this new order.
    EXPECT_EQ(card.TextMatrix(1, home::CardName), QStringLiteral("Archive"));

    // A double-click opens the overview of the row's portfolio.
    page->reportCardClicked(2, home::CardName, false);
    // The double-click carries no row of its own and uses the one selected by the click before it.
    page->reportCardDoubleClicked();
    frmPortSummary* overview = shownOverview();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->currentPortfolio(), growth);
    SaveWidgetForReview(*main, QStringLiteral("main-window-overview"));
}

} // namespace
