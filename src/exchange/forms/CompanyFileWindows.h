#pragma once

// Registers the company file windows (the import of one file, the selection of several)
// with the registry's seams; Unregister drops them again.
void RegisterCompanyFileWindows();
void UnregisterCompanyFileWindows();
