#pragma once

#include <QString>

#include <memory>

class clsCollector;

// A comparison window as the main window sees it while it creates one.
class ComparisonWindow {
public:
    virtual ~ComparisonWindow() = default;
    virtual void setTag(const QString& tag) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void show() = 0;
};

// The comparison windows and their company picker, which live above the main window.
// The server registers them at start-up; tests register a fake. With none registered
// no comparison opens.
class ComparisonWindowService {
public:
    virtual ~ComparisonWindowService() = default;
    // Shows the company picker modally on the collector; its "result" says whether the
    // user confirmed, its "Companies" what was chosen.
    virtual void pickCompanies(const std::shared_ptr<clsCollector>& parms) = 0;
    // A new comparison window on the picker's collector, not shown yet; nullptr when
    // none could be made.
    virtual ComparisonWindow* newComparison(const std::shared_ptr<clsCollector>& parms) = 0;
};

// The service is not owned; nullptr unregisters it.
void setComparisonWindowService(ComparisonWindowService* service);
ComparisonWindowService* comparisonWindowService();
