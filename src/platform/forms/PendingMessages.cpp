/*
 * Passes the call and its result straight through to rt.
 */
#include "PendingMessages.h"

#include "platform/runtime/PendingMessages.h"

namespace forms {

bool LetPendingMessagesRun()
{
    return rt::LetPendingMessagesRun();
}

} // namespace forms
