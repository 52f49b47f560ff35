#pragma once

// Registers the company file windows (the import of one file, the selection of several,
// the two exports, the ticker list) with their seams; Unregister drops them again.
void RegisterCompanyFileWindows();
void UnregisterCompanyFileWindows();
