#include "ServerObject.h"
#include "VDMain.h"
#include "forms/frmStartup_Assistant.h"

#include "platform/automation/SocketName.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As given, before Qt decodes them (Qt has taken its own options out): a file name
    // need not be text.
    const QByteArrayList arguments = ArgumentsAfterProgramName(argc, argv);
    const QString serverProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/Veldrin5Server");
    ServerObject server(serverProgram, automation::SocketName(ServerProgramFolder(serverProgram)));
    server.runEventsWhileWaiting(true);
    frmStartup_Assistant splash;
    return RunLauncherMain(server, arguments, "veldrin5", &splash, [](const QString& title, const QString& text) {
        QMessageBox::critical(nullptr, title, text);
    });
}
