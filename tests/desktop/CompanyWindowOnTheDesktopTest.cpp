/*
 * Drives the server's main window as a user would, with real keys and mouse clicks on a test
 * display, and checks focus, menus, window states and the company picker. SetUp builds a library
 * and its settings in a temporary home; the test may change settings and then calls startServer,
 * which waits for an active window. Application and test share one thread, so the program moves on
 * only while events are processed, which waitUntil and settle do between the steps. Without a
 * running desktop the tests are skipped.
 */
#include "DesktopSession.h"

#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "server/ServerApplication.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/forms/FormLoad.h"
#include "shell/forms/MainButtonBar.h"
#include "shell/forms/StockLibraryListView.h"
#include "shell/forms/frmVeldrin.h"
#include "study/clsTRS.h"
#include "workspace/CompanyWindow.h"
#include "workspace/clsCompanies.h"
#include "workspace/forms/frmCompPicker.h"

#include "platform/grid/forms/QueryGridView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The longest wait for a condition, in milliseconds. A wait ends as soon as its condition holds,
// so a generous limit costs time only when something fails.
constexpr int WaitMs = 15000;

// Lets the program run until the condition holds; false when it did not in time.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = WaitMs)
{
    QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so one that already holds succeeds without
    // processing any event.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets pending events and the window manager's answers arrive.
void settle(int milliseconds = 300)
{
    // Runs for the full time whatever happens. It serves where no condition can be waited for,
    // above all before checks that something did not change.
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Writes a PNG when the environment variable names a folder and does nothing otherwise. A failed
// save is not reported, and the folder must exist already.
void saveForReview(const QPixmap& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The menu titles the user sees in the main window, without their ampersands.
QStringList visibleMenuTitles(const frmVeldrin& main)
{
    QStringList titles;
    // The search covers the menu bars of child windows too. A title shown by two bars appears
    // twice in the list, which is what the tests' counts look for.
    for (const QMenuBar* bar : main.findChildren<QMenuBar*>()) {
        if (!bar->isVisible())
            continue;
        for (const QAction* item : bar->actions()) {
            if (item->isVisible())
                titles << item->text().remove(QLatin1Char('&'));
        }
    }
    return titles;
}

// The real server application in this process on the test display, on a library that
// holds the fixture company; the user drives it through the X server.
class CompanyWindowOnTheDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once and the test's body does not run. TearDown still does, and
        // finds both pointers empty.
        if (!DesktopSession::instance().running())
            GTEST_SKIP() << "no desktop: " << DesktopSession::instance().reason().toStdString();
        // Library and settings are written before the application exists. A test that needs other
        // values sets them before it calls startServer.
        BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
        setting(QStringLiteral("Database"), home.file(QStringLiteral("vd.mdb")));
        setting(QStringLiteral("AutocheckUpdate"), QStringLiteral("False"));
        setting(QStringLiteral("AutoShowLibrary"), QStringLiteral("True"));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of startServer. Resetting an empty pointer does nothing,
        // so this also holds when the server was not started.
        messages.reset();
        application.reset();
    }

    // Writes to the ini file in the test's temporary home. The key's section is Setup unless
    // another is named, such as a window's own.
    void setting(const QString& key, const QString& value, const QString& section = QStringLiteral("Setup"))
    {
        PutIniSetting(section, key, value, home.file(QStringLiteral("vd.ini")));
    }

    // Starts the server's main window and waits until the window manager has shown and
    // activated it.
    frmVeldrin* startServer()
    {
        application = std::make_unique<ServerApplication>();
        messages = std::make_unique<FakeMessageService>();
        application->buildApplication();
        // Stays null when there is no main window service or its window is of another type. The
        // caller gets nullptr then and has to check it.
        auto* main = mainWindowService() ? qobject_cast<frmVeldrin*>(mainWindowService()->window()) : nullptr;
        if (!main)
            return nullptr;
        main->activateWindow();
        // Keys sent through the display go to the window that has the focus, so no test may begin
        // before this one is active.
        if (!waitUntil([main] { return main->isActiveWindow(); }))
            return nullptr;
        settle();
        return main;
    }

    // Opens the fixture company by a double-click on its row of the stock library panel.
    CompanyWindow* openFromPanel(frmVeldrin& main)
    {
        auto* list = main.findChild<StockLibraryListView*>(QStringLiteral("CompanyList"));
        // A visible list may still be empty, so the wait also asks for a row to click.
        if (!list || !waitUntil([list] { return list->isVisible() && list->model()->rowCount() > 0; }))
            return nullptr;
        const QModelIndex row = list->model()->index(list->model()->rowCount() - 1, 2);
        // visualRect counts from the viewport, not from the list with its header and frame, so the
        // viewport does the mapping to the screen position that the mouse needs.
        const QPoint at = list->viewport()->mapToGlobal(list->visualRect(row).center());
        const auto opened = [] { return Companies() && Companies()->Count() == 1; };
        // A double-click that the display took as two clicks is given once more.
        for (int attempt = 0; attempt < 2 && !opened(); ++attempt) {
            if (!DesktopSession::instance().doubleClick(at))
                return nullptr;
            waitUntil(opened, WaitMs / 2);
        }
        if (!opened())
            return nullptr;
        settle();
        // Null when the one open company is not the fixture's.
        return Companies()->GetOpenCompanybyIdOrTicker(QStringLiteral("AGI"));
    }

    // Declared first and so destroyed last, after the application that works with its files.
    TempHome home;
    std::unique_ptr<ServerApplication> application;
    std::unique_ptr<FakeMessageService> messages;
};

TEST_F(CompanyWindowOnTheDesktop, ACompanyOpenedFromThePanelTakesItsKeysAtOnce)
{
    setting(QStringLiteral("StartWithHome"), QStringLiteral("False"));
    frmVeldrin* main = startServer();
    ASSERT_NE(main, nullptr) << "the main window is shown and active";
    CompanyWindow* company = openFromPanel(*main);
    ASSERT_NE(company, nullptr) << "a double-click on the panel's row opens the company";
    // CompanyWindow offers no widget functions of its own here, so the cast goes to the QWidget
    // side of the same object and is checked for null.
    auto* window = dynamic_cast<QWidget*>(company);
    ASSERT_NE(window, nullptr);
    saveForReview(main->screen()->grabWindow(main->winId()), QStringLiteral("desktop-company-at-its-size"));
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, so the window and its children are tested
    // separately.
    EXPECT_TRUE(focus && (focus == window || window->isAncestorOf(focus)))
        << "the keyboard focus is in the company window, not on "
        << (focus ? focus->objectName().toStdString() : std::string("nothing"));

    // Alt+Q takes the last four quarters' EPS as the low EPS: the study changes.
    ASSERT_FALSE(company->blnDirty());
    // The study was not dirty just before, so the wait cannot succeed on an older change.
    ASSERT_TRUE(DesktopSession::instance().key(QStringLiteral("alt+q")));
    EXPECT_TRUE(waitUntil([company] { return company->blnDirty(); }, 5000)) << "Alt+Q reaches the window";
    ASSERT_TRUE(DesktopSession::instance().key(QStringLiteral("ctrl+s")));
    EXPECT_TRUE(waitUntil([company] { return !company->blnDirty(); }, 5000)) << "Ctrl+S saves the study";
    EXPECT_EQ(company->TRSDataLoadSource, clsTRS::StockLibrary);

    // Another document takes the keys; a click on the company's title bar gives them back.
    company->trs->ViewNote();
    // Focus can be nowhere for a moment while windows change. The wait therefore asks for a
    // focused widget outside the company window, not just for the focus to have left it.
    ASSERT_TRUE(waitUntil([window] {
        QWidget* focused = QApplication::focusWidget();
        return focused && !window->isAncestorOf(focused) && focused != window;
    }));
    QMdiSubWindow* frame = DocumentFrame(*window);
    ASSERT_NE(frame, nullptr);
    // The content's top edge within the frame is the height of the title bar, and half of it is
    // the bar's middle: with content starting at 30, the click goes to 15. A third of the width
    // keeps clear of the buttons at the ends.
    const QPoint titleBar = frame->mapToGlobal(QPoint(frame->width() / 3, window->mapTo(frame, QPoint()).y() / 2));
    ASSERT_TRUE(DesktopSession::instance().click(titleBar));
    EXPECT_TRUE(waitUntil([window] {
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == window || window->isAncestorOf(focused));
    }, 5000)) << "the title bar's click gives the company window the keys";
    // Ctrl+S left the study saved, so turning dirty again shows that this second key arrived.
    ASSERT_TRUE(DesktopSession::instance().key(QStringLiteral("alt+q")));
    EXPECT_TRUE(waitUntil([company] { return company->blnDirty(); }, 5000)) << "Alt+Q after the title bar's click";
}

