/*
 * Starts update checks and runs on the gatekeeper behind the internet service; without one,
 * nothing is started. The check needs no window, while the server's run and the copy's run share
 * runWithWindow and differ in their setup: the first gets the means to shut down, the second the
 * process to wait for.
 */
#include "UpdateWindows.h"

#include "FrmUpdater.h"

#include "online/clsGateKeeper.h"
#include "online/clsUpdate.h"

#include "frame/InternetService.h"
#include "frame/MainWindowService.h"

#include <QApplication>
#include <QPointer>

namespace {

clsGateKeeper* gateKeeper()
{
    return dynamic_cast<clsGateKeeper*>(internetService());
}

// Runs one update process in a window of its own; the window keeps the update object.
QPointer<FrmUpdater> runWithWindow(clsGateKeeper& keeper, UpdateSetup setup)
{
    auto update = std::make_unique<clsUpdate>(keeper, std::move(setup));
    clsUpdate& run = *update;
    // Guarded, because the run can close the window and the pointer must then turn null instead of
    // dangling.
    QPointer<FrmUpdater> window = new FrmUpdater;
    window->hold(std::move(update));
    run.UpdateProcess(*window);
    return window;
}

} // namespace

std::int16_t QueryProgramUpdate()
{
    clsGateKeeper* keeper = gateKeeper();
    if (!keeper)
        return 0;
    clsUpdate update(*keeper, UpdateSetup::forThisProgram());
    return update.QueryUpdateAvailable();
}

void RunProgramUpdate()
{
    clsGateKeeper* keeper = gateKeeper();
    if (!keeper)
        return;
    UpdateSetup setup = UpdateSetup::forThisProgram();
    setup.shutDown = [] {
        MainWindowService* main = mainWindowService();
        // Without a main window there is nothing to refuse, so the shut-down succeeds.
        return !main || main->CloseALL();
    };
    setup.endProgram = [] {
        if (MainWindowService* main = mainWindowService())
            main->closeMainWindow();
        QCoreApplication::quit();
    };
    runWithWindow(*keeper, std::move(setup));
}

bool RunUpdaterCopy(const QStringList& arguments)
{
    clsGateKeeper* keeper = gateKeeper();
    if (!keeper)
        return false;
    UpdateSetup setup = UpdateSetup::forThisProgram();
    setup.runningAsCopy = true;
    const qsizetype at = arguments.indexOf(QStringLiteral("--server-pid"));
    // A flag with no number after it gives 0: value() answers an empty string past the end.
    if (at >= 0)
        setup.serverPid = arguments.value(at + 1).toLongLong();
    const QPointer<FrmUpdater> window = runWithWindow(*keeper, std::move(setup));
    if (!window || !window->isVisible())
        return false;
    // The copy ends with its window.
    QObject::connect(window.data(), &QObject::destroyed, qApp, &QCoreApplication::quit);
    return true;
}
