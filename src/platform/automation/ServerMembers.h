#pragma once

#include <cstdint>

namespace automation {

// The members of the server's entry class, numbered by their position in its
// interface: the launcher and the server agree on these numbers alone.
enum class ServerMember : std::int32_t {
    GetThreadId = 1,
    OpenTRSToMem = 2,
    ImportTRSToMem = 3,
    SetWindowState = 4,
    GetHWND = 5,
    firstTime = 6,
    displayAssistant = 7,
    showMdiAndLib = 8,
    // Not a member of the entry class: one process cannot bring another's window to
    // the front here, so the launcher asks the server to activate the window whose
    // handle it was given (argument: that handle).
    ActivateWindow = 9,
};

// Not a member of any class: a connection's first call may name a creatable class of
// the server (argument: its name, in any case); the connection's calls then reach that
// object's members instead of the entry class's.
inline constexpr std::int32_t CreateObject = -1;

// The members of the creatable zip class, by their position in its interface.
enum class ZipSupportMember : std::int32_t {
    TRSInZipFile = 1,
    UnzipFileToString = 2,
    getZipContents = 3,
};

} // namespace automation
