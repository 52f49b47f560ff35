/*
 * Drives the stock library panel against a small library file built in a temporary folder, with
 * fakes for the main window, portfolio service, message boxes and export window. A test reaches
 * the panel through its toolbar, menu and tab handlers or through events on the bus, then reads
 * back the lists, the stored settings and what the fakes recorded. The panel is built on first
 * use, so settings, library rows and fake portfolios that it must find at its start have to be in
 * place before the first call that touches it. The bus, the current library and the settings path
 * are process-wide and are set and cleared around each test. Tests that also set the company
 * registry or a window factory clear these themselves before their locals go.
 */
#include "shell/forms/frmStockLibrary.h"
#include "shell/forms/StockLibraryListView.h"

#include "shell/StockLibraryLists.h"

#include "frame/ExportWindows.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "ui/clsLightMenu.h"
#include "study/clsTRS.h"
#include "workspace/clsCompanies.h"
#include "workspace/WorkspaceWindows.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"

#include "FakeCompanyWindow.h"
#include "FakeExchangeService.h"
#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "FakePortfolioService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"
#include "WidgetReview.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>

using namespace stocklib;

namespace {

// The window of a company opened from the library; it stays open.
std::unique_ptr<FakeCompanyWindow> openedWindow(clsCompanies& registry)
{
    auto window = std::make_unique<FakeCompanyWindow>(registry);
    // Set before the window is handed to the code that opens it, so a request to close it is
    // refused for as long as the test runs.
    window->refuseClose = true;
    return window;
}

// The two flags become stored columns that the list turns into marks: a false SyncOutlierFlag
// gives a red name, a true DataLocked gives a red lock cell. LastUpdate is 15 March 2004 for every
// company made here, so the date does not tell them apart.
CompanyFixture libraryCompany(const char* name, const char* ticker, bool complete, bool locked)
{
    CompanyFixture c;
    c.name = QString::fromLatin1(name);
    c.ticker = QString::fromLatin1(ticker);
    c.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(complete)},
                 {QStringLiteral("DataLocked"), rt::Variant(locked)},
                 {QStringLiteral("LastUpdate"), rt::Variant(rt::DateSerial(2004, 3, 15))}};
    return c;
}

// Reads the tickers in the order shown. Row 0 is the heading and Rows() counts it, so a list of
// two companies has three rows and the loop takes rows 1 and 2.
QStringList tickers(StockLibraryListView& view)
{
    QStringList shown;
    for (int r = 1; r < view.list().Rows(); ++r)
        shown << view.list().TextMatrix(r, company::Ticker);
    return shown;
}

// Looks a button up by its key; buttons count from 1. An unknown key records a test failure
// besides returning false, otherwise a mistyped key would satisfy EXPECT_FALSE unnoticed.
bool enabled(const clsLightMenu& bar, const char* key)
{
    for (int i = 1; i <= bar.buttonCount(); ++i) {
        if (bar.button(i).key == QString::fromLatin1(key))
            return bar.button(i).enabled;
    }
    ADD_FAILURE() << "no button " << key;
    return false;
}

class StockLibraryWindowTest : public ::testing::Test {
protected:
    // The members are complete when this body runs, so the library already exists and can be made
    // current. The panel is not created here, which leaves each test room to prepare settings and
    // data first.
    StockLibraryWindowTest()
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setEventMgr(&bus);
        setCurrentLibrary(built.database.get());
        main.mainWidget = &host;
        // In twips, at 15 to the pixel: 795 / 15 = 53 pixels. The layout tests expect the panel to
        // start one pixel below that, at 54.
        main.buttonBarHeight = 795;
        host.resize(900, 700);
    }
    // Runs before the members are destroyed, so the global pointers are cleared while the library
    // and the bus they point to still exist. The panel goes later, with its parent widget.
    ~StockLibraryWindowTest() override
    {
        setCurrentLibrary(nullptr);
        setEventMgr(nullptr);
        SettingsFilePath.clear(); // the folder goes with the test
    }

    // Creates the panel on the first call and returns the same one afterwards. The height of 600
    // pixels is provisional: a "Resize" event fits the panel to the host.
    frmStockLibrary& panel()
    {
        if (!m_panel) {
            m_panel = new frmStockLibrary(&host);
            m_panel->resize(m_panel->width(), 600);
            m_panel->show();
        }
        return *m_panel;
    }
    // The next panel() is a new one, as at the next start.
    void dropPanel()
    {
        // Deleting a child by hand takes it off its parent's list, so the host will not delete it
        // again. The pointer must then be null, or panel() would return the dead widget.
        delete m_panel;
        m_panel = nullptr;
    }
    // Builds the panel if there is none yet, so even a first look at the list fixes which settings
    // and library rows it was loaded from.
    StockLibraryListView& companyList() { return *panel().findChild<StockLibraryListView*>(QStringLiteral("CompanyList")); }
    // Sends an event the way the rest of the program does, through the bus. Leaving out the
    // parameter passes the runtime's "missing" value, not an empty or zero one.
    void fire(const char* event, const char* tag, const rt::Variant& parameter = rt::Variant::missing())
    {
        bus.FireEvent(QString::fromLatin1(event), QString::fromLatin1(tag), parameter);
    }

    // Must stay declared before the library below: members are initialised in this order, and the
    // library file is created in this folder. Destruction runs the other way round.
    TempHome home;
    clsEventMgr bus;
    QWidget host;
    FakeMainWindowService main;
    // The order matters to many tests: companyIds[0] is Zephyr Mills and companyIds[1] is
    // Brightwater, while the list sorts them the other way, with Brightwater in row 1 and Zephyr
    // Mills in row 2.
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                                      {libraryCompany("Zephyr Mills", "ZEP", true, false),
                                       libraryCompany("Brightwater", "BRW", false, true)});

