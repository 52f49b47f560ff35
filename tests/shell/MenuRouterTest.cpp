/*
 * Checks that a menu caption leads to the right action and that the router carries it out. The
 * caption table is tested first, by itself; the router tests then send captions through
 * DoMenuCommand and read what the fakes recorded. The router takes no services as arguments but
 * reaches them through global registration, so the fakes have to exist before the command is sent.
 * Calls on the main window and on its printing window share one list, which lets a test compare
 * their order, with the busy pointer first and the default pointer last.
 */
#include "shell/MenuCommands.h"
#include "shell/MenuRouter.h"

#include "FakeExchangeService.h"
#include "FakeLibraryWindows.h"
#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "FakeSettingsDialogs.h"
#include "QtPrinters.h"

#include "frame/DataSubscription.h"
#include "frame/ExportWindows.h"
#include "workspace/TickerListWindow.h"
#include "frame/MainWindowService.h"
#include "frame/PrintableWindow.h"
#include "library/CompanyLocator.h"
#include "TempHome.h"
#include "workspace/CompanyDialogs.h"
#include "workspace/clsCompanies.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// A printing document window that records the calls it gets.
class RecordingPrintable : public PrintableWindow {
public:
    // The list belongs to the caller and must outlive this window, since only a reference is kept.
    explicit RecordingPrintable(QStringList& calls) : m_calls(calls) {}
    // The two texts tell apart a call with a parameter bag from one with null, which is how the
    // Print item calls it.
    void PrintSheet(clsCollector* parms) override { m_calls << (parms ? "print with bag" : "print dialog"); }

private:
    QStringList& m_calls;
};

// The main window as the router sees it, a printing window active.
struct RecordingMainWindow {
    // The fake service holds only a pointer to the printing window, so a test can set it to null
    // to have no printing window active.
    RecordingMainWindow() { service.printable = &printable; }
    // The order of these members matters: the list refers into the service, and the printing
    // window is built from that reference. Declared in another order, the window would be built
    // from a reference not yet bound.
    FakeMainWindowService service;
    QStringList& calls = service.calls;
    RecordingPrintable printable{calls};
};

struct CaptionCase {
    const char* caption;
    MenuAction action;
};

