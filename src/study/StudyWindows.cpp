/*
 * Keeps the registered windows, not owned, and falls back to do-nothing defaults without them.
 */
#include "StudyWindows.h"

namespace {

StudyWindows noWindows;
StudyWindows* registeredWindows = nullptr;

} // namespace

void setStudyWindows(StudyWindows* windows)
{
    registeredWindows = windows;
}

StudyWindows& studyWindows()
{
    return registeredWindows ? *registeredWindows : noWindows;
}
