#pragma once

#include "frame/HeldEvent.h"

// The task manager behind the home page's attention items. It holds "Tasks" from its
// creation, so the event bus must exist before it; its library queries come with
// the home page.
class clsTaskMgr {
public:
    clsTaskMgr();

private:
    HeldEvent m_tasksEvent;
};
