#pragma once

#include "library/CompanyLocator.h"

// The company locator's windows on screen, over the active window.
class QtCompanyFinderWindows : public CompanyFinderWindows {
public:
    void showCompanyFinder(clsCollector& bag) override;
    OpenCompanyDBChoice showOpenCompanyDB() override;
};
