#pragma once

#include "frame/ComparisonWindowService.h"

// The comparison windows and their company picker on screen, as the server registers them.
class ParivoxWindows : public ComparisonWindowService {
public:
    void pickCompanies(const std::shared_ptr<clsCollector>& parms) override;
    ComparisonWindow* newComparison(const std::shared_ptr<clsCollector>& parms) override;
};
