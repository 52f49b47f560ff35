#pragma once

// Registers every window of the workspace (its modal dialogs, the company window and the
// list of companies needing judgement) in one table; Unregister drops them again.
void RegisterWorkspaceDialogs();
void UnregisterWorkspaceDialogs();
