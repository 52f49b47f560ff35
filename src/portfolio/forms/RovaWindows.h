#pragma once

#include "frame/RovaWindowService.h"

// The Rova windows on screen, as the server registers them.
class RovaWindows : public RovaWindowService {
public:
    RovaWindow* newRova() override;
};
