#pragma once

#include "LibraryWindows.h"

#include <QString>

#include <memory>

class clsCollector;

// Opens the finder database: "result", and "Database" while "result" is True.
std::shared_ptr<clsCollector> OpenFinderDatabase();
// The first finder company at or after the ticker: "result", "ticker" and "Name".
std::shared_ptr<clsCollector> GetCompanyFinderData(const QString& ticker);
// The locator window starting at the ticker; True with the chosen ticker in it, False
// when cancelled or when no finder database can be opened.
bool FindCompanyDialog(QString& ticker);
