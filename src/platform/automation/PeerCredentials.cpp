/*
 * Asks the kernel, through SO_PEERCRED, who is at the other end of a socket, and compares that
 * user with the allowed one.
 */
#include "PeerCredentials.h"

#include <sys/socket.h>

namespace automation {

std::optional<uid_t> PeerUser(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool PeerAllowed(std::optional<uid_t> peer, uid_t allowedUser)
{
    // An unknown peer is refused like a wrong one.
    return peer.has_value() && *peer == allowedUser;
}

} // namespace automation