private:
    frmStockLibrary* m_panel = nullptr; // owned by the host
};

} // namespace

TEST_F(StockLibraryWindowTest, ASavedCompanyShowsUpAfterTheEvent)
{
    EXPECT_EQ(tickers(companyList()), (QStringList{"BRW", "ZEP"}));
    AddCompany(*built.database, TenYearCompany());
    // Still the heading and two companies: writing to the library does not touch the list until an
    // event tells the panel to reload.
    EXPECT_EQ(companyList().list().Rows(), 3);
    fire("StockLibraryEvent", "AddRemoveCompany");
    EXPECT_EQ(tickers(companyList()), (QStringList{"AGI", "BRW", "ZEP"}));

    AddCompany(*built.database, libraryCompany("Corvane Foods", "CVF", true, false));
    // The general database event reloads the list just as the library's own event does.
    fire("DatabaseEvent", "Updated");
    EXPECT_EQ(tickers(companyList()), (QStringList{"AGI", "BRW", "CVF", "ZEP"}));
    // An update for one company, given by its id, must neither add nor drop a row: the heading and
    // four companies make 5.
    fire("StockLibraryEvent", "UpdateCompanyData", rt::Variant(std::int32_t{1}));
    EXPECT_EQ(companyList().list().Rows(), 5);
}

