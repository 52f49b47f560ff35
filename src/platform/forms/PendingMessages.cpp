#include "PendingMessages.h"

#include <QCoreApplication>

namespace forms {

namespace {

bool running = false;

} // namespace

bool LetPendingMessagesRun()
{
    if (running)
        return false;
    running = true;
    struct Reset {
        ~Reset() { running = false; }
    } reset;
    QCoreApplication::processEvents();
    return true;
}

} // namespace forms
