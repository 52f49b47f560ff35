#pragma once

#include "frame/ChallengeWindowService.h"

// The challenge dialogs and windows on screen, as the server registers them.
class ChallengeWindows : public ChallengeWindowService {
public:
    std::shared_ptr<clsCollector> chooseChallenge(std::int32_t holdingID) override;
    ChallengeWindow* newChallenge() override;
};
