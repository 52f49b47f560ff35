/*
 * Chooses how the program starts and carries out that start. The automation argument takes
 * precedence over the executable's name; ServerMain then returns at once for automation, hands the
 * updater mode to the registered host, or drives clsServerMain itself.
 */
#include "ServerMain.h"

#include "MessageService.h"
#include "ServerHost.h"
#include "clsServerMain.h"

#include "platform/runtime/Error.h"

#include <QFileInfo>
#include <QtDebug>

bool MainWindowShown = false;
bool LaunchedWithArgument = false;

StartMode StartModeFor(const QString& executable, const QStringList& arguments)
{
    if (arguments.contains(AutomationArgument))
        return StartMode::Automation;
    // The suffix is added to the bare file name, so "vud5update" matches.
    const QString fileName = QFileInfo(executable).fileName() + QStringLiteral(".EXE");
    if (fileName.compare(QStringLiteral("VUD5Update.exe"), Qt::CaseInsensitive) == 0)
        return StartMode::Updater;
    return StartMode::Direct;
}

void ServerMain(StartMode mode)
{
    LaunchedWithArgument = false;
    switch (mode) {
    case StartMode::Automation:
        return;
    case StartMode::Updater:
        // With no host registered the updater mode ends without doing anything.
        if (ServerHost* host = serverHost())
            host->runUpdater();
        return;
    case StartMode::Direct:
        // Only rt::Error is handled here; the local server object is already destroyed when the
        // message is shown.
        try {
            clsServerMain server;
            server.displayAssistant();
            server.showMdiAndLib();
        } catch (const rt::Error& error) {
            qWarning().noquote() << "Veldrin could not start:" << error.number() << error.description();
            ShowMessage(error.description() + QStringLiteral(" (%1)").arg(error.number()), MessageButtons::OK,
                        MessageIcon::Critical);
        }
        return;
    }
}
