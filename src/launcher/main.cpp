#include "ServerObject.h"
#include "VDMain.h"

#include "platform/automation/SocketName.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The command line as one text, as the server's members take it.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    const QString serverProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/Veldrin5Server");
    ServerObject server(serverProgram, automation::SocketName(ServerProgramFolder(serverProgram)));
    try {
        LauncherMain(server, commandLine);
    } catch (const rt::Error& error) {
        std::fprintf(stderr, "veldrin5: error %d: %s\n", error.number(), error.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
