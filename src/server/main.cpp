#include "PublishedClasses.h"
#include "ServerApplication.h"
#include "ServerLifetime.h"

#include "frame/AutomationEndpoint.h"
#include "frame/Places.h"
#include "frame/ServerMain.h"
#include "launcher/ServerObject.h"
#include "launcher/VDMain.h"

#include "platform/automation/FolderLock.h"
#include "platform/automation/Server.h"
#include "platform/automation/SocketName.h"

#include <QApplication>
#include <QtDebug>

namespace {

constexpr int ServerProbeMs = 1000;

int handOverCommandLine(const QString& socketName, const QByteArrayList& arguments)
{
    ServerObject server(QCoreApplication::applicationFilePath(), socketName);
    return RunLauncherMain(server, arguments, "Veldrin5Server");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As given, before Qt decodes them: a file name need not be text.
    const QByteArrayList arguments = ArgumentsAfterProgramName(argc, argv);
    // The server ends by its own rule: no client and no main window.
    QApplication::setQuitOnLastWindowClosed(false);
    const StartMode mode = StartModeFor(QCoreApplication::applicationFilePath(), app.arguments().mid(1));

    ServerApplication application;
    if (mode == StartMode::Updater) {
        ServerMain(mode);
        // The updater's window stays until the user presses Done; the copy ends with it.
        return application.updaterWindowOpen() ? QApplication::exec() : 0;
    }

    const QString socketName = automation::SocketName(ProgramFolder());
    // A server already runs for this program folder: a launcher that started us finds it
    // by itself; a user's start gives it the command line, as a launcher does. Either
    // way this copy touches nothing in the folder.
    const auto otherServer = [&] { return mode == StartMode::Automation ? 0 : handOverCommandLine(socketName, arguments); };
    const automation::FolderLock folderLock(ProgramFolder());
    if (folderLock.state() == automation::FolderLock::State::HeldElsewhere)
        return otherServer();
    if (folderLock.state() == automation::FolderLock::State::Failed)
        qWarning().noquote() << "Veldrin5Server: the program folder cannot be locked:" << folderLock.errorString();

    AutomationEndpoint endpoint;
    PublishClasses(endpoint);
    if (!endpoint.listen(socketName)) {
        if (automation::ServerAnswers(socketName, ServerProbeMs))
            return otherServer();
        qWarning().noquote() << "Veldrin5Server: launchers cannot reach this server:" << endpoint.errorString();
        if (mode == StartMode::Automation)
            return 1;
    }
    // Only this server works in the folder now: what an earlier one left is no one's.
    if (folderLock.state() == automation::FolderLock::State::Taken)
        RemoveLeftWorkFolders();
    // Launchers that come while the window is being built wait until it stands; their
    // coming and going must not end the build.
    endpoint.holdCalls(mode == StartMode::Direct);
    ServerMain(mode);
    endpoint.holdCalls(false);
    ServerLifetime lifetime(endpoint, application, mode);
    if (mode == StartMode::Direct && lifetime.idle())
        return 0;
    return QApplication::exec();
}
