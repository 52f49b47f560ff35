/*
 * Processes waiting Qt events under a flag that turns nested calls away.
 */
#include "PendingMessages.h"

#include <QCoreApplication>

namespace rt {

namespace {

bool running = false;

} // namespace

bool LetPendingMessagesRun()
{
    if (running)
        return false;
    running = true;
    // The destructor clears the flag even when an exception leaves processEvents.
    struct Reset {
        ~Reset() { running = false; }
    } reset;
    QCoreApplication::processEvents();
    return true;
}

} // namespace rt
