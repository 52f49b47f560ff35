/*
 * Holds one program-wide pointer, nullptr until set; callers of the getter have to test it.
 */
#include "WorkspaceService.h"

namespace {

WorkspaceService* registeredWorkspace = nullptr;

} // namespace

void setWorkspaceService(WorkspaceService* service)
{
    registeredWorkspace = service;
}

WorkspaceService* workspaceService()
{
    return registeredWorkspace;
}
