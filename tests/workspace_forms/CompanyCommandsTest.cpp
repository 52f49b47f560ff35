/*
 * Drives a company window through its menus, tool bar, keyboard shortcuts and close question, and
 * checks what reaches the study, the command router and the user. Most cases open a judged study
 * on the front page, send a key or trigger an item, and then read the window's state or what a
 * fake service recorded. Commands that the window does not handle itself go to the router by their
 * caption. Two pieces of state run through many cases: the dirty flag, which governs saving and
 * the close question, and the count of page drawings, which shows whether a page was drawn again
 * or came from its cached picture.
 */
#include "CompanyWindowSupport.h"
#include "EvaluationSupport.h"
#include "FakeExchangeService.h"
#include "FakeMainWindowService.h"
#include "MenuRouting.h"
#include "FakePortfolioService.h"
#include "FakeStudyWindows.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "RecordingHelp.h"

#include "workspace/forms/CompanyButtonBar.h"
#include "workspace/forms/CompanyMenus.h"

#include "frame/CommonDialogs.h"
#include "frame/ExportWindows.h"
#include "frame/clsCollector.h"
#include "frame/MainWindowService.h"
#include "frame/WindowBookkeeping.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"

#include "platform/forms/PictureBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <vector>

namespace {

// Compares the whole caption, ampersand and dots included, and returns the first match or null.
QAction* itemCaptioned(QWidget& menuOwner, const QString& caption)
{
    // A menu's title may read as an item does ("&Help"): only items are looked for.
    for (QAction* action : menuOwner.findChildren<QAction*>())
        if (action->text() == caption && !action->menu())
            return action;
    return nullptr;
}

// Some commands sit only in the internet menu, which is searched second. The result may be null,
// so a caller that uses it at once relies on the caption being there.
QAction* menuItem(frmCompany& w, const QString& caption)
{
    QAction* found = itemCaptioned(*w.menuBar(), caption);
    return found ? found : itemCaptioned(*w.internetMenu(), caption);
}

// sendEvent delivers directly and not through the queue, so the command has run by the time press
// returns. The release follows the press as it does from a real keyboard.
void press(QWidget& target, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&target, &up);
}

// Buttons are counted from 1. The search runs anew on each call, so the result shows the state
// after the latest setmenus.
const LightMenuButton& exportButton(frmCompany& w)
{
    clsLightMenu& buttons = w.buttonBar().lightMenu();
    int index = 1;
    while (index < buttons.buttonCount() && buttons.button(index).key != QLatin1String("Export"))
        ++index;
    return buttons.button(index);
}