TEST_F(StockLibraryWindowTest, IncompleteStudiesAreRedAndLockedCompaniesMarked)
{
    StockLibraryListView& view = companyList();
    // The model counts companies from 0 without the heading, whereas list() counts them from 1.
    // Brightwater is therefore row 0 here and row 1 in the setMouseCell calls below.
    const QAbstractItemModel& shown = *view.model();
    // Brightwater: incomplete and locked.
    EXPECT_EQ(shown.index(0, company::Name).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(shown.index(0, company::Lock).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(shown.index(0, company::Lock).data().toString(), QString());
    EXPECT_EQ(shown.index(1, company::Name).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_TRUE(view.isColumnHidden(company::Id));
    EXPECT_TRUE(view.isColumnHidden(company::DateSortKey));
    EXPECT_FALSE(view.isColumnHidden(company::Lock));
    EXPECT_EQ(shown.headerData(company::OptionalDate, Qt::Horizontal).toString(), QStringLiteral("Updated"));

    // The tooltip depends on the cell under the mouse. That cell is set directly, so the
    // coordinates 0, 0 sent with the move play no part.
    view.list().setMouseCell(1, company::Name);
    Q_EMIT view.mouseMove(Qt::NoButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(view.toolTip(), QStringLiteral("Company names highlighted in red have incomplete judgment"));
    view.list().setMouseCell(2, company::Name);
    Q_EMIT view.mouseMove(Qt::NoButton, Qt::NoModifier, 0, 0);
    // Zephyr Mills is complete, so moving from a red name to this one has to clear the earlier
    // tip.
    EXPECT_EQ(view.toolTip(), QString());
    // The lock column explains itself on any row; this one belongs to a company that is not
    // locked.
    view.list().setMouseCell(2, company::Lock);
    Q_EMIT view.mouseMove(Qt::NoButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(view.toolTip(),
              QStringLiteral("This column indicates locked companies.  Locked companies will have a red indicator"));
}

TEST_F(StockLibraryWindowTest, HeadingClicksSortAndAreRemembered)
{
    StockLibraryListView& list = companyList();
    // Presses the left button three pixels inside the column's left edge. The event goes to the
    // header's viewport, which is the widget that receives mouse input in a Qt item view; no
    // release is sent, so the press alone must sort.
    const auto clickHeading = [&list](int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const int x = list.columnViewportPosition(column) + 3;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 5), list.mapToGlobal(QPoint(x, 5)), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(list.horizontalHeader()->viewport(), &press);
    };
    clickHeading(company::Ticker);
    EXPECT_EQ(tickers(list), (QStringList{"BRW", "ZEP"}));
    // The row order was already BRW, ZEP before the click, so the stored settings are what show
    // that it took effect. A plain click stores sort type 1.
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortCol")), QStringLiteral("1"));
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortType")), QStringLiteral("1"));

    // Locked companies first.
    clickHeading(company::Lock);
    // Brightwater is the locked one, so putting locked companies first again gives BRW before ZEP.
    EXPECT_EQ(tickers(list), (QStringList{"BRW", "ZEP"}));

    // The date heading sorts by its hidden key; a reload keeps the stored order.
    clickHeading(company::OptionalDate, Qt::ShiftModifier);
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortCol")), QStringLiteral("6"));
    // With Shift held the stored type is 2, the descending order, instead of 1.
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortType")), QStringLiteral("2"));
    // Sorting by a heading leaves no company selected; data row 0 means none.
    EXPECT_EQ(list.currentDataRow(), 0);
    // Written straight to the settings file, past the list. The reload has to read them again:
    // column 1 with type 2 is the ticker descending, which finally reverses the rows.
    PutIniSetting(CompanySortSection, QStringLiteral("SortCol"), QStringLiteral("1"));
    PutIniSetting(CompanySortSection, QStringLiteral("SortType"), QStringLiteral("2"));
    fire("StockLibraryEvent", "AddRemoveCompany");
    EXPECT_EQ(tickers(list), (QStringList{"ZEP", "BRW"}));
}

TEST_F(StockLibraryWindowTest, TheToolBarsOfferWhatASelectionAllows)
{
    const frmStockLibrary& window = panel();
    // These four keys need a selected company and none is selected yet; New does not depend on the
    // selection.
    for (const char* key : {"Open", "Delete", "Export", "Holdings"})
        EXPECT_FALSE(enabled(window.companyToolbar(), key)) << key;
    EXPECT_TRUE(enabled(window.companyToolbar(), "New"));
    // No portfolios: only New on the portfolio bar, only Add on the holdings bar.
    for (const char* key : {"Open", "Delete", "Prices", "Rename"})
        EXPECT_FALSE(enabled(window.portfolioToolbar(), key)) << key;
    EXPECT_TRUE(enabled(window.portfolioToolbar(), "New"));
    for (const char* key : {"Open", "Delete", "Export", "Challenge"})
        EXPECT_FALSE(enabled(window.holdingsToolbar(), key)) << key;
    EXPECT_TRUE(enabled(window.holdingsToolbar(), "Add"));
    // Without portfolios the current id is -1, a value that no stored portfolio in these tests
    // has.
    EXPECT_EQ(window.currentPortfolioId(), -1);

    // Selecting a row is enough to refresh the buttons; no event is fired.
    companyList().selectDataRow(2);
    EXPECT_TRUE(enabled(window.companyToolbar(), "Open"));
    EXPECT_TRUE(enabled(window.companyToolbar(), "Delete"));
    EXPECT_TRUE(enabled(window.companyToolbar(), "Export"));
    EXPECT_TRUE(enabled(window.companyToolbar(), "Holdings"));
}

TEST_F(StockLibraryWindowTest, ThePopupsOfferOnlyWhatCanBeDone)
{
    // Collects the texts of the enabled items in menu order, so an item that is present but
    // disabled is left out of the comparison.
    const auto enabledItems = [this](const char* menuName) {
        QStringList items;
        for (QAction* item : panel().findChild<QMenu*>(QString::fromLatin1(menuName))->actions()) {
            if (item->isEnabled())
                items << item->text();
        }
        return items;
    };
    // No row is selected here, yet the items are enabled: unlike the toolbar buttons they do not
    // follow the selection. The menu handlers must therefore cope with a missing selection
    // themselves, as later tests check.
    EXPECT_EQ(enabledItems("StockLibraryBar"),
              (QStringList{"Open Company", "Delete Company", "Export Company", "Add To Selected Portfolio"}));
    EXPECT_EQ(enabledItems("HoldingsBar"),
              (QStringList{"Open Company", "Change Shares", "Remove Company", "Export Company", "Challenge"}));
    EXPECT_EQ(enabledItems("stockLibraryOptionalFieldsBar"), (QStringList{"Date Updated", "Date of Data", "Price Date"}));
}

TEST_F(StockLibraryWindowTest, TheOptionalFieldsMenuChangesTheDateColumn)
{
    panel().mnuOptionalFields(30);
    EXPECT_EQ(GetIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("OptionalFields")), QStringLiteral("30"));
    // Row 0 is the heading row, so this reads the new column title.
    EXPECT_EQ(companyList().list().TextMatrix(0, company::OptionalDate), QStringLiteral("Price"));
    // An index outside the menu must be ignored altogether: the stored choice stays at 30.
    panel().mnuOptionalFields(99); // no such item
    EXPECT_EQ(GetIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("OptionalFields")), QStringLiteral("30"));
}

TEST_F(StockLibraryWindowTest, TheTabSlidesThePanelThroughTheBus)
{
    frmStockLibrary& window = panel();
    std::vector<QString> heard;
    std::shared_ptr<clsEvent> event = bus.GetEventHandleFromId(QStringLiteral("StockLibraryEvent"));
    // Listens on the same event the panel uses. This shows that a click on the tab announces
    // itself on the bus rather than just moving the panel.
    clsEvent::Subscription listener =
        event->notification.connect([&heard](const QString& tag, const rt::Variant&) { heard.push_back(tag); });

    // Creating and showing the panel does not count as laying it out; the first "Resize" does.
    EXPECT_FALSE(window.laidOut());
    fire("StockLibraryEvent", "Resize");
    EXPECT_TRUE(window.laidOut());
    // 795 / 15 + 1 = 54, so in a host 700 pixels high the panel is 646 high.
    const int top = 795 / 15 + 1;
    EXPECT_EQ(window.pos(), QPoint(0, top));
    EXPECT_EQ(window.height(), 700 - top);
    SaveWidgetForReview(window, QStringLiteral("stocklibrary-shown"));

    auto* tab = window.findChild<QLabel*>(QStringLiteral("picTab"));
    const QPoint centre = tab->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, tab->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, tab->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The tab reacts to a whole click, so both events are sent, at the tab's centre. They are sent
    // again further down to slide the panel back.
    QCoreApplication::sendEvent(tab, &press);
    QCoreApplication::sendEvent(tab, &release);
    EXPECT_EQ(heard.back(), QStringLiteral("Hide"));
    EXPECT_FALSE(window.isShown());
    // A negative x: the panel moves left until just the tab's width remains inside the host, and
    // its top does not change.
    EXPECT_EQ(window.pos(), QPoint(tab->width() - window.width(), top));
    EXPECT_EQ(tab->toolTip(), QStringLiteral("Click here to show the Stock Library Window"));

    // Hiding must be repeatable. A toggle here would bring the panel back and turn the next click
    // round.
    fire("StockLibraryEvent", "Hide"); // already away: stays
    EXPECT_EQ(window.x(), tab->width() - window.width());
    QCoreApplication::sendEvent(tab, &press);
    QCoreApplication::sendEvent(tab, &release);
    EXPECT_EQ(heard.back(), QStringLiteral("Show"));
    EXPECT_TRUE(window.isShown());
    EXPECT_EQ(window.pos(), QPoint(0, top));
    EXPECT_EQ(tab->toolTip(), QStringLiteral("Click here to hide the Stock Library Window"));

    // The shape: the body and the tab at its top right.
    const QRegion shape = window.getWindowRegion();
    // The top right corner belongs to the tab. The bottom right corner lies below the tab and
    // beside the body, so it is cut out of the window's shape.
    EXPECT_TRUE(shape.contains(QPoint(window.width() - 1, 1)));
    EXPECT_FALSE(shape.contains(QPoint(window.width() - 1, window.height() - 1)));
}

TEST_F(StockLibraryWindowTest, ADividerBeyondTheRoomIsResetToHalfTheHeight)
{
    // The divider is kept in twips. The fitted panel is 646 x 15 = 9690 twips high, so 8000 would
    // lie inside it and still be refused: the limit is lower than the full height.
    PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("DividingLine1"), QStringLiteral("8000"));
    // The host has to be visible before the "Resize", since a hidden main window has no size to
    // check the divider against.
    host.show();
    panel();
    fire("StockLibraryEvent", "Resize");
    // Checked against the main window's inner height, which the panel is fitted to.
    const int top = 795 / 15 + 1;
    EXPECT_EQ(panel().height(), 700 - top);
    // 646 x 15 / 2 = 4845 twips.
    EXPECT_EQ(panel().divider(), (700 - top) * 15 / 2);
}

TEST_F(StockLibraryWindowTest, AHostileStoredDividerBecomesHalfTheHeightAndIsNotWrittenBack)
{
    host.show();
    // The values cover numbers that are too large, negative, zero, just past a 32-bit integer,
    // beyond the range of a double, and not numbers at all. Each must end in the same fallback
    // without an exception.
    for (const char* hostile : {"1e7", "-1", "0", "2147483648", "1e400", "NaN", "text", "-32768"}) {
        SCOPED_TRACE(hostile);
        PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("DividingLine1"), QString::fromLatin1(hostile));
        // Drops the previous panel so that the next one reads the value just stored instead of
        // keeping its own divider.
        dropPanel();
        panel();
        fire("StockLibraryEvent", "Resize");
        const int inner = panel().height() * 15;
        // Half the height in twips, rounded up when odd. For 646 pixels that is (9690 + 1) / 2 =
        // 4845.
        EXPECT_EQ(panel().divider(), (inner + 1) / 2);
        // The fallback lives in the panel alone; the stored text has to survive character for
        // character.
        EXPECT_EQ(GetIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("DividingLine1")),
                  QString::fromLatin1(hostile));
    }
}

