#pragma once

#include <QtGlobal>

#include <optional>
#include <sys/types.h>

namespace automation {

// The user id of the process at the other end of a connected local socket;
// nullopt when the system cannot tell.
std::optional<uid_t> PeerUser(qintptr socketDescriptor);

// Only the user who runs the server may drive it: the socket's permissions keep
// others out, and this check refuses whoever gets past them.
bool PeerAllowed(std::optional<uid_t> peer, uid_t allowedUser);

} // namespace automation
