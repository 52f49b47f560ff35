/*
 * Tests how the main window treats the document windows inside it: whose menus are shown, who
 * receives a print command, and how the home page frame keeps its size. Documents are plain
 * widgets handed to addDocumentWindow, which returns the sub-window framing them. Activation is
 * what switches menus and print target, so the tests let Qt work through its events after each
 * change before they look.
 */
#include "shell/forms/MainMenus.h"
#include "shell/forms/frmVeldrin.h"

#include "frame/MenuCommandService.h"
#include "frame/PrintableWindow.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"

#include "QtPrinters.h"
#include "TempHome.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Leaves out hidden titles, so a comparison covers just what a user would see on the bar.
QStringList titlesOf(const QMenuBar& bar)
{
    QStringList titles;
    for (const QAction* item : bar.actions()) {
        if (item->isVisible())
            titles << item->text();
    }
    return titles;
}

// A document window with a menu bar of its own, as the company and note windows have.
QWidget* documentWithMenus(const QStringList& titles)
{
    auto* document = new QWidget;
    document->resize(300, 200);
    auto* bar = new QMenuBar(document);
    for (const QString& title : titles)
        bar->addMenu(title)->addAction(title + QStringLiteral(" item"));
    return document;
}

class DocumentMenus : public testing::Test {
protected:
    DocumentMenus()
    {
        setEventMgr(&bus);
        // Stored before the main window is built, so that no home page opens and becomes the
        // active document ahead of those the tests open.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("StartWithHome"), QStringLiteral("False"));
        main = std::make_unique<frmVeldrin>();
        // The unique_ptr owns the window, so closing it must not delete it as well.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->show();
    }
    ~DocumentMenus() override
    {
        // The main window goes while the event manager is still set, and only then is the manager
        // withdrawn.
        main.reset();
        setEventMgr(nullptr);
    }

    QMdiSubWindow* open(QWidget* document)
    {
        QMdiSubWindow* frame = main->addDocumentWindow(*document);
        // Closing the frame deletes it together with its document, so pointers to either are dead
        // once the deferred deletes have run.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        main->mdiArea()->setActiveSubWindow(frame);
        QApplication::processEvents();
        return frame;
    }

    TempHome home;
    clsEventMgr bus;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(DocumentMenus, TheActiveDocumentsMenusTakeTheMainMenusPlace)
{
    EXPECT_EQ(main->shownMenuBar(), main->menus().menuBar());
    QWidget* company = documentWithMenus({QStringLiteral("File"), QStringLiteral("View")});
    QMdiSubWindow* companyFrame = open(company);
    QMenuBar* shown = main->shownMenuBar();
    // Compared first with the main window's bar, so the title check below cannot be met by the
    // main menus.
    ASSERT_NE(shown, main->menus().menuBar());
    EXPECT_EQ(titlesOf(*shown), (QStringList{QStringLiteral("File"), QStringLiteral("View")}));
    EXPECT_FALSE(main->menus().menuBar()->isVisible()) << "one bar, never two";
    EXPECT_FALSE(company->findChild<QMenuBar*>()->isVisible()) << "the document's own bar stays hidden";

    // Its items are the document's own: choosing one reaches the document.
    bool chosen = false;
    // Position 1 is View and its only item is "View item". The signal is connected on the
    // document's own action, but the trigger goes through the shown bar, which proves that the two
    // are linked.
    QAction* viewItem = company->findChild<QMenuBar*>()->actions().at(1)->menu()->actions().at(0);
    QObject::connect(viewItem, &QAction::triggered, [&chosen] { chosen = true; });
    shown->actions().at(1)->menu()->actions().at(0)->trigger();
    EXPECT_TRUE(chosen);

    // Another document, then back: each brings its own menus.
    QWidget* note = documentWithMenus({QStringLiteral("File"), QStringLiteral("Edit")});
    QMdiSubWindow* noteFrame = open(note);
    EXPECT_EQ(titlesOf(*main->shownMenuBar()), (QStringList{QStringLiteral("File"), QStringLiteral("Edit")}));
    noteFrame->close();
    QApplication::processEvents();
    // Deferred deletions are not carried out by processEvents when no event loop is running, so
    // they are sent by hand. Without this the closed frame would still exist during the checks
    // below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), companyFrame) << "back to the window the user came from";
    EXPECT_EQ(titlesOf(*main->shownMenuBar()), (QStringList{QStringLiteral("File"), QStringLiteral("View")}));

    // With no document left the main window's own menus return.
    companyFrame->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->shownMenuBar(), main->menus().menuBar());
    EXPECT_TRUE(main->menus().menuBar()->isVisible());
}

