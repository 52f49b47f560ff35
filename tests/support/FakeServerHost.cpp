/*
 * Registers a recording host and puts the previous one back on destruction, so nested hosts must
 * end in reverse order.
 */
#include "FakeServerHost.h"

#include "frame/ServerMain.h"

#include "platform/runtime/Error.h"

FakeServerHost::FakeServerHost() : m_previous(serverHost())
{
    setServerHost(this);
}

FakeServerHost::~FakeServerHost()
{
    setServerHost(m_previous);
}

void FakeServerHost::buildApplication()
{
    // Counted before the possible throw, so failed builds are included.
    ++builds;
    if (failBuild)
        throw rt::Error(3044, QStringLiteral("Not a valid path"));
    built = true;
}

ServerFlags::ServerFlags()
{
    MainWindowShown = false;
    LaunchedWithArgument = false;
}

ServerFlags::~ServerFlags()
{
    MainWindowShown = false;
    LaunchedWithArgument = false;
}