// The main window hides the panel while it loads, before the panel has its height.
TEST_F(StockLibraryWindowTest, AStoredDividerIsCheckedOnceTheMainWindowHasItsSize)
{
    PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("DividingLine1"), QStringLiteral("7000"));
    panel();
    fire("StockLibraryEvent", "Hide");
    fire("StockLibraryEvent", "Resize"); // the main window, not yet shown, has no size of its own
    host.resize(900, 1000);
    host.show();
    fire("StockLibraryEvent", "Resize");
    // The panel is now 1000 - 54 = 946 pixels or 14190 twips high, so 7000 fits. Half the height
    // would be 7095, so a divider that had been reset too early would show here.
    EXPECT_EQ(panel().divider(), 7000);
    fire("StockLibraryEvent", "Show");
    // Sliding the panel back in must not replace the divider either.
    EXPECT_EQ(panel().divider(), 7000);
}

TEST_F(StockLibraryWindowTest, ChallengeStartsTheChallengeOfTheSelectedHolding)
{
    // Portfolios come from two places: the selector lists the entries of this fake service, while
    // the holdings are read from the library tables. Both must name the same id, here 1, and be
    // filled before the panel is built.
    FakePortfolioService portfolios;
    db::Database& library = *built.database;
    library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth')"));
    library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (1, ?, 40), "
                                   "(1, ?, 10)"),
                    {rt::Variant(built.companyIds[0]), rt::Variant(built.companyIds[1])});
    portfolios.entries = {{1, QStringLiteral("Growth")}};
    frmStockLibrary& window = panel();
    auto* holdings = window.findChild<StockLibraryListView*>(QStringLiteral("portfolioHoldings"));
    ASSERT_EQ(holdings->list().Rows(), 3);
    EXPECT_FALSE(enabled(window.holdingsToolbar(), "Challenge")) << "no holding selected";
    // The handler is called directly although its button is disabled, so it must check for a
    // selection itself.
    window.HoldingsToolbarCtrl_click(QStringLiteral("Challenge"));
    EXPECT_TRUE(main.challenges.empty());

    holdings->selectDataRow(2);
    const std::int32_t second = holdings->currentId();
    ASSERT_GT(second, 0);
    EXPECT_TRUE(enabled(window.holdingsToolbar(), "Challenge"));
    window.HoldingsToolbarCtrl_click(QStringLiteral("Challenge"));
    holdings->selectDataRow(1);
    window.mnuHoldingAction(40); // the holdings menu's "Challenge"
    ASSERT_EQ(main.challenges.size(), 2u);
    // The main window is given the holding's id, the same value currentId returns for the selected
    // row.
    EXPECT_EQ(main.challenges[0], second);
    EXPECT_EQ(main.challenges[1], holdings->currentId());
    // Guards the checks above: if both rows had one id, a challenge of the wrong holding would go
    // unnoticed.
    EXPECT_NE(main.challenges[1], second);
}

