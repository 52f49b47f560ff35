#pragma once

#include "workspace/CompanyDialogs.h"

// A batch import's progress in the program's progress window, with Cancel, shown at
// once and unloaded with the progress.
std::unique_ptr<ImportProgress> ShowImportProgressWindow(const QString& caption, std::int32_t maximum,
                                                         const QString& itemWord);
