/*
 * Keeps the non-owning pointer to the current host, null until one is registered.
 */
#include "ServerHost.h"

namespace {

ServerHost* registeredHost = nullptr;

} // namespace

void setServerHost(ServerHost* host)
{
    registeredHost = host;
}

ServerHost* serverHost()
{
    return registeredHost;
}