TEST_F(StockLibraryWindowTest, PortfolioEventsSelectAndListHoldings)
{
    FakePortfolioService portfolios;
    db::Database& library = *built.database;
    library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth'), ('Income')"));
    library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (2, ?, 40)"),
                    {rt::Variant(built.companyIds[1])});
    // Income is already in the library but not yet offered by the service, so the panel starts on
    // Growth, which has no holdings and shows the heading alone.
    portfolios.entries = {{1, QStringLiteral("Growth")}};
    frmStockLibrary& window = panel();
    auto* holdings = window.findChild<StockLibraryListView*>(QStringLiteral("portfolioHoldings"));
    EXPECT_EQ(window.currentPortfolioId(), 1);
    EXPECT_EQ(holdings->list().Rows(), 1);
    EXPECT_TRUE(enabled(window.portfolioToolbar(), "Delete"));

    portfolios.entries = {{1, QStringLiteral("Growth")}, {2, QStringLiteral("Income")}};
    // The event carries its argument as a collector with the item "Id"; the panel reloads the
    // selector and moves to that portfolio.
    auto bag = std::make_shared<clsCollector>();
    bag->item(QStringLiteral("Id"), std::int32_t{2});
    fire("PortfolioEvent", "Add", rt::Variant(rt::ObjectRef(bag)));
    EXPECT_EQ(window.currentPortfolioId(), 2);
    ASSERT_EQ(holdings->list().Rows(), 2);
    EXPECT_EQ(holdings->list().TextMatrix(1, holding::Ticker), QStringLiteral("BRW"));
    EXPECT_EQ(holdings->list().TextMatrix(1, holding::Shares), QStringLiteral("40.0"));
    // Brightwater's study is incomplete, so its name is red among the holdings as well as in the
    // company list.
    EXPECT_EQ(holdings->list().CellForeColor(1, holding::Name), draw::Red);

    portfolios.entries = {{1, QStringLiteral("Growth")}};
    // No id is sent with this event. The panel has to notice that its current portfolio is gone
    // from the service's list and fall back to one that remains.
    fire("PortfolioEvent", "Delete");
    EXPECT_EQ(window.currentPortfolioId(), 1);
    EXPECT_EQ(holdings->list().Rows(), 1);
    fire("StockLibraryEvent", "Resize");
    fire("PortfolioEvent", "Add", rt::Variant(rt::ObjectRef(bag)));
    SaveWidgetForReview(window, QStringLiteral("stocklibrary-portfolios"));
}