// Qt deletes a closed window that was marked with deleteLater only when a DeferredDelete event is
// handled. No event loop runs in a test body, so those events are sent by hand, for all objects.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CompanyWindowTest, TheMenuBarHasTheMainMenusCaptionsAndShortcuts)
{
    frmCompany& w = openOnFront();
    EXPECT_EQ(MenuTitles(*w.menuBar()), (QStringList{"&File", "&Edit", "&View", "&Options", "&Windows", "&Help"}));
    // The File menu is flattened into one list with "-" for each separator, so that one comparison
    // covers the captions, their order and the grouping.
    QStringList file;
    for (QAction* action : w.menuBar()->actions().first()->menu()->actions())
        file << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(file, (QStringList{"&New Company ...", "&Open Company ...", "&Close", "&Save", "Save Company As ...",
                                 "&Delete Companies ...", "&Import Company", "-", "New &Parivox ...",
                                 "Open &Portfolio/Rova ...", "-", "Printer Setup ...", "Printer Margins", "Print ...",
                                 "-", "&Update Companies", "Update Prices", "&Export Data", "E&xit"}));
    struct Shortcut {
        const char* caption;
        QKeySequence keys;
    };
    for (const Shortcut& s : {Shortcut{"&Open Company ...", QKeySequence(Qt::CTRL | Qt::Key_O)},
                              Shortcut{"&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
                              Shortcut{"Print ...", QKeySequence(Qt::CTRL | Qt::Key_P)},
                              Shortcut{"Flip the Page", QKeySequence(Qt::CTRL | Qt::Key_F)},
                              Shortcut{"Tressel (&Front)", QKeySequence(Qt::CTRL | Qt::Key_F1)},
                              Shortcut{"Edit Data", QKeySequence(Qt::CTRL | Qt::Key_D)},
                              Shortcut{"Judgment Audit", QKeySequence(Qt::CTRL | Qt::Key_J)}}) {
        QAction* action = menuItem(w, QString::fromLatin1(s.caption));
        ASSERT_NE(action, nullptr) << s.caption;
        EXPECT_EQ(action->shortcut(), s.keys) << s.caption;
    }
    // The edit items start out disabled on a window that has just been opened.
    for (const char* edit : {"Cu&t", "&Copy", "&Paste"})
        EXPECT_FALSE(menuItem(w, QString::fromLatin1(edit))->isEnabled()) << edit;
    for (const char* offered : {"&Holdwick (Front)", "&Holdwick (Back)", "ROVA - A", "ROVA - A Graphs", "ROVA - B"})
        EXPECT_TRUE(menuItem(w, QString::fromLatin1(offered))->isVisible()) << offered;
    // The item of the page on show is greyed, and the one for the other side can be chosen.
    EXPECT_FALSE(menuItem(w, QStringLiteral("Tressel (&Front)"))->isEnabled()) << "the current view";
    EXPECT_TRUE(menuItem(w, QStringLiteral("Tressel (&Back)"))->isEnabled());
}

TEST_F(CompanyWindowTest, ItemsTheWindowDoesNotHandleAndEveryFileItemReachTheRouter)
{
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    RecordingHelp helpShown;
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    struct Case {
        const char* caption;
        // An empty list means that the window handled the item itself and the router must not hear
        // of it.
        QStringList routed;
        int viewAfter;
    };
    // The order matters, because all rows run on one window: "Tressel (&Back)" leaves it on view
    // 2, and "Flip the Page" brings it back to view 1, which the rows after it expect.
    const std::vector<Case> cases = {
        {"&Preferences", {"&Preferences"}, 1},
        {"&Ambrel DataFiles ...", {"&Ambrel DataFiles ..."}, 1},
        {"Printer Setup ...", {"Printer Setup ..."}, 1},
        {"&Close All", {"&Close All"}, 1},
        {"Tressel (&Back)", {}, 2},
        {"Flip the Page", {}, 1},
        {"&Help", {}, 1},
        {"Use Future Earnings", {}, 1},
        {"Last Quarter", {}, 1},
        {"Save Company As ...", {"Save Company As ..."}, 1},
    };
    for (const Case& c : cases) {
        router.captions.clear();
        QAction* action = menuItem(w, QString::fromLatin1(c.caption));
        ASSERT_NE(action, nullptr) << c.caption;
        // Save As opens its dialog first; cancelled, it leaves the routing to check.
        if (action == w.menus().saveAs)
            QTimer::singleShot(0, [] {
                // trigger() does not return while the modal dialog is open. The timer is queued
                // beforehand and fires inside the dialog's own event loop, where it can close it.
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
        action->trigger();
        EXPECT_EQ(router.captions, c.routed) << c.caption;
        EXPECT_EQ(w.currentViewNumber(), c.viewAfter) << c.caption;
    }
    // Of all the rows only "&Help" opens a topic, and it does so once.
    EXPECT_EQ(helpShown.contexts.size(), 1U);
    EXPECT_TRUE(messages.calls().empty());
}

// The window acts on its own items (the page it shows, its study's commands
// and the help); every other item reaches the command router by a caption it acts on.
TEST_F(CompanyWindowTest, EveryMenuItemIsActedOnByTheWindowOrTheRouter)
{
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    frmCompany& w = openOnFront();
    // These items are run by the window but cannot be told by a view, a help topic or a projection
    // index, so they are named. ownMissing would list a name that the menu bar no longer has.
    const QStringList own{"Save Company As ...", "&Zoom....",    "Flip the Page",      "&Split Stock",
                          "Edit Data",           "Judgment Audit", "Use Future Earnings"};
    const CompanyMenus& menus = w.menus();
    // Tells whether the window's own menu tables know the item. A view or help context of 0 means
    // none, but a projection index counts from 0, so there only a negative number means none.
    const MenuRouting routing = ChooseEveryRoutedItem(*w.menuBar(), router, own, [&menus](const QAction& item) {
        return menus.viewOf(&item) != 0 || menus.helpContextOf(&item) != 0 || menus.projectionIndexOf(&item) >= 0;
    });
    EXPECT_EQ(routing.actedOnByNeither, QStringList());
    EXPECT_EQ(routing.ownMissing, QStringList());
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("Print ...")));
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("&Close All")));
}

