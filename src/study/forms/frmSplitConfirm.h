#pragma once

#include "DataUpdateAlert.h"

// "Split Alert for: " + the company: the new data show a stock split; OK stores the
// chosen "splitChoice" (0 split and update, 1 update only, 2 neither, 3 cancel the run).
class frmSplitConfirm : public DataUpdateAlert {
    Q_OBJECT
public:
    explicit frmSplitConfirm(clsCollector& parms, QWidget* parent = nullptr);
};