TEST_F(StockLibraryWindowTest, OpeningACompanyReachesTheRegistry)
{
    clsCompanies registry;
    setCompanies(&registry);
    // Owns the windows; the factory below gives out plain pointers. Declared after the registry so
    // that the windows, which were built on it, are destroyed first.
    std::vector<std::unique_ptr<FakeCompanyWindow>> windows;
    workspaceWindows().companyWindow = [&windows, &registry]() -> CompanyWindow* {
        windows.push_back(openedWindow(registry));
        return windows.back().get();
    };

    StockLibraryListView& list = companyList();
    panel().companyToolbarCtrl_click(QStringLiteral("Open")); // no row selected
    EXPECT_TRUE(windows.empty());

    list.selectDataRow(2); // Zephyr Mills
    panel().companyToolbarCtrl_click(QStringLiteral("Open"));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->trs->companyID, built.companyIds[0]);
    // Records each view the window was asked to show: opening a company shows view 1 once.
    EXPECT_EQ(windows[0]->views, std::vector<int>{1});
    EXPECT_EQ(windows[0]->Caption(), QStringLiteral("Zephyr Mills (From the Stock Library)"));

    // A double click on a row, and the popup's "Open Company", open that row's company.
    list.selectDataRow(1);
    Q_EMIT list.dblClick();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->trs->companyID, built.companyIds[1]);
    list.selectDataRow(2);
    panel().mnuLibAction(10);
    EXPECT_EQ(windows.size(), 2u); // already open: brought forward
    // The second request reaches the window that is already open, so view 1 is recorded twice and
    // the factory is not called again.
    EXPECT_EQ(windows[0]->views, (std::vector<int>{1, 1}));

    // The factory captures locals by reference and outlives this test, so it is emptied before
    // they go.
    workspaceWindows().companyWindow = {};
    setCompanies(nullptr);
}

TEST_F(StockLibraryWindowTest, ExportHandsTheSelectedCompanyToTheExportWindow)
{
    FakeExchangeService exchange;
    clsCompanies registry;
    setCompanies(&registry);
    std::vector<std::int32_t> exported;
    // Stands in for the export window and keeps the company id it is handed, converted to a long
    // as the collector holds a variant.
    exchange.exportCompanyWindow = [&exported](const std::shared_ptr<clsCollector>& parameters) {
        exported.push_back(rt::CLng(parameters->item(QStringLiteral("companyID"))));
    };

    panel().companyToolbarCtrl_click(QStringLiteral("Export")); // no row selected
    EXPECT_TRUE(exported.empty());
    companyList().selectDataRow(2); // Zephyr Mills
    panel().companyToolbarCtrl_click(QStringLiteral("Export"));
    companyList().selectDataRow(1);
    panel().mnuLibAction(30);
    // Zephyr Mills came from the toolbar and Brightwater from menu item 30, so both ways must pass
    // on the row selected at that moment.
    EXPECT_EQ(exported, (std::vector<std::int32_t>{built.companyIds[0], built.companyIds[1]}));

    exchange.exportCompanyWindow = {};
    setCompanies(nullptr);
}

namespace {

TEST_F(StockLibraryWindowTest, OpeningAHoldingOpensItsCompany)
{
    FakeExchangeService exchange;
    clsCompanies registry;
    setCompanies(&registry);
    std::vector<std::unique_ptr<FakeCompanyWindow>> windows;
    workspaceWindows().companyWindow = [&windows, &registry]() -> CompanyWindow* {
        windows.push_back(openedWindow(registry));
        return windows.back().get();
    };
    FakePortfolioService portfolios;
    // The company the fake service gives for any holding it is asked about. The panel knows the
    // holding's id and needs this answer to know which company to open.
    portfolios.companyOfHoldings = built.companyIds[0];
    db::Database& library = *built.database;
    library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth')"));
    library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (1, ?, 40)"),
                    {rt::Variant(built.companyIds[0])});
    portfolios.entries = {{1, QStringLiteral("Growth")}};
    frmStockLibrary& window = panel();
    auto* holdings = window.findChild<StockLibraryListView*>(QStringLiteral("portfolioHoldings"));