TEST_F(CompanyWindowTest, SaveRunsItsOwnSaveOnceAndThenReachesTheRouter)
{
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    FakeMessageService messages;
    auto study = judgedStudy();
    // Spaces alone count as a blank ticker, so the save is refused with one message. That single
    // message also shows that the save ran once, although the caption goes on to the router.
    study->ticker = QStringLiteral("   ");
    frmCompany& w = open(study);
    w.showsheet(1);
    w.setBlnDirty(true);
    menuItem(w, QStringLiteral("&Save"))->trigger();
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text, QStringLiteral("The ticker must not be blank.  No data was saved!"));
    EXPECT_EQ(router.captions, QStringList{QStringLiteral("&Save")});
    // A refused save must keep the dirty flag, or the changes could later be lost without a
    // question.
    EXPECT_TRUE(w.blnDirty());
}

// A study saved for the first time gets the refresh buttons; a click aimed at a tool bar
// button before the save still hits it after, on every view.
TEST_F(CompanyWindowTest, ShowingTheRefreshButtonsMovesNoToolBarButton)
{
    // A study loaded from a file starts without the refresh buttons.
    frmCompany& w = open(judgedStudy(), clsTRS::LoadedFromFile);
    w.resize(1100, 700);
    w.showsheet(1);
    CompanyButtonBar& bar = w.buttonBar();
    ASSERT_FALSE(bar.refreshPicture().isVisibleTo(&w));
    // Collects where the visible buttons lie, in the coordinates of the whole bar, so that they
    // can be compared with the refresh picture. Only the horizontal place matters, so each
    // rectangle is one unit high.
    const auto buttonsOnScreen = [&bar] {
        std::vector<QRect> places;
        clsLightMenu& buttons = bar.lightMenu();
        for (int i = 1; i <= buttons.buttonCount(); ++i) {
            const LightMenuButton& button = buttons.button(i);
            if (button.visible)
                places.emplace_back(bar.toolBar().mapTo(&bar, QPoint(button.left, 0)), QSize(button.right - button.left, 1));
        }
        return places;
    };
    const std::vector<QRect> before = buttonsOnScreen();
    w.TRSDataLoadSource = clsTRS::StockLibrary; // what the first save sets
    // Changing the load source shows nothing by itself; setmenus brings the bar up to date with
    // it.
    w.setmenus();
    ASSERT_TRUE(bar.refreshPicture().isVisibleTo(&w));
    EXPECT_EQ(buttonsOnScreen(), before);
    for (int view : {1, 2, 5, 6, 7}) {
        SCOPED_TRACE(view);
        w.showsheet(view);
        const QRect refresh = bar.refreshPicture().geometry();
        // QRect::right() is left + width - 1, so a button from 10 to 40 has a width of 30 and ends
        // at 39.
        for (const QRect& button : buttonsOnScreen())
            EXPECT_LE(button.right(), refresh.left()) << "the refresh buttons cover no button";
    }
}