TEST_F(CompanyWindowOnTheDesktop, TheMenuBarHoldsTheActiveDocumentsMenusOnce)
{
    setting(QStringLiteral("StartWithHome"), QStringLiteral("False"));
    frmVeldrin* main = startServer();
    ASSERT_NE(main, nullptr);
    // Counted instead of looked up, because a menu shown twice would pass a plain contains.
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("File")), 1);
    EXPECT_TRUE(visibleMenuTitles(*main).contains(QStringLiteral("Library")) ||
                visibleMenuTitles(*main).contains(QStringLiteral("Options")));
    CompanyWindow* company = openFromPanel(*main);
    ASSERT_NE(company, nullptr);

    const QStringList titles = visibleMenuTitles(*main);
    EXPECT_EQ(titles.count(QStringLiteral("File")), 1) << titles.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(titles.count(QStringLiteral("View")), 1) << "the company window's own menus are shown";
    auto* window = dynamic_cast<QWidget*>(company);
    QMdiSubWindow* frame = DocumentFrame(*window);
    ASSERT_NE(frame, nullptr);
    // Maximising a document window changes how its frame and menus are placed in the main window,
    // so the count is taken again in this state.
    frame->showMaximized();
    settle(500);
    saveForReview(main->screen()->grabWindow(main->winId()), QStringLiteral("desktop-main-window-maximized-company"));
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("File")), 1) << "also when it is maximised";

    // The note window is a document window with menus of its own.
    company->trs->ViewNote();
    // The active window and its widget can both be null during the change, so each is tested
    // before the name is read.
    ASSERT_TRUE(waitUntil([main] {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active && active->widget() && active->widget()->objectName() == QStringLiteral("frmNote");
    }));
    settle(500);
    QMdiSubWindow* note = main->mdiArea()->activeSubWindow();
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("File")), 1);
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("View")), 0) << "the note window has no View menu";
    saveForReview(main->screen()->grabWindow(main->winId()), QStringLiteral("desktop-note-window"));

    // Closing the note returns to the company window it came from.
    note->close();
    // Compared with the frame itself, so another window becoming active would not do.
    ASSERT_TRUE(waitUntil([main, frame] { return main->mdiArea()->activeSubWindow() == frame; }, 5000))
        << "back in the company window";
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("View")), 1);

    // With the last document closed the main window's own menus come back.
    frame->close();
    // The company list tells when the close is complete; the menus get some extra time to change
    // after it.
    ASSERT_TRUE(waitUntil([] { return Companies()->Count() == 0; }, 5000));
    settle();
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("File")), 1);
    EXPECT_EQ(visibleMenuTitles(*main).count(QStringLiteral("View")), 0);
}

