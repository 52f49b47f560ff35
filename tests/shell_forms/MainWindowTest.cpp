/*
 * Exercises the main window as a whole: its menus, title, button bar, type-ahead search, busy
 * display and remembered size. The fixture puts a new event bus in place, and each test then
 * builds its own window, because several of them must first write settings or a locator file for
 * the window to find. Tests drive the window by calling its methods, emitting its signals or
 * firing bus events, then read the result back from widgets, settings or fakes. Library options,
 * the library path, the tool tip and the company registry live outside the fixture, so tests that
 * change them put them back.
 */
#include "shell/forms/frmVeldrin.h"
#include "shell/forms/MainButtonBar.h"
#include "shell/forms/MainMenus.h"
#include "shell/MainMenuArtwork.h"

#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "FinderBuilder.h"
#include "HostileSchema.h"
#include "TempHome.h"
#include "QtPrinters.h"

#include "frame/DataSubscription.h"
#include "frame/MainWindowService.h"
#include "frame/MenuCommandService.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "ui/clsGraphicRegionManager.h"
#include "workspace/clsCompanies.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QDeadlineTimer>
#include <QThread>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The captions of a menu's items in order, sub-menus as "title>" followed by theirs.
QStringList captionsOf(const QMenu& menu)
{
    // The walk is recursive, and "<" marks where a sub-menu ends, so nesting can be read from the
    // flat list. Import Several at Once inside Import Company therefore ends in two "<" in a row,
    // one for each level. A separator becomes "-".
    QStringList captions;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            captions << QStringLiteral("-");
        } else if (item->menu()) {
            captions << item->text() + QStringLiteral(">");
            captions << captionsOf(*item->menu());
            captions << QStringLiteral("<");
        } else {
            captions << item->text();
        }
    }
    return captions;
}

