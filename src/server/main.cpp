#include "ServerApplication.h"
#include "ServerLifetime.h"

#include "frame/AutomationEndpoint.h"
#include "frame/Places.h"
#include "frame/ServerMain.h"

#include "platform/automation/Server.h"
#include "platform/automation/SocketName.h"

#include <QApplication>
#include <QtDebug>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The server ends by its own rule: no client and no main window.
    QApplication::setQuitOnLastWindowClosed(false);
    const StartMode mode = StartModeFor(QCoreApplication::applicationFilePath(), app.arguments().mid(1));

    ServerApplication application;
    if (mode == StartMode::Updater) {
        ServerMain(mode);
        // The updater's window stays until the user presses Done; the copy ends with it.
        return application.updaterWindowOpen() ? QApplication::exec() : 0;
    }

    AutomationEndpoint endpoint;
    const QString socketName = automation::SocketName(ProgramFolder());
    if (!endpoint.listen(socketName)) {
        qWarning().noquote() << "Veldrin5Server: launchers cannot reach this server:" << endpoint.errorString();
        // A launcher that started us finds the server that holds the name.
        if (mode == StartMode::Automation)
            return automation::ServerAnswers(socketName, 1000) ? 0 : 1;
    }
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
