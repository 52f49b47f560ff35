#pragma once

#include <QByteArrayList>
#include <QString>

#include <cstdint>
#include <functional>

// The server's entry class as the launcher sees it, members in the order of the
// server's interface.
class ServerCalls {
public:
    virtual ~ServerCalls() = default;
    virtual std::int32_t GetThreadId() = 0;
    virtual std::int32_t OpenTRSToMem(const QString& ticker) = 0;
    virtual std::int32_t ImportTRSToMem(const QString& path) = 0;
    virtual void SetWindowState(std::int16_t state) = 0;
    virtual std::int32_t GetHWND() = 0;
    virtual bool firstTime() = 0;
    virtual void displayAssistant() = 0;
    virtual void showMdiAndLib() = 0;
    // One process cannot activate another's window here: the server does it.
    virtual void ActivateWindow(std::int32_t handle) = 0;
};

// The picture shown while a first start builds the application.
class SplashWindow {
public:
    virtual ~SplashWindow() = default;
    virtual void show() = 0;
    virtual void unload() = 0;
};

// Hands the command line (empty, "T=" and a ticker, or a company data file) to the
// server and brings its main window to the front. Errors reach the caller as
// rt::Error, except those after a first start without an argument. A command line
// whose call would pass the size the server takes is refused before any call.
void LauncherMain(ServerCalls& server, const QString& commandLine, SplashWindow* splash = nullptr);
// Shows the user a message with its title where one who started the launcher from a
// desktop looks: the program's main gives a message box of the launcher's own.
using LauncherMessage = std::function<void(const QString& title, const QString& text)>;

// LauncherMain for a program's main, with the program's arguments after its name as
// it got them: an error is told on stderr after the program's name, and a command line
// that cannot be read as text is refused through tell as well, since nothing reaches
// the server that would say so; the exit code, 0 when the hand-over succeeded.
int RunLauncherMain(ServerCalls& server, const QByteArrayList& arguments, const char* programName,
                    SplashWindow* splash = nullptr, const LauncherMessage& tell = {});

// The arguments after the program's name, as bytes.
QByteArrayList ArgumentsAfterProgramName(int argc, const char* const* argv);

// The command line as one text: the arguments joined by blanks. Raises an error when
// one is not UTF-8, as a file name on disk may be: decoded anyway, it would name a file
// that does not exist.
QString CommandLineText(const QByteArrayList& arguments);

// Imports the company data file that the command line names; 0 for an empty one,
// else the main window's handle.
std::int32_t ImportFromCommandLine(ServerCalls& server, const QString& commandLine);

// A file argument as an absolute path, taken from the launcher's working folder; one
// pair of surrounding double quotes stays around it.
QString AbsoluteFileArgument(const QString& argument);

// The text without leading and trailing blanks.
QString TrimBlanks(const QString& text);