    window.mnuHoldingAction(10); // no holding selected
    // Without a selection the handler stops before it even asks the service.
    EXPECT_TRUE(portfolios.askedHoldings.empty());
    holdings->selectDataRow(1);
    window.mnuHoldingAction(10);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->trs->companyID, built.companyIds[0]);
    // Asked exactly once, with the holding's own id and not the company's.
    EXPECT_EQ(portfolios.askedHoldings, std::vector<std::int32_t>{holdings->currentId()});

    // Shares and Remove open nothing.
    for (int index : {15, 20})
        window.mnuHoldingAction(index);
    EXPECT_EQ(windows.size(), 1u);

    // Export hands the holding's company to the export window.
    std::vector<rt::Variant> exported;
    exchange.exportCompanyWindow = [&exported](const std::shared_ptr<clsCollector>& parameters) {
        exported.push_back(parameters->item(QStringLiteral("companyID")));
    };
    window.mnuHoldingAction(30);
    // Emptied at once, because the callback refers to the local list above.
    exchange.exportCompanyWindow = {};
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(rt::CLng(exported[0]), built.companyIds[0]);

    workspaceWindows().companyWindow = {};
    setCompanies(nullptr);
}

TEST_F(StockLibraryWindowTest, DeletingAnOpenCompanyIsRefusedAndBringsItsWindowForward)
{
    clsCompanies registry;
    setCompanies(&registry);
    std::vector<std::unique_ptr<FakeCompanyWindow>> windows;
    workspaceWindows().companyWindow = [&windows, &registry]() -> CompanyWindow* {
        windows.push_back(openedWindow(registry));
        return windows.back().get();
    };
    FakeMessageService messages;
    companyList().selectDataRow(2); // Zephyr Mills
    panel().companyToolbarCtrl_click(QStringLiteral("Open"));
    ASSERT_EQ(windows.size(), 1u);
    panel().companyToolbarCtrl_click(QStringLiteral("Delete"));
    // One message and no question: an open company is turned away before any confirmation, so no
    // answer had to be scripted.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Zephyr Mills is in an active window.  Please close it first!"));
    EXPECT_EQ(tickers(companyList()), (QStringList{"BRW", "ZEP"}));
    EXPECT_EQ(windows.size(), 1u);
    workspaceWindows().companyWindow = {};
    setCompanies(nullptr);
}

TEST_F(StockLibraryWindowTest, DeleteAsksAboutTheSelectedCompanyAndTheListLosesIt)
{
    clsCompanies registry;
    setCompanies(&registry);
    FakeMessageService messages;
    StockLibraryListView& list = companyList();
    panel().companyToolbarCtrl_click(QStringLiteral("Delete")); // no row selected
    EXPECT_TRUE(messages.calls().empty());

    list.selectDataRow(1); // Brightwater, locked
    panel().mnuLibAction(20);
    EXPECT_EQ(messages.last().title, QStringLiteral("Attempt to delete locked company!"));
    list.selectDataRow(2); // Zephyr Mills
    // The confirmation takes its answer from this script, so it must be set before the click.
    messages.script({MessageAnswer::Yes});
    panel().companyToolbarCtrl_click(QStringLiteral("Delete"));
    // Call 0 was the refusal of the locked company. That this is call 1 shows the refusal asked
    // nothing further, and the list afterwards still holds Brightwater.
    EXPECT_EQ(messages.calls().at(1).title, QStringLiteral("Delete Company?"));
    EXPECT_EQ(tickers(companyList()), QStringList{QStringLiteral("BRW")});
    setCompanies(nullptr);
}

// Adds portfolios to the fixture. The library holds three, but the service offers two: Value, id
// 3, is left out so that it can appear when a new portfolio is made. Both holdings belong to
// Income, id 2, so a test has to choose that portfolio before it can select one.
class PortfolioCommands : public StockLibraryWindowTest {
protected:
    PortfolioCommands()
    {
        db::Database& library = *built.database;
        library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth'), ('Income'), ('Value')"));
        library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (2, ?, 40), "
                                       "(2, ?, 10)"),
                        {rt::Variant(built.companyIds[0]), rt::Variant(built.companyIds[1])});
        portfolios.entries = {{1, QStringLiteral("Growth")}, {2, QStringLiteral("Income")}};
    }
    StockLibraryListView& holdings()
    {
        return *panel().findChild<StockLibraryListView*>(QStringLiteral("portfolioHoldings"));
    }
    // The index counts from 0, so 1 is Income. Setting the index in code does not emit activated,
    // which Qt keeps for a choice by the user, so it is emitted by hand.
    void choosePortfolio(int index)
    {
        auto* selector = panel().findChild<QComboBox*>(QStringLiteral("PortFolioList"));
        selector->setCurrentIndex(index);
        Q_EMIT selector->activated(index);
    }
    // The fake writes one line per command, a verb followed by the id it was given, so comparing
    // the list checks the order and the arguments together.
    std::vector<std::string> calls() const { return portfolios.operations; }

    FakePortfolioService portfolios;
};

