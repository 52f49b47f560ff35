#pragma once

#include <QString>

#include <memory>

class clsCollector;

// The answer of the "Find Company Database" window.
enum class OpenCompanyDBChoice { OpenExisting = 0, Cancel = 3 };

// The company locator's windows, which live in the window layer. The server registers
// them at start-up; tests register a fake. With none registered no window shows: the
// locator answers as if cancelled.
class CompanyFinderWindows {
public:
    virtual ~CompanyFinderWindows() = default;
    // The locator window, modal, over the bag's "Database"; it leaves "result" and
    // "ticker" in the bag.
    virtual void showCompanyFinder(clsCollector& bag) = 0;
    // The window shown when the finder database is missing or invalid.
    virtual OpenCompanyDBChoice showOpenCompanyDB() = 0;
};

// The service is not owned; nullptr brings back the default, which shows nothing.
void setCompanyFinderWindows(CompanyFinderWindows* windows);
CompanyFinderWindows& companyFinderWindows();

// Opens the finder database: "result", and "Database" while "result" is True.
std::shared_ptr<clsCollector> OpenFinderDatabase();
// The first finder company at or after the ticker: "result", "ticker" and "Name".
std::shared_ptr<clsCollector> GetCompanyFinderData(const QString& ticker);
// The locator window starting at the ticker; True with the chosen ticker in it, False
// when cancelled or when no finder database can be opened.
bool FindCompanyDialog(QString& ticker);