void SaveForReview(const QImage& image, const QString& name)
{
    // Without the variable nothing is written, so the pictures are an extra for a person to look
    // at and no test depends on them. The result of the save is ignored too, and QImage::save does
    // not create a missing folder.
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A main window in a fresh program folder with its own event bus.
class MainWindow : public testing::Test {
protected:
    // The bus has to be in place before makeWindow runs, since the window takes its events from
    // it.
    MainWindow() { setEventMgr(&bus); }
    ~MainWindow() override
    {
        // The window goes first, while its bus is still the current one. The members themselves
        // are destroyed only after this body has run.
        window.reset();
        setEventMgr(nullptr);
    }

    std::unique_ptr<frmVeldrin> makeWindow()
    {
        // The bus must be set and any settings or files the test needs must be written before this
        // call. The window is not shown; tests that depend on real geometry or tool tips call
        // show() themselves.
        auto made = std::make_unique<frmVeldrin>();
        // The unique_ptr owns the window. If Qt also deleted it on close, it would be destroyed
        // twice.
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        return made;
    }

    // Declared first and so destroyed last: the folder outlives the bus and the window.
    TempHome home;
    clsEventMgr bus;
    std::unique_ptr<frmVeldrin> window;
};

TEST_F(MainWindow, MenusCarryTheirCaptionsInOrder)
{
    window = makeWindow();
    const QMenuBar* bar = window->menus().menuBar();
    QStringList titles;
    for (const QAction* menu : bar->actions())
        titles << menu->text();
    // The outer parentheses keep the commas inside the braces from splitting the list into several
    // macro arguments.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Library", "&Options", "&Windows", "&Help"}));

    EXPECT_EQ(captionsOf(*window->menus().mnuFile()),
              (QStringList{"&New Company ...", "&Open Company ...", "&Delete Companies ...", "&Import Company>",
                           "From my Computer ...", "From Subscribed Data ...", "Import Several at Once>",
                           "&Ambrel DataFiles ...", "&Other Data Files ...", "<", "<", "-", "New &Parivox ...",
                           "Open &Portfolio/Rova ...", "-", "Printer Setup ...", "Printer Margins", "-",
                           "&Update Companies", "Update Prices>", "Import Price File",
                           "Import User Defined Price File", "Update all Stock Prices from the Internet",
                           "Manually Enter Prices", "<", "&Export Data", "E&xit"}));
    EXPECT_EQ(captionsOf(*window->menus().mnuHelp()),
              (QStringList{"&Help", "How &Do I>", "Begin a new TRS", "Use the Judgement Audit",
                           "Add Stocks to a Portfolio", "Import Data", "Use the Stock Library",
                           "Change Stock Prices", "Change Number of Shares in a Portfolio", "Add Notes to a Stock",
                           "Compare a Stock", "Challenge a Stock", "Backup My Data", "<", "-", "Check For Updates",
                           "&About Veldrin ..."}));
    EXPECT_EQ(captionsOf(*window->menus().StockLibraryBar()),
              (QStringList{"Open Company", "Delete Company", "Export Company", "Add To Selected Portfolio"}));
    EXPECT_EQ(captionsOf(*window->menus().HoldingsBar()),
              (QStringList{"Open Company", "Change Shares", "Remove Company", "Export Company", "Challenge"}));
    EXPECT_EQ(captionsOf(*window->menus().stockLibraryOptionalFieldsBar()),
              (QStringList{"Date Updated", "Date of Data", "Price Date"}));
    EXPECT_EQ(captionsOf(*window->menus().mnuPriceUpdateBar()),
              (QStringList{"Update All Prices", "Show Stale Prices"}));
}

TEST_F(MainWindow, AnAmpersandInAWindowTitleIsShownInTheWindowsMenu)
{
    window = makeWindow();
    // The MDI area takes ownership through the sub-window it wraps around the widget, so the test
    // does not delete it.
    auto* company = new QWidget;
    company->setWindowTitle(QStringLiteral("S & P Fund"));
    window->mdiArea()->addSubWindow(company);
    QMenu& windows = *window->menus().mnuWindows();

    // The signal is emitted by hand because the menu is never opened here, and its window entries
    // are expected to be up to date after it.
    Q_EMIT windows.aboutToShow();

    const QStringList entries = captionsOf(windows);
    // The count is read rather than assumed to be 1, as the window may have opened documents of
    // its own. There is one entry for each document and one more besides.
    const int count = static_cast<int>(window->mdiArea()->subWindowList().size());
    ASSERT_EQ(entries.size(), count + 1) << entries.join(QLatin1Char('|')).toStdString();
    // The new window is the last one, so with two documents its entry is at index 1 and reads "&2
    // S && P Fund". The doubled ampersand shows as one; a single one would be taken as a shortcut
    // mark and vanish from the title.
    EXPECT_EQ(entries.at(count - 1), QStringLiteral("&%1 S && P Fund").arg(count));
}

TEST_F(MainWindow, ShortcutsHelpIdsAndHiddenItems)
{
    window = makeWindow();
    const QMenu& file = *window->menus().mnuFile();
    EXPECT_EQ(file.actions().at(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QMenu& howDoI = *window->menus().mnuHelp()->actions().at(1)->menu();
    std::vector<int> ids;
    for (const QAction* item : howDoI.actions())
        ids.push_back(MainMenus::helpContextOf(*item));
    // The ids follow the order of the captions checked in the first test: 1000 belongs to "Begin a
    // new TRS" and 505 to "Backup My Data".
    EXPECT_EQ(ids, (std::vector<int>{1000, 6899, 501, 2200, 7500, 504, 502, 1007, 2700, 6000, 505}));
    EXPECT_EQ(MainMenus::helpContextOf(*window->menus().mnuHelp()->actions().at(0)), 1);

    QMenu& library = *window->menus().mnuLibraryBar();
    EXPECT_FALSE(library.menuAction()->isVisible()) << "hidden without the library options";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(library.actions().at(i)->isVisible()) << library.actions().at(i)->text().toStdString();
    // The menus follow the flag when SetMDIMenu runs, so each change of the flag is followed by a
    // call. The second pass checks that the menu can be hidden again and leaves the flag as the
    // other tests expect it.
    ShowLibraryOptions = true;
    window->SetMDIMenu();
    EXPECT_TRUE(library.menuAction()->isVisible());
    ShowLibraryOptions = false;
    window->SetMDIMenu();
    EXPECT_FALSE(library.menuAction()->isVisible());
}

TEST_F(MainWindow, RegistersItselfAndItsRouterWhileItLives)
{
    window = makeWindow();
    EXPECT_EQ(mainWindowService(), window.get());
    EXPECT_EQ(menuCommandService(), &window->router());
    // Both services are plain pointers to a window or its router, so they must be null once the
    // window is gone, or later callers would reach a destroyed object.
    window.reset();
    EXPECT_EQ(mainWindowService(), nullptr);
    EXPECT_EQ(menuCommandService(), nullptr);
}

TEST_F(MainWindow, CaptionShowsTheLibraryOnlyWithTheLibraryOptions)
{
    // The path is set before the window exists, which shows that a known library alone does not
    // change the title. Only the event fired after the options are turned on brings the path into
    // it.
    CurrentLibraryPath = QStringLiteral("/data/vd.mdb");
    window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veldrin"));
    ShowLibraryOptions = true;
    bus.FireEvent(QStringLiteral("DatabaseEvent"), QStringLiteral("Available"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veldrin - /data/vd.mdb"));
    // Both values outlive the fixture and would show up in the titles of later tests.
    ShowLibraryOptions = false;
    CurrentLibraryPath.clear();
}

TEST_F(MainWindow, TickerBoxTrimsAndEnablesRetrieve)
{
    window = makeWindow();
    QLineEdit& ticker = window->buttonbar().txtTicker();
    clsGraphicRegionManager& map = *window->buttonbar().fullBarMap();
    // Region 3 is the one that follows retrievable(). It starts enabled although no ticker has
    // been entered, and is brought into line when the text changes.
    EXPECT_TRUE(map.regionEnable(3)) << "every region starts enabled";
    ticker.setText(QStringLiteral("  agi "));
    // Only the blanks around the text go; the lower case stays as typed.
    EXPECT_EQ(ticker.text(), QStringLiteral("agi"));
    EXPECT_TRUE(window->buttonbar().retrievable());
    EXPECT_TRUE(map.regionEnable(3));
    // The prompt text counts as no ticker, just like an empty box.
    ticker.setText(QStringLiteral("Ticker..."));
    EXPECT_FALSE(window->buttonbar().retrievable());
    EXPECT_FALSE(map.regionEnable(3));
    ticker.setText(QString());
    EXPECT_FALSE(map.regionEnable(3));
}

TEST_F(MainWindow, CompanyNameTypingEmptiesTheTickerAndWaitsForTheTypeAhead)
{
    window = makeWindow();
    window->buttonbar().txtTicker().setText(QStringLiteral("AGI"));
    window->buttonbar().txtCompanyName().setText(QStringLiteral("Ash"));
    // The two boxes are alternatives: text typed as a name drops the ticker, so a retrieve cannot
    // use a ticker left from before.
    EXPECT_EQ(window->buttonbar().txtTicker().text(), QString());
    EXPECT_TRUE(window->buttonbar().typeAheadPending());
    // No company locator yet: the boxes stay as typed.
    window->buttonbar().typeAheadCompany();
    EXPECT_EQ(window->buttonbar().txtCompanyName().text(), QStringLiteral("Ash"));
    EXPECT_FALSE(window->buttonbar().typeAheadPending());
}

// The tool tip belongs to the application and not to a window, so one left by an earlier test or
// case would be read as the result of the next. Call this before a test that checks the tip.
void hideToolTip()
{
    QToolTip::hideText();
    // Hiding is not immediate: the tip is a widget that is deleted later, and processEvents leaves
    // such deferred deletions alone, hence the explicit send. The limit of 200 rounds keeps a tip
    // that will not go from hanging the run.
    for (int round = 0; round < 200 && !QToolTip::text().isEmpty(); ++round) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Only a search of the company locator that found nothing says so. Without a locator, or
// with one the locator itself refuses, nothing was searched, and the box says nothing.
TEST_F(MainWindow, TheTypeAheadSaysNoNameMatchesOnlyAfterASearch)
{
    // "told" is whether the note is expected. The first two cases must stay silent for different
    // reasons, no file and a file whose Company is a view instead of a table, and the last shows
    // that the same typing does give the note.
    const struct {
        const char* label;
        bool locator;
        QStringList statements;
        bool told;
    } cases[] = {
        {"no locator file", false, {}, false},
        {"Company a view",
         true,
         EndlessViewOverSql(QStringLiteral("Company"), {QStringLiteral("Ticker"), QStringLiteral("Company")}),
         false},
        {"a locator without such a name", true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = home.file(QStringLiteral("Company.mdb"));
        // Each case starts without a file, so the altered locator of one case is not carried into
        // the next.
        QFile::remove(path);
        if (c.locator) {
            BuildFinderDatabase(path);
            AlterFile(path, c.statements);
        }
        hideToolTip();
        window = makeWindow();
        window->show();
        window->buttonbar().txtCompanyName().setText(QStringLiteral("Zyx"));
        window->buttonbar().typeAheadCompany();
        EXPECT_EQ(QToolTip::text(), c.told ? QStringLiteral("No company name starts with \"Zyx\".") : QString());
        EXPECT_EQ(window->buttonbar().txtCompanyName().text(), QStringLiteral("Zyx"));
        // The window is dropped inside the loop, so the locator file is not replaced while a
        // window that may have read it is alive.
        window.reset();
    }
}

// The note that no name matched goes once a later name matches.
TEST_F(MainWindow, ANameThatMatchesHidesTheNoCompanyNote)
{
    BuildFinderDatabase(home.file(QStringLiteral("Company.mdb")));
    hideToolTip();
    window = makeWindow();
    window->show();
    const auto settle = [] {
        for (int round = 0; round < 30; ++round)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    settle(); // the window's own showing and activation, which hide any tip, are over
    QLineEdit& name = window->buttonbar().txtCompanyName();
    name.setText(QStringLiteral("Zyx"));
    window->buttonbar().typeAheadCompany();
    settle();
    // Without this the last check would pass even if the note had never appeared.
    ASSERT_TRUE(QToolTip::isVisible());

    name.setText(QStringLiteral("Gen"));
    window->buttonbar().typeAheadCompany();
    // The type-ahead completes the box from the locator, so "Gen" becomes a full name beginning
    // with "General ".
    EXPECT_TRUE(name.text().startsWith(QStringLiteral("General "))) << name.text().toStdString();
    // The tip fades out within a moment; left alone it would stay for ten seconds.
    const QDeadlineTimer bound(1500);
    // The limit of 1.5 seconds is far below those ten seconds, so a tip that merely ran out of
    // time cannot pass for one that was hidden.
    while (QToolTip::isVisible() && !bound.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    EXPECT_FALSE(QToolTip::isVisible());
}

// A name that matches no company is reported; a ticker the library does not hold, and
// the Find button, go to the data subscription: with none set up, to its set-up window.
TEST_F(MainWindow, TypeAheadSaysWhenNothingMatchesAndRetrieveAsksTheSubscription)
{
    FakeExchangeService exchange;
    BuildFinderDatabase(home.file(QStringLiteral("Company.mdb")));
    window = makeWindow();
    window->show();
    window->buttonbar().txtCompanyName().setText(QStringLiteral("Zyx"));
    window->buttonbar().typeAheadCompany();
    EXPECT_EQ(QToolTip::text(), QStringLiteral("No company name starts with \"Zyx\"."));

    clsCompanies registry;
    // The registry is local to this test while the window is a fixture member and outlives it, so
    // the pointer is cleared again at the end. The counter captured by subscriptionSetup is local
    // as well and is detached for the same reason.
    setCompanies(&registry);
    int setups = 0;
    exchange.subscriptionSetup = [&setups] { ++setups; };
    FakeMessageService messages;
    window->buttonbar().txtTicker().setText(QStringLiteral("ZZZ"));
    window->retrieveTicker();
    EXPECT_EQ(setups, 1);
    // The second way in. The count going from 1 to 2 shows that the button leads to the same
    // set-up window, while no message appears and no company is opened.
    Q_EMIT window->buttonbar().fullBarClicked(QStringLiteral("FIND"));
    EXPECT_EQ(setups, 2);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(registry.Count(), 0);
    exchange.subscriptionSetup = {};
    setCompanies(nullptr);
}

TEST_F(MainWindow, ToolbarTogglesBetweenTheFullBarAndTheStripAndRemembers)
{
    window = makeWindow();
    std::vector<QString> tags;
    auto event = bus.GetEventHandleFromId(QStringLiteral("StockLibraryEvent"));
    auto subscription =
        event->notification.connect([&tags](const QString& tag, const rt::Variant&) { tags.push_back(tag); });
    EXPECT_TRUE(window->buttonbar().fullBarShown());
    // The full bar gives 795 and the strip 195, in units of 15 to a pixel like the stored window
    // sizes.
    EXPECT_EQ(window->bbHeight(), 53 * 15);
    window->showMainToolbar(QStringLiteral("Hide"));
    EXPECT_FALSE(window->buttonbar().fullBarShown());
    EXPECT_EQ(window->bbHeight(), 13 * 15);
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("MainToolbar")), QStringLiteral("False"));
    // Exactly one "Resize" is expected, so a toggle that announced itself twice would fail.
    EXPECT_EQ(tags, std::vector<QString>{QStringLiteral("Resize")});
    // The connection is cut before the bus is told to release the event, which pairs with the
    // handle taken above.
    subscription.reset();
    bus.Release(QStringLiteral("StockLibraryEvent"));

    // The old window is destroyed first. A plain assignment would build the second while the first
    // still lived, and each registers itself as the main window.
    window.reset();
    window = makeWindow();
    EXPECT_FALSE(window->buttonbar().fullBarShown()) << "the strip again at the next start";
}

TEST_F(MainWindow, BusyLogoRunsWhileWaiting)
{
    window = makeWindow();
    window->wait(true);
    EXPECT_TRUE(window->buttonbar().logoBusy());
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    window->wait(false);
    EXPECT_FALSE(window->buttonbar().logoBusy());
    // -1 stands for no animation frame being shown.
    EXPECT_EQ(window->buttonbar().logo().shownFrame(), -1) << "the still logo shows again";
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

TEST_F(MainWindow, SizeIsRestoredRaisedToTheMinimumAndStored)
{
    // Stored sizes are in twips, 15 to a pixel. 11000 is about 733 pixels and is raised to 800,
    // written back as 12000; 8000 is about 533 pixels and is raised to 587, written back as 8805.
    PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth"), QStringLiteral("11000"));
    PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight"), QStringLiteral("8000"));
    window = makeWindow();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(800, 587));
    EXPECT_EQ(GetIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth")), QStringLiteral("12000"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight")), QStringLiteral("8805"));
    SaveForReview(window->grab().toImage(), QStringLiteral("main-window"));
    window->buttonbar().txtTicker().setText(QStringLiteral("AGI"));
    window->wait(true);
    // A fixed frame is chosen just before the picture is taken, so the picture does not depend on
    // how far the animation has run.
    window->buttonbar().logo().showFrame(4);
    SaveForReview(window->grab().toImage(), QStringLiteral("main-window-busy"));
    window->wait(false);
    window->showMainToolbar(QStringLiteral("Hide"));
    QApplication::processEvents();
    SaveForReview(window->grab().toImage(), QStringLiteral("main-window-collapsed"));
    SaveForReview(LogoFramePicture(4).scaled(224, 196), QStringLiteral("logo-frame-4"));
}

// Whatever [MDI] holds, the window comes up within the screen, and what it writes back
// is its own size or "Empty".
TEST_F(MainWindow, AHostileStoredSizeGivesAWindowWithinTheScreenAndIsNotWrittenBack)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // One pixel more than the screen offers: on a screen 1920 wide this is 1921 * 15 = 28815.
    const QString wider = QString::number((screen.width() + 1) * 15);
    for (const char* key : {"OpenWidth", "OpenHeight"}) {
        // The values fail in different ways: far too large, negative, zero, one past the largest
        // signed 32-bit number, beyond the range of a double, not a number, not numeric at all,
        // and just over the screen width.
        for (const QString& hostile : {QStringLiteral("1e7"), QStringLiteral("-1"), QStringLiteral("0"),
                                       QStringLiteral("2147483648"), QStringLiteral("1e400"), QStringLiteral("NaN"),
                                       QStringLiteral("text"), wider}) {
            SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(key), hostile).toStdString());
            // Both keys first get usable sizes, 840 by 590 pixels and so above the minimum. Then
            // one is overwritten, so each round has a single bad value and shows that one is
            // enough to open the window maximized.
            PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth"), QStringLiteral("12600"));
            PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight"), QStringLiteral("8850"));
            PutIniSetting(QStringLiteral("MDI"), QString::fromLatin1(key), hostile);
            window = makeWindow();
            window->show();
            QApplication::processEvents();
            EXPECT_TRUE(window->isMaximized());
            EXPECT_LE(window->width(), screen.width());
            EXPECT_LE(window->height(), screen.height());
            // Leaving the maximized state gives the window an ordinary size that it may store, and
            // destroying it before the settings are read includes whatever it writes on the way
            // out.
            window->showNormal();
            QApplication::processEvents();
            window.reset();
            for (const char* written : {"OpenWidth", "OpenHeight"}) {
                const QString value = GetIniSetting(QStringLiteral("MDI"), QString::fromLatin1(written));
                if (value == QLatin1String("Empty"))
                    continue;
                bool number = false;
                const double twips = value.toDouble(&number);
                // The fifth letter tells the keys apart: 'W' in OpenWidth, 'H' in OpenHeight. The
                // limit is the matching screen side in twips.
                EXPECT_TRUE(number && twips > 0 && twips <= (written[4] == 'W' ? screen.width() : screen.height()) * 15)
                    << written << "=" << value.toStdString();
            }
        }
    }
}

} // namespace
