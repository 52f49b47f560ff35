#pragma once

namespace forms {

// Lets the pending window messages run, as long operations do between their steps.
// A call made while messages are already running (from a handler they started)
// returns at once, so a handler never runs inside itself. True when it ran.
// One guard with rt::LetPendingMessagesRun, which the windowless layers call.
bool LetPendingMessagesRun();

} // namespace forms
