/*
 * Passes the launcher's calls on to the registered ServerHost and answers the opening calls with
 * the main window's handle. Those calls need a host whose application is already built, which
 * showMdiAndLib() sees to; otherwise they raise error 91. SetWindowState and GetHWND tolerate a
 * missing host. LaunchedWithArgument and MainWindowShown are not members, so they are not kept per
 * client object.
 */
#include "clsServerMain.h"

#include "ServerHost.h"
#include "ServerMain.h"
#include "TextProcedures.h"

#include "platform/runtime/Error.h"

#include <unistd.h>

namespace {

// What the original raised when the registry or the window did not exist yet.
rt::Error objectNotSet()
{
    return rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
}

ServerHost& registeredHost()
{
    ServerHost* host = serverHost();
    if (!host)
        throw objectNotSet();
    return *host;
}

ServerHost& builtApplication()
{
    ServerHost& host = registeredHost();
    if (!host.applicationBuilt())
        throw objectNotSet();
    return host;
}

constexpr std::int16_t Minimised = 1;

} // namespace

QString TickerFromLauncher(const QString& text)
{
    // remove() edits in place, so it works on a copy of the caller's text: "=AB=C" gives "ABC".
    return QString(text).remove(QLatin1Char('='));
}

std::int32_t clsServerMain::GetThreadId() const
{
    return static_cast<std::int32_t>(::gettid());
}

std::int32_t clsServerMain::OpenTRSToMem(const QString& ticker)
{
    // Set before the opening runs, and it stays set if that throws.
    LaunchedWithArgument = true;
    builtApplication().openCompanyFromTicker(TickerFromLauncher(ticker));
    return GetHWND();
}

std::int32_t clsServerMain::ImportTRSToMem(const QString& path)
{
    LaunchedWithArgument = true;
    builtApplication().ImportAndOpenCompanyData(StripQuotes(path));
    return GetHWND();
}

void clsServerMain::SetWindowState(std::int16_t state)
{
    ServerHost* host = serverHost();
    if (host && host->mainWindowHandle() != 0 && host->mainWindowState() == Minimised)
        host->setMainWindowState(state);
}

std::int32_t clsServerMain::GetHWND() const
{
    const ServerHost* host = serverHost();
    return host ? host->mainWindowHandle() : 0;
}

bool clsServerMain::firstTime()
{
    // The flag is read before it is set, so a second call answers False; after showMdiAndLib()
    // even the first one does.
    const bool first = !MainWindowShown;
    MainWindowShown = true;
    return first;
}

void clsServerMain::displayAssistant()
{
}

void clsServerMain::showMdiAndLib()
{
    // If this throws, MainWindowShown keeps its value and firstTime() can still answer True.
    registeredHost().buildApplication();
    MainWindowShown = true;
}