TEST(MenuCommandTable, EveryCaptionChoosesItsAction)
{
    // The expected actions are written out by hand instead of being read from the table, so a
    // wrong entry in the table cannot confirm itself.
    const std::vector<CaptionCase> cases{
        {"&Library Manager", MenuAction::LibraryManager},
        {"&Open Library", MenuAction::OpenLibrary},
        {"&Save Library as", MenuAction::SaveLibraryAs},
        {"&New Library", MenuAction::NewLibrary},
        {"&About Veldrin ...", MenuAction::About},
        {"&New Company ...", MenuAction::NewCompany},
        {"&Open Company ...", MenuAction::OpenCompany},
        {"&Close", MenuAction::CloseActiveWindow},
        {"&Delete Companies ...", MenuAction::DeleteCompanies},
        {"&Ambrel DataFiles ...", MenuAction::ImportAmbrelDataFiles},
        {"&Other Data Files ...", MenuAction::ImportOtherDataFiles},
        {"From my Computer ...", MenuAction::ImportLocalFile},
        {"From Subscribed Data ...", MenuAction::ImportSubscribedFile},
        {"&Financial Calculator", MenuAction::FinancialCalculator},
        {"Update all Stock Prices from the Internet", MenuAction::UpdateAllPrices},
        {"&Company Locator", MenuAction::CompanyLocator},
        {"New &Parivox ...", MenuAction::NewParivox},
        {"Open &Portfolio/Rova ...", MenuAction::OpenPortfolioRova},
        {"New &Challenge", MenuAction::NewChallenge},
        {"Printer Setup ...", MenuAction::PrinterSetup},
        {"Print ...", MenuAction::Print},
        {"&Update Companies", MenuAction::UpdateCompanies},
        {"Manually Enter Prices", MenuAction::ManualPrices},
        {"Import Price File", MenuAction::ImportPriceFile},
        {"Import User Defined Price File", MenuAction::ImportUserDefinedPriceFile},
        {"&Export Data", MenuAction::ExportData},
        {"E&xit", MenuAction::Exit},
        {"&Preferences", MenuAction::Preferences},
        {"&Internet Access", MenuAction::InternetAccess},
        {"&Close All", MenuAction::CloseAll},
        {"&Compact Database", MenuAction::CompactDatabase},
        {"Printer Margins", MenuAction::PrinterMargins},
        // Exact comparison: case, ampersand and dots all count.
        {"&Close all", MenuAction::None},
        {"&close", MenuAction::None},
        {"Exit", MenuAction::None},
        {"&New Company...", MenuAction::None},
        {"&Database Utilities", MenuAction::None},
        {"Check For Updates", MenuAction::None},
        {"", MenuAction::None},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(ActionForCaption(QString::fromUtf8(c.caption)), c.action) << c.caption;
    // The 32 is the number of captions above that have an action. A command added to the table
    // fails here until it gets its own case and the number is raised.
    EXPECT_EQ(MenuCommandTable().size(), 32u) << "every caption of the table is listed above";
}

TEST(MenuCommandTable, ActionsWaitingForTheirWindowsAreListed)
{
    // Captions are gathered before the check, so that one run covers the whole table and not just
    // the first command still marked as waiting.
    QSet<QString> waiting;
    for (const MenuCommand& command : MenuCommandTable()) {
        if (command.waiting)
            waiting.insert(QString::fromUtf8(command.caption));
    }
    EXPECT_TRUE(waiting.isEmpty()) << "every window of the router's items exists";
}

// An empty list means that the main window sees only the pointer change and change back.
struct RoutedCase {
    const char* caption;
    QStringList calls; // between the pointer's busy and default
};

TEST(MenuRouter, WindowCommandsReachTheMainWindowAndThePointerIsAlwaysRestored)
{
    // The last four cases call nothing on the main window for different reasons: two captions are
    // not in the table, while Preferences and Library Manager are known but lead to windows that
    // are not set up here.
    const std::vector<RoutedCase> cases{
        {"&Close", {"close active"}},
        {"&Close All", {"close all"}},
        {"E&xit", {"exit"}},
        {"Print ...", {"print dialog"}},
        {"Open &Portfolio/Rova ...", {"portfolio choice"}},
        {"&Close all", {}},
        {"no such item", {}},
        {"&Preferences", {}},
        {"&Library Manager", {}},
    };
    for (const RoutedCase& c : cases) {
        // The main window is new for each case, so its list holds the calls of this one command.
        RecordingMainWindow main;
        FakeMessageService messages;
        MenuRouter router;
        router.DoMenuCommand(QString::fromUtf8(c.caption));
        // For E&xit this gives pointer busy, exit, pointer default. Comparing the whole list also
        // catches an additional call or one out of order.
        QStringList expected{"pointer busy"};
        expected << c.calls << "pointer default";
        EXPECT_EQ(main.calls, expected) << c.caption;
        EXPECT_TRUE(messages.calls().empty()) << c.caption;
    }
}

TEST(MenuRouter, PrintWithoutAPrintingWindowDoesNothing)
{
    RecordingMainWindow main;
    // The recording window still exists but is no longer active, so the command must check for
    // null before it prints.
    main.service.printable = nullptr;
    MenuRouter router;
    router.DoMenuCommand(QStringLiteral("Print ..."));
    EXPECT_EQ(main.calls, (QStringList{"pointer busy", "pointer default"}));
}

TEST(MenuRouter, NewChallengeSaysTheFeatureMoved)
{
    RecordingMainWindow main;
    FakeMessageService messages;
    MenuRouter router;
    router.DoMenuCommand(QStringLiteral("New &Challenge"));
    // This has to stop the test on failure, because the last message is read next and there may be
    // none.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Feature moved"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
    // The pointer is restored after the message has been answered, so it is the last call.
    EXPECT_EQ(main.calls.last(), QStringLiteral("pointer default"));
}

TEST(MenuRouter, LibraryItemsWithoutALibraryManagerDoNothing)
{
    RecordingMainWindow main;
    MenuRouter router;
    router.DoMenuCommand(QStringLiteral("&Open Library"));
    router.DoMenuCommand(QStringLiteral("&New Library"));
    router.DoMenuCommand(QStringLiteral("&Compact Database"));
    // Each of the three commands leaves its own pair of pointer calls, which shows that none of
    // them ends early with the pointer still busy.
    EXPECT_EQ(main.calls, (QStringList{"pointer busy", "pointer default", "pointer busy", "pointer default",
                                       "pointer busy", "pointer default"}));
}

TEST(MenuRouter, ExportDataShowsTheExportWindow)
{
    FakeExchangeService exchange;
    RecordingMainWindow main;
    QStringList madeLibraries;
    // This stands in for the export dialog. It calls the maker it is given at once, as a user
    // asking for a new library would, and notes separately the case where no maker was passed.
    exchange.exportDialog = [&madeLibraries](const NewLibraryMaker& makeNewLibrary) {
        madeLibraries << (makeNewLibrary ? makeNewLibrary() : QStringLiteral("no maker"));
    };
    MenuRouter router;
    router.DoMenuCommand(QStringLiteral("&Export Data"));
    // The handler refers to the local list, which is destroyed before the fake service, so it is
    // removed while the list still exists.
    exchange.exportDialog = {};
    // The single empty entry shows two things: a maker was passed, and it returned no path.
    EXPECT_EQ(madeLibraries, QStringList{QString()}) << "no library manager, no new library";
    EXPECT_EQ(main.calls, (QStringList{"pointer busy", "pointer default"}));
}

TEST(MenuRouter, PriceItemsReachThePriceUpdates)
{
    RecordingMainWindow main;
    FakeExchangeService prices;
    FakeMessageService messages;
    MenuRouter router;
    // The captions are sent in another order than the menu table above lists them, and the
    // recorded calls must follow the order sent.
    for (const char* caption : {"Import Price File", "Import User Defined Price File", "Manually Enter Prices",
                                "Update all Stock Prices from the Internet"})
        router.DoMenuCommand(QString::fromUtf8(caption));
    EXPECT_EQ(prices.calls, (QStringList{"price file", "user-defined file", "manual", "internet"}));
    EXPECT_TRUE(messages.calls().empty());
}

TEST(MenuRouter, SettingsItemsAndTheLocatorReachTheirWindows)
{
    // The temporary home has no finder database, and the locator's result below depends on that.
    TempHome home;
    RecordingMainWindow main;
    FakeSettingsDialogs dialogs;
    FakeLibraryWindows finder;
    FakeMessageService messages;
    MenuRouter router;
    for (const char* caption : {"&Preferences", "Printer Margins", "&Company Locator"})
        router.DoMenuCommand(QString::fromUtf8(caption));
    EXPECT_EQ(dialogs.calls, (QStringList{"preferences", "margins"}));
    // Without a finder database the locator asks for one first; cancelled, it shows nothing.
    EXPECT_EQ(finder.openCompanyDBShows, 1);
    EXPECT_EQ(finder.finderShows, 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST(MenuRouter, InternetAccessShowsTheWebLinksWindow)
{
    FakeExchangeService windows;
    // The fake registers itself when it is built, as the other tests rely on, so it has to be
    // taken out again to test the case without a service.
    setExchangeService(nullptr);
    RecordingMainWindow main;
    MenuRouter router;
    router.DoMenuCommand(QStringLiteral("&Internet Access")); // none registered: nothing
    setExchangeService(&windows);
    router.DoMenuCommand(QStringLiteral("&Internet Access"));
    setExchangeService(nullptr);
    // Only the second command counts, since the first found no service to ask.
    EXPECT_EQ(windows.shown, 1);
}

// The two subscription imports: with none set up, its set-up window first; the
// association's files then go to the ticker-list window.
TEST(MenuRouter, SubscriptionImportsReachTheSubscription)
{
    FakeExchangeService exchange;
    TempHome home;
    RecordingMainWindow main;
    FakeMessageService messages;
    clsCompanies registry;
    // The registry is a local object behind a global pointer, so the pointer is cleared again
    // before the test ends.
    setCompanies(&registry);
    QStringList calls;
    // The handler only notes the call and saves nothing, so after it the subscription is still at
    // none.
    exchange.subscriptionSetup = [&calls] { calls << "set-up"; };
    exchange.tickerListWindow = [&calls] { calls << "ticker list"; };
    MenuRouter router;
    router.DoMenuCommand(QStringLiteral("From Subscribed Data ..."));
    router.DoMenuCommand(QStringLiteral("&Ambrel DataFiles ..."));
    // Both imports stop after the set-up window, because they look at the settings again once it
    // has closed.
    EXPECT_EQ(calls, (QStringList{"set-up", "set-up"})) << "left at none, nothing follows";
    SaveSubscriptionSettings(QStringLiteral("Ambrel S&P Data Feed"), QStringLiteral("3"), QString(),
                             QStringLiteral("3"));
    // The two earlier entries are dropped, so the next check shows that set-up is skipped once a
    // subscription is stored.
    calls.clear();
    router.DoMenuCommand(QStringLiteral("&Ambrel DataFiles ..."));
    EXPECT_EQ(calls, (QStringList{"ticker list"}));
    // Both handlers refer to the local list and are removed before it is destroyed.
    exchange.tickerListWindow = {};
    exchange.subscriptionSetup = {};
    setCompanies(nullptr);
    EXPECT_TRUE(messages.calls().empty());
}

} // namespace
