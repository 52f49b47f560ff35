/*
 * Drives the company window through its web links, its Alt+P picture, its research menu and its
 * view list, with fakes standing in for the link database, the shell, the message boxes and the
 * file dialog. Where a test uses fakes, they are set up before the window opens; the test then
 * acts on the window and reads what they recorded, such as the tickers asked for and the addresses
 * opened. Keys and mouse moves are sent to the widgets as Qt events and are handled before the
 * next line runs. Windows are deleted later, so a test that checks for this first delivers the
 * posted deletions.
 */
#include "CompanyWindowSupport.h"

#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "FakeShellService.h"
#include "PrinterDialogs.h"
#include "QtPrinters.h"

#include "workspace/clsCompanies.h"
#include "workspace/forms/CompanyMenus.h"
#include "workspace/forms/CompanyViewDropDown.h"
#include "workspace/forms/WorkspaceDialogs.h"
#include "workspace/forms/frmData.h"
#include "workspace/WorkspaceWindows.h"

#include "frame/CommonDialogs.h"
#include "frame/TextProcedures.h"
#include "frame/WebLinksService.h"
#include "ui/clsLightMenu.h"

#include "platform/forms/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

TEST_F(CompanyWindowTest, OpenCompanyUrlOpensTheStoredLinkOfTheTickerWithoutItsDigits)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    FakeShellService shell;
    FakeMessageService messages;
    auto study = judgedStudy();
    study->ticker = QStringLiteral("AGI2");
    frmCompany& w = open(study);
    // Stored after the window opened, so it is found only if the lookup happens when
    // OpenCompanyURL runs. The ticker AGI2 must be asked for as AGI, and exactly once.
    links.urls[QStringLiteral("AGI")] = QStringLiteral("https://ashgrove.example/");
    w.OpenCompanyURL();
    EXPECT_EQ(links.asked, QStringList{QStringLiteral("AGI")});
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://ashgrove.example/")});
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(CompanyWindowTest, AMissingCompanyUrlIsOfferedAndLookedUpAgainOnYes)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    FakeShellService shell;
    FakeMessageService messages;
    frmCompany& w = open(judgedStudy());
    // After No the method ends: one lookup, one question and nothing opened.
    messages.script({MessageAnswer::No});
    w.OpenCompanyURL();
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text, QStringLiteral("This Company's URL doesn't exist in your Internet URL database.  "
                                                   "Would you like to add it?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Add URL?"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(links.asked.size(), 1);

    messages.script({MessageAnswer::Yes});
    w.OpenCompanyURL();
    // The earlier call made one lookup. This one makes two, the first that finds nothing and a
    // second after Yes, which gives 3. No link was added in between, so the shell still opens
    // nothing.
    EXPECT_EQ(links.asked.size(), 3) << "asked again after Yes";
    EXPECT_TRUE(shell.opened.isEmpty());

    // With the database unavailable the method must stop before any lookup, so the count stays at
    // 3.
    links.available = false;
    w.OpenCompanyURL();
    EXPECT_EQ(links.asked.size(), 3) << "a database that does not open ends it";
}

