#include "VDMain.h"

#include "platform/automation/Message.h"
#include "platform/automation/ServerMembers.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <cstdio>

namespace {

constexpr std::int16_t NormalWindow = 0;
constexpr int BadFileName = 52;

// Once a first start without an argument has begun to build the application, every
// further error is passed over and the launcher goes on with its next step.
template <class Step>
void runStep(bool ignoreErrors, Step step)
{
    if (!ignoreErrors) {
        step();
        return;
    }
    try {
        step();
    } catch (const rt::Error&) {
    }
}

std::int32_t startWithoutArgument(ServerCalls& server, bool& ignoreErrors, SplashWindow* splash)
{
    const bool first = server.firstTime();
    const bool showSplash = first && splash != nullptr;
    if (showSplash)
        splash->show();
    if (first) {
        ignoreErrors = true;
        runStep(ignoreErrors, [&] { server.displayAssistant(); });
        runStep(ignoreErrors, [&] { server.showMdiAndLib(); });
        QCoreApplication::processEvents();
    }
    std::int32_t handle = 0;
    runStep(ignoreErrors, [&] { handle = server.GetHWND(); });
    if (showSplash)
        splash->unload();
    return handle;
}

// Only a leading "T=" asks for a ticker: a path may hold "T=" anywhere.
bool asksForTicker(const QString& trimmed)
{
    return rt::UCase(trimmed).startsWith(QStringLiteral("T="));
}

std::int32_t startWithArgument(ServerCalls& server, const QString& commandLine)
{
    if (server.firstTime())
        server.showMdiAndLib();
    const QString trimmed = TrimBlanks(commandLine);
    if (asksForTicker(trimmed))
        return server.OpenTRSToMem(trimmed.mid(1));
    return ImportFromCommandLine(server, commandLine);
}

// The server drops a call past its frame size unread, and the launcher would only
// learn that the link was lost.
void refuseCallsTooLongToSend(const QString& commandLine)
{
    const QString trimmed = TrimBlanks(commandLine);
    if (trimmed.isEmpty())
        return;
    const bool ticker = asksForTicker(trimmed);
    const automation::Request call{
        static_cast<std::int32_t>(ticker ? automation::ServerMember::OpenTRSToMem
                                         : automation::ServerMember::ImportTRSToMem),
        {ticker ? trimmed.mid(1) : AbsoluteFileArgument(trimmed)}};
    const qsizetype size = automation::EncodeRequest(call).size();
    if (size > static_cast<qsizetype>(automation::MaxPayloadSize)) {
        throw rt::Error(rt::Error::invalidCall().number(),
                        QStringLiteral("The command line is too long: the server takes a call of at most %1 bytes, "
                                       "and this one would take %2")
                            .arg(automation::MaxPayloadSize)
                            .arg(size));
    }
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString AbsoluteFileArgument(const QString& argument)
{
    const bool quoted = argument.size() >= 2 && argument.startsWith(QLatin1Char('"')) && argument.endsWith(QLatin1Char('"'));
    const QString path = quoted ? argument.mid(1, argument.size() - 2) : argument;
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return argument;
    const QString absolute = QDir::current().absoluteFilePath(path);
    return quoted ? QLatin1Char('"') + absolute + QLatin1Char('"') : absolute;
}

std::int32_t ImportFromCommandLine(ServerCalls& server, const QString& commandLine)
{
    const QString path = TrimBlanks(commandLine);
    if (path.isEmpty())
        return 0;
    // The server works in a folder of its own: a path as typed would be read there.
    return server.ImportTRSToMem(AbsoluteFileArgument(path));
}

void LauncherMain(ServerCalls& server, const QString& commandLine, SplashWindow* splash)
{
    refuseCallsTooLongToSend(commandLine);
    // Reaching the server first starts it when none runs.
    server.GetThreadId();
    // Attaching to the server's input queue has no counterpart here.
    bool ignoreErrors = false;
    const std::int32_t handle = TrimBlanks(commandLine).isEmpty() ? startWithoutArgument(server, ignoreErrors, splash)
                                                                  : startWithArgument(server, commandLine);
    if (handle == 0)
        return;
    QCoreApplication::processEvents();
    runStep(ignoreErrors, [&] { server.SetWindowState(NormalWindow); });
    runStep(ignoreErrors, [&] { server.ActivateWindow(handle); });
}

QByteArrayList ArgumentsAfterProgramName(int argc, const char* const* argv)
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

QString CommandLineText(const QByteArrayList& arguments)
{
    QStringList texts;
    bool readable = true;
    for (const QByteArray& argument : arguments) {
        // Stateless: a sequence cut off at the argument's end is an error too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texts.append(utf8(argument));
        readable = readable && !utf8.hasError();
    }
    const QString commandLine = texts.join(QLatin1Char(' '));
    if (!readable) {
        const QString what = asksForTicker(TrimBlanks(commandLine)) ? QStringLiteral("ticker") : QStringLiteral("file name");
        throw rt::Error(BadFileName, QStringLiteral("The %1 cannot be read as text (it is not UTF-8): %2").arg(what, commandLine));
    }
    return commandLine;
}

int RunLauncherMain(ServerCalls& server, const QByteArrayList& arguments, const char* programName, SplashWindow* splash,
                    const LauncherMessage& tell)
{
    bool readAsText = false;
    try {
        const QString commandLine = CommandLineText(arguments);
        readAsText = true;
        LauncherMain(server, commandLine, splash);
    } catch (const rt::Error& error) {
        std::fprintf(stderr, "%s: error %d: %s\n", programName, error.number(),
                     error.description().toLocal8Bit().constData());
        // As the server tells a file it cannot import.
        if (!readAsText && tell)
            tell(QStringLiteral("Import Error"),
                 QStringLiteral("An error has occurred: ") + error.description() + QStringLiteral("  Import aborted."));
        return 1;
    }
    return 0;
}
