#pragma once

// Registers the workspace's modal windows with the registry's dialog seams (the data
// entry window and the new company dialog); Unregister drops them again.
void RegisterWorkspaceDialogs();
void UnregisterWorkspaceDialogs();