TEST_F(CompanyWindowTest, AStoredCompanyLinkThatIsNoWebAddressIsRefused)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    FakeShellService shell;
    FakeMessageService messages;
    frmCompany& w = open(judgedStudy());
    // The links are kept under the ticker without its trailing digits, so the test has to store
    // them under the same key the window will ask for.
    const QString ticker = StripTrailingDigits(w.trs->ticker);
    // Three kinds of address without http or https: a file, a script and a bare path with no
    // scheme at all.
    for (const char* stored : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm"}) {
        links.urls[ticker] = QString::fromUtf8(stored);
        w.OpenCompanyURL();
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Only web addresses that begin with http:// or https:// can be opened."))
            << stored;
    }
    // Checked once after the loop, because the shell's list grows over all three rounds and must
    // still be empty.
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(CompanyWindowTest, YesAddsTheLinkThroughTheWebLinksWindowAndOpensIt)
{
    // Adds the link the user would type in the add-a-link dialog.
    FakeExchangeService windows;
    FakeWebLinks links{windows};
    // The link is stored under whatever ticker the window hands over. Were that AGI2, the lookup
    // after Yes, which asks for AGI, would still find nothing and the shell would stay unused.
    windows.addCompanyURL = [&links](const QString& ticker, const QString&) {
        links.urls[ticker] = QStringLiteral("https://added.example/");
    };
    FakeShellService shell;
    FakeMessageService messages;
    auto study = judgedStudy();
    study->ticker = QStringLiteral("AGI2");
    study->Name = QStringLiteral("Ashgrove");
    frmCompany& w = open(study);
    messages.script({MessageAnswer::Yes});
    w.OpenCompanyURL();
    setExchangeService(nullptr);
    EXPECT_EQ(windows.asked, QStringList{QStringLiteral("AGI/Ashgrove")}) << "the ticker the link is found under";
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://added.example/")});
}

