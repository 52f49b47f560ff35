#pragma once

#include "library/OpenOrNewService.h"

// The open-or-new window on the screen, modal over the main window when there is one.
class QtOpenOrNewService : public OpenOrNewService {
public:
    void showOpenOrNew(clsCollector& bag) override;
};