TEST_F(CompanyWindowOnTheDesktop, TheHomePageIsNeverMaximised)
{
    // An older run stored it maximised.
    setting(QStringLiteral("Maximized"), QStringLiteral("True"), QStringLiteral("frmHome"));
    frmVeldrin* main = startServer();
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(main->Home.isNull());
    QMdiSubWindow* homeFrame = DocumentFrame(*main->Home);
    ASSERT_NE(homeFrame, nullptr);
    settle(500);
    EXPECT_FALSE(homeFrame->isMaximized()) << "the stored state is ignored";
    saveForReview(main->screen()->grabWindow(main->winId()), QStringLiteral("desktop-home-page"));
    // The button is missing from the frame too, so the user is not offered what the window
    // refuses.
    EXPECT_FALSE(homeFrame->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Asked for in code, past the missing button. The page must keep its minimum size as well as
    // its state.
    homeFrame->showMaximized();
    settle(500);
    EXPECT_FALSE(homeFrame->isMaximized()) << "asked to maximise, it keeps its size";
    EXPECT_EQ(main->Home->size(), main->Home->minimumSize());

    // A maximised company window does not drag the home page along.
    main->buttonbar().txtTicker().setText(QStringLiteral("AGI"));
    main->retrieveTicker();
    ASSERT_TRUE(waitUntil([] { return Companies() && Companies()->Count() == 1; }));
    QMdiSubWindow* company =
        DocumentFrame(*dynamic_cast<QWidget*>(Companies()->GetOpenCompanybyIdOrTicker(QStringLiteral("AGI"))));
    ASSERT_NE(company, nullptr);
    company->showMaximized();
    settle(500);
    // By default QMdiArea maximises the window activated after a maximised one. The home page must
    // become active here without taking over that state.
    main->showHome();
    settle(800);
    EXPECT_FALSE(homeFrame->isMaximized());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), homeFrame);

    // A dialog of the company window returns to it, not to the home page.
    main->mdiArea()->setActiveSubWindow(company);
    settle();
    // Set before the action is triggered, because a modal dialog runs its own event loop and
    // trigger() does not return until it is closed. The timer fires inside that loop and closes
    // it.
    QTimer::singleShot(500, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // The action is found by its exact text, with the ampersand and all four dots.
    for (QAction* item : company->widget()->findChildren<QAction*>())
        if (item->text() == QStringLiteral("&Zoom...."))
            item->trigger();
    settle(800);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), company);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && company->isAncestorOf(focus)) << "with the keys";
}

} // namespace

