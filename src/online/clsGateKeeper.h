#pragma once

#include "frame/HeldEvent.h"

// The one object through which every internet request passes. It holds
// "TransferEvent" from its creation, so the event bus must exist before it; its
// HTTP client and requests come with the internet services.
class clsGateKeeper {
public:
    clsGateKeeper();

private:
    HeldEvent m_transferEvent;
};
