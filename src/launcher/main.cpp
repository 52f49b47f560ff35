#include "ServerObject.h"
#include "VDMain.h"
#include "forms/frmStartup_Assistant.h"

#include "platform/automation/SocketName.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The command line as one text, as the server's members take it.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    const QString serverProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/Veldrin5Server");
    ServerObject server(serverProgram, automation::SocketName(ServerProgramFolder(serverProgram)));
    server.runEventsWhileWaiting(true);
    frmStartup_Assistant splash;
    return RunLauncherMain(server, commandLine, "veldrin5", &splash);
}