namespace {

TEST_F(CompanyWindowOnTheDesktop, OpenCompanyOffersThePickerAndOpensTheCompanyDoubleClicked)
{
    // A copy of the fixture with another name and ticker, so the two records differ in what the
    // picker needs to tell them apart.
    CompanyFixture birchwood = TenYearCompany();
    birchwood.name = QStringLiteral("Birchwood Foods");
    birchwood.ticker = QStringLiteral("BWF");
    BuildLibrary(home.file(QStringLiteral("two.mdb")), {TenYearCompany(), birchwood});
    // Replaces the library set in SetUp, which holds one company, and must come before
    // startServer.
    setting(QStringLiteral("Database"), home.file(QStringLiteral("two.mdb")));
    frmVeldrin* main = startServer();
    ASSERT_NE(main, nullptr);

    // The picker runs its own event loop: the user's double-click is given from in there.
    QString title;
    int rows = 0;
    int clicks = 0;
    // Declared after the variables its handler captures by reference, so it is destroyed before
    // them even when an assert leaves the test early.
    QTimer user;
    user.setInterval(300);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* picker = qobject_cast<frmCompPicker*>(QApplication::activeModalWidget());
        // A tick does nothing until the picker is the active window. After two double-clicks the
        // handler gives up, so a picker that does not react ends in the failed wait below instead
        // of endless clicking.
        if (!picker || !picker->isActiveWindow() || clicks >= 2)
            return;
        // Title and row count are read once, before the first double-click, since that click may
        // close the picker.
        if (clicks++ == 0) {
            title = picker->windowTitle();
            rows = picker->rows().recordCount();
            saveForReview(picker->grab(), QStringLiteral("desktop-company-picker"));
        }
        grid::QueryGridView& view = picker->gridView();
        // Rows and columns count from 0, so this is the second row's second column.
        const QPoint at = view.viewport()->mapToGlobal(view.visualRect(picker->rows().index(1, 1)).center());
        DesktopSession::instance().doubleClick(at);
    });
    // The timer has to run before the key is sent, as the test's own code does not go on while the
    // picker is open.
    user.start();
    ASSERT_TRUE(DesktopSession::instance().key(QStringLiteral("ctrl+o")));
    const auto opened = [] { return Companies() && Companies()->Count() == 1; };
    EXPECT_TRUE(waitUntil(opened));
    user.stop();
    EXPECT_EQ(title, QStringLiteral("Select Company Record to Open"));
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(opened());
    // Checked by ticker, because a count of one would also hold if the first row had been opened.
    EXPECT_NE(Companies()->GetOpenCompanybyIdOrTicker(QStringLiteral("BWF")), nullptr)
        << "the row double-clicked, the second by name";
    // The picker must be gone once its company is open, or it would go on blocking the main
    // window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    settle();
    saveForReview(main->grab(), QStringLiteral("desktop-picked-company"));
}

} // namespace