TEST_F(CompanyWindowTest, SetmenusFollowsTheDirtyFlagAndTheLoadSource)
{
    frmCompany& w = openOnFront();
    // Saving is offered twice, in the menu and as a region of the button bar, and both must follow
    // the dirty flag together.
    QAction* save = menuItem(w, QStringLiteral("&Save"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(w.buttonBar().viewsBar().regionEnable(QStringLiteral("Save")));
    w.setBlnDirty(true);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(w.buttonBar().viewsBar().regionEnable(QStringLiteral("Save")));
    EXPECT_TRUE(w.buttonBar().refreshPicture().isVisibleTo(&w));
    EXPECT_TRUE(exportButton(w).enabled);
    EXPECT_TRUE(menuItem(w, QStringLiteral("Judgment Audit"))->isVisible());
    EXPECT_FALSE(menuItem(w, QStringLiteral("Use Future Earnings"))->isVisible());

    // The first window is deleted before another study is opened. From here on w and save refer to
    // deleted objects and must not be used.
    delete window.data();
    frmCompany& imported = open(judgedStudy(), clsTRS::LoadedFromFile);
    imported.showsheet(1);
    EXPECT_FALSE(imported.buttonBar().refreshPicture().isVisibleTo(&imported));
    EXPECT_TRUE(exportButton(imported).enabled) << "an imported study exports its own rows";
    imported.grab().save(reviewPath(QStringLiteral("company-window-imported")));
}

TEST_F(CompanyWindowTest, ExportHandsOverTheWindowsOwnStudyWithOrWithoutUnsavedChanges)
{
    FakeExchangeService exchange;
    std::vector<std::shared_ptr<clsCollector>> bags;
    // Stands in for the export window and keeps each bag it is given, so that the contents can be
    // checked afterwards.
    exchange.exportCompanyWindow = [&bags](const std::shared_ptr<clsCollector>& parameters) {
        bags.push_back(parameters);
    };
    frmCompany& w = openOnFront();
    w.buttons_click(QStringLiteral("Export"));
    w.setBlnDirty(true);
    w.buttons_click(QStringLiteral("Export"));
    // The handler refers to bags, which is destroyed before exchange, so it is taken off as soon
    // as both exports have run.
    exchange.exportCompanyWindow = {};
    ASSERT_EQ(bags.size(), 2u);
    for (const auto& bag : bags) {
        // The bag must hold the very study object of the window and no company ID, so that an
        // export takes in changes that were not saved yet.
        EXPECT_EQ(bag->item(QStringLiteral("trs")).objectAs<clsTRS>(), w.trs);
        EXPECT_TRUE(bag->keyIsMissing(QStringLiteral("companyID")));
    }
}

TEST_F(CompanyWindowTest, TheHelpButtonOpensTheFrontPageTopicOnEveryView)
{
    RecordingHelp helpShown;
    frmCompany& w = openOnFront();
    // The button name is accepted as "Help" and as "help". The button opens topic 1002 on both
    // views, whereas F1 on the back page opens 345.
    w.buttons_click(QStringLiteral("Help"));
    w.showsheet(2);
    w.buttons_click(QStringLiteral("help"));
    EXPECT_EQ(helpShown.contexts, (std::vector<std::int32_t>{1002, 1002}));
    press(w, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(helpShown.contexts.back(), 345) << "F1 opens the topic of the view";
}

TEST_F(CompanyWindowTest, AltBTellsThePotentialBuyPrice)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    press(w, Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(messages.calls().size(), 1U);
    // The same call with a 15 % return gives the expected figure. It must be above zero, since the
    // message under test quotes a real price.
    const float price = w.trs->buyPrice(0.15F);
    ASSERT_GT(price, 0);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The price that would satisfy both the risk (3-1 upside ratio) and reward (15% total "
                             "return) is : ") +
                  rt::Format(rt::Variant(price), QStringLiteral("$##.00")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Calculate Potential Buy Price"));
    EXPECT_EQ(messages.last().icon, MessageIcon::Information);

    delete window.data();
    // A new study with only a name and a ticker has no judgment, so no price can be worked out,
    // and the user is asked to finish the study. Ctrl held along with Alt+B makes no difference.
    auto blank = std::make_shared<clsTRS>(built.database.get());
    blank->Name = QStringLiteral("Blank Works");
    blank->ticker = QStringLiteral("BLW");
    frmCompany& unjudged = open(blank, clsTRS::New);
    unjudged.showsheet(1);
    press(unjudged, Qt::Key_B, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(messages.last().text, QStringLiteral("Complete your study first."));
}

TEST_F(CompanyWindowTest, AltYMovesTheYearsForwardAndWithShiftBack)
{
    frmCompany& w = openOnFront();
    const std::int16_t year = w.trs->LastFiscalYearofData();
    press(w, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(w.trs->LastFiscalYearofData(), year + 1);
    EXPECT_TRUE(w.blnDirty()) << "the ten years moved";
    // Shift is sent as a key press of its own and stays down across both Alt+Y presses, as on a
    // real keyboard. If the data ended in 2004, the year goes to 2005, then back twice to 2003,
    // and forward again to 2004 once Shift is released.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&w, &shiftDown);
    press(w, Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
    press(w, Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.trs->LastFiscalYearofData(), year - 1);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&w, &shiftUp);
    press(w, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(w.trs->LastFiscalYearofData(), year);
}

// The back page and the Rova pages drawn before Alt+Y showed the old ten years: none
// of them may come back from the cache.
TEST_F(CompanyWindowTest, AltYClearsEveryCachedPage)
{
    // Each page is shown once to fill its cached picture, and the window returns to the front.
    // Without the check that the pictures exist, the later check that they are gone could pass for
    // nothing.
    frmCompany& w = openOnFront();
    w.showsheet(2);
    w.showsheet(5);
    w.showsheet(7);
    w.showsheet(1);
    for (int view : {2, 5, 7})
        ASSERT_TRUE(w.getView(view).hasImage()) << view;
    press(w, Qt::Key_Y, Qt::AltModifier);
    for (int view : {2, 5, 7})
        EXPECT_FALSE(w.getView(view).hasImage()) << view;
    const int drawings = w.pageDrawings();
    // The count goes up by exactly one, which shows that the page was drawn and not taken from a
    // cached picture.
    w.showsheet(2);
    EXPECT_EQ(w.pageDrawings(), drawings + 1) << "the back page is drawn afresh";
}

TEST_F(CompanyWindowTest, AltRActsByView)
{
    frmCompany& w = openOnFront();
    const int drawings = w.pageDrawings();
    // On the front page Alt+R switches ShowPPData and draws the page once. On the back page the
    // same keys switch the book value used for return on equity and leave ShowPPData alone.
    press(w, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(w.trs->ShowPPData);
    EXPECT_EQ(w.pageDrawings(), drawings + 1);
    w.showsheet(2);
    const bool bookValue = w.trs->usePreviousPeriodBkValForRoe;
    press(w, Qt::Key_R, Qt::AltModifier);
    EXPECT_NE(w.trs->usePreviousPeriodBkValForRoe, bookValue);
    EXPECT_TRUE(w.trs->ShowPPData);
}

// ---- closing ----

TEST_F(CompanyWindowTest, ThePricesButtonRepricesTheStudyOnlyWhenAQuoteCame)
{
    FakeMessageService messages;
    FakeExchangeService exchange;
    FakeInternet internet{exchange};
    frmCompany& company = openOnFront();
    auto* bar = company.findChild<CompanyButtonBar*>();
    ASSERT_NE(bar, nullptr);

    internet.online = false;
    // The signal is emitted from the bar itself, so the case tests the window's answer to it and
    // not the place of a click.
    Q_EMIT bar->refreshClicked(QStringLiteral("Prices"));
    // Without a connection the price and the dirty flag stay as they were, and the user only gets
    // a message.
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 45);
    EXPECT_FALSE(company.blnDirty());
    EXPECT_EQ(messages.last().title, QStringLiteral("No Internet Connection"));

    internet.online = true;
    const int drawings = company.pageDrawings();
    Q_EMIT bar->refreshClicked(QStringLiteral("Prices"));
    // The quote replaces 45 with 47.25. The study is now changed, so the window is dirty and its
    // page is drawn again.
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 47.25F);
    EXPECT_TRUE(company.blnDirty());
    EXPECT_GT(company.pageDrawings(), drawings) << "the front page was drawn again";
}

TEST_F(CompanyWindowTest, ACleanWindowClosesWithoutAQuestion)
{
    FakeMainWindowService main;
    FakeMessageService messages;
    // The count is global, so the case compares with the value at its start and not with zero.
    const int counted = OpenWindowCount;
    frmCompany& w = openOnFront();
    EXPECT_EQ(OpenWindowCount, counted + 1);
    EXPECT_TRUE(w.unload());
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(OpenWindowCount, counted);
    // unload closes the window, but the object itself goes only with the deferred delete, after
    // which the window pointer reads null.
    deleteClosedWindows();
    EXPECT_TRUE(window.isNull());
    ASSERT_FALSE(main.countsSeen.empty());
    EXPECT_EQ(main.countsSeen.back(), counted) << "the home page comes back after the count went down";
}

TEST_F(CompanyWindowTest, TheCloseQuestionOfAChangedWindow)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    w.setBlnDirty(true);
    // Each script call sets the answer for the next question. Cancel must leave the window open
    // and save nothing.
    messages.script({MessageAnswer::Cancel});
    EXPECT_FALSE(w.unload());
    ASSERT_EQ(messages.calls().size(), 1U);
    const MessageRequest& question = messages.last();
    EXPECT_EQ(question.title, QStringLiteral("Save Data for Ashgrove Instruments?"));
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(question.text,
              QStringLiteral("You have made changes to the company data.  Do you want to save company data before "
                             "you close?\r\r  Yes - Will save changes and close the company.\r  No  - Will discard "
                             "changes and close the company.\r  Cancel - Will do nothing; changes will not be saved "
                             "and the company will remain open."));
    EXPECT_TRUE(w.isVisible());

    // An empty ticker makes the save behind Yes fail. That adds three messages to the first one:
    // the question, the ticker message and the cancelled close, four in all, so index 2 is the
    // ticker message.
    w.trs->ticker.clear();
    messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(w.unload());
    ASSERT_EQ(messages.calls().size(), 4U);
    EXPECT_EQ(messages.calls()[2].text, QStringLiteral("The ticker must not be blank.  No data was saved!"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Unable to save. Close canceled"));
    EXPECT_FALSE(window.isNull());

    messages.script({MessageAnswer::No});
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(messages.calls().size(), 5U) << "No closes after the one question";
    deleteClosedWindows();
    EXPECT_TRUE(window.isNull());
}

} // namespace

namespace {

TEST_F(CompanyWindowTest, TheDisplayTogglesRedrawThePagesTheyChange)
{
    frmCompany& w = openOnFront();
    int drawings = w.pageDrawings();
    press(w, Qt::Key_D, Qt::AltModifier);
    // drawings follows the window's own count: it is raised only where a redraw is expected, so an
    // extra drawing fails the next check too.
    EXPECT_TRUE(w.trs->showLTDebt);
    EXPECT_EQ(w.pageDrawings(), ++drawings);

    press(w, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(w.trs->showPeriodOnReturnCalculation);
    EXPECT_EQ(w.pageDrawings(), drawings) << "the period shows on the back page only";
    w.showsheet(2);
    drawings = w.pageDrawings();
    press(w, Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(w.trs->showPeriodOnReturnCalculation);
    EXPECT_EQ(w.pageDrawings(), ++drawings);

    // Puts a small picture in the front page's cache while the back page is on show. The toggle
    // must throw it away, or the front page would come back with the old projection.
    w.getView(1).saveImage(QImage(2, 2, QImage::Format_RGB32));
    press(w, Qt::Key_T, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(w.trs->useFull5YearsForProjection);
    EXPECT_FALSE(w.getView(1).hasImage()) << "the front page follows the projection";
    EXPECT_EQ(w.pageDrawings(), ++drawings);
    // These switches change how the figures are shown or worked out, not the company data, so none
    // of them may lead to a save question.
    EXPECT_FALSE(w.blnDirty());

    press(w, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(w.trs->useFull5YearsForProjection) << "Alt+T alone is no command";
}

TEST_F(CompanyWindowTest, AltQTakesTheTrailingEpsAsTheLowEstimateAndMarksTheChange)
{
    frmCompany& w = openOnFront();
    // A value far from the expected one, so that the check can only pass if the command wrote the
    // estimate.
    w.trs->LowEPSEstimate = 1;
    press(w, Qt::Key_Q, Qt::AltModifier);
    EXPECT_FLOAT_EQ(w.trs->LowEPSEstimate, 2.47F) << "the four quarters of 2004";
    EXPECT_TRUE(w.blnDirty());
}

TEST_F(CompanyWindowTest, TheRightButtonOnThePagePopsUpTheViewMenu)
{
    frmCompany& w = openOnFront();
    const QPoint onPage = w.canvas().mapTo(&w, QPoint(100, 100));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onPage, w.mapToGlobal(onPage));
    QApplication::sendEvent(&w.canvas(), &menu);
    // The event is handled before sendEvent returns, and the menu does not block, so it can be
    // looked up right away as the active popup.
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), QStringLiteral("&View"));
    // An open popup would catch the input of the cases that follow.
    shown->close();
}

} // namespace

namespace {

TEST_F(CompanyWindowTest, TheNotesButtonOpensTheNoteAndStandsOutWhenThereIsOne)
{
    FakeStudyWindows notes;
    frmCompany& w = openOnFront();
    // Looks the button up again on each use, so that the style is read as it stands after
    // setmenus.
    const auto notesButton = [&w]() -> const LightMenuButton& {
        clsLightMenu& buttons = w.buttonBar().lightMenu();
        int index = 1;
        while (index < buttons.buttonCount() && buttons.button(index).key != QLatin1String("Notes"))
            ++index;
        return buttons.button(index);
    };
    // Bold and italic mark a study that has a note. Opening the note window does not set them; the
    // hasnote flag does, at the next setmenus.
    EXPECT_FALSE(notesButton().bold);
    w.buttons_click(QStringLiteral("Notes"));
    EXPECT_EQ(notes.noteNames, QStringList{QStringLiteral("Ashgrove Instruments")});
    w.trs->hasnote = true;
    w.setmenus();
    EXPECT_TRUE(notesButton().bold);
    EXPECT_TRUE(notesButton().italic);
}

// A note window's report on the bus (after which the study has written its note)
// updates the button at once; a report for another study leaves it alone.
TEST_F(CompanyWindowTest, ASavedNoteShowsOnTheNotesButtonAtOnce)
{
    frmCompany& w = openOnFront();
    // Answers false when there is no such button, so a missing button fails the last check and
    // does not pass as bold.
    const auto notesBold = [&w] {
        clsLightMenu& buttons = w.buttonBar().lightMenu();
        for (int index = 1; index <= buttons.buttonCount(); ++index)
            if (buttons.button(index).key == QLatin1String("Notes"))
                return buttons.button(index).bold;
        return false;
    };
    // Sends what a note window sends after saving: a bag with the study under "trs", fired as a
    // Save of NoteEvent. Pending events are then handled, so that a delayed update is seen as
    // well.
    const auto report = [this](const std::shared_ptr<clsTRS>& study) {
        auto bag = std::make_shared<clsCollector>();
        bag->item(QStringLiteral("trs"), rt::Variant(rt::ObjectRef(study)));
        bus.FireEvent(rt::Variant(QStringLiteral("NoteEvent")), QStringLiteral("Save"), rt::Variant(rt::ObjectRef(bag)));
        QApplication::processEvents();
    };
    ASSERT_FALSE(notesBold());
    // The flag is set before the first report on purpose. A window that answered for the wrong
    // study would turn its button bold at once, and the check would catch it.
    w.trs->hasnote = true;
    report(judgedStudy());
    EXPECT_FALSE(notesBold()) << "another study's note";
    report(w.trs);
    EXPECT_TRUE(notesBold());
}

} // namespace

namespace {

TEST_F(CompanyWindowTest, AltZAltCAndAltSShowTheStudysFigures)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    FakePortfolioService portfolios;
    // The figures are read before any key is pressed, so the messages are compared with values
    // that the commands cannot have touched.
    const float returnOnEquity = w.trs->AverageReturnEquity;
    // Rounded to two places and then narrowed to float before it becomes text, so that the digits
    // match those in the message.
    const QString peg = rt::NumberText(static_cast<float>(rt::Round(w.trs->peg(), 2)));
    const QString rational = rt::NumberText(static_cast<float>(rt::Round(w.trs->rationalPrice(), 2)));
    press(w, Qt::Key_Z, Qt::AltModifier);
    press(w, Qt::Key_C, Qt::AltModifier);
    ASSERT_FALSE(w.trs->usePreviousPeriodBkValForRoe);
    press(w, Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(messages.calls().size(), 3U);
    EXPECT_EQ(messages.calls()[0].text, QStringLiteral("Peg: ") + peg);
    EXPECT_EQ(messages.calls()[1].text, QStringLiteral("Rational Price: ") + rational);
    EXPECT_TRUE(messages.calls()[2].text.startsWith(QStringLiteral("Sustainable growth goes here: ")));
    for (const MessageRequest& shown : messages.calls()) {
        EXPECT_EQ(shown.buttons, MessageButtons::OK);
        EXPECT_TRUE(shown.title.isEmpty()) << "the program's own title";
    }
    // The sustainable growth figure may need the other book value setting while it is worked out.
    // Both the flag and the return on equity that depends on it must read as before, since the
    // user only asked to see a number.
    EXPECT_FALSE(w.trs->usePreviousPeriodBkValForRoe) << "put back as it was";
    EXPECT_EQ(w.trs->AverageReturnEquity, returnOnEquity) << "the figures of the flag it keeps";
    EXPECT_TRUE(portfolios.offenseCalls.empty()) << "a look at a figure reopens no alert";
}

} // namespace

namespace {

TEST_F(CompanyWindowTest, CtrlAltJAndEJudgeTheFrontViewAndResetAsksFirst)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    // Takes the sales growth and the high P/E out of the judged study, so that the check sees the
    // command fill them in again.
    w.trs->ProjSalesGrowth = rt::Variant::null();
    w.trs->SelectedHighPE = 0;
    press(w, Qt::Key_J, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_FALSE(w.trs->ProjSalesGrowth.isNull());
    // Ctrl+Alt+J takes the five-year average high P/E as the estimate; Ctrl+Alt+E then leaves it
    // at 30 or less.
    EXPECT_FLOAT_EQ(w.trs->SelectedHighPE, w.trs->Avg5YrHighPE);
    EXPECT_TRUE(w.blnDirty());
    press(w, Qt::Key_E, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_LE(w.trs->SelectedHighPE, 30);

    // The scripted Cancel serves the first reset only, and the judgment survives it. The second
    // reset goes through and clears the growth back to null.
    messages.script({MessageAnswer::Cancel});
    w.ResetJudgement();
    EXPECT_EQ(messages.last().title, QStringLiteral("Reset Judgement?"));
    EXPECT_FALSE(w.trs->ProjSalesGrowth.isNull()) << "cancelled";
    w.ResetJudgement();
    EXPECT_TRUE(w.trs->ProjSalesGrowth.isNull());
    EXPECT_EQ(messages.last().text, QStringLiteral("Judgement has been reset."));

    w.showsheet(2);
    // The growth is cleared again so that a command acting on the back page would show.
    w.trs->ProjSalesGrowth = rt::Variant::null();
    press(w, Qt::Key_J, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(w.trs->ProjSalesGrowth.isNull()) << "only on the front view";
}

} // namespace
