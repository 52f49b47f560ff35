#include "clsTaskMgr.h"

clsTaskMgr::clsTaskMgr() : m_tasksEvent(QStringLiteral("Tasks"))
{
}
