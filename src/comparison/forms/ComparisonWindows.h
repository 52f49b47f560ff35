#pragma once

#include "frame/ComparisonService.h"

// The comparison windows with their company picker and the challenge dialogs and
// windows on screen, as the server registers them.
class ComparisonWindows : public ComparisonService {
public:
    void pickCompanies(const std::shared_ptr<clsCollector>& parms) override;
    ComparisonWindow* newComparison(const std::shared_ptr<clsCollector>& parms) override;
    std::shared_ptr<clsCollector> chooseChallenge(std::int32_t holdingID) override;
    ChallengeWindow* newChallenge() override;
};
