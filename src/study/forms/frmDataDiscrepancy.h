#pragma once

#include "DataUpdateAlert.h"

// "Data Discrepancy Alert for: " + the company: the new figures disagree with the
// stored ones; OK stores "Choice" (0 update, 1 skip, 2 cancel the run), and the check
// box "DowithAll" at once, which keeps the answer for the rest of the run.
class frmDataDiscrepancy : public DataUpdateAlert {
    Q_OBJECT
public:
    explicit frmDataDiscrepancy(clsCollector& parms, QWidget* parent = nullptr);

    ButtonPicture& withAllPicture() const { return *m_withAll; }
    void toggleWithAll();

protected:
    void chosenChanged() override;

private:
    int m_withAllIndex = 0;
    ButtonPicture* m_withAll = nullptr;
};
