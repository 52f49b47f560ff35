/*
 * Checks how the program's shared objects are created, registered and withdrawn. CreateSingletons
 * fills a holder, after which the program-wide accessor functions return the held objects; when
 * the holder is destroyed they return null again. The updater's variant creates a smaller set and
 * leaves the settings alone.
 */
#include "TempHome.h"

#include "server/Singletons.h"

#include "frame/Settings.h"
#include "frame/WorkspaceService.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/QtCommonDialogService.h"
#include "online/clsGateKeeper.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsMouseTracker.h"
#include "frame/PortfolioService.h"
#include "frame/WebLinksService.h"
#include "workspace/clsCompanies.h"
#include "portfolio/clsPortfolioMgr.h"
#include "shell/clsTaskMgr.h"

#include "platform/runtime/Error.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Whether someone besides the caller holds the event.
bool heldByOthers(clsEventMgr& bus, const QString& name)
{
    // Fetching the handle may itself count as a use, so the caller's claim is released before
    // Inuse() is asked. The shared pointer keeps the event readable even if the bus lets go of it.
    const std::shared_ptr<clsEvent> event = bus.GetEventHandleFromId(name);
    bus.Release(name);
    return event->Inuse();
}

TEST(CreateSingletons, LoadsTheSettingsThenCreatesEverySingletonOnTheRegisteredBus)
{
    TempHome home;
    {
        // Declared before the singletons and so destroyed after them, since they are created with
        // a reference to it.
        QtCommonDialogService dialogs;
        Singletons singletons;
        CreateSingletons(singletons, dialogs);
        EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("vd.ini")))) << "first-run defaults written";
        ASSERT_NE(EventMgr(), nullptr);
        EXPECT_EQ(EventMgr(), singletons.eventMgr.get());
        EXPECT_TRUE(singletons.companies && singletons.libMgr && singletons.gateKeeper && singletons.portfolioMgr
                    && singletons.mouseTracker && singletons.taskMgr && singletons.ctrlBitmaps);
        EXPECT_TRUE(heldByOthers(*EventMgr(), QStringLiteral("TransferEvent"))) << "the gatekeeper's";
        EXPECT_TRUE(heldByOthers(*EventMgr(), QStringLiteral("tasks"))) << "the task manager's";
        EXPECT_EQ(CtrlBitmaps(), singletons.ctrlBitmaps.get()) << "the controls' pictures are registered";
        EXPECT_EQ(MouseTracker(), singletons.mouseTracker.get()) << "the controls' shared tracker";
        EXPECT_EQ(portfolioService(), static_cast<PortfolioService*>(singletons.portfolioMgr.get())) << "the study reaches the portfolios";
        EXPECT_EQ(TaskMgr(), singletons.taskMgr.get()) << "the home page reaches the task queries";
        EXPECT_EQ(Companies(), singletons.companies.get()) << "the registry is reached program-wide";
        // One object stands behind two accessors: the registry of companies is also the workspace
        // service.
        EXPECT_EQ(workspaceService(), singletons.companies.get())
            << "the company lists reach the open companies";
        EXPECT_EQ(webLinksService(), singletons.webLinks.get()) << "the web links reach the windows";
    }
    // The holder died with the block above, so a pointer left registered here would dangle.
    EXPECT_EQ(TaskMgr(), nullptr);
    EXPECT_EQ(Companies(), nullptr);
    EXPECT_EQ(workspaceService(), nullptr);
    EXPECT_EQ(webLinksService(), nullptr);
    EXPECT_EQ(EventMgr(), nullptr) << "the bus goes with the singletons";
    EXPECT_EQ(CtrlBitmaps(), nullptr);
    EXPECT_EQ(MouseTracker(), nullptr);
    EXPECT_EQ(portfolioService(), nullptr);
}

TEST(CreateSingletons, TheUpdaterGetsOnlyTheBusAndTheGatekeeper)
{
    TempHome home;
    Singletons singletons;
    CreateUpdaterSingletons(singletons);
    EXPECT_TRUE(singletons.eventMgr && singletons.gateKeeper);
    EXPECT_FALSE(singletons.companies || singletons.libMgr || singletons.portfolioMgr || singletons.mouseTracker
                 || singletons.taskMgr || singletons.ctrlBitmaps);
    // In a fresh home the full creation writes this file, so its absence shows that the settings
    // step was skipped.
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("vd.ini")))) << "no settings in updater mode";
}

TEST(CreateSingletons, TheGatekeeperNeedsTheBus)
{
    // A bus left over from an earlier test would let the gatekeeper be created, and the test would
    // prove nothing.
    ASSERT_EQ(EventMgr(), nullptr);
    try {
        clsGateKeeper gateKeeper;
        FAIL() << "created without a bus";
    } catch (const rt::Error& error) {
        // An exception of another type passes this handler, and googletest reports it as a
        // failure.
        EXPECT_EQ(error.number(), 91);
    }
}

} // namespace
