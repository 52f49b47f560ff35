#pragma once

namespace rt {

// Lets the pending messages of the event loop run, as long operations do between
// their steps. A call made while messages are already running (from a handler they
// started) returns at once, so a handler never runs inside itself. True when it ran.
// Needs only QtCore, so that computations without windows can use it too.
bool LetPendingMessagesRun();

} // namespace rt