TEST_F(CompanyWindowTest, TheSearchMenuKeepsOpenCompanyUrlFirstAndIsHiddenWithoutLinks)
{
    frmCompany& w = open(judgedStudy());
    w.setSearchMenu({QStringLiteral("Quotes"), QStringLiteral("News")});
    QStringList captions;
    for (QAction* action : w.internetMenu()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Open Company URL", "Quotes", "News"}));
    EXPECT_FALSE(w.menus().internetMenuHidden());
    // Open Company URL takes position 0 of the menu, so the search links count from 1: Quotes is 1
    // and News is 2.
    EXPECT_EQ(w.menus().searchIndexOf(w.internetMenu()->actions().at(2)), 2);
    // An empty list removes the search links but keeps the fixed first entry. The menu is hidden
    // although it still holds one action.
    w.setSearchMenu({});
    EXPECT_EQ(w.internetMenu()->actions().size(), 1);
    EXPECT_TRUE(w.menus().internetMenuHidden());
}

TEST_F(CompanyWindowTest, AltPSavesTheBackPageWithItsFiguresAsABitmap)
{
    const QString file = home.file(QStringLiteral("back.pic"));
    PrinterDialogs dialog;
    dialog.saveAnswer = file;
    frmCompany& w = openOnFront();
    // Moves to the back page first, so the saved picture must be of the page on show and not of
    // the front page the window opened on.
    w.showsheet(2);
    QKeyEvent altP(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier);
    QApplication::sendEvent(&w, &altP);
    EXPECT_EQ(dialog.asked.title, QStringLiteral("Save image as:"));
    EXPECT_EQ(dialog.asked.defaultExtension, QStringLiteral("Pic"));
    EXPECT_EQ(dialog.asked.fileName, QStringLiteral("Image1.pic"));
    QImage saved;
    // The format is named because the pic extension does not tell Qt that the file is a bitmap.
    ASSERT_TRUE(saved.load(file, "BMP"));
    EXPECT_EQ(saved.size(), w.canvas().size());
    // Two QImages of different formats are never equal, so both sides are brought to RGB32 before
    // their pixels are compared.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), w.canvas().canvas().image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(CompanyWindowTest, APictureThatCannotBeWrittenIsReportedNotPassedOver)
{
    PrinterDialogs dialog;
    // The folder does not exist, so the write fails after the dialog has given a name. The message
    // must carry the full path and the system's reason.
    dialog.saveAnswer = home.file(QStringLiteral("no such folder/page.pic"));
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    QKeyEvent altP(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier);
    QApplication::sendEvent(&w, &altP);
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The picture could not be saved to ") + home.file(QStringLiteral("no such folder/page.pic")) +
                  QStringLiteral(".  No such file or directory"));
}

TEST_F(CompanyWindowTest, ACancelledPictureDialogWritesNothing)
{
    PrinterDialogs dialog;
    frmCompany& w = openOnFront();
    QKeyEvent altP(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier);
    QApplication::sendEvent(&w, &altP);
    // Shows that the dialog did come up, so the empty folder below is the result of the cancel and
    // not of a key that was ignored.
    EXPECT_EQ(dialog.asked.title, QStringLiteral("Save image as:"));
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.pic")}).isEmpty());
}

TEST_F(CompanyWindowTest, TheRegistryBuildsTheSearchMenuAndTheWindowLeavesTheRegistryWhenItCloses)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    // In a search address $* stands for the whole ticker and $1 for its first character. With AGI,
    // the ticker without its digit, the second address becomes s=AGI&f=A.
    links.searchLinks = {{QStringLiteral("News"), QStringLiteral("https://news.example/$*")},
                         {QStringLiteral("Quotes"), QStringLiteral("https://quotes.example/?s=$*&f=$1")}};
    FakeShellService shell;
    RegistryOfCompanyWindows companies;
    auto study = judgedStudy();
    study->ticker = QStringLiteral("AGI2");
    window = dynamic_cast<frmCompany*>(companies.registry.GetNewCompanyFromTRS(study));
    ASSERT_FALSE(window.isNull());
    frmCompany& w = *window;
    EXPECT_EQ(w.Tag(), QStringLiteral("1"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Ashgrove Instruments (From the Stock Library)"));
    w.showsheet(1);
    QStringList captions;
    for (QAction* action : w.internetMenu()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Open Company URL", "News", "Quotes"}));
    // Element 2 is Quotes, since Open Company URL holds place 0 and News place 1.
    w.internetMenu()->actions().at(2)->trigger();
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://quotes.example/?s=AGI&f=A")});

    EXPECT_EQ(companies.registry.Count(), 1);
    // The registry forgets the window as soon as it unloads, but the object itself lives until its
    // deferred deletion. That is why the count is checked first and the posted events are
    // delivered before the pointer is tested.
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(companies.registry.Count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Builds one mouse event and delivers it at once. Qt wants both the button that caused the event
// and the buttons still held: a press reports its button in both places, a release only as the
// cause, and a move has neither.
void mouseAt(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Presses and releases at the same point. It sends no move, so a widget that must first notice the
// mouse over an item needs one from the caller.
void clickAt(QWidget& widget, QPoint at)
{
    mouseAt(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouseAt(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// Clicks the data entry window's Internet item on its bar and answers the research menu
// that came up (nullptr when none did).
QMenu* clickInternet(frmData& entry, frmCompany& company)
{
    const clsLightMenu& bar = entry.buttonMenu();
    // The bar counts its buttons from 1, which leaves 0 free to mean that no Internet item was
    // found.
    int internet = 0;
    for (int i = 1; i <= bar.buttonCount(); ++i)
        if (bar.button(i).caption == QStringLiteral("Internet"))
            internet = i;
    EXPECT_NE(internet, 0);
    QWidget& picture = entry.buttonBar();
    // The test for 0 comes first, so the bar is never asked for a button 0. The check above it
    // only records the failure and lets the function go on.
    if (internet == 0 || !picture.isVisible() || !bar.button(internet).enabled)
        return nullptr;
    const LightMenuButton& item = bar.button(internet);
    const QPoint centre((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // The mouse moves onto the item before the click, as a real one would. An item from 100 to 160
    // is hit at 130.
    mouseAt(picture, QEvent::MouseMove, centre);
    clickAt(picture, centre);
    QApplication::processEvents();
    // The menu belongs to the company window and not to the data entry window, so it is fetched
    // from there. It exists even while it is hidden, and only its visibility tells whether the
    // click opened it.
    QMenu* menu = company.internetMenu();
    if (!menu->isVisible())
        return nullptr;
    EXPECT_EQ(menu->pos(), picture.mapToGlobal(QPoint(item.left, picture.height()))) << "under the item";
    return menu;
}

// Elements count from 0. The action's rectangle is in the menu's own coordinates, so its centre
// can be clicked without conversion.
void chooseFrom(QMenu& menu, int element)
{
    clickAt(menu, menu.actionGeometry(menu.actions().at(element)).center());
    QApplication::processEvents();
}

TEST_F(CompanyWindowTest, TheDataEntryInternetButtonOpensTheCompanysResearchMenu)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.searchLinks = {{QStringLiteral("News"), QStringLiteral("https://news.example/$*")}};
    links.urls[QStringLiteral("AGI")] = QStringLiteral("https://ashgrove.example/");
    FakeShellService shell;
    RegistryOfCompanyWindows companies;
    RegisterWorkspaceDialogs();
    window = dynamic_cast<frmCompany*>(companies.registry.GetNewCompanyFromTRS(judgedStudy()));
    ASSERT_FALSE(window.isNull());
    frmCompany& w = *window;
    w.showsheet(1);
    std::vector<QStringList> shown;
    // Triggering the menu item below does not return until the modal data entry window closes. The
    // steps inside it are therefore queued beforehand and run from that window's own event loop,
    // and they have to end by closing it.
    QTimer::singleShot(0, [&] {
        auto* entry = qobject_cast<frmData*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        // News is chosen first and the company's own link second, which is the order the shell
        // must record. The second round also shows that the menu comes up again, with the same
        // entries, after a choice has closed it.
        for (const int element : {1, 0}) {
            QMenu* menu = clickInternet(*entry, w);
            ASSERT_NE(menu, nullptr);
            QStringList captions;
            for (QAction* action : menu->actions())
                captions << action->text();
            shown.push_back(captions);
            chooseFrom(*menu, element);
            EXPECT_FALSE(menu->isVisible());
        }
        entry->close();
    });
    w.menus().editData->trigger();
    // Undoes the registration made above, so the dialogs do not stay registered for later tests.
    UnregisterWorkspaceDialogs();
    const QStringList menu{QStringLiteral("Open Company URL"), QStringLiteral("News")};
    EXPECT_EQ(shown, (std::vector<QStringList>{menu, menu}));
    EXPECT_EQ(shell.opened,
              (QStringList{QStringLiteral("https://news.example/AGI"), QStringLiteral("https://ashgrove.example/")}));
    EXPECT_FALSE(w.blnDirty()) << "looking a company up changes nothing";
    EXPECT_TRUE(w.unload());
}

TEST_F(CompanyWindowTest, TheViewDropDownHighlightsItsRowAndShowsTheChosenView)
{
    frmCompany& w = openOnFront();
    CompanyViewDropDown& list = w.viewDropDown();
    EXPECT_EQ(list.views(), (QList<int>{1, 2, 3, 4, 5, 6, 7})) << "every page";
    EXPECT_FALSE(list.isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);

    QWidget& selector = *w.findChild<QWidget*>(QStringLiteral("cboView"));
    // Moving the mouse over the selector is enough to open the list; no click is needed.
    QApplication::sendEvent(&selector, &move);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.width(), selector.width());
    // Seven rows, one for each view, and one pixel more.
    EXPECT_EQ(list.height(), 7 * CompanyViewDropDown::RowHeight + 1);
    // Rows count from 0. A point 3 pixels below the end of the first row lies in the second, which
    // is row 1.
    mouseAt(list, QEvent::MouseMove, QPoint(10, CompanyViewDropDown::RowHeight + 3));
    EXPECT_EQ(list.highlightedRow(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.highlightedRow(), 1) << "remembered for the next time";

    QApplication::sendEvent(&selector, &move);
    // Row 1 is the second entry of views(), which is view 2. The choice must close the list, show
    // that view and make it the list's current one.
    mouseAt(list, QEvent::MouseButtonPress, QPoint(10, CompanyViewDropDown::RowHeight + 3), Qt::LeftButton);
    mouseAt(list, QEvent::MouseButtonRelease, QPoint(10, CompanyViewDropDown::RowHeight + 3), Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(w.currentViewNumber(), 2);
    EXPECT_EQ(list.currentView(), 2);
}

} // namespace
