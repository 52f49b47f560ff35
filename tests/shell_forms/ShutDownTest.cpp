/*
 * Checks how the main window closes, by its own close or by a menu command, while company windows
 * are open. It asks the companies to close first. If one refuses, the main window stays with its
 * services and event handlers intact; once all have closed, it announces "Show" on
 * StockLibraryEvent and gives up its registrations. The fixture supplies fake company windows
 * through the workspace's window factory and records the tags of that event.
 */
#include "shell/forms/frmVeldrin.h"

#include "RegistrySupport.h"

#include "frame/MenuCommandService.h"
#include "frame/clsEventMgr.h"
#include "workspace/WorkspaceWindows.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A main window over a registry of fake company windows, on a bus of its own; the
// test listens to StockLibraryEvent.
class ShutDown : public testing::Test {
protected:
    ShutDown()
    {
        setEventMgr(&bus);
        setCompanies(&registry);
        // The registry obtains its windows here. The test keeps ownership, so a fake can still be
        // asked whether it was unloaded after the registry has let it go.
        workspaceWindows().companyWindow = [this]() -> CompanyWindow* {
            companies.push_back(std::make_unique<FakeCompanyWindow>(registry));
            return companies.back().get();
        };
        window = std::make_unique<frmVeldrin>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        libraryEvent = bus.GetEventHandleFromId(QStringLiteral("StockLibraryEvent"));
        subscription = libraryEvent->notification.connect(
            [this](const QString& tag, const rt::Variant&) { libraryTags << tag; });
    }
    ~ShutDown() override
    {
        // The listener writes into libraryTags, so it is cut off before the window's destruction
        // can fire further events.
        subscription.reset();
        window.reset();
        workspaceWindows().companyWindow = {};
        setCompanies(nullptr);
        setEventMgr(nullptr);
    }

    // Opening a company calls the factory, which appends the new fake, so the last one is the one
    // just opened. The reference stays valid when more are opened, because the vector moves only
    // the pointers.
    FakeCompanyWindow& openCompany()
    {
        registry.GetNewCompanyFromTRS(std::make_shared<clsTRS>());
        return *companies.back();
    }

    // Whether someone besides the test holds the event: only the main window does.
    bool busHolds(const QString& name)
    {
        // Asking for the handle itself counts as holding the event, so that hold is given back
        // before Inuse is read. The shared pointer keeps the event alive in between.
        const std::shared_ptr<clsEvent> event = bus.GetEventHandleFromId(name);
        bus.Release(name);
        return event->Inuse();
    }

    TempHome home;
    FakeMessageService messages;
    clsEventMgr bus;
    clsCompanies registry;
    std::vector<std::unique_ptr<FakeCompanyWindow>> companies;
    std::unique_ptr<frmVeldrin> window;
    std::shared_ptr<clsEvent> libraryEvent;
    clsEvent::Subscription subscription;
    QStringList libraryTags;
};

TEST_F(ShutDown, RefusedWhileACompanyWindowStaysOpen)
{
    FakeCompanyWindow& stubborn = openCompany();
    FakeCompanyWindow& willing = openCompany();
    stubborn.refuseClose = true;
    // Drops the tags from opening the companies, so that only those of the shutdown are checked.
    libraryTags.clear();

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(willing.unloaded) << "the windows that would close have closed";
    // A refused shutdown is not undone: the willing window is gone and just the stubborn one
    // remains.
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_FALSE(libraryTags.contains(QStringLiteral("Show")));
    EXPECT_EQ(mainWindowService(), window.get());
    EXPECT_EQ(menuCommandService(), &window->router());
    for (const char* name : {"MouseWheelEvent", "DatabaseEvent", "URLUpdateEvent"})
        EXPECT_TRUE(busHolds(QString::fromUtf8(name))) << name << " still subscribed";
    ShowLibraryOptions = true;
    CurrentLibraryPath = QStringLiteral("/data/vd.mdb");
    // Being subscribed is not enough; this shows that the handler still acts on the event.
    bus.FireEvent(QStringLiteral("DatabaseEvent"), QStringLiteral("Updated"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veldrin - /data/vd.mdb")) << "its handlers still run";
    ShowLibraryOptions = false;
    CurrentLibraryPath.clear();
}

TEST_F(ShutDown, ExitFromTheRouterIsRefusedTooAndThePointerComesBack)
{
    openCompany().refuseClose = true;
    DoMenuCommand(QStringLiteral("E&xit"));
    EXPECT_TRUE(window->isVisible());
    // The exit command must not leave the wait pointer behind when the window stays.
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

TEST_F(ShutDown, CarriedOutOnceEveryWindowHasClosed)
{
    FakeCompanyWindow& company = openCompany();
    libraryTags.clear();

    // The fixture has turned off deletion on close, so the window object still exists here. The
    // services and events must therefore be given up by closing, not by the destructor.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(company.unloaded);
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(libraryTags, QStringList{QStringLiteral("Show")});
    EXPECT_EQ(mainWindowService(), nullptr);
    EXPECT_EQ(menuCommandService(), nullptr);
    for (const char* name : {"MouseWheelEvent", "DatabaseEvent", "URLUpdateEvent"})
        EXPECT_FALSE(busHolds(QString::fromUtf8(name))) << name << " released";
}

TEST_F(ShutDown, CloseAllFromADocumentWindowClosesTheCompanies)
{
    openCompany();
    openCompany();
    DoMenuCommand(QStringLiteral("&Close all"));
    // Commands are matched by their exact caption, including case.
    EXPECT_EQ(registry.Count(), 2) << "the lower-case a is not the command";
    DoMenuCommand(QStringLiteral("&Close All"));
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShutDown, UpdatesAreRefusedWhileCompaniesAreOpen)
{
    openCompany();
    DoMenuCommand(QStringLiteral("&Update Companies"));
    DoMenuCommand(QStringLiteral("Manually Enter Prices"));
    // Each command gives one message. The size is asserted first because the lines below index
    // into the list.
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(messages.calls()[0].text, QStringLiteral("Please close all companies prior to updating companies."));
    EXPECT_EQ(messages.calls()[1].text, QStringLiteral("Please close all companies prior to updating prices."));
    for (const MessageRequest& request : messages.calls()) {
        EXPECT_EQ(request.title, QStringLiteral("Close Companies"));
        EXPECT_EQ(request.buttons, MessageButtons::OKCancel);
    }
    // A refused update must also leave the pointer as it was, since no work has started.
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

} // namespace