TEST_F(DocumentMenus, ADocumentWithoutMenusShowsTheMainMenus)
{
    // A document with menus comes first, so the main menus have to be brought back and not merely
    // left in place.
    open(documentWithMenus({QStringLiteral("File")}));
    auto* plain = new QWidget;
    plain->resize(200, 100);
    open(plain);
    EXPECT_EQ(main->shownMenuBar(), main->menus().menuBar());
    EXPECT_TRUE(titlesOf(*main->shownMenuBar()).contains(QStringLiteral("&File")));
}

// A printing document window that counts its print requests.
class PrintingDocument : public QWidget, public PrintableWindow {
public:
    // Adds 1 for a null argument and 100 for a collector, so a single counter tells both how often
    // and how it was called: 1 means one request without parameters, 100 one request with them.
    void PrintSheet(clsCollector* parms) override { requests += parms ? 100 : 1; }
    int requests = 0;
};

TEST_F(DocumentMenus, PrintReachesTheActiveDocumentWhenItPrints)
{
    auto* printing = new PrintingDocument;
    printing->resize(300, 200);
    open(printing);
    ASSERT_NE(menuCommandService(), nullptr);
    menuCommandService()->DoMenuCommand(QStringLiteral("Print ..."));
    EXPECT_EQ(printing->requests, 1) << "the window's own print dialog";

    // The printing window is still open but no longer active; the command must not fall back to
    // it.
    open(documentWithMenus({QStringLiteral("File")}));
    EXPECT_EQ(main->activePrintableWindow(), nullptr);
    menuCommandService()->DoMenuCommand(QStringLiteral("Print ..."));
    EXPECT_EQ(printing->requests, 1) << "a window that does not print is not asked";
}

// The home page is a fixed-size document window: never maximised, whatever is stored or
// asked, and not when it becomes active beside a maximised document.
TEST(HomePageFrame, IsNeverMaximised)
{
    TempHome home;
    clsEventMgr bus;
    setEventMgr(&bus);
    // Stored before the main window is built, so that the home page meets a saved "True" when it
    // loads.
    PutIniSetting(QStringLiteral("frmHome"), QStringLiteral("Maximized"), QStringLiteral("True"));
    {
        // The inner block destroys the main window before the event manager is withdrawn.
        frmVeldrin main;
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        ASSERT_FALSE(main.Home.isNull());
        QMdiSubWindow* frame = DocumentFrame(*main.Home);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->isMaximized()) << "the stored state is ignored";
        EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);

        // Asks for the state directly, past the missing maximise button.
        frame->showMaximized();
        QApplication::processEvents();
        EXPECT_FALSE(frame->isMaximized());

        QWidget* document = documentWithMenus({QStringLiteral("File")});
        QMdiSubWindow* documentFrame = main.addDocumentWindow(*document);
        // In an MDI area the maximised state can pass to the next window that becomes active, so
        // the home page is activated beside a maximised document.
        documentFrame->showMaximized();
        QApplication::processEvents();
        main.showHome();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(frame->isMaximized()) << "beside a maximised document";
        // The size is checked as well as the state, as the page must still have its fixed size
        // after the switch.
        EXPECT_EQ(main.Home->size(), main.Home->minimumSize());
    }
    setEventMgr(nullptr);
}

} // namespace
