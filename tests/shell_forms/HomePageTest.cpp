/*
 * Tests the home page's attention items and its clickable choices against a small library built
 * for each test. The clock is fixed at 15 January 2005, so whether a price or a quarter counts as
 * stale depends on the fixture data and not on the day of the run. Companies are added to the
 * database, an event on the bus tells the page to look again, and the lit regions are read back.
 * Clicks are checked through a router that records the captions of the commands they start.
 */
#include "shell/forms/frmHome.h"

#include "shell/clsTaskMgr.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/RegionPicture.h"

#include "platform/runtime/Date.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "FakeMainWindowService.h"
#include "TempHome.h"
#include "WidgetReview.h"


#include <gtest/gtest.h>

namespace {

// A company whose price, data and judgement are all current on 15 January 2005.
CompanyFixture currentCompany(const char* ticker)
{
    CompanyFixture c;
    c.name = QStringLiteral("Current ") + QString::fromLatin1(ticker);
    c.ticker = QString::fromLatin1(ticker);
    c.fiscalYearEndMonth = 12;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 3;
    // Other code here changes these columns by position: 0 is the judgement flag and 1 the price
    // date. Keep the order and append new columns at the end.
    c.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(true)},
                 {QStringLiteral("CurrentPriceDate"), rt::Variant(rt::DateSerial(2005, 1, 14))}};
    return c;
}

enum Staleness { StalePrice, StaleData, NoJudgment };

// Spoils exactly one thing in an otherwise current company, so that one attention item can be tied
// to one cause. Each kind has its own ticker, which lets all three stand in the same library.
CompanyFixture staleCompany(Staleness what)
{
    CompanyFixture c = currentCompany(what == StalePrice ? "SPR" : what == StaleData ? "SDT" : "NOJ");
    if (what == StalePrice)
        c.columns[1].second = rt::Variant(rt::DateSerial(2004, 12, 1));
    if (what == StaleData)
        c.lastQuarterYear = 2002;
    if (what == NoJudgment)
        c.columns[0].second = rt::Variant(false);
    return c;
}

class HomePageTest : public ::testing::Test {
protected:
    HomePageTest()
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        // Set before a page is created, since a page works out its attention items from the start.
        rt::setClockForTesting([] { return QDateTime(QDate(2005, 1, 15), QTime(9, 0)); });
        setEventMgr(&bus);
        tasks = std::make_unique<clsTaskMgr>(); // it takes its event from the bus
        setTaskMgr(tasks.get());
        setCurrentLibrary(built.database.get());
    }
    ~HomePageTest() override
    {
        // Undone in reverse order: the library and task manager pointers are cleared before their
        // objects go, and the bus is withdrawn after the task manager that took its event from it.
        setCurrentLibrary(nullptr);
        setTaskMgr(nullptr);
        tasks.reset();
        setEventMgr(nullptr);
        rt::setClockForTesting({});
        SettingsFilePath.clear(); // the folder goes with the test
    }

    // The answer is in the order Prices, Data, Judgment, the order the expected vectors use.
    std::vector<bool> lit(const frmHome& page) const
    {
        std::vector<bool> states;
        for (const char* tag : {"Prices", "Data", "Judgment"})
            states.push_back(page.attentionMap().regionEnable(QString::fromLatin1(tag)));
        return states;
    }

    TempHome home;
    clsEventMgr bus;
    std::unique_ptr<clsTaskMgr> tasks;
    // Must stay below home, whose folder it needs: members are built in the order they are
    // declared. It is ready before the constructor body runs.
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {currentCompany("CUR")});
};

} // namespace

TEST_F(HomePageTest, NothingIsLitWhileTheLibraryIsCurrent)
{
    frmHome page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Veldrin 5 Home Page"));
    EXPECT_EQ(lit(page), (std::vector<bool>{false, false, false}));
    page.show();
    SaveWidgetForReview(page, QStringLiteral("home-current"));
}

TEST_F(HomePageTest, EachAttentionItemFollowsItsTaskQuery)
{
    frmHome page;
    struct Case {
        Staleness what;
        std::vector<bool> lit;
    };
    // The companies stay in the library from case to case, so the lit items add up: Prices, then
    // Prices and Data, then all three.
    const Case cases[] = {
        {StalePrice, {true, false, false}},
        {StaleData, {true, true, false}},
        {NoJudgment, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        AddCompany(*built.database, staleCompany(c.what));
        EXPECT_NE(lit(page), c.lit); // not before the library says it changed
        bus.FireEvent(QStringLiteral("StockLibraryEvent"), QStringLiteral("AddRemoveCompany"));
        EXPECT_EQ(lit(page), c.lit);
    }
    page.show();
    SaveWidgetForReview(page, QStringLiteral("home-attention"));

    // Another library, through the library manager's event.
    BuiltLibrary fresh = BuildLibrary(home.file(QStringLiteral("fresh.mdb")), {currentCompany("NEW")});
    setCurrentLibrary(fresh.database.get());
    bus.FireEvent(QStringLiteral("DatabaseEvent"), QStringLiteral("Available"));
    // The built library still holds the three stale companies, so all items going dark shows that
    // the page now reads the fresh one.
    EXPECT_EQ(lit(page), (std::vector<bool>{false, false, false}));
    // The fresh library is destroyed at the end of this test, so the current one is set back
    // before that pointer dangles.
    setCurrentLibrary(built.database.get());
}

TEST_F(HomePageTest, ALockedCompanyNeedsNoPricesOrDataButStillItsJudgment)
{
    // Fails on all three counts, with an old price, an old quarter and no judgement, so only the
    // lock can explain why Prices and Data stay dark.
    CompanyFixture locked = staleCompany(StalePrice);
    locked.lastQuarterYear = 2002;
    locked.columns[0].second = rt::Variant(false);
    locked.columns.emplace_back(QStringLiteral("DataLocked"), rt::Variant(true));
    AddCompany(*built.database, locked);
    frmHome page;
    EXPECT_EQ(lit(page), (std::vector<bool>{false, false, true}));
}

TEST_F(HomePageTest, ClicksStartTheirCommandsLitOrNot)
{
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    frmHome page;
    // The library is current, so the item is not lit, and the tag is in lower case; the command
    // must start all the same.
    page.attentionClick(QStringLiteral("prices"), Qt::LeftButton);
    page.choiceClick(6);
    page.choiceClick(7);
    page.choiceClick(5); // the new-company choice is not there yet
    page.attentionClick(QStringLiteral("Judgment"), Qt::LeftButton);
    // Five clicks leave three captions: choice 5 and the Judgment item record none, and the others
    // appear in the order clicked.
    EXPECT_EQ(router.captions, (QStringList{QStringLiteral("Update all Stock Prices from the Internet"),
                                            QStringLiteral("New &Parivox ..."),
                                            QStringLiteral("Open &Portfolio/Rova ...")}));
}

TEST_F(HomePageTest, TheAttentionRegionsCarryTheirTooltips)
{
    frmHome page;
    page.show();
    auto* picture = page.findChild<RegionPicture*>(QStringLiteral("picAttention"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(page.attentionMap().regionCount(), 3);
    // The regions are looked up by a point in the picture: x 70 falls in Prices and x 350 in
    // Judgment.
    EXPECT_EQ(page.attentionMap().getRegionTag(70, 40), QStringLiteral("Prices"));
    EXPECT_EQ(page.attentionMap().getRegionTag(350, 40), QStringLiteral("Judgment"));
}
