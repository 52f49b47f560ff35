#pragma once

#include "study/DataUpdateAlerts.h"

// The data update's alerts on the screen, over the active window.
class QtDataUpdateAlerts : public DataUpdateAlertService {
public:
    void confirmSplit(clsCollector& parms) override;
    void confirmDiscrepancy(clsCollector& parms) override;
};

// Registers the screen alerts with the study (the workspace's window registration
// calls it); Unregister drops them again.
void RegisterDataUpdateAlerts();
void UnregisterDataUpdateAlerts();