TEST_F(PortfolioCommands, NewCreatesAndSelectsThePortfolio)
{
    EXPECT_EQ(panel().currentPortfolioId(), 1);
    panel().PortToolbarCtrl_click(QStringLiteral("New"));
    EXPECT_EQ(calls(), std::vector<std::string>{"new"});
    // The panel moves to the new portfolio by itself; the test fires no event.
    EXPECT_EQ(panel().currentPortfolioId(), 3);
    EXPECT_EQ(panel().findChild<QComboBox*>(QStringLiteral("PortFolioList"))->currentText(), QStringLiteral("Value"));
}

TEST_F(PortfolioCommands, ThePortfolioBarActsOnTheChosenPortfolio)
{
    choosePortfolio(1);
    ASSERT_EQ(panel().currentPortfolioId(), 2);
    EXPECT_EQ(holdings().list().Rows(), 3);
    for (const char* key : {"Delete", "Open", "Prices", "Rename", "Unknown"})
        panel().PortToolbarCtrl_click(QString::fromLatin1(key));
    // "Open" asks for the summary and "Rename" for the edit window. Five keys give four lines
    // because the unknown one is ignored.
    EXPECT_EQ(calls(), (std::vector<std::string>{"delete 2", "summary 2", "prices 2", "edit 2"}));
}

TEST_F(PortfolioCommands, SharesAndRemoveActOnTheSelectedHolding)
{
    choosePortfolio(1);
    panel().mnuHoldingAction(15); // nothing selected
    panel().HoldingsToolbarCtrl_click(QStringLiteral("Delete"));
    EXPECT_TRUE(calls().empty());

    holdings().selectDataRow(2);
    const std::int32_t second = holdings().currentId();
    panel().mnuHoldingAction(15);
    panel().HoldingsToolbarCtrl_click(QStringLiteral("Delete"));
    panel().mnuHoldingAction(20);
    // In the holdings list a double click changes the shares; it does not open the company as it
    // does in the company list.
    Q_EMIT holdings().dblClick();
    panel().HoldingsToolbarCtrl_click(QStringLiteral("Add"));
    const std::string id = std::to_string(second);
    EXPECT_EQ(calls(), (std::vector<std::string>{"shares " + id, "remove " + id, "remove " + id, "shares " + id,
                                                 "pick 2"}));
    // Each of the four commands on the holding looks up its company first. "Add" works on the
    // portfolio, so it adds no fifth entry.
    EXPECT_EQ(portfolios.askedHoldings, (std::vector<std::int32_t>{second, second, second, second}));
}

TEST_F(PortfolioCommands, HoldingsAndAddToSelectedPortfolioTakeTheSelectedCompany)
{
    panel().companyToolbarCtrl_click(QStringLiteral("Holdings")); // nothing selected
    panel().mnuLibAction(50);
    EXPECT_TRUE(calls().empty());

    companyList().selectDataRow(2); // Zephyr Mills
    const std::string company = std::to_string(built.companyIds[0]);
    panel().companyToolbarCtrl_click(QStringLiteral("Holdings"));
    panel().mnuLibAction(50);
    // The toolbar button asks where the company is held. The menu item instead adds it to the
    // current portfolio, 1, and logs two lines: the portfolio and the company.
    EXPECT_EQ(calls(), (std::vector<std::string>{"holdings " + company, "add 1", "company " + company}));
}

TEST_F(PortfolioCommands, WithoutPortfoliosThereIsNothingToAddTo)
{
    // Done before the panel is built, so it starts with an empty selector although the library
    // tables still hold portfolios.
    portfolios.entries.clear();
    companyList().selectDataRow(2);
    panel().mnuLibAction(50);
    panel().HoldingsToolbarCtrl_click(QStringLiteral("Add"));
    panel().PortToolbarCtrl_click(QStringLiteral("Delete"));
    EXPECT_TRUE(calls().empty());
}

TEST_F(PortfolioCommands, ALibraryFailureIsShownAndGoesNoFurther)
{
    FakeMessageService messages;
    // Makes the service's commands fail. The handlers have to catch the error and show it as a
    // message, since an exception must not leave them.
    portfolios.fail = true;
    EXPECT_NO_THROW(panel().PortToolbarCtrl_click(QStringLiteral("New")));
    EXPECT_NO_THROW(panel().PortToolbarCtrl_click(QStringLiteral("Prices")));
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Cannot update. Database or object is read-only."));
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);

    // Choosing a portfolio and listing its holdings still work with the service failing, so the
    // test can go on to an error from another source.
    choosePortfolio(1);
    holdings().selectDataRow(1);
    // This failure comes from the main window, not the service, and must end in a message box in
    // the same way.
    main.failChallenge = true;
    EXPECT_NO_THROW(panel().HoldingsToolbarCtrl_click(QStringLiteral("Challenge")));
    ASSERT_EQ(messages.calls().size(), 3u);
    EXPECT_EQ(messages.last().text, QStringLiteral("No current record."));
}

} // namespace
