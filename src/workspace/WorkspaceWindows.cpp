/*
 * Holds the single window table, built on first use and replaced whole.
 */
#include "WorkspaceWindows.h"

WorkspaceWindows& workspaceWindows()
{
    static WorkspaceWindows windows;
    return windows;
}

void setWorkspaceWindows(WorkspaceWindows windows)
{
    workspaceWindows() = std::move(windows);
}
